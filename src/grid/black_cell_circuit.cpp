/*
 * Finds closed chains of 8-connected black cells, and chains that reach the grid's edge line
 * twice, then turns the white cells they enclose black in CurrentGrid. CtrlCircuitiInSchema frames
 * a copy of the grid with black cells, removes chain ends, and keeps only cells whose walk closes
 * a circuit. It then takes one circuit at a time: VMatr10 holds the circuit under examination,
 * VMatr11 the cells not yet handled, and VMatr12 the row and column marks. WalkFromCell and
 * StepToNextCell share the member flags and the branch-cell stack MNodiIncr.
 */
#include "grid/black_cell_circuit.h"

#include <algorithm>

#include "grid/grid_state.h"

namespace px {
namespace {

// Neighbours in the walk's order: UL, U, UR, R, DR, D, DL, L.
constexpr int kDr[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
constexpr int kDc[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
enum { UL, U, UR, R, DR, D, DL, L };

constexpr Byte kWhite = '+';

}  // namespace

// One slot for each grid cell, plus the unused slot 0 and one for the start, since Push fills the
// stack from index 1.
TCls2::TCls2() : MNodiIncr(kMaxSide * kMaxSide + 2) {}

void TCls2::InsCaratInRigSch(TMatr2020& matrix, int row, Byte ch) {
  if (row < 0 || row >= kMatrixSide) return;
  // Clipped to the matrix's last index, so a ColMax past it cannot write out of bounds.
  int cols = std::min<int>(GS().GridExtent.ColMax, kMatrixSide - 1);
  for (int c = 0; c <= cols; ++c) matrix[row][c] = ch;
}

void TCls2::InsCaratInColSch(TMatr2020& matrix, int col, Byte ch) {
  if (col < 0 || col >= kMatrixSide) return;
  int rows = std::min<int>(GS().GridExtent.RigMax, kMatrixSide - 1);
  for (int r = 0; r <= rows; ++r) matrix[r][col] = ch;
}

int TCls2::BlackNeighbours(int r, int c) const {
  int n = 0;
  // Reads VMatr09 with no bounds check; BreakCircuits calls it only for rows and columns 2 to the
  // last but one, so every neighbour lies inside the grid.
  for (int k = 0; k < 8; ++k) n += Black09(r + kDr[k], c + kDc[k]);
  return n;
}

bool TCls2::IsBranchCell(TNodo n) const {
  int count = 0;
  for (int k = 0; k < 8; ++k) {
    int r = n.Rig + kDr[k], c = n.Col + kDc[k];
    if (Inside(r, c) && Black09(r, c)) ++count;
  }
  return count > 2;
}

void TCls2::CtrlCircuitiInSchema() {
  auto& g = GS();
  rows_ = GridRows();
  cols_ = GridCols();
  filledCells_ = 0;
  if (rows_ < 1 || cols_ < 1) return;

  // 1. The grid framed by black cells. Row and column 0 are black after any
  // load; a group record keeps order keys there, so they are set here too.
  VMatr09 = g.CurrentGrid;
  for (int k = 0; k < kMatrixSide; ++k) VMatr09[0][k] = VMatr09[k][0] = kBlack;
  // The frame after the last row and column means neighbour counts for edge cells see black
  // outside the grid, as they do for row and column 0.
  InsCaratInRigSch(VMatr09, rows_ + 1, kBlack);
  InsCaratInColSch(VMatr09, cols_ + 1, kBlack);

  // 2.
  PruneOpenChains();
  // Removes chain ends over and over, then drops every cell whose walk neither returns to its
  // start nor reaches the edge line twice; VMatr11 keeps what is left.
  KeepCircuitCells();
  VMatr11 = VMatr09;

  // 3.
  do {
    // Isolates one circuit: each round copies VMatr09 into VMatr10 and then breaks cells, so when
    // nothing black survives, VMatr10 holds the last non-empty state, which is the circuit to
    // fill.
    do {
      VMatr10 = VMatr09;
      BreakCircuits();
      PruneOpenChains();
      KeepCircuitCells();
    } while (FlgCasNere);
    PositionFlags();
    // Filling is skipped only for a circuit that broke at a single cell and spans the grid from
    // top to bottom or from left to right.
    if (FlgCasNerX2Circ || !FlgCircAltBasDsSn) {
      MarkRowSpans();
      MarkColumnSpans();
      ApplyCircuitMarks();
    }
    FlgUltCircuito = true;
    // Takes the handled circuit out of VMatr11; an empty VMatr10 leaves FlgUltCircuito true and
    // ends the outer loop.
    for (int r = 1; r <= rows_; ++r)
      for (int c = 1; c <= cols_; ++c)
        if (VMatr10[r][c] == kBlack) {
          VMatr11[r][c] = kWhite;
          FlgUltCircuito = false;
        }
    VMatr09 = VMatr11;
    PruneOpenChains();
  } while (!FlgUltCircuito);
}

void TCls2::BreakCircuits() {
  FlgCasNerX2Circ = false;
  // A cell with more than two black neighbours is a junction; whitening every junction splits
  // circuits that are joined.
  for (int r = 2; r <= rows_ - 1; ++r)
    for (int c = 2; c <= cols_ - 1; ++c)
      if (Black09(r, c) && BlackNeighbours(r, c) > 2) {
        VMatr09[r][c] = kWhite;
        FlgCasNerX2Circ = true;
      }
  if (FlgCasNerX2Circ) return;
  // With no junction, whitening the first black cell in row order opens a plain loop, and the next
  // prune then removes the rest of it.
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c)
      if (Black09(r, c)) {
        VMatr09[r][c] = kWhite;
        FlgCircuito = true;
        return;
      }
}

void TCls2::PruneOpenChains() {
  // Rule k tests a pattern of the eight neighbours read from VMatr09, frame included; rule 1, for
  // example, fires on a cell with 0 or 1 black neighbours, which is the end of an open chain.
  auto rule = [&](int rule, int r, int c) {
    bool b[8];
    int n = 0;
    for (int k = 0; k < 8; ++k) n += (b[k] = Black09(r + kDr[k], c + kDc[k]));
    // Exactly the listed neighbours black, the others white.
    auto only = [&](std::initializer_list<int> set) {
      int m = 0;
      for (int k : set) {
        if (!b[k]) return false;
        ++m;
      }
      return m == n;
    };
    switch (rule) {
      case 1:
        return n < 2;
      case 2: {
        int orth = b[U] + b[R] + b[D] + b[L];
        if (orth != 2) return false;
        // Two orthogonal neighbours at one corner, e.g. U and R, with the diagonal opposite that
        // corner (DL) white.
        if (b[U] && b[R]) return !b[DL];
        if (b[R] && b[D]) return !b[UL];
        if (b[D] && b[L]) return !b[UR];
        if (b[L] && b[U]) return !b[DR];
        return false;
      }
      case 3:
        return only({UL, U}) || only({UR, R}) || only({DR, D}) || only({DL, L});
      case 4:
        return (b[U] && (b[UL] != b[UR]) && !b[D] && !b[DR] && !b[DL]) ||
               (b[D] && (b[DR] != b[DL]) && !b[U] && !b[UL] && !b[UR]);
      case 5:
        return (b[R] && (b[UR] != b[DR]) && !b[L] && !b[UL] && !b[DL]) ||
               (b[L] && (b[UL] != b[DL]) && !b[R] && !b[UR] && !b[DR]);
      case 6:
        return only({UL, U, UR}) || only({UR, R, DR}) || only({DR, D, DL}) ||
               only({DL, L, UL});
      case 7: {
        int orth = b[U] + b[R] + b[D] + b[L];
        if (orth != 3) return false;
        if (!b[U]) return !b[UL] && !b[UR];
        if (!b[R]) return !b[UR] && !b[DR];
        if (!b[D]) return !b[DR] && !b[DL];
        return !b[DL] && !b[UL];
      }
    }
    return false;
  };
  bool changed = true;
  // Cells are whitened in place, so one removal can expose the next cell of the same chain in the
  // same pass; passes repeat until none changes anything.
  while (changed) {
    changed = false;
    for (int k = 1; k <= 7; ++k)
      for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c)
          if (Black09(r, c) && rule(k, r, c)) {
            VMatr09[r][c] = kWhite;
            changed = true;
          }
  }
  FlgCasNere = false;
  for (int r = 1; r <= rows_ && !FlgCasNere; ++r)
    for (int c = 1; c <= cols_; ++c)
      if (Black09(r, c)) {
        FlgCasNere = true;
        break;
      }
}

void TCls2::KeepCircuitCells() {
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c) {
      if (!Black09(r, c)) continue;
      WalkFromCell({Byte(r), Byte(c)});
      if (!FlgNodoAppAlCirc) VMatr09[r][c] = kWhite;
    }
}

