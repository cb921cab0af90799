#pragma once
// What the grid editor's clear and replace commands took out of the grid,
// kept apart per command: each brings back exactly the cells it changed,
// whatever other clears and turns ran in between, and never over a cell the
// user has written by hand since. No window code here.
#include <functional>

#include "grid/grid_types.h"

namespace px {

struct WorkCopy {
  // The letter "Elimina lettere", "Elimina vocali" or "Elimina consonanti"
  // emptied (internal code); 0 where none was taken.
  TMatr2020 letters{};
  // kBlack where "Elimina caselle nere" emptied a black cell.
  TMatr2020 blacks{};
  // '!' where "Sostituisci '!' con '?'" wrote a "?".
  TMatr2020 bangs{};
};

// The check marks of the clear and replace commands: which are in force.
struct ClearMarks {
  bool blacks = false;      // "Elimina caselle nere"
  bool letters = false;     // "Elimina lettere"
  bool vowels = false;      // "Elimina vocali"
  bool consonants = false;  // "Elimina consonanti"
  bool bangs = false;       // "Sostituisci '!' con '?'"
};

// Every cell of rows 1..rows, columns 1..cols for which take(cell) holds
// becomes `left`; kept notes the character it held. Returns the cells changed.
int TakeOutCells(TMatr2020& grid, TMatr2020& kept, int rows, int cols, Byte left,
                 const std::function<bool(Byte)>& take);

// Every noted character for which which(kept) holds goes back into its cell
// and is forgotten. Returns the cells changed.
int PutBackCells(TMatr2020& grid, TMatr2020& kept, int rows, int cols,
                 const std::function<bool(Byte)>& which);

// A cell the user wrote by hand (a key, a double click, a placed word):
// nothing comes back into it.
void ForgetCell(WorkCopy& w, int r, int c);

}  // namespace px
