// Program 1 driven through its main window: start, a whole fill of a small
// grid (open, options dialog, run, statistics, save) checked on the saved
// file by a checker of its own, the end messages, the refused names of
// "Salva con nome", a failed run, a close asked for during a run.
#include <QTest>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <sys/stat.h>

#include "filling/fill_group_file.h"
#include "filling/fixed_grid_engine.h"
#include "grid/grid_group_file.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "archive_query/ui/word_search_context.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "key_in_window.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

// Reads a saved grid text file without the program's reader: the rows up to
// the bottom line of "|", each cell a letter, "+" or 127.
std::vector<std::string> ReadGridRows(const std::string& path) {
  std::vector<std::string> rows;
  std::string text = ReadFile(path), line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '|') break;
      rows.push_back(line.substr(0, line.find('|')));
      line.clear();
    } else {
      line += c;
    }
  }
  return rows;
}

// Empty when every cell holds a letter, every across and down word of two
// letters or more is a listed word and none comes twice; else what is wrong.
std::string CheckFilledGrid(const std::vector<std::string>& rows, const std::set<std::string>& words) {
  if (rows.empty()) return "no rows";
  std::vector<std::string> found;
  auto take = [&](std::string& w) {
    if (w.size() >= 2) found.push_back(w);
    w.clear();
  };
  const size_t n = rows.size(), m = rows[0].size();
  for (size_t r = 0; r < n; ++r) {
    if (rows[r].size() != m) return "rows of different length";
    std::string w;
    for (size_t c = 0; c < m; ++c) {
      const char ch = rows[r][c];
      if (ch == char(127)) take(w);
      else if (ch < 'A' || ch > 'Z') return "cell not filled";
      else w += ch;
    }
    take(w);
  }
  for (size_t c = 0; c < m; ++c) {
    std::string w;
    for (size_t r = 0; r < n; ++r) {
      if (rows[r][c] == char(127)) take(w);
      else w += rows[r][c];
    }
    take(w);
  }
  std::map<std::string, int> seen;
  for (const auto& w : found) {
    if (!words.count(w)) return "not a listed word: " + w;
    if (++seen[w] > 1) return "word twice: " + w;
  }
  return "";
}

TEST_F(Program1, WithoutItsDefinitionsDatabaseTheProgramSaysWhereACopyIsAndEnds) {
  ExpectNoDefinitionsDatabaseMadeAtStart(data + "Dati/C/DB/PxDBDefPar.mdb", dir.path, boxes, [this] {
    windows.reset();
    windows = std::make_unique<px::Program1Windows>(startArgument, makeMain);
    windows.reset();
  });
}

TEST_F(Program1, StartShowsTheEditorAndSetsTheStartState) {
  Start();
  auto& m = main();
  EXPECT_EQ(&px::Host(), &m);
  EXPECT_EQ(m.windowTitle().toStdString(), "Frm1P1 - Parolix 1  -  2018  -");
  EXPECT_EQ(px::P1().Prog, px::TProg::Px920203_);
  ASSERT_NE(px::FrmSch(), nullptr);
  EXPECT_TRUE(px::FrmSch()->isVisible());
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
  EXPECT_TRUE(m.MISchema->isChecked());
  for (QWidget* w : {(QWidget*)m.SBSave, (QWidget*)m.SBChiudi, (QWidget*)m.SBDatiElab})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget* w : {(QWidget*)m.SBRun, (QWidget*)m.SBApri, (QWidget*)m.SBCercaParX1Def})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 1 - Inizio"), std::string::npos);
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  m.GuidainlineaClick();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find("Help/Pxhelp01.html#0"), std::string::npos);
  // F1 in the editor: its own page.
  ASSERT_TRUE(PressKeyInWindow(px::FrmSch(), Qt::Key_F1));
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_NE(urls[1].find("Help/Pxhelp01.html#31"), std::string::npos);
}

// The main bar's keys work in the editor, a window of its own, beside the
// editor's own keys.
TEST_F(Program1, TheMainBarsKeysWorkInTheGridEditor) {
  Start();
  EXPECT_EQ(KeysNotReachingTheirItems(main().menuBar(), px::FrmSch()), "");
}

