// TFrm1P4: "Dati Iniz." (the parameter dialog of the last job) and "Dati
// Elab." (the data views of the current job).
#include <QMenu>
#include <QToolButton>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/best_words2_dialog.h"
#include "archive_builder/ui/cell_letters_view.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/index_view.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/start_data_window.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/ui/dialogs/group_browser.h"

namespace px {

// Maps the current job number to its "Dati Iniz." form. Every form is modal except program 25's
// Frm3P1, which stays open beside the main window. The word-search forms of jobs 6 and 28 are null
// while no WordSearch context exists, and any other number gives null.
QWidget* TFrm1P4::StartDataForm(int prog, bool& modal) {
  modal = true;
  switch (prog) {
    case 10: return Dlg3P4();
    case 11: return Dlg4P4();
    case 16: return Dlg5P4();
    case 21: return Dlg1P4();
    case 22: return Dlg2P4();
    case 25: modal = false; return Frm3P1();
    case 6: return WordSearch ? WordSearch->Dlg7P4.get() : nullptr;
    case 28: return WordSearch ? WordSearch->Dlg10P4.get() : nullptr;
    default: return nullptr;
  }
}

// Works as a toggle: a ticked item means the form is up, so the click hides it and unticks the
// item; otherwise the form is shown, modally through exec or modelessly in front.
void TFrm1P4::MIDatiInizClick() {
  const int prog = ProgValue(P4().Prog);
  bool modal = true;
  QWidget* form = StartDataForm(prog, modal);
  // This branch runs even when the form is null, so a ticked item can always be unticked.
  if (MIDatiIniz->isChecked()) {
    if (form) form->hide();
    MIDatiIniz->setChecked(false);
    return;
  }
  if (!form) return;
  if (modal) {
    // exec blocks until the dialog closes. A form marked modal that is not a QDialog is never
    // shown.
    if (auto* d = qobject_cast<QDialog*>(form)) d->exec();
  } else {
    form->show();
    form->raise();
  }
  // Checked once the form has been shown (a word-search dialog unticks the
  // item as it closes).
  if (prog == 6 || prog == 25 || prog == 28) MIDatiIniz->setChecked(true);
}

// Lists the "Dati Elab." views of a job. Entries can be null, and callers drop them. Job 6 shows
// only Frm12P4 while FlgSoloFrm12P4Frm8P4 is set, and unknown jobs give an empty list.
std::vector<QWidget*> TFrm1P4::DataViewsOf(int prog) {
  switch (prog) {
    case 7: case 8: case 9: return {Frm5P4(), Frm6P4(), Frm3P4()};
    case 10: case 11: case 16: return {Frm4P4()};
    case 17: return {Frm5P4(), Frm6P4(), Frm3P4()};
    case 18: case 21: return {Frm3P4()};
    case 22: return {Frm2P4()};
    case 6:
      if (!WordSearch) return {};
      if (P4().FlgSoloFrm12P4Frm8P4) return {WordSearch->Frm12P4.get()};
      return {WordSearch->Frm9P4.get(), WordSearch->Frm11P4.get(), WordSearch->Frm12P4.get()};
    case 28:
      if (!WordSearch) return {};
      return {WordSearch->Frm12P4.get(), WordSearch->Frm13P4.get()};
    default: return {};
  }
}

// Toggles on the item's ticked state: ticked means hide, unticked means show. Job 25 toggles
// Frm3P1 and mirrors its state on "Dati Iniz." rather than "Dati Elab.". Job 29 toggles the group
// toolbar, and "Esegui" is enabled only while that toolbar is hidden.
void TFrm1P4::MIDatiElabClick() {
  const int prog = ProgValue(P4().Prog);
  const bool shown = MIDatiElab->isChecked();
  if (prog == 25) {
    if (TFrm3P1* w = Frm3P1()) {
      if (shown) w->hide();
      else w->show();
    }
    MIDatiIniz->setChecked(!shown);
    SBDatiElab->setChecked(false);
    return;
  }
  if (prog == 29) {
    if (shown) GroupToolbar().Hide();
    else GroupToolbar().Show();
    MIDatiElab->setChecked(!shown);
    SBDatiElab->setChecked(!shown);
    MIEsegui->menuAction()->setEnabled(shown);
    return;
  }
  std::vector<QWidget*> views = DataViewsOf(prog);
  // Windows not created are dropped, so they are neither shown nor counted. With nothing left,
  // both check items are unticked and nothing opens.
  views.erase(std::remove(views.begin(), views.end(), nullptr), views.end());
  if (views.empty()) {
    MIDatiElab->setChecked(false);
    SBDatiElab->setChecked(false);
    return;
  }
  for (QWidget* v : views) {
    if (shown) v->hide();
    else {
      v->show();
      v->raise();
    }
  }
  // Hiding job 17's views also hides the output list, but showing them does not bring it back.
  if (shown && prog == 17)
    if (TFrm14P4* out = Frm14P4()) out->hide();
  MIDatiElab->setChecked(!shown);
  SBDatiElab->setChecked(!shown);
}

// trio is true for Frm3P4, Frm5P4 and Frm6P4: the items stay ticked while any of the three is
// still visible, and untick only when the last one closes.
void TFrm1P4::ViewClosed(bool trio) {
  if (trio) {
    int visible = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Frm3P4(), Frm5P4(), Frm6P4()})
      if (w && w->isVisible()) ++visible;
    if (visible > 0) return;
  }
  SBDatiElab->setChecked(false);
  MIDatiElab->setChecked(false);
}

// Called by Program4Windows once every window exists. Any window not created is skipped.
void TFrm1P4::HookViewCloseBoxes() {
  if (TFrm2P4* v = Frm2P4()) v->onClosed = [this] { ViewClosed(false); };
  if (TFrm4P4* v = Frm4P4()) v->onClosed = [this] { ViewClosed(false); };
  for (TDataView* v : std::initializer_list<TDataView*>{Frm3P4(), Frm5P4(), Frm6P4()})
    if (v) v->onClosed = [this] { ViewClosed(true); };
  // Closing these dialogs by their close box unticks "Dati Iniz.".
  for (TOKBottomDlg* d : std::initializer_list<TOKBottomDlg*>{Dlg1P4(), Dlg2P4(), Dlg3P4(), Dlg5P4()})
    if (d) d->onCloseBox = [this] { MIDatiIniz->setChecked(false); };
}

}  // namespace px
