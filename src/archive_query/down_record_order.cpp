/*
 * Puts down words of the grid's own archives back into top-to-bottom order, using GS().VORI as the
 * processing position of each grid row.
 */
#include "archive_query/down_record_order.h"

#include <algorithm>

#include "grid/grid_state.h"

namespace px {

bool RowsInAscendingOrder() {
  const auto& g = GS();
  for (int k = 1; k <= GridRows(); ++k)
    if (g.VOR[k] != k) return false;
  return true;
}

std::vector<int> DownRowsInProcessingOrder(int top, int length) {
  std::vector<int> rows;
  for (int k = 0; k < length && top + k <= kMaxSide; ++k) rows.push_back(top + k);
  std::stable_sort(rows.begin(), rows.end(),
                   [](int a, int b) { return GS().VORI[a] < GS().VORI[b]; });
  return rows;
}

std::string ReorderDownRecord(const char* record, int length, int top) {
  std::string word(record, size_t(length));
  const std::vector<int> rows = DownRowsInProcessingOrder(top, length);
  // Record letter k belongs to grid row rows[k]: with top 5 and rows [7, 5, 6], record "XYZ" gives
  // "YZX".
  for (size_t k = 0; k < rows.size(); ++k) word[size_t(rows[k] - top)] = record[k];
  return word;
}

}  // namespace px
