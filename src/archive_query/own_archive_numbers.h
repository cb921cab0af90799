#pragma once
// The grid's own archives are named by the separate across and down
// numberings of the slots; the editor shows the combined one. While an
// object lives the separate numberings are in DefinitionNumbers; the
// combined one comes back when it goes.
#include <array>

#include "grid/grid_types.h"

namespace px {

class OwnArchiveNumbers {
 public:
  OwnArchiveNumbers();
  ~OwnArchiveNumbers();
  OwnArchiveNumbers(const OwnArchiveNumbers&) = delete;
  OwnArchiveNumbers& operator=(const OwnArchiveNumbers&) = delete;
  // The across word starting at (grid row, first column); the down word
  // starting at (first grid row, column). 0 when none.
  static int Across(int row, int firstCol);
  static int Down(int firstRow, int col);

 private:
  std::array<std::array<Byte, 37>, 37> saved_;
};

}  // namespace px
