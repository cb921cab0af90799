#pragma once
// Grids for the slot, check and rotation tests: rows of display characters
// with "#" for a black cell, laid into CurrentGrid by the foundation helper.
#include <string>
#include <vector>

#include "foundation_fixture.h"
#include "grid/word_slots.h"

namespace pxtest {

inline std::vector<std::string> WithBlack(std::vector<std::string> rows) {
  for (auto& row : rows)
    for (char& ch : row)
      if (ch == '#') ch = char(px::kBlack);
  return rows;
}

inline void Lay(const std::vector<std::string>& rows, const std::vector<std::string>& bars = {},
                const std::vector<int>& keys = {}) {
  LayGrid(WithBlack(rows), bars, keys);
}

// What the editor's layout runs: filled part, slot tables, numbering.
inline void LayOutTables() {
  auto& g = px::GS();
  px::ComputeFilledBounds(1);
  px::BuildDownSlotTables(1, g.VORI, g.VORI, g.VOR);
  px::BuildAcrossSlotTables(g.GridExtent.ColParzMax, 1, g.VORI);
  px::NumberGridDefinitions(g.VORI);
}

// Row r of CurrentGrid with "#" for black cells.
inline std::string Row(int r) {
  std::string s = ShownRow(r);
  for (char& ch : s)
    if (ch == char(px::kBlack)) ch = '#';
  return s;
}

}  // namespace pxtest
