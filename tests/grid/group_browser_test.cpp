// The group toolbar: stepping through the grids of a group file in the
// editor, its buttons and counter, and saving a changed grid back into the
// record it came from.
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "editor_test_host.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/grid_group_file.h"
#include "platform/silent_abort.h"

namespace pxtest {
namespace {

using px::GroupState;
using px::GS;

// A group record: a 2 x 3 grid whose first cell names the record.
std::string Record(char mark) {
  px::TMatr2020 m;
  for (auto& row : m) row.fill(' ');
  for (int k = 0; k < px::kMatrixSide; ++k) m[0][k] = m[k][0] = px::kBlack;
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 3; ++c) m[r][c] = '+';
    m[r][4] = px::kEdge;
  }
  for (int c = 1; c <= 4; ++c) m[3][c] = px::kEdge;
  m[1][1] = px::Byte(mark);
  return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

class GroupBrowser : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Open("Prima.pxs", {"+++"});
    toolbar = std::make_unique<px::TDlgApriGrSch>();
  }
  void TearDown() override {
    toolbar.reset();
    px::CloseGridGroups();
    EditorTest::TearDown();
  }

  // A group of n records marked A, B, C, ... opened in the editor.
  void OpenGroup(int n, const std::string& name = "PxGrSchI.pxs") {
    std::string bytes;
    for (int k = 0; k < n; ++k) bytes += Record(char('A' + k));
    WriteFile(SchemiFolder() + name, bytes);
    editor->CaricaPxGrSchDaFile(SchemiFolder() + name);
  }

  // The mark of record k as stored in the file.
  char StoredMark(int k, const std::string& name = "PxGrSchI.pxs") const {
    return ReadFile(SchemiFolder() + name)[size_t(k) * 1369 + 38];
  }

  void Pick(int item) {
    toolbar->CBCtrTMR->setCurrentIndex(item);
    toolbar->CBCtrTMRChange(toolbar->CBCtrTMR);
  }

  // Types a letter into the shown grid's cell (2, 3).
  void Change(Qt::Key key) {
    Select(2, 3);
    Key(key);
    ASSERT_TRUE(host.SaveEnabled());
  }

  std::unique_ptr<px::TDlgApriGrSch> toolbar;
};

TEST_F(GroupBrowser, OpeningAGroupShowsItsFirstGridAndFillsTheCounter) {
  OpenGroup(12);
  EXPECT_EQ(GroupState().TotSche, 12);
  ASSERT_EQ(toolbar->CBCtrTMR->count(), 12);
  EXPECT_EQ(toolbar->CBCtrTMR->itemText(0).toStdString(), "1 di 12");
  EXPECT_EQ(toolbar->CBCtrTMR->itemText(11).toStdString(), "12 di 12");
  EXPECT_EQ(toolbar->CBCtrTMR->currentIndex(), 0);
  EXPECT_EQ(editor->Caption(), "PxGrSchI[1]");
  EXPECT_EQ(editor->PageControl1->tabText(0).toStdString(), "PxGrSchI[1]");
  EXPECT_EQ(Cell(1, 1), 'A');
  EXPECT_FALSE(toolbar->BSchePrec->isEnabled());
  EXPECT_TRUE(toolbar->BScheSuc->isEnabled());
  EXPECT_TRUE(toolbar->isVisible());
  EXPECT_FALSE(host.SaveEnabled());
  // The editor keeps the shown grid in its tab.
  EXPECT_EQ(editor->TabGrids[0].Cells[1][1], 'A');
}

// The group's own name captions every grid, the first one included, and a
// save prompt after a step names the grid that was on screen.
TEST_F(GroupBrowser, AnOutputGroupIsNamedFromItsFirstGrid) {
  OpenGroup(3, "PxGrSchO.pxs");
  EXPECT_EQ(editor->Caption(), "PxGrSchO[1]");
  EXPECT_EQ(editor->NomeSchema, "PxGrSchO[1]");
  EXPECT_EQ(editor->PageControl1->tabText(0).toStdString(), "PxGrSchO[1]");
  toolbar->BScheSuc->click();
  EXPECT_EQ(editor->Caption(), "PxGrSchO[2]");
  Change(Qt::Key_Z);
  MessageRecorder boxes;
  boxes.answers = {px::mrNo};
  toolbar->BScheSuc->click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("\"PxGrSchO[2]\""), std::string::npos) << boxes.last().text;
  EXPECT_EQ(editor->Caption(), "PxGrSchO[3]");
}

