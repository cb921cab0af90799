// The job frame: which commands a running, stopped or failed job leaves on;
// closing while a job runs; the stale-index warning; the job commands read
// their dialogs' values and refuse wrong archive folders.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "archive_builder/ui/best_words2_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "grid/settings_file.h"
#include "grid/ui/archive_folder_link.h"
#include "platform/files.h"
#include "platform/silent_abort.h"
#include "program4_fixture.h"

namespace pxtest {
namespace {

// Each flag is true only when both the menu item and the tool button of that command are enabled.
struct CommandState {
  bool run;   // a job command (schema 1)
  bool open;  // "Apri"
  bool stop;  // "Termina elaboraz."
};
CommandState State(const px::TFrm1P4& m) {
  return {m.MICreaArcSch1->isEnabled() && m.SBCreaArcSch1->isEnabled(),
          m.MIApri->isEnabled() && m.SBApri->isEnabled(),
          m.MIChiudi->isEnabled() && m.SBChiudi->isEnabled()};
}

// The engine callback runs inside RunJobStep, so `during` captures the commands while the job
// counts as running; afterwards they must be the other way round in every case.
TEST_F(Program4, CommandsAroundAJob) {
  Start();
  auto& m = main();
  const struct {
    const char* name;
    std::function<void()> engine;
    bool completed;
  } cases[] = {
      {"completes", [] {}, true},
      {"stopped by the user", [&m] { m.MIChiudiClick(); }, false},
      {"ends in a silent abort", [] { throw px::SilentAbort(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // FlgBreak is cleared before each case so that the stop of the previous case does not carry
    // over.
    px::P4().FlgBreak = false;
    CommandState during{};
    const bool completed = m.RunJobStep([&] {
      during = State(m);
      EXPECT_TRUE(m.JobRunning());
      EXPECT_EQ(px::GS().EngineState, 64);
      c.engine();
    });
    // Only the case that completes returns true; a stop through MIChiudiClick and a SilentAbort
    // both return false without throwing.
    EXPECT_EQ(completed, c.completed);
    EXPECT_FALSE(during.run);
    EXPECT_FALSE(during.open);
    EXPECT_TRUE(during.stop);
    const CommandState after = State(m);
    EXPECT_TRUE(after.run);
    EXPECT_TRUE(after.open);
    EXPECT_FALSE(after.stop);
    // "Cerca Parole Migliori 2" comes with the first job.
    EXPECT_TRUE(m.MICercaParMigl2->isEnabled());
    EXPECT_TRUE(m.MIDatiElab->isEnabled());
  }
  // A file error goes on to the caller after the commands came back.
  EXPECT_THROW(m.RunJobStep([] { throw px::EInOutError("File not found", "/x"); }),
               px::EInOutError);
  EXPECT_TRUE(State(m).run);
  EXPECT_FALSE(m.JobRunning());
}

// Closing during a job does not hide the window at once: it sets FlgBreak and clears EngineState,
// and the window closes at an event pass after RunJobStep has returned.
TEST_F(Program4, ClosingDuringAJobStopsItAndClosesAfterIt) {
  Start();
  auto& m = main();
  bool visibleAfterClose = false;
  m.RunJobStep([&] {
    m.close();
    QApplication::processEvents();
    visibleAfterClose = m.isVisible();
    // The job sees the stop at its next test.
    EXPECT_EQ(px::GS().EngineState, 0);
    EXPECT_TRUE(px::P4().FlgBreak);
  });
  EXPECT_TRUE(visibleAfterClose);
  QApplication::processEvents();
  EXPECT_FALSE(m.isVisible());
}

// With GridIndexStale set, close is refused and a notice carrying the message is shown instead.
TEST_F(Program4, AStaleIndexKeepsTheWindowOpen) {
  Start();
  px::P4().GridIndexStale = true;
  const std::string message = "Indice archivio non aggiornato!\n\rEseguire \"Crea Indice Archivi per Schema\"";
  main().close();
  EXPECT_TRUE(main().isVisible());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().kind, px::MsgKind::Notice);
  EXPECT_EQ(boxes.last().text, message);
  // Cancel on the save question keeps the window too, and the index is said.
  px::FrmSch()->CtrlProgettoEAbil();
  boxes.answers = {px::mrCancel};
  main().close();
  EXPECT_TRUE(main().isVisible());
  EXPECT_EQ(boxes.last().text, message);
  // Only after the page is unmodified and the stale flag is cleared does close go through.
  px::FrmSch()->MarkActivePageUnmodified();
  px::P4().GridIndexStale = false;
  main().close();
  EXPECT_FALSE(main().isVisible());
}

// The digits after each call name follow the ticked boxes: ticking CBFlgVocCons gives "10" for
// step 1, against "00" for the untouched dialog in the test below.
TEST_F(Program4, Schema1RunsItsStepsWithTheDialogsValues) {
  Start();
  AnswerDialogs({[](QDialog* d) {
                   EXPECT_EQ(d->windowTitle(), "Dlg5P4-Crea Archivi per Schema 1 [1/7]");
                   px::Dlg5P4()->CBFlgVocCons->setChecked(true);
                   d->accept();
                 },
                 [](QDialog* d) {
                   EXPECT_EQ(d->windowTitle(), "Dlg6P4-Crea Archivi per Schema 1 [2/7]");
                   EXPECT_TRUE(px::Dlg6P4()->CBLetFis->isEnabled());
                   px::Dlg6P4()->CBLetFis->setChecked(true);
                   px::Dlg6P4()->CBPassoPasso->setChecked(true);
                   d->accept();
                 }});
  main().MICreaArcSch1Click();
  // The step-by-step choice of the second dialog also holds for steps 3, 5 and 7.
  const std::vector<std::string> expected = {"schema 1 step 1 10", "schema 1 steps 2-7 111"};
  EXPECT_EQ(main().calls, expected);
  EXPECT_TRUE(px::Frm14P4()->BChiudi->isEnabled());
  EXPECT_TRUE(px::FileExists(dir.path + "Schemi/PxSche07.pxs"));
  EXPECT_FALSE(main().SBCreaArcSch1->isChecked());
  EXPECT_TRUE(State(main()).run);
}

// A rejected second dialog ends the command after step 1: one call is recorded and PxSche09.pxs is
// never written.
TEST_F(Program4, Schema1CancelledAfterStep1EndsThere) {
  Start();
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->reject(); }});
  main().MICreaArcSch1Click();
  EXPECT_EQ(main().calls, std::vector<std::string>{"schema 1 step 1 00"});
  EXPECT_FALSE(main().SBCreaArcSch1->isChecked());
  EXPECT_FALSE(px::FileExists(dir.path + "Schemi/PxSche09.pxs"));
}

// Before the index job only the base folders are chosen; after it both CBParSchX and CBParSchY are
// ticked, with no box shown.
TEST_F(Program4, JobsCheckTheirArchiveFolders) {
  Start();
  // The index job is of the grid's own archives: it chooses them itself,
  // where the start has the base ones.
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->reject(); }});
  main().MICreaIndArcSchClick();
  EXPECT_EQ(main().calls, std::vector<std::string>{"index 1"});
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(px::DirArch().Ticked(px::DirArchBox::CBParSchX));
  EXPECT_TRUE(px::DirArch().Ticked(px::DirArchBox::CBParSchY));
  main().calls.clear();
  // Schema 2 works on the truncated words of both folders.
  AnswerDialogs({[](QDialog* d) {
    px::Dlg1P4()->CBFlgLetFis->setChecked(false);
    px::Dlg1P4()->CBSoloNomiFile->setChecked(true);
    d->accept();
  }});
  main().MICreaArcSch2Click();
  ASSERT_FALSE(main().calls.empty());
  EXPECT_EQ(main().calls.front(), "schema 2 100");
  // Then the grid's own archives; a run that only listed the file names
  // leaves none to index.
  EXPECT_EQ(std::count(main().calls.begin(), main().calls.end(), "index rebuild"), 0);
  EXPECT_EQ(px::FD().DownArchiveFolder, data + "Dati/C/DS/");
  EXPECT_TRUE(px::FileExists(dir.path + "Schemi/PxSche0C.pxs"));
}

