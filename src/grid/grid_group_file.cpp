#include "grid/grid_group_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "grid/editor_link.h"
#include "grid/file_errors.h"
#include "grid/inserted_letters.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/program_state.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {
namespace {
// Files left open are closed before the state goes back to its start.
GridGroupState& Group() {
  static GridGroupState* const state = [] {
    ProgramState::Current().OnReset([] { CloseGridGroups(); });
    return &UnitState<GridGroupState>();
  }();
  return *state;
}

// CurrentGrid with its frame and edge marks made sure, so that a reader can
// always find the grid's size in the record.
TMatr2020 MakeGroupRecord() {
  auto& g = GS();
  TMatr2020 rec = g.CurrentGrid;
  int rows = GridRows();
  int cols = GridCols();
  for (int r = 0; r < kMatrixSide; ++r) rec[r][0] = kBlack;
  for (int r = 1; r <= rows; ++r) rec[r][cols + 1] = kEdge;
  for (int c = 1; c <= cols + 1; ++c) rec[rows + 1][c] = kEdge;
  // Rows processed in another order keep it as their order keys, as the
  // fill runs write them: a record saved from the editor is still the grid
  // its own archives were built for. Rows in order keep the plain frame.
  bool seen[kMatrixSide] = {};
  bool permutation = true, natural = true;
  for (int r = 1; r <= rows; ++r) {
    const int k = g.VORI[r];
    if (k < 1 || k > rows || k >= int(sizeof OrderKeyDigits) - 1 || seen[k]) permutation = false;
    else seen[k] = true;
    natural = natural && k == r;
  }
  if (permutation && !natural)
    for (int r = 1; r <= rows; ++r) rec[r][0] = Byte(OrderKeyDigits[g.VORI[r]]);
  return rec;
}

void CheckIo(bool ok, const std::string& path, const char* text) {
  if (!ok) throw EInOutError(text, path);
}

// A record written: a full disk is told as the write error it is.
void CheckWrite(bool ok, const std::string& path) {
  if (!ok) throw EInOutError(WriteErrorText(errno, "I/O error 103"), path);
}
}  // namespace

GridGroupState& GroupState() { return Group(); }

void CloseBrowsedGroup() {
  if (Group().browsed) std::fclose(Group().browsed);
  Group().browsed = nullptr;
}

void CloseGridGroups() {
  CloseBrowsedGroup();
  if (Group().output) std::fclose(Group().output);
  if (Group().error) std::fclose(Group().error);
  Group().output = Group().error = nullptr;
}

void OpenGridGroup(const std::string& pathIn, int& count) {
  std::string path = FindFileAnyCase(pathIn);
  // The group in view stays open until the new one has shown itself usable.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return ShowFileError(pathIn, IoErrorText(errno), 0, 1);
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  if (size < kGridRecordSize) {
    std::fclose(f);
    return ShowFileError(pathIn, size < 0 ? "Invalid filename" : "File empty", 0, 1);
  }
  std::rewind(f);
  CloseBrowsedGroup();
  Group().browsed = f;
  Group().browsedPath = path;
  count = int(size / kGridRecordSize);
  Group().TotSche = count;
  if (Group().InitCBCtrTMR) Group().InitCBCtrTMR();
}

bool SeekGridGroupRecord(int n) {
  if (!Group().browsed || n < 0) return false;
  std::fseek(Group().browsed, 0, SEEK_END);
  long records = std::ftell(Group().browsed) / kGridRecordSize;
  if (n >= records) return false;
  return std::fseek(Group().browsed, long(n) * kGridRecordSize, SEEK_SET) == 0;
}

bool DecodeGroupRecord(const TMatr2020& record, TMatr2020& grid, int& rows, int& cols, TVetB20& VORI) {
  // ColMax from the "|" of row 1, RigMax from the first row whose column 1
  // holds "|"; both must lie inside the frame and leave a cell.
  cols = 0;
  for (int c = 1; c < kMatrixSide; ++c)
    if (record[1][c] == kEdge) { cols = c - 1; break; }
  if (cols < 1) return false;
  rows = 0;
  for (int r = 2; r < kMatrixSide; ++r)
    if (record[r][1] == kEdge) { rows = r - 1; break; }
  if (rows < 1) return false;
  // Checked as a grid file is: every cell a cell character, every row ended
  // by the edge mark.
  for (int r = 1; r <= rows; ++r) {
    if (record[r][cols + 1] != kEdge) return false;
    for (int c = 1; c <= cols; ++c)
      if (!IsPlainCellChar(record[r][c])) return false;
  }
  VORI.fill(0);
  grid = record;
  for (int r = 1; r <= rows; ++r) {
    Byte k = grid[r][0];
    if (k == kBlack) {
      VORI[r] = Byte(r);
    } else {
      VORI[r] = Byte(Base36Value(char(k)));
      grid[r][0] = kBlack;
    }
  }
  return true;
}

