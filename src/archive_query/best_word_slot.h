#pragma once
// The slot a best-word search works on, as its files are named after it.

namespace px {

// The geometry of the slot searched.
struct BestWordSlot {
  char Direction = 'O';
  int Row = 0, Col = 0;  // first cell (grid row, column)
  int Length = 0;
  // The cell of slot position i (1-based).
  void Cell(int i, int& r, int& c) const {
    r = Direction == 'O' ? Row : Row + i - 1;
    c = Direction == 'O' ? Col + i - 1 : Col;
  }
};

}  // namespace px
