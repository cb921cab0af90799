// What the user can reach while a run of program 1 goes on: nothing that
// writes a grid or a group. The group toolbar stays hidden and every write
// command off through every show, resize and state change of the editor,
// and the keys, clicks and drops that reach the windows leave the input
// group as it was.
#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <set>

#include "filling/free_grid_candidates.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "grid/grid_group_file.h"
#include "grid/letter_code.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

// Watches the windows during a run: at every caption the editor takes (each
// grid read, each first attempt) and at every pump, the editor is resized and shown
// again, the toolbar and the write commands are checked, and a user's keys,
// clicks and a dropped file are sent to the windows.
class RunWatcher : public QObject {
 public:
  RunWatcher(px::TFrm1P1& m, std::function<bool()> inputIntact) : m_(m), intact_(std::move(inputIntact)) {
    px::FrmSch()->installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, [this] { Poke(); });
    timer_.start(0);
  }
  int pokes = 0;
  std::set<std::string> captions;  // the editor's captions seen while the run went on
  std::vector<std::string> faults;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // At once: the run goes on from there as from a pump of its own.
    if (e->type() == QEvent::WindowTitleChange) Poke();
    return QObject::eventFilter(o, e);
  }

 private:
  void Fault(const std::string& what) {
    if (faults.size() < 20) faults.push_back(what + " at " + px::FrmSch()->Caption());
  }

  void Poke() {
    if (!m_.JobRunning() || inPoke_) return;
    inPoke_ = true;
    ++pokes;
    px::TFrmSch* editor = px::FrmSch();
    px::TDlgApriGrSch* bar = px::DlgApriGrSch();
    captions.insert(editor->Caption());
    // What the window manager and the views do to the editor.
    editor->resize(editor->width() + (pokes % 2 ? 9 : -9), editor->height() + (pokes % 2 ? 5 : -5));
    QShowEvent show;
    QApplication::sendEvent(editor, &show);
    QEvent state(QEvent::WindowStateChange);
    QApplication::sendEvent(editor, &state);
    m_.MISchema->trigger();
    m_.MISchema->trigger();
    editor->activateWindow();
    QApplication::processEvents();
    if (bar->isVisible()) Fault("group toolbar shown");
    const std::pair<const char*, bool> commands[] = {
        {"SBSave", m_.SBSave->isEnabled()},         {"MISalva", m_.MISalva->isEnabled()},
        {"MISalvaConNome", m_.MISalvaConNome->isEnabled()}, {"MIApri", m_.MIApri->isEnabled()},
        {"SBApri", m_.SBApri->isEnabled()},         {"MINuovo", m_.MINuovo->isEnabled()},
        {"SBNuovo", m_.SBNuovo->isEnabled()},       {"MIChiudiSch", m_.MIChiudiSch->isEnabled()},
        {"BScheSuc", bar->BScheSuc->isEnabled() && bar->isEnabled()},
    };
    for (const auto& [name, on] : commands)
      if (on) Fault(std::string(name) + " on");

    // A user's keys and clicks: the toolbar's step, a grid cell typed into
    // and double-clicked, Ctrl+S, File > Chiudi, a grid file dropped.
    bar->BScheSucClick();
    QTest::mouseClick(bar->BScheSuc, Qt::LeftButton);
    px::TStringGrid* grid = editor->StringGrid1;
    grid->setFocus();
    QTest::keyClicks(grid, "QQ");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 0)).center());
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    for (QAction* a : {m_.MISalva, m_.MISalvaConNome, m_.MIChiudiSch}) a->trigger();
    QTest::mouseClick(m_.SBSave, Qt::LeftButton);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(px::FD().GridFolder + "PxSche00.pxs"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &drop);
    if (!intact_()) Fault("input group written");
    inPoke_ = false;
  }

  px::TFrm1P1& m_;
  std::function<bool()> intact_;
  QTimer timer_;
  bool inPoke_ = false;
};

// A group of three free grids, each a partial word among "?" cells.
px::TMatr2020 FreeGridRecord() {
  const std::vector<std::string> rows = {"?????", "?CAT?", "?????"};
  px::TMatr2020 grid{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 5; ++c) grid[r][c] = px::Byte(rows[size_t(r - 1)][size_t(c - 1)]);
  const px::TVetB20 vori{0, 1, 2, 3};
  return px::GroupRecordFromGrid(grid, 3, 5, vori);
}