// The dialog opens on "30" out of 99 entries; the chosen "45" must reach the call, and Prog must
// be set to the best-words-2 program.
TEST_F(Program4, BestWords2TakesTheChosenPercentage) {
  Start();
  AnswerDialogs({[](QDialog* d) {
    EXPECT_EQ(px::Dlg0P4()->CBPercParMigl->currentText(), "30");
    EXPECT_EQ(px::Dlg0P4()->CBPercParMigl->count(), 99);
    px::Dlg0P4()->CBPercParMigl->setCurrentText("45");
    d->accept();
  }});
  main().MICercaParMigl2Click();
  EXPECT_EQ(main().calls, std::vector<std::string>{"best words 2 45"});
  EXPECT_EQ(px::P4().Prog, px::TProg::Px940601_);
}

// Prepare takes the open grid's RigMax of 13, fills the combo with 13 entries starting at "1", and
// puts the range into the label.
TEST_F(Program4, IndexDialogOffersTheGridsRows) {
  Start();
  px::TDlg3P4* d = px::Dlg3P4();
  d->Prepare(px::GS().GridExtent.RigMax);
  EXPECT_EQ(d->CBRigParzMin->count(), 13);
  EXPECT_EQ(d->CBRigParzMin->currentText(), "1");
  EXPECT_EQ(d->LRigParzMin->text().toStdString(), "RigParzMin(1÷13).:");
}

