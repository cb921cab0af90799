#include "archive_builder/truncated_word_archives.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>

#include "archive_builder/program4_checks.h"
#include "archive_builder/truncation_masks.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/control_files.h"
#include "grid/grid_content_rules.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

// The cuts of one archive in a flat buffer, and the order to write them in.
struct Cuts {
  std::string bytes;
  std::vector<uint32_t> order;  // record offsets into bytes, in key order
};

Cuts MakeCuts(const char* records, int64_t count, int S, int x, int L, int p, int q) {
  Cuts c;
  c.bytes.resize(size_t(count) * size_t(L));
  for (int64_t k = 0; k < count; ++k)
    std::memcpy(&c.bytes[size_t(k) * size_t(L)], records + k * S + x, size_t(L));
  c.order.resize(size_t(count));
  for (int64_t k = 0; k < count; ++k) c.order[size_t(k)] = uint32_t(k * L);
  const char* b = c.bytes.data();
  auto keyLess = [b, L, p](uint32_t u, uint32_t v) {
    int k = std::memcmp(b + u + p - 1, b + v + p - 1, size_t(L - p + 1));
    if (k == 0 && p > 1) k = std::memcmp(b + u, b + v, size_t(p - 1));
    return k < 0;
  };
  if (q == x + 1 && p == 1) return c;  // the cuts arrive in their own order
  if (q == x + 1 && p == L) {
    // Ascending cuts dealt out by their last letter keep their order inside
    // each letter: the order of the key at L.
    std::array<std::vector<uint32_t>, 256> buckets;
    for (uint32_t u : c.order) buckets[Byte(b[u + uint32_t(L) - 1])].push_back(u);
    c.order.clear();
    for (auto& bucket : buckets) c.order.insert(c.order.end(), bucket.begin(), bucket.end());
    return c;
  }
  if (q == x + p) {
    // The cuts arrive grouped by their letters p..L in ascending order; only
    // the order inside a group (letters 1..p-1) is to be made.
    size_t first = 0;
    const size_t tail = size_t(L - p + 1);
    for (size_t k = 1; k <= c.order.size(); ++k) {
      if (k < c.order.size() &&
          std::memcmp(b + c.order[k] + p - 1, b + c.order[first] + p - 1, tail) == 0)
        continue;
      if (k - first > 1) std::sort(c.order.begin() + long(first), c.order.begin() + long(k), keyLess);
      first = k;
    }
    return c;
  }
  std::sort(c.order.begin(), c.order.end(), keyLess);
  return c;
}

// Words are at most as long as the largest grid's side.
constexpr int kLongestWord = 35;

// A line is refused without "+", with more "+" than a word has letters, or
// with more "?" before or after them than a word of the largest grid leaves:
// such a line cuts no further word and would only cost time.
bool MaskLineFits(const MaskCounts& m) {
  return m.plus > 0 && m.before + m.plus <= kLongestWord && m.plus + m.after <= kLongestWord;
}

std::string MaskLineError(const std::string& line, const MaskCounts& m) {
  if (m.plus == 0) return MaskLineWithoutPlusText(line);
  if (m.plus > kLongestWord)
    return Format("Riga=%s\n\rLa riga non può contenere più di %d +", line.c_str(), kLongestWord);
  // A line of thousands of characters is named by its start.
  const std::string shown = line.size() > 2 * kLongestWord ? line.substr(0, 2 * kLongestWord) + "..." : line;
  return Format("Riga=%s\n\rLa riga è più lunga dello schema più grande (%d caselle)", shown.c_str(),
                kLongestWord);
}

}  // namespace

std::vector<std::string> CutWords(const char* records, int64_t count, int S, int x, int L, int p,
                                  int q) {
  const Cuts c = MakeCuts(records, count, S, x, L, p, q);
  std::vector<std::string> out;
  for (uint32_t u : c.order) {
    std::string w(c.bytes.data() + u, size_t(L));
    if (out.empty() || out.back() != w) out.push_back(std::move(w));
  }
  return out;
}

namespace {

// One run of the job: its inputs, the flags and lengths it keeps track of,
// and its steps in order.
class TruncatedJob {
 public:
  TruncatedJob(GridJobContext& ctx, const TruncatedJobOptions& o,
               const std::function<void(const TruncatedProgress&)>& view, TruncatedJobResult& res)
      : ctx_(ctx), o_(o), view_(view), res_(res), X_(ctx.Folders.Across), Y_(ctx.Folders.Down) {
    clock_.start();
  }

