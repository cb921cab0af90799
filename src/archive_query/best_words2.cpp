/*
 * For each down slot whose pattern cells hold both "+" and "?", writes a thinned copy of its
 * archive to the per-grid folder: words are grouped by the letters under the "+" cells, and a
 * group is kept only when it has at least T different completions under the "?" cells. Pass scans
 * once at threshold T and tallies group sizes. NextThreshold reads that tally to pick the next T,
 * and SearchBestWords2 repeats passes until the words kept fall under the BestWords2Budget budget.
 * Old best-word files are deleted and the grid recorded before any slot is worked, and State can
 * stop the run between slots.
 */
#include "archive_query/best_words2.h"

#include <algorithm>

#include "archive_query/archive_names.h"
#include "archive_query/best_word_files.h"
#include "archive_query/archive_writer.h"
#include "archive_query/index_tables.h"
#include "archive_query/job_archives.h"
#include "archive_query/own_archive_numbers.h"
#include "archive_query/own_archives_record.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/word_slots.h"
#include "platform/messages.h"
#include "platform/pump.h"

namespace px {
namespace {

// Groups of 1 to 1399 completions are tallied in the histogram; larger ones go to the oversized
// list, are reported as errors, and are left out of NextThreshold's sums.
constexpr int kHistogramSize = 1400;

// The rejected count includes both repeated completions and the words of groups under the
// threshold.
struct PassCounts {
  int64_t read = 0, rejected = 0, kept = 0, groups = 0, groupsKept = 0;
};

// One pass over the archive with threshold T: the words of the groups of at
// least T different completions, between the archive's sentinels.
class Pass {
 public:
  Pass(const WordArchive& a, const BestWords2Pattern& pat) : a_(a), pat_(pat) {}

  // The letters under the "+" cells: NPlus letters starting at position P.
  std::string Key1(const char* w) const { return std::string(w + pat_.P - 1, size_t(pat_.NPlus)); }
  // The letters under the "?" cells, read from the word with the "+" span cut out, which is why
  // ReadBestWords2Pattern shifts Q back by NPlus; empty when Q falls outside that rest, so all
  // such words share one completion.
  std::string Key2(const char* w) const {
    std::string rest(w, size_t(a_.Length()));
    rest.erase(size_t(pat_.P - 1), size_t(pat_.NPlus));
    if (pat_.Q < 1 || pat_.Q > int(rest.size())) return std::string();
    return rest.substr(size_t(pat_.Q - 1), size_t(pat_.NQ));
  }

  // Records 1..WordCount are read in order, and consecutive records with equal Key1 form a group.
  // Only runs of consecutive equal Key2 collapse, so a completion met again later in the group
  // counts again. Record 0 always opens the queue and the high sentinel, when present, closes it,
  // so the written file keeps the archive's bounds.
  void Run(int T, std::array<int, kHistogramSize>& histogram, std::vector<std::string>& queue,
           PassCounts& n, std::vector<int>& oversized) const {
    histogram.fill(0);
    queue.clear();
    n = PassCounts();
    // Starts at 2 for the two sentinel records.
    n.read = 2;
    const int L = a_.Length();
    queue.emplace_back(a_.Record(0));
    const int64_t words = a_.WordCount();
    int64_t k = 1;
    std::vector<std::string> group;
    while (k <= words) {
      PumpMessages();
      const std::string key = Key1(a_.RecordData(k));
      group.clear();
      while (k <= words && Key1(a_.RecordData(k)) == key) {
        const char* w = a_.RecordData(k);
        group.emplace_back(w, size_t(L));
        ++n.read;
        const std::string k2 = Key2(w);
        ++k;
        // Repeated completions count once.
        while (k <= words && Key1(a_.RecordData(k)) == key && Key2(a_.RecordData(k)) == k2) {
          ++n.read;
          ++n.rejected;
          ++k;
        }
      }
      ++n.groups;
      const int count = int(group.size());
      if (count >= kHistogramSize) oversized.push_back(count);
      else ++histogram[size_t(count)];
      // With T = 3, a group of 2 completions is rejected whole and a group of 3 is kept whole.
      if (count < T) {
        n.rejected += count;
      } else {
        n.kept += count;
        ++n.groupsKept;
        queue.insert(queue.end(), group.begin(), group.end());
      }
    }
    if (a_.HasHighSentinel()) queue.emplace_back(a_.Record(words + 1));
  }

