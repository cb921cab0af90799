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

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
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

StepOutcome BuildTruncatedWordArchives(GridJobContext& ctx, const TruncatedJobOptions& o,
                                       const std::function<void(const TruncatedProgress&)>& view,
                                       TruncatedJobResult* result) {
  const std::string X = ctx.Folders.Across, Y = ctx.Folders.Down, DS = ctx.Folders.PerGrid;
  TruncatedJobResult local;
  TruncatedJobResult& res = result ? *result : local;
  std::array<bool, 36> seen{};
  LengthFlagsByLength flags{};
  QElapsedTimer clock;
  clock.start();
  auto pump = [&] {
    if (ctx.Sink && clock.elapsed() >= 20) {
      ctx.Sink->Pump();
      clock.restart();
    }
  };
  auto stopped = [&] { return ctx.Sink && ctx.Sink->StopRequested(); };
  auto show = [&](const TruncatedProgress& p) {
    if (view) view(p);
  };

  StepOutcome outcome = RunStep(ctx, [&] {
    if (FileExistsAnyCase(Y + kLengthFlagsFile)) {
      const LengthFlags read = ReadLengthFlags(FindFileAnyCase(Y + kLengthFlagsFile));
      for (int L = 1; L <= 35; ++L) flags[size_t(L)] = read[size_t(L - 1)];
    }
    const int lines = int(o.MaskLines.size());
    std::vector<MaskCounts> masks;
    for (const std::string& line : o.MaskLines) {
      const MaskCounts m = CountMask(line);
      if (!MaskLineFits(m)) throw GridJobError("Errore!!", MaskLineError(line, m));
      masks.push_back(m);
    }
    for (const char* sub : {"1/", "2/", "3/"}) MakeDirs(Y + sub);
    // The grid jobs that read the truncated archives take their sentinels
    // from the truncated folder.
    if (!FileExistsAnyCase(Y + kSentinelWordsFile))
      CopyFileBlocks(FindFileAnyCase(X + kSentinelWordsFile), Y + kSentinelWordsFile);

    // Deletion pass: what was made from the lengths whose words changed.
    auto deleteFailed = [&](const std::string& text) {
      if (ctx.Sink) ctx.Sink->Notice(text);
    };
    for (int n = 0; n < lines; ++n) {
      const int LL = masks[size_t(n)].plus;
      seen[size_t(LL)] = true;
      for (int k = flags[size_t(LL)] ? 1 : LL; k <= LL; ++k) {
        const std::string mask = "?" + ByteToTwoDigits(k) + "??.Dat";
        TruncatedProgress p;
        p.MaskLine = o.MaskLines[size_t(n)];
        p.Deleting = true;
        p.Length = LL;
        p.Input = Y + TruncatedArchiveSubfolder(k) + "FPA" + mask;
        show(p);
        DeleteArchiveFiles(Y + TruncatedArchiveSubfolder(k), "FPA" + mask, LL, "FPA", k, flags,
                           deleteFailed);
        p.Input.clear();
        p.Output = Y + "FPG" + mask;
        show(p);
        DeleteArchiveFiles(Y, "FPG" + mask, LL, "FPG", k, flags, deleteFailed);
        pump();
      }
    }

    // Creation pass. The archives there are listed once per sub-folder (any
    // case): a search of the folder per archive would cost more than the job.
    std::map<std::string, int64_t> sizes;
    for (const char* sub : {"1/", "2/", "3/"}) {
      std::error_code ec;
      for (std::filesystem::directory_iterator it(Y + sub, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_regular_file(ec2)) sizes[Upper(sub + it->path().filename().string())] = int64_t(it->file_size(ec2));
      }
    }
    TruncatedProgress p;
    // One mask line: its source lengths S, longest first, and the letters x
    // cut in front, most first; only the cuts that fit the line and the grid
    // are visited. A stop ends the job after the archive in hand.
    auto workLine = [&](int n) {
      const auto [a, LL, b] = masks[size_t(n)];
      p.MaskLine = o.MaskLines[size_t(n)];
      p.Deleting = false;
      const int positions = o.PosSortMax[size_t(LL)];
      if (positions == 0) return;
      std::string high;
      const int longest = std::min({a + LL + b, o.MaxGridSize, kLongestWord});
      for (int S = longest; S >= LL; --S) {
        for (int x = std::min(a, S - LL); x >= std::max(0, S - LL - b); --x) {
          const int y = S - LL - x;
          pump();
          if (stopped()) {
            res.Stopped = true;
            return;
          }
          for (int pos = 1; pos <= positions; ++pos) {
            const int q = TruncatedInputSort(x, LL, pos);
            const std::string output = Y + TruncatedArchiveSubfolder(LL) + TruncatedArchiveName(x, LL, y, pos);
            // Base archives of lengths 1 and 2, and positions past those made,
            // are read at position 1 and sorted in full.
            const int have = SortPositionsPerLength(S);
            const int inSort = q <= have ? BaseSortPosition(S, q) : 1;
            p.Input = X + BaseArchiveName(S, inSort);
            p.Output = output;
            p.SourceLength = S;
            p.Length = LL;
            p.CutFront = x;
            p.InputSort = inSort;
            p.OutputSort = pos;
            p.Read = 2;
            p.Written = p.Discarded = 0;
            // An archive shorter than its two sentinels was never finished.
            const auto found = sizes.find(Upper(TruncatedArchiveSubfolder(LL) + TruncatedArchiveName(x, LL, y, pos)));
            p.Existed = found != sizes.end() && found->second >= int64_t(2 * LL);
            if (p.Existed) {
              ++res.ArchivesKept;
            } else {
              if (high.empty()) high = ReadHighSentinel(X, LL);
              auto base = LoadWordArchive(p.Input, S);
              const int order = base->SortedAt(inSort) ? inSort : 0;
              const Cuts cuts = MakeCuts(base->RecordData(1), base->WordCount(), S, x, LL, pos, order);
              ArchiveWriter out(output, LL, true);
              out.AppendLowSentinel();
              const char* bytes = cuts.bytes.data();
              for (uint32_t u : cuts.order) out.Append(std::string_view(bytes + u, size_t(LL)));
              out.Append(high);
              out.Commit();
              p.Read = 2 + base->WordCount();
              p.Written = out.RecordsWritten();
              p.Discarded = out.RecordsDiscarded();
              ++res.ArchivesMade;
            }
            p.TotalRead += p.Read;
            p.TotalWritten += p.Written;
            p.TotalBytes += int64_t(LL) * p.Written;
            show(p);
            pump();
            if (stopped()) {
              res.Stopped = true;
              return;
            }
          }
        }
      }
    };
    for (int n = 0; n < lines && !res.Stopped; ++n) {
      workLine(n);
      p.Percent = int(std::lround(100.0 * (n + 1) / std::max(1, lines)));
      show(p);
    }
    return res.Stopped ? StepOutcome::Stopped : StepOutcome::Done;
  });
  if (outcome == StepOutcome::Failed) return outcome;

  // The lengths of the mask lines are up to date now, also after a stop:
  // what the deletion pass removed is made by the next run.
  RunStep(ctx, [&] {
    LengthFlags out{};
    for (int L = 1; L <= 35; ++L)
      out[size_t(L - 1)] = flags[size_t(L)] && !seen[size_t(L)] ? flags[size_t(L)] : 0;
    WriteLengthFlags(Y + kLengthFlagsFile, out, true);
    CopyFileBlocks(Y + kLengthFlagsFile, DS + kLengthFlagsFile);
    CopyFileBlocks(Y + kLengthFlagsFile, X + kLengthFlagsCopyFile);
    return StepOutcome::Done;
  });
  return outcome;
}

}  // namespace px
