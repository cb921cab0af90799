// Program 1's fixed-grid run seen from its windows: the checks before the
// search, the step-by-step mode, the displays that follow the run while it
// works, and the options the run hands to the engine.
#include <QCheckBox>
#include <QProcess>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "filling/fill_group_file.h"
#include "filling/fixed_grid_engine.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/grid_group_file.h"
#include "grid/grid_properties.h"
#include "grid/grid_text_file.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "platform/ui/window_placement.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

// A main window that counts the engine's runs and keeps the jobs it gets.
class EngineWatcher : public px::TFrm1P1 {
 public:
  int runs = 0;
  std::vector<std::string> marks;  // disk-activity marks shown
  std::function<void(px::FixedGridJob&)> adjust;
  px::FixedGridResult RunFillEngine(const px::FixedGridJob& job) override {
    ++runs;
    px::FixedGridJob copy = job;
    if (adjust) adjust(copy);
    return TFrm1P1::RunFillEngine(copy);
  }
  void SetDiskActivityMark(const std::string& mark) override {
    marks.push_back(mark);
    TFrm1P1::SetDiskActivityMark(mark);
  }
};

class Program1Run : public Program1 {
 protected:
  void StartWatched() {
    makeMain = [] { return std::unique_ptr<px::TFrm1P1>(new EngineWatcher); };
    Start();
    px::GridProps().CtrlParDup = true;
    nextPath = dir.path + "Schemi/PxSche00.pxs";
    main().MIApriClick();
  }
  EngineWatcher& watcher() { return static_cast<EngineWatcher&>(main()); }
  // "-3-" on the grid's own archives through the options dialog, "No" to
  // every question: how many searches the engine ran.
  int RunOnOwnArchives() {
    StartWatched();
    auto& f = px::FD();
    f.ArchiveCodeX = f.ArchiveCodeY = "DS";
    boxes.boxes.clear();
    boxes.defaultAnswer = px::mrNo;
    onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBTE3->click(); };
    main().MIElabSchemaFissoClick();
    onDialog = nullptr;
    const int runs = watcher().runs;
    windows.reset();
    return runs;
  }
};

// The grid as drawn is checked before the search and, as every run's end
// checks the final grid, once more after it: the box comes twice.
TEST_F(Program1Run, AGridHoldingAWordTwiceIsNotSearched) {
  WriteGrid("PxSche00.pxs", {"CAT", "+++", "CAT"});
  StartWatched();
  main().MIElabSchemaFissoClick();
  EXPECT_EQ(std::count_if(boxes.boxes.begin(), boxes.boxes.end(),
                          [](const px::MessageRecord& b) {
                            return b.text.find("Parola \"CAT\" duplicata") != std::string::npos;
                          }),
            2);
  EXPECT_EQ(watcher().runs, 0);
  EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
}

// "Flg&LetFisse": the fixed letters go into the grid, whose words are then
// checked against the archives before any search.
TEST_F(Program1Run, FixedLettersAreCheckedBeforeTheSearch) {
  struct Case {
    const char* row1;
    bool searched;
  } cases[] = {{"CAT", true}, {"XYZ", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row1);
    WriteGrid("PxSche07.pxs", {k.row1, "+++", "+++"});
    StartWatched();
    onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBFlgLetFis->setChecked(true); };
    boxes.boxes.clear();
    boxes.defaultAnswer = px::mrNo;
    main().MIElabSchemaFissoClick();
    EXPECT_EQ(watcher().runs, k.searched ? 1 : 0);
    EXPECT_EQ(Shown(boxes, "Salva schema elaborato!"), k.searched);
    EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
    windows.reset();
  }
}

// Both archive codes "DS": the piazza grid "PxSche04.pxs" is copied to
// "PxSche0B.pxs" before the search, first thing, also when the run's own
// checks then refuse the grid ("PxSche09.pxs" another grid) and on the base
// archives; a folder without one (schema 2 never run there) is searched all
// the same.
TEST_F(Program1Run, ARunOnTheGridsOwnArchivesCopiesThePiazzaGrid) {
  struct Case {
    const char* what;
    bool piazza, own, refused;
  } cases[] = {
      {"own archives", true, true, false},
      {"refused by its checks", true, true, true},
      {"base archives", true, false, false},
      {"no piazza", false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.refused) WriteGrid("PxSche09.pxs", {"+++", "+#+", "+++"});
    else WriteGrid("PxSche09.pxs", {"+++", "+++", "+++"});
    const std::string from = dir.path + "Schemi/PxSche04.pxs", to = dir.path + "Schemi/PxSche0B.pxs";
    std::filesystem::remove(from);
    WriteGrid("PxSche0B.pxs", {"+++", "++#", "+++"});  // an earlier run's
    const std::string earlier = ReadFile(to);
    if (k.piazza) WriteGrid("PxSche04.pxs", {"CAT", "O?E", "WET"});
    StartWatched();
    auto& f = px::FD();
    if (k.own) f.ArchiveCodeX = f.ArchiveCodeY = "DS";
    boxes.boxes.clear();
    boxes.defaultAnswer = px::mrNo;
    main().MIElabSchemaFissoClick();
    EXPECT_EQ(ReadFile(to), k.piazza ? ReadFile(from) : earlier);
    EXPECT_FALSE(Shown(boxes, "PxSche04.pxs"));
    EXPECT_EQ(watcher().runs, k.refused ? 0 : 1);
    windows.reset();
  }
}

