// "Elabora Schema libero" from program 1's main window: the options dialog
// filled in by the command, the run behind the job frame, the results in
// "PxGrSchO.pxs", the commands back afterwards and the grid left unsaved.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/word_search_context.h"
#include "filling/fill_group_file.h"
#include "filling/free_grid_candidates.h"
#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/free_grid_proposal_dialog.h"
#include "grid/grid_group_file.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/settings_file.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "platform/ui/application_title.h"
#include "platform/ui/window_placement.h"
#include "group_open_commands.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

bool Seen(const MessageRecorder& boxes, const std::string& text) {
  for (const auto& b : boxes.boxes)
    if (b.text.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Program1, FreeGridCollectsResultsFromTheMainWindow) {
  WriteGrid("PxSche00.pxs", {"?????", "?CAT?", "?????"});
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  // Program 4's grid job lists the archives of the partial words.
  px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
  // The n-definition search's chosen slots, which the command empties.
  m.WordSearch->Dlg10P4->LBNCOV->addItem("O01");
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SENumSchRisMax->setValue(2);
  progress->SETotScheGen->setValue(200);
  onDialog = [&m](QDialog& d) {
    auto& o = static_cast<px::TDlg1P3&>(d);
    EXPECT_EQ(o.windowTitle().toStdString(), "Dlg1P3 - Elabora schema libero");
    EXPECT_EQ(o.Label4->text().toStdString(), "Vinc.Input..: Elabora Schema fisso.");
    EXPECT_TRUE(o.RBGrSche->isEnabled());
    EXPECT_EQ(o.RBSchema->text().toStdString(), "2 schemi da 1 schema incom.");
    EXPECT_TRUE(o.OKBtn->isEnabled());
    EXPECT_EQ(m.WordSearch->Dlg10P4->LBNCOV->count(), 0);
    o.RBGrSche->setChecked(true);
    // The share a tick of the run puts into the caption (a short run may
    // end before any tick): the end takes it out, whatever the run made.
    m.SetMainCaption("Frm1P1 - Parolix 1 (100%)");
    px::SetApplicationTitle("(100%)Parolix1");
  };
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(m.windowTitle().toStdString(), "Frm1P1 - Parolix 1  -  2018  -");
  EXPECT_EQ(px::ApplicationTitle().toStdString(), "Parolix1");
  EXPECT_EQ(dialogs, std::vector<std::string>{"Dlg1P3"});
  EXPECT_EQ(px::P1().Prog, px::TProg::Px960404_);
  EXPECT_EQ(boxes.last().text, "Elaborazione terminata.");
  EXPECT_FALSE(Seen(boxes, "non corrisponde"));
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(dir.path + "Schemi/PxGrSchO.pxs", ec), 2u * px::kGridRecordSize);
  // The commands are back; the editor shows the output group's first grid
  // under its own name, a stored grid with nothing to save.
  EXPECT_TRUE(m.SBRun2->isEnabled());
  EXPECT_FALSE(m.SBRun2->isChecked());
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchO[1]");
  EXPECT_FALSE(m.SBSave->isEnabled());
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 1 - .Elabora Schema Libero"), std::string::npos);

  // Run again from that first grid: the collected group is no input group,
  // so nothing is processed and the collected grids stay.
  const std::string collected = ReadFile(dir.path + "Schemi/PxGrSchO.pxs");
  onDialog = [](QDialog& d) { EXPECT_TRUE(static_cast<px::TDlg1P3&>(d).RBGrSche->isChecked()); };
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(ReadFile(dir.path + "Schemi/PxGrSchO.pxs").size(), collected.size());
  EXPECT_TRUE(ReadFile(dir.path + "Schemi/PxGrSchO.pxs") == collected);
  EXPECT_FALSE(m.SBSave->isEnabled());

  // The next grid comes without a question about the one nobody changed.
  const size_t shown = boxes.boxes.size();
  px::DlgApriGrSch()->BScheSuc->click();
  EXPECT_EQ(boxes.boxes.size(), shown);
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchO[2]");
}

