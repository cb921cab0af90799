#pragma once
// The definitions of a filled grid's words: the definition list (one line
// per complete across word, then per complete down word, under two headers),
// the lookup of every word in the definitions table, and the grid's
// definitions file ("FDefSche.TXT" in the suite's temporary folder, copied
// as "FDefSche.Txt" into the definitions folder DD).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "definitions/definitions_database.h"
#include "platform/files.h"  // SuiteTempFolder

namespace px {

inline constexpr char kMissingDefinition[] = "Manca definiz";
inline constexpr char kGridDefinitionsTempName[] = "FDefSche.TXT";
inline constexpr char kGridDefinitionsFileName[] = "FDefSche.Txt";

struct GridDefinitionLine {
  bool header = false;  // "ORIZZONTALI:" / "VERTICALI:"
  bool across = true;
  std::string word;        // display letters
  int number = 0;          // the definition number of the word's first cell
  std::string definition;  // empty: "Manca definiz"
};

class GridDefinitionList {
 public:
  void Clear() { lines_.clear(); }
  void AddHeader(bool across);
  void AddWord(bool across, const std::string& word, int number);
  // Sets the definition of every line of the word; returns the lines changed.
  int SetDefinition(const std::string& word, const std::string& text);
  const std::vector<GridDefinitionLine>& Lines() const { return lines_; }
  std::vector<GridDefinitionLine>& Lines() { return lines_; }
  // The line as the list holds it: the word in 35 places, a blank, the
  // number in at least two digits, ". " and the definition.
  static std::string Text(const GridDefinitionLine& line);
  // The line as the file holds it: Text without its first 36 characters.
  static std::string FileText(const GridDefinitionLine& line);

 private:
  std::vector<GridDefinitionLine> lines_;
};

// One looked-up word, in grid order: found words in capitals, the others in
// lower case, as the definitions window's word list shows them.
struct LookedUpWord {
  std::string word;
  bool found = false;
};

struct GridLookupResult {
  GridDefinitionList list;
  std::vector<LookedUpWord> words;
  int64_t found = 0;
  int64_t notFound = 0;
  int64_t gridWords = 0;   // every word of 2 letters or more, complete or not
  // A database error on readErrorWord ended the lookup there: that word and
  // those after it are in no list and no count.
  bool readError = false;
  std::string readErrorWord;
};

struct GridLookupJob {
  DefinitionsDatabase* db = nullptr;
  // Called at the first cell of each word before it is read (the window
  // moves the editor's cursor there and pumps messages). May be empty.
  std::function<void(int row, int col)> atWord;
};

// Walks CurrentGrid (GS()) rows from the top, each row from the left: the
// across words of at least 2 letters, then the down words. Words holding a
// cell without a letter ("+", "?") are left out. A word counts as found when
// its record holds a definition (RecordDefinitions); one that holds exactly
// one takes it over at once. A word that cannot be read ends the walk (its
// error in job.db->LastError()).
GridLookupResult LookUpGridDefinitions(const GridLookupJob& job);

// The definition numbers of CurrentGrid as the editor shows them, indexed
// [row][col] from 1 (0: no number).
std::vector<std::vector<int>> GridDefinitionNumbers();

// The complete words (display letters) of CurrentGrid starting at a cell
// numbered `number`, across or down, with that cell.
struct NumberedWord {
  std::string word;
  int row = 0;
  int col = 0;
};
std::vector<NumberedWord> GridWordsNumbered(int number, bool down);

std::string GridDefinitionsTempFile();

// The grid in work as its file holds it (cells, bars, row order): what its
// words and their numbers are made of. Two grids with the same key have the
// same definitions file.
std::string GridInWorkKey();

// An entry line of a definitions file: its number, read up to the "." that
// ends it (blanks before the number allowed; grids may number 100 words and
// more), and the place of that ".". Headers and lines that carry no number
// give nothing.
struct DefinitionEntry {
  int number = 0;
  size_t dot = 0;
};
std::optional<DefinitionEntry> ParseDefinitionEntry(const std::string& line);

// Writes the file (Windows-1252, CR LF) atomically to tempFile and copies it
// to copyTarget (when not empty). False with *error on either failure.
bool WriteGridDefinitionsFile(const GridDefinitionList& list, const std::string& tempFile,
                              const std::string& copyTarget, std::string* error);

}  // namespace px