 private:
  const WordArchive& a_;
  const BestWords2Pattern& pat_;
};

// The threshold that brings the words kept under the budget, from the sizes
// of the groups met; never below the one just used.
int NextThreshold(const std::array<int, kHistogramSize>& histogram, int64_t budget, int current) {
  int64_t sum = 0;
  int t = 1;
  // Walking down from the largest size, sum counts the words in groups of that size or larger. The
  // first size that pushes it over the budget becomes t, and the caller's ++T then keeps only
  // larger groups. Example: budget 10, one group of 5, two of 3: 5, then 5+6=11 > 10 gives t=3,
  // and the next pass at T=4 keeps 5 words. When nothing exceeds the budget, t stays 1, current
  // wins, and T still grows by one.
  for (int s = kHistogramSize - 1; s >= 1; --s) {
    const int64_t add = int64_t(s) * histogram[size_t(s)];
    if (sum + add > budget) {
      t = s;
      break;
    }
    sum += add;
  }
  return std::max(t, current);
}

}  // namespace

int64_t BestWords2Budget(int64_t wordsInArchive, int percent) {
  // Takes percent+1 per cent of the archive's words, at least 1: 2000 words at 4 give 2000*5/100 =
  // 100. The floor of 1 lets the pass loop end once no group is kept.
  return std::max<int64_t>(1, wordsInArchive * (percent + 1) / 100);
}

BestWords2Pattern ReadBestWords2Pattern(const std::string& cells) {
  BestWords2Pattern p;
  for (int k = 1; k <= int(cells.size()); ++k) {
    const char c = cells[size_t(k - 1)];
    if (c == '+') {
      if (p.P == 0) p.P = k;
      ++p.NPlus;
    } else if (c == '?') {
      if (p.Q == 0) p.Q = k;
      ++p.NQ;
    }
  }
  if (p.Q != 0 && p.P != 0 && p.Q >= p.P + p.NPlus) p.Q -= p.NPlus;
  return p;
}

BestWords2Result SearchBestWords2(const BestWords2Job& job) {
  BestWords2Result result;
  // Without a caller's State the search runs on a local one that nothing sets to 0.
  Byte localState = 64;
  Byte& state = job.State ? *job.State : localState;
  if (job.ExactMode) {
    // The best-word files are made of the grid's own archives: another
    // grid's, or half built ones, would be recorded as this grid's.
    const OwnArchivesAnswer built = AskOwnArchivesOfGridInWork(job.GridName, !IsProgram4());
    if (!built.Whole()) {
      result.Refused = true;
      result.Messages.push_back({"Informazione", built.Text});
      return result;
    }
  }
  // A refused exact run returns above this line, so it leaves the existing files in place.
  DeleteAllBestWordFiles(job.PerGridFolder);
  const auto& g = GS();
  const int rows = GridRows(), cols = GridCols();
  // The grid the files are made for, so that a job on another grid leaves
  // them alone.
  RecordBestWordGrid(job.PerGridFolder, BestWordGridInWork(), {job.ExactMode ? job.PerGridFolder : job.DownFolder});
  ArchiveJob archives;
  std::unique_ptr<OwnArchiveNumbers> numbers;
  if (job.ExactMode) numbers = std::make_unique<OwnArchiveNumbers>();
  int64_t totalRead = 0, totalRejected = 0, totalWritten = 0;

  for (int c = 1; c <= cols; ++c) {
    // k numbers this column's down slots from the top, skipped ones included, and indexes
    // DownCounts.
    int k = 0;
    for (int r = 1; r <= rows; ++r) {
      if (state == 0) {
        result.Stopped = true;
        return result;
      }
      if (g.CurrentGrid[r][c] == kBlack) continue;
      int start = 0, L = 0;
      DownWordAt(r, c, start, L);
      // Only the slot's first cell starts it, so each slot is handled once.
      if (start != r || L < 1) continue;
      ++k;
      std::string cells;
      for (int i = 0; i < L; ++i) cells.push_back(char(job.Pattern[r + i][c]));
      const BestWords2Pattern pat = ReadBestWords2Pattern(cells);
      // Worked only with both kinds of cell: "+" to group on, "?" to count.
      if (pat.NQ == 0 || pat.NPlus == 0) continue;

      std::string input;
      int64_t archiveWords = 0;
      if (job.ExactMode) {
        const int nn = OwnArchiveNumbers::Down(r, c);
        auto table = JobStartTable(job.PerGridFolder, StartTableKind::GridDown);
        archiveWords = StartEnd(table->Group(std::clamp(nn, 1, kStartTableKeys)), 25);
        input = job.PerGridFolder + GridDownArchiveName(nn);
      } else {
        auto table = JobStartTable(job.DownFolder, StartTableKind::Base);
        archiveWords = StartEnd(table->Group(L, 1), 25);
        input = job.DownFolder + BaseArchiveName(L, pat.P);
      }
      auto archive = JobArchive(input, L);

      BestWords2Word w;
      w.Row = r;
      w.Col = c;
      w.Length = L;
      w.K = k;
      w.Budget = BestWords2Budget(archiveWords, job.Percent);
      w.OutputName = BestWordsFileName('V', r, c, 0);
      std::array<int, kHistogramSize> histogram{};
      std::vector<std::string> queue;
      std::vector<int> oversized;
      PassCounts n;
      const Pass pass(*archive, pat);
      int T = 0;
      // T starts at 1, which keeps every group. Each repeat takes NextThreshold's value plus one,
      // so T strictly grows and the loop ends, at the latest, when no group is kept. Threshold
      // keeps the T of the last pass, whose queue is written.
      do {
        ++T;
        oversized.clear();
        pass.Run(T, histogram, queue, n, oversized);
        if (job.Pass) job.Pass(T, w.Budget, n.kept);
        w.Threshold = T;
        T = NextThreshold(histogram, w.Budget, T);
      } while (n.kept >= w.Budget && state != 0);
      // Only the last pass's oversized groups are reported, since the list is cleared at each
      // pass.
      for (int size : oversized)
        result.Messages.push_back({"Errore", Format("ERRORE: Gruppo parole(%d) > 1400", size)});

      ArchiveWriter out(job.PerGridFolder + w.OutputName, L);
      for (const auto& rec : queue) out.Append(rec);
      out.Commit();
      w.Read = n.read;
      w.Rejected = n.rejected;
      // The sentinel records in the queue are counted too.
      w.Written = int64_t(queue.size());
      w.Groups = n.groups;
      w.GroupsKept = n.groupsKept;
      totalRead += n.read;
      totalRejected += n.rejected;
      totalWritten += w.Written;
      w.TotalRead = totalRead;
      w.TotalRejected = totalRejected;
      w.TotalWritten = totalWritten;
      // Only the first eight slots of a column are kept in DownCounts.
      if (k <= 8) result.DownCounts[size_t(c)][size_t(k)] = w.Written;
      result.Words.push_back(w);
      if (job.WordDone) job.WordDone(w);
      // A last pass that kept nothing still writes a file holding only the sentinels, and the slot
      // is also reported here.
      if (n.kept == 0)
        result.Messages.push_back(
            {"Errore!!", Format("[R= %2d C= %2d] \n\rNon ci sono parole vertic.", r, c), r, c});
    }
  }
  return result;
}

std::vector<std::string> BestWords2ViewLines(const BestWords2Word& w) {
  // Gives 0 when the whole is 0, so an empty archive prints 0% rather than dividing by zero.
  auto pct = [](int64_t part, int64_t whole) {
    return whole > 0 ? 100.0 * double(part) / double(whole) : 0.0;
  };
  return {
      Format(" Rig=%2d    Col=%2d", w.Row, w.Col),
      w.OutputName,
      Format("Lungh.Rec.Vert.: %6d", w.Length),
      Format("Record Letti......: %6lld", (long long)w.Read),
      Format("Record Scartati..: %6lld [%3.0f%s]", (long long)w.Rejected, pct(w.Rejected, w.Read), "%"),
      Format("Record Scritti.....: %6lld [%3.0f%s]", (long long)w.Written, pct(w.Written, w.Read), "%"),
      Format("Tot Rec. Letti......: %6lld", (long long)w.TotalRead),
      Format("Tot Rec. Scart.....: %6lld [%3.0f%s]", (long long)w.TotalRejected,
             pct(w.TotalRejected, w.TotalRead), "%"),
      Format("Tot Rec. Scritti...: %6lld [%3.0f%s]", (long long)w.TotalWritten,
             pct(w.TotalWritten, w.TotalRead), "%"),
      Format("Parole Prefix Div..: %6lld [%3.0f%s]", (long long)w.Groups, pct(w.Groups, w.Read), "%"),
      Format("Gruppi Prefix Par..: %6lld", (long long)w.GroupsKept),
      Format("N.ro Min Par X Gr..: %6d", w.Threshold),
  };
}

}  // namespace px
