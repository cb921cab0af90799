#pragma once
// The free grid's check of the grid in work against "PxSche05.pxs".
#include "grid/grid_types.h"

namespace px {

// The grid as "PxSche05.pxs" holds it: "Crea archivi per schema 2" wrote that
// file from the drawn grid with every "?" and "!" cell black, and the free
// grid turns those cells black before it starts. A grid still showing its
// free cells therefore has the black cells of "PxSche05.pxs".
TMatr2020 FreeCellsAsBlack(const TMatr2020& grid);

}  // namespace px
