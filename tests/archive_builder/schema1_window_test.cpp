// "Crea archivi per schema 1" run from program 4's main window with the real
// engines on a small installed tree: the grid drawn in the editor, the two
// dialogs, the views fed while the steps run, the stop command.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdlib>

#include "archive_builder/ui/cell_letters_view.h"
#include "paint_recorder.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/index_view.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "grid/ui/archive_folder_link.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/grid_text_file.h"
#include "grid/settings_file.h"
#include "platform/files.h"
#include "platform/pump.h"
#include "program4_fixture.h"
#include "step_by_step_search.h"

namespace pxtest {
namespace {

class Schema1Window : public Program4 {
 protected:
  // A work grid with black cells and archives that fit it.
  void SetUp() override {
    Program4::SetUp();
    LaySmallGridAndArchives("123456");
  }
  void TearDown() override {
    px::ForgetCachedArchives();
    Program4::TearDown();
  }
  void StartReal() {
    windows = std::make_unique<px::Program4Windows>(
        "", [] { return std::make_unique<px::TFrm1P4>(); });
    main().show();
    main().FormShow();
  }
  px::TFrm1P4& main() const { return windows->Main(); }
  std::string ds() const { return data + "Dati/C/DS/"; }
  std::string ini() const { return dir.path + "EXE/PAROLIX1.Ini"; }

};

TEST_F(Schema1Window, TheJobBuildsTheGridsArchivesAndShowsItsSteps) {
  StartReal();
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_EQ(out->LineCount(), 10);
  // Across word 1 ("CASA") at places 1..4, the down word 1 and the index tables.
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(px::FileExists(ds() + px::GridAcrossArchiveName(1, p))) << p;
  EXPECT_TRUE(px::FileExists(ds() + px::GridDownArchiveName(1)));
  for (const char* f : {"PxTabInO.Idx", "PxTabInV.Idx", "PxTabIPM.Dat", "PxTabLeO.DAT", "PxTabLeV.DAT"})
    EXPECT_TRUE(px::FileExists(ds() + f)) << f;
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "CBParSchX"), "1");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "RBTipoElab3"), "0");
  EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche09.pxs"), ReadFile(dir.path + "Schemi/PxSche00.pxs"));
  EXPECT_TRUE(px::FileExists(ds() + "PxVetFFO.Dat"));
  EXPECT_FALSE(px::P4().GridIndexStale);
  EXPECT_FALSE(main().SBCreaArcSch1->isChecked());
  // The views show the last word of step 7.
  px::TFrm3P4* counters = px::Frm3P4();
  EXPECT_EQ(counters->windowTitle().toStdString(), "Frm3P4-Crea Archivi per Schema 1");
  EXPECT_NE(counters->Label[7]->text().toStdString().find("Tot Rec. Letti"), std::string::npos);
  EXPECT_EQ(counters->LBNomeFileI->count(), 1);
  Screenshot(counters, "Frm3P4");
  px::P4().Prog = px::TProg::Px940206_;  // the drawings of step 7
  // Step 7 ended just before the index: its last word is drawn all the same.
  EXPECT_TRUE(px::Frm5P4()->Canvas->HasDrawing(17));
  EXPECT_TRUE(px::Frm6P4()->Image1->HasDrawing(17));
  Screenshot(px::Frm5P4(), "Frm5P4");
  Screenshot(px::Frm6P4(), "Frm6P4");
  Screenshot(out, "Frm14P4");
  Screenshot(px::Frm4P4(), "Frm4P4");
}

