/*
 * Builds the grid archives of a piazza grid. Each across slot, then each down slot, is read into a
 * SlotPattern. For every sort position, the truncated archives of each accepted (front, back)
 * combination are merged into one archive, filtered by fixed letters when the reference grid holds
 * them. A slot with no fixed letters and no '!' may instead copy group files saved by an earlier
 * slot of the same pattern. A names-only run just lists the base archives each slot would use.
 * Prepare must run before the passes, because Slot reads the slots_, numbers_ and filesToDo_ it
 * sets.
 */
#include "archive_builder/schema2_archives.h"

#include <algorithm>

#include "archive_builder/archive_merge.h"
#include "archive_builder/grid_step_support.h"
#include "archive_builder/grid_words.h"
#include "archive_builder/piazza_slot_pattern.h"
#include "archive_builder/program4_checks.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/control_files.h"
#include "grid/file_errors.h"
#include "grid/grid_content_rules.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

// One slot of the piazza: its cells and where its core lies.
struct PiazzaSlot {
  bool across = true;
  int row = 0, col = 0, len = 0;  // first cell (grid row, column) and length
  // These are the slot's grid cells in order; entry k matches character k of the slot's cell
  // string.
  std::vector<std::pair<int, int>> cells;
};

class Schema2Job {
 public:
  // Only references are kept, so the context, options and result must outlive the job.
  Schema2Job(GridJobContext& ctx, const Schema2Options& o, Schema2Result& res)
      : ctx_(ctx), o_(o), res_(res), F_(ctx.Folders) {}

  StepOutcome Run() {
    std::vector<ArchiveListRecord> across, down;
    // Another grid in the editor: nothing is written.
    StepOutcome outcome = RunStep(ctx_, [&] {
      // The editor must hold the piazza file; any other caption ends the job before anything is
      // deleted.
      if (ctx_.EditorCaption != kPiazzaGridFile)
        throw GridJobError("Attenzione", F_.Grid + ctx_.EditorCaption + "\n\r" + "non può essere elaborato.\n\r" +
                                             "Schema da elaborare: \n\r" + F_.Grid + kPiazzaGridFile);
      return StepOutcome::Done;
    });
    if (outcome != StepOutcome::Done) return outcome;
    outcome = RunStep(ctx_, [&] {
      // Program 1 must not take the grid's folder from here until the index
      // of whole archives is made, a names-only run's too: it deletes them.
      // The archives are those of the grid program 1 fills, its free cells black.
      MarkGridArchivesChanging(ctx_, ClosedGrid(), false, 2);
      // The previous run's files matching these masks are deleted from the per-grid folder, and
      // each deletion notice goes to the Sink.
      for (const char* mask : {"FParO*.Dat", "FParV*.Dat", "FPaO*.Dat", "FPaV*.Dat", "FPaX*.Dat"})
        DeleteArchiveFiles(F_.PerGrid, mask, 0, "XXX", 0, {},
                           [&](const std::string& t) { if (ctx_.Sink) ctx_.Sink->Notice(t); });
      Prepare();
      // list_ points at the list the current pass fills. slotCounter_ restarts for the down pass,
      // so slot numbers in each list start at 1.
      list_ = &across;
      Pass(true);
      res_.AcrossDone = true;
      list_ = &down;
      slotCounter_ = 0;
      Pass(false);
      res_.DownDone = true;
      // Whole archives wait for their index, which the program will not
      // close without; a names-only run leaves none to index.
      if (OnlyNames()) {
        // A names-only run writes no archives, so the stale flag is cleared directly.
        if (ctx_.GridIndexStale) *ctx_.GridIndexStale = false;
      } else {
        SetGridIndexState(ctx_, false);
      }
      return StepOutcome::Done;
    });
    // The list files are ended also when a pass stops.
    StepOutcome lists = RunStep(ctx_, [&] {
      WriteArchiveListFile(F_.PerGrid + ArchiveListFileName('O'), across);
      WriteArchiveListFile(F_.PerGrid + ArchiveListFileName('V'), down);
      return StepOutcome::Done;
    });
    // A failure of the main step takes precedence over the outcome of writing the lists.
    return outcome == StepOutcome::Done ? lists : outcome;
  }

 private:
  bool OnlyNames() const { return o_.OnlyNames || o_.OnlyNamesLongest; }

