// One search step at (Rig, Col) and the back steps: back on the same row, or
// back to the previous row with the column windows that confine the search
// again to the words touching the failure.
#include <algorithm>

#include "filling/fixed_grid_engine.h"

namespace px {

void TCls1::TrGrGenParOrizVer() {
  ++progress_.Steps;
  if (trace_) trace_->Step(Rig, Col);
  if ((progress_.Steps & 63) == 0) PollStop();
  RicerLettParVerSuRig();
  TrGruppoParoleOriz();
  TrValorColDaColMaxPar();
  if (job_->StepByStep && Rig > 0 && Col > 0) {
    Report();  // the windows show the step the run waits at
    job_->StepByStep();
    // A stop chosen while the step waited ends the search on this step, with
    // the grid as the windows showed it.
    if (TakeStopRequest()) return;
  }
  if (!FlgParVert && Col > 0) {
    ++progress_.BackSteps;
    TrRitIndSuRigORitRigPrec();
    return;
  }
  const int v = Place3(Rig, Col);
  if (v > 1 && !FlgIndRig) {
    // The rows below were filled for the old letters: clear them when a
    // letter that was fixed before the trial changed.
    for (int i = 1; i <= v - 1; ++i) {
      const int col = InizParOr + i - 1;
      const char was = ParParOriz2[size_t(i - 1)];
      if (was == '@' || ParParOriz[size_t(i - 1)] == was || col < S.ColParzMin) continue;
      KeepOnlyFirstFits(false);
      AzzeraMatrice(Rig + 1, S.RigParzMax);
      break;
    }
  }
  FlgRitRigSup = false;
}

void TCls1::TrRitIndSuRigORitRigPrec() {
  const int failedStart = std::max(InizParOr, int(S.ColParzMin)), failedEnd = FineParOriz;
  // The back step goes word by word (see BackStepState::WordByWord).
  const bool wordByWord = backStep_.WordByWord(Rig);
  if (wordByWord) {
    // A down word of the row meets the earlier rows elsewhere than in the
    // rows just above, or a failure of such a row came back here: the
    // windows that confine the search again to the words above the failure
    // hold only top to bottom. Here the search goes back word by word: to
    // the row's previous word, else to the last word of a row it depends on.
    OpenWindows(1);
    FlgRitRigSup = true;
  }
  CtrlRitIndSuRig(wordByWord);
  if (!FlgRitRigSup && Rig > S.RigParzMin && wordByWord) {
    // The row ran out: back to the last row before it that holds a letter
    // of a down word through its cells, or of one through a row that came
    // back to it; the rows between are searched again from their start.
    uint64_t conflict = backStep_.Conflict(Rig);
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c)
      if (Fillable(Rig, c)) conflict |= backStep_.EarlierRows(Rig, c);
    conflict &= (uint64_t(1) << Rig) - 1;
    if (conflict == 0) {
      // Nothing before it can change what failed: no fill is left.
      FlgFineElab = true;
      return;
    }
    const int to = 63 - __builtin_clzll(conflict);
    backStep_.GoBackTo(Rig, to, conflict);
    Rig = to + 1;
    int c = S.ColParzMax;
    while (c > S.ColParzMin && !Fillable(Rig - 1, c)) --c;
    Col = CasVuotaColSup = c;
    TrCtrlRigMaxMinGiu(Rig);
    RowReachRow[size_t(Rig - 1)] = 0;
    RowReachCol[size_t(Rig - 1)] = 0;
    TrPassRigaPrec(wordByWord);
    OpenWindows(1);
    AzzeraMatrice(Rig + 1, S.RigParzMax);
  } else if (!FlgRitRigSup && Rig > S.RigParzMin) {
    if (CasVuotaColSup > 0) {
      Col = CasVuotaColSup;
    } else {
      int c = std::max(Col, 1);
      while (c < cols_ && !Fillable(Rig - 1, c)) ++c;
      Col = c;
      CasVuotaColSup = Col;
    }
    TakeInRowFailures();
    TrCtrlRigMaxMinGiu(Rig);
    CtrlParVert();
    TrPassRigaPrec(wordByWord);
    WidenWindowOverFailure(failedStart);
  } else {
    backStep_.RowFailed(Rig, failedEnd);
    TrRitIndSuStesRiga(wordByWord);
  }
}

