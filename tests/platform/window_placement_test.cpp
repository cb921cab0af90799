// Where windows open: the main bar at the top left, the editor under it, the
// data windows beside the editor, dialogs over their owner, everything inside
// the screen's available area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <memory>

#include "platform/ui/window_placement.h"

namespace {

class WindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override { filter.reset(px::InstallWindowPlacement()); }
  void TearDown() override {
    windows.clear();
    filter.reset();
  }
  template <class W = QWidget>
  W& Window(const char* name, int width, int height) {
    auto w = std::make_unique<W>();
    w->setObjectName(name);
    w->resize(width, height);
    W& ref = *w;
    windows.push_back(std::move(w));
    return ref;
  }
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static bool Inside(const QWidget& w) { return Available().contains(w.frameGeometry()); }
  void DialogBesideTheEditor(const char* name);

  std::unique_ptr<QObject> filter;
  std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(WindowPlacement, EachWindowOpensWhereItsKindBelongsInsideTheScreen) {
  const QRect a = Available();
  auto& bar = Window<QMainWindow>("Frm1P1", 300, 40);
  bar.show();
  // At the top left, with room for a title bar not framed yet.
  EXPECT_EQ(bar.x(), a.left());
  EXPECT_LE(bar.y() - a.top(), 30);

  auto& editor = Window("FrmSch", 260, 220);
  editor.show();
  EXPECT_EQ(editor.x(), a.left());
  EXPECT_GT(editor.y(), bar.frameGeometry().bottom());

  // Data windows beside the editor, each further one a little lower.
  auto& stats = Window("Frm5P1", 200, 150);
  stats.show();
  EXPECT_GT(stats.x(), editor.frameGeometry().right());
  EXPECT_EQ(stats.y(), editor.y());
  auto& matrix = Window("Frm4P1", 200, 150);
  matrix.show();
  EXPECT_GT(matrix.y(), stats.y());
  for (QWidget* w : {static_cast<QWidget*>(&bar), &editor, &stats, &matrix}) EXPECT_TRUE(Inside(*w)) << w->objectName().toStdString();

  // Too wide for the room beside the editor: at the right edge, inside.
  auto& wide = Window("Frm14P4", a.width() - 100, 120);
  wide.show();
  EXPECT_TRUE(Inside(wide));

  // Shown again after the user moved it: it stays there.
  stats.hide();
  stats.move(a.left() + 5, a.top() + 300);
  stats.show();
  EXPECT_EQ(stats.pos(), QPoint(a.left() + 5, a.top() + 300));
}

// A 13x13 grid's editor with the statistics and the start data beside it:
// no data window reaches into the editor, and when the editor grows, those
// it would cover move beside it again; one the user moved stays put.
TEST_F(WindowPlacement, DataWindowsStayBesideTheEditor) {
  const QRect a = Available();
  auto& bar = Window<QMainWindow>("Frm1P1", 300, 40);
  bar.show();
  auto& editor = Window("FrmSch", 250, 260);
  editor.show();
  auto& stats = Window("Frm5P1", 200, 150);
  auto& start = Window("Frm6P1", 200, 150);
  auto& help = Window("FrmGuida", 220, 200);
  for (QWidget* w : {&stats, &start, &help}) {
    w->show();
    EXPECT_FALSE(w->frameGeometry().intersects(editor.frameGeometry())) << w->objectName().toStdString();
    EXPECT_TRUE(Inside(*w));
  }
  EXPECT_GT(start.y(), stats.y());
  EXPECT_GT(help.y(), start.y());

  // Shown again, a window takes the first free place.
  stats.hide();
  start.hide();
  start.show();
  EXPECT_EQ(start.pos(), QPoint(editor.frameGeometry().right() + 1, editor.y()));

  auto& moved = Window("Frm4P1", 100, 80);
  moved.show();
  const QPoint userPlace = editor.frameGeometry().center();
  moved.move(userPlace);
  editor.resize(a.width() / 2, 300);
  QApplication::processEvents();
  for (QWidget* w : {&start, &help})
    EXPECT_FALSE(w->frameGeometry().intersects(editor.frameGeometry())) << w->objectName().toStdString();
  EXPECT_EQ(moved.pos(), userPlace);
}

// With no window active (no window manager hands out focus, or the window
// that was active has closed), a dialog without a parent opens over the
// program's main bar, not in the middle of the screen.
TEST_F(WindowPlacement, ADialogWithoutOwnerOpensOverTheMainBar) {
  auto& bar = Window<QMainWindow>("Frm1P2", 300, 40);
  bar.show();
  auto& words = Window("FrmDBP2", 200, 150);
  words.show();
  words.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&words));
  words.hide();
  QApplication::processEvents();
  ASSERT_NE(QApplication::activeWindow(), &bar);
  QDialog step;
  step.setObjectName("Dlg4P4");
  step.resize(200, 120);
  step.show();
  EXPECT_LE(std::abs(step.frameGeometry().center().x() - bar.frameGeometry().center().x()), 2);
  EXPECT_TRUE(Inside(step));
}

