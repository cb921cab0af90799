#pragma once

namespace px {

// Grid cell of place k (1-based) of a word that starts at `start`: across
// words ('O') run along the row, down words down the column.
inline void WordPlaceCell(char direction, int row, int col, int start, int k, int& r, int& c) {
  if (direction == 'O') {
    r = row;
    c = start + k - 1;
  } else {
    r = start + k - 1;
    c = col;
  }
}

}  // namespace px