// A run whose every attempt ends on overlapping letters keeps nothing: the
// across word COW puts a W where every down word through "RE" (ORE, ARE)
// needs its first letter. At the end Save is off, and neither Ctrl+S nor the
// question of File > Apri writes the last attempt over the grid, single or
// group, whose files stay byte for byte.
TEST_F(Program1, AFreeGridRunThatKeepsNothingLeavesTheInputAsItWas) {
  const std::vector<std::string> rows = {"????", "CO??", "??R?", "??E?"};
  WriteGrid("PxSche00.pxs", rows);
  px::TMatr2020 grid{};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) grid[r][c] = px::Byte(rows[size_t(r - 1)][size_t(c - 1)]);
  const px::TVetB20 vori{0, 1, 2, 3, 4};
  const px::TMatr2020 record = px::GroupRecordFromGrid(grid, 4, 4, vori);
  Start();
  auto& m = main();
  // Every save dialog is cancelled: a save as writes nothing here.
  m.chooseFile = [this](px::FileDialogSettings&, bool save) {
    chosen.push_back(save ? "save" : "open");
    return save ? std::string() : nextPath;
  };
  m.FreeGridSeedForTests = 2;  // draws whose attempts all overlap (no proposal to answer)
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SETotScheGen->setValue(3);
  for (const char* name : {"PxSche00.pxs", "PxGrSchI.pxs"}) {
    SCOPED_TRACE(name);
    const bool group = name[2] == 'G';
    const std::string path = dir.path + "Schemi/" + name;
    // The group comes after the single grid, which would otherwise give way to it.
    if (group) WriteFile(path, px::GroupRecordBytes({record, record, record}));
    const std::string before = ReadFile(path);
    nextPath = path;
    boxes.answers = {px::mrNo};  // the changed attempt of the round before is not saved
    m.MIApriClick();
    ASSERT_EQ(px::FrmSch()->Caption(), group ? "PxGrSchI[1]" : "PxSche00.pxs");
    px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
    onDialog = [group](QDialog& d) { EXPECT_EQ(static_cast<px::TDlg1P3&>(d).RBGrSche->isChecked(), group); };
    boxes.boxes.clear();
    boxes.answers.clear();
    boxes.defaultAnswer = px::mrYes;  // "Salvare le modifiche apportate?" would write
    m.MIElabSchemaLiberoClick();
    std::vector<std::string> texts;
    for (const auto& b : boxes.boxes) texts.push_back(b.text);
    const std::string none =
        group ? "File vuoto: \n\r" + dir.path + "Schemi/" + px::kOutputGroupFile : "Nessuno schema elaborato";
    EXPECT_EQ(texts, (std::vector<std::string>{none, "Elaborazione terminata."}));
    EXPECT_NE(progress->LNDLSDS->text().toStdString().substr(0, 2), "0[") << "ended on an overlap";
    EXPECT_FALSE(m.SBSave->isEnabled());
    EXPECT_FALSE(m.MISalva->isEnabled());
    EXPECT_EQ(px::FrmSch()->Caption().rfind("PxGrSchM[", 0), 0u) << "the attempt is named as the run's grid";
    m.MISalva->trigger();  // Ctrl+S
    EXPECT_TRUE(ReadFile(path) == before);
    // File > Apri asks nothing about the attempt (its dialog is then cancelled).
    boxes.boxes.clear();
    nextPath.clear();
    m.MIApriClick();
    EXPECT_EQ(chosen.back(), "open");
    EXPECT_FALSE(Shown(boxes, "modificato"));
    EXPECT_TRUE(ReadFile(path) == before);
    // The user changes the attempt: a save of it asks for a new name.
    chosen.clear();
    px::FrmSch()->CtrlProgettoEAbil();
    m.MISalva->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{"save"});
    m.MIApriClick();
    EXPECT_TRUE(Shown(boxes, "modificato"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"save", "save"}));
    EXPECT_TRUE(ReadFile(path) == before);
  }
}