void TCls2::Push(TNodo cell) {
  // Slot 0 stays empty: the first push, which is the start, lands at 1, and PtrMNI equal to 0
  // means an empty stack and ends the walk.
  if (PtrMNI == -1) PtrMNI = 0;
  if (PtrMNI + 1 >= int(MNodiIncr.size())) return;  // cannot happen: see the header
  MNodiIncr[++PtrMNI] = cell;
}

void TCls2::Pop() {
  if (PtrMNI > 0) MNodiIncr[PtrMNI] = TNodo{};
  --PtrMNI;
}

void TCls2::EdgeTest(TNodo cell) {
  if (!OnEdgeLine(cell)) {
    FlgNodoCorn = false;
    return;
  }
  // The count goes on only when the start was on the edge line or CtrVANI is above 0; otherwise
  // the first edge cell restarts the count at 1.
  if (FlgNIEUNC || CtrVANI > 0) ++CtrNodiCorn;
  else CtrNodiCorn = 1;
  FlgNodoCorn = true;
  NodoC = cell;
}

static bool SameNode(TNodo a, TNodo b) { return a.Rig == b.Rig && a.Col == b.Col; }

void TCls2::StepToNextCell(TNodo& current) {
  FlgNodoTer = true;
  FlgNoNodoSuc = true;
  MNodiVis[current.Rig][current.Col] = '1';
  FlgINAEINA = SameNode(current, NodoA);
  for (int k = 0; k < 8; ++k) {
    int r = current.Rig + kDr[k], c = current.Col + kDc[k];
    if (!Inside(r, c) || !Black09(r, c)) continue;
    TNodo next{Byte(r), Byte(c)};
    // A visited cell is taken only if it is the start, after at least three steps, and not
    // straight back from NodoA; that return closes a circuit.
    if (MNodiVis[r][c] == '1') {
      if (!SameNode(next, NodoI)) {
        FlgRitNodoI = false;
        continue;
      }
      if (CtrNodiVis < 3 || (FlgINAEINA && FlgDNIANIA)) continue;
      FlgRitNodoI = true;
    }
    EdgeTest(next);
    // Two counted edge-line cells, e.g. the start in row 1 and this cell in the last row, end the
    // walk as a chain that reaches the edge.
    FlgNIENFSC = CtrNodiCorn >= 2;
    FlgNodoTer = false;
    FlgNoNodoSuc = false;
    current = next;
    ++CtrNodiVis;
    return;
  }
}

