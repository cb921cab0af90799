// The grid editor's two tabs: each keeps a whole grid (TabGrid).
#include "grid/ui/editor/grid_editor_window.h"

#include <QTabWidget>

#include "grid/ui/editor/string_grid.h"
#include "grid/grid_state.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/folders.h"
#include "grid/program_host.h"
#include "grid/grid_text_file.h"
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
  TabGrid& t = TabGrids[size_t(tab)];
  t.Cells = g.CurrentGrid;
  t.Bars = g.Bars;
  t.BarsGrid = g.BarsGrid;
  t.VOR = g.VOR;
  t.VORI = g.VORI;
  t.Extent = g.GridExtent;
  t.Work = VMatrWk;
  t.Marks = CurrentClearMarks();
  t.SaveName = NomeSchSave;
}

void TFrmSch::LoadTabCopies(int tab) {
  auto& g = GS();
  const TabGrid& t = TabGrids[size_t(tab)];
  g.CurrentGrid = t.Cells;
  g.Bars = t.Bars;
  g.BarsGrid = t.BarsGrid;
  g.VOR = t.VOR;
  g.VORI = t.VORI;
  g.GridExtent = t.Extent;
  VMatrWk = t.Work;
  NomeSchSave = t.SaveName;
  ShowClearMarks(t.Marks);
}

void TFrmSch::ShowUserTab() {
  if (ActiveTab() == 0 || !PageControl1->isTabVisible(0)) return;
  PageControl1->setCurrentIndex(0);  // runs PageControl1Change
  if (ActiveTab() != 0) PageControl1Change();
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
  // Save, the read-only state and the row list are the shown document's.
  CtrlSeBloccSchema(Caption());
  ShowSaveState();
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
  // A new document, named by its loader.
  Docs[size_t(tab)] = GridDocument();
  ShowSaveState();
  // The new tab's grid is saved under no name until its loader gives one.
  NomeSchSave.clear();
  // The new tab's grid has nothing cleared; the other tab keeps its own.
  VMatrWk = WorkCopy();
  ShowClearMarks(ClearMarks());
  CancElemCodaIncolla();
}

bool TFrmSch::ChiudiTabSheet() {
  const int tab = ActiveTab();
  const int other = 1 - tab;
  bool closing = PageControl1->isTabVisible(other);
  // A job's file, shown read-only, is never saved: nothing of it is asked.
  if (closing && Docs[size_t(tab)].modified && !Docs[size_t(tab)].readOnly &&
      AskSaveGridChanges(kAskActiveTab) == mrCancel)
    closing = false;
  if (closing) {
    Docs[size_t(tab)] = GridDocument();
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
    ShowSaveState();
  }
  SetCaption(PageControl1->tabText(ActiveTab()).toStdString());
  NomeSchema = Caption();
  CtrlSeBloccSchema(Caption());
  return closing;
}

bool TFrmSch::ChiudiTabSheet2() {
  if (!PageControl1->isTabVisible(1)) return true;
  if (ActiveTab() == 0) {
    PageControl1->setCurrentIndex(1);  // runs PageControl1Change
    if (ActiveTab() != 1) PageControl1Change();
  }
  return ChiudiTabSheet();
}

}  // namespace px