TEST_F(GroupBrowser, PickingTheThirdItemShowsRecordTwo) {
  OpenGroup(12);
  Pick(2);
  EXPECT_EQ(GroupState().CtrTMR, 2);
  EXPECT_EQ(Cell(1, 1), 'C');
  EXPECT_EQ(editor->Caption(), "PxGrSchI[3]");
  EXPECT_EQ(editor->NomeSchema, "PxGrSchI[3]");
  EXPECT_TRUE(toolbar->BSchePrec->isEnabled());
  EXPECT_TRUE(toolbar->BScheSuc->isEnabled());
}

TEST_F(GroupBrowser, ButtonsStepAndStopAtTheEndsWithABeep) {
  OpenGroup(3);
  toolbar->BScheSuc->click();
  EXPECT_EQ(Cell(1, 1), 'B');
  EXPECT_EQ(toolbar->CBCtrTMR->currentIndex(), 1);
  EXPECT_TRUE(toolbar->BSchePrec->isEnabled());
  EXPECT_TRUE(toolbar->BScheSuc->isEnabled());
  const long beeps = px::BeepCount();
  toolbar->BScheSuc->click();  // from the last-but-one record
  EXPECT_EQ(Cell(1, 1), 'C');
  EXPECT_EQ(editor->Caption(), "PxGrSchI[3]");
  EXPECT_FALSE(toolbar->BScheSuc->isEnabled());
  EXPECT_TRUE(toolbar->BSchePrec->isEnabled());
  EXPECT_GT(px::BeepCount(), beeps);
  toolbar->BSchePrec->click();
  toolbar->BSchePrec->click();
  EXPECT_EQ(Cell(1, 1), 'A');
  EXPECT_FALSE(toolbar->BSchePrec->isEnabled());
  EXPECT_TRUE(toolbar->BScheSuc->isEnabled());
  // Steps past either end do nothing.
  toolbar->BSchePrecClick();
  EXPECT_EQ(GroupState().CtrTMR, 0);
}

TEST_F(GroupBrowser, AGroupOfOneGridDisablesBothButtons) {
  OpenGroup(1);
  const long beeps = px::BeepCount();
  toolbar->CBCtrTMRChange(nullptr);
  EXPECT_FALSE(toolbar->BSchePrec->isEnabled());
  EXPECT_FALSE(toolbar->BScheSuc->isEnabled());
  EXPECT_GT(px::BeepCount(), beeps);
}

TEST_F(GroupBrowser, StepsSaveAChangedGridIntoTheRecordItCameFrom) {
  OpenGroup(4);
  Change(Qt::Key_Z);
  {
    MessageRecorder boxes;
    boxes.answers = {px::mrYes};
    toolbar->BScheSuc->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.last().text.find("PxGrSchI[1]"), std::string::npos);
  }
  EXPECT_EQ(Cell(1, 1), 'B');
  EXPECT_EQ(Row(2), "+++");
  EXPECT_FALSE(host.SaveEnabled());
  auto stored = ReadFile(SchemiFolder() + "PxGrSchI.pxs");
  EXPECT_EQ(stored[2 * 37 + 3], 'Z');            // record 0, cell (2, 3)
  EXPECT_EQ(stored[1369 + 2 * 37 + 3], '+');     // record 1 untouched
  // Backwards the same: the record left behind is the one written.
  Change(Qt::Key_Y);
  MessageRecorder boxes;
  boxes.answers = {px::mrYes};
  toolbar->BSchePrec->click();
  stored = ReadFile(SchemiFolder() + "PxGrSchI.pxs");
  EXPECT_EQ(stored[1369 + 2 * 37 + 3], 'Y');
  EXPECT_EQ(Cell(1, 1), 'A');
  EXPECT_EQ(Row(2), "++Z");
}