// A wholly fixed word that the archives do not hold: after the job, the two
// boxes in order, the editor on the word's first cell.
TEST_F(Schema1Window, AMissingFixedWordIsShownAtItsCellAfterTheJob) {
  StartReal();
  auto& g = px::GS();
  for (int c = 1; c <= 6; ++c) g.CurrentGrid[5][c] = 'Z';
  // Typed and saved: the job builds the archives of the saved grid.
  px::SaveGridText(px::FD().GridFolder, "PxSche00.pxs", false, g.VORI);
  px::FrmSch()->SelectCell(1, 1);
  AnswerDialogs({[](QDialog* d) { d->accept(); },
                 [](QDialog* d) {
                   px::Dlg6P4()->CBLetFis->setChecked(true);
                   d->accept();
                 }});
  // After the first box a pause, while the windows' timers still run.
  px::SetPauseScale(0.1);
  int ticks = 0;
  QTimer tick;
  tick.setInterval(2);
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start();
  std::vector<std::pair<std::chrono::steady_clock::time_point, int>> shown;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    shown.emplace_back(std::chrono::steady_clock::now(), ticks);
    return int(px::mrOk);
  });
  main().MICreaArcSch1Click();
  px::SetPauseScale(0);
  px::SetMessageResponder([this](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    return int(px::mrOk);
  });
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_GE(shown[1].first - shown[0].first, std::chrono::milliseconds(50));
  // The timer ran during the pause (once is enough on a loaded machine).
  EXPECT_GE(shown[1].second, shown[0].second + 1);
  EXPECT_EQ(boxes.boxes[0].title, "Errore!!");
  EXPECT_EQ(boxes.boxes[0].text, "[R=  5 C=  1]  Parola: ZZZZZZ\n\rLa parola non esiste in archivio");
  EXPECT_EQ(boxes.boxes[1].text, "[R=  5 C=  1] \n\rNon ci sono parole orizz.");
  int row = 0, col = 0;
  px::FrmSch()->SelectedCell(row, col);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 1);
  EXPECT_FALSE(main().SBCreaArcSch1->isChecked());
  // Failed before step 7: program 1 is kept off the folder the job began to
  // change, and program 4 closes without a word.
  EXPECT_FALSE(px::P4().GridIndexStale);
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "False");
  boxes.boxes.clear();
  EXPECT_TRUE(main().close());
  EXPECT_TRUE(boxes.boxes.empty());
}

// Step by step: step 1 waits after each open cell with "Aspetto!!"; the
// second dialog's choice makes every later word wait with "Aspetto!".
TEST_F(Schema1Window, StepByStepWaitsAfterEachCellAndWord) {
  StartReal();
  AnswerDialogs({[](QDialog* d) {
                   px::Dlg5P4()->CBPassoPasso->setChecked(true);
                   d->accept();
                 },
                 [](QDialog* d) {
                   px::Dlg6P4()->CBPassoPasso->setChecked(true);
                   d->accept();
                 }});
  main().MICreaArcSch1Click();
  std::map<std::string, int> waits;
  for (const auto& b : boxes.boxes) {
    EXPECT_EQ(b.title, "Attenzione") << b.text;
    ++waits[b.text];
  }
  EXPECT_EQ(waits["Aspetto!!"], 31);  // the grid's open cells
  EXPECT_GT(waits["Aspetto!"], 31);
  EXPECT_EQ(px::Frm14P4()->LineAt(px::Frm14P4()->LineCount() - 1), "Elaborazione terminata con successo.");
}

