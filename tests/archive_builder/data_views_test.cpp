// "Dati Elab." and "Dati Iniz." by job, the trio of schema views, and the
// drawn views' paint for a job that has no drawing.
#include <QAction>
#include <QToolButton>

#include <QMouseEvent>

#include "archive_builder/ui/best_words2_dialog.h"
#include "archive_builder/ui/cell_letters_view.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "archive_builder/ui/index_view.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/word_search_context.h"
#include "platform/ui/caption_width.h"
#include "program4_fixture.h"

namespace pxtest {
namespace {

void SetProg(int prog) { px::P4().Prog = px::ProgFromValue(prog); }

TEST_F(Program4, DataViewsOfTheCurrentJob) {
  Start();
  auto& m = main();
  m.SetJobIdleCommands();
  const struct {
    int prog;
    std::vector<QWidget*> views;
  } cases[] = {
      {7, {px::Frm3P4(), px::Frm5P4(), px::Frm6P4()}},
      {10, {px::Frm4P4()}},
      {18, {px::Frm3P4()}},
      {22, {px::Frm2P4()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prog);
    SetProg(c.prog);
    m.MIDatiElabClick();
    for (QWidget* v : c.views) EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(m.MIDatiElab->isChecked());
    EXPECT_TRUE(m.SBDatiElab->isChecked());
    m.MIDatiElabClick();
    for (QWidget* v : c.views) EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(m.MIDatiElab->isChecked());
    EXPECT_FALSE(m.SBDatiElab->isChecked());
  }
  // Schema 3 has no views: nothing shows and the button stays released.
  SetProg(33);
  m.MIDatiElabClick();
  EXPECT_FALSE(m.SBDatiElab->isChecked());
  EXPECT_FALSE(m.MIDatiElab->isChecked());
  // Hiding the views of step 7 also hides the output list.
  SetProg(17);
  m.MIDatiElabClick();
  px::Frm14P4()->show();
  m.MIDatiElabClick();
  EXPECT_FALSE(px::Frm14P4()->isVisible());
  EXPECT_FALSE(px::Frm5P4()->isVisible());
}

TEST_F(Program4, ClosingOneOfTheTrioKeepsDatiElabWhileAnotherShows) {
  Start();
  auto& m = main();
  SetProg(8);
  m.MIDatiElabClick();
  px::Frm5P4()->close();
  EXPECT_TRUE(m.MIDatiElab->isChecked());
  px::Frm6P4()->close();
  EXPECT_TRUE(m.MIDatiElab->isChecked());
  px::Frm3P4()->close();
  EXPECT_FALSE(m.MIDatiElab->isChecked());
  EXPECT_FALSE(m.SBDatiElab->isChecked());
  // A view outside the trio releases at once.
  SetProg(22);
  m.MIDatiElabClick();
  px::Frm2P4()->close();
  EXPECT_FALSE(m.MIDatiElab->isChecked());
}

TEST_F(Program4, DrawnViewsPaintOnlyWhatTheJobDraws) {
  Start();
  px::TFrm5P4* letters = px::Frm5P4();
  px::TFrm6P4* counts = px::Frm6P4();
  int drawn = 0;
  letters->Canvas->SetDrawing(7, [&](QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::gray);
    ++drawn;
  });
  letters->show();
  counts->show();
  SetProg(33);  // no drawing: nothing painted, no message
  letters->Canvas->grab();
  counts->resize(300, 300);
  counts->Image1->grab();
  EXPECT_EQ(drawn, 0);
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
  SetProg(7);
  letters->Canvas->grab();
  counts->resize(320, 320);
  counts->Image1->grab();
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Program4, DatiInizShowsTheStartDataAtStart) {
  Start();
  auto& m = main();
  // Prog 25: the start-data window, not modal; the item follows it.
  m.MIDatiInizClick();
  EXPECT_TRUE(m.MIDatiIniz->isChecked());
  m.MIDatiInizClick();
  EXPECT_FALSE(m.MIDatiIniz->isChecked());
  // A job without a dialog here leaves the item unchecked.
  SetProg(33);
  m.MIDatiInizClick();
  EXPECT_FALSE(m.MIDatiIniz->isChecked());
}

TEST_F(Program4, DatiInizShowsTheWordSearchDialogs) {
  Start();
  auto& m = main();
  ASSERT_NE(m.WordSearch, nullptr);
  const struct {
    int prog;
    QDialog* dialog;
  } cases[] = {
      {6, m.WordSearch->Dlg7P4.get()},
      {28, m.WordSearch->Dlg10P4.get()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prog);
    SetProg(c.prog);
    QDialog* shown = nullptr;
    WhenDialogShows([&](QDialog* d) {
      shown = d;
      d->reject();
    });
    m.MIDatiInizClick();
    EXPECT_EQ(shown, c.dialog);
    EXPECT_TRUE(m.MIDatiIniz->isChecked());
    m.MIDatiInizClick();
    EXPECT_FALSE(m.MIDatiIniz->isChecked());
  }
}

// The schema 2 dialog keeps its size with long folders: they are cut in the
// middle, their whole path the hint.
TEST_F(Program4, Schema2DialogKeepsItsSizeWithLongFolders) {
  Start();
  px::TDlg1P4* d = px::Dlg1P4();
  const std::string folder = "/" + std::string(200, 'x') + "/Dati/N/G1/";
  for (px::TFolderLabel* l : {d->Label1, d->Label2, d->Label3, d->Label7}) l->SetCaption(" " + folder);
  d->show();
  d->adjustSize();
  QApplication::processEvents();
  EXPECT_GE(d->height(), 228);
  EXPECT_LE(d->height(), 370);
  EXPECT_GE(d->width(), 210);
  EXPECT_LE(d->width(), 340);
  EXPECT_EQ(d->Label1->Caption(), " " + folder);
  EXPECT_LT(d->Label1->text().size(), int(folder.size()));
  d->hide();
}

// The data views too take the room of the caption a job gives them, as far
// as their own size limits allow.
TEST_F(Program4, DataViewsShowTheirWholeCaption) {
  Start();
  const struct {
    QWidget* view;
    const char* caption;
    int widest;  // the view's own limit
  } cases[] = {
      {px::Frm3P4(), "Frm3P4-Crea Archivi per Schema 2", 370},
      {px::Frm3P4(), "Frm3P4-Cerca Parole Migliori 2", 370},
      {px::Frm4P4(), "Frm4P4-Crea Indice Archivi per Schema", QWIDGETSIZE_MAX},
      {px::Frm5P4(), "Frm5P4-Crea Archivi per Schema 1", 330},
      {px::Frm6P4(), "Frm6P4-Crea Archivi per Schema 1", 400},
      {px::Frm2P4(), "Frm2P4-Crea Archivi Parole Troncate", 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    c.view->show();
    c.view->setWindowTitle(c.caption);
    QApplication::processEvents();
    EXPECT_GE(c.view->minimumWidth(), std::min(px::CaptionWidth(c.view), c.widest));
    EXPECT_GE(c.view->width(), c.view->minimumWidth());
    EXPECT_LE(c.view->width(), c.widest);
    c.view->hide();
  }
}

// Each step dialog is wide enough for its whole caption in the title bar,
// also after its caption changes to a longer one; a folder too long for its
// label is cut there and shown whole as the label's hint.
TEST_F(Program4, StepDialogsShowTheirWholeCaption) {
  Start();
  const struct {
    px::TOKBottomDlg* dialog;
    const char* caption;
  } cases[] = {
      {px::Dlg5P4(), "Dlg5P4-Crea Archivi per Schema 1 [1/7]"},
      {px::Dlg6P4(), "Dlg6P4-Crea Archivi per Schema 1 [2/7]"},
      {px::Dlg3P4(), "Dlg3P4-Crea Indice Archivi per Schema [1/2]"},
      {px::Dlg4P4(), "Dlg4P4-Crea Archivi per Schema 1 [3/7]"},
      {px::Dlg4P4(), "Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]"},
      {px::Dlg2P4(), "Dlg2P4-Crea Archivi Parole Troncate"},
      {px::Dlg0P4(), "Dlg0P4-Cerca Parole Migliori 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    c.dialog->SetCaption(c.caption);
    c.dialog->show();
    QApplication::processEvents();
    EXPECT_GE(c.dialog->width(), px::CaptionWidth(c.dialog));
    EXPECT_GE(c.dialog->minimumWidth(), px::CaptionWidth(c.dialog)) << "nor can the user narrow it further";
    c.dialog->hide();
  }

  px::TDlg5P4* d = px::Dlg5P4();
  const std::string folder = "/" + std::string(200, 'x') + "/Dati/C/DS/";
  d->Label2->SetCaption(folder);
  d->show();
  QApplication::processEvents();
  EXPECT_LT(d->Label2->text().size(), int(folder.size()));
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), d->Label2->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(d->Label2, &move);
  EXPECT_EQ(d->Label2->toolTip().toStdString(), folder);
  d->hide();
}

}  // namespace
}  // namespace pxtest
