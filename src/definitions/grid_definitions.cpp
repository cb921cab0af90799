/*
 * Numbers the current grid's words, from GS(), as a printed puzzle does: each cell where a word of
 * two letters or more starts gets the next number, row by row. LookUpGridDefinitions walks the
 * across words and then the down words, looks each one up in the definitions table and fills a
 * GridDefinitionList. That list's lines are formatted for the definitions file, and
 * WriteGridDefinitionsFile writes them. ParseDefinitionEntry reads an entry's number back from
 * such a line.
 */
#include "definitions/grid_definitions.h"

#include <QDir>
#include <cctype>
#include <unistd.h>

#include "grid/file_errors.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "grid/word_slots.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

std::string Padded(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// True only when the word through the cell has two letters or more and begins at this cell.
bool WordStartsAt(int r, int c, bool across, int& len) {
  int s;
  if (across)
    AcrossWordAt(r, c, s, len);
  else
    DownWordAt(r, c, s, len);
  return len >= 2 && s == (across ? c : r);
}

// The word's letters in display form, or empty when a cell has no letter.
std::string ReadWord(int r, int c, bool across, int len) {
  std::string coded;
  for (int k = 0; k < len; ++k) {
    char ch = char(across ? GS().CurrentGrid[r][c + k] : GS().CurrentGrid[r + k][c]);
    if (!IsCodeLetter(ch)) return {};
    coded += ch;
  }
  return DecodeWord(coded);
}

}  // namespace

void GridDefinitionList::AddHeader(bool across) {
  GridDefinitionLine l;
  l.header = true;
  l.across = across;
  lines_.push_back(l);
}

void GridDefinitionList::AddWord(bool across, const std::string& word, int number) {
  GridDefinitionLine l;
  l.across = across;
  l.word = word;
  l.number = number;
  lines_.push_back(l);
}

// Every line listing the word gets the text, so a word met twice in the grid gets it twice; the
// count is 0 when the word is not listed.
int GridDefinitionList::SetDefinition(const std::string& word, const std::string& text) {
  int n = 0;
  for (auto& l : lines_)
    if (!l.header && l.word == word) {
      l.definition = text;
      ++n;
    }
  return n;
}

std::string GridDefinitionList::Text(const GridDefinitionLine& line) {
  // Both headers come to 71 characters. A word line has the word padded to 35, a blank, a number
  // of at least two digits (7 gives "07"), ". ", then the definition or the padded missing marker.
  if (line.header)
    return std::string(36, ' ') + (line.across ? "ORIZZONTALI:" + std::string(23, ' ')
                                                : "VERTICALI:" + std::string(25, ' '));
  std::string number = line.number < 10 ? "0" + std::to_string(line.number)
                                        : std::to_string(line.number);
  std::string head = Padded(line.word, 35) + " " + number + ". ";
  if (line.definition.empty()) return head + Padded(kMissingDefinition, 35);
  return head + line.definition;
}

std::string GridDefinitionList::FileText(const GridDefinitionLine& line) {
  // Cutting 36 characters drops a header's leading blanks and, for a word of up to 35 letters, the
  // word column, leaving "07. definition".
  return Text(line).substr(36);
}

std::vector<std::vector<int>> GridDefinitionNumbers() {
  const int rows = GridRows(), cols = GridCols();
  // Each cell where a word of two letters or more starts, row by row.
  std::vector<std::vector<int>> number(rows + 1, std::vector<int>(cols + 1, 0));
  int next = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (GS().CurrentGrid[r][c] == kBlack) continue;
      int la, ld;
      // A cell where both an across and a down word start gets one number.
      if (WordStartsAt(r, c, true, la) || WordStartsAt(r, c, false, ld)) number[r][c] = ++next;
    }
  return number;
}

std::vector<NumberedWord> GridWordsNumbered(int n, bool down) {
  std::vector<NumberedWord> words;
  auto number = GridDefinitionNumbers();
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      int len;
      // n 0 matches no cell, a word with an unfilled cell is left out, and the numbers are
      // recomputed on each call.
      if (n == 0 || number[r][c] != n || !WordStartsAt(r, c, !down, len)) continue;
      std::string word = ReadWord(r, c, !down, len);
      if (!word.empty()) words.push_back({word, r, c});
    }
  return words;
}

GridLookupResult LookUpGridDefinitions(const GridLookupJob& job) {
  GridLookupResult res;
  const int rows = GridRows(), cols = GridCols();
  auto number = GridDefinitionNumbers();
  for (bool across : {true, false}) {
    res.list.AddHeader(across);
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) {
        int len;
        // gridWords and atWord count every word, filled or not; a word with an unfilled cell is
        // then skipped and never listed.
        if (number[r][c] == 0 || !WordStartsAt(r, c, across, len)) continue;
        ++res.gridWords;
        if (job.atWord) job.atWord(r, c);
        std::string word = ReadWord(r, c, across, len);
        if (word.empty()) continue;
        bool failed = false;
        auto record = job.db ? job.db->Find(word, &failed) : std::nullopt;
        if (failed) {
          res.readError = true;
          res.readErrorWord = word;
          // A read error returns at once, with the list as far as it got.
          return res;
        }
        res.list.AddWord(across, word, number[r][c]);
        // A record holding only a new record's placeholder, or nothing, gives
        // the word no definition: it is listed and counted as missing.
        const auto defs = record ? RecordDefinitions(record->DefPar) : std::vector<std::string>();
        if (!defs.empty()) {
          // Only a single definition goes into the list. A word with several counts as found but
          // keeps an empty definition, which its line shows as the missing marker.
          if (defs.size() == 1) res.list.Lines().back().definition = defs[0];
          ++res.found;
          res.words.push_back({word, true});
        } else {
          ++res.notFound;
          std::string lower = word;
          for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
          res.words.push_back({lower, false});
        }
      }
  }
  return res;
}

std::optional<DefinitionEntry> ParseDefinitionEntry(const std::string& line) {
  size_t k = 0;
  while (k < line.size() && line[k] == ' ') ++k;
  const size_t first = k;
  int number = 0;
  // Ten digits would overflow; no grid numbers that far.
  for (; k < line.size() && k - first < 9 && std::isdigit(static_cast<unsigned char>(line[k])); ++k)
    number = number * 10 + (line[k] - '0');
  // For example, "  07. Fiume" gives number 7 and dot 4. A line with no digit, or with no "."
  // right after at most nine digits, gives none.
  if (k == first || k >= line.size() || line[k] != '.') return std::nullopt;
  return DefinitionEntry{number, k};
}

std::string GridDefinitionsTempFile() { return SuiteTempFolder() + kGridDefinitionsTempName; }

std::string GridInWorkKey() {
  const auto& g = GS();
  return GridTextBytes(g.CurrentGrid, GridRows(), GridCols(), BarsOf(g), g.VORI);
}

bool WriteGridDefinitionsFile(const GridDefinitionList& list, const std::string& tempFile,
                              const std::string& copyTarget, std::string* error) {
  std::vector<std::string> lines;
  lines.reserve(list.Lines().size());
  for (const auto& l : list.Lines()) lines.push_back(Utf8ToCp1252(GridDefinitionList::FileText(l)));
  // A failed write names the temporary file in error, when error is given, and no copy is made.
  if (!WriteTextLines(tempFile, lines)) {
    if (error) *error = FileErrorMessage(tempFile, IoErrorText(errno));
    return false;
  }
  if (copyTarget.empty()) return true;
  try {
    CopyFileBlocks(tempFile, copyTarget);
  } catch (const EInOutError& e) {
    if (error) *error = e.text;
    return false;
  }
  return true;
}

}  // namespace px