// The windows keep the words after the one the search changes that lie
// outside them. That holds for a word the search only ever fitted there (its
// earlier words failed on letters above it that stay): it is the first word
// a new search would fit. One the search came back to, or whose earlier
// words were refused for the grid around them, got there through failures
// that may lie in the words changed now, and a new search could fit an
// earlier word: then every word after the changed one is searched again,
// as the search does going back word by word. So is a word kept below a
// cell the windows clear. row: the changed word's row keeps its words past
// its window too.
void TCls1::KeepOnlyFirstFits(bool row) {
  if (Rig < S.RigParzMin) return;
  auto cleared = [&](int p, int c) {
    if (p == Rig) return row && c > Col && c <= VetColMax[size_t(Rig)];
    return p > Rig && c >= VetColMin[size_t(p)] && c <= VetColMax[size_t(p)];
  };
  auto kept = [&](int p, int c) {
    if (!Fillable(p, c) || cleared(p, c) || (p == Rig && (!row || c <= Col))) return false;
    const char ch = char(CellAt(p, c));
    return IsCodeLetter(ch) || ch == '\\';
  };
  bool sound = true;
  for (int p = Rig; p <= S.RigParzMax && sound; ++p)
    for (int c = S.ColParzMin; c <= S.ColParzMax && sound; ++c) {
      if (!kept(p, c)) continue;
      if (backStep_.Resumed(p, Start(p, c))) sound = false;
      // A cell above it in its down word that the windows clear.
      for (int q = p - 1; q >= Rig && sound && Fillable(q, c); --q) sound = !cleared(q, c);
    }
  if (sound) return;
  ++progress_.WindowsWidened;
  if (row) {
    int hi = S.ColParzMax;
    while (hi > S.ColParzMin && !Fillable(Rig, hi)) --hi;
    VetColMax[size_t(Rig)] = std::max(VetColMax[size_t(Rig)], hi);
  }
  OpenWindows(Rig + 1);
}

void TCls1::CtrlRitIndSuRig(bool wordByWord) {
  if (!FlgRitRigSup) return;
  int c = Col;
  // Just after the end of a word: a black or "?" cell, or, where the search
  // goes back word by word, a bar.
  auto afterWord = [&](int k) {
    return Fillable(Rig, k - 1) &&
           (BlackOrQuestion(Rig, k) || (wordByWord && barsGrid_ && Start(Rig, k) == k));
  };
  while (c > S.ColParzMin && c > 1 && !afterWord(c)) --c;
  Col = c;
  if (VetColMin[size_t(Rig)] >= Col || Col == S.ColParzMin) FlgRitRigSup = false;
}

// The words of this row that ran out before the search came back to an
// earlier one failed for the words above them too: when the row's first
// word in its window runs out as well, the search goes back to the last
// word of the row above that touches any of them, not only the one above
// the word that failed last, or it would pass over the words between.
void TCls1::TakeInRowFailures() {
  const int hi = std::min(backStep_.TakeRowFailEnd(Rig), int(S.ColParzMax));
  const int up = Rig - 1;
  int c = hi;
  while (c > Col && !Fillable(up, c)) --c;
  if (c <= Col || !Fillable(up, c)) return;
  Col = c;
  CasVuotaColSup = c;
  VetColMax[size_t(up)] = std::max(VetColMax[size_t(up)], std::min(End(up, c), int(S.ColParzMax)));
}

// The word the search went back to failed for the failing word below as
// well: when it runs out, the earlier words of its row above that failing
// word are tried before the search goes further up.
void TCls1::WidenWindowOverFailure(int failedStart) {
  int c = Start(Rig, failedStart);
  while (c < S.ColParzMax && !Fillable(Rig, c)) ++c;
  c = std::max(c, int(S.ColParzMin));
  if (c < VetColMin[size_t(Rig)]) VetColMin[size_t(Rig)] = c;
}