// An unsaved change of the grid (a letter typed, a row dragged) made before
// a free-grid run is still the user's after every ending of the run: the
// editor shows the grid with it and Save is on, and Esci's question saves
// it, and only it. Collected results take the grid's place only after the
// question to save it ("Annulla" keeps the grid). The file stays byte for
// byte until the user saves.
TEST_F(Program1, AnUnsavedChangeOutlivesEveryEndingOfAFreeGridRun) {
  enum class Ending { Refused, NothingMade, Stopped, NothingKept, Accepted, ResultsCancelled, ResultsSaved };
  const struct {
    const char* what;
    Ending ending;
  } endings[] = {{"refused", Ending::Refused},
                 {"no list of partial words", Ending::NothingMade},
                 {"stopped", Ending::Stopped},
                 {"every attempt overlaps", Ending::NothingKept},
                 {"a proposal accepted, not saved", Ending::Accepted},
                 {"results, Annulla", Ending::ResultsCancelled},
                 {"results, Sì", Ending::ResultsSaved}};
  for (const bool letter : {true, false})
    for (const auto& k : endings) {
      SCOPED_TRACE(std::string(letter ? "a letter, " : "a row dragged, ") + k.what);
      const bool overlaps = k.ending == Ending::NothingKept;
      const std::vector<std::string> rows =
          overlaps ? std::vector<std::string>{"????", "CO??", "??R?", "??E?"}
                   : std::vector<std::string>{"?????", "?CAT?", "?????"};
      WriteGrid("PxSche00.pxs", rows);
      std::vector<std::string> piazza = rows;
      for (auto& row : piazza)
        for (char& c : row)
          if (c == '?') c = '#';
      WriteGrid("PxSche05.pxs", piazza);
      // Refused: schema 2 read another piazza than the last fixed run.
      for (const char* name : {"PxSche0B.pxs", "PxSche0C.pxs", px::kOutputGroupFile})
        std::filesystem::remove(dir.path + "Schemi/" + name);
      if (k.ending == Ending::Refused) {
        WriteGrid("PxSche0C.pxs", rows);
        WriteGrid("PxSche0B.pxs", piazza);
      }
      windows.reset();
      Start();
      auto& m = main();
      px::TFrmSch* editor = px::FrmSch();
      nextPath = dir.path + "Schemi/PxSche00.pxs";
      m.MIApriClick();
      ASSERT_EQ(editor->Caption(), "PxSche00.pxs");
      px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
      if (k.ending == Ending::NothingMade) std::filesystem::remove(data + "Dati/C/DS/ListFilO.Dat");
      const std::string drawn = ReadFile(nextPath);
      if (letter) {
        // Row 2, column 2: CAT becomes OAT, a word still.
        editor->StringGrid1->Select(1, 1);
        QTest::keyClick(editor->StringGrid1, overlaps ? Qt::Key_A : Qt::Key_O);
      } else {
        editor->ListBox1DragDrop(editor->ListBox1, 0, 2);
        editor->ListBox1EndDrag();
      }
      ASSERT_TRUE(m.SaveEnabled());
      const px::TMatr2020 changed = px::GS().CurrentGrid;
      const px::TVetB20 order = px::GS().VORI;
      ASSERT_TRUE(px::SaveGridText(dir.path, "expected.pxs", false, order));
      const std::string expected = ReadFile(dir.path + "expected.pxs");
      ASSERT_NE(expected, drawn);

      auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
      progress->SENumSchRisMax->setValue(2);
      progress->SETotScheGen->setValue(overlaps ? 3 : 200);
      if (overlaps) m.FreeGridSeedForTests = 2;
      const bool collect = k.ending == Ending::Stopped || k.ending == Ending::ResultsCancelled ||
                           k.ending == Ending::ResultsSaved;
      onDialog = [collect](QDialog& d) { static_cast<px::TDlg1P3&>(d).RBGrSche->setChecked(collect); };
      // The stop comes at the run's first look at the windows; a proposal
      // is accepted as it shows.
      QTimer stop;
      if (k.ending == Ending::Stopped) {
        progress->LCtrTMR->clear();
        QObject::connect(&stop, &QTimer::timeout, [&m, progress] {
          if (!progress->LCtrTMR->text().isEmpty()) m.MIChiudiClick();
        });
        stop.start(0);
      }
      if (k.ending == Ending::Accepted) {
        QObject::connect(&stop, &QTimer::timeout, [] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Dlg2P3" && w->isVisible()) static_cast<QDialog*>(w)->done(px::TDlg2P3::kYes);
        });
        stop.start(0);
      }
      // The question to save the grid: Annulla, or Sì when the results come.
      std::vector<std::string> questions, seen;
      px::SetMessageResponder([&](const px::MessageRecord& r) {
        seen.push_back(r.text);
        if (r.text == "Salva schema elaborato!") return px::mrNo;
        if (r.text.find("modificato") == std::string::npos) return px::mrOk;
        questions.push_back(r.text);
        return k.ending == Ending::ResultsSaved ? px::mrYes : px::mrCancel;
      });
      m.MIElabSchemaLiberoClick();
      stop.stop();
      if (k.ending == Ending::Accepted)
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Salva schema elaborato!"), seen.end());
      if (k.ending == Ending::ResultsSaved || k.ending == Ending::ResultsCancelled) {
        ASSERT_EQ(questions.size(), 1u) << ::testing::PrintToString(seen);
        EXPECT_NE(questions[0].find("\"PxSche00.pxs\""), std::string::npos) << questions[0];
        EXPECT_GE(px::ReadGroupRecords(dir.path + "Schemi/" + px::kOutputGroupFile).size(), 1u);
      } else if (k.ending != Ending::Stopped) {  // a stop may come after a result
        EXPECT_TRUE(questions.empty()) << questions[0];
      }
      if (k.ending == Ending::ResultsSaved) {
        // Saved at the question, the results in its place: nothing more to save.
        EXPECT_TRUE(ReadFile(nextPath) == expected);
        EXPECT_EQ(editor->Caption(), "PxGrSchO[1]");
        EXPECT_FALSE(m.SBSave->isEnabled());
        m.MIEsciClick();
        EXPECT_EQ(questions.size(), 1u);
        continue;
      }
      EXPECT_TRUE(ReadFile(nextPath) == drawn) << "nothing saved before the user says so";
      EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
      EXPECT_EQ(editor->ActiveTab(), 0);
      EXPECT_TRUE(px::GS().CurrentGrid == changed) << "the grid with the change, not an attempt";
      EXPECT_TRUE(px::GS().VORI == order);
      EXPECT_TRUE(m.SBSave->isEnabled());
      questions.clear();
      px::SetMessageResponder([&](const px::MessageRecord& r) {
        if (r.text.find("modificato") != std::string::npos) questions.push_back(r.text);
        return px::mrYes;
      });
      m.MIEsciClick();
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_NE(questions[0].find("\"PxSche00.pxs\""), std::string::npos) << questions[0];
      EXPECT_TRUE(ReadFile(nextPath) == expected) << "the change and nothing of the run";
    }
}