// The grid's own archives were built for the letters of "PxSche09.pxs": a
// grid with another letter there, or an open cell where it holds a letter,
// is another grid, told at that cell with "PxSche09.pxs" shown beside and
// not searched. A grid that agrees (its own letters where "PxSche09.pxs" is
// open among them) is searched.
TEST_F(Program1Run, AGridWhoseLettersDifferFromItsOwnArchivesIsNotSearched) {
  struct Case {
    const char* what;
    std::vector<std::string> grid09, grid00;
    const char* cell;  // the refusal's cell; "" when the grid runs
  } cases[] = {
      {"another letter", {"CAT", "+++", "+++"}, {"COT", "+++", "+++"}, "[R=  1 C=  2]"},
      {"an open cell", {"CAT", "+++", "+++"}, {"+++", "+++", "+++"}, "[R=  1 C=  1]"},
      {"the same letters", {"CAT", "+++", "+++"}, {"CAT", "+++", "+++"}, ""},
      {"letters where it is open", {"+++", "+++", "+++"}, {"CAT", "+++", "+++"}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WriteGrid("PxSche09.pxs", k.grid09);
    WriteGrid("PxSche00.pxs", k.grid00);
    StartWatched();
    auto& f = px::FD();
    f.ArchiveCodeX = f.ArchiveCodeY = "DS";
    const std::string grid00 = ReadFile(dir.path + "Schemi/PxSche00.pxs");
    boxes.boxes.clear();
    boxes.defaultAnswer = px::mrNo;
    onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBTE3->click(); };
    main().MIElabSchemaFissoClick();
    px::TFrmSch* editor = px::FrmSch();
    if (*k.cell) {
      EXPECT_EQ(watcher().runs, 0);
      EXPECT_TRUE(Shown(boxes, std::string(k.cell) + " PxSche00.pxs")) << boxes.boxes.at(0).text;
      EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
      ASSERT_TRUE(editor->PageControl1->isTabVisible(1));
      EXPECT_EQ(editor->PageControl1->tabText(1).toStdString(), "PxSche09.pxs");
      EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche00.pxs"), grid00);
    } else {
      EXPECT_EQ(watcher().runs, 1);
    }
    onDialog = nullptr;
    windows.reset();
  }
}

// Program 2 stopped after a word list's merge, before its index steps:
// "PxVetFFO.Dat" of the base folder flags the length. The run on the base
// archives refuses with the free grid's box before it asks anything, and
// runs once the index is made.
TEST_F(Program1Run, AStaleBaseIndexIsRefusedBeforeTheSearch) {
  const std::string d1 = data + "Dati/N/D1/";
  px::LengthFlags flags{};
  for (const px::Byte flag : {1, 0}) {
    SCOPED_TRACE(int(flag));
    flags[2] = flag;
    px::WriteLengthFlags(d1 + "PxVetFFO.Dat", flags);
    StartWatched();
    boxes.boxes.clear();
    boxes.defaultAnswer = px::mrNo;
    main().MIElabSchemaFissoClick();
    EXPECT_EQ(watcher().runs, 1 - flag);
    EXPECT_EQ(Shown(boxes, "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio.\"\n\r" + d1),
              flag == 1);
    EXPECT_EQ(Shown(boxes, "Salva schema elaborato!"), flag == 0);
    windows.reset();
  }
}

// A stale index of the grid's own archives: the box names the job that
// works for the state the archives are in. A schema job that stopped before
// building them (rows out of order, refused by schema 1) leaves nothing to
// index: schema 3 for rows out of order, schema 1 on the base archives for
// rows in order; archives all there need only the index.
TEST_F(Program1Run, AStaleIndexNamesTheJobForTheStateOfTheArchives) {
  const std::string ds = data + "Dati/C/DS/";
  const std::string unordered = "+++|2\r\n+++|1\r\n+++|3\r\n||||0\r\n";
  const std::string ordered = "+++|1\r\n+++|2\r\n+++|3\r\n||||0\r\n";
  const std::string stale = "Indice archivio non aggiornato!\n\r";
  const std::string missing = "Gli archivi dello schema non sono completi:\n\rmanca " + ds + "FParO011.Dat\n\r";
  const struct {
    const char* what;
    std::string grid;
    bool archives;
    std::string box;
  } cases[] = {
      {"rows out of order, no archives", unordered, false,
       stale + missing + "In Parolix 4 eseguire \"Crea archivi per schema 3\"."},
      {"rows in order, no archives", ordered, false,
       stale + missing +
           "In Parolix 4, dal menu File|Cartella archivi deselezionare\n\r'Parole Schema' sia in Dati X sia in "
           "Dati Y,\n\rquindi eseguire \"Crea archivi per schema 1\"."},
      {"archives all there", unordered, true, stale + "Eseguire \"Crea Indice Archivi per Schema\""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const char* name : {"PxSche00.pxs", "PxSche09.pxs"}) WriteFile(dir.path + "Schemi/" + name, k.grid);
    WriteFile(dir.path + "EXE/PAROLIX1.Ini", "InitialDir=" + dir.path +
                                                 "Schemi/\r\nInitialSch=PxSche00.pxs\r\n"
                                                 "Indice_archivi_per_schema_creato=False\r\n"
                                                 "CBParSchX=1\r\nCBParSchY=1\r\n");
    for (const auto& e : std::filesystem::directory_iterator(ds))
      if (e.path().filename().string().rfind("FPar", 0) == 0) std::filesystem::remove(e.path());
    if (k.archives) {
      for (int nn = 1; nn <= 3; ++nn) {
        for (int q = 1; q <= 3; ++q) WriteFile(ds + px::GridAcrossArchiveName(nn, q), "x");
        WriteFile(ds + px::GridDownArchiveName(nn), "x");
      }
    }
    StartWatched();
    boxes.boxes.clear();
    onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBTE3->click(); };
    main().MIElabSchemaFissoClick();
    onDialog = nullptr;
    EXPECT_EQ(px::FD().DownArchiveFolder, data + "Dati/C/DS/");
    EXPECT_EQ(watcher().runs, 0);
    EXPECT_TRUE(Shown(boxes, k.box)) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    windows.reset();
  }
}

