#pragma once
// The black-cell circuit check (TCls2): finds the closed chains of
// 8-connected black cells, and the chains whose ends reach the edge of the
// grid, and turns the white cells they enclose into black cells.
#include <vector>

#include "grid/grid_types.h"

namespace px {

using TMat4040 = std::array<std::array<TZeroUno, 40>, 40>;
using TMat0902 = std::array<TNodo, 9>;

class TCls2 {
 public:
  TCls2();

  // Reads CurrentGrid and GridExtent; the white cells enclosed by a circuit
  // become black in CurrentGrid. Nothing else of the grid changes.
  void CtrlCircuitiInSchema();

  // Write a character into columns 0..ColMax of a row, or rows 0..RigMax of a
  // column, of a grid matrix.
  static void InsCaratInRigSch(TMatr2020& matrix, int row, Byte ch);
  static void InsCaratInColSch(TMatr2020& matrix, int col, Byte ch);

  // The cells the last call turned black.
  int FilledCells() const { return filledCells_; }

 private:
  void PruneOpenChains();
  void KeepCircuitCells();
  void BreakCircuits();
  void WalkFromCell(TNodo start);
  void StepToNextCell(TNodo& current);
  void EdgeTest(TNodo cell);
  void Push(TNodo cell);
  void Pop();
  void PositionFlags();
  void MarkRowSpans();
  void MarkColumnSpans();
  void ApplyCircuitMarks();

  bool Inside(int r, int c) const { return r >= 1 && r <= rows_ && c >= 1 && c <= cols_; }
  bool OnEdgeLine(TNodo n) const {
    return n.Rig == 1 || n.Rig == rows_ || n.Col == 1 || n.Col == cols_;
  }
  bool Black09(int r, int c) const { return VMatr09[r][c] == kBlack; }
  int BlackNeighbours(int r, int c) const;  // frame included
  bool IsBranchCell(TNodo n) const;         // frame not counted

 public:
  // Fields kept under their names; MDiAdiac, MDiRagg and MCTDMDA are not used
  // by the check.
  TMat4040 MDiAdiac{}, MDiRagg{}, MCTDMDA{};
  TMatr2020 VMatr09{};  // working grid
  TMatr2020 VMatr10{};  // circuit cells under examination
  TMatr2020 VMatr11{};  // circuit cells not yet handled
  TMatr2020 VMatr12{};  // marks of one circuit: "+", "E", "I"
  TMatr2020 MNodiVis{};
  // The walk's stack of branch cells, 1-based. A branch cell is pushed at
  // most once per walk, so room for every cell of the grid (and the start)
  // means the stack never overflows.
  std::vector<TNodo> MNodiIncr;
  int PtrMNI = -1;
  bool FlgNodoTer = false, FlgNodoIncr = false;
  TNodo NodoI, NodoC, NodoP, NodoA;
  bool FlgRitNodoI = false, FlgNIENFSC = false, FlgNodoCorn = false, FlgINAEINA = false,
       FlgTINAANIV = false, FlgNIEUNC = false;
  Byte CtrNodiCorn = 0, CtrVANI = 0;
  int CtrNodiVis = 0;
  bool FlgRNIP = false, FlgDNIANIA = false, FlgNoNodoSuc = false, FlgNodoAppAlCirc = false;
  bool FlgCircuito = false, FlgUltCircuito = false, FlgCasNere = false;
  bool FlgCircAngAltoSin = false, FlgCircAngAltoDes = false, FlgCircAngBassoSin = false,
       FlgCircAngBassoDes = false;
  bool FlgCasNerX2Circ = false, FlgCircAltBasDsSn = false;
  bool FlgCircLatoInf = false, FlgCircLatoSup = false, FlgCircLatoDs = false,
       FlgCircLatoSn = false;

 private:
  int rows_ = 0, cols_ = 0;
  int filledCells_ = 0;
};

}  // namespace px
