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
  Unrecorded,  // a file without the record (an older version, or "S&alva" of the page)
  ThisGrid,    // recorded for the grid given
  OtherGrid,   // recorded for another grid, or for another state of this one
};
// What the definitions file at path describes, against the grid text
// gridText (a grid file's text; empty: no grid to compare, OtherGrid).
DefinitionsFor DefinitionsFileFor(const std::string& definitionsPath, const std::string& gridText);

// What a reader says of a definitions file recorded for another grid:
// which file, and how to make this grid's (sourceGrid: the grid to look up,
// the puzzle's solution when a puzzle is shown).
std::string DefinitionsOfAnotherGridText(const std::string& definitionsPath, const std::string& sourceGrid);

// A user's save wrote the grid text `saved` into the grid file gridName
// (`before`: what that file held before, none when it was new). lookupFile:
// a definitions file looked up for this very grid (empty: none). The saved
// definitions file of the name then follows the grid: it is written from the
// lookup with its record; a file there that describes another grid, or
// that has no record while the grid file held another grid, is set aside
// under a name the user is told, never deleted. A puzzle's save leaves its
// solution's file alone. False after an error message.
// betweenSteps: run after each change of a file (tests stand a kill there).
bool KeepDefinitionsOfSavedGrid(const std::string& gridName, const std::optional<std::string>& before,
                                const std::string& saved, const std::string& lookupFile,
                                const std::function<void()>& betweenSteps = {});

// The page's "S&alva": copies the definitions in work over target, which
// then has no record: the record of what it held before goes with it.
bool CopyDefinitionsFile(const std::string& from, const std::string& target);

}  // namespace px