// A run on the grid's own archives stops when the grid is no longer the one
// they were built for ("PxSche09.pxs"): after the box, that grid shows in
// the editor's second tab; the grid in work keeps the first. The next run
// closes the second tab and fills the area chosen in its dialog. A missing
// "PxSche09.pxs" is only named.
TEST_F(Program1Run, AGridNotTheOneOfItsOwnArchivesShowsThatGridInASecondTab) {
  struct Case {
    const char* what;
    std::string text09;  // "PxSche09.pxs"; empty: none
    const char* box;     // what the box says
  } cases[] = {
      {"black cells", std::string("+++|1\r\n+") + char(127) + "+|2\r\n+++|3\r\n||||0\r\n", "non corrisponde"},
      // With the job that fits the archives in place: built for rows in
      // another order, they are schema 3's, whatever the grid's order.
      {"row order", "+++|2\r\n+++|1\r\n+++|3\r\n||||0\r\n",
       "righe dello schema in elaborazione\n\rIn Parolix 4 eseguire \"Crea archivi per schema 3\"."},
      {"none", "", "File non trovato"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::filesystem::remove(dir.path + "Schemi/PxSche09.pxs");
    if (!k.text09.empty()) WriteFile(dir.path + "Schemi/PxSche09.pxs", k.text09);
    StartWatched();
    px::TFrmSch* editor = px::FrmSch();
    auto& f = px::FD();
    f.ArchiveCodeX = f.ArchiveCodeY = "DS";
    const std::string grid00 = ReadFile(dir.path + "Schemi/PxSche00.pxs");
    boxes.boxes.clear();
    main().MIElabSchemaFissoClick();
    EXPECT_EQ(watcher().runs, 0);
    EXPECT_TRUE(Shown(boxes, k.box));
    EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
    if (k.text09.empty()) {
      EXPECT_FALSE(editor->PageControl1->isTabVisible(1));
      EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
      windows.reset();
      continue;
    }
    ASSERT_TRUE(editor->PageControl1->isTabVisible(1));
    EXPECT_EQ(editor->PageControl1->tabText(0).toStdString(), "PxSche00.pxs");
    EXPECT_EQ(editor->PageControl1->tabText(1).toStdString(), "PxSche09.pxs");
    EXPECT_EQ(editor->PageControl1->currentIndex(), 1);
    EXPECT_EQ(editor->Caption(), "PxSche09.pxs");
    EXPECT_EQ(px::GS().CurrentGrid[2][2] == px::kBlack, std::string(k.what) == "black cells");
    EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche00.pxs"), grid00);

    // The grids agree again: the next run fills the grid in work, on the
    // area its dialog chose.
    WriteGrid("PxSche09.pxs", {"+++", "+++", "+++"});
    int rowsFilled = 0;
    watcher().adjust = [&](px::FixedGridJob& job) { rowsFilled = job.Input.Extent.RigParzMax; };
    onDialog = [](QDialog& d) {
      auto& o = static_cast<px::TDlg1P1&>(d);
      o.CBRigParzMax->setCurrentText("2");
      o.CBRigParzMaxChange();
    };
    boxes.defaultAnswer = px::mrNo;
    main().MIElabSchemaFissoClick();
    onDialog = nullptr;
    EXPECT_FALSE(editor->PageControl1->isTabVisible(1));
    EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
    EXPECT_EQ(watcher().runs, 1);
    EXPECT_EQ(rowsFilled, 2);
    windows.reset();
  }
}

// "/1" as the first argument: every step at a cell beeps and waits on the
// "Step by step" box; the windows show that step meanwhile.
TEST_F(Program1Run, StepByStepWaitsAtEveryStepWithTheWindowsShowingIt) {
  startArgument = "/1";
  WriteGrid("PxSche00.pxs", {"+++", "###", "+++"});
  StartWatched();
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
  px::Frm5P1()->BPiu->click();  // the details of the statistics window
  px::Frm4P1()->show();
  struct Seen {
    std::string label4, duplicate;
    std::vector<px::TFrm4P1::Text> matrix;
    long beeps;
  };
  std::vector<Seen> seen;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    if (r.title == "Step by step")
      seen.push_back({px::Frm5P1()->Label4->text().toStdString(),
                      px::Frm5P1()->CBParDup->currentText().toStdString(), px::Frm4P1()->RunTexts(),
                      px::BeepCount()});
    return r.buttons == px::MsgButtons::Ok ? px::mrOk : px::mrNo;
  });
  main().MIElabSchemaFissoClick();
  ASSERT_GE(seen.size(), 2u);

  for (const auto& b : boxes.boxes)
    if (b.title == "Step by step") EXPECT_EQ(b.text, "[Px920203] Aspetto(5)...");
  EXPECT_LT(seen[0].beeps, seen[1].beeps);
  // The first row reads the archive: "ARE"; the last row's list offers
  // "ARE" again, which the placed words refuse, then "ATE".
  const Seen& last = seen.back();
  EXPECT_EQ(last.label4.substr(0, 8), "[ 3  1] ");
  EXPECT_NE(last.label4.find("= ARE"), std::string::npos) << last.label4;
  EXPECT_EQ(last.duplicate.substr(0, 3), "ARE") << last.duplicate;
  // One line per cell of the word, "×" on the checked columns, "»" on the
  // sort place.
  auto count = [&](const char* t) {
    return std::count_if(last.matrix.begin(), last.matrix.end(), [&](const px::TFrm4P1::Text& x) { return x.text == t; });
  };
  EXPECT_EQ(count("\u00bb"), 1);
  EXPECT_EQ(count("\u00d7"), 3);
  ASSERT_FALSE(last.matrix.empty());
  EXPECT_EQ(last.matrix[0].text.substr(0, 9), " 0   3  1");
}

// While a step waits, the editor (following every word) shows letters and
// free cells only: no header, terminator or filler of a candidate list,
// also on the steps whose lists ran out.
TEST_F(Program1Run, WhileAStepWaitsTheEditorShowsNoListMarkers) {
  startArgument = "/1";
  StartWatched();
  onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).RBAlta->setChecked(true); };
  std::vector<std::string> grids;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    if (r.title == "Step by step") {
      std::string grid;
      for (int row = 1; row <= 3; ++row)
        for (int c = 1; c <= 3; ++c) grid += char(px::GS().CurrentGrid[row][c]);
      grids.push_back(grid);
    }
    return r.buttons == px::MsgButtons::Ok ? px::mrOk : px::mrNo;
  });
  main().MIElabSchemaFissoClick();
  ASSERT_GE(grids.size(), 3u);
  for (const std::string& g : grids)
    for (char ch : g) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || ch == '+') << g;
}

