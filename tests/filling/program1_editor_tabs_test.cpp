// Program 1's editor with two tabs, a cancelled dialog or a group record:
// each tab keeps its whole grid (a grid with bars keeps them), and every
// command that saves writes the grid of the tab it names to where that grid
// came from; a job's file is never written and a group never gets bars.
#include <functional>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "filling/ui/free_grid_command.h"
#include "grid/grid_group_file.h"
#include "grid/grid_text_file.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

// Acts on the new-grid dialog once it shows: a save or a question before
// it may run the event loop first, where a zero timer would find it hidden.
void WhenNewGridDialogShows(std::function<void(px::TDlgNewSch&)> act) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, act] {
    px::TDlgNewSch* d = px::DlgNewSch();
    if (!d || !d->isVisible()) return;
    t->stop();
    t->deleteLater();
    act(*d);
  });
  t->start();
}

const std::string kBarSample = std::string(PX_SAMPLES_DIR) + "/PxScheFiletti9x9.Esm";

// The file's text with the cell at (row, col), 1-based, of a grid with one
// byte per cell and "|k\r\n" row ends, set to ch.
std::string WithCell(std::string text, int row, int col, char ch) {
  size_t at = 0;
  for (int r = 1; r < row; ++r) at = text.find('\n', at) + 1;
  text[at + size_t(col - 1)] = ch;
  return text;
}

class Program1Tabs : public Program1 {
 protected:
  std::string schemi() const { return dir.path + "Schemi/"; }
  px::TFrmSch& editor() const { return *px::FrmSch(); }
  // Clicks the editor's tab as the user does.
  void ClickTab(int tab) {
    QTabBar* bar = editor().PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    ASSERT_EQ(editor().ActiveTab(), tab);
  }
  void TypeAt(int row, int col, Qt::Key key) {
    editor().SenderSG->Select(row - 1, col - 1);
    QTest::keyClick(editor().SenderSG, key);
  }
  // Answers the questions with `answer`, keeping their texts; other boxes OK.
  void AnswerQuestions(int answer) {
    px::SetMessageResponder([this, answer](const px::MessageRecord& r) {
      texts.push_back(r.text);
      return r.text.find('?') != std::string::npos ? answer : px::mrOk;
    });
  }
  bool Told(const std::string& part) const {
    for (const auto& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // The questions asked (texts ending in "?").
  std::vector<std::string> Questions() const {
    std::vector<std::string> out;
    for (const auto& t : texts)
      if (t.find('?') != std::string::npos) out.push_back(t);
    return out;
  }
  // "PxSche09.pxs" shown read-only in the second tab as the user gets it:
  // "-3-" on folder DS's archives, built for another grid, is refused.
  void OpenJobTabByRefusal() {
    auto& f = px::FD();
    f.ArchiveCodeX = f.ArchiveCodeY = "DS";
    AnswerQuestions(px::mrNo);
    onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBTE3->click(); };
    main().MIElabSchemaFissoClick();
    onDialog = nullptr;
    ASSERT_TRUE(editor().PageControl1->isTabVisible(1));
    ASSERT_EQ(editor().Caption(), "PxSche09.pxs");
    texts.clear();
  }
  std::string EditorGridText() const {
    const auto& g = px::GS();
    return px::GridTextBytes(g.CurrentGrid, px::GridRows(), px::GridCols(), px::BarsOf(g), g.VORI);
  }
  std::vector<std::string> texts;
};

// The bar sample as "PxSche00.pxs", the grid the folder DS's archives were
// built for ("PxSche09.pxs") another: "-3-" is refused and shows that grid
// read-only in a second tab. Back on the first tab the grid has its bars,
// numbered as a grid with bars; Save writes it byte for byte with a letter
// typed; Save on the second tab is refused with its message and clears
// nothing; File > Chiudi gives the first tab back whole.
TEST_F(Program1Tabs, TheSecondTabLeavesTheFirstTabsGridWholeAndSaveWritesEachWhereItCameFrom) {
  const std::string sample = ReadFile(kBarSample);
  WriteFile(schemi() + "PxSche00.pxs", sample);
  WriteGrid("PxSche09.pxs", {"+#+", "+++", "+++"});
  const std::string grid09 = ReadFile(schemi() + "PxSche09.pxs");
  Start();
  nextPath = schemi() + "PxSche00.pxs";
  main().MIApriClick();
  ASSERT_EQ(editor().Caption(), "PxSche00.pxs");
  ASSERT_TRUE(px::HasBars(px::GS()));
  const auto numbers = px::GS().DefinitionNumbers;
  auto& f = px::FD();
  f.ArchiveCodeX = f.ArchiveCodeY = "DS";
  boxes.defaultAnswer = px::mrNo;
  onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBTE3->click(); };
  main().MIElabSchemaFissoClick();
  onDialog = nullptr;
  ASSERT_TRUE(editor().PageControl1->isTabVisible(1));
  ASSERT_EQ(editor().Caption(), "PxSche09.pxs");
  EXPECT_FALSE(px::HasBars(px::GS()));

