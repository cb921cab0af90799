/*
 * Runs the candidate-archive scan: each record of length L is tested place by place against the
 * Allowed masks. Passing words may add their letters to Kept and be appended to an ArchiveWriter,
 * framed by the input's low and high sentinels. Input is either streamed in blocks through
 * ArchiveBlockScanner or, when it must be reordered, loaded whole and re-sorted in memory by
 * SortShortArchive; both paths feed the same per-record loop. Counts land in a FilterCounts and
 * are added to the step's running StepTotals, and the user's stop request is polled during the
 * scan.
 */
#include "archive_builder/grid_word_filter.h"

#include <bit>
#include <memory>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "platform/files.h"

namespace px {

// Place k counts only when it holds exactly 'A'+k, so a blank or any other character leaves bit k
// clear; the entry must have at least 26 characters.
LetterMask EntryMask(const char* entry) {
  LetterMask m = 0;
  for (int k = 0; k < 26; ++k)
    if (entry[k] == char('A' + k)) m |= LetterMask(1) << k;
  return m;
}

void SetEntryMask(CellLetterTable& table, int first, int second, LetterMask mask) {
  char* e = table.Entry(first, second);
  // Bits above 25 are never written, and place 26 always receives "$".
  for (int k = 0; k < 26; ++k) e[k] = (mask >> k & 1) ? char('A' + k) : ' ';
  e[26] = '$';
}

int MaskLetterCount(LetterMask mask) { return std::popcount(mask); }

void PollStop(GridJobContext& ctx) {
  if (!ctx.Sink) return;
  ctx.Sink->Pump();
  if (ctx.Sink->StopRequested()) throw GridJobStopped{};
}

namespace {

// The words of an archive sorted at another position, in memory.
struct SortedShortArchive {
  std::string low, high, records;
  int64_t count = 0;
};

// Record 0 is the low sentinel and WordCount()+1 the high one. Records 1..WordCount are copied,
// sorted by their key at p and packed back to back, L characters each, so the scan reads them as
// it reads a block. Without a high sentinel, high stays empty.
SortedShortArchive SortShortArchive(const std::string& path, int length, int p) {
  auto archive = LoadWordArchive(path, length);
  std::vector<std::string> words;
  for (int64_t r = 1; r <= archive->WordCount(); ++r)
    words.emplace_back(archive->RecordData(r), size_t(length));
  SortWordsByKey(words, p);
  SortedShortArchive s;
  s.low = std::string(archive->Record(0));
  if (archive->HasHighSentinel()) s.high = std::string(archive->Record(archive->WordCount() + 1));
  for (const auto& w : words) s.records += w;
  s.count = int64_t(words.size());
  return s;
}

}  // namespace

FilterCounts FilterArchive(GridJobContext& ctx, const FilterRequest& req, StepTotals& totals) {
  const int L = req.Length;
  const std::string input = FindFileAnyCase(req.Input);
  FilterCounts n;
  // The two sentinels are added now and the words only at the end, so the net gain is n.Read; a
  // stop thrown mid-scan leaves just these two.
  totals.Read += 2;

  std::unique_ptr<ArchiveBlockScanner> scanner;
  SortedShortArchive sorted;
  // Length 2 wanted at SortAt 3 is sorted in memory, while length 5 at SortAt 3 is streamed unless
  // SortInMemory is set.
  const bool inMemory = req.SortInMemory || (req.SortAt > 1 && L <= 2);
  if (inMemory) {
    sorted = SortShortArchive(input, L, req.SortAt);
  } else {
    scanner = std::make_unique<ArchiveBlockScanner>(input, L);
    sorted.low = scanner->LowSentinel();
  }
  if (req.Out) {
    req.Out->Append(sorted.low);
    ++n.Written;
  }

  auto work = [&](const char* records, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
      // Polls for a stop at records 0, 1024, 2048 and so on of each block.
      if ((i & 1023) == 0) PollStop(ctx);
      const char* w = records + i * L;
      bool pass = true;
      for (int k = 0; k < L; ++k)
        if (!(req.Allowed[k] & LetterBit(w[k]))) {
          pass = false;
          break;
        }
      if (!pass) {
        ++n.Rejected;
        continue;
      }
      // A dropped word adds to none of Rejected, Passed or Written, though it still counts in
      // Read.
      if (req.Drop && req.Drop(std::string_view(w, size_t(L)))) continue;
      ++n.Passed;
      if (req.Kept)
        for (int k = 0; k < L; ++k) req.Kept[k] |= LetterBit(w[k]);
      if (req.Out) {
        req.Out->Append(std::string_view(w, size_t(L)));
        ++n.Written;
      } else {
        // With no writer, passing words still add to Passed and Kept but are tallied as rejected.
        ++n.Rejected;
      }
    }
    n.Read += count;
  };

  if (inMemory) {
    work(sorted.records.data(), sorted.count);
  } else {
    const char* records;
    int64_t count;
    while (scanner->Next(records, count)) work(records, count);
    sorted.high = scanner->HighSentinel();
  }
  if (req.Out) {
    // An input that gave no high sentinel gets the one ReadHighSentinel finds in the per-grid
    // folder for length L.
    if (sorted.high.empty()) sorted.high = ReadHighSentinel(ctx.Folders.PerGrid, L);
    req.Out->Append(sorted.high);
    ++n.Written;
  }
  totals.Read += n.Read - 2;
  totals.Written += n.Written;
  totals.Rejected += n.Rejected;
  return n;
}

}  // namespace px
