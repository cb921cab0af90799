// The three ways of running the fixed-grid search: the single grid once
// (kind 3), many fillings of one grid (kind 1) and every grid of a group
// (kind 2), with the group files, the rate rule and the duplicate test of
// the grids they write.
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "filling/fill_group_file.h"
#include "filling/fixed_grid_engine.h"
#include "grid/grid_group_file.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

namespace {
constexpr char kGroupBackupFile[] = "PxGrSchI.Bak";
}  // namespace

// The walk of the area common to the three kinds: the search step at every
// cell to fill, which moves Rig and Col forward or back. True when the walk
// ran through the whole area (the grid is complete).
bool TCls1::CellLoop() {
  bool ended = false;
  Rig = S.RigParzMin;
  while (Rig <= S.RigParzMax) {
    FlgIndRig = false;
    FlgIndSuRiga = false;
    backStep_.EnterRow(Rig);
    CtrlCarBarRig();
    Col = S.ColParzMin;
    while (Col <= S.ColParzMax) {
      if (BlackOrQuestion(Rig, Col) || Col < VetColMin[size_t(Rig)] || Col > VetColMax[size_t(Rig)]) {
        CasVuotaColSup = 0;
        ++Col;
        continue;
      }
      TrGrGenParOrizVer();
      if (FlgFineElab || EngineState == 0 || groupGridDone_) {
        Col = S.ColParzMax;
        Rig = S.RigParzMax;
        ended = true;
      } else if (runKind_ == FillRunKind::GridGroup && FlgRitRigSup) {
        // The letters left of the area come back from the group record.
        for (int p = 1; p <= S.RigParzMax; ++p)
          for (int c = 1; c < S.ColParzMin; ++c) Cell(p, c) = input_[VOR[p]][c];
      }
      ++Col;
    }
    RigPrec = Rig;
    CasVuotaColSup = 0;
    if (Rig > S.RigParzMin) {
      SalvaRigPrecMat();
      for (int c = S.ColParzMax + 1; c <= cols_; ++c) VMatr1[VOR[Rig - 1]][c] = '0';
    }
    ++Rig;
  }
  return !ended;
}

void TCls1::TrSottoMatrice3() {
  if (CellLoop()) {
    TraceGrid();
  } else {
    // A stop cuts the row's search short: what it had not tried yet may
    // hold a fill, so a stopped run never says there is none.
    stopped_ = stopRequested_ || !FlgFineElab;
    EngineState = 0;
  }
}

double TCls1::Now() const {
  if (job_->Production.Clock) return job_->Production.Clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() / 86400.0;
}

int TCls1::GridsWanted() const {
  const int n = job_->Live ? job_->Live->GridsWanted.load(std::memory_order_relaxed) : job_->Production.GridsWanted;
  return std::max(n, 1);
}