// CBFlgLetFis and the two name look-ups exclude one another: ticking either side disables the
// other, ticking CBSoloNomiFileLMax unticks CBSoloNomiFile, and Label5 names the output for the
// current choice.
TEST(Program4Dialogs, Schema2BoxesExcludeOneAnother) {
  px::TDlg1P4 d;
  // Start: FlgLetFis ticked, the two name look-ups off and unavailable.
  EXPECT_TRUE(d.CBFlgLetFis->isChecked());
  EXPECT_FALSE(d.CBSoloNomiFile->isEnabled());
  d.CBFlgLetFis->setChecked(false);
  EXPECT_TRUE(d.CBSoloNomiFile->isEnabled());
  EXPECT_TRUE(d.CBSoloNomiFileLMax->isEnabled());
  d.CBSoloNomiFile->setChecked(true);
  EXPECT_FALSE(d.CBFlgLetFis->isEnabled());
  EXPECT_EQ(d.Label5->text().toStdString(), "Vinc.Output.: Elabora schema libero");
  d.CBSoloNomiFileLMax->setChecked(true);
  EXPECT_FALSE(d.CBSoloNomiFile->isChecked());
  EXPECT_FALSE(d.CBFlgLetFis->isEnabled());
  d.CBSoloNomiFileLMax->setChecked(false);
  EXPECT_TRUE(d.CBFlgLetFis->isEnabled());
  EXPECT_EQ(d.Label5->text().toStdString(), "Vinc.Output.: Crea Indice Archivi per Schema");
  d.CBFlgLetFis->setChecked(true);
  EXPECT_FALSE(d.CBSoloNomiFile->isEnabled());
  EXPECT_FALSE(d.CBSoloNomiFileLMax->isEnabled());
}

// HelpContextOfCaption maps a step dialog's caption to its help context, and a caption with none
// gives -1: step 5 of 7 of schema 1 gives 41, while schema 3 gives -1.
TEST(Program4Dialogs, StepDialogHelpFollowsItsCaption) {
  const struct {
    const char* caption;
    int context;
  } cases[] = {
      {"Dlg4P4-Aggiorna Indice Archivio [1/3]", 410},
      {"Dlg4P4-Cancella Parole in Archivio [1/2]", 45},
      {"Dlg4P4-Crea Archivi per Schema 1 [5/7]", 41},
      {"Dlg4P4-Crea Archivi per Schema 3", -1},
      {"Dlg4P4-Crea Indice Archivi per Schema [2/2]", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(px::TDlg4P4::HelpContextOfCaption(c.caption), c.context) << c.caption;
}

}  // namespace
}  // namespace pxtest
