// The grid editor's two tabs: each keeps a grid, its bars, row order and size.
#include "grid/ui/editor/grid_editor_window.h"

#include <QTabWidget>

#include "grid/ui/editor/string_grid.h"
#include "grid/grid_state.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "platform/messages.h"

namespace px {

// ---------------------------------------------------------------- tabs

void TFrmSch::SalvaTabSheet() {
  const int tab = ActiveTab();
  PageControl1->setTabText(tab, QString::fromStdString(Caption()));
  FitMinimumWidth();
  StoreTabCopies(tab);
}

void TFrmSch::StoreTabCopies(int tab) {
  const auto& g = GS();
  (tab == 0 ? VMatrS1 : VMatrS2) = g.CurrentGrid;
  (tab == 0 ? MScheFiletS1 : MScheFiletS2) = g.Bars;
  (tab == 0 ? VORS1 : VORS2) = g.VOR;
  (tab == 0 ? VORIS1 : VORIS2) = g.VORI;
  (tab == 0 ? SS1 : SS2) = g.GridExtent;
  (tab == 0 ? VMatrWkS1 : VMatrWkS2) = VMatrWk;
  (tab == 0 ? MarksS1 : MarksS2) = CurrentClearMarks();
}

void TFrmSch::LoadTabCopies(int tab) {
  auto& g = GS();
  g.CurrentGrid = tab == 0 ? VMatrS1 : VMatrS2;
  g.Bars = tab == 0 ? MScheFiletS1 : MScheFiletS2;
  g.VOR = tab == 0 ? VORS1 : VORS2;
  g.VORI = tab == 0 ? VORIS1 : VORIS2;
  g.GridExtent = tab == 0 ? SS1 : SS2;
  VMatrWk = tab == 0 ? VMatrWkS1 : VMatrWkS2;
  ShowClearMarks(tab == 0 ? MarksS1 : MarksS2);
}

void TFrmSch::MakeTabActive(int tab) {
  SenderTS = tab == 0 ? TabSheet1 : TabSheet2;
  SenderSG = tab == 0 ? StringGrid1 : StringGrid2;
  SenderLB = tab == 0 ? ListBox1 : ListBox2;
  switchingTabs_ = true;
  PageControl1->setCurrentIndex(tab);
  switchingTabs_ = false;
}

void TFrmSch::PageControl1Change() {
  const int newTab = PageControl1->currentIndex();
  const int oldTab = ActiveTab();
  if (newTab < 0 || newTab == oldTab) return;
  StoreTabCopies(oldTab);
  MakeTabActive(newTab);
  SetCaption(PageControl1->tabText(newTab).toStdString());
  NomeSchema = Caption();
  LoadTabCopies(newTab);
  CancElemCodaIncolla();
  auto& g = GS();
  TrDatiSchema(0, 1, g.VORI, g.VOR);
  PTrOrdRigheSchema();
  Redraw();
}

void TFrmSch::NuovoTabSheet() {
  int tab = -1;
  if (!PageControl1->isTabVisible(0)) tab = 0;
  else if (!PageControl1->isTabVisible(1)) tab = 1;
  if (tab < 0) return;
  // The grid of the tab being left keeps its edits.
  if (PageControl1->isTabVisible(1 - tab)) StoreTabCopies(ActiveTab());
  switchingTabs_ = true;
  PageControl1->setTabVisible(tab, true);
  switchingTabs_ = false;
  FitMinimumWidth();
  MakeTabActive(tab);
  VFlgSchMod[tab] = false;
  // The new tab's grid has nothing cleared; the other tab keeps its own.
  VMatrWk = WorkCopy();
  ShowClearMarks(ClearMarks());
  CancElemCodaIncolla();
}

void TFrmSch::ChiudiTabSheet() {
  const int tab = ActiveTab();
  const int other = 1 - tab;
  bool closing = PageControl1->isTabVisible(other);
  if (closing && VFlgSchMod[tab] && AskSaveGridChanges(1) == mrCancel) closing = false;
  if (closing) {
    VFlgSchMod[tab] = false;
    MakeTabActive(other);
    switchingTabs_ = true;
    PageControl1->setTabVisible(tab, false);
    switchingTabs_ = false;
    FitMinimumWidth();
    LoadTabCopies(other);
    CancElemCodaIncolla();
    auto& g = GS();
    TrDatiSchema(0, 1, g.VORI, g.VOR);
    PTrOrdRigheSchema();
    Redraw();
  }
  SetCaption(PageControl1->tabText(ActiveTab()).toStdString());
  NomeSchema = Caption();
  CtrlSeBloccSchema(Caption());
}

void TFrmSch::ChiudiTabSheet2() {
  if (!PageControl1->isTabVisible(1)) return;
  if (ActiveTab() == 0) {
    PageControl1->setCurrentIndex(1);  // runs PageControl1Change
    if (ActiveTab() != 1) PageControl1Change();
  }
  ChiudiTabSheet();
}

}  // namespace px