  ClickTab(0);
  EXPECT_EQ(editor().Caption(), "PxSche00.pxs");
  EXPECT_EQ(editor().NomeSchSave, "PxSche00.pxs");
  EXPECT_TRUE(px::HasBars(px::GS()));
  EXPECT_TRUE(px::GS().DefinitionNumbers == numbers);
  TypeAt(2, 1, Qt::Key_Z);
  ClickTab(1);
  ClickTab(0);
  main().MISalvaClick();
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), WithCell(sample, 2, 1, 'Z'));

  // An unsaved letter on the first tab, then Save and Ctrl+S on the second.
  TypeAt(2, 2, Qt::Key_Y);
  ClickTab(1);
  texts.clear();
  AnswerQuestions(px::mrOk);
  main().MISalvaClick();
  QTest::keyClick(editor().SenderSG, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Told(schemi() + "PxSche09.pxs\" è uno schema di lavoro dei programmi")) << texts.size();
  EXPECT_EQ(ReadFile(schemi() + "PxSche09.pxs"), grid09);
  // Save shows the job's grid, which has no changes.
  EXPECT_FALSE(main().SaveEnabled());

  // Esci's question, asked with the second tab active, is about the first
  // tab's grid and saves it under its own name.
  texts.clear();
  AnswerQuestions(px::mrYes);
  EXPECT_EQ(px::AskSaveGridChanges(1), px::mrYes);
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts[0].find("\"PxSche00.pxs\""), std::string::npos) << texts[0];
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), WithCell(WithCell(sample, 2, 1, 'Z'), 2, 2, 'Y'));
  EXPECT_EQ(ReadFile(schemi() + "PxSche09.pxs"), grid09);

  // File > Chiudi of the second tab: the first tab's grid, whole.
  ClickTab(1);
  main().MIChiudiSchClick();
  EXPECT_FALSE(editor().PageControl1->isTabVisible(1));
  EXPECT_EQ(editor().Caption(), "PxSche00.pxs");
  EXPECT_EQ(editor().NomeSchSave, "PxSche00.pxs");
  EXPECT_TRUE(px::HasBars(px::GS()));
  EXPECT_TRUE(px::GS().DefinitionNumbers == numbers);
}