// Records the text of a label each time it is painted.
class PaintedTexts : public QObject {
 public:
  explicit PaintedTexts(QLabel* l) : label(l) { l->installEventFilter(this); }
  ~PaintedTexts() override { label->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) texts.push_back(label->text().toStdString());
    return false;
  }
  bool Painted(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
  QLabel* label;
  std::vector<std::string> texts;
};

// The disk-activity mark is painted while the run reads the archives (a
// read is far shorter than the time between two paints), then gives way to
// the idle mark.
TEST_F(Program1Run, TheDiskActivityMarkIsSeenWhileTheRunReadsTheArchives) {
  StartWatched();
  px::Frm5P1()->BPiu->click();
  QLabel* lfhd = px::Frm5P1()->LFHD;
  PaintedTexts painted(lfhd);
  // The windows are painted between the steps, as the run's pump does.
  watcher().adjust = [](px::FixedGridJob& job) { job.StepByStep = [] { QApplication::processEvents(); }; };
  boxes.defaultAnswer = px::mrNo;
  main().MIElabSchemaFissoClick();
  const auto& marks = watcher().marks;
  ASSERT_NE(std::find(marks.begin(), marks.end(), "HDR"), marks.end());
  ASSERT_NE(std::find(marks.begin(), marks.end(), "HDS"), marks.end());
  EXPECT_TRUE(painted.Painted("HDR") || painted.Painted("HDS")) << painted.texts.size() << " paints";
  EXPECT_TRUE(QTest::qWaitFor([&] { return lfhd->text() == "=_=" || lfhd->text() == "_-_"; }, 2000));
}

// "Precarica" with the letter trie on: the run starts with a trie built
// from the archives, and finds the same fill.
TEST_F(Program1Run, PreloadBuildsTheLetterTrieBeforeTheSearch) {
  StartWatched();
  // The windows get a report at every step (the step-by-step hook).
  std::vector<px::FillProgress> reports;
  bool preload = false;
  watcher().adjust = [&](px::FixedGridJob& job) {
    preload = job.Options.PreloadLetterTries;
    job.StepByStep = [] {};
    auto progress = job.Progress;
    job.Progress = [&reports, progress](const px::FillProgress& p) {
      reports.push_back(p);
      progress(p);
    };
  };
  px::Frm5P1()->CBAbilita1->setChecked(true);
  px::Frm5P1()->CBPrecarica->setChecked(true);
  boxes.defaultAnswer = px::mrNo;
  main().MIElabSchemaFissoClick();
  EXPECT_TRUE(preload);
  ASSERT_FALSE(reports.empty());
  // Before the first letters were looked up the trie holds the archives' answers.
  EXPECT_GT(reports.front().LetterTrieNodes, 0u);
  EXPECT_EQ(reports.front().LetterTrieQueries, 1u);
  EXPECT_GT(reports.back().LetterTrieHits, 0u);
  EXPECT_TRUE(Shown(boxes, "Salva schema elaborato!"));
}

// "Heap Max (MB)" never goes below what the memos hold: after a run that
// kept its letter trie ("Azzera" unchecked), pressing its down arrow stops at
// the memos' size; once "Azzera" frees the trie, it goes down to 0. (During
// a run the control is off.)
TEST_F(Program1Run, TheMemoryCapNeverGoesBelowWhatTheMemosHold) {
  StartWatched();
  px::TFrm6P1* start = px::Frm6P1();
  px::TFrm5P1* stats = px::Frm5P1();
  auto pressDown = [&] {
    start->SEHeapMax->setValue(512);
    for (int k = 0; k < 70; ++k) QTest::keyClick(start->SEHeapMax, Qt::Key_Down);
    return start->SEHeapMax->value();
  };
  bool offDuringTheRun = false;
  watcher().adjust = [&](px::FixedGridJob&) { offDuringTheRun = !start->SEHeapMax->isEnabled(); };
  stats->CBAbilita1->setChecked(true);
  stats->CBAzzera1->setChecked(false);
  boxes.defaultAnswer = px::mrNo;
  main().MIElabSchemaFissoClick();
  EXPECT_TRUE(offDuringTheRun);
  const int64_t held = watcher().Engine->MemoBytes();
  ASSERT_GT(held, 0) << "the run kept its trie";
  const int lowest = pressDown();
  EXPECT_GT(lowest, 0);
  EXPECT_GE(int64_t(lowest) << 20, held);
  EXPECT_EQ(lowest % 8, 0);
  EXPECT_EQ(px::P1().HeapLimitBytes, int64_t(lowest) << 20);

  // The next run frees the trie at its end: nothing is held any more.
  stats->CBAzzera1->setChecked(true);
  main().MIElabSchemaFissoClick();
  EXPECT_EQ(watcher().Engine->MemoBytes(), 0);
  EXPECT_EQ(pressDown(), 0);
  EXPECT_EQ(px::P1().HeapLimitBytes, 0);
}

// The letter memo's label: it follows the trie as the run fills it (and as
// "Precarica" does, before the first step), and at the end counts what
// the run leaves: nothing once "Azzera" freed it.
TEST_F(Program1Run, TheLetterMemosLabelFollowsTheTrieAndWhatIsLeftOfIt) {
  StartWatched();
  px::TFrm5P1* stats = px::Frm5P1();
  std::vector<std::string> atSteps;
  watcher().adjust = [&](px::FixedGridJob& job) {
    job.StepByStep = [&] { atSteps.push_back(stats->Label5->text().toStdString()); };
  };
  boxes.defaultAnswer = px::mrNo;
  auto nodes = [](const std::string& label) { return std::stoi(label); };
  stats->CBAbilita1->click();  // "Azzera" comes ticked
  ASSERT_TRUE(stats->CBAzzera1->isChecked());
  for (bool preload : {false, true}) {
    SCOPED_TRACE(preload);
    stats->CBPrecarica->setChecked(preload);
    atSteps.clear();
    main().MIElabSchemaFissoClick();
    ASSERT_GE(atSteps.size(), 3u);
    if (preload) EXPECT_GT(nodes(atSteps.front()), 0) << "the preload shows before the first step";
    if (!preload) EXPECT_LT(nodes(atSteps.front()), nodes(atSteps.back())) << "the count grows during the run";
    EXPECT_EQ(stats->Label5->text().toStdString(), "   0 :<<") << "freed at the end";
  }
  stats->CBAzzera1->setChecked(false);
  main().MIElabSchemaFissoClick();
  EXPECT_GT(nodes(stats->Label5->text().toStdString()), 0) << "kept for the next run";
  EXPECT_EQ(uint64_t(nodes(stats->Label5->text().toStdString())), px::P1().LetterTrieNodes);
}