TEST_F(GroupBrowser, CancelKeepsTheShownGridAndItsNumber) {
  OpenGroup(4);
  Change(Qt::Key_Z);
  MessageRecorder boxes;
  boxes.answers = {px::mrCancel, px::mrCancel};
  toolbar->BScheSuc->click();
  EXPECT_EQ(GroupState().CtrTMR, 0);
  EXPECT_EQ(GroupState().PiuOMenoUno, 0);
  EXPECT_EQ(toolbar->CBCtrTMR->currentIndex(), 0);
  EXPECT_EQ(editor->Caption(), "PxGrSchI[1]");
  EXPECT_EQ(Row(2), "++Z");
  EXPECT_TRUE(host.SaveEnabled());
  // The same from the list.
  Pick(3);
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(GroupState().CtrTMR, 0);
  EXPECT_EQ(toolbar->CBCtrTMR->currentIndex(), 0);
  EXPECT_EQ(Cell(1, 1), 'A');
  EXPECT_EQ(Row(2), "++Z");
  EXPECT_FALSE(toolbar->BSchePrec->isEnabled());
  EXPECT_EQ(StoredMark(3), 'D');
}

TEST_F(GroupBrowser, PickingAnotherRecordSavesTheShownOneNeverAnother) {
  OpenGroup(6);
  toolbar->BScheSuc->click();  // record 1 on screen, the last step forward
  Change(Qt::Key_Z);
  MessageRecorder boxes;
  boxes.answers = {px::mrYes};
  Pick(4);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const auto stored = ReadFile(SchemiFolder() + "PxGrSchI.pxs");
  EXPECT_EQ(stored[1369 + 2 * 37 + 3], 'Z');  // record 1, the one that was shown
  for (int k : {0, 2, 3, 4, 5}) {
    EXPECT_EQ(stored[size_t(k) * 1369 + 2 * 37 + 3], '+') << "record " << k;
    EXPECT_EQ(StoredMark(k), char('A' + k)) << "record " << k;
  }
  EXPECT_EQ(Cell(1, 1), 'E');
  EXPECT_EQ(Row(2), "+++");
  EXPECT_EQ(editor->Caption(), "PxGrSchI[5]");
  // A save now writes the record on screen.
  EXPECT_EQ(GroupState().CtrTMR + GroupState().PiuOMenoUno, 4);
}

TEST_F(GroupBrowser, ARefusedRecordIsSteppedOverAndNeverWrittenOver) {
  OpenGroup(4);
  std::string bytes = ReadFile(SchemiFolder() + "PxGrSchI.pxs");
  bytes[1369 + 2 * 37 + 2] = '\0';  // record 1, cell (2, 2)
  WriteFile(SchemiFolder() + "PxGrSchI.pxs", bytes);
  {
    MessageRecorder boxes;
    EXPECT_THROW(toolbar->BScheSuc->click(), px::SilentAbort);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.last().text, "File non valido: \n\r" + SchemiFolder() + "PxGrSchI.pxs\n\rRecord 2");
  }
  EXPECT_EQ(Cell(1, 1), 'A');
  EXPECT_EQ(editor->Caption(), "PxGrSchI[1]");
  // The counter names the grid on screen, as the caption does.
  EXPECT_EQ(toolbar->CBCtrTMR->currentText().toStdString(), "1 di 4");
  EXPECT_FALSE(toolbar->BSchePrec->isEnabled());
  EXPECT_TRUE(toolbar->BScheSuc->isEnabled());
  // A change to the grid on screen goes into its own record at the next step.
  Change(Qt::Key_Z);
  MessageRecorder boxes;
  boxes.answers = {px::mrYes};
  toolbar->BScheSuc->click();
  EXPECT_EQ(Cell(1, 1), 'C');
  EXPECT_EQ(editor->Caption(), "PxGrSchI[3]");
  EXPECT_EQ(toolbar->CBCtrTMR->currentText().toStdString(), "3 di 4");
  const auto stored = ReadFile(SchemiFolder() + "PxGrSchI.pxs");
  EXPECT_EQ(stored[2 * 37 + 3], 'Z');
  EXPECT_EQ(stored.substr(1369, 1369), bytes.substr(1369, 1369)) << "the refused record stays as it was";
  // Back, past it again.
  toolbar->BSchePrec->click();
  EXPECT_EQ(Cell(1, 1), 'A');
  EXPECT_EQ(toolbar->CBCtrTMR->currentText().toStdString(), "1 di 4");
  // Picking it from the list refuses it again; the counter comes back.
  {
    MessageRecorder again;
    EXPECT_THROW(Pick(1), px::SilentAbort);
    EXPECT_EQ(again.boxes.size(), 1u);
  }
  EXPECT_EQ(editor->Caption(), "PxGrSchI[1]");
  EXPECT_EQ(toolbar->CBCtrTMR->currentText().toStdString(), "1 di 4");
}