// A letter typed in record 1 of "PxGrSchI.pxs", "PxSche09.pxs" shown in the
// second tab: Save there writes nothing (the group keeps its bytes); on the
// first tab Save writes record 1 with the letter. File > Nuovo with the
// second tab active asks about the record and saves it, not the other grid.
TEST_F(Program1Tabs, SaveOnTheSecondTabNeverWritesTheGroupRecord) {
  const std::string groupPath = WriteGroupOfTwoEmptyGrids();
  WriteGrid("PxSche09.pxs", {"+#+", "+++", "+++"});
  const std::string group = ReadFile(groupPath);
  WriteFile(groupPath + ".orig", group);
  const std::string grid09 = ReadFile(schemi() + "PxSche09.pxs");
  Start();
  nextPath = groupPath;
  main().MIApriClick();
  ASSERT_EQ(editor().Caption(), "PxGrSchI[1]");
  TypeAt(1, 1, Qt::Key_A);
  ASSERT_TRUE(main().SaveEnabled());
  px::ShowSpecialGrids(main(), editor(), "", "PxSche09.pxs");
  ASSERT_TRUE(editor().PageControl1->isTabVisible(1));
  ASSERT_EQ(editor().Caption(), "PxSche09.pxs");

  AnswerQuestions(px::mrOk);
  main().MISalvaClick();
  EXPECT_TRUE(ReadFile(groupPath) == group);
  EXPECT_EQ(ReadFile(schemi() + "PxSche09.pxs"), grid09);
  EXPECT_FALSE(std::filesystem::exists(schemi() + "PxGrSchI.Bak"));
  EXPECT_FALSE(main().SaveEnabled());

  // On the first tab Save writes record 1 with the letter.
  ClickTab(0);
  main().MISalvaClick();
  // Record 1 as it was but for the letter (the editor writes a record in
  // the natural row order); record 2 untouched.
  const auto before = px::ReadGroupRecords(groupPath + ".orig");
  auto records = px::ReadGroupRecords(groupPath);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][1][1], px::Byte('A'));
  records[0][1][1] = '+';
  for (int r = 1; r <= 3; ++r) records[0][size_t(r)][0] = before[0][size_t(r)][0];
  EXPECT_TRUE(records[0] == before[0]);
  EXPECT_TRUE(records[1] == before[1]);
  const std::string saved = ReadFile(groupPath);
  px::TMatr2020 grid{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) grid[r][c] = '+';
  grid[1][1] = 'A';
  px::TVetB20 vori{};
  for (int r = 1; r <= 3; ++r) vori[size_t(r)] = px::Byte(r);

  // File > Nuovo with the second tab active, its dialog cancelled: the
  // question names the record, whose grid Sì saves (a record goes to "Salva
  // con nome..."); the other grid is left alone.
  TypeAt(1, 2, Qt::Key_B);
  px::ShowSpecialGrids(main(), editor(), "", "PxSche09.pxs");
  ClickTab(1);
  texts.clear();
  AnswerQuestions(px::mrYes);
  nextPath = schemi() + "Record1.pxs";
  WhenNewGridDialogShows([](px::TDlgNewSch& d) { d.CancelBtn->click(); });
  main().MINuovoClick();
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts[0].find("\"PxGrSchI[1]\""), std::string::npos) << texts[0];
  grid[1][2] = 'B';
  EXPECT_EQ(ReadFile(schemi() + "Record1.pxs"), px::GridTextBytes(grid, 3, 3, nullptr, vori));
  EXPECT_TRUE(ReadFile(groupPath) == saved);
  EXPECT_EQ(ReadFile(schemi() + "PxSche09.pxs"), grid09);
}

// A group's records have no place for bars: "Con Filetti" is refused on a
// record with its reason, and a record that holds bars all the same is not
// saved, the group keeping its bytes.
TEST_F(Program1Tabs, AGroupRecordTakesNoBars) {
  const std::string groupPath = WriteGroupOfTwoEmptyGrids();
  const std::string group = ReadFile(groupPath);
  Start();
  nextPath = groupPath;
  main().MIApriClick();
  ASSERT_EQ(editor().Caption(), "PxGrSchI[1]");
  px::TDlg5P2* props = px::Dlg5P2();
  ASSERT_NE(props, nullptr);
  AnswerQuestions(px::mrOk);
  props->show();
  QTest::mouseClick(props->RBFiletti, Qt::LeftButton, {}, QPoint(6, props->RBFiletti->height() / 2));
  EXPECT_TRUE(props->RBCasNere->isChecked());
  EXPECT_FALSE(px::HasBars(px::GS()));
  EXPECT_TRUE(Told("non può tenere filetti")) << (texts.empty() ? "" : texts[0]);
  props->hide();

  texts.clear();
  px::GS().BarsGrid = true;
  px::GS().Bars[2][2] = '1';
  editor().CtrlProgettoEAbil();
  main().MISalvaClick();
  EXPECT_TRUE(Told(groupPath + " non è stato modificato")) << (texts.empty() ? "" : texts[0]);
  EXPECT_TRUE(ReadFile(groupPath) == group);
  EXPECT_TRUE(main().SaveEnabled());
}

