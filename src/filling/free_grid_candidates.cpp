/*
 * Finds, for each letter-holding slot of a grid, the archive words that fit it, and writes them to
 * one candidate file per slot. GridSlots and SlotCells cut the grid into slots. DirectionSearch
 * walks one direction's slots in step with the groups of its archive list file, builds a
 * full-length pattern for each list record and gathers words through ForEachArchiveMatch. That
 * function narrows the archive to a record span using per-letter spans and key-pair runs, then
 * either reads the span directly or ANDs per-letter bit rows; ForEachKeyRunMatch is its fallback
 * through the pattern search. WritePartialWordArchiveLists writes the list records that the search
 * later takes group by group.
 */
#include "filling/free_grid_candidates.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "archive_query/disk_activity_mark.h"
#include "archive_query/job_archives.h"
#include "archive_query/key_runs.h"
#include "archive_query/slot_pattern_search.h"
#include "archive_query/column_bits.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

namespace {

// Any non-black cell belongs to a slot, whether it holds a letter, a free mark or anything else.
bool Open(Byte c) { return c != kBlack; }

// The key the archive sorted at sortPos is read by: the letters of pattern
// from sortPos to the first free place.
std::string KeyAt(std::string_view pattern, int sortPos) {
  std::string key;
  // sortPos is 1-based. If the place at sortPos holds no letter, the key is empty. Example:
  // "?AB?C" at sortPos 2 gives "AB".
  for (size_t k = size_t(sortPos - 1); k < pattern.size() && IsCodeLetter(pattern[k]); ++k)
    key += pattern[k];
  return key;
}

// Only letter places are compared; free places accept any letter. word must have at least
// pattern.size() characters.
bool Fits(const char* word, std::string_view pattern) {
  for (size_t k = 0; k < pattern.size(); ++k)
    if (IsCodeLetter(pattern[k]) && pattern[k] != word[k]) return false;
  return true;
}

}  // namespace

// Cells are indexed from 1 to RigMax/ColMax. A slot starts at an open cell whose predecessor is
// black or lies before the grid edge. Slots of length 1 are kept too.
std::vector<FreeGridSlot> GridSlots(const TMatr2020& g, const TS& e, char direction) {
  std::vector<FreeGridSlot> out;
  const int rows = e.RigMax, cols = e.ColMax;
  out.reserve(size_t(rows * cols / 2 + 1));
  if (direction == 'O') {
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) {
        // Skips black cells and cells that continue a slot already recorded.
        if (!Open(g[r][c]) || (c > 1 && Open(g[r][c - 1]))) continue;
        int len = 0;
        while (c + len <= cols && Open(g[r][c + len])) ++len;
        // Number is the 1-based position in this direction's list, so numbers run 1, 2, 3 in scan
        // order.
        out.push_back({'O', r, c, len, int(out.size()) + 1});
      }
  } else {
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r) {
        if (!Open(g[r][c]) || (r > 1 && Open(g[r - 1][c]))) continue;
        int len = 0;
        while (r + len <= rows && Open(g[r + len][c])) ++len;
        out.push_back({'V', r, c, len, int(out.size()) + 1});
      }
  }
  return out;
}

std::string SlotCells(const TMatr2020& g, const FreeGridSlot& s) {
  std::string cells(size_t(s.Length), ' ');
  for (int k = 0; k < s.Length; ++k)
    cells[size_t(k)] = char(s.Direction == 'O' ? g[s.Row][s.Col + k] : g[s.Row + k][s.Col]);
  return cells;
}

// Example: with number 137, tens is (137-100)/36 = 1 and units is 1, giving 'B' followed by
// OrderKeyDigits[1]. Tens are capped at 'Z'.
std::string CandidateFileName(char direction, int letters, int row, int col, int number) {
  if (letters == 1)
    return "FPP" + std::string(1, direction) + ByteToTwoDigits(row) + ByteToTwoDigits(col) + ".Dat";
  std::string nn;
  if (number < 100) {
    nn = ByteToTwoDigits(number);
  } else {
    const int tens = (number - 100) / 36, units = (number - 100) % 36;
    nn = std::string(1, char('A' + std::min(tens, 25))) + OrderKeyDigits[units];
  }
  return "FParP" + std::string(1, direction) + nn + ".Dat";
}