TEST_F(GroupBrowser, ADroppedGroupStartsAtItsFirstGrid) {
  OpenGroup(6);
  Pick(4);
  EXPECT_EQ(Cell(1, 1), 'E');
  std::string other;
  for (char m : {'P', 'Q', 'R'}) other += Record(m);
  WriteFile(SchemiFolder() + "PxGrSchO.pxs", other);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(SchemiFolder() + "PxGrSchO.pxs"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor.get(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor.get(), &drop);
  EXPECT_EQ(GroupState().TotSche, 3);
  EXPECT_EQ(GroupState().CtrTMR, 0);
  EXPECT_EQ(Cell(1, 1), 'P');
  EXPECT_EQ(editor->Caption(), "PxGrSchO[1]");
  EXPECT_EQ(toolbar->CBCtrTMR->count(), 3);
  EXPECT_EQ(toolbar->CBCtrTMR->currentText().toStdString(), "1 di 3");
  EXPECT_FALSE(toolbar->BSchePrec->isEnabled());
  EXPECT_TRUE(toolbar->BScheSuc->isEnabled());
  toolbar->BScheSuc->click();
  EXPECT_EQ(Cell(1, 1), 'Q');
}

TEST_F(GroupBrowser, ClosingHidesTheToolbarAndClosesTheFile) {
  OpenGroup(2);
  ASSERT_TRUE(toolbar->isVisible());
  ASSERT_NE(GroupState().browsed, nullptr);
  toolbar->ChiudiFileGrSch();
  EXPECT_FALSE(toolbar->isVisible());
  EXPECT_EQ(GroupState().browsed, nullptr);
  EXPECT_EQ(toolbar->ShownRecord(), -1);
}

// The counter shows whole in a group of 75 after a step back.
TEST_F(GroupBrowser, TheToolbarIsWideEnoughForItsCounter) {
  std::string bytes;
  for (int k = 0; k < 75; ++k) bytes += Record(char('A' + k % 26));
  WriteFile(SchemiFolder() + "PxGrSchI.pxs", bytes);
  editor->CaricaPxGrSchDaFile(SchemiFolder() + "PxGrSchI.pxs");
  toolbar->CBCtrTMR->setCurrentIndex(74);
  toolbar->CBCtrTMRChange(toolbar->CBCtrTMR);
  toolbar->BSchePrec->click();
  ASSERT_EQ(toolbar->CBCtrTMR->currentText(), "74 di 75");
  // A combo box of the same items needs this width to show them whole.
  QComboBox whole;
  whole.setFont(toolbar->CBCtrTMR->font());
  for (int k = 0; k < toolbar->CBCtrTMR->count(); ++k) whole.addItem(toolbar->CBCtrTMR->itemText(k));
  whole.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  EXPECT_GE(toolbar->CBCtrTMR->width(), whole.sizeHint().width());
  EXPECT_GE(toolbar->width(), 212);
  EXPECT_LE(toolbar->BScheSuc->geometry().right(), toolbar->width());
}

struct RunCommandsHost : TestHostWindow {
  void EnableRunCommands(bool on) override { enabled.push_back(on); }
  std::vector<bool> enabled;
};

TEST_F(GroupBrowser, TheRunCommandsAreEnabledOnlyInTheSuitesPrograms) {
  RunCommandsHost runHost;
  px::RegisterHost(&runHost);
  toolbar->CtrlProgettoEAbil();
  EXPECT_EQ(runHost.enabled, std::vector<bool>{true});
  px::ComputeProgramIdentity(dir.path + "EXE/Altro9");
  toolbar->CtrlProgettoEAbil();
  EXPECT_EQ(runHost.enabled.size(), 1u);
  px::RegisterHost(&host);
}

// The window manager's close (Alt+F4) of the toolbar gives the commands
// that the open group holds back to the program again.
TEST_F(GroupBrowser, ClosingTheToolbarFromTheWindowManagerEnablesTheRunCommands) {
  RunCommandsHost runHost;
  px::RegisterHost(&runHost);
  OpenGroup(2);
  ASSERT_TRUE(toolbar->isVisible());
  runHost.enabled.clear();
  toolbar->close();
  EXPECT_FALSE(toolbar->isVisible());
  EXPECT_EQ(runHost.enabled, std::vector<bool>{true});
  px::RegisterHost(&host);
}

}  // namespace
}  // namespace pxtest