// With a group open, File > Apri, Nuovo and Ctrl+O are off, and the
// toolbar's Apri button is the way to another file.
TEST_F(Program1, WithAGroupOpenTheOpenButtonOpensAnotherFile) {
  const std::string group = WriteGroupOfTwoEmptyGrids("PxGrSchO.pxs");
  Start();
  auto& m = main();
  nextPath = group;
  m.MIApriClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchO[1]");
  EXPECT_FALSE(m.MIApri->isEnabled());
  EXPECT_FALSE(m.MINuovo->isEnabled());
  EXPECT_TRUE(m.SBApri->isEnabled());
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.activateWindow();
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
  QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(chosen, std::vector<std::string>{"open"});
  QTest::mouseClick(m.SBApri, Qt::LeftButton);
  EXPECT_EQ(chosen, (std::vector<std::string>{"open", "open"}));
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
  EXPECT_EQ(px::GroupState().browsed, nullptr);
  EXPECT_TRUE(m.MIApri->isEnabled());
}

TEST_F(Program1, AGridSavedFromAGroupOrAFreeGridOpensAgainAsASingleGrid) {
  Start();
  ExpectASavedGridOpensAgainAsItIs(main(), dir.path + "Schemi/", boxes);
}

// The run's percent goes into the main window's caption and the
// application title, never into a display name that Qt would append to the
// title of every window (" — (45%)Parolix1").
TEST_F(Program1, FreeGridPercentLeavesTheOtherWindowTitlesAlone) {
  Start();
  auto& m = main();
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SetRunning(true);
  progress->onProgressPercent(45);
  progress->SetRunning(false);
  EXPECT_EQ(m.windowTitle().toStdString(), "Frm1P1 - Parolix 1 (45%)");
  EXPECT_EQ(px::ApplicationTitle().toStdString(), "(45%)Parolix1");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

// The command ticks the collecting option for a grid of the input group,
// and the start grid's list comes on as a click on it would turn it on.
// "N.ro Schema" offers the group's grids; the one chosen there is loaded
// into the editor, as the group browser would load it.
TEST_F(Program1, FreeGridOnAnInputGroupOffersTheStartGrid) {
  nextPath = WriteGroupOfTwoEmptyGrids();
  {
    // The second grid has a black centre.
    px::TMatr2020 grid{};
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) grid[r][c] = r == 2 && c == 2 ? px::kBlack : '+';
    const px::TVetB20 vori{0, 1, 2, 3};
    const px::TMatr2020 empty = px::ReadGroupRecords(nextPath).at(0);
    WriteFile(nextPath, px::GroupRecordBytes({empty, px::GroupRecordFromGrid(grid, 3, 3, vori)}));
  }
  const std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  Start();
  auto& m = main();
  m.MIApriClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
  acceptDialogs = false;
  bool seen = false;
  onDialog = [&seen](QDialog& d) {
    // The grid chosen below shows in the editor beside the dialog.
    d.show();
    QApplication::processEvents();
    ASSERT_TRUE(px::FrmSch()->isVisible());
    EXPECT_FALSE(d.frameGeometry().intersects(px::FrmSch()->frameGeometry()));
    d.hide();
    auto& o = static_cast<px::TDlg1P3&>(d);
    seen = true;
    EXPECT_TRUE(o.RBGrSche->isChecked());
    EXPECT_TRUE(o.CBCtrTMR->isEnabled());
    ASSERT_EQ(o.CBCtrTMR->count(), 2);
    o.CBCtrTMR->setCurrentIndex(0);
    EXPECT_EQ(px::GS().CurrentGrid[2][2], '+');
    QTest::keyClick(o.CBCtrTMR, Qt::Key_Down);  // "2 di 2"
    EXPECT_EQ(o.CBCtrTMR->currentText().toStdString(), "2 di 2");
    EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchI[2]");
    EXPECT_EQ(px::GS().CurrentGrid[2][2], px::kBlack);
    EXPECT_EQ(px::DlgApriGrSch()->CBCtrTMR->currentText().toStdString(), "2 di 2");
  };
  m.MIElabSchemaLiberoClick();
  EXPECT_TRUE(seen);
}