// "Azzera" off and "Precarica" on: a run on another area drops the trie
// kept for the last area, and so preloads the new one.
TEST_F(Program1Run, AKeptLetterTrieDroppedForAnotherAreaIsPreloaded) {
  StartWatched();
  std::vector<px::FillProgress> reports;
  watcher().adjust = [&](px::FixedGridJob& job) {
    job.StepByStep = [] {};
    auto progress = job.Progress;
    job.Progress = [&reports, progress](const px::FillProgress& p) {
      reports.push_back(p);
      progress(p);
    };
  };
  px::TFrm5P1* stats = px::Frm5P1();
  stats->CBAbilita1->click();
  stats->CBAzzera1->setChecked(false);
  boxes.defaultAnswer = px::mrNo;
  main().MIElabSchemaFissoClick();
  ASSERT_GT(px::P1().LetterTrieNodes, 0u) << "kept";
  stats->CBPrecarica->setChecked(true);
  onDialog = [](QDialog& d) {
    auto& o = static_cast<px::TDlg1P1&>(d);
    o.CBRigParzMax->setCurrentText("2");
    o.CBRigParzMaxChange();
  };
  reports.clear();
  main().MIElabSchemaFissoClick();
  ASSERT_FALSE(reports.empty());
  EXPECT_GT(reports.front().LetterTrieNodes, 0u);
  EXPECT_EQ(reports.front().LetterTrieQueries, 1u) << "loaded before any lookup";
}

// "Schemi elaborati" takes typing during a "-1-" run (here while a step
// waits): the grids wanted and the start-data window's box follow, and the
// run ends at the new number; a number below the grids written is refused.
TEST_F(Program1Run, TheGridCountTakesTypingDuringARun) {
  startArgument = "/1";
  StartWatched();
  px::TFrm5P1* stats = px::Frm5P1();
  ChooseManyFillings();
  std::vector<int> wanted;  // after each number typed
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    if (r.title == "Step by step" && wanted.empty() && px::P1().CtrSchElab >= 1) {
      stats->activateWindow();
      if (QTest::qWaitForWindowActive(stats)) {
        QTest::mouseClick(stats->SECtrTMWMax, Qt::LeftButton);
        for (const char* typed : {"0", "1"}) {
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(focus, typed);
          wanted.push_back(px::P1().CtrTMWMax);
        }
      }
    }
    return r.buttons == px::MsgButtons::Ok ? px::mrOk : px::mrNo;
  });
  px::Frm6P1()->SECtrTMWMax->setValue(75);
  main().MIElabSchemaFissoClick();
  ASSERT_EQ(wanted.size(), 2u) << "no step after the first grid";
  EXPECT_EQ(wanted[0], 75) << "no grid is fewer than the one written";
  EXPECT_EQ(wanted[1], 1);
  EXPECT_EQ(px::Frm6P1()->SECtrTMWMax->value(), 1);
  EXPECT_EQ(px::P1().CtrSchElab, 1) << "the square has two fills: the run ended at the number typed";
  EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
}

// The grid editor keeps its place through a run: the run's end does not
// place it anew, wherever the main bar is by then.
TEST_F(Program1Run, TheEditorKeepsItsPlaceThroughARun) {
  const std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  StartWatched();
  px::TFrmSch* editor = px::FrmSch();
  ASSERT_TRUE(editor->isVisible());
  // The main bar gets lower: a window placed anew would move up under it.
  main().setMinimumHeight(0);
  main().resize(main().width(), main().height() - 30);
  ASSERT_FALSE(main().frameGeometry().intersects(editor->frameGeometry()));
  // Placed before the window manager framed it, the editor's inside lies on
  // the screen's left edge and its frame's border a pixel or two beyond it.
  const QRect a = editor->screen()->availableGeometry();
  const int border = editor->geometry().left() - editor->frameGeometry().left();
  ASSERT_GT(border, 0);
  editor->move(a.left() - border, editor->y());
  QApplication::processEvents();
  const QPoint at = editor->pos();
  boxes.defaultAnswer = px::mrNo;
  main().MIElabSchemaFissoClick();
  ASSERT_TRUE(Shown(boxes, "Salva schema elaborato!"));
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->pos(), at);
}

// A group run with "Imposta schema" and "Apri" sets up each grid it reads
// as an opened grid.
TEST_F(Program1Run, AGroupRunSetsUpEachGridItReads) {
  WriteGroupOfTwoEmptyGrids();
  makeMain = [] { return std::unique_ptr<px::TFrm1P1>(new EngineWatcher); };
  Start();
  nextPath = dir.path + "Schemi/PxGrSchI.pxs";
  main().MIApriClick();
  int applied = 0;
  auto& imp = px::ImpSche();
  imp.CBApri = true;
  // The opening settings black out the middle cell.
  imp.CtrlImpostazSchema = [&](int mode) {
    if (mode != 0) return false;
    ++applied;
    px::GS().CurrentGrid[2][2] = px::kBlack;
    return true;
  };
  main().MIElabSchemaFissoClick();
  imp.CBApri = false;
  imp.CtrlImpostazSchema = nullptr;
  EXPECT_GE(applied, 2);
  const std::string group = ReadFile(dir.path + "Schemi/PxGrSchI.pxs");
  ASSERT_GE(group.size(), 1369u);
  // Every grid filled has the black cell (a grid whose fill repeats the
  // last one written stays as it was).
  int filled = 0;
  for (size_t k = 0; k < group.size() / 1369; ++k) {
    if (group[k * 1369 + 37 + 1] == '+') continue;
    ++filled;
    EXPECT_EQ(group[k * 1369 + 2 * 37 + 2], char(px::kBlack)) << k;
  }
  EXPECT_GT(filled, 0);
}