namespace {

// The words of a base archive as letter bit sets, with the first and last
// record of every letter at every place: a pattern's words lie within the
// narrowest span of its letters and of the key runs (archive_query/key_runs.h)
// at the archive's sort position.
struct ArchiveMatchIndex {
  using Span = ArchiveKeyRuns::Run;
  // Held weakly so that MatchIndex can tell when the archive is gone and a new archive at the same
  // address needs its own index.
  std::weak_ptr<const WordArchive> archive;
  ColumnBits bits;
  // Every entry starts as {WordCount+1, 0}, with first after last. A letter absent at a place
  // therefore narrows any search to an empty span.
  std::vector<Span> spans;  // [place * 26 + letter]

  // Makes one pass over records 1..WordCount. A letter's index is its offset from 'A'.
  explicit ArchiveMatchIndex(const std::shared_ptr<const WordArchive>& a) : archive(a) {
    bits.Build(*a);
    const int L = a->Length();
    spans.assign(size_t(L) * 26, {int32_t(a->WordCount() + 1), 0});
    for (int64_t r = 1; r <= a->WordCount(); ++r) {
      const char* w = a->RecordData(r);
      for (int k = 0; k < L; ++k)
        if (IsCodeLetter(w[k])) {
          Span& s = spans[size_t(k) * 26 + size_t(w[k] - 'A')];
          s.first = std::min(s.first, int32_t(r));
          // Records are visited in increasing order, so the last assignment leaves the last record
          // holding the letter.
          s.second = int32_t(r);
        }
    }
  }
};

// Spans shorter than this are read record by record rather than through the bit sets.
constexpr int64_t kScanRecords = 128;

// Built once per archive object and kept while the archive lives; each
// thread keeps its own.
const ArchiveMatchIndex& MatchIndex(const std::shared_ptr<const WordArchive>& a) {
  // Keyed by raw address: an address can be reused by a later archive, which is why the weak
  // pointer is checked.
  thread_local std::unordered_map<const WordArchive*, std::unique_ptr<ArchiveMatchIndex>> indexes;
  auto it = indexes.find(a.get());
  // A live entry at the archive's address is the archive's own.
  if (it != indexes.end() && !it->second->archive.expired()) return *it->second;
  // Drops the indexes of released archives before building a new one, so the map does not keep
  // them.
  std::erase_if(indexes, [](const auto& e) { return e.second->archive.expired(); });
  // insert_or_assign overwrites a stale entry left at a reused address.
  return *indexes.insert_or_assign(a.get(), std::make_unique<ArchiveMatchIndex>(a)).first->second;
}

}  // namespace

// Asks the pattern search for the first record of the key, then reads forward and calls fn for
// every word that fits the whole pattern. fn returning false ends the reading.
void ForEachKeyRunMatch(const std::string& folder, int L, std::string_view pattern, int sortPos,
                        const std::function<bool(const char*)>& fn, ArchiveReaderSink* activity) {
  const std::string key = KeyAt(pattern, sortPos);
  // An empty key means the place at sortPos holds no letter; nothing is read.
  if (key.empty() || L < 1 || L > kMaxWord) return;
  // The pattern search sorts on the first fixed place it finds: give it the key alone.
  std::string query(size_t(L), '?');
  std::copy(key.begin(), key.end(), query.begin() + (sortPos - 1));
  SlotQuery q;
  q.pattern = query;
  q.length = L;
  q.spanEnd = L;
  q.spanGiven = true;
  q.mode = 23;
  q.folder = folder;
  q.direction = 'V';
  q.activity = activity;
  const SlotHits hits = FindArchiveWords(q);
  if (!hits.found) return;
  // The run can end at the first non-key word only when the search used an archive sorted at
  // sortPos itself.
  const bool sorted = hits.sortPosition == sortPos;
  auto archive = JobBaseArchive(folder, L, sorted ? BaseSortPosition(L, sortPos) : 1);
  if (!archive) ArchiveNotFound(folder + BaseArchiveName(L, sorted ? sortPos : 1), L);
  const int64_t n = archive->WordCount();
  // The found record number is raised to at least 1 before reading.
  for (int64_t r = std::max<int64_t>(hits.recordNumber, 1); r <= n; ++r) {
    const char* w = archive->RecordData(r);
    // Sorted on the key: its run ends the reading. Otherwise every later word is read.
    if (sorted && std::memcmp(w + sortPos - 1, key.data(), key.size()) != 0) break;
    if (Fits(w, pattern) && !fn(w)) return;
  }
}

