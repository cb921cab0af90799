#pragma once
// Turning and mirroring the grid in work (CurrentGrid) together with the
// editor's bars matrix (GS().Bars). Rotation codes:
//   '1' 180° about the X axis (rows mirrored)
//   '2' 180° about the Y axis (columns mirrored)
//   '3' both
//   '4' 90° in the plane + 180° about the Y axis (transpose)
//   '6' 90° in the plane, clockwise
//   '7' 90° in the plane, anticlockwise
// For '4', '6' and '7' the caller has already exchanged RigMax and ColMax:
// RigMax and ColMax are the dimensions of the result. Bars move with their
// cells and are re-coded by the side they end on; the outer edge of the grid
// stays closed and row and column 0 stay black.
#include "grid/grid_types.h"

namespace px {

void MirrorGridRows();
void MirrorGridColumns();
// Clockwise quarter turn of the grid and the bars; exchanges the orders.
void TurnGridWithBars();
// Anticlockwise quarter turn; exchanges the orders.
void TurnGridMatrix();
// VORI and ColumnOrder exchanged, VOR rebuilt, the editor's row list refilled.
void SwapRowAndColumnOrder();

// Applies a rotation code (others do nothing). With layOut 1 the editor lays
// the grid out and the beep sounds; what the editor's clear commands keep
// turns with the grid.
void ApplyGridRotation(char code, int layOut);

// Moves the cells 1..RigMax x 1..ColMax of m as the code moves the grid's
// (sides as for ApplyGridRotation); the rest of m becomes 0.
void TurnCellsLikeGrid(char code, TMatr2020& m);

// The choices of the "Imposta schema" dialog.
struct GridSettingsChoices {
  bool ElimPuntInt = false;  // "Elimina e\o Inserisci '?'"
  char Rotation = 0;         // code of the checked radio button, 0 for "Nessuna"
};

// Applies the choices to CurrentGrid: with ElimPuntInt the black cells must
// be those of SecondGrid ("PxSche0A.pxs"; a mismatch is reported and stops the
// run state) and its "+" and "?" marks are carried over; then the rotation
// (for '6' and '4' RigMax and ColMax exchanged first when swapFirst is 1).
// changed tells whether the grid was altered.
void CtrlImpostazSchema(const GridSettingsChoices& choices, int layOut, bool& changed,
                        int layOutFirst, int swapFirst);

}  // namespace px
