// TFrm1P1: "Dati Iniz." (the start data of a run), "MatrLet" (the letter
// matrix) and "Dati Elab." (the data windows of the current job).
#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "archive_query/ui/start_data_window.h"
#include "archive_query/ui/word_search_context.h"
#include "filling/program1_state.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/main_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/n_definition_windows.h"

namespace px {

// The start data beside the window they go with (the words per length, or a
// run's statistics): right of it where the screen has room, else below it,
// else at the screen's right edge.
void PlaceStartData(const QWidget& counts, QWidget& start) {
  // The room is the available area of the screen showing the counts window; with no screen, a 1280
  // by 800 area at the origin is used.
  const QScreen* screen = counts.screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const QRect c = counts.frameGeometry();
  const QSize size = start.frameGeometry().size();
  // First choice: just right of the counts window, tops aligned; the +1 is there because
  // QRect::right() and bottom() are the last pixel inside, not one past it.
  QPoint at(c.right() + 1, c.top());
  // If the right side overflows, the window goes below instead, shifted left only as far as
  // needed. Example: counts spanning x 0..899, start 400 wide, room right edge 1279: 900 + 400 =
  // 1300 > 1280, so at = (min(0, 880), bottom + 1) = (0, bottom + 1).
  if (at.x() + size.width() > room.right() + 1) {
    at = QPoint(std::min(c.left(), room.right() + 1 - size.width()), c.bottom() + 1);
    // If below overflows too, the window sits at the screen's right edge, as low as it fits but
    // never above the room's top.
    if (at.y() + size.height() > room.bottom() + 1)
      at = QPoint(room.right() + 1 - size.width(), std::max(room.top(), room.bottom() + 1 - size.height()));
  }
  start.move(at);
}

// The menu check is the shown state: a click while checked hides both windows, otherwise it shows
// them.
void TFrm1P1::MIDatiInizClick() {
  TFrm3P1* counts = Frm3P1();
  TFrm6P1* start = Frm6P1();
  if (MIDatiIniz->isChecked()) {
    if (counts) counts->hide();
    if (start) start->hide();
    MIDatiIniz->setChecked(false);
    return;
  }
  // With FlgSoloFrm6P1 set only the start data window is shown, so nothing is placed beside the
  // counts window.
  const bool both = counts && start && !P1().FlgSoloFrm6P1;
  if (counts && !P1().FlgSoloFrm6P1) counts->show();
  if (start) {
    start->show();
    start->raise();
  }
  // The start data open beside the words per length, not over them.
  if (both) PlaceStartData(*counts, *start);
  MIDatiIniz->setChecked(true);
}

// The check flips even when the letter matrix window does not exist, so the item and the window
// can disagree until it is created.
void TFrm1P1::MIMatrLetClick() {
  TFrm4P1* w = Frm4P1();
  if (MIMatrLet->isChecked()) {
    if (w) w->hide();
    MIMatrLet->setChecked(false);
  } else {
    if (w) {
      w->show();
      w->raise();
    }
    MIMatrLet->setChecked(true);
  }
}

// Which windows count as the job's data follows P1().Prog; all of them are hidden or shown
// together, by the check state before the click.
void TFrm1P1::MIDatiElabClick() {
  const auto& p1 = P1();
  const bool shown = MIDatiElab->isChecked();
  std::vector<QWidget*> views;
  switch (p1.Prog) {
    case TProg::Px920203_: views = {Frm5P1()}; break;
    case TProg::Px960404_:
      if (FreeGridDataWindows) views = FreeGridDataWindows();
      break;
    case TProg::Px930903_:
      if (WordSearch) {
        if (p1.FlgSoloFrm12P4Frm8P4) views = {WordSearch->Frm12P4.get()};
        else views = {WordSearch->Frm9P4.get(), WordSearch->Frm11P4.get(), WordSearch->Frm12P4.get()};
      }
      break;
    case TProg::PxU0392_:
      if (WordSearch) views = {WordSearch->Frm12P4.get(), WordSearch->Frm13P4.get()};
      break;
    default: break;
  }
  // Windows not created yet drop out; with none left, the item and button are unchecked, so
  // neither marks a view as open.
  views.erase(std::remove(views.begin(), views.end(), nullptr), views.end());
  if (views.empty()) {
    MIDatiElab->setChecked(false);
    SBDatiElab->setChecked(false);
    return;
  }
  for (QWidget* v : views) {
    if (shown) {
      v->hide();
    } else {
      v->show();
      v->raise();
    }
  }
  // Hiding the run statistics also empties their duplicate-word combo, both its list and its typed
  // text.
  if (shown && p1.Prog == TProg::Px920203_)
    if (TFrm5P1* w = Frm5P1()) {
      w->CBParDup->clear();
      w->CBParDup->setEditText(QString());
    }
  // The menu item and the tool button are kept in step in every path.
  MIDatiElab->setChecked(!shown);
  SBDatiElab->setChecked(!shown);
}

// Does nothing until the free grid's code has installed FreeGridNextGrid.
void TFrm1P1::MISchemaSuccClick() {
  if (FreeGridNextGrid) FreeGridNextGrid();
}

void TFrm1P1::ViewClosed() {
  SBDatiElab->setChecked(false);
  MIDatiElab->setChecked(false);
}

// Needs every window to exist: windows not yet created get no hook and their close box leaves the
// menu checks set.
void TFrm1P1::HookViewCloseBoxes() {
  if (TFrm5P1* w = Frm5P1()) w->onClosed = [this] { ViewClosed(); };
  if (TFrm4P1* w = Frm4P1()) w->onClosed = [this] { MIMatrLet->setChecked(false); };
  // "Dati Iniz." covers two windows, so closing the start data unchecks it only when the counts
  // window is not visible either.
  if (TFrm6P1* w = Frm6P1())
    w->onClosed = [this] {
      const TFrm3P1* counts = Frm3P1();
      if (!counts || !counts->isVisible()) MIDatiIniz->setChecked(false);
    };
}

}  // namespace px