TEST_F(Program1, FillsASmallGridFromOpenToSave) {
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  EXPECT_EQ(px::P1().Prog, px::TProg::Niente);

  onDialog = [](QDialog& d) {
    auto& o = static_cast<px::TDlg1P1&>(d);
    EXPECT_EQ(o.windowTitle().toStdString(), "Dlg1P1 - Elabora Schema fisso");
    EXPECT_TRUE(o.RBTE3->isChecked());
    EXPECT_EQ(o.CBRigParzMax->currentText(), "3");
    EXPECT_EQ(o.CBColParzMin->currentText(), "1");
    EXPECT_EQ(o.CBSRMP->currentText(), "1");
    EXPECT_TRUE(o.OKBtn->isEnabled());
  };
  boxes.answers = {px::mrYes};  // "Salva schema elaborato!"
  m.MIElabSchemaFissoClick();

  EXPECT_EQ(dialogs, std::vector<std::string>{"Dlg1P1"});
  EXPECT_TRUE(Shown(boxes, "Salva schema elaborato!"));
  for (const auto& b : boxes.boxes)
    if (b.text == "Salva schema elaborato!") {
      EXPECT_EQ(b.kind, px::MsgKind::Notice) << "an information box, as the free grid's";
      EXPECT_EQ(b.title, "Informazione");
      EXPECT_EQ(int(b.buttons), int(px::MsgButtons::YesNo));
    }
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
  EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
  // The statistics of the run.
  px::TFrm5P1* stats = px::Frm5P1();
  EXPECT_TRUE(stats->isVisible());
  EXPECT_EQ(stats->LNrSchElab->text().toStdString(), "   1 / ");
  EXPECT_GT(px::P1().CtrParSost, 0u);
  // Saved, so nothing left unsaved; the commands are back.
  EXPECT_FALSE(m.SBSave->isEnabled());
  EXPECT_TRUE(m.SBRun->isEnabled());
  EXPECT_FALSE(m.SBChiudi->isEnabled());
  EXPECT_FALSE(m.Timer1->isActive());
  const std::set<std::string> words(std::begin(kWords), std::end(kWords));
  const auto rows = ReadGridRows(dir.path + "Schemi/PxSche00.pxs");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(CheckFilledGrid(rows, words), "");
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 1 - .Elabora Schema Fisso"),
            std::string::npos);

  // "Salva con nome" with a name typed without extension.
  nextPath = dir.path + "Schemi/Riempito";
  EXPECT_EQ(m.MISalvaConNomeClick(), 6);
  EXPECT_EQ(px::FrmSch()->Caption(), "Riempito.pxs");
  EXPECT_EQ(CheckFilledGrid(ReadGridRows(dir.path + "Schemi/Riempito.pxs"), words), "");
}

TEST_F(Program1, ManyFillingsGoIntoTheGroupFile) {
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  px::Frm6P1()->SECtrTMWMax->setValue(2);
  ChooseManyFillings();
  m.MIElabSchemaFissoClick();
  EXPECT_FALSE(Shown(boxes, "Salva schema elaborato!"));
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
  EXPECT_EQ(px::P1().CtrSchElab, 2);
  // Each record of the group: a grid of 37 x 37 bytes in the letter code.
  const std::string group = ReadFile(dir.path + "Schemi/PxGrSchI.pxs");
  ASSERT_EQ(group.size(), 2u * 1369u);
  const std::set<std::string> words(std::begin(kWords), std::end(kWords));
  std::vector<std::vector<std::string>> grids;
  for (size_t k = 0; k < 2; ++k) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 3; ++r) rows.push_back(group.substr(k * 1369 + size_t(r) * 37 + 1, 3));
    EXPECT_EQ(CheckFilledGrid(rows, words), "") << k;
    grids.push_back(rows);
  }
  EXPECT_NE(grids[0], grids[1]);
  // The group is open in the browser at its first grid; the start grid
  // holds the last grid written.
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
  EXPECT_EQ(px::GroupState().TotSche, 2);
  EXPECT_EQ(px::GroupState().CtrTMR, 0);
  ASSERT_NE(px::DlgApriGrSch(), nullptr);
  EXPECT_TRUE(px::DlgApriGrSch()->isVisible());
  EXPECT_TRUE(px::DlgApriGrSch()->BScheSuc->isEnabled());
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(char(px::GS().CurrentGrid[r][c]), grids[0][size_t(r - 1)][size_t(c - 1)]);
  EXPECT_EQ(ReadGridRows(dir.path + "Schemi/PxSche00.pxs"), grids[1]);
}