  // The piazza with its free cells black.
  GridJobGrid ClosedGrid() const {
    // The closed grid is a copy, so the context's grid stays unchanged.
    GridJobGrid closed = ctx_.Grid;
    for (int r = 1; r <= closed.Extent.RigMax; ++r)
      for (int c = 1; c <= closed.Extent.ColMax; ++c)
        if (closed.Cells[r][c] == '?' || closed.Cells[r][c] == '!') closed.Cells[r][c] = kBlack;
    return closed;
  }

  void Prepare() {
    slots_ = FindGridWords(ctx_.Grid);
    // The definition numbers are those of the grid with its free cells black.
    numbers_ = FindGridWords(ClosedGrid());
    // The count of files to write feeds only the progress reports; a names-only run leaves it at
    // 0.
    if (!OnlyNames()) filesToDo_ = GridArchivesToWrite();
  }

  char CellChar(int r, int c) const {
    const char ref = char(o_.Reference[r][c]);
    // In fixed-letter mode, a letter in the reference grid overrides the grid's own cell.
    if (o_.FixedLetters && IsCodeLetter(ref)) return ref;
    return char(ctx_.Grid.Cells[r][c]);
  }

  std::vector<PiazzaSlot> SlotsOf(bool across) const {
    std::vector<PiazzaSlot> slots;
    if (across) {
      for (const auto& a : slots_.Across) {
        PiazzaSlot s{true, a.Row, a.Col, a.Len, {}};
        for (int k = 0; k < a.Len; ++k) s.cells.emplace_back(a.Row, a.Col + k);
        slots.push_back(std::move(s));
      }
    } else {
      for (const auto& d : slots_.Down) {
        PiazzaSlot s{false, d.Top, d.Col, d.Len, {}};
        for (int r : d.Rows) s.cells.emplace_back(r, d.Col);
        slots.push_back(std::move(s));
      }
      // Column by column, top to bottom.
      std::stable_sort(slots.begin(), slots.end(), [](const PiazzaSlot& a, const PiazzaSlot& b) {
        return a.col != b.col ? a.col < b.col : a.row < b.row;
      });
    }
    return slots;
  }

  void Pass(bool across) {
    for (const auto& s : SlotsOf(across)) {
      PollStop(ctx_);
      Slot(s);
    }
  }

  // A slot's cells as the job reads them, the reference letters (fixed-letter
  // mode) and the count of its core cells (0: the slot is passed over).
  struct SlotCells {
    std::string cells, text;
    int core = 0;
  };
  SlotCells CellsOf(const PiazzaSlot& s) const {
    SlotCells out;
    for (auto [r, c] : s.cells) {
      const char cur = char(ctx_.Grid.Cells[r][c]);
      const char ref = char(o_.Reference[r][c]);
      // A cell is core only when it is '+' or a letter in the grid and, in fixed-letter mode, also
      // '+' or a letter in the reference. A '+' cell whose reference holds '?' is therefore not
      // counted.
      const bool isCore = cur == '+' || IsCodeLetter(cur);
      if (isCore && (!o_.FixedLetters || ref == '+' || IsCodeLetter(ref))) ++out.core;
      out.cells += CellChar(r, c);
      // text holds reference characters only in fixed-letter mode and spaces otherwise, so Fixed
      // then finds no letters.
      out.text += o_.FixedLetters ? ref : ' ';
    }
    return out;
  }

  // The grid archives the run writes: one per sort position of an across
  // slot, one per down slot.
  int GridArchivesToWrite() const {
    int n = 0;
    for (bool across : {true, false})
      for (const auto& s : SlotsOf(across))
        if (const SlotCells c = CellsOf(s); c.core > 0)
          n += across ? std::min(AnalyseSlotPattern(c.cells).Core, 24) : 1;
    return n;
  }