void TCls2::WalkFromCell(TNodo start) {
  for (auto& row : MNodiVis) row.fill('0');
  std::fill(MNodiIncr.begin(), MNodiIncr.end(), TNodo{});
  CtrNodiVis = 0;
  CtrNodiCorn = 0;
  CtrVANI = 0;
  PtrMNI = -1;
  FlgRitNodoI = FlgNodoCorn = FlgRNIP = FlgDNIANIA = FlgINAEINA = FlgTINAANIV = FlgNIENFSC =
      false;
  NodoI = start;
  NodoC = TNodo{};
  TNodo current = start;
  Push(start);
  FlgNIEUNC = OnEdgeLine(start);
  if (FlgNIEUNC) {
    CtrNodiCorn = 1;
    NodoC = start;
  }
  while (!FlgRitNodoI && !FlgNIENFSC && PtrMNI != 0) {
    NodoP = current;
    StepToNextCell(current);
    // At a dead end, a branch cell or the start is popped. The walk then resumes at the branch
    // cell on top of the stack. With only the start left and either no edge cell counted or the
    // start already reached again, it pops the start and stops.
    if (FlgNodoTer) {
      FlgNodoIncr = IsBranchCell(current);
      if (FlgNodoIncr || SameNode(current, NodoI)) Pop();
      if (PtrMNI <= 0) {
        PtrMNI = 0;
      } else {
        if (PtrMNI == 1) {
          if (CtrVANI < 255) ++CtrVANI;
          if (SameNode(current, NodoI)) FlgTINAANIV = true;
        }
        if (PtrMNI != 1 || (CtrNodiCorn > 0 && !FlgTINAANIV)) {
          current = MNodiIncr[PtrMNI];
          FlgRNIP = true;
        } else {
          Pop();
        }
      }
    } else if (!FlgRitNodoI || !SameNode(current, NodoI)) {
      // Moved to a cell not visited before.
      FlgNodoIncr = IsBranchCell(current);
      if (FlgNodoIncr) Push(current);
      // NodoA is the first cell taken after leaving the start; StepToNextCell will not close the
      // circuit by stepping back to the start from it.
      if ((FlgNodoIncr || CtrVANI > 0) && SameNode(NodoP, NodoI)) {
        NodoA = current;
        FlgDNIANIA = true;
      }
    }
  }
  FlgNodoAppAlCirc = FlgRitNodoI || FlgNIENFSC;
}

void TCls2::PositionFlags() {
  auto rowHas = [&](int r) {
    for (int c = 1; c <= cols_; ++c)
      if (VMatr10[r][c] == kBlack) return true;
    return false;
  };
  auto colHas = [&](int c) {
    for (int r = 1; r <= rows_; ++r)
      if (VMatr10[r][c] == kBlack) return true;
    return false;
  };
  // Records which edge lines the circuit in VMatr10 touches; e.g. black cells in row 1 and column
  // 1 set FlgCircAngAltoSin, and row 1 together with the last row sets FlgCircAltBasDsSn.
  const bool top = rowHas(1), bottom = rowHas(rows_), left = colHas(1), right = colHas(cols_);
  FlgCircAngAltoSin = top && left;
  FlgCircAngAltoDes = top && right;
  FlgCircAngBassoSin = bottom && left;
  FlgCircAngBassoDes = bottom && right;
  FlgCircLatoInf = bottom && !top && !left && !right;
  FlgCircLatoSup = top && !bottom && !left && !right;
  FlgCircLatoDs = right && !top && !bottom && !left;
  FlgCircLatoSn = left && !top && !bottom && !right;
  FlgCircAltBasDsSn = (top && bottom) || (left && right);
}