// The stop clicked while a step waits ends the step at its next cell or
// word: step 1, the later steps, and step 2 of the index job.
TEST_F(Schema1Window, TheStopEndsEachStepByStepWait) {
  StartReal();
  // The grid's archives for the index job.
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  ASSERT_TRUE(boxes.boxes.empty());
  struct Case {
    const char* where;
    const char* wait;
  };
  for (const Case& c : {Case{"index", "Aspetto!"}, Case{"step 1", "Aspetto!!"},
                        Case{"steps 2 to 7", "Aspetto!"}}) {
    SCOPED_TRACE(c.where);
    const std::string where = c.where;
    int waits = 0;
    // The responder reads this iteration's locals: the recorder answers
    // again before they go (the boxes of TearDown come after the loop).
    struct Reinstall {
      MessageRecorder& recorder;
      ~Reinstall() { recorder.Install(); }
    } reinstall{boxes};
    px::SetMessageResponder([&](const px::MessageRecord& r) {
      boxes.boxes.push_back(r);
      if (r.text == c.wait && ++waits == 2) main().SBChiudi->click();
      return px::mrOk;
    });
    px::Frm14P4()->StartJob();
    if (where == "index") {
      auto& f = px::FD();
      f.AcrossArchiveFolder = f.DownArchiveFolder = ds();
      f.ArchiveCodeX = f.ArchiveCodeY = "DS";
      AnswerDialogs({[](QDialog* d) { d->accept(); },
                     [](QDialog* d) {
                       px::Dlg4P4()->CBPassoPasso->setChecked(true);
                       d->accept();
                     }});
      main().MICreaIndArcSchClick();
      EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "False");
      f.AcrossArchiveFolder = f.DownArchiveFolder = data + "Dati/N/D1/";
      f.ArchiveCodeX = f.ArchiveCodeY = "D1";
      px::P4().GridIndexStale = false;
    } else {
      // Stopped in step 1, the job shows no second dialog.
      std::vector<std::function<void(QDialog*)>> answers = {[where](QDialog* d) {
        px::Dlg5P4()->CBPassoPasso->setChecked(where == "step 1");
        d->accept();
      }};
      if (where != "step 1")
        answers.push_back([](QDialog* d) {
          px::Dlg6P4()->CBPassoPasso->setChecked(true);
          d->accept();
        });
      AnswerDialogs(answers);
      main().MICreaArcSch1Click();
      px::TFrm14P4* out = px::Frm14P4();
      for (int i = 0; i < out->LineCount(); ++i)
        EXPECT_NE(out->LineAt(i), "Elaborazione terminata con successo.");
    }
    EXPECT_EQ(waits, 2);
    EXPECT_FALSE(main().MIChiudi->isEnabled());
  }
}

TEST_F(Schema1Window, TheStopCommandEndsTheJobWithoutSuccess) {
  StartReal();
  AnswerDialogs({[](QDialog* d) { d->accept(); },
                 [this](QDialog* d) {
                   d->accept();
                   // The stop, as the user clicks it while the steps run.
                   QTimer::singleShot(0, qApp, [this] { main().MIChiudiClick(); });
                 }});
  main().MICreaArcSch1Click();
  px::TFrm14P4* out = px::Frm14P4();
  for (int i = 0; i < out->LineCount(); ++i)
    EXPECT_NE(out->LineAt(i), "Elaborazione terminata con successo.");
  // Wherever the stop lands, program 1 is kept off the grid's folder and not
  // told to use the grid's archives.
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "False");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "CBParSchX"), "0");
  EXPECT_TRUE(main().SBCreaArcSch1->isEnabled());
  EXPECT_FALSE(main().SBCreaArcSch1->isChecked());
}

TEST_F(Schema1Window, TheIndexCommandRebuildsTheIndexOfTheGridsArchives) {
  StartReal();
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  ASSERT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
  const std::string before = ReadFile(ds() + "PxTabIPM.Dat");
  std::remove((ds() + "PxTabIPM.Dat").c_str());
  // Both folders the grid's own.
  auto& f = px::FD();
  f.AcrossArchiveFolder = f.DownArchiveFolder = ds();
  f.ArchiveCodeX = f.ArchiveCodeY = "DS";
  px::P4().GridIndexStale = true;
  px::WriteIniValueAt(ini(), "Indice_archivi_per_schema_creato", "False");
  // The second dialog shows only when step 1 succeeds: an answer left
  // waiting would take the next test's dialog.
  auto runIndex = [&](const char* firstRow, bool secondDialog) {
    boxes.boxes.clear();
    std::vector<std::function<void(QDialog*)>> answers = {[firstRow](QDialog* d) {
      px::Dlg3P4()->CBRigParzMin->setCurrentText(firstRow);
      d->accept();
    }};
    if (secondDialog) answers.push_back([](QDialog* d) { d->accept(); });
    AnswerDialogs(answers);
    main().MICreaIndArcSchClick();
  };
  // The grid the archives were built for shows in the editor for a moment
  // (its letters differ), then the editor's own grid comes back.
  px::TFrmSch* editor = px::FrmSch();
  editor->show();
  std::string grid09 = ReadFile(dir.path + "Schemi/PxSche00.pxs");
  grid09[0] = 'Z';
  WriteFile(dir.path + "Schemi/PxSche09.pxs", grid09);
  const px::TMatr2020 own = px::GS().CurrentGrid;
  std::vector<std::string> painted;  // caption and cell [1][1] at each paint
  PaintRecorder recorder([&] {
    const std::string seen = editor->Caption() + ":" + char(px::GS().CurrentGrid[1][1]);
    if (painted.empty() || painted.back() != seen) painted.push_back(seen);
  });
  runIndex("1", true);
  EXPECT_NE(std::find(painted.begin(), painted.end(), "PxSche09.pxs:Z"), painted.end());
  EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
  EXPECT_TRUE(px::GS().CurrentGrid == own);
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  EXPECT_EQ(ReadFile(ds() + "PxTabIPM.Dat"), before);
  EXPECT_FALSE(px::P4().GridIndexStale);
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");

  // From row 3 the down word of column 2 (rows 1..6) is indexed at its third
  // place, where its archive is not sorted: the job stops there.
  px::P4().GridIndexStale = true;
  px::WriteIniValueAt(ini(), "Indice_archivi_per_schema_creato", "False");
  runIndex("3", false);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().text.rfind("File non ordinato: \n\r", 0), 0u) << boxes.last().text;
  EXPECT_TRUE(px::P4().GridIndexStale);
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "False");
}