void ForEachArchiveMatch(const std::string& folder, int L, std::string_view pattern, int sortPos,
                         const std::function<bool(const char*)>& fn, ArchiveReaderSink* activity) {
  // Short words, a pattern whose length is not L, or a sort position outside 1..L fall back to
  // key-run reading.
  if (L < 3 || L > kMaxWord || int(pattern.size()) != L || sortPos < 1 || sortPos > L)
    return ForEachKeyRunMatch(folder, L, pattern, sortPos, fn, activity);
  // This guarantees at least one fixed letter below, so rows[0] exists.
  if (!IsCodeLetter(pattern[size_t(sortPos - 1)])) return;  // no key
  // The archive the pattern search reads: the one sorted at the key, else
  // the one sorted at place 1. The words come in its order.
  std::shared_ptr<const WordArchive> a;
  // Archives sorted at a place exist only for places up to SortPositionsPerLength(L).
  if (sortPos <= SortPositionsPerLength(L)) a = JobBaseArchive(folder, L, sortPos);
  if (!a) a = JobBaseArchive(folder, L, 1);
  if (!a) return ForEachKeyRunMatch(folder, L, pattern, sortPos, fn, activity);
  DiskActivityMark mark(activity, "HDR");
  const ArchiveMatchIndex& index = MatchIndex(a);
  std::array<int, kMaxWord> places;
  std::array<const uint64_t*, kMaxWord> rows;
  int fixed = 0;
  // The span starts as the whole archive; each fixed letter and the key pair can only shrink it.
  int64_t first = 1, last = a->WordCount();
  auto narrow = [&](const ArchiveKeyRuns::Run& span) {
    first = std::max<int64_t>(first, span.first);
    last = std::min<int64_t>(last, span.second);
  };
  // Example: "?A?E" records places 1 and 3, narrows to the spans of A at place 1 and E at place 3,
  // and takes their two bit rows.
  for (int k = 0; k < L; ++k) {
    const char c = pattern[size_t(k)];
    if (!IsCodeLetter(c)) continue;
    narrow(index.spans[size_t(k) * 26 + size_t(c - 'A')]);
    places[size_t(fixed)] = k;
    rows[size_t(fixed++)] = index.bits.Row(k, c - 'A');
  }
  const ArchiveKeyRuns& runs = ArchiveKeyRuns::Of(a);
  const size_t p = size_t(runs.place);
  // The pair table narrows further only when both letters at the runs' place are fixed in the
  // pattern.
  if (!runs.pairs.empty() && IsCodeLetter(pattern[p]) && IsCodeLetter(pattern[p + 1]))
    narrow(runs.Pair(pattern[p], pattern[p + 1]));
  // If any span was empty, first exceeds last and the loop reads nothing. Example: span 1000..1100
  // differs by 100, below 128, so it is read directly.
  if (last - first < kScanRecords) {
    // A short span: its records read one after the other.
    for (int64_t r = first; r <= last; ++r) {
      const char* w = a->RecordData(r);
      int i = 0;
      while (i < fixed && w[places[size_t(i)]] == pattern[size_t(places[size_t(i)])]) ++i;
      if (i == fixed && !fn(w)) return;
    }
    return;
  }
  // Block b holds records b*64 to b*64+63, bit i standing for record b*64+i.
  for (int64_t b = first >> 6; b <= last >> 6; ++b) {
    uint64_t m = rows[0][b];
    // The AND stops early once no record of the block is left.
    for (int i = 1; i < fixed && m; ++i) m &= rows[size_t(i)][b];
    // m &= m - 1 clears the lowest set bit, so words come in record order.
    for (; m; m &= m - 1)
      if (!fn(a->RecordData(b * 64 + std::countr_zero(m)))) return;
  }
}

namespace {

// One direction of the candidate search.
struct DirectionSearch {
  // References to the caller's objects; the search object lives only for one Run call inside
  // SearchPartialWordsOfGrid.
  const TMatr2020& grid;
  const TS& extent;
  const FreeGridFolders& folders;
  char direction;
  const std::function<void()>& afterWord;
  const std::function<bool()>& pump;
  CandidateSearchResult& result;
  std::vector<PartialWordCandidates>& lists;
  ArchiveReaderSink* activity;