void TCls1::TrRitIndSuStesRiga(bool wordByWord) {
  const int s0 = Start(Rig, Col);
  if (Rig < S.RigParzMax) TrAggRigMaxMinGiu(Rig);
  FlgIndSuRiga = true;
  RigIndSuRig = Rig;
  Col = s0 < S.ColParzMin ? S.ColParzMin - 1 : s0;
  // Back to the last cell of the previous word.
  while (Col >= 1) {
    if (!Black(Rig, Col) && (Black(Rig, Col + 1) || WordEndsAt(Rig, Col)) && Col < s0) break;
    if (Col <= S.ColParzMin || Col <= VetColMin[size_t(Rig)]) break;
    --Col;
  }
  Flg1ParXRig = false;
  CasVuotaColSup = Col;
  if (!wordByWord && !backStep_.WordByWord(Rig + 1) && Black(Rig + 1, Col)) Release(Rig, Col);
  KeepOnlyFirstFits(true);
  AzzeraMatrice3(Rig, Col + 1);
  AzzeraMatrice(Rig + 1, S.RigParzMax);
  if (Rig == S.RigParzMin) {
    FlgFineElab = true;
    if (!Black(Rig, Col) && Col >= 1 && Start(Rig, Col) < s0) FlgFineElab = false;
  }
  if (RigPrec == S.RigParzMin - 1) RigPrec = S.RigParzMin + 1;
  Col = Col - 1;
}

void TCls1::TrPassRigaPrec(bool wordByWord) {
  if (Rig < ScRigParzMin) ScRigParzMin = Rig - 1;
  if (Rig == RigMaxParz1 && RigIndSuRig == 99 && !FlgGiu) TrAggRigMaxMinSu(Rig, Col);
  FlgIndRig = true;
  SalvaRigPrecMat();
  Rig = Rig - 1;
  // Rows without a cell to fill are skipped: those with "?" cells, and
  // also a row all black inside the area, where the search would come
  // straight back down to the row that failed and never end.
  bool blackRow = true;
  for (int c = S.ColParzMin; c <= S.ColParzMax && blackRow; ++c) blackRow = !Fillable(Rig, c);
  if (VetFlgPunInt[size_t(Rig)] || (blackRow && Rig > S.RigParzMin)) {
    do {
      CtrlSeRigaNera();
      if (FlgCasNer) {
        if (Rig > S.RigParzMin) {
          Rig = Rig - 1;
          Col = VetColMax[size_t(Rig)];
          TrCtrlRigMaxMinGiu(Rig + 1);
        } else {
          RigIndSuRig = 1;
        }
      }
    } while (FlgCasNer && Rig > S.RigParzMin);
  }
  FlgRitRigSup = true;
  while (Col < cols_ && Black(Rig, Col)) ++Col;
  if (Rig == RigPrec && cols_ > CasVuotaColSup && CasVuotaColSup >= 1 && Len(Rig, CasVuotaColSup) > 1 &&
      End(Rig, CasVuotaColSup) > CasVuotaColSup)
    Release(Rig, CasVuotaColSup + 1);
  RitRigPrecSiRitIndSuRig();
  if (Rig + 1 == RigMaxParz) {
    CalcPosMinSuRigXAzzMat(Rig + 1, Col);
    if (VetColMin[size_t(Rig + 1)] > Col6) VetColMin[size_t(Rig + 1)] = Col6;
  }
  // The end of the word around Col; the area's right edge counts as the
  // grid's, so a word that runs past it resumes inside the area (at the
  // grid's last column the search would resume right of the area, leave
  // the row untried and never end).
  const int edge = S.ColParzMax;
  while (Col < edge && !Black(Rig, Col) && !(barsGrid_ && WordEndsAt(Rig, Col))) ++Col;
  while (BlackOrQuestion(Rig, Col) && Col > S.ColParzMin) --Col;
  if (Col > VetColMax[size_t(Rig)]) VetColMax[size_t(Rig)] = Black(Rig, Col) ? Col - 1 : Col;
  if (!wordByWord && Black(Rig + 1, edge)) Release(Rig, edge);
  RigPrec = Rig + 1;
  if (!Black(Rig + 1, Col)) {
    int w = End(Rig + 1, Col);
    while (BlackOrQuestion(Rig, w) && w > S.ColParzMin) --w;
    VetColMax[size_t(Rig)] = End(Rig, w);
  }
  KeepOnlyFirstFits(true);
  AzzeraMatrice3(Rig, Col + 1);
  AzzeraMatrice(Rig + 1, S.RigParzMax);
  if (Col == edge) {
    if (Black(Rig, Col))
      while (Black(Rig, Col) && Col >= S.ColParzMin + 1) --Col;
    Col = Col - 1;
  } else {
    Col = Col <= 1 ? 0 : Col - 2;
  }
}