// Schema 1 saves the grid shown as "PxSche00.pxs": nothing is left to save,
// and Esci asks nothing.
TEST_F(Schema1Window, AfterSchema1EsciAsksNothing) {
  StartReal();
  // A change taken back: the grid is its file, with Save on.
  px::TFrmSch* editor = px::FrmSch();
  editor->ListBox1DragDrop(editor->ListBox1, 0, 1);
  editor->ListBox1DragDrop(editor->ListBox1, 0, 1);
  ASSERT_TRUE(main().SaveEnabled());
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  ASSERT_EQ(px::Frm14P4()->LineAt(px::Frm14P4()->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_FALSE(main().SaveEnabled());
  main().MIEsciClick();
  EXPECT_FALSE(main().isVisible());
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
}

// Schema 1 stopped before its index is made: Esci names the index command,
// which then works as named (whatever "Parole Schema" shows), and the
// program closes after it.
TEST_F(Schema1Window, TheIndexCommandThatEsciNamesWorksAsNamed) {
  StartReal();
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  ASSERT_TRUE(boxes.boxes.empty());
  // As a stop during the index leaves it.
  px::P4().GridIndexStale = true;
  px::WriteIniValueAt(ini(), "Indice_archivi_per_schema_creato", "False");
  ASSERT_FALSE(px::DirArch().Ticked(px::DirArchBox::CBParSchX));
  main().MIEsciClick();
  ASSERT_TRUE(main().isVisible());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().text, "Indice archivio non aggiornato!\n\rEseguire \"Crea Indice Archivi per Schema\"");
  boxes.boxes.clear();
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaIndArcSchClick();
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  EXPECT_FALSE(px::P4().GridIndexStale);
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
  main().MIEsciClick();
  EXPECT_FALSE(main().isVisible());
  EXPECT_TRUE(boxes.boxes.empty());
}

// "Cerca parole per 1 definizione" clicked in program 4's menu: its dialog,
// the search on the base archives, the ranking in the result window, the
// "!" cells and the commands as they were.
TEST_F(Schema1Window, TheMenuWordSearchRanksTheWordsOfTheSelectedSlot) {
  StartReal();
  auto& g = px::GS();
  g.CurrentGrid[1][1] = 'C';
  g.CurrentGrid[1][3] = '!';
  px::TFrmSch* editor = px::FrmSch();
  editor->show();
  editor->VisualizzaSchema();
  editor->SelectCell(1, 2);
  std::string dialogTitle;
  WhenDialogShows([&](QDialog* d) {
    dialogTitle = d->windowTitle().toStdString();
    d->accept();
  });
  main().MICercaParX1Def->trigger();
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  EXPECT_EQ(dialogTitle, "Dlg7P4-Cerca parole per 1 definizione");
  const px::WordSearchContext& search = *main().WordSearch;
  QListWidget* listed = search.Frm12P4->LBParMigl1;
  ASSERT_FALSE(search.Last.Ranking.empty());
  ASSERT_EQ(listed->count(), int(search.Last.Ranking.size()));
  for (int k = 0; k < listed->count(); ++k) {
    const std::string w = listed->item(k)->text().toStdString();
    EXPECT_EQ(w.size(), 4u) << w;
    EXPECT_EQ(w[0], 'C') << w;
  }
  EXPECT_EQ(g.CurrentGrid[1][3], '!');
  EXPECT_TRUE(main().MICreaArcSch1->isEnabled());
  EXPECT_FALSE(main().MIChiudi->isEnabled());
  EXPECT_FALSE(main().SBCercaParX1Def->isChecked());
}

// "Passo Passo": each ranked word waits with "Aspetto!!"; the stop pressed
// meanwhile ends the display at the next word, and the list holds the words
// shown.
TEST_F(Schema1Window, TheStopEndsTheStepByStepDisplayOfTheRankedWords) {
  StartReal();
  px::TFrmSch* editor = px::FrmSch();
  editor->SelectCell(1, 2);
  EXPECT_EQ(RunStepByStepSearchStoppedAtTheSecondWait(main(), boxes), 2);
  EXPECT_EQ(main().WordSearch->Frm12P4->LBParMigl1->count(), 2);
  EXPECT_TRUE(main().MICreaArcSch1->isEnabled());
  EXPECT_FALSE(main().MIChiudi->isEnabled());
}

// The command unticks the truncated-word and grid-archive boxes of both
// folders, and leaves "Parole Invertite" as the user set it.
TEST_F(Schema1Window, TheMenuWordSearchKeepsTheInvertedWordsBoxes) {
  StartReal();
  using px::DirArchBox;
  px::DirArch().SetTicked(DirArchBox::CBParInvX, true);
  px::DirArch().SetTicked(DirArchBox::CBParInvY, true);
  ASSERT_TRUE(px::DirArch().Ticked(DirArchBox::CBParInvX));
  ASSERT_TRUE(px::DirArch().Ticked(DirArchBox::CBParInvY));
  Reject();
  main().MICercaParX1Def->trigger();
  EXPECT_TRUE(px::DirArch().Ticked(DirArchBox::CBParInvX));
  EXPECT_TRUE(px::DirArch().Ticked(DirArchBox::CBParInvY));
  for (DirArchBox b : {DirArchBox::CBParTroncX, DirArchBox::CBParSchX, DirArchBox::CBParTroncY,
                       DirArchBox::CBParSchY})
    EXPECT_FALSE(px::DirArch().Ticked(b)) << int(b);
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// After schema 1 is refused because the grid's own archives were built for
// another grid (folder DS says so; "PxSche09.pxs" shows for a moment), the
// editor's row list holds the rows of the grid on show again.
TEST_F(Schema1Window, ARefusalForAnotherGridsArchivesLeavesTheRowListOfTheGrid) {
  StartReal();
  AnswerDialogs({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  ASSERT_TRUE(boxes.boxes.empty());
  std::string grid;
  for (int r = 1; r <= 9; ++r) grid += std::string(9, '+') + "|" + px::OrderKeyDigits[r] + "\r\n";
  grid += std::string(10, '|') + "0\r\n";
  WriteFile(dir.path + "Schemi/PxSche00.pxs", grid);
  main().OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
  px::TFrmSch* editor = px::FrmSch();
  ASSERT_EQ(editor->SenderLB->count(), 9);
  // As schema 2 leaves them: "Parole Schema" ticked both ways.
  px::DirArch().SetTicked(px::DirArchBox::CBParSchX, true);
  px::DirArch().SetTicked(px::DirArchBox::CBParSchY, true);
  AnswerDialogs({[](QDialog* d) { d->accept(); }});
  main().MICreaArcSch1Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("sono stati creati per un altro schema"), std::string::npos) << boxes.last().text;
  EXPECT_EQ(px::GS().GridExtent.RigMax, 9);
  EXPECT_EQ(editor->SenderLB->count(), 9);
  EXPECT_EQ(editor->SenderLB->item(8)->text().toStdString(), "09");
}

}  // namespace
}  // namespace pxtest
