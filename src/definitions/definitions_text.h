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

// Where a grid's definitions file is and what the save command proposes.
struct GridDefinitionsSource {
  std::string file;      // the definitions file to read
  std::string saveName;  // the save dialog's proposed name; empty: saving is off
  bool saveEnabled = true;
};

// gridName: the grid file's name (empty or "PxSche00.pxs": a grid without a
// name); ddFolder: the definitions data folder DD, ending in "/".
GridDefinitionsSource LocateGridDefinitions(const std::string& gridName, const std::string& ddFolder);

// Whether src's file describes the words of the grid in work: the lookup's
// file while the grid is still the one looked up (lookupKey, empty for
// none: see GridInWorkKey), a saved file whose record names this grid (for a
// puzzle, its solution in gridFolder), or a saved file without a record while
// the grid is as its file in gridFolder holds it (a puzzle's, "PxR...",
// always). otherGrid: set when the saved file is recorded for another grid.
bool GridDefinitionsFit(const GridDefinitionsSource& src, const std::string& gridName,
                        const std::string& gridFolder, const std::string& lookupKey, bool* otherGrid = nullptr);
// The grid text a saved definitions file of gridName must record: the grid
// in work, or for a puzzle its solution's file in gridFolder (empty when it
// cannot be read or its size or black cells are not the puzzle's).
std::string DescribedGridText(const std::string& gridName, const std::string& gridFolder);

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
