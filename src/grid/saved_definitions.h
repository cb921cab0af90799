#pragma once
// The files that go with a saved grid, for every program and every reader:
// "PxR..." is the puzzle, "PxS..." its solution, and "PxD....txt" in the
// definitions folder's "Def/" the grid's numbered definitions. Beside a
// definitions file that a grid's save writes, the same name with ".pxs"
// added records the grid it describes: its cells and bars, not its row order,
// which changes no word and no number. The file itself keeps the layout every
// reader knows. Every rule that names, writes, reads or sets aside these
// files is here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace px {

// The name with its third character replaced by kind ("S" solution, "D"
// definitions); empty for a name too short to hold it.
std::string GridNameOfKind(const std::string& gridName, char kind);
// The saved definitions file of a grid: kind "D" and ".pxs" (any case)
// replaced by ".txt"; empty for a name too short.
std::string DefinitionsFileNameOf(const std::string& gridName);
// A puzzle ("PxR...", in any case) shares its solution's definitions file.
bool IsPuzzleName(const std::string& gridName);

// The folder of the saved definitions: "Def/" of the definitions folder
// (ddFolder, ending in "/").
std::string SavedDefinitionsFolderOf(const std::string& ddFolder);
std::string SavedDefinitionsFolder();
// The saved definitions file of gridName there (found under any case); empty
// for a name too short.
std::string SavedDefinitionsPath(const std::string& gridName);
// The record of the grid a definitions file describes, beside it.
std::string DescribedGridPath(const std::string& definitionsPath);

// Whether two grid file texts hold the same cells and bars, whatever their
// row order keys and line ends.
bool SameGridCells(const std::string& a, const std::string& b);

enum class DefinitionsFor {
  Missing,     // no definitions file
  Unrecorded,  // a file without the record (written by an older version)
  ThisGrid,    // recorded for the grid given
  OtherGrid,   // recorded for another grid, or for another state of this one
};
// What the definitions file at path describes, against the grid text
// gridText (a grid file's text; empty: no grid to compare, OtherGrid).
DefinitionsFor DefinitionsFileFor(const std::string& definitionsPath, const std::string& gridText);

// The grid a saved definitions file of gridName must record, for the grid in
// work gridText: gridText itself, or for a puzzle ("PxR...") the text of its
// solution's file in gridFolder (empty when that cannot be read or is of
// another size or other black cells than the puzzle).
std::string DescribedGridText(const std::string& gridName, const std::string& gridFolder,
                              const std::string& gridText);

// The one reading rule: which saved definitions file, if any, describes the
// grid gridName of gridFolder whose text (as it would be saved) is gridText.
// The name's own file when it is recorded for that grid, or has no record
// while the grid file of the name there holds that grid (a puzzle's: its
// solution); else the newest file kept aside (by the number in its name, not
// its date) whose record is that grid.
struct SavedDefinitionsChoice {
  std::string path;         // the file to read; empty: none describes the grid
  std::string ownPath;      // the name's own file (under any case); empty for a name too short
  bool otherGrid = false;   // the own file is there and of another grid, or of this one as it was
};
SavedDefinitionsChoice FindSavedDefinitions(const std::string& gridName, const std::string& gridFolder,
                                            const std::string& gridText);

// What a reader says of a definitions file recorded for another grid:
// which file, and how to make this grid's (sourceGrid: the grid to look up,
// the puzzle's solution when a puzzle is shown).
std::string DefinitionsOfAnotherGridText(const std::string& definitionsPath, const std::string& sourceGrid);

// The files a grid's save keeps aside for the file at path ("PxD001
// (altro schema).txt", "... 2)..."), found under any case.
std::vector<std::string> KeptDefinitionsFiles(const std::string& path);
// The number of such a kept file: 1 for "(altro schema)", n for "(altro
// schema n)", 0 for another name. The highest is the newest.
int KeptFileNumber(const std::string& keptPath);

// A user's save of the grid file gridName (`before`: what that file held,
// none when it is new) with lookupFile, a definitions file looked up for the
// very grid saved (empty: none). The saved definitions file of the name then
// follows the grid. Only a save that writes a new file in the name's place
// sets the file there aside, when it is not this grid's, under a name it
// tells (an identical file already kept is not kept twice); a save without
// a lookup moves nothing, and records a file without record as the grid the
// grid file held, when it held another. A puzzle's save leaves its
// solution's file alone. Setting aside and recording come before the grid
// file is written, so that no kill leaves an old file that readers would
// take for the new grid. betweenSteps: run after each change of a file
// (tests stand a kill there).
class GridDefinitionsSave {
 public:
  GridDefinitionsSave(std::string gridName, std::optional<std::string> before, std::string lookupFile,
                      std::function<void()> betweenSteps = {});
  // Before the grid file is written with toSave. False after an error
  // message: the lookup could not be read (nothing changed).
  bool BeforeGridWrite(const std::string& toSave);
  // After the grid file holds saved: the lookup is written with its record,
  // and the box tells what was set aside. False after an error message.
  bool AfterGridWrite(const std::string& saved);

 private:
  bool Settle(const std::string& gridText);
  bool Skipped() const;
  std::string gridName_;
  std::optional<std::string> before_;
  std::string lookupFile_;
  std::optional<std::string> lookup_;
  std::string toSave_;
  std::function<void()> step_;
  bool failed_ = false;
  DefinitionsFor setAside_ = DefinitionsFor::Missing;  // what the file set aside was
  std::string found_, kept_;
  bool keptBefore_ = false;  // an identical file was already kept
};

// Both steps at once, for a grid file already written.
bool KeepDefinitionsOfSavedGrid(const std::string& gridName, const std::optional<std::string>& before,
                                const std::string& saved, const std::string& lookupFile,
                                const std::function<void()>& betweenSteps = {});

// The page's "S&alva" of the definitions in work (`from`, looked up for the
// grid gridText) as target: the question to ask first (empty: target is
// free), which says when target is of another grid or tells none and under
// which name it will be kept.
// takenFor: the grid a file there without record is taken for
// (GridTakenForDefinitionsFile; empty: none).
std::string SaveDefinitionsQuestion(const std::string& target, const std::string& gridText,
                                    const std::string& takenFor = {});
// Writes them with the record of gridText, after setting aside a file there
// that is not of that grid; one without record takes with it the record of
// takenFor, and is this grid's when takenFor is gridText. False after an
// error message, or with errno set.
bool SaveDefinitionsAs(const std::string& from, const std::string& target, const std::string& gridText,
                       const std::string& takenFor = {});
// The grid a definitions file at target without a record is taken for by its
// readers: what the grid file of its name holds in gridFolder (gridName's,
// a puzzle's solution, when its definitions file is target's name; else the
// solution "PxS..." of target's name). Empty outside the saved definitions
// folder or when no such grid file reads.
std::string GridTakenForDefinitionsFile(const std::string& target, const std::string& gridName,
                                        const std::string& gridFolder);

// The page's layout writes the definitions it read back in place, tidied:
// the same words, so the file's record still describes them.
bool RewriteDefinitionsInPlace(const std::string& path, const std::vector<std::string>& lines);

// What kills inside these writes left in the definitions folder defFolder:
// temporary files, and records without their file. Removed at start.
void RemoveKilledDefinitionsWrites(const std::string& defFolder);

}  // namespace px
