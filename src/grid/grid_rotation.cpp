#include "grid/grid_rotation.h"

#include <algorithm>

#include "grid/editor_link.h"
#include "grid/filled_part.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/shared_utils.h"
#include "grid/word_slots.h"
#include "platform/messages.h"

namespace px {
namespace {

struct Cell {
  int r, c;
};

// A symmetry of the rectangle: where old cell (r, c) goes. The map is affine,
// so it also tells where a side of a cell goes (through the neighbour on
// that side).
struct Transform {
  char code;
  int R, C;  // dimensions of the result
  Cell operator()(int r, int c) const {
    switch (code) {
      case '1': return {R + 1 - r, c};
      case '2': return {r, C + 1 - c};
      case '3': return {R + 1 - r, C + 1 - c};
      case '4': return {c, r};
      case '6': return {c, C + 1 - r};
      case '7': return {R + 1 - c, r};
    }
    return {r, c};
  }
  bool Quarter() const { return code == '4' || code == '6' || code == '7'; }
  int OldRows() const { return Quarter() ? C : R; }
  int OldCols() const { return Quarter() ? R : C; }
};

bool HasLeftBar(Byte b) { return b == '1' || b == '3'; }
bool HasTopBar(Byte b) { return b == '2' || b == '3'; }

void Apply(const Transform& t) {
  auto& g = GS();
  const TMatr2020 oldGrid = g.CurrentGrid;
  const TMatr2020 oldBars = g.Bars;
  const int R = t.R, C = t.C, oldR = t.OldRows(), oldC = t.OldCols();

  // Cells. Mirrors keep what lies beyond the edges; turns start from zeros.
  TMatr2020 grid = t.Quarter() ? TMatr2020{} : oldGrid;
  for (int r = 1; r <= oldR; ++r)
    for (int c = 1; c <= oldC; ++c) {
      Cell n = t(r, c);
      grid[n.r][n.c] = oldGrid[r][c];
    }
  for (int k = 0; k < kMatrixSide; ++k) grid[0][k] = grid[k][0] = kBlack;
  for (int r = 1; r <= R; ++r) grid[r][C + 1] = kEdge;
  for (int c = 1; c <= C + 1; ++c) grid[R + 1][c] = kEdge;

  // Bars: every side of an old cell that carries a bar is set on the side it
  // lands on. The bottom and right edges always close the grid.
  int bits[kMatrixSide][kMatrixSide] = {};  // 1 left bar, 2 top bar
  auto setSide = [&](Cell from, Cell toward) {
    Cell a = t(from.r, from.c), b = t(toward.r, toward.c);
    if (b.r == a.r - 1) bits[a.r][a.c] |= 2;                       // top of a
    else if (b.c == a.c - 1) bits[a.r][a.c] |= 1;                  // left of a
    else if (b.r == a.r + 1 && b.r <= R) bits[b.r][b.c] |= 2;      // top of b
    else if (b.c == a.c + 1 && b.c <= C) bits[b.r][b.c] |= 1;      // left of b
  };
  for (int r = 1; r <= oldR; ++r)
    for (int c = 1; c <= oldC; ++c) {
      Byte code = oldBars[r][c];
      if (HasTopBar(code)) setSide({r, c}, {r - 1, c});
      if (HasLeftBar(code)) setSide({r, c}, {r, c - 1});
    }
  TMatr2020 bars{};
  for (auto& row : bars) row.fill('0');
  for (int r = 1; r <= R; ++r)
    for (int c = 1; c <= C; ++c) bars[r][c] = Byte('0' + bits[r][c]);
  for (int k = 0; k < kMatrixSide; ++k) bars[R + 1][k] = bars[k][C + 1] = '3';

  g.CurrentGrid = grid;
  g.Bars = bars;
  if (t.Quarter()) SwapRowAndColumnOrder();
}

Transform Make(char code) {
  const auto& e = GS().GridExtent;
  return {code, std::min<int>(e.RigMax, kMaxSide), std::min<int>(e.ColMax, kMaxSide)};
}

bool IsRotationCode(char code) {
  return code == '1' || code == '2' || code == '3' || code == '4' || code == '6' || code == '7';
}

}  // namespace

void MirrorGridRows() { Apply(Make('1')); }
void MirrorGridColumns() { Apply(Make('2')); }
void TurnGridWithBars() { Apply(Make('6')); }
void TurnGridMatrix() { Apply(Make('7')); }

void SwapRowAndColumnOrder() {
  auto& g = GS();
  const int rows = GridRows();
  std::swap(g.VORI, g.ColumnOrder);
  // A column order nobody set is no order: the rows then keep their natural one.
  bool seen[kMatrixSide] = {};
  bool permutation = true;
  for (int r = 1; r <= rows && permutation; ++r) {
    int k = g.VORI[r];
    permutation = k >= 1 && k <= rows && !seen[k];
    if (permutation) seen[k] = true;
  }
  if (!permutation) {
    g.VORI.fill(0);
    for (int r = 1; r <= rows; ++r) g.VORI[r] = Byte(r);
  }
  if (rows + 1 < kMatrixSide) g.VORI[rows + 1] = 0;
  ApplyRowOrder(g.VOR, g.VORI);
  Editor().RefillRowList();
}

void TurnCellsLikeGrid(char code, TMatr2020& m) {
  if (!IsRotationCode(code)) return;
  const Transform t = Make(code);
  TMatr2020 out{};
  for (int r = 1; r <= t.OldRows(); ++r)
    for (int c = 1; c <= t.OldCols(); ++c) {
      Cell n = t(r, c);
      out[n.r][n.c] = m[r][c];
    }
  m = out;
}

void ApplyGridRotation(char code, int layOut) {
  auto& g = GS();
  if (IsRotationCode(code)) {
    Apply(Make(code));
    ComputeFilledBounds(1);
    // What the editor's clear commands keep belongs to cells: it turns with them.
    Editor().TurnWorkCopy(code);
  }
  if (layOut == 1) {
    Editor().TrDatiSchema(0, 1, g.VORI, g.VOR);
    Beep();
  }
}

void CtrlImpostazSchema(const GridSettingsChoices& choices, int layOut, bool& changed,
                        int layOutFirst, int swapFirst) {
  auto& g = GS();
  changed = false;
  if (choices.ElimPuntInt) {
    if (layOutFirst == 1) Editor().TrDatiSchema(0, 1, g.VORI, g.VOR);
    bool mismatch;
    CheckSameBlackCells(g.CurrentGrid, g.SecondGrid, mismatch, 1, "PxSche0A.pxs");
    if (mismatch) {
      g.EngineState = 0;
    } else {
      bool merged;
      MergeMarks(merged);
      if (merged) changed = true;
    }
  }
  const char code = choices.Rotation;
  if (code == '1' || code == '2' || code == '3' || code == '4' || code == '6') {
    changed = true;
    if ((code == '6' || code == '4') && swapFirst == 1)
      SwapBytes(g.GridExtent.RigMax, g.GridExtent.ColMax);
    ApplyGridRotation(code, layOut);
  }
}

}  // namespace px