  StepOutcome Run() {
    StepOutcome outcome = RunStep(ctx_, [&] {
      ReadFlags();
      CheckMaskLines();
      PrepareFolders();
      // Other truncated words: grid archives of DS made from them are out of date.
      MarkBaseArchivesChanged(Y_);
      DeletionPass();
      ListExistingArchives();
      return CreationPass();
    });
    if (outcome == StepOutcome::Failed) return outcome;
    // The lengths of the mask lines are up to date now, also after a stop:
    // what the deletion pass removed is made by the next run.
    RunStep(ctx_, [&] {
      WriteFlags();
      return StepOutcome::Done;
    });
    return outcome;
  }

 private:
  void Pump() {
    if (ctx_.Sink && clock_.elapsed() >= 20) {
      ctx_.Sink->Pump();
      clock_.restart();
    }
  }
  bool StopRequested() const { return ctx_.Sink && ctx_.Sink->StopRequested(); }
  void Show(const TruncatedProgress& p) const {
    if (view_) view_(p);
  }

  // The length flags of folder Y: the lengths whose base words changed.
  void ReadFlags() {
    if (!FileExistsAnyCase(Y_ + kLengthFlagsFile)) return;
    const LengthFlags read = ReadLengthFlags(FindFileAnyCase(Y_ + kLengthFlagsFile));
    for (int L = 1; L <= 35; ++L) flags_[size_t(L)] = read[size_t(L - 1)];
  }

  void CheckMaskLines() {
    for (const std::string& line : o_.MaskLines) {
      const MaskCounts m = CountMask(line);
      if (!MaskLineFits(m)) throw GridJobError("Errore!!", MaskLineError(line, m));
      masks_.push_back(m);
    }
  }

  void PrepareFolders() {
    for (const char* sub : {"1/", "2/", "3/"}) MakeDirs(Y_ + sub);
    // The grid jobs that read the truncated archives take their sentinels
    // from the truncated folder.
    if (!FileExistsAnyCase(Y_ + kSentinelWordsFile))
      CopyFileBlocks(FindFileAnyCase(X_ + kSentinelWordsFile), Y_ + kSentinelWordsFile);
  }

  // What was made from the lengths whose words changed.
  void DeletionPass() {
    auto deleteFailed = [&](const std::string& text) {
      if (ctx_.Sink) ctx_.Sink->Notice(text);
    };
    for (size_t n = 0; n < masks_.size(); ++n) {
      const int LL = masks_[n].plus;
      seen_[size_t(LL)] = true;
      for (int k = flags_[size_t(LL)] ? 1 : LL; k <= LL; ++k) {
        const std::string mask = "?" + ByteToTwoDigits(k) + "??.Dat";
        TruncatedProgress p;
        p.MaskLine = o_.MaskLines[n];
        p.Deleting = true;
        p.Length = LL;
        p.Input = Y_ + TruncatedArchiveSubfolder(k) + "FPA" + mask;
        Show(p);
        DeleteArchiveFiles(Y_ + TruncatedArchiveSubfolder(k), "FPA" + mask, LL, "FPA", k, flags_,
                           deleteFailed);
        p.Input.clear();
        p.Output = Y_ + "FPG" + mask;
        Show(p);
        DeleteArchiveFiles(Y_, "FPG" + mask, LL, "FPG", k, flags_, deleteFailed);
        Pump();
      }
    }
  }

  // The archives there, listed once per sub-folder (any case): a search of
  // the folder per archive would cost more than the job.
  void ListExistingArchives() {
    for (const char* sub : {"1/", "2/", "3/"})
      for (const auto& [upper, name] : FilesByUpperName(Y_ + sub))
        sizes_[UpperAscii(sub) + upper] = FileSize(Y_ + sub + name);
  }

  StepOutcome CreationPass() {
    const int lines = int(masks_.size());
    for (int n = 0; n < lines && !res_.Stopped; ++n) {
      WorkMaskLine(size_t(n));
      p_.Percent = int(std::lround(100.0 * (n + 1) / std::max(1, lines)));
      Show(p_);
    }
    return res_.Stopped ? StepOutcome::Stopped : StepOutcome::Done;
  }

  // One mask line: its source lengths S, longest first, and the letters x
  // cut in front, most first; only the cuts that fit the line and the grid
  // are visited. A stop ends the job after the archive in hand.
  void WorkMaskLine(size_t n) {
    const auto [a, LL, b] = masks_[n];
    p_.MaskLine = o_.MaskLines[n];
    p_.Deleting = false;
    const int positions = o_.PosSortMax[size_t(LL)];
    if (positions == 0) return;
    const int longest = std::min({a + LL + b, o_.MaxGridSize, kLongestWord});
    for (int S = longest; S >= LL; --S) {
      for (int x = std::min(a, S - LL); x >= std::max(0, S - LL - b); --x) {
        Pump();
        if (StopRequested()) {
          res_.Stopped = true;
          return;
        }
        for (int pos = 1; pos <= positions; ++pos) {
          MakeOrKeepArchive(S, x, LL, pos);
          Pump();
          if (StopRequested()) {
            res_.Stopped = true;
            return;
          }
        }
      }
    }
  }