// Kind 1: fillings of the grid until the search runs out or enough were
// written. They go to a file beside "PxGrSchI.pxs" that takes its place
// only when a grid was written, so a run without one leaves the old group;
// the group replaced is kept in "PxGrSchI.Bak".
void TCls1::TrSottoMatrice1(FixedGridResult& result) {
  Prepare(job_->Input);
  const std::string path = job_->Folders.GridFolder + kInputGroupFile;
  output_ = std::make_unique<ReplacingFile>(path);
  if (output_->fd() < 0) throw EInOutError(IoErrorText(errno), path);
  outputRecords_.clear();
  lastSaved_ = TMatr2020{};
  progress_.GridsWanted = GridsWanted();
  before_ = Now();
  EngineState = 64;
  if (CellLoop()) HandleGroupCompletion();
  result.GridAtEnd = DisplayGrid();
  RestoreRightOfArea(result.GridAtEnd);
  if (written_ > 0) {
    // The group the grids replace is kept, as a "-2-" run keeps its own.
    const std::string old = FindFileAnyCase(path);
    const std::optional<std::string> bytes = FileExists(old) ? ReadWholeFile(old) : std::nullopt;
    if (FileExists(old) && !bytes) throw EInOutError(IoErrorText(errno), old);
    if (bytes && !bytes->empty()) {
      const std::string backup = job_->Folders.GridFolder + kGroupBackupFile;
      if (!WriteFileAtomically(backup, *bytes, true)) throw EInOutError(IoErrorText(errno), backup);
      result.BackupFile = backup;
      // The fillings of one grid replace every record of the old group.
      for (size_t k = 0; k < bytes->size() / size_t(kGridRecordSize); ++k)
        result.RecordsOnlyInBackup.push_back(int(k) + 1);
    }
    if (!output_->Commit()) throw EInOutError(IoErrorText(errno), path);
  }
  output_.reset();
  result.GroupFile = written_ > 0 ? path : std::string();
  result.Grid = written_ > 0 ? lastWritten_ : job_->Input.Grid;
  if (stopRequested_) {
    result.Outcome = FillOutcome::Stopped;
  } else if (written_ > 0) {
    result.Outcome = FillOutcome::Filled;
  } else {
    result.Outcome = FillOutcome::NoSolution;
    result.Message = "Nessuna soluzione per questo schema!";
  }
}

// Kind 2: every grid of "PxGrSchI.pxs" from the first record asked for. The
// grids written go to "PxGrSchO.pxs", made anew by every run that starts;
// when any was written, however the run ended, the group is kept in
// "PxGrSchI.Bak" and the grids written take its place, with the records of
// another grid that the run passed over: those were not the run's to drop.
void TCls1::TrSottoMatrice2(FixedGridResult& result) {
  const std::string folder = job_->Folders.GridFolder;
  const std::string inPath = folder + kInputGroupFile;
  const std::vector<TMatr2020> records = ReadGroupRecords(inPath);
  size_t next = size_t(std::max(job_->Production.FirstRecord, 0));
  if (next >= records.size()) {
    if (records.empty()) throw EInOutError("File empty", inPath);
    // A group that has grids, only none from the record asked for on.
    throw RunError{FillOutcome::Refused, Format("Schema %d oltre la fine del gruppo (%d schemi): \n\r%s",
                                                int(next) + 1, int(records.size()), inPath.c_str())};
  }
  // Each record must be of the grid the own archives were built for: another
  // one's words are not in them.
  builtFor_.reset();
  if (job_->Folders.OwnArchives) builtFor_ = OwnArchivesLayout(job_->Folders.PerGridFolder, folder);
  const std::string outPath = folder + kOutputGroupFile;
  output_ = std::make_unique<ReplacingFile>(outPath);
  if (output_->fd() < 0) throw EInOutError(IoErrorText(errno), outPath);
  outputRecords_.clear();
  newGroup_.clear();
  recordKept_.assign(records.size(), false);
  lastSaved_ = TMatr2020{};
  progress_.GridsWanted = GridsWanted();
  before_ = Now();
  int deepest = 0;
  bool havePrevious = false;
  TMatr2020 lastGrid = job_->Input.Grid;
  while (next < records.size() && !stopRequested_ && written_ < GridsWanted()) {
    FixedGridInput in;
    size_t index = 0;
    if (!LoadNextGroupGrid(records, next, havePrevious ? deepest : 0, in, index)) break;
    havePrevious = true;
    lastGrid = in.Grid;
    Prepare(in);
    EngineState = 64;
    groupGridDone_ = false;
    writtenBeforeGrid_ = written_;
    // Another grid of the group: its fills are never the last grid's again.
    lastSaved_ = TMatr2020{};
    if (CellLoop()) HandleGroupCompletion();
    deepest = RigMaxParz;
    CloseMemos(true);  // the memos belong to this grid
  }
  if (written_ > 0) {
    if (!WriteFileAtomically(folder + kGroupBackupFile, GroupRecordBytes(records), true))
      throw EInOutError(IoErrorText(errno), folder + kGroupBackupFile);
    result.BackupFile = folder + kGroupBackupFile;
    if (!output_->Commit()) throw EInOutError(IoErrorText(errno), outPath);
    // The grids are kept from here on, in "PxGrSchO.pxs" if not in the group.
    result.GroupFile = outPath;
    if (!WriteFileAtomically(inPath, GroupRecordBytes(newGroup_), true))
      throw EInOutError(IoErrorText(errno), inPath);
    for (size_t k = 0; k < records.size(); ++k)
      if (!recordKept_[k]) result.RecordsOnlyInBackup.push_back(int(k) + 1);
  } else if (!output_->Commit()) {
    // The output group is this run's, empty: an older one is never read as it.
    throw EInOutError(IoErrorText(errno), outPath);
  }
  output_.reset();
  result.GroupFile = written_ > 0 ? inPath : std::string();
  result.Grid = written_ > 0 ? lastWritten_ : lastGrid;
  if (stopRequested_) {
    result.Outcome = FillOutcome::Stopped;
  } else if (written_ > 0) {
    result.Outcome = FillOutcome::Filled;
  } else {
    result.Outcome = FillOutcome::NoSolution;
    result.Message = "Nessuna soluzione per questo schema!";
  }
}