// A grid with bars and a cancelled dialog: "Nuovo" with "Con Caselle Nere"
// clicked, then Annulla, and "Proprietà schema" with the question to drop
// the bars answered No, leave the grid with its bars: Save writes them.
// Answered Sì, the screen drops them at once and Save writes what it shows.
TEST_F(Program1Tabs, ACancelledDialogNeverDropsTheBarsUnseen) {
  const std::string sample = ReadFile(kBarSample);
  WriteFile(schemi() + "barA.pxs", sample);
  Start();
  nextPath = schemi() + "barA.pxs";
  main().MIApriClick();
  ASSERT_EQ(editor().Caption(), "barA.pxs");
  px::TDlg5P2* props = px::Dlg5P2();
  props->show();
  EXPECT_EQ(props->LNroCasNere->text().toStdString(), "N.ro filetti:  23(28%)");
  props->hide();

  WhenNewGridDialogShows([](px::TDlgNewSch& d) {
    QTest::mouseClick(d.RBCasNere, Qt::LeftButton, {}, QPoint(6, d.RBCasNere->height() / 2));
    d.CancelBtn->click();
  });
  main().MINuovoClick();
  EXPECT_TRUE(px::HasBars(px::GS()));
  EXPECT_TRUE(props->RBFiletti->isChecked());
  TypeAt(2, 1, Qt::Key_Z);
  main().MISalvaClick();
  EXPECT_EQ(ReadFile(schemi() + "barA.pxs"), WithCell(sample, 2, 1, 'Z'));

  AnswerQuestions(px::mrNo);
  props->show();
  QTest::mouseClick(props->RBCasNere, Qt::LeftButton, {}, QPoint(6, props->RBCasNere->height() / 2));
  EXPECT_TRUE(Told("23 caselle con filetti"));
  EXPECT_TRUE(props->RBFiletti->isChecked());
  props->CancelBtn->click();
  EXPECT_TRUE(px::HasBars(px::GS()));
  EXPECT_FALSE(main().SaveEnabled());

  AnswerQuestions(px::mrYes);
  props->show();
  QTest::mouseClick(props->RBCasNere, Qt::LeftButton, {}, QPoint(6, props->RBCasNere->height() / 2));
  props->CancelBtn->click();
  EXPECT_FALSE(px::HasBars(px::GS()));
  EXPECT_TRUE(main().SaveEnabled());
  main().MISalvaClick();
  const auto& g = px::GS();
  EXPECT_EQ(ReadFile(schemi() + "barA.pxs"),
            px::GridTextBytes(g.CurrentGrid, px::GridRows(), px::GridCols(), nullptr, g.VORI));
  EXPECT_EQ(ReadFile(schemi() + "barA.pxs").find('*'), std::string::npos);
}

// A change of the first tab's grid made by a command (a turn) with the job's
// grid in the second tab: Save shows the active tab's state, and Esci and the
// close button ask about the first tab's grid by its name. "Annulla" stops
// Esci with no second question; "Sì" writes the turned grid to its file.
TEST_F(Program1Tabs, AChangeByACommandIsAskedAboutWhateverTabIsActive) {
  WriteGrid("PxSche00.pxs", {"AB+", "+++", "++#"});
  WriteGrid("PxSche09.pxs", {"+#+", "+++", "+++"});
  const std::string file00 = ReadFile(schemi() + "PxSche00.pxs");
  Start();
  OpenJobTabByRefusal();
  ClickTab(0);
  main().MIN180AsseX->trigger();
  const std::string turned = EditorGridText();
  ASSERT_NE(turned, file00);
  EXPECT_TRUE(main().SaveEnabled());
  ClickTab(1);
  EXPECT_FALSE(main().SaveEnabled());

  AnswerQuestions(px::mrCancel);
  main().MIEsciClick();
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find("\"PxSche00.pxs\""), std::string::npos) << Questions()[0];
  EXPECT_TRUE(main().isVisible());
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), file00);
  EXPECT_TRUE(main().SaveEnabled());

  // The close button: the same question, "Sì" writes the turned grid.
  texts.clear();
  AnswerQuestions(px::mrYes);
  EXPECT_TRUE(main().close());
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find("\"PxSche00.pxs\""), std::string::npos) << Questions()[0];
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), turned);
}

