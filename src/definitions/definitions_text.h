#pragma once
// The definitions text of an ordinary puzzle's page: the grid's definitions
// file turned into running text that fits the page's text column. Missing
// definitions are drawn at random from the definitions table, the others are
// checked against it, each entry is tidied and ended with " -", and words are
// set into lines no wider than the column, long ones broken at Italian
// syllables with a hyphen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definitions/grid_definitions.h"

namespace px {


inline constexpr char kFormattedDefinitionsName[] = "FFormatD.TXT";


struct DefinitionsTextJob {
  // The definitions file's lines (UTF-8): "ORIZZONTALI:", the across
  // entries "NN. definition", "VERTICALI:", the down entries. Tidied entries
  // are written back here.
  std::vector<std::string>* entries = nullptr;
  // The width of a text on the page, in the column's units.
  std::function<double(const std::string&)> width;
  double columnWidth = 0;
  // The words the grid carries under a definition number (across or down).
  // GridWordsNumbered for the current grid. May be empty: entries are then
  // tidied and set unchecked.
  std::function<std::vector<NumberedWord>(int number, bool down)> wordsOf;
  DefinitionsDatabase* db = nullptr;  // null: nothing is chosen or checked
  uint32_t seed = 0;                  // the random draws of the whole job
};

// One entry of the definitions file: its number and its section.
struct DefinitionRef {
  int number = 0;
  bool down = false;
  bool operator==(const DefinitionRef&) const = default;
};

struct DefinitionsTextResult {
  std::vector<std::string> lines;  // the text, across part, empty line, down part
  // Beside each line, the entries with text on it (an entry set over three
  // lines is on all three).
  std::vector<std::vector<DefinitionRef>> lineEntries;
  // A definition that is none of its word's: the preparation stopped there.
  bool mismatch = false;
  NumberedWord mismatchWord;
  std::string mismatchDefinition;
  // A database error on readErrorWord: the preparation stopped there.
  bool readError = false;
  std::string readErrorWord;
};

DefinitionsTextResult PrepareDefinitionsText(const DefinitionsTextJob& job);

// The entries not wholly within the first `linesPlaced` lines, as the page
// tells them: "Orizzontali: 98, 99" and "Verticali: 100, 102", each on its
// own line ("\n\r" between), a section without any left out.
std::string DefinitionsLeftOutText(const DefinitionsTextResult& result, size_t linesPlaced);

// The mismatch message of a result whose mismatch is set.
std::string DefinitionMismatchText(const DefinitionsTextResult& result);

}  // namespace px

namespace px {

// The definitions in work (the lookup's file) when they describe gridText,
// the grid as it would be saved: the lookup was made of that very grid.
// Empty otherwise.
std::string DefinitionsInWorkFor(const std::string& gridText);

// Which definitions file the page reads for a grid and what its save
// command proposes.
struct GridDefinitionsSource {
  std::string file;      // the definitions file to read; empty: none describes the grid
  std::string saveName;  // the save dialog's proposed name; empty: saving is off
  bool saveEnabled = true;
  std::string otherGridFile;  // the grid's saved file, when it is of another grid
};

// gridName: the grid file's name (empty or "PxSche00.pxs": a grid without a
// name) in gridFolder; gridText: the grid in work (GridInWorkKey). The
// definitions in work while a lookup is there (only when they describe the
// grid), else the saved file that the reading rule finds for the grid
// (FindSavedDefinitions).
GridDefinitionsSource LocateGridDefinitions(const std::string& gridName, const std::string& gridFolder,
                                            const std::string& gridText);

struct DefinitionsTextFileJob {
  std::string definitionsFile;  // read, and rewritten with the tidied entries
  std::string ddFolder;         // receives copies "FFormatD.TXT" and "FDefSche.Txt"
  std::string outputFile;       // empty: "FFormatD.TXT" in the suite's temporary folder
  DefinitionsTextJob text;      // entries are filled from definitionsFile
};

struct DefinitionsTextFileResult {
  bool noDefinitionsFile = false;
  DefinitionsTextResult text;
  std::string error;  // a read or write failure (the preparation stopped)
};

// The whole preparation on files: reads the definitions file (Windows-1252),
// writes the text (a missing definitions file leaves it empty) and its copy in
// DD, and writes the tidied entries back over the definitions file and to
// "FDefSche.Txt" in DD, also after a mismatch stopped the preparation.
DefinitionsTextFileResult PrepareDefinitionsTextFile(DefinitionsTextFileJob job);

}  // namespace px