bool TCls1::ServedByOwnArchives(const FixedGridInput& in) const {
  TVetB20 vori{};
  for (int p = 1; p <= in.Extent.RigMax; ++p) vori[in.VOR[p]] = Byte(p);
  // A group record holds no bars: those of a grid with bars are not compared.
  return builtFor_->Serves({in.Grid, in.Extent.RigMax, in.Extent.ColMax, in.BarsGrid ? &in.Bars : nullptr, vori,
                            in.BarsGrid || !job_->Input.BarsGrid});
}

// The next record to fill. With FlgPrefixOr a record whose cells left of the
// area equal the previous record's, in the rows down to the deepest position
// the previous grid reached, is skipped: that left part already failed.
bool TCls1::LoadNextGroupGrid(const std::vector<TMatr2020>& records, size_t& next, int deepest,
                              FixedGridInput& in, size_t& index) {
  while (next < records.size()) {
    index = next++;
    ++recordsRead_;
    progress_.RecordsRead = recordsRead_;
    FixedGridInput read;
    if (!GroupRecordToInput(records[index], job_->Input.Extent, read)) {
      // A record that holds no grid is passed over; the group's backup keeps it.
      refusedRecords_.push_back(int(index) + 1);
      continue;
    }
    const TMatr2020 asRead = read.Grid;
    // "Imposta schema" with "Apri": each grid read is set up as an opened grid is.
    if (job_->Production.OpenTransform) job_->Production.OpenTransform(read);
    if (builtFor_ && !ServedByOwnArchives(read)) {
      otherGridRecords_.push_back(int(index) + 1);
      newGroup_.push_back(records[index]);
      recordKept_[index] = true;
      continue;
    }
    const int colMin = read.Extent.ColParzMin;
    bool take = !opt_.FlgPrefixOr || deepest <= 1 || colMin <= 1;
    for (int p = 1; p <= std::min<int>(deepest, read.Extent.RigMax) && !take; ++p) {
      const int r = read.VOR[p];
      for (int c = colMin - 1; c >= 1; --c) {
        if (read.Grid[r][c] != previousLoaded_[r][c]) {
          take = true;
          break;
        }
        if (previousLoaded_[r][c] == kBlack) break;
      }
    }
    previousLoaded_ = read.Grid;  // compared with the next record in its turn
    recordAsRead_ = asRead;
    recordBytes_ = records[index];
    if (take) {
      in = read;
      recordInWork_ = index;
      return true;
    }
  }
  return false;
}

