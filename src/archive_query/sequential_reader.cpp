/*
 * Hands the fixed-grid engine the next word of one slot on each call. One- and two-letter words of
 * the base archives are stepped through the alphabet by StepLetters, with no file read. Every
 * other slot opens an archive, either from the grid's own archives in DS or from the base
 * archives, and scans forward from that slot's cursor in SequentialReader(). The end of a run,
 * whether the archive ran out or the prefix no longer matches, is reported through
 * ArchiveEndReached and a word beginning with ']'.
 */
#include "archive_query/sequential_reader.h"

#include <algorithm>
#include <cstring>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/disk_activity_mark.h"
#include "archive_query/job_archives.h"
#include "archive_query/slot_pattern_search.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/program_state.h"

namespace px {
namespace {


// The word handed back when a prefix run ends: its leading ']' is the same end mark the archive
// reads leave.
constexpr char kPrefixEnd[] = "]2345678901234567890123456789012345";

// One- and two-letter words of the base archives: every letter and every
// pair of letters, in order.
void StepLetters(int length, std::string& word, bool& end) {
  // '+' reads as '@', the letter before 'A', so a one-letter word "+" steps to "A" and a pair
  // starting with it begins at "AA".
  auto plain = [](char c) { return c == '+' ? '@' : c; };
  end = false;
  if (length == 1) {
    char c = plain(word[0]);
    // 'Z' has no next letter: "Y" steps to "Z", and stepping from "Z" ends the run with "]".
    if (c > 'Y') {
      word[0] = ']';
      end = true;
    } else {
      word[0] = char(c + 1);
    }
    return;
  }
  char a = plain(word[0]), b = plain(word[1]);
  if (a == '@') {
    // No first letter yet: the first pair.
    a = 'A';
    b = 'A';
  } else if (b == 'Z' || b == '\\') {
    ++a;
    b = 'A';
  } else {
    ++b;
  }
  // '[' follows 'Z', so stepping from "ZZ" lands here and ends the run with "]{".
  if (a == '[') {
    word[0] = ']';
    word[1] = '{';
    end = true;
    return;
  }
  word[0] = a;
  word[1] = b;
}

}  // namespace

SequentialReaderState& SequentialReader() { return UnitState<SequentialReaderState>(); }

void InitLetterBuffers() {
  for (auto& list : SequentialReader().LetterWordLists) list.assign(1, std::string(16, '?'));
}

void ReadNextArchiveWord(Byte row, Byte col, int length, int prefixLength, std::string& word,
                         const std::string& partialWord, Byte wordStart, bool ownArchives,
                         bool prefixMode, char direction, ArchiveReaderSink* activity) {
  DiskActivityMark mark(activity, "HDP");
  const int L = length;
  if (L < 1 || L > kMaxWord) return;
  // Padding to kMaxWord keeps the compare from place from and the copy of L letters inside the
  // string.
  if (int(word.size()) < kMaxWord) word.resize(kMaxWord, ' ');
  const TS& ext = GS().GridExtent;

  int line, cell, from = 1, count = L, nn;
  // A slot's line in the filled part is its column for down words and its row for across words,
  // both counted from 1 at the part's first one.
  if (direction == 'V') {
    line = col - ext.ColParzMin + 1;
    cell = row;
    nn = DownWordNumber(wordStart, col);
  } else {
    line = row - ext.RigParzMin + 1;
    cell = col;
    nn = AcrossWordNumber(row, wordStart);
    // An across word that starts left of the filled part and runs into it is compared only from
    // the part's first column: wordStart 3, ColParzMin 5, L 6 gives from 3 and count 4. Prefix
    // mode keeps the whole word.
    if (wordStart < ext.ColParzMin && ext.ColParzMin < wordStart + L - 1 && !prefixMode) {
      from = ext.ColParzMin - wordStart + 1;
      count = L - from + 1;
    } else if (wordStart + L - 1 > ext.ColParzMax) {
      count = ext.ColParzMax - wordStart + 1;
    }
  }
  count = std::clamp(count, 0, L - from + 1);
  // Only slots of the filled part have a cursor; any other slot reads from
  // the first word each time.
  int32_t scratch = 1;
  int32_t& cursor = (line >= 1 && line <= 3 && cell >= 1 && cell <= 35)
                        ? SequentialReader().ArchiveReadCursors[line][cell]
                        : scratch;

  bool end = false;
  // Only base-archive slots of one or two letters compared from their first letter are stepped;
  // the own archives always read a file.
  if (!ownArchives && from == 1 && L <= 2) {
    StepLetters(L, word, end);
  } else {
    std::shared_ptr<const WordArchive> archive;
    std::string path;
    if (ownArchives) {
      if (L == 1) {
        // Rows inside the matrix are turned into grid rows through VOR before the cell's archive
        // is named.
        int gridRow = row < kMatrixSide ? GS().VOR[row] : row;
        path = FD().PerGridFolder +
               CellArchiveName(direction == 'V' ? 'V' : 'O', gridRow,
                               direction == 'V' ? col : wordStart);
      } else if (direction == 'V') {
        path = FD().PerGridFolder + GridDownArchiveName(nn);
      } else {
        // Own across archives are named by word number and by from, so a word compared from its
        // middle reads a file of its own.
        path = FD().PerGridFolder + GridAcrossArchiveName(nn, from);
      }
      archive = JobArchiveIfExists(path, L);
    } else {
      const std::string& folder = FD().AcrossArchiveFolder;
      // Whole-word reads first try the archive kept by OpenArchive; a partial span or a failed
      // open falls back to JobBaseArchive, and only then is a path built for ArchiveNotFound.
      if (from == 1 && OpenArchive(L)) archive = AQ().OpenArchives[L];
      if (!archive) archive = JobBaseArchive(folder, L, from);
      if (!archive) path = folder + BaseArchiveName(L, from);
    }
    if (!archive) ArchiveNotFound(path, L);
    const WordArchive& a = *archive;
    const int64_t n = a.WordCount();
    // The scan moves past every record whose compared span sorts at or below the caller's, so the
    // word returned is the first one strictly above it on that span.
    int64_t r = std::max<int32_t>(cursor, 1);
    const char* mine = word.data() + from - 1;
    while (r <= n && std::memcmp(a.RecordData(r) + from - 1, mine, size_t(count)) <= 0) ++r;
    // On a hit all L letters are copied, and the next read starts just after this record.
    if (r <= n) {
      word.replace(0, size_t(L), a.RecordData(r), size_t(L));
      cursor = int32_t(r + 1);
    } else {
      // At the end, the archive's high sentinel record is handed back when it has one; otherwise
      // only ']' goes first. Cursor 1 makes the next read start over.
      end = true;
      if (a.HasHighSentinel())
        word.replace(0, size_t(L), a.RecordData(n + 1), size_t(L));
      else
        word[0] = ']';
      cursor = 1;
    }
  }
  SequentialReader().ArchiveEndReached = end;

  // The run ends when the word no longer starts with partialWord's first prefixLength letters, or
  // when either string is too short to hold them (k below prefixLength).
  if (prefixMode && prefixLength > 0) {
    int k = std::min({prefixLength, L, int(partialWord.size())});
    if (std::memcmp(word.data(), partialWord.data(), size_t(k)) != 0 || k < prefixLength) {
      SequentialReader().ArchiveEndReached = true;
      word = kPrefixEnd;
    }
  }
}

}  // namespace px
