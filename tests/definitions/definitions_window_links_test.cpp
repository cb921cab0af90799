// What program 2 gives its definitions window: the archive's word counts
// for the statistics, where the grid editor finds a listed word, and the
// word shown in the editor when it is pressed in the word list.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include "grid/grid_state.h"
#include "grid/ui/editor/grid_editor_window.h"

#include "archive_query/archive_open.h"
#include "program2_fixture.h"

namespace pxtest {
namespace {

TEST_F(Program2, DefinitionsWindowFindsListedWordsInTheGridAndCountsTheArchive) {
  Start();
  auto& m = main();
  m.OpenGridPath(dir.path + "Schemi/PxSche9x9Parole.Esm");  // MARE#CASA ... ORSO#ARTE
  px::TFrmDBP2* w = m.FrmDBP2;
  m.DefinitionsArchiveCommand(px::DefinitionsMode::InsertRecords);
  QListWidget* list = w->LBParInsCan;
  for (const char* word : {"ARTE", "ZZZ"}) list->addItem(word);
  px::FrmSch()->MIScorVertClick();

  // A word of the grid: its number and direction in the hint, the editor
  // typing along it.
  list->setCurrentRow(0);
  const int number = px::GridDefinitionNumbers()[9][6];
  ASSERT_GT(number, 0);
  EXPECT_NE(list->toolTip().toStdString().find("Pos.Sche.: " + std::to_string(number) + " O"),
            std::string::npos)
      << list->toolTip().toStdString();
  EXPECT_TRUE(px::FrmSch()->TypingAcross());
  list->setCurrentRow(1);
  EXPECT_EQ(list->toolTip().toStdString().find("Pos.Sche."), std::string::npos);

  // Pressing a word moves the editor's cursor to it.
  px::FrmSch()->SelectCell(1, 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  int row, col;
  px::FrmSch()->SelectedCell(row, col);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 6);

  // A key released in the word list walks the editor's word through its
  // cursor in the direction the editor types (once, not per repeat).
  std::vector<std::pair<int, int>> walked;
  QObject::connect(px::FrmSch()->SenderSG, &QTableWidget::currentCellChanged,
                   [&walked](int r, int c) { walked.push_back({r + 1, c + 1}); });
  list->setFocus();
  QTest::keyRelease(list, Qt::Key_Up);
  EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{
                        {9, 7}, {9, 8}, {9, 9}, {9, 8}, {9, 7}, {9, 6}}));
  walked.clear();
  px::FrmSch()->MIScorVertClick();
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(list, &repeat);
  EXPECT_TRUE(walked.empty());
  QTest::keyRelease(list, Qt::Key_Down);
  ASSERT_FALSE(walked.empty());
  EXPECT_EQ(walked.front().second, 6);  // down column 6
  EXPECT_NE(walked.front().first, 9);

  // The statistics set the table beside the across archive's counts.
  px::AQ().ArchiveWordCounts[4] = 10;
  w->ShowStatistics();
  ASSERT_GE(w->LastStatistics().size(), 4u);
  EXPECT_EQ(w->LastStatistics()[3], "N.ro parole di  4 lettere:     0/10(0%)");
}

TEST_F(Program2, DatiElabShowsTheDefinitionsWindowAgainWithItsShare) {
  Start();
  auto& m = main();
  m.OpenGridPath(dir.path + "Schemi/PxSche9x9Parole.Esm");
  ASSERT_TRUE(m.FrmDBP2->Db().Insert({"MARE", "Distesa d'acqua", QDate(2024, 5, 1)}));
  m.MICercaDefParSchema->trigger();
  const QString share = m.FrmDBP2->LPercParInDB->text();
  ASSERT_FALSE(share.isEmpty());
  ASSERT_NE(share, "0%");
  m.MIDatiElabClick();
  EXPECT_FALSE(m.FrmDBP2->isVisible());
  m.MIDatiElabClick();
  EXPECT_TRUE(m.FrmDBP2->isVisible());
  EXPECT_EQ(m.FrmDBP2->LPercParInDB->text(), share);
}

TEST_F(Program2, ANewRecordFromAClickInTheGridEditorTakesTheKeyboard) {
  Start();
  auto& m = main();
  m.OpenGridPath(dir.path + "Schemi/PxSche9x9Parole.Esm");
  m.MICercaDefParSchema->trigger();
  px::TFrmDBP2* w = m.FrmDBP2;
  ASSERT_TRUE(w->isVisible());
  px::TFrmSch* editor = px::FrmSch();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  const px::TMatr2020 before = px::GS().CurrentGrid;
  boxes.answers = {px::mrYes};
  QTableWidget* grid = editor->SenderSG;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.last().text.rfind("Inserire la definizione di", 0), 0u) << boxes.last().text;
  QTest::qWait(50);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->DBMemo1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
  EXPECT_EQ(w->DBMemo1->toPlainText().toStdString(), "b");
  EXPECT_TRUE(px::GS().CurrentGrid == before);
}


// "Chiudi" refused while a new record's placeholder is first: the window
// stays in front and the keyboard reaches its memo.
TEST_F(Program2, ARefusedCloseLeavesTheKeyboardInTheMemo) {
  Start();
  auto& m = main();
  px::TFrmDBP2* w = m.FrmDBP2;
  m.DefinitionsArchiveCommand(px::DefinitionsMode::InsertRecords);
  ASSERT_TRUE(w->isVisible());
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::mouseClick(w->CBParDaIns, Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), "TETTO");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(w->DBMemo1->toPlainText().toStdString(), px::kDefinitionPlaceholder);
  const long beeps = px::BeepCount();
  QTest::mouseClick(w->BChiudi, Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_GT(px::BeepCount(), beeps);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isActiveWindow());
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->DBMemo1));
  EXPECT_EQ(w->DBMemo1->textCursor().selectedText().toStdString(), px::kDefinitionPlaceholder);
  QTest::keyClicks(QApplication::focusWidget(), "copertura");
  EXPECT_EQ(w->DBMemo1->toPlainText().toStdString(), "copertura");
  // Written, the window closes.
  QTest::mouseClick(w->BChiudi, Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->Db().Find("TETTO")->DefPar, "copertura");
}
}  // namespace
}  // namespace pxtest