TEST_F(WindowPlacement, DialogsOpenOverTheirOwnerAndBoxesBesideTheGrid) {
  const QRect a = Available();
  auto& bar = Window<QMainWindow>("Frm1P2", 300, 40);
  bar.show();
  auto& editor = Window("FrmSch", 260, 220);
  editor.show();

  QDialog dialog(&editor);
  dialog.resize(120, 80);
  dialog.show();
  EXPECT_LE(std::abs(dialog.frameGeometry().center().x() - editor.frameGeometry().center().x()), 2);
  EXPECT_TRUE(Inside(dialog));
  dialog.hide();

  // "Salva schema elaborato!" asked from the editor: it leaves the grid free.
  QMessageBox box(QMessageBox::Question, "Informazione", "Salva schema elaborato!",
                  QMessageBox::Yes | QMessageBox::No, &editor);
  box.show();
  QApplication::processEvents();
  EXPECT_FALSE(box.frameGeometry().intersects(editor.frameGeometry()));
  EXPECT_TRUE(Inside(box));
  box.hide();

  // Dialogs designed for the middle of the screen.
  QDialog centred(&bar);
  centred.setObjectName("Dlg2P3");
  centred.resize(306, 102);
  centred.show();
  EXPECT_LE((centred.frameGeometry().center() - a.center()).manhattanLength(), 40);
  centred.hide();

  // A window its own code placed keeps that place.
  auto& own = Window("Frm2PPx", 100, 100);
  own.move(a.left() + 7, a.top() + 9);
  own.show();
  EXPECT_EQ(own.pos(), QPoint(a.left() + 7, a.top() + 9));
}

// A step dialog narrower than its caption opens wide enough for the caption
// beside the title bar's buttons, where the window manager would cut it in
// the middle; a window whose width is fixed keeps it.
TEST_F(WindowPlacement, AWindowOpensWideEnoughForItsCaption) {
  auto& bar = Window<QMainWindow>("Frm1P4", 300, 40);
  bar.show();
  QDialog step(&bar);
  step.setObjectName("Dlg5P4");
  step.setWindowTitle("Dlg5P4-Crea Archivi per Schema 1 [1/7]");
  step.resize(328, 347);
  step.show();
  QFont bold = step.font();
  bold.setBold(true);
  EXPECT_GT(step.width(), QFontMetrics(bold).horizontalAdvance(step.windowTitle()) + 60);
  EXPECT_EQ(step.height(), 347);
  EXPECT_TRUE(Inside(step));
  step.hide();

  QDialog fixed(&bar);
  fixed.setWindowTitle(step.windowTitle());
  fixed.setFixedSize(200, 100);
  fixed.show();
  EXPECT_EQ(fixed.size(), QSize(200, 100));
}

// The free grid's options dialog loads the start grid it offers into the
// editor, the step dialogs, schema 2's dialog, program 2's layout options
// and its archive search work on the grid it shows, and "Nuovo Schema" asks
// about the grid it replaces: each opens beside the editor, moves beside it
// again when the editor grows, and where the screen has no room beside it,
// keeps to the right edge.
TEST_F(WindowPlacement, TheDialogsAboutTheEditorsGridOpenBesideIt) {
  for (const char* name :
       {"Dlg1P3", "Dlg5P4", "Dlg6P4", "Dlg4P4", "Dlg1P2", "Dlg1P4", "Dlg2P2", "Dlg4P2", "DlgNewSch"}) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    DialogBesideTheEditor(name);
  }
}

// A step dialog keeps the data window beside the editor in view (program
// 2's word list while the first step of its chain asks).
TEST_F(WindowPlacement, AStepDialogKeepsTheDataWindowBesideTheEditorInView) {
  auto& bar = Window<QMainWindow>("Frm1P2", 300, 40);
  bar.show();
  auto& editor = Window("FrmSch", 200, 150);
  editor.show();
  auto& list = Window("Frm9P2", 260, 360);
  list.show();
  auto& step = Window<QDialog>("Dlg4P4", 300, 280);
  step.show();
  EXPECT_FALSE(step.frameGeometry().intersects(list.frameGeometry()));
  EXPECT_FALSE(step.frameGeometry().intersects(editor.frameGeometry()));
  EXPECT_EQ(step.frameGeometry().left(), list.frameGeometry().right() + 1);
  EXPECT_TRUE(Inside(step));
}

void WindowPlacement::DialogBesideTheEditor(const char* name) {
  const QRect a = Available();
  auto& bar = Window<QMainWindow>("Frm1P1", 300, 40);
  bar.show();
  auto& editor = Window("FrmSch", 260, 220);
  editor.show();
  auto& options = Window<QDialog>(name, 278, 330);
  options.show();
  EXPECT_FALSE(options.frameGeometry().intersects(editor.frameGeometry()));
  EXPECT_EQ(options.frameGeometry().left(), editor.frameGeometry().right() + 1);
  EXPECT_EQ(options.y(), editor.y());
  EXPECT_TRUE(Inside(options));

  editor.resize(a.width() / 2, 300);
  QApplication::processEvents();
  EXPECT_FALSE(options.frameGeometry().intersects(editor.frameGeometry()));
  EXPECT_TRUE(Inside(options));
  options.hide();

  editor.resize(a.width() - 20, 300);
  options.show();
  EXPECT_EQ(options.frameGeometry().right(), a.right());
  EXPECT_TRUE(Inside(options));
}

}  // namespace