void TCls2::MarkRowSpans() {
  const auto& grid = GS().CurrentGrid;
  for (auto& row : VMatr12) row.fill(kWhite);
  auto black10 = [&](int r, int c) { return VMatr10[r][c] == kBlack; };
  auto rowHasBlack = [&](int r) {
    if (r == 0 || r == rows_ + 1) return true;  // the frame rows
    for (int c = 1; c <= cols_; ++c)
      if (black10(r, c)) return true;
    return false;
  };
  for (int i = 1; i <= rows_; ++i) {
    int left = 0;
    // left is the first black cell followed by white, right the last black cell preceded by white;
    // with black at columns 2 and 6 of 8, columns 3 to 5 get E where CurrentGrid is white.
    for (int j = 1; j <= cols_ - 1 && left == 0; ++j)
      if (black10(i, j) && !black10(i, j + 1)) left = j;
    if (left == 0 && black10(i, cols_)) left = cols_;
    int right = 0;
    for (int k = cols_; k >= 2 && right == 0; --k)
      if (black10(i, k) && !black10(i, k - 1)) right = k;
    if (right == 0 && black10(i, 1)) right = 1;
    // When the circuit touches the left or right edge line, the span is stretched to column 1 or
    // to cols_.
    if (FlgCircLatoSn && right != 0) left = 1;
    if (FlgCircLatoDs && left != 0) right = cols_;
    if (FlgCircAngAltoSin && right != 0) left = 1;
    if (FlgCircAngAltoDes && left != 0) right = cols_;
    if (FlgCircAngBassoSin && right != 0) left = 1;
    if (FlgCircAngBassoDes && left != 0) right = cols_;
    // A row is skipped unless both neighbouring rows hold a circuit cell; the frame rows 0 and
    // rows_+1 always count as holding one.
    if (!rowHasBlack(i - 1) || !rowHasBlack(i + 1)) continue;
    for (int c = std::max(left, 1); c <= std::min(right, cols_); ++c)
      if (grid[i][c] != kBlack) VMatr12[i][c] = 'E';
  }
}

void TCls2::MarkColumnSpans() {
  const auto& grid = GS().CurrentGrid;
  auto black10 = [&](int r, int c) { return VMatr10[r][c] == kBlack; };
  auto colHasBlack = [&](int c) {
    if (c == 0 || c == cols_ + 1) return true;  // the frame columns
    for (int r = 1; r <= rows_; ++r)
      if (black10(r, c)) return true;
    return false;
  };
  // Makes the same spans down each column; only a cell already marked E by its row becomes I, so a
  // cell is filled only when it is enclosed both ways.
  for (int i = 1; i <= cols_; ++i) {
    int top = 0;
    for (int j = 1; j <= rows_ - 1 && top == 0; ++j)
      if (black10(j, i) && !black10(j + 1, i)) top = j;
    if (top == 0 && black10(rows_, i)) top = rows_;
    int bottom = 0;
    for (int k = rows_; k >= 2 && bottom == 0; --k)
      if (black10(k, i) && !black10(k - 1, i)) bottom = k;
    if (bottom == 0 && black10(1, i)) bottom = 1;
    if (FlgCircLatoSup && bottom != 0) top = 1;
    if (FlgCircLatoInf && top != 0) bottom = rows_;
    if ((FlgCircAngAltoSin || FlgCircAngAltoDes) && bottom != 0) top = 1;
    if ((FlgCircAngBassoSin || FlgCircAngBassoDes) && top != 0) bottom = rows_;
    if (!colHasBlack(i - 1) || !colHasBlack(i + 1)) continue;
    for (int r = std::max(top, 1); r <= std::min(bottom, rows_); ++r)
      if (grid[r][i] != kBlack && VMatr12[r][i] == 'E') VMatr12[r][i] = 'I';
  }
}

void TCls2::ApplyCircuitMarks() {
  // Only the enclosed cells ("I") change; a cell marked by its row alone
  // ("E") keeps its letter.
  auto& grid = GS().CurrentGrid;
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c)
      if (VMatr12[r][c] == 'I' && grid[r][c] != kBlack) {
        grid[r][c] = kBlack;
        // filledCells_ adds up over every circuit handled in one call.
        ++filledCells_;
      }
}

}  // namespace px
