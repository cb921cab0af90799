#pragma once
// The archive search by letter pattern: every word of a range of lengths
// whose letter at each position is one of the letters allowed there. The
// base archives sorted at position 1 of the across archive folder are read
// one length after the other; with the grid's own archives ("DS") one word of
// the open grid is searched, in the archive that holds its candidates.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// Positions with a letter list of their own, and the letters a list counts.
constexpr int kPatternLists = 24;
constexpr int kPatternRowLetters = 27;

// Allowed letters per position 1..35, in the internal letter code. A row
// that is empty or does not begin with a letter A..Z allows any letter.
struct LetterPattern {
  std::array<std::string, 36> rows;
};

// One position list's lines made into a pattern row: the lines joined, cut
// to 27 characters, "ABC..Z" when empty, each letter in the internal code
// and in capitals.
std::string PatternRowFromLines(const std::vector<std::string>& lines);

// Whether the word (internal code) fits the pattern at its positions.
bool WordFitsPattern(std::string_view word, const LetterPattern& pattern);

// The grid's own archive of one word of the grid in work: its path, its
// length and, for a down word of a grid whose rows are not processed in
// natural order, where each record place goes in the word.
struct GridWordArchive {
  std::string path;
  int length = 0;
  std::vector<int> places;  // empty: record place k is word place k
  int firstRow = 0, firstCol = 0;
};
// The word through grid cell (row, col), across or down; length 0 for a
// black cell or a cell outside the grid.
GridWordArchive GridWordArchiveOf(bool across, int row, int col);

struct PatternSearchJob {
  LetterPattern pattern;
  int minLength = 5;
  int maxLength = 5;
  // Base archives: the across archive folder.
  std::string folder;
  // Set: the grid's own archive of one word, instead of the base archives.
  const GridWordArchive* gridWord = nullptr;
  // Polled after every word: true ends the search.
  std::function<bool()> stop;
  // A fitting word, in display letters.
  std::function<void(const std::string&)> found;
  // Counters, after every 100 words read and every 10 found.
  std::function<void(int64_t read, int64_t found)> progress;
};

struct PatternSearchResult {
  int64_t read = 0;
  int64_t found = 0;
  bool interrupted = false;
  // "Cannot open file <path>" when an archive could not be read; the search
  // ends there, the words found before stay.
  std::string error;
};

PatternSearchResult SearchArchiveByPattern(const PatternSearchJob& job);

// The file name the save command proposes: "_PxParoleAZ<code>(<found>).txt".
std::string PatternResultFileName(const std::string& archiveCode, const std::string& foundText);

}  // namespace px