// A "?" cell is one the run leaves empty: a grid whose word mixes "?" with
// cells to fill is refused before the search, with the box naming the
// word's cell, under "-3-" and "-1-" alike; the "?" stays in the editor and
// nothing is written: no grid saved, no group. A "?" typed and not saved is
// refused so too, and first: no question to save it, the change kept unsaved.
TEST_F(Program1Run, AWordMixingQuestionCellsWithCellsToFillIsRefusedAndNothingWritten) {
  const std::vector<std::string> nine = {"++++#++++", "+++++#+++", "++#++++++", "+#+++#+++", "++++#++++",
                                         "+++#+++#+", "++++++#++", "+++#+++++", "++++#++++"};
  const std::vector<std::string> five(5, "+++++");
  const struct {
    const char* name;
    std::vector<std::string> rows;
    int col;  // of the "?" on row 1
    const char* box;
  } cases[] = {
      // The word as its cells hold it, "?" and all.
      {"9x9, (1,1)", nine, 1, "[R=  1 C=  1]  Parola: ?+++\n\rLa parola deve contenere tutti o nessun ?"},
      {"9x9, (1,2)", nine, 2, "[R=  1 C=  1]  Parola: +?++\n\rLa parola contiene più gruppi"},
      {"5x5, (1,1)", five, 1, "[R=  1 C=  1]  Parola: ?++++\n\rLa parola deve contenere tutti o nessun ?"},
      {"9x9, (1,3)", nine, 3, "[R=  1 C=  1]  Parola: ++?+\n\rLa parola contiene più gruppi"},
  };
  for (const auto& k : cases)
    for (const bool many : {false, true})
      for (const bool typed : {false, true}) {
        SCOPED_TRACE(std::string(k.name) + (many ? " -1-" : " -3-") + (typed ? ", typed" : ""));
        std::vector<std::string> rows = k.rows;
        if (!typed) rows[0][size_t(k.col - 1)] = '?';
        WriteGrid("PxSche00.pxs", rows);
        const std::string grid00 = ReadFile(dir.path + "Schemi/PxSche00.pxs");
        StartWatched();
        if (typed) {
          px::FrmSch()->StringGrid1->Select(0, k.col - 1);
          QTest::keyClick(px::FrmSch()->StringGrid1, Qt::Key_Question, Qt::ShiftModifier);
          ASSERT_TRUE(main().SaveEnabled());
        }
        if (many) ChooseManyFillings();
        boxes.boxes.clear();
        main().MIElabSchemaFissoClick();
        EXPECT_TRUE(Shown(boxes, k.box));
        EXPECT_FALSE(Shown(boxes, "modificato"));
        EXPECT_EQ(watcher().runs, 0);
        EXPECT_FALSE(Shown(boxes, "Salva schema elaborato!"));
        EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
        EXPECT_FALSE(Shown(boxes, "successo"));
        EXPECT_EQ(px::GS().CurrentGrid[1][k.col], px::Byte('?'));
        EXPECT_EQ(main().SaveEnabled(), typed);
        EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche00.pxs"), grid00);
        EXPECT_FALSE(std::filesystem::exists(dir.path + "Schemi/" + px::kInputGroupFile));
        windows.reset();
      }
}

