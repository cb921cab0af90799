/*
 * Builds the names of a grid's companion files by replacing the third character of the grid name
 * with a kind letter.
 */
#include "grid/grid_kind_names.h"

#include <algorithm>
#include <cctype>

namespace px {

std::string GridNameOfKind(const std::string& gridName, char kind) {
  if (gridName.size() < 3) return std::string();
  std::string name = gridName;
  name[2] = kind;
  return name;
}

std::string DefinitionsFileNameOf(const std::string& gridName) {
  std::string name = GridNameOfKind(gridName, 'D');
  const std::size_t dot = name.rfind('.');
  // Only a four-character extension is examined: "PxSab.PXS" becomes "PxDab.txt", while a name
  // without a dot keeps only the kind change.
  if (dot == std::string::npos || name.size() - dot != 4) return name;
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return char(std::tolower(ch)); });
  if (ext == ".pxs") name = name.substr(0, dot) + ".txt";
  return name;
}

std::string SavedDefinitionsFileNameOf(const std::string& gridName) {
  if (gridName.rfind("PxR", 0) == 0) return std::string();
  return DefinitionsFileNameOf(gridName);
}

}  // namespace px