void TCls1::RitRigPrecSiRitIndSuRig() {
  if (RigMaxParz == Rig + 1 || Rig == RigPrec) {
    Col = CasVuotaColSup;
  } else if (VetColMax[size_t(Rig)] > S.ColParzMax) {
    int c = S.ColParzMax;
    while (!Fillable(Rig, c) && c > S.ColParzMin) --c;
    Col = c;
  } else {
    Col = VetColMax[size_t(Rig)];
  }
}

void TCls1::CtrlSeRigaNera() {
  FlgCasNer = true;
  for (int c = std::max(VetColMin[size_t(Rig)], 1); c <= cols_; ++c) {
    if (Fillable(Rig, c)) {
      FlgCasNer = false;
      Col = c;
      return;
    }
    if (c == VetColMax[size_t(Rig)] || c == S.ColParzMax) return;
  }
}

// The trailing letters of the upper word that no down word below needs are
// released, so the next read may change them.
void TCls1::CtrlParVert() {
  const int u = Rig - 1;
  const int e = End(u, CasVuotaColSup);
  const int st = Start(u, CasVuotaColSup);
  const int rc = RowReachCol[size_t(u)];
  const int s = (st < rc && rc < e) ? rc : st;
  for (int i = e; i >= s && i >= 1; --i) {
    if (Question(u, i)) continue;
    bool release = false, stopAll = false;
    for (int j = 1;; ++j) {
      const int q = u + j;
      if (q > rows_ + 1) {
        release = true;
        break;
      }
      if (BlackOrQuestion(q, i)) {
        if (Black(q, i) || q == RowReachRow[size_t(u)]) {
          release = true;
          break;
        }
        continue;
      }
      stopAll = true;
      break;
    }
    if (release) Release(u, i);
    if (stopAll) break;
  }
  RowReachRow[size_t(u)] = 0;
  RowReachCol[size_t(u)] = 0;
}

// Widens the windows of the rows above to the words that touch the failing
// word at (rigX, colX).
void TCls1::TrAggRigMaxMinSu(int rigX, int colX) {
  auto U = [&](int r, int c) { return Start(r - 1, Start(r, c)); };
  auto E = [&](int r, int c) { return End(r - 1, End(r, c)); };
  const int eUp = End(rigX - 1, colX);
  bool direct;
  if (opt_.FlgCtrlTot) {
    direct = false;
    colX = End(rigX, colX);
  } else {
    direct = true;
  }
  int lo = colX, hi = colX;
  bool first = true;
  int c = colX;
  for (;;) {
    const int up = rigX - 1;
    c = direct ? Start(up, lo) : U(rigX, lo);
    while (Black(up, c) && c < S.ColParzMax) ++c;
    lo = c;
    while (BlackOrQuestion(up, c) && c < S.ColParzMax) ++c;
    VetColMin[size_t(up)] = c;
    int b;
    if (opt_.FlgCtrlTot)
      b = first ? End(up, hi) : E(rigX, hi);
    else
      b = direct ? Len(up, lo) + lo - 1 : E(rigX, hi);
    c = b;
    while (VetColMin[size_t(up)] < c && Black(up, c)) --c;
    hi = c;
    while (VetColMin[size_t(up)] < c && BlackOrQuestion(up, c)) --c;
    VetColMax[size_t(up)] = c;
    if (VetColMax[size_t(up)] == VetColMin[size_t(up)]) {
      VetColMin[size_t(up)] = lo;
      VetColMax[size_t(up)] = hi;
    }
    rigX = up;
    direct = false;
    first = false;
    if (rigX <= S.RigParzMin || VetColMin[size_t(rigX)] > VetColMax[size_t(rigX)] ||
        (Black(rigX - 1, c) && VetColMin[size_t(rigX)] == VetColMax[size_t(rigX)]))
      break;
  }
  VetColMin[1] = S.ColParzMin;
  if (Question(Rig - 1, Col)) {
    while (!Fillable(Rig - 1, Col) && Col >= S.ColParzMin + 1) --Col;
    CasVuotaColSup = Col;
  } else {
    VetColMax[size_t(Rig - 1)] = eUp;
  }
}

