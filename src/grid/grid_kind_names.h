#pragma once
// The names of the files that go with a grid: "PxR..." the puzzle, "PxS..."
// its solution, "PxD....txt" in the definitions folder's "Def/" its
// numbered definitions.
#include <string>

namespace px {

// The name with its third character replaced by kind ("S" solution, "D"
// definitions); empty for a name too short to hold it.
std::string GridNameOfKind(const std::string& gridName, char kind);
// The saved definitions file of a grid: kind "D" and ".pxs" (any case)
// replaced by ".txt"; empty for a name too short.
std::string DefinitionsFileNameOf(const std::string& gridName);
// The definitions file that saving this grid writes or removes: empty for a
// puzzle ("PxR..."), which shares its solution's file, and for a name too
// short.
std::string SavedDefinitionsFileNameOf(const std::string& gridName);

}  // namespace px