// "Salva con nome" of the job's grid shown in the second tab: the copy is
// written where the user chose and opens in the first tab, in place of the
// user's grid, asked about first by its own name ("Annulla" writes
// nothing). The copy is the user's grid from then on: typed into and saved,
// it goes to its own file, and the first grid's file never changes.
TEST_F(Program1Tabs, SaveAsOfTheJobsGridOpensTheCopyInTheFirstTab) {
  WriteGrid("PxSche09.pxs", {"+#+", "+++", "+++"});
  const std::string file00 = ReadFile(schemi() + "PxSche00.pxs");
  const std::string grid09 = ReadFile(schemi() + "PxSche09.pxs");
  const std::string other = dir.path + "other/";
  std::filesystem::create_directories(other);
  Start();
  TypeAt(1, 1, Qt::Key_Q);
  OpenJobTabByRefusal();
  EXPECT_FALSE(main().SaveEnabled());

  nextPath = other + "J.pxs";
  AnswerQuestions(px::mrCancel);
  main().MISalvaConNomeClick();
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find("\"PxSche00.pxs\""), std::string::npos) << Questions()[0];
  EXPECT_FALSE(std::filesystem::exists(other + "J.pxs"));
  EXPECT_TRUE(editor().PageControl1->isTabVisible(1));

  // "No" to the first grid: the copy takes its place.
  texts.clear();
  AnswerQuestions(px::mrNo);
  if (editor().ActiveTab() != 1) ClickTab(1);
  main().MISalvaConNomeClick();
  EXPECT_EQ(ReadFile(other + "J.pxs"), grid09);
  EXPECT_FALSE(editor().PageControl1->isTabVisible(1));
  EXPECT_EQ(editor().ActiveTab(), 0);
  EXPECT_EQ(editor().Caption(), "J.pxs");
  EXPECT_FALSE(editor().FlgScheReadOnly);
  EXPECT_FALSE(main().SaveEnabled());

  TypeAt(1, 1, Qt::Key_A);
  EXPECT_TRUE(main().SaveEnabled());
  EXPECT_EQ(editor().ActiveDocument().Path(), other + "J.pxs");
  main().MISalva->trigger();
  EXPECT_EQ(ReadFile(other + "J.pxs"), WithCell(grid09, 1, 1, 'A'));
  EXPECT_FALSE(std::filesystem::exists(other + "PxSche00.pxs"));
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), file00);
  EXPECT_EQ(ReadFile(schemi() + "PxSche09.pxs"), grid09);
}

// The job's grid is never changed: the pop-up's clear and replace commands
// and paste leave it (and Save) as they are, and the questions that follow
// are about the first tab's grid only.
TEST_F(Program1Tabs, TheJobsGridIsNeverChanged) {
  WriteGrid("PxSche09.pxs", {"+#+", "+++", "+++"});
  Start();
  OpenJobTabByRefusal();
  const std::string shown = EditorGridText();
  QApplication::clipboard()->setText("ABC");
  for (QAction* a : {editor().MISostPiuConPI, editor().MIElimCasNere, editor().MIElimLetCas,
                     editor().MISostPEConPI, editor().MIIncolla}) {
    a->setEnabled(true);
    a->trigger();
    EXPECT_EQ(EditorGridText(), shown) << a->text().toStdString();
    EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
  }
  EXPECT_FALSE(main().SaveEnabled());
  AnswerQuestions(px::mrNo);
  main().MIEsciClick();
  EXPECT_TRUE(Questions().empty()) << Questions()[0];
}

// "Salva con nome" refuses a group file's name and a job file's name
// before asking to replace it: the group keeps its records, byte for byte.
TEST_F(Program1Tabs, SaveAsRefusesAGroupsNameBeforeAskingToReplaceIt) {
  const std::string groupPath = WriteGroupOfTwoEmptyGrids();
  const std::string group = ReadFile(groupPath);
  WriteGrid("PxSche09.pxs", {"+#+", "+++", "+++"});
  Start();
  nextPath = groupPath;
  main().MIApriClick();
  ASSERT_EQ(editor().Caption(), "PxGrSchI[1]");
  TypeAt(1, 1, Qt::Key_W);
  for (const std::string name : {"PxGrSchI.pxs", "PxSche09.pxs"}) {
    texts.clear();
    AnswerQuestions(px::mrYes);
    nextPath = schemi() + name;
    main().MISalvaConNomeClick();
    EXPECT_TRUE(Questions().empty()) << Questions()[0];
    EXPECT_FALSE(texts.empty()) << name;
  }
  EXPECT_TRUE(ReadFile(groupPath) == group);
  EXPECT_EQ(editor().Caption(), "PxGrSchI[1]");
  EXPECT_TRUE(main().SaveEnabled());
}

// "No" to the save question, then the command cancelled (Nuovo's dialog,
// Apri's file dialog): the changed grid is still on screen, and Save and
// the next question say so.
TEST_F(Program1Tabs, ACommandCancelledAfterNoKeepsTheChangeMarked) {
  Start();
  TypeAt(1, 1, Qt::Key_K);
  AnswerQuestions(px::mrNo);
  WhenNewGridDialogShows([](px::TDlgNewSch& d) { d.CancelBtn->click(); });
  main().MINuovoClick();
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_TRUE(main().SaveEnabled());
  texts.clear();
  nextPath.clear();
  main().MIApriClick();
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_TRUE(main().SaveEnabled());
  texts.clear();
  main().MIEsciClick();
  EXPECT_EQ(Questions().size(), 1u);
}

}  // namespace
}  // namespace pxtest
