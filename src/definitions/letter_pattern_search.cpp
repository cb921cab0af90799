/*
 * Builds letter-pattern rows, finds the grid's own archive file for one word of the grid in work,
 * and scans archive files record by record for words that fit a pattern. SearchArchiveByPattern
 * scans either that one file or the base archive of each length in a range. Both go through
 * ScanFile, which sends found words, progress counters and the stop check to the job's callbacks.
 * It adds its counts into a single PatternSearchResult.
 */
#include "definitions/letter_pattern_search.h"

#include <algorithm>
#include <cctype>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/own_archive_numbers.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/slot_patterns.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

std::string PatternRowFromLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& l : lines) joined += l;
  // Lines are joined before the cut, so a list spread over several lines still yields at most 27
  // letters.
  joined = joined.substr(0, kPatternRowLetters);
  if (joined.empty()) joined = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char& ch : joined)
    ch = char(std::toupper(static_cast<unsigned char>(EncodeLetter(ch))));
  return joined;
}

bool WordFitsPattern(std::string_view word, const LetterPattern& pattern) {
  // Positions past 35 are never checked; rows[p + 1] maps word place 0 to position 1, leaving
  // rows[0] unused.
  const std::size_t n = std::min<std::size_t>(word.size(), 35);
  for (std::size_t p = 0; p < n; ++p) {
    const std::string& row = pattern.rows[p + 1];
    // A row not beginning with A..Z, such as an empty or blank one, allows any letter at that
    // position.
    if (row.empty() || row[0] < 'A' || row[0] > 'Z') continue;
    if (row.find(word[p]) == std::string::npos) return false;
  }
  return true;
}

GridWordArchive GridWordArchiveOf(bool across, int row, int col) {
  GridWordArchive w;
  if (row < 1 || col < 1 || row > GridRows() || col > GridCols()) return w;
  int first, length;
  if (across) AcrossWordAt(row, col, first, length);
  else DownWordAt(row, col, first, length);
  // A black cell gives length 0 and an empty path; the search skips it as a length outside 1..35.
  if (length == 0) return w;
  const auto& g = GS();
  w.length = length;
  w.firstRow = across ? row : first;
  w.firstCol = across ? first : col;
  const std::string& ds = FD().PerGridFolder;
  // A one-letter slot has a per-cell archive; the down one is named by the row's VORI entry rather
  // than the row number.
  if (length == 1) {
    w.path = across ? ds + CellArchiveName('O', row, first)
                    : ds + CellArchiveName('V', g.VORI[size_t(row)], col);
    return w;
  }
  OwnArchiveNumbers numbers;
  if (across) {
    w.path = ds + GridAcrossArchiveName(OwnArchiveNumbers::Across(row, first), 1);
    return w;
  }
  w.path = ds + GridDownArchiveName(OwnArchiveNumbers::Down(first, col));
  // The grid's own down records hold their letters in processing order.
  std::vector<int> rows;
  for (int k = 0; k < length; ++k) rows.push_back(first + k);
  // Rows are ordered by VORI, and stable_sort keeps rows with equal VORI in natural order; places
  // stays empty when the order is natural. Otherwise places[k] is the word place of record letter
  // k: rows 3,4,5 with VORI 2,1,3 sort to 4,3,5, giving places 1,0,2.
  std::stable_sort(rows.begin(), rows.end(),
                   [&g](int a, int b) { return g.VORI[size_t(a)] < g.VORI[size_t(b)]; });
  bool natural = true;
  for (int k = 0; k < length; ++k) natural = natural && rows[size_t(k)] == first + k;
  if (!natural)
    for (int r : rows) w.places.push_back(r - first);
  return w;
}

namespace {

// Scans one archive file; false when the search was stopped.
bool ScanFile(const std::string& path, int length, const PatternSearchJob& job,
              const std::vector<int>& places, PatternSearchResult& res) {
  ArchiveBlockScanner scan(path, length);
  std::string word(std::size_t(length), ' ');
  const char* records;
  int64_t count;
  while (scan.Next(records, count)) {
    for (int64_t i = 0; i < count; ++i) {
      const char* rec = records + i * length;
      // A record's letters end at its first 0 byte.
      const int n = int(std::find(rec, rec + length, '\0') - rec);
      if (places.empty()) {
        word.assign(rec, std::size_t(n));
      } else {
        word.assign(std::size_t(length), ' ');
        // With places, each letter goes to its word place, and places left unfilled stay blank.
        for (int k = 0; k < n && k < int(places.size()); ++k) word[std::size_t(places[k])] = rec[k];
      }
      ++res.read;
      if (WordFitsPattern(word, job.pattern)) {
        ++res.found;
        if (job.found) job.found(DecodeWord(word));
        // Progress fires on every 10th word found and every 100th read; a word meeting both sends
        // it twice.
        if (res.found % 10 == 0 && job.progress) job.progress(res.read, res.found);
      }
      if (res.read % 100 == 0 && job.progress) job.progress(res.read, res.found);
      // stop is polled after each record, so a stop ends the scan mid-block with the counts so far
      // kept in res.
      if (job.stop && job.stop()) return false;
    }
  }
  return true;
}

}  // namespace

PatternSearchResult SearchArchiveByPattern(const PatternSearchJob& job) {
  PatternSearchResult res;
  try {
    if (job.gridWord) {
      const GridWordArchive& w = *job.gridWord;
      // A length outside 1..35 reads nothing and returns zero counts.
      if (w.length >= 1 && w.length <= 35)
        res.interrupted = !ScanFile(w.path, w.length, job, w.places, res);
      return res;
    }
    // The two bounds may come in either order and are clamped to 1..35: 40 and 30 scan lengths 30
    // through 35.
    const int lo = std::max(1, std::min(job.minLength, job.maxLength));
    const int hi = std::min(35, std::max(job.minLength, job.maxLength));
    for (int L = lo; L <= hi && !res.interrupted; ++L)
      res.interrupted = !ScanFile(job.folder + BaseArchiveName(L, 1), L, job, {}, res);
  } catch (const EInOutError& e) {
    // The throw skips the assignment to interrupted, so it stays false and only error marks the
    // early end.
    res.error = e.text;
  }
  return res;
}

std::string PatternResultFileName(const std::string& archiveCode, const std::string& foundText) {
  // Code "O" with found text "12" gives "_PxParoleAZO(12).txt".
  return "_PxParoleAZ" + archiveCode + "(" + foundText + ").txt";
}

}  // namespace px