TEST_F(Program1, DuringAFreeGridGroupRunNothingWritesTheGroup) {
  const std::string path = dir.path + "Schemi/PxGrSchI.pxs";
  const px::TMatr2020 record = FreeGridRecord();
  WriteFile(path, px::GroupRecordBytes({record, record, record}));
  const std::string before = ReadFile(path);
  Start();
  auto& m = main();
  nextPath = path;
  m.MIApriClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
  ASSERT_TRUE(px::DlgApriGrSch()->isVisible());
  px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SENumSchRisMax->setValue(500);
  progress->SETotScheGen->setValue(60);
  onDialog = [](QDialog& d) { EXPECT_TRUE(static_cast<px::TDlg1P3&>(d).RBGrSche->isChecked()); };
  boxes.defaultAnswer = px::mrYes;  // a question on saving would write
  RunWatcher watcher(m, [&] { return ReadFile(path) == before; });
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(boxes.last().text, "Elaborazione terminata.");
  EXPECT_GT(watcher.pokes, 3);
  EXPECT_TRUE(watcher.captions.count("PxGrSchI[   3]")) << "the run reached the third grid";
  EXPECT_EQ(watcher.faults, std::vector<std::string>{});
  EXPECT_FALSE(Shown(boxes, "modificato"));
  EXPECT_TRUE(ReadFile(path) == before);
  // After the run the toolbar and the commands are back, on the results.
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchO[1]");
  EXPECT_TRUE(px::DlgApriGrSch()->isVisible());
  EXPECT_TRUE(px::DlgApriGrSch()->isEnabled());
  EXPECT_TRUE(m.MISalvaConNome->isEnabled());
  EXPECT_TRUE(m.MIChiudiSch->isEnabled());
  EXPECT_FALSE(m.SBSave->isEnabled());
}

// A group run that stops on its second grid before any attempt (its partial
// word has no candidate) shows that grid as its record holds it, with the
// toolbar on it: a change saved afterwards goes into that record alone.
TEST_F(Program1, AGroupRunStoppedBeforeAGridsAttemptsLeavesTheToolbarOnThatGrid) {
  const std::string path = dir.path + "Schemi/PxGrSchI.pxs";
  px::TMatr2020 second = FreeGridRecord();
  for (int c = 2; c <= 4; ++c) second[2][c] = px::Byte(px::EncodeLetter('Q'));
  WriteFile(path, px::GroupRecordBytes({FreeGridRecord(), second}));
  const std::string before = ReadFile(path);
  Start();
  auto& m = main();
  nextPath = path;
  m.MIApriClick();
  px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SETotScheGen->setValue(3);
  m.MIElabSchemaLiberoClick();
  px::TFrmSch* editor = px::FrmSch();
  ASSERT_EQ(editor->Caption(), "PxGrSchI[2]");
  EXPECT_TRUE(px::DlgApriGrSch()->isVisible());
  EXPECT_EQ(px::DlgApriGrSch()->CBCtrTMR->currentText().toStdString(), "2 di 2");
  EXPECT_EQ(px::GS().CurrentGrid[2][3], px::Byte(px::EncodeLetter('Q')));
  EXPECT_FALSE(m.SBSave->isEnabled());
  EXPECT_TRUE(ReadFile(path) == before);
  // A change of the grid shown, saved: its own record takes it.
  px::GS().CurrentGrid[1][1] = px::kBlack;
  editor->CtrlProgettoEAbil();
  m.MISalva->trigger();
  const std::string after = ReadFile(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(after.substr(0, px::kGridRecordSize) == before.substr(0, px::kGridRecordSize));
  EXPECT_EQ(px::Byte(after[px::kGridRecordSize + 37 + 1]), px::kBlack);
}

// "-2-" from the group's second grid: while it runs the group file is the
// group as read or, once the run wrote its grids, those grids.
TEST_F(Program1, DuringAFixedGroupRunNothingWritesTheGroup) {
  const std::string path = dir.path + "Schemi/PxGrSchI.pxs";
  WriteFile(path, EmptyGridGroup(3));
  const std::string before = ReadFile(path);
  Start();
  auto& m = main();
  nextPath = path;
  m.MIApriClick();
  px::DlgApriGrSch()->BScheSucClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[2]");
  onDialog = [](QDialog& d) { ASSERT_TRUE(static_cast<px::TDlg1P1&>(d).RBTE2->isChecked()); };
  boxes.defaultAnswer = px::mrYes;
  const std::string output = dir.path + "Schemi/PxGrSchO.pxs";
  RunWatcher watcher(m, [&] {
    const std::string now = ReadFile(path);
    return now == before || now == ReadFile(output);
  });
  m.MIElabSchemaFissoClick();
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
  EXPECT_GE(watcher.pokes, 2);
  EXPECT_EQ(watcher.faults, std::vector<std::string>{});
  EXPECT_FALSE(Shown(boxes, "modificato"));
  EXPECT_TRUE(ReadFile(dir.path + "Schemi/PxGrSchI.Bak") == before);
  EXPECT_EQ(ReadFile(path).size(), 2u * px::kGridRecordSize);
  EXPECT_TRUE(px::DlgApriGrSch()->isVisible());
  EXPECT_TRUE(px::DlgApriGrSch()->BScheSuc->isEnabled());
}

}  // namespace
}  // namespace pxtest