// A "-1-" run the user stops: "PxSche00.pxs" keeps the grid the editor
// showed at the stop, and the browser opens the group at its first grid.
TEST_F(Program1, AStoppedManyFillingsRunKeepsTheGridOfTheStopAsTheStartGrid) {
  startArgument = "/1";
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  ChooseManyFillings([](px::TDlg1P1& o) { o.RBAlta->setChecked(true); });  // the editor follows every word
  std::vector<std::string> atStop;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    if (r.title == "Step by step" && px::P1().CtrSchElab >= 1 && atStop.empty()) {
      for (int row = 1; row <= 3; ++row) {
        std::string text;
        for (int c = 1; c <= 3; ++c) text += char(px::GS().CurrentGrid[row][c]);
        atStop.push_back(text);
      }
      m.MIChiudiClick();
    }
    return r.buttons == px::MsgButtons::Ok ? px::mrOk : px::mrNo;
  });
  m.MIElabSchemaFissoClick();
  ASSERT_FALSE(atStop.empty()) << "the run ended before a step after its first grid";
  EXPECT_EQ(boxes.last().text, "Elaborazione Interrotta dall'Utente.");
  EXPECT_EQ(m.windowTitle().toStdString(), "Frm1P1 - Parolix 1  -  2018  -") << "no share of a run that stopped";
  EXPECT_NE(atStop, (std::vector<std::string>{"+++", "+++", "+++"}));
  EXPECT_EQ(ReadGridRows(dir.path + "Schemi/PxSche00.pxs"), atStop);
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
  EXPECT_EQ(px::GroupState().CtrTMR, 0);
  EXPECT_TRUE(px::DlgApriGrSch()->isVisible());
}

TEST_F(Program1, AfterAGroupRunTheBrowserReadsTheNewGroupFile) {
  const std::string path = WriteGroupOfTwoEmptyGrids();
  Start();
  auto& m = main();
  nextPath = path;
  m.MIApriClick();
  ASSERT_TRUE(px::P1().FlgApriGrSch);
  onDialog = [](QDialog& d) { EXPECT_TRUE(static_cast<px::TDlg1P1&>(d).RBTE2->isChecked()); };
  m.MIElabSchemaFissoClick();
  EXPECT_GT(px::P1().CtrSchElab, 0);
  const auto& group = px::GroupState();
  ASSERT_NE(group.browsed, nullptr);
  struct stat open {}, named {};
  ASSERT_EQ(fstat(fileno(group.browsed), &open), 0);
  ASSERT_EQ(stat(path.c_str(), &named), 0);
  EXPECT_EQ(open.st_ino, named.st_ino);
  EXPECT_EQ(long(group.TotSche) * 1369, long(named.st_size));
}

// "Ctrl Gruppo Schemi" keeps every grid of the group that can be filled,
// as read, however quickly they fill (the clock is the real one here).
TEST_F(Program1, TheGroupCheckKeepsEveryGridThatFills) {
  const std::string path = dir.path + "Schemi/PxGrSchI.pxs";
  WriteFile(path, EmptyGridGroup(3));
  Start();
  nextPath = path;
  main().MIApriClick();
  onDialog = [](QDialog& d) {
    auto& o = static_cast<px::TDlg1P1&>(d);
    ASSERT_TRUE(o.RBTE2->isChecked());
    o.CBCtrlGrSch->setChecked(true);
  };
  main().MIElabSchemaFissoClick();
  EXPECT_EQ(px::P1().CtrSchElab, 3);
  const std::string group = ReadFile(path);
  ASSERT_EQ(group.size(), 3u * 1369);
  for (size_t k = 0; k < 3; ++k)  // each grid written as it was read
    for (size_t r = 1; r <= 3; ++r) EXPECT_EQ(group.substr(k * 1369 + r * 37 + 1, 3), "+++") << k << " " << r;
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
}