  // False when the search of this direction ends.
  bool Run() {
    const std::string& folder = direction == 'O' ? folders.AcrossFolder : folders.DownFolder;
    // Records are grouped by their slot field; next is the cursor that hands each slot the next
    // group in file order.
    const auto records = ReadArchiveListFile(FindFileAnyCase(folders.PerGridFolder + ArchiveListFileName(direction)));
    size_t next = 0;
    std::vector<ArchiveList2Record> list2;
    struct Closer {  // the list-2 file is written whatever ends the pass
      std::vector<ArchiveList2Record>& l;
      std::string path;
      // Errors from the write are swallowed so that the destructor never throws, including while
      // an exception is already unwinding.
      ~Closer() {
        try {
          WriteArchiveList2File(path, l);
        } catch (...) {
        }
      }
    } closer{list2, folders.PerGridFolder + ArchiveList2FileName(direction)};
    const int rowMax = extent.RigMax, colMax = extent.ColMax;
    for (const FreeGridSlot& slot : GridSlots(grid, extent, direction)) {
      // An empty pump is never called; a pump returning false stops with Stopped.
      if (pump && !pump()) {
        result.Outcome = FreeGridOutcome::Stopped;
        return false;
      }
      const std::string cells = SlotCells(grid, slot);
      const int letters = int(std::count_if(cells.begin(), cells.end(), IsCodeLetter));
      if (letters == 0) {
        result.Outcome = FreeGridOutcome::EmptySlot;
        result.Row = slot.Row;
        result.Col = slot.Col;
        result.Message = Format("[Rig:%d , Col:%d]\n\r", slot.Row, slot.Col) +
                         "Nello schema non è stata trovata la\n\r" +
                         Format("parola parziale di lunghezza %d.\n\r", slot.Length) +
                         "Controllare lo schema corrente.\n\r";
        result.SlotMessages.push_back({slot.Row, slot.Col, result.Message});
        // The list-2 file is still written by the closer.
        return true;  // the other direction still runs
      }
      PartialWordCandidates pw;
      pw.Slot = slot;
      pw.FileName = CandidateFileName(direction, letters, slot.Row, slot.Col, slot.Number);
      // The group's slot value is read from the records, not compared with slot.Number; list order
      // must match GridSlots order.
      const int group = next < records.size() ? records[next].slot : -1;
      for (; next < records.size() && records[next].slot == group; ++next) {
        const int L = records[next].length, p = records[next].sortPosition;
        // The column or row where the word begins. Example: a slot at column 5 read at sort
        // position 3 starts its word at column 3.
        const int first = (direction == 'O' ? slot.Col : slot.Row) - (p - 1);
        const int lineMax = direction == 'O' ? colMax : rowMax;
        // A word that would start before the grid or run past it is no candidate.
        if (p < 1 || L < p - 1 + slot.Length || first < 1 || first + L - 1 > lineMax) continue;
        std::string pattern(size_t(L), '?');
        // The slot's cells sit at offset p-1; free cells and the places outside the slot stay "?".
        for (int k = 0; k < slot.Length; ++k) pattern[size_t(p - 1 + k)] = IsCodeLetter(cells[size_t(k)]) ? cells[size_t(k)] : '?';
        int sortPos = p;
        while (!IsCodeLetter(pattern[size_t(sortPos - 1)])) ++sortPos;
        ForEachArchiveMatch(folder, L, pattern, sortPos, [&](const char* w) {
          // Once the cap is reached, each later archive read ends at its first word.
          if (pw.Words.size() >= kMaxCandidates) return false;
          CandidateWord cw;
          cw.Word.assign(w, size_t(L));
          cw.Row = direction == 'O' ? slot.Row : first;
          cw.Col = direction == 'O' ? first : slot.Col;
          pw.Words.push_back(std::move(cw));
          return true;
        }, activity);
      }
      // The file and its list-2 entry are written even with no words, the count then being 0.
      WriteCandidateFile(pw);
      list2.push_back({pw.FileName, uint32_t(pw.Words.size())});
      if (pw.Words.empty()) {
        result.Outcome = FreeGridOutcome::NoCandidates;
        result.Row = slot.Row;
        result.Col = slot.Col;
        std::string shown;
        for (char ch : cells)
          if (IsCodeLetter(ch)) shown += ch;
        result.Message = Format("[Rig:%d , Col:%d]\n\r", slot.Row, slot.Col) +
                         "Alla parola parziale \"" + DecodeWord(shown) + "\" non corrisponde\n\r" +
                         "nessuna parola nemorizzata negli archivi selezionati.\n\r" +
                         "Controllare gli archivi selezionati.\n\r";
        result.SlotMessages.push_back({slot.Row, slot.Col, result.Message});
        // False keeps the down direction from running.
        return false;
      }
      lists.push_back(std::move(pw));
      if (afterWord) afterWord();
    }
    return true;
  }

