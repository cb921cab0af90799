/*
 * Saves DefinitionNumbers on construction, rebuilds the slot tables and writes the separate down
 * and across numberings into them, then restores the saved copy on destruction. Across and Down
 * read the numbering that is current at the time of the call.
 */
#include "archive_query/own_archive_numbers.h"

#include "archive_query/slot_pattern_search.h"
#include "grid/filled_part.h"
#include "grid/grid_state.h"
#include "grid/word_slots.h"

namespace px {

OwnArchiveNumbers::OwnArchiveNumbers() : saved_(GS().DefinitionNumbers) {
  auto& g = GS();
  ComputeFilledBounds(1);
  BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
  BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
  NumberDownSlots(1, g.VORI, g.VOR);
  NumberAcrossSlots(1, g.VORI, 0);
}

OwnArchiveNumbers::~OwnArchiveNumbers() { GS().DefinitionNumbers = saved_; }

int OwnArchiveNumbers::Across(int row, int firstCol) {
  if (row < 0 || row > 36) return 0;
  return AcrossWordNumber(GS().VORI[size_t(row)], firstCol);
}

int OwnArchiveNumbers::Down(int firstRow, int col) { return DownWordNumber(firstRow, col); }

}  // namespace px