  void Slot(const PiazzaSlot& s) {
    const auto [cells, text, core] = CellsOf(s);
    if (core == 0) return;
    const SlotPattern pat = AnalyseSlotPattern(cells);
    if (pat.BadCell >= 0) {
      const auto [r, c] = s.cells[size_t(pat.BadCell)];
      // The offending character is decoded to a letter and converted to UTF-8 for the message.
      const std::string shown = Cp1252ToUtf8(std::string(1, DecodeLetter(cells[size_t(pat.BadCell)])));
      // Only an across slot ends the job here; for a down slot a notice is sent and the slot is
      // still worked.
      if (s.across)
        throw GridJobError("Errore!!", Format("[R= %2d C= %2d]", int(ctx_.Grid.VORI[r]), c) +
                                           "  Carattere: " + shown +
                                           "\n\rLa casella può contenere solo ?,! o lettera");
      if (ctx_.Sink) ctx_.Sink->Notice("Errore in Px931101.");
    }
    if (pat.SeveralGroups) throw GridJobError("Errore!!", Format("Gruppi di + > 1 :  %s", pat.Reversed.c_str()));
    // One truncated archive is merged per combination: Lead 2 and Trail 3 give 3 x 4 = 12.
    const int n = (pat.Lead + 1) * (pat.Trail + 1);
    if (n > kMaxSlotCombinations)
      throw GridJobError("Errore!!", TooManyOpenFilesText(n, kMaxSlotCombinations));
    const bool fixed = Fixed(text);
    const int L = pat.Core;
    // slotCounter_ counts the slots worked in this pass and becomes the slot number of their list
    // records.
    ++slotCounter_;
    ++res_.Slots;
    if (OnlyNames()) {
      ListNames(pat, L, o_.OnlyNamesLongest);
      return;
    }
    const auto [coreRow, coreCol] = s.cells[size_t(pat.Lead)];
    const int positions = s.across ? std::min(L, 24) : 1;
    const std::string folder = s.across ? F_.Across : F_.Down;
    const bool cacheable = Cacheable(s, pat, fixed);
    auto output = [&](int p) {
      // A one-cell core gets a cell archive named by its row and column. A longer across core gets
      // a numbered archive per position. A down core gets one archive, whose name depends on
      // RowsAscending.
      if (L == 1) return F_.PerGrid + CellArchiveName(s.across ? 'O' : 'V', coreRow, coreCol);
      if (s.across) return F_.PerGrid + GridAcrossArchiveName(NumberAt(true, coreRow, coreCol), p);
      // Numbers come from numbers_, the closed grid's words, looked up at the core's first cell.
      const int nn = NumberAt(false, coreRow, coreCol);
      return F_.PerGrid + (slots_.RowsAscending ? GridDownArchiveName(nn) : UnorderedDownArchiveName(nn));
    };
    auto group = [&](int p) { return GroupFile(s, pat, p); };
    StepProgress prog;
    prog.Step = 2;
    prog.Schema = 2;
    prog.Row = int(ctx_.Grid.VORI[s.row]);
    prog.Col = s.col;
    prog.Length = L;

    if (Cached(s, pat, fixed)) {
      // List records are added as in a names-only run, for all accepted lengths rather than only
      // the longest.
      ListNames(pat, L, false);
      for (int p = 1; p <= positions; ++p) {
        CopyFileBlocks(group(p), output(p));
        // The word count is the file size divided by L, less two records: a 60-byte file at L 5
        // gives 10.
        const int64_t words = FileSize(output(p)) / L - 2;
        Report(prog, {group(p)}, output(p), words, words);
      }
      ++res_.SlotsCopied;
      return;
    }
    const auto combos = SlotCombinations(pat, fixed);
    // Each combination that will be merged gets a list record.
    for (auto [i, b] : combos) AddListRecord(i, L, b);
    // The core's cells and its reference letters start just after the Lead free cells.
    std::vector<std::pair<int, int>> coreCells(s.cells.begin() + pat.Lead, s.cells.begin() + pat.Lead + L);
    const std::string coreText = text.substr(size_t(pat.Lead), size_t(L));
    const std::string high = ReadHighSentinel(folder, L);
    for (int p = 1; p <= positions; ++p) {
      if (L <= 2 && p > 1) {
        // Truncated archives of lengths 1 and 2 exist at position 1 only,
        // as the base archives do: the slot's words are sorted again.
        auto first = LoadWordArchive(output(1), L);
        std::vector<std::string> words;
        for (int64_t k = 1; k <= first->WordCount(); ++k) words.emplace_back(first->RecordData(k), size_t(L));
        SortWordsByKey(words, p);
        WriteWordArchive(output(p), L, words, high, true);
        Report(prog, {output(1)}, output(p), int64_t(words.size()), int64_t(words.size()));
        continue;
      }
      // The inputs are one truncated archive per combination, in the sub-folder for length L.
      const std::vector<std::string> inputs = MergeInputs(folder, combos, L, p);
      ThrowIfMissing(inputs);
      MergeOptions mo;
      mo.Length = L;
      mo.SortPosition = p;
      mo.HighSentinel = high;
      mo.WorkFolder = F_.Work;
      mo.MaxOpenInputs = o_.MaxOpenInputs;
      // During the merge the Sink is pumped and a stop request ends the merge; without a Sink the
      // merge never stops.
      mo.Stop = [&] {
        if (!ctx_.Sink) return false;
        ctx_.Sink->Pump();
        return ctx_.Sink->StopRequested();
      };
      // Keep is set only with fixed letters; otherwise every merged record is written.
      if (fixed)
        mo.Keep = [&](std::string_view w) { return CheckFixedLetters(w, coreText, coreCells, Inserted()); };
      ArchiveWriter out(output(p), L);
      const MergeCounts counts = MergeSortedArchives(inputs, mo, out);
      out.Commit();
      Report(prog, inputs, output(p), counts.Read, counts.Written);
      // A merge that writes no word ends the job with the slot's processed row and column.
      if (counts.Written == 0)
        throw GridJobError("Errore!!", Format("[R= %2d C= %2d] \n\r", int(ctx_.Grid.VORI[s.row]), s.col) +
                                           "Non ci sono parole orizz.");
    }
    ++res_.SlotsMerged;
    // Group files are saved only after all positions are merged, and never for a one-cell core.
    if (cacheable && L > 1)
      for (int p = 1; p <= positions; ++p) CopyFileBlocks(output(p), group(p));
  }