// A completed grid of kinds 1 and 2: checked, written under the rate rule,
// counted; the search then goes on for the next one.
void TCls1::HandleGroupCompletion() {
  if (RigMaxParz >= 0 && size_t(RigMaxParz) < RowMaxCol.size()) RowMaxCol[size_t(RigMaxParz)] = 0;
  ColMaxPar1 = 0;
  // The number of grids wanted may have been lowered during the run: a
  // grid beyond it is not written.
  if (written_ > 0 && written_ >= GridsWanted()) EngineState = 0;
  if (EngineState == 0 || !CompletedGridValid()) return;
  TMatr2020 grid = VMatr;
  RestoreRightOfArea(grid);
  if (trace_) trace_->Completed(grid);
  const bool groupCheck = runKind_ == FillRunKind::GridGroup && opt_.FlgCtrlGrSch;
  if (groupCheck) {
    // The group check writes the grid as read and ends this grid's search.
    grid = recordAsRead_;
    groupGridDone_ = true;
  }
  // At most n grids a minute: one every 60 / n hundred-thousandths of a day.
  // The rate spaces out further fills of one grid only: the first fill of
  // each group grid is always written (and with the group check it is the
  // only one), else a group grid that fills would be lost from the group.
  const double now = Now();
  const int perMinute = job_->Production.GridsPerMinute;
  const bool firstOfGroupGrid = runKind_ == FillRunKind::GridGroup && written_ == writtenBeforeGrid_;
  if (groupCheck || firstOfGroupGrid || written_ == 0 || perMinute <= 0 ||
      60.0 / perMinute < (now - before_) * 100000.0) {
    SaveFilledGrid(grid, groupCheck);
    before_ = now;
  }
  if (written_ >= GridsWanted()) EngineState = 0;
}

void TCls1::SaveFilledGrid(const TMatr2020& grid, bool groupCheck) {
  const bool wholeGrid = S.ColParzMin == 1 && S.ColParzMax == cols_ && S.RigParzMin == 1 && S.RigParzMax == rows_;
  if (!groupCheck && !wholeGrid) {
    // The same area as the last grid written is not written again.
    bool same = true;
    for (int p = S.RigParzMin; p <= S.RigParzMax && same; ++p)
      for (int c = S.ColParzMin; c <= S.ColParzMax && same; ++c) same = grid[VOR[p]][c] == lastSaved_[VOR[p]][c];
    if (same) return;
  }
  TMatr2020 saved = grid;
  // A grid the run filled leaves the cells right of the area free; a record
  // the group check only checked is written exactly as read.
  bool lostRightOfArea = false;
  for (int p = S.RigParzMin; p <= S.RigParzMax && !groupCheck; ++p)
    for (int c = S.ColParzMax + 1; c <= cols_; ++c) {
      Byte& cell = saved[VOR[p]][c];
      if (cell == kBlack || cell == '?') continue;
      lostRightOfArea = lostRightOfArea || cell != '+';
      cell = '+';
    }
  lastSaved_ = saved;
  const TMatr2020 record = groupCheck ? recordBytes_ : GroupRecordFromGrid(saved, rows_, cols_, VORI);
  const char* bytes = reinterpret_cast<const char*>(record.data());
  size_t done = 0;
  while (done < size_t(kGridRecordSize)) {
    const ssize_t n = ::write(output_->fd(), bytes + done, size_t(kGridRecordSize) - done);
    if (n < 0 && errno == EINTR) continue;
    // Named as the group file the user knows, not its temporary name.
    if (n <= 0) throw EInOutError(IoErrorText(errno), output_->Target());
    done += size_t(n);
  }
  outputRecords_.push_back(record);
  if (runKind_ == FillRunKind::GridGroup) {
    newGroup_.push_back(record);
    // What the record held right of the area and the fill does not is kept
    // only in the group's backup.
    if (!lostRightOfArea) recordKept_[recordInWork_] = true;
  }
  lastWritten_ = grid;
  ++written_;
  progress_.GridsWritten = written_;
  if (job_->GridWritten) job_->GridWritten(written_, saved);
  // A stop asked for is seen at the latest at the next grid written.
  TakeStopRequest();
}

}  // namespace px