  // The archive of the cut (x, LL, S - LL - x) sorted at pos: kept when a
  // finished one is there, else made from the base archive of length S.
  void MakeOrKeepArchive(int S, int x, int LL, int pos) {
    const int y = S - LL - x;
    const int q = TruncatedInputSort(x, LL, pos);
    const std::string name = TruncatedArchiveName(x, LL, y, pos);
    // Base archives of lengths 1 and 2, and positions past those made, are
    // read at position 1 and sorted in full.
    const int have = SortPositionsPerLength(S);
    const int inSort = q <= have ? BaseSortPosition(S, q) : 1;
    TruncatedProgress& p = p_;
    p.Input = X_ + BaseArchiveName(S, inSort);
    p.Output = Y_ + TruncatedArchiveSubfolder(LL) + name;
    p.SourceLength = S;
    p.Length = LL;
    p.CutFront = x;
    p.InputSort = inSort;
    p.OutputSort = pos;
    p.Read = 2;
    p.Written = p.Discarded = 0;
    // An archive shorter than its two sentinels was never finished.
    const auto found = sizes_.find(UpperAscii(TruncatedArchiveSubfolder(LL) + name));
    p.Existed = found != sizes_.end() && found->second >= int64_t(2 * LL);
    if (p.Existed)
      ++res_.ArchivesKept;
    else
      MakeArchive(S, x, LL, pos, inSort);
    p.TotalRead += p.Read;
    p.TotalWritten += p.Written;
    p.TotalBytes += int64_t(LL) * p.Written;
    Show(p);
  }

  void MakeArchive(int S, int x, int LL, int pos, int inSort) {
    TruncatedProgress& p = p_;
    if (high_.size() != size_t(LL)) high_ = ReadHighSentinel(X_, LL);
    auto base = LoadWordArchive(p.Input, S);
    const int order = base->SortedAt(inSort) ? inSort : 0;
    const Cuts cuts = MakeCuts(base->RecordData(1), base->WordCount(), S, x, LL, pos, order);
    ArchiveWriter out(p.Output, LL, true);
    out.AppendLowSentinel();
    const char* bytes = cuts.bytes.data();
    for (uint32_t u : cuts.order) out.Append(std::string_view(bytes + u, size_t(LL)));
    out.Append(high_);
    out.Commit();
    p.Read = 2 + base->WordCount();
    p.Written = out.RecordsWritten();
    p.Discarded = out.RecordsDiscarded();
    ++res_.ArchivesMade;
  }

  // The flags of folder Y with the lengths of the mask lines cleared, copied
  // to folder X. Folder DS keeps its own: the grid's archives were built
  // from words that have changed since, and this job rebuilds none of them.
  void WriteFlags() {
    LengthFlags out{};
    for (int L = 1; L <= 35; ++L)
      out[size_t(L - 1)] = flags_[size_t(L)] && !seen_[size_t(L)] ? flags_[size_t(L)] : 0;
    WriteLengthFlags(Y_ + kLengthFlagsFile, out, true);
    CopyFileBlocks(Y_ + kLengthFlagsFile, X_ + kLengthFlagsCopyFile);
  }

  GridJobContext& ctx_;
  const TruncatedJobOptions& o_;
  const std::function<void(const TruncatedProgress&)>& view_;
  TruncatedJobResult& res_;
  const std::string X_, Y_;
  QElapsedTimer clock_;
  std::array<bool, 36> seen_{};
  LengthFlagsByLength flags_{};
  std::vector<MaskCounts> masks_;
  std::map<std::string, int64_t> sizes_;  // archives of Y by sub-folder and name in capitals
  TruncatedProgress p_;                   // the view's report, with the run's totals
  std::string high_;                      // the high sentinel of the mask line's length
};

}  // namespace

StepOutcome BuildTruncatedWordArchives(GridJobContext& ctx, const TruncatedJobOptions& o,
                                       const std::function<void(const TruncatedProgress&)>& view,
                                       TruncatedJobResult* result) {
  TruncatedJobResult local;
  return TruncatedJob(ctx, o, view, result ? *result : local).Run();
}

}  // namespace px