void TCls1::TrCtrlRigMaxMinGiu(int rigX) {
  FlgGiu = false;
  const int up = rigX - 1;
  InizParOr = Start(up, VetColMax[size_t(up)]);
  while (Black(up, InizParOr) && InizParOr < S.ColParzMax) ++InizParOr;
  FineParOriz = Len(up, VetColMax[size_t(up)]) + InizParOr - 1;
  while (Black(up, FineParOriz) && FineParOriz > S.ColParzMin) --FineParOriz;
  InizParOriz0 = Start(rigX, InizParOr);
  while (Black(rigX, InizParOriz0) && InizParOriz0 < S.ColParzMax) ++InizParOriz0;
  FineParOriz0 = Start(rigX, FineParOriz);
  while (Black(rigX, FineParOriz0) && FineParOriz0 > S.ColParzMin) --FineParOriz0;
  if (rigX < RigMaxParz && rigX > S.RigParzMin && !FlgRitRigSup &&
      (VetColMin[size_t(rigX)] > InizParOriz0 || VetColMax[size_t(rigX)] < FineParOriz0)) {
    TrAggRigMaxMinGiu(rigX - 1);
    FlgGiu = true;
  }
}

void TCls1::TrAggRigMaxMinGiu(int rigX) {
  int r = rigX;
  int lo = VetColMin[size_t(rigX)], hi = VetColMax[size_t(rigX)];
  do {
    const int dn = r + 1;
    if (dn > rows_) break;
    int c = Start(dn, Start(r, lo));
    while (Black(dn, c) && c < S.ColParzMax) ++c;
    lo = c;
    while (BlackOrQuestion(dn, c) && c < S.ColParzMax) ++c;
    if (c < VetColMin[size_t(dn)]) VetColMin[size_t(dn)] = c;
    // Under a row with no word at hi (a row all black) c falls left of the
    // grid: the bound is tested before the cell is read.
    c = End(dn, End(r, hi));
    while (VetColMin[size_t(dn)] < c && Black(dn, c)) --c;
    hi = c;
    while (VetColMin[size_t(dn)] < c && BlackOrQuestion(dn, c)) --c;
    if (c > VetColMax[size_t(dn)]) VetColMax[size_t(dn)] = c;
    ++r;
  } while (r < RigMaxParz);
  RigMaxParz1 = Rig;
}

void TCls1::CtrlRigColMaxParz() {
  for (int i = S.RigParzMin; i <= Rig - 1; ++i) {
    if (RowReachRow[size_t(i)] < Rig) {
      RowReachRow[size_t(i)] = Rig;
      RowReachCol[size_t(i)] = ColMaxPar1;
    }
    if (RowReachRow[size_t(i)] == Rig && RowReachCol[size_t(i)] < ColMaxPar1) RowReachCol[size_t(i)] = ColMaxPar1;
  }
}

void TCls1::TrValorColDaColMaxPar() {
  if ((Rig == RigMaxParz || RigPrec == Rig - 1) && Rig > 1) {
    const int saved = Col;
    if (VetColMin[size_t(Rig - 1)] > ColMaxPar1) ColMaxPar1 = VetColMin[size_t(Rig - 1)];
    if (ReachCol < ColMaxPar1) ReachCol = ColMaxPar1;
    if (InizParOr + LunParOr - 1 > ReachCol) ++ReachCol;
    CasVuotaColSup = 0;
    for (int c = ReachCol;; --c) {
      Col = c;
      Ctrl2ParoleRigaSup();
      if (CasVuotaColSup > 0 || c <= InizParOr || c <= 1) break;
    }
    Col = saved;
  }
  if (CasVuotaColSup == 0) Col6 = 1;
}

void TCls1::Ctrl2ParoleRigaSup() {
  if (Col > cols_) return;
  // With FlgPrefixVer the row above the area holds letters the search
  // keeps: the first row of the area marks its columns too.
  if ((Rig > S.RigParzMin || opt_.FlgPrefixVer) && Col < S.ColParzMax) {
    if (Black(Rig, Col + 1) || WordEndsAt(Rig, Col)) {
      if (Fillable(Rig - 1, Col)) CasVuotaColSup = Col;
    } else if (Black(Rig - 1, Col + 1)) {
      if (Fillable(Rig - 1, Col)) CasVuotaColSup = Col;
    } else {
      CasVuotaColSup = BlackOrQuestion(Rig - 1, Col) ? Col + 1 : Col;
    }
  }
  if (Rig > S.RigParzMin && Col == S.ColParzMax && Fillable(Rig - 1, Col)) CasVuotaColSup = S.ColParzMax;
}

void TCls1::CalcPosMinSuRigXAzzMat(int rigX, int colX) {
  if (Rig >= S.RigParzMin) Col6 = Start(rigX, Start(rigX - 1, colX));
}

}  // namespace px