  bool Fixed(const std::string& text) const {
    return o_.FixedLetters && std::any_of(text.begin(), text.end(), [](char ch) { return IsCodeLetter(ch); });
  }
  // A slot archive kept as a group file serves every slot of its pattern.
  bool Cacheable(const PiazzaSlot& s, const SlotPattern& pat, bool fixed) const {
    // Slots with fixed letters or a '!' in either pattern, and down slots when rows are not
    // ascending, never read from or save to group files.
    const bool bang = pat.Front.find('!') != std::string::npos || pat.Back.find('!') != std::string::npos;
    return !fixed && !bang && (s.across || slots_.RowsAscending);
  }
  std::string GroupFile(const PiazzaSlot& s, const SlotPattern& pat, int p) const {
    return (s.across ? F_.Across : F_.Down) + GroupWordFileName(pat.Lead, pat.Core, pat.Trail, p);
  }
  bool Cached(const PiazzaSlot& s, const SlotPattern& pat, bool fixed) const {
    if (!Cacheable(s, pat, fixed)) return false;
    const int positions = s.across ? std::min(pat.Core, 24) : 1;
    for (int p = 1; p <= positions; ++p)
      if (FileSize(FindFileAnyCase(GroupFile(s, pat, p))) < 2 * pat.Core) return false;
    return true;
  }
  static std::vector<std::string> MergeInputs(const std::string& folder,
                                              const std::vector<std::pair<int, int>>& combos, int L, int p) {
    std::vector<std::string> inputs;
    for (auto [i, b] : combos)
      inputs.push_back(folder + TruncatedArchiveSubfolder(L) + TruncatedArchiveName(i, L, b, p));
    return inputs;
  }
  static void ThrowIfMissing(const std::vector<std::string>& inputs) {
    for (const auto& in : inputs)
      if (!FileExistsAnyCase(in)) throw GridJobError("Errore!!", FileErrorText(in, "File not found", 1));
  }

 public:
  // Before anything is written: every truncated archive the merges will
  // read is there. A slot the run cannot read is left to the run to tell.
  StepOutcome CheckInputs() {
    return RunStep(ctx_, [&] {
      slots_ = FindGridWords(ctx_.Grid);
      if (OnlyNames()) return StepOutcome::Done;
      for (bool across : {true, false})
        for (const auto& s : SlotsOf(across)) {
          const auto [cells, text, core] = CellsOf(s);
          if (core == 0) continue;
          const SlotPattern pat = AnalyseSlotPattern(cells);
          // Slots that Slot would reject are skipped here, so the run raises their error with its
          // own message.
          if (pat.BadCell >= 0 || pat.SeveralGroups || (pat.Lead + 1) * (pat.Trail + 1) > kMaxSlotCombinations)
            continue;
          const bool fixed = Fixed(text);
          if (Cached(s, pat, fixed)) continue;
          const int L = pat.Core;
          // Lengths 1 and 2 read truncated archives only at position 1, because their later
          // positions are sorted from that first archive.
          const int positions = L <= 2 || !s.across ? 1 : std::min(L, 24);
          for (int p = 1; p <= positions; ++p)
            ThrowIfMissing(MergeInputs(s.across ? F_.Across : F_.Down, SlotCombinations(pat, fixed), L, p));
        }
      return StepOutcome::Done;
    });
  }