// Without "Ctrl Gruppo Schemi" every grid of the group that fills is written
// too, at the dialog's own rate however quickly the grids fill: the rate
// spaces out further fills of one grid only. From the group's second grid,
// the second and the third are written.
TEST_F(Program1, AGroupRunWithoutTheGroupCheckWritesTheFirstFillOfEveryGrid) {
  const std::string path = dir.path + "Schemi/PxGrSchI.pxs";
  Start();
  boxes.defaultAnswer = px::mrNo;  // the grid shown after the first run is not saved
  for (int first : {1, 2}) {
    SCOPED_TRACE(first);
    WriteFile(path, EmptyGridGroup(3));
    nextPath = path;
    main().MIApriClick();
    for (int k = 1; k < first; ++k) px::DlgApriGrSch()->BScheSucClick();
    ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[" + std::to_string(first) + "]");
    onDialog = [](QDialog& d) {
      auto& o = static_cast<px::TDlg1P1&>(d);
      ASSERT_TRUE(o.RBTE2->isChecked());
      ASSERT_FALSE(o.CBCtrlGrSch->isChecked());
      ASSERT_EQ(o.CBSchElabAlMin->currentText().toStdString(), "30");
    };
    main().MIElabSchemaFissoClick();
    const size_t written = size_t(4 - first);
    EXPECT_EQ(px::P1().CtrSchElab, int(written));
    const std::string group = ReadFile(path);
    ASSERT_EQ(group.size(), written * 1369);
    for (size_t k = 0; k < written; ++k)  // each grid filled with words of the square
      for (size_t r = 1; r <= 3; ++r) {
        const std::string row = group.substr(k * 1369 + r * 37 + 1, 3);
        EXPECT_NE(std::find(std::begin(kWords), std::end(kWords), row), std::end(kWords)) << k << " " << row;
      }
    EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
  }
}

// "Schemi elaborati" counts what the run is to produce: one grid for "-3-";
// with "Ctrl Gruppo Schemi" one per group grid from the one in the editor
// (no more than the number wanted); without it, as "-1-", the number typed.
// The ratio and the percentage follow that count; once the run has ended
// the percentage is the statistics' only, the caption shows none.
TEST_F(Program1, TheStatisticsCountTheGridsOfEachKindOfRun) {
  const std::string group = dir.path + "Schemi/PxGrSchI.pxs";
  WriteFile(group, EmptyGridGroup(3));
  Start();
  px::TFrm5P1* stats = px::Frm5P1();
  boxes.defaultAnswer = px::mrNo;
  struct Seen {
    std::string count;  // the fixed count, or "spin" when the spin edit shows
    std::string ratio;
    int percent;
    bool inCaption;
  };
  auto seen = [&] {
    const bool fixed = !stats->LblCtrTMWMax->isHidden();
    EXPECT_NE(fixed, !stats->SECtrTMWMax->isHidden());
    const std::string percent = "(" + std::to_string(stats->ProgressBar1->value()) + "%)";
    return Seen{fixed ? stats->LblCtrTMWMax->text().toStdString() : "spin",
                stats->LNrSchElab->text().toStdString(), stats->ProgressBar1->value(),
                main().windowTitle().toStdString().find(percent) != std::string::npos};
  };
  auto groupRun = [&](bool check) {
    onDialog = [check](QDialog& d) {
      auto& o = static_cast<px::TDlg1P1&>(d);
      ASSERT_TRUE(o.RBTE2->isChecked());
      o.CBCtrlGrSch->setChecked(check);
    };
    main().MIElabSchemaFissoClick();
    onDialog = nullptr;
  };

  // A group of three grids, anew before each run (a run replaces it with
  // the grids written), open at grid n.
  auto openGroupAt = [&](int n) {
    WriteFile(group, EmptyGridGroup(3));
    nextPath = group;
    main().MIApriClick();
    for (int k = 1; k < n; ++k) px::DlgApriGrSch()->BScheSucClick();
    ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[" + std::to_string(n) + "]");
  };

  nextPath = dir.path + "Schemi/PxSche00.pxs";
  main().MIApriClick();
  main().MIElabSchemaFissoClick();
  Seen s = seen();
  EXPECT_EQ(s.count, "1");
  EXPECT_EQ(s.ratio, "   1 / ");
  EXPECT_EQ(s.percent, 100);

  // One grid wanted: the group check writes one.
  px::Frm6P1()->SECtrTMWMax->setValue(1);
  openGroupAt(2);
  groupRun(true);
  s = seen();
  EXPECT_EQ(s.count, "1");
  EXPECT_EQ(s.ratio, "   1 / ");
  EXPECT_EQ(s.percent, 100);

  px::Frm6P1()->SECtrTMWMax->setValue(75);
  openGroupAt(2);
  groupRun(true);
  EXPECT_EQ(seen().count, "2");
  openGroupAt(1);
  groupRun(true);
  ASSERT_EQ(px::P1().CtrSchElab, 3);
  s = seen();
  EXPECT_EQ(s.count, "3");
  EXPECT_EQ(s.ratio, "   3 / ");
  EXPECT_EQ(s.percent, 100);
  EXPECT_FALSE(s.inCaption);

  openGroupAt(1);
  groupRun(false);
  EXPECT_EQ(seen().count, "spin");
  EXPECT_TRUE(stats->SECtrTMWMax->isEnabled());
}