bool DecodeGridRecord(const TMatr2020& record) {
  auto& g = GS();
  int rows = 0, cols = 0;
  TMatr2020 grid;
  TVetB20 vori;
  if (!DecodeGroupRecord(record, grid, rows, cols, vori)) return false;
  g.CurrentGrid = grid;
  ClearInsertedLetters();
  g.VORI = vori;
  g.GridExtent.RigMax = Byte(rows);
  g.GridExtent.ColMax = Byte(cols + 1);  // counted with its "|", as the text reader does
  return true;
}

void LoadGridGroupRecord() {
  auto& g = GS();
  TMatr2020 rec;
  if (!Group().browsed) throw EInOutError("I/O error 103", Group().browsedPath);
  const long at = std::ftell(Group().browsed);
  CheckIo(std::fread(&rec, 1, sizeof rec, Group().browsed) == sizeof rec, Group().browsedPath,
          "Read beyond end of file");
  if (!DecodeGridRecord(rec))
    ShowBadGroupRecords(Group().browsedPath, {int(at / kGridRecordSize) + 1}, 1);
  // Bars are not stored: a grid of a group is a grid with black cells. The
  // row order and the frame are in place before the open settings see the grid.
  ApplyLoadedRowOrder(g.VOR, g.VORI, true);
  for (auto& row : g.Bars) row.fill('0');
  const TS& e = g.GridExtent;
  for (int k = 0; k < kMatrixSide; ++k) {
    g.Bars[e.RigMax + 1][k] = '3';
    g.Bars[k][e.ColMax + 1] = '3';
  }
  g.BarsGrid = false;
  ComputeFilledBounds(1);
  auto& ed = Editor();
  ed.CtrlProgettoEDisab();
  if (ImpSche().CBApri && ImpSche().CtrlImpostazSchema && ImpSche().CtrlImpostazSchema(0))
    ed.CtrlProgettoEAbil();
  ed.AzzeraMenuLocale();
  ed.ShowRowOrder();
}

void WriteGridGroupRecord() {
  int n = Group().CtrTMR + Group().PiuOMenoUno;
  if (!Group().browsed) throw EInOutError("I/O error 103", Group().browsedPath);
  // In place only: a record number past the end would leave a hole of zeros.
  CheckIo(std::fseek(Group().browsed, 0, SEEK_END) == 0, Group().browsedPath, "I/O error 103");
  long records = std::ftell(Group().browsed) / kGridRecordSize;
  CheckIo(n >= 0 && n < records &&
              std::fseek(Group().browsed, long(n) * kGridRecordSize, SEEK_SET) == 0,
          Group().browsedPath, "Read beyond end of file");
  TMatr2020 rec = MakeGroupRecord();
  CheckWrite(std::fwrite(&rec, 1, kGridRecordSize, Group().browsed) == kGridRecordSize &&
                 std::fflush(Group().browsed) == 0,
             Group().browsedPath);
  Editor().CtrlProgettoEDisab();
}

namespace {
void CreateGroup(std::FILE*& f, long& count, const char* name) {
  if (f) std::fclose(f);
  std::string path = FD().GridFolder + name;
  f = std::fopen(path.c_str(), "w+b");
  count = 0;
  CheckIo(f != nullptr, path, "Invalid filename");
}

void AppendGroup(std::FILE* f, long& count, const char* name, bool beep) {
  std::string path = FD().GridFolder + name;
  CheckIo(f != nullptr, path, "I/O error 103");
  TMatr2020 rec = MakeGroupRecord();
  CheckWrite(std::fwrite(&rec, 1, kGridRecordSize, f) == kGridRecordSize && std::fflush(f) == 0, path);
  ++count;
  if (beep) Beep();
}
}  // namespace

void CreateOutputGridGroup() { CreateGroup(Group().output, Group().outputCount, kOutputGroupFile); }
void CreateErrorGridGroup() { CreateGroup(Group().error, Group().errorCount, kErrorGroupFile); }
void AppendOutputGrid(bool beep) { AppendGroup(Group().output, Group().outputCount, kOutputGroupFile, beep); }
void AppendErrorGrid(bool beep) { AppendGroup(Group().error, Group().errorCount, kErrorGroupFile, beep); }

bool OpensAsGridGroup(const std::string& path, const std::string& extension) {
  const std::string name = NameOf(path);
  if (!MatchFileMask(name, "PxGrSchI*" + extension) && !MatchFileMask(name, "PxGrSchO*" + extension))
    return false;
  std::FILE* f = std::fopen(FindFileAnyCase(path).c_str(), "rb");
  if (!f) return true;  // the group's open reports it
  char head[kGridRecordSize];
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n == 0 || n >= size_t(kGridRecordSize)) return true;
  const std::string_view text(head, n);
  const size_t end = text.find('\n');
  return end == std::string_view::npos || text.substr(0, end).find('|') == std::string_view::npos;
}

}  // namespace px