// A grid with bars: "-1-" and "-2-" write their grids into a group, which
// keeps no bars, and are refused before anything is written or asked,
// saying why; the grid file and the group stay as they were.
TEST_F(Program1Run, ManyFillingsAndGroupRunsRefuseAGridWithBars) {
  // A bar on the left of cell (2,2) ("*": "+" with that bar).
  WriteFile(dir.path + "Schemi/PxSche00.pxs", "+++|1\r\n+*+|2\r\n+++|3\r\n||||0\r\n");
  const std::string grid00 = ReadFile(dir.path + "Schemi/PxSche00.pxs");
  for (const bool group : {false, true}) {
    SCOPED_TRACE(group ? "-2-" : "-1-");
    const std::string path = WriteGroupOfTwoEmptyGrids();
    const std::string group0 = ReadFile(path);
    StartWatched();
    if (group) {
      // The group's grid in the editor takes the bar the user draws on it.
      nextPath = path;
      main().MIApriClick();
      ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
      px::GS().Bars[2][2] = '1';
      px::GS().BarsGrid = true;
      onDialog = [](QDialog& d) { ASSERT_TRUE(static_cast<px::TDlg1P1&>(d).RBTE2->isChecked()); };
    } else {
      ASSERT_TRUE(px::GS().BarsGrid);
      ASSERT_EQ(px::GS().Bars[2][2], px::Byte('1'));
      ChooseManyFillings();
    }
    boxes.boxes.clear();
    main().MIElabSchemaFissoClick();
    EXPECT_EQ(watcher().runs, 0);
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(boxes.boxes[0].text.find("ha i filetti"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_NE(boxes.boxes[0].text.find("\"-3-\""), std::string::npos);
    EXPECT_FALSE(Shown(boxes, "modificato"));
    EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche00.pxs"), grid00);
    EXPECT_TRUE(ReadFile(path) == group0);
    EXPECT_FALSE(std::filesystem::exists(dir.path + "Schemi/PxGrSchO.pxs"));
    EXPECT_FALSE(std::filesystem::exists(dir.path + "Schemi/PxGrSchI.Bak"));
    windows.reset();
    onDialog = nullptr;
  }
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// A tool of the suite on the data root; its output, and exit code in `code`.
std::string RunTool(const std::string& tool, const QStringList& args, int& code) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QString(PX_BUILD_DIR) + "/tools/" + QString::fromStdString(tool), args);
  code = p.waitForStarted(5000) && p.waitForFinished(120000) ? p.exitCode() : -1;
  return p.readAll().toStdString();
}

// The grid's own archives rebuilt by a tool for another grid (two black
// cells moved) after they were built for the grid in work: folder DS says
// so, and the run refuses them naming the grid and the job that builds its
// archives, never with "File non valido" over archives that are sound.
TEST_F(Program1Run, OwnArchivesAToolRebuiltForAnotherGridAreRefused) {
  const std::string a = dir.path + "Schemi/PxSche00.pxs", b = dir.path + "B.pxs";
  WriteGrid("B.pxs", {"#++", "+++", "++#"});
  std::filesystem::rename(dir.path + "Schemi/B.pxs", b);
  WriteGrid("PxSche09.pxs", {"+++", "+++", "+++"});
  const std::string ds = data + "Dati/C/DS/";
  const QString root = QString::fromStdString(data);
  const struct {
    const char* tool;
    QStringList args;
  } tools[] = {{"pxgridjob", {QString::fromStdString(b), root}},
               {"pxfill", {QString::fromStdString(b), root, "--per-grid"}}};
  for (const auto& t : tools) {
    SCOPED_TRACE(t.tool);
    int code = 0;
    // The grid in work's archives, as program 4 builds them: the run takes them.
    std::string out = RunTool("pxgridjob", {QString::fromStdString(a), root}, code);
    ASSERT_EQ(code, 0) << out;
    auto run = [&] { return RunOnOwnArchives(); };
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(Shown(boxes, "File non valido"));
    out = RunTool(t.tool, t.args, code);
    ASSERT_NE(code, 2) << out;
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(Shown(boxes, "File non valido"));
    EXPECT_TRUE(Shown(boxes, "Gli archivi dello schema in " + ds +
                                 "\n\rsono stati creati per un altro schema:\n\rcaselle nere, filetti o ordine "
                                 "delle righe\n\rdiversi da PxSche00.pxs.\n\rIn Parolix 4, dal menu File|Cartella "
                                 "archivi deselezionare\n\r'Parole Schema' sia in Dati X sia in Dati Y,\n\rquindi "
                                 "eseguire \"Crea archivi per schema 1\"."))
        << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  }
}

// The run asks folder DS whether it holds the whole archives of the grid in
// work, with its fixed letters, made from the base archives in place. The
// record of archives pxgridjob built for this very grid wins over a missing
// or other "PxSche09.pxs"; half built archives, archives built keeping a
// letter the grid lacks and archives of a base built again since are refused
// with the job that builds them, and nothing is searched.
TEST_F(Program1Run, TheRunAsksFolderDSWhetherItHoldsTheGridsWholeArchives) {
  const std::string ds = data + "Dati/C/DS/", a = dir.path + "Schemi/PxSche00.pxs";
  const QString root = QString::fromStdString(data);
  auto tool = [&](const char* name, const QStringList& args) {
    int code = 0;
    const std::string out = RunTool(name, args, code);
    EXPECT_EQ(code, 0) << name << ": " << out;
  };
  auto run = [&] { return RunOnOwnArchives(); };
  const std::string schema1 = "quindi eseguire \"Crea archivi per schema 1\".";
  tool("pxgridjob", {QString::fromStdString(a), root});
  std::filesystem::remove(dir.path + "Schemi/PxSche09.pxs");
  EXPECT_EQ(run(), 1) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  WriteGrid("PxSche09.pxs", {"#++", "+++", "++#"});
  EXPECT_EQ(run(), 1) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);

  // A job killed part way.
  const std::string record = ReadFile(ds + "PxScheDS.Txt");
  WriteFile(ds + "PxScheDS.Txt", "Archivi=In corso" + record.substr(record.find("\r\n")));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(Shown(boxes, "Gli archivi dello schema in " + ds + "\n\rnon sono completi"));
  EXPECT_TRUE(Shown(boxes, schema1));

  // Built keeping a C at (1,1): only a grid with that C is theirs.
  WriteGrid("Cfix.pxs", {"C++", "+++", "+++"});
  tool("pxgridjob", {QString::fromStdString(dir.path + "Schemi/Cfix.pxs"), root, "--fixed"});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(Shown(boxes, "creati tenendo fisse lettere\n\rche non sono in PxSche00.pxs"));
  EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
  WriteGrid("PxSche00.pxs", {"C++", "+++", "+++"});
  EXPECT_EQ(run(), 1) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);

  // The base archives built again from a list without some of their words.
  WriteGrid("PxSche00.pxs", {"+++", "+++", "+++"});
  tool("pxgridjob", {QString::fromStdString(a), root});
  WriteFile(dir.path + "list.txt", "CAT\nORE\nWET\nCOW\nARE\n");
  tool("pxmkarchives", {QString::fromStdString(dir.path + "list.txt"), root + "Dati/N/D1/", root + "Dati/C/DS/"});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(Shown(boxes, "Gli archivi base in " + data + "Dati/N/D1/\n\rsono cambiati"));
  EXPECT_TRUE(Shown(boxes, schema1));
}