 private:
  const InsertedLetterMatrix& Inserted() const {
    // Without an inserted-letter table a blank one is used, so a record letter that differs from a
    // fixed letter always rejects the record.
    static const InsertedLetterMatrix blank = [] {
      InsertedLetterMatrix m;
      for (auto& row : m)
        for (auto& e : row) e.fill(' ');
      return m;
    }();
    return o_.Inserted ? *o_.Inserted : blank;
  }

  int NumberAt(bool across, int r, int c) const {
    const int k = across ? numbers_.AcrossAt[r][c] : numbers_.DownAt[r][c];
    // A cell with no word of that direction in the closed grid gives 0.
    if (k < 0) return 0;
    return across ? numbers_.Across[size_t(k)].Number : numbers_.Down[size_t(k)].Number;
  }

  void ListNames(const SlotPattern& pat, int L, bool longest) {
    auto at = [](const std::string& t, int k) { return k < int(t.size()) ? t[size_t(k)] : ' '; };
    // With longest set, only the pair (Lead, Trail) is tried. Only '?' positions are listed;
    // letters and '!' are not.
    for (int i = longest ? pat.Lead : 0; i <= pat.Lead; ++i)
      for (int b = longest ? pat.Trail : 0; b <= pat.Trail; ++b)
        if (at(pat.Front, i) == '?' && at(pat.Back, b) == '?') AddListRecord(i, L, b);
  }

  void AddListRecord(int i, int L, int b) {
    ArchiveListRecord r;
    // The base archive holds words of the full length i + L + b, sorted at position i + 1: one
    // letter in front of a 4-cell core and two behind give length 7, position 2.
    r.name = BaseArchiveName(i + L + b, i + 1);
    r.length = Byte(i + L + b);
    r.sortPosition = Byte(i + 1);
    // The slot number is capped at 255 to fit the byte field.
    r.slot = Byte(std::min(slotCounter_, 255));
    list_->push_back(r);
  }

  void Report(StepProgress& p, const std::vector<std::string>& inputs, const std::string& output,
              int64_t read, int64_t written) {
    p.Inputs = inputs;
    p.Input = inputs.empty() ? std::string() : inputs.front();
    p.Output = output;
    p.Read = read;
    p.Written = written;
    p.Rejected = read - written;
    // The running totals add up over every archive the job writes, across both passes.
    totals_.Read += read;
    totals_.Written += written;
    totals_.Rejected += read - written;
    p.TotalRead = totals_.Read;
    p.TotalWritten = totals_.Written;
    p.TotalRejected = totals_.Rejected;
    p.FilesDone = ++filesDone_;
    p.FilesToDo = filesToDo_;
    if (ctx_.Sink) ctx_.Sink->Progress(p);
    // Polling after each report lets a stop request end the job between archives.
    PollStop(ctx_);
  }

  GridJobContext& ctx_;
  const Schema2Options& o_;
  Schema2Result& res_;
  const GridJobFolders& F_;
  GridWords slots_, numbers_;
  std::vector<ArchiveListRecord>* list_ = nullptr;
  int slotCounter_ = 0;
  int filesDone_ = 0, filesToDo_ = 0;
  StepTotals totals_;
};

}  // namespace

StepOutcome BuildSchema2Archives(GridJobContext& ctx, const Schema2Options& options,
                                 Schema2Result* result) {
  Schema2Result local;
  // Without a caller's result, the counts go to a local one and are dropped.
  Schema2Job job(ctx, options, result ? *result : local);
  return job.Run();
}

StepOutcome CheckSchema2Inputs(GridJobContext& ctx, const Schema2Options& options) {
  Schema2Result local;
  Schema2Job job(ctx, options, local);
  // Only the input check runs, so nothing is written or deleted.
  return job.CheckInputs();
}

}  // namespace px