TEST_F(Program1, ARunWithoutSolutionKeepsTheGridUnsavedAndSaysSo) {
  WriteGrid("PxSche00.pxs", {"X++", "+++", "+++"});
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  const std::string before = ReadFile(dir.path + "Schemi/PxSche00.pxs");
  m.MIElabSchemaFissoClick();
  EXPECT_TRUE(Shown(boxes, "Nessuna soluzione per questo schema!"));
  EXPECT_FALSE(Shown(boxes, "Salva schema elaborato!"));
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
  EXPECT_FALSE(m.SBSave->isEnabled());
  EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche00.pxs"), before);
  EXPECT_TRUE(m.SBRun->isEnabled());
  EXPECT_TRUE(m.MIEsegui->menuAction()->isEnabled());
}

TEST_F(Program1, ACancelledOptionsDialogStartsNothing) {
  Start();
  auto& m = main();
  acceptDialogs = false;
  m.MIElabSchemaFissoClick();
  EXPECT_FALSE(px::Frm5P1()->isVisible());
  EXPECT_FALSE(px::Frm6P1()->isVisible());
  EXPECT_FALSE(m.MIDatiElab->isChecked());
  EXPECT_FALSE(m.SBRun->isChecked());
  EXPECT_TRUE(m.SBRun->isEnabled());
  EXPECT_TRUE(px::Dlg1P1()->OKBtn->isEnabled());
  EXPECT_FALSE(Shown(boxes, "Elaborazione"));
}

TEST_F(Program1, SaveAsRefusesTheWorkGridsAndSaysWhy) {
  Start();
  auto& m = main();
  for (const char* name : {"PxSche05.pxs", "PxSche09.pxs"}) {
    SCOPED_TRACE(name);
    boxes.boxes.clear();
    nextPath = dir.path + "Schemi/" + name;
    EXPECT_EQ(m.MISalvaConNomeClick(), 2);
    EXPECT_FALSE(std::filesystem::exists(nextPath));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(boxes.last().text.find(name), std::string::npos);
    EXPECT_NE(boxes.last().text.find("non si può salvare"), std::string::npos);
  }
}

TEST_F(Program1, AGridOutsideTheProgramsStartGridIsNotFilled) {
  WriteGrid("Altro.pxs", {"+++", "+++", "+++"});
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/Altro.pxs";
  m.MIApriClick();
  m.MIElabSchemaFissoClick();
  EXPECT_TRUE(Shown(boxes, "non può essere elaborato"));
  EXPECT_FALSE(Shown(boxes, "Salva schema elaborato!"));
  EXPECT_TRUE(m.SBRun->isEnabled());
}