  // Records of 38 bytes: the word from byte 0, its length, its first cell.
  void WriteCandidateFile(const PartialWordCandidates& pw) const {
    std::string bytes;
    bytes.reserve(pw.Words.size() * 38);
    for (const auto& w : pw.Words) {
      char rec[38] = {};
      std::memcpy(rec, w.Word.data(), w.Word.size());
      rec[35] = char(w.Word.size());
      rec[36] = char(w.Row);
      rec[37] = char(w.Col);
      bytes.append(rec, 38);
    }
    WriteOneRecordFile(folders.WorkFolder + pw.FileName, bytes);
  }
};

}  // namespace

// Both directions write into the same result: a down outcome replaces an across one, while
// SlotMessages gather from both directions.
CandidateSearchResult SearchPartialWordsOfGrid(const TMatr2020& grid, const TS& extent,
                                               const FreeGridFolders& folders,
                                               const std::function<void()>& afterWord,
                                               const std::function<bool()>& pump,
                                               ArchiveReaderSink* activity) {
  CandidateSearchResult result;
  if (DirectionSearch{grid, extent, folders, 'O', afterWord, pump, result, result.Across, activity}
          .Run())
    DirectionSearch{grid, extent, folders, 'V', afterWord, pump, result, result.Down, activity}
        .Run();
  return result;
}

// Only "?" cells become black here, so each slot is a run of the remaining cells. The free cells
// around it in the drawn grid decide the word lengths and sort positions.
void WritePartialWordArchiveLists(const TMatr2020& grid, const TS& extent,
                                  const std::string& perGridFolder) {
  TMatr2020 cores = grid;  // "?" cells black: the slots are the partial words
  for (int r = 1; r <= extent.RigMax; ++r)
    for (int c = 1; c <= extent.ColMax; ++c)
      if (cores[r][c] == '?') cores[r][c] = kBlack;
  for (char d : {'O', 'V'}) {
    std::vector<ArchiveListRecord> records;
    const int lineMax = d == 'O' ? extent.ColMax : extent.RigMax;
    int group = 0;
    for (const FreeGridSlot& s : GridSlots(cores, extent, d)) {
      const int at = d == 'O' ? s.Col : s.Row;
      auto freeCell = [&](int k) {
        return d == 'O' ? grid[s.Row][k] == '?' : grid[k][s.Col] == '?';
      };
      int before = 0, after = 0;
      while (at - before - 1 >= 1 && freeCell(at - before - 1)) ++before;
      while (at + s.Length + after <= lineMax && freeCell(at + s.Length + after)) ++after;
      // Groups are numbered from 1 in slot order, the order in which the search takes them.
      ++group;
      // Example: slot "AB" with 1 free cell before and 2 after gives lengths 2, 3, 4 at sort
      // position 1 and 3, 4, 5 at sort position 2.
      for (int i = 0; i <= before; ++i)
        for (int b = 0; b <= after; ++b) {
          const int L = i + s.Length + b;
          // Lengths above kMaxWord are skipped, as are sort positions beyond what an archive of
          // that length holds (checked only for lengths over 2).
          if (L > kMaxWord || (L > 2 && i + 1 > SortPositionsPerLength(L))) continue;
          records.push_back({BaseArchiveName(L, i + 1), Byte(L), Byte(i + 1), Byte(group)});
        }
    }
    // Each direction's file is written even when it has no records.
    WriteArchiveListFile(perGridFolder + ArchiveListFileName(d), records);
  }
}

}  // namespace px