// "-2-" on the grid's own archives, with "Ctrl Gruppo Schemi": a record of
// the group with other black cells than the grid the archives were built
// for is passed over and told, and the run fills the records after it.
TEST_F(Program1Run, AGroupRecordOfAnotherGridIsPassedOverAndTheRunGoesOn) {
  int code = 0;
  const std::string out = RunTool("pxgridjob", {QString::fromStdString(dir.path + "Schemi/PxSche00.pxs"),
                                                QString::fromStdString(data)},
                                  code);
  ASSERT_EQ(code, 0) << out;
  WriteGrid("PxSche09.pxs", {"+++", "+++", "+++"});
  px::TMatr2020 grid{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) grid[r][c] = '+';
  px::TVetB20 vori{};
  for (int r = 1; r <= 3; ++r) vori[r] = px::Byte(r);
  px::TMatr2020 other = grid;
  other[1][1] = px::kBlack;
  const auto record = [&](const px::TMatr2020& g) { return px::GroupRecordFromGrid(g, 3, 3, vori); };
  WriteFile(dir.path + "Schemi/PxGrSchI.pxs",
            px::GroupRecordBytes({record(grid), record(other), record(grid), record(grid)}));
  const std::string before = ReadFile(dir.path + "Schemi/PxGrSchI.pxs");
  StartWatched();
  nextPath = dir.path + "Schemi/PxGrSchI.pxs";
  main().MIApriClick();
  auto& f = px::FD();
  f.ArchiveCodeX = f.ArchiveCodeY = "DS";
  boxes.boxes.clear();
  boxes.defaultAnswer = px::mrNo;
  onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).CBCtrlGrSch->setChecked(true); };
  main().MIElabSchemaFissoClick();
  onDialog = nullptr;
  EXPECT_EQ(watcher().runs, 1);
  EXPECT_FALSE(Shown(boxes, "File non valido"));
  EXPECT_TRUE(Shown(boxes, "Schemi del gruppo non elaborati.\n\rGli archivi dello schema in " + data +
                               "Dati/C/DS/\n\rsono stati creati per un altro schema:\n\rcaselle nere, filetti o "
                               "ordine delle righe\n\rdiversi da PxGrSchI.pxs, Record 2.\n\r"));
  // Records 1, 3 and 4 filled, as read, and record 2 kept as it was: the
  // group is the same byte for byte, and no record is left only in the copy.
  EXPECT_TRUE(ReadFile(dir.path + "Schemi/PxGrSchI.pxs") == before);
  EXPECT_TRUE(ReadFile(dir.path + "Schemi/PxGrSchI.Bak") == before);
  EXPECT_TRUE(Shown(boxes, "conservato nel file PxGrSchI.Bak."));
  EXPECT_FALSE(Shown(boxes, "Solo lì restano"));
  // The group browser counts the group the run left.
  EXPECT_EQ(px::DlgApriGrSch()->CBCtrTMR->currentText().toStdString(), "1 di 4");
}

// Program 1 on rows in another order, its own archives built for them (as
// "Crea archivi per schema 3" leaves them), the group of that grid: a letter
// typed in record 2 and saved at the question before "-2-" keeps the row
// order, and the run fills the record. A record saved without the order (as
// an older save left it) is refused at the start with the advice of the
// job that fits the archives in place, schema 3, not schema 1.
TEST_F(Program1Run, AnEditedGroupRecordKeepsItsRowOrderAndItsPlaceInTheGroup) {
  // Two down words and no across word: any order of the rows reads a word
  // of the archives down the columns.
  WriteGrid("PxSche00.pxs", {"+#+", "+#+", "+#+"});
  int code = 0;
  const std::string out = RunTool("pxgridjob", {QString::fromStdString(dir.path + "Schemi/PxSche00.pxs"),
                                                QString::fromStdString(data)},
                                  code);
  ASSERT_EQ(code, 0) << out;
  // The record of DS then names rows processed 2 1 3, as schema 3 leaves
  // it; the archives of this grid serve the fills in that order too.
  const std::string reorderedText = "+\x7f+|2\r\n+\x7f+|1\r\n+\x7f+|3\r\n||||0\r\n";
  for (const char* name : {"PxSche00.pxs", "PxSche09.pxs"}) WriteFile(dir.path + "Schemi/" + name, reorderedText);
  WriteFile(data + "Dati/C/DS/PxScheDS.Txt", "Archivi=Completi\r\n" + reorderedText);
  px::TMatr2020 grid{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) grid[r][c] = c == 2 ? px::kBlack : '+';
  const px::TVetB20 reordered{0, 2, 1, 3}, natural{0, 1, 2, 3};
  const px::TMatr2020 record = px::GroupRecordFromGrid(grid, 3, 3, reordered);
  const std::string path = dir.path + "Schemi/PxGrSchI.pxs";
  WriteFile(path, px::GroupRecordBytes({record, record, record}));
  StartWatched();
  nextPath = path;
  main().MIApriClick();
  px::DlgApriGrSch()->BScheSuc->click();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[2]");
  px::FrmSch()->StringGrid1->Select(0, 0);
  QTest::keyClick(px::FrmSch()->StringGrid1, Qt::Key_A);
  ASSERT_TRUE(main().SaveEnabled());
  auto& f = px::FD();
  f.ArchiveCodeX = f.ArchiveCodeY = "DS";
  f.AcrossArchiveFolder = f.DownArchiveFolder = data + "Dati/C/DS/";
  boxes.boxes.clear();
  std::vector<std::string> questions, texts;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    texts.push_back(r.text);
    if (r.text.find("modificato") != std::string::npos) questions.push_back(r.text);
    return px::mrYes;
  });
  auto seen = [&texts](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  onDialog = [](QDialog& d) { static_cast<px::TDlg1P1&>(d).CBCtrlGrSch->setChecked(true); };
  main().MIElabSchemaFissoClick();
  onDialog = nullptr;
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(watcher().runs, 1);
  EXPECT_FALSE(seen("Schemi del gruppo non elaborati"));
  // The run started at record 2: record 1 stays only in the copy, and the
  // end box says so. Records 2 (with its letter and order) and 3 filled,
  // as read.
  px::TMatr2020 saved = record;
  saved[1][1] = px::Byte('A');
  EXPECT_TRUE(ReadFile(path) == px::GroupRecordBytes({saved, record}));
  EXPECT_TRUE(ReadFile(dir.path + "Schemi/PxGrSchI.Bak") == px::GroupRecordBytes({record, saved, record}));
  EXPECT_TRUE(seen("Solo lì restano questi schemi del gruppo sostituito:\n\rRecord 1.\n\r"
                           "La prossima elaborazione \"-1-\" o \"-2-\" sostituisce quel file"));

  // A record saved without the row order: refused before the run, with
  // schema 3's advice.
  windows.reset();
  WriteFile(path, px::GroupRecordBytes({px::GroupRecordFromGrid(grid, 3, 3, natural), record}));
  StartWatched();
  nextPath = path;
  main().MIApriClick();
  f.ArchiveCodeX = f.ArchiveCodeY = "DS";
  f.AcrossArchiveFolder = f.DownArchiveFolder = data + "Dati/C/DS/";
  texts.clear();
  main().MIElabSchemaFissoClick();
  EXPECT_EQ(watcher().runs, 0);
  EXPECT_TRUE(seen("In Parolix 4 eseguire \"Crea archivi per schema 3\"."));
  EXPECT_FALSE(seen("schema 1"));
}

}  // namespace
}  // namespace pxtest