// A letter typed in record 1 of the input group and not saved: the free
// grid reads the group from its file, so the question to save it comes
// before the run, as before a fixed run. "Annulla" to it, asked when
// "N.ro Schema" names record 2, keeps record 1 on screen and every counter
// on it; "Annulla" before the run runs nothing; "Sì" saves the letter into
// record 1 and leaves the other records byte for byte.
TEST_F(Program1, FreeGridOnAChangedGroupRecordAsksToSaveItFirst) {
  const std::vector<std::string> rows = {"?????", "?CAT?", "?????"};
  WriteGrid("PxSche00.pxs", rows);
  px::TMatr2020 grid{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 5; ++c) grid[r][c] = px::Byte(rows[size_t(r - 1)][size_t(c - 1)]);
  const px::TMatr2020 record = px::GroupRecordFromGrid(grid, 3, 5, px::TVetB20{0, 1, 2, 3});
  const std::string path = dir.path + "Schemi/" + px::kInputGroupFile;
  WriteFile(path, px::GroupRecordBytes({record, record, record}));
  const std::string before = ReadFile(path);
  const std::string output = dir.path + "Schemi/" + px::kOutputGroupFile;
  Start();
  auto& m = main();
  m.FreeGridSeedForTests = 2;
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SETotScheGen->setValue(3);
  nextPath = path;
  m.MIApriClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
  px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
  px::TFrmSch* editor = px::FrmSch();
  editor->StringGrid1->Select(0, 0);
  QTest::keyClick(editor->StringGrid1, Qt::Key_O);
  ASSERT_EQ(px::GS().CurrentGrid[1][1], px::Byte('O'));
  ASSERT_TRUE(m.SaveEnabled());

  std::vector<std::string> questions, texts;
  int answer = px::mrCancel;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    texts.push_back(r.text);
    if (r.text.find("modificato") == std::string::npos) return px::mrOk;
    questions.push_back(r.text);
    return answer;
  });
  onDialog = [&](QDialog& d) {
    auto& o = static_cast<px::TDlg1P3&>(d);
    ASSERT_TRUE(o.RBGrSche->isChecked());
    ASSERT_EQ(o.CBCtrTMR->currentText().toStdString(), "1 di 3");
    if (answer != px::mrCancel) return;
    QTest::keyClick(o.CBCtrTMR, Qt::Key_Down);  // "2 di 3": the question, Annulla
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchI[1]");
    EXPECT_EQ(px::GS().CurrentGrid[1][1], px::Byte('O'));
    EXPECT_EQ(px::DlgApriGrSch()->CBCtrTMR->currentText().toStdString(), "1 di 3");
    EXPECT_EQ(o.CBCtrTMR->currentText().toStdString(), "1 di 3");
  };
  m.MIElabSchemaLiberoClick();
  // Annulla once more, before the run: nothing ran, nothing was written.
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[1].find("\"PxGrSchI[1]\""), std::string::npos) << questions[1];
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_FALSE(Shown(boxes, "Elaborazione terminata."));
  EXPECT_TRUE(ReadFile(path) == before);
  EXPECT_EQ(px::GS().CurrentGrid[1][1], px::Byte('O'));
  EXPECT_TRUE(m.SaveEnabled());
  EXPECT_FALSE(m.SBRun2->isChecked());

  answer = px::mrYes;
  questions.clear();
  texts.clear();
  m.MIElabSchemaLiberoClick();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(texts.back(), "Elaborazione terminata.") << "the run went on";
  const auto after = px::ReadGroupRecords(path);
  ASSERT_EQ(after.size(), 3u);
  // Rows in order are saved with the plain frame in column 0.
  px::TMatr2020 saved = record;
  saved[1][1] = px::Byte('O');
  for (int r = 1; r <= 3; ++r) saved[r][0] = px::kBlack;
  EXPECT_TRUE(after[0] == saved) << "record 1 holds the letter, and only that changed";
  EXPECT_TRUE(after[1] == record && after[2] == record);
}