// A main window whose engine entry closes the window, as a user does while
// the run works.
class CloseDuringRun : public px::TFrm1P1 {
 protected:
  px::FixedGridResult RunFillEngine(const px::FixedGridJob& job) override {
    close();
    EXPECT_TRUE(isVisible());  // the run stops first
    EXPECT_EQ(px::GS().EngineState, 0);
    px::FixedGridResult r;
    r.Outcome = px::FillOutcome::Stopped;
    r.Grid = job.Input.Grid;
    return r;
  }
};

TEST_F(Program1, ClosingDuringARunStopsItThenCloses) {
  makeMain = [] { return std::unique_ptr<px::TFrm1P1>(new CloseDuringRun); };
  Start();
  auto& m = main();
  m.MIElabSchemaFissoClick();
  EXPECT_EQ(boxes.last().text, "Elaborazione Interrotta dall'Utente.");
  EXPECT_FALSE(m.SBSave->isEnabled());
  QApplication::processEvents();
  EXPECT_FALSE(m.isVisible());
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 1 - Fine"), std::string::npos);
}

// A main window that remembers every disk-activity mark it shows.
class MarkWatcher : public px::TFrm1P1 {
 public:
  std::vector<std::string> marks;
  void SetDiskActivityMark(const std::string& mark) override {
    marks.push_back(mark);
    TFrm1P1::SetDiskActivityMark(mark);
  }
};

TEST_F(Program1, TheEditorsGridCheckShowsTheDiskActivityMark) {
  WriteGrid("PxSche00.pxs", {"CAT", "ORE", "WET"});
  makeMain = [] { return std::unique_ptr<px::TFrm1P1>(new MarkWatcher); };
  Start();
  auto& m = static_cast<MarkWatcher&>(main());
  px::Frm5P1()->BPiu->click();  // LFHD shows only with the details open
  px::FrmSch()->MICtrlSchemaClick();
  EXPECT_NE(std::find(m.marks.begin(), m.marks.end(), "HDR"), m.marks.end());
  EXPECT_NE(std::find(m.marks.begin(), m.marks.end(), "HDP"), m.marks.end());
  ASSERT_FALSE(m.marks.empty());
  EXPECT_EQ(m.marks.back(), "=_=");
  // The read's mark is held a moment, then the idle mark shows.
  EXPECT_TRUE(QTest::qWaitFor([] { return px::Frm5P1()->LFHD->text() == "=_="; }, 2000));
  // The word searches' checks get the same mark.
  EXPECT_EQ(m.WordSearch->Host.ArchiveActivity, &m);
}

TEST_F(Program1, PrintPrintsTheEditorsGrid) {
  Start();
  auto& m = main();
  const std::string pdf = dir.path + "stampa.pdf";
  m.setupPrinter = [&](QPrinter& p, bool) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf));
    return true;
  };
  boxes.answers = {px::mrYes};
  m.MIStampaClick(true);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.last().text, "Stampa scheda: \"" + px::FrmSch()->windowTitle().toStdString() + "\"?");
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  px::FrmSch()->hide();
  m.MIStampaClick(false);
  EXPECT_EQ(boxes.last().text, "Niente da stampare!!");
}

// Every help context program 1 opens, the word-search dialog's pages
// included, has its section in the shipped page.
TEST_F(Program1, TheShippedHelpPageHoldsEveryContext) {
  Start();
  const std::string page = ReadFile(SourceFolder("data/Help") + "Pxhelp01.html");
  std::vector<int> contexts = {0, 41, 42, 46, 47, 461, 462};
  for (QAction* a : main().findChildren<QAction*>())
    if (a->data().isValid()) contexts.push_back(a->data().toInt());
  for (int c : contexts) EXPECT_NE(page.find("id=\"" + std::to_string(c) + "\""), std::string::npos) << c;
}

}  // namespace
}  // namespace pxtest