// A special grid that disagrees with the grid ends the run at once, and the
// editor shows the special grids in its tabs.
TEST_F(Program1, FreeGridShowsTheSpecialGridsThatDisagree) {
  WriteGrid("PxSche0C.pxs", {"+++", "+#+", "+++"});
  WriteGrid("PxSche0B.pxs", {"+++", "+++", "+++"});
  WriteGrid("PxSche07.pxs", {"A++", "+++", "+++"});
  Start();
  auto& m = main();
  px::TFrmSch* editor = px::FrmSch();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  const std::string grid00 = ReadFile(nextPath);
  auto tabs = [&] {
    std::string t = editor->PageControl1->tabText(0).toStdString();
    if (editor->PageControl1->isTabVisible(1)) t += " | " + editor->PageControl1->tabText(1).toStdString();
    return t;
  };
  // "PxSche0C.pxs" and "PxSche0B.pxs" differ: the grid the box names in the
  // first tab, "PxSche07.pxs" in the second; a grid with changes not saved
  // keeps its tab, and the grid the box names takes the second.
  editor->CtrlProgettoEAbil();
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(tabs(), "PxSche00.pxs | PxSche0B.pxs");
  editor->ShowUserTab();
  editor->MarkActivePageUnmodified();
  boxes.boxes.clear();
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(tabs(), "PxSche0B.pxs | PxSche07.pxs");
  EXPECT_EQ(editor->Caption(), "PxSche07.pxs");
  EXPECT_EQ(px::GS().CurrentGrid[1][1], 'A');
  ASSERT_EQ(boxes.boxes.size(), 1u) << "no end messages";
  EXPECT_NE(boxes.boxes[0].text.find("PxSche0B.pxs"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_EQ(ReadFile(nextPath), grid00);

  // "PxSche05.pxs" disagrees with the grid of an output group: the grid
  // stays, "PxSche05.pxs" shows in the second tab.
  std::remove((dir.path + "Schemi/PxSche0C.pxs").c_str());
  WriteGrid("PxSche05.pxs", {"+#+", "+++", "+++"});
  nextPath = WriteGroupOfTwoEmptyGrids("PxGrSchO.pxs");
  m.MIApriClick();
  ASSERT_EQ(editor->Caption(), "PxGrSchO[1]");
  boxes.boxes.clear();
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(tabs(), "PxGrSchO[1] | PxSche05.pxs");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("PxSche05.pxs"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_EQ(px::GS().CurrentGrid[1][2], px::kBlack);
}

// A grid drawn with "?" cells around its partial word, and "PxSche05.pxs" as
// "Crea archivi per schema 2" writes it from that grid (every "?" black):
// the grid still showing its "?" cells passes both checks and runs.
TEST_F(Program1, FreeGridRunsTheDrawnGridWhosePiazzaMadePxSche05) {
  WriteGrid("PxSche00.pxs", {"?????", "?CAT?", "?????"});
  WriteGrid("PxSche05.pxs", {"#####", "#CAT#", "#####"});
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  const std::string drawn = ReadFile(nextPath);
  px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SENumSchRisMax->setValue(1);
  progress->SETotScheGen->setValue(200);
  bool okEnabled = false;
  onDialog = [&](QDialog& d) {
    auto& o = static_cast<px::TDlg1P3&>(d);
    okEnabled = o.OKBtn->isEnabled();
    o.RBGrSche->setChecked(true);
  };
  m.MIElabSchemaLiberoClick();
  EXPECT_TRUE(okEnabled);
  EXPECT_FALSE(Seen(boxes, "PxSche05.pxs")) << "no mismatch";
  EXPECT_EQ(boxes.last().text, "Elaborazione terminata.");
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(dir.path + "Schemi/PxGrSchO.pxs", ec), size_t(px::kGridRecordSize));
  EXPECT_EQ(ReadFile(nextPath), drawn);
}

// A "PxSche0B.pxs" left by a fixed run on another piazza after schema 2: the
// free grid drawn is refused, and the advice names schema 2 on the grid
// drawn, not a fill; the refusal writes nothing.
TEST_F(Program1, TheFreeGridsAdviceAfterAnotherPiazzaNamesNoFill) {
  WriteGrid("PxSche0B.pxs", {"+++++", "+#+#+", "+++++"});  // the other piazza
  for (const char* name : {"PxSche00.pxs", "PxSche04.pxs", "PxSche0C.pxs"})
    WriteGrid(name, {"?????", "?CAT?", "?????"});  // drawn, and read by schema 2
  WriteGrid("PxSche05.pxs", {"#####", "#CAT#", "#####"});
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  const std::string drawn = ReadFile(nextPath);
  px::WritePartialWordArchiveLists(px::GS().CurrentGrid, px::GS().GridExtent, data + "Dati/C/DS/");
  m.MIElabSchemaLiberoClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string advice = boxes.boxes[0].text;
  EXPECT_NE(advice.find("PxSche0B.pxs non corrisponde"), std::string::npos) << advice;
  EXPECT_NE(advice.find("'Crea archivi per schema 2'"), std::string::npos) << advice;
  EXPECT_EQ(advice.find("Schema fisso"), std::string::npos) << advice;
  EXPECT_FALSE(std::filesystem::exists(dir.path + "Schemi/PxGrSchO.pxs"));
  EXPECT_TRUE(ReadFile(nextPath) == drawn);
}

// A group whose last grid has other black cells leaves the single grid as
// it was, its bars included, and the dialog shows the rows and the group of
// that grid: its own row order, no group's grids to start from.
TEST_F(Program1, FreeGridKeepsTheSingleGridWhenTheGroupDiffers) {
  {
    px::TMatr2020 grid{};
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 2; ++c) grid[r][c] = r == 2 && c == 2 ? px::kBlack : '+';
    const px::TVetB20 vori{0, 2, 1, 3};  // rows processed in another order
    const px::TMatr2020 record = px::GroupRecordFromGrid(grid, 3, 2, vori);
    WriteFile(dir.path + "Schemi/PxGrSchI.pxs", px::GroupRecordBytes({record, record, record}));
  }
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  const px::TMatr2020 grid = px::GS().CurrentGrid, bars = px::GS().Bars;
  px::TFrmSch* editor = px::FrmSch();
  auto rows = [editor] {
    std::string t;
    for (int i = 0; i < editor->ListBox1->count(); ++i) t += editor->ListBox1->item(i)->text().toStdString() + " ";
    return t;
  };
  ASSERT_EQ(rows(), "01 02 03 ");
  acceptDialogs = false;
  onDialog = [&](QDialog& d) {
    auto& o = static_cast<px::TDlg1P3&>(d);
    EXPECT_EQ(rows(), "01 02 03 ");
    ASSERT_EQ(o.CBCtrTMR->count(), 1);
    EXPECT_EQ(o.CBCtrTMR->currentText().toStdString(), "1 di 1");
    EXPECT_NE(o.RBGrSche->text().toStdString().find("dai 0 schemi"), std::string::npos)
        << o.RBGrSche->text().toStdString();
  };
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
  EXPECT_EQ(rows(), "01 02 03 ");
  EXPECT_TRUE(px::GS().CurrentGrid == grid);
  EXPECT_TRUE(px::GS().Bars == bars) << "no bar of the group's grid is left";
}

// A group of complete fillings ("-1-" on the same black cells) has nothing
// to fill: the free grid drawn stays the grid to process.
TEST_F(Program1, FreeGridKeepsTheDrawnGridBeforeAGroupOfFillings) {
  WriteGrid("PxSche00.pxs", {"???", "?A?", "???"});
  {
    const std::vector<std::string> filled = {"CAT", "ORE", "WET"};
    px::TMatr2020 grid{};
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) grid[r][c] = px::Byte(px::EncodeLetter(filled[size_t(r - 1)][size_t(c - 1)]));
    const px::TVetB20 vori{0, 1, 2, 3};
    WriteFile(dir.path + "Schemi/PxGrSchI.pxs", px::GroupRecordBytes({px::GroupRecordFromGrid(grid, 3, 3, vori)}));
  }
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  const px::TMatr2020 grid = px::GS().CurrentGrid;
  acceptDialogs = false;
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
  EXPECT_TRUE(px::GS().CurrentGrid == grid);
  EXPECT_NE(px::ReadIniValue("PAROLIX1.Ini", "SchElabSchLib"), "PxGrSchI.pxs");
}

TEST_F(Program1, FreeGridCancelledStartsNothing) {
  Start();
  auto& m = main();
  acceptDialogs = false;
  m.MIElabSchemaLiberoClick();
  EXPECT_FALSE(m.SBRun2->isChecked());
  EXPECT_FALSE(Seen(boxes, "Elaborazione"));
}

}  // namespace
}  // namespace pxtest
