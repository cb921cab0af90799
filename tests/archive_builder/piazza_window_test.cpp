// The truncated-word archives, "Crea archivi per schema 2" and "Crea
// archivi per schema 3" run from program 4's main window with the real
// engines on a small installed tree.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "archive_builder/ui/output_list_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/user_messages.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "archive_query/own_archives_record.h"
#include "archive_query/default_archives.h"
#include "grid/editor_link.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/settings_file.h"
#include "platform/files.h"
#include "platform/silent_abort.h"
#include "platform/ui/window_placement.h"
#include "archive_builder/program4_state.h"
#include "program4_fixture.h"

namespace pxtest {
namespace {

class PiazzaWindow : public Program4 {
 protected:
  void SetUp() override {
    Program4::SetUp();
    std::set<std::string> words = {"ARTE", "TRE", "RETE"};
    std::mt19937 rng(9);
    while (words.size() < 600) {
      std::string w(size_t(3 + rng() % 3), ' ');
      for (char& c : w) c = "AEIRST"[rng() % 6];
      words.insert(w);
    }
    px::BuildDefaultArchives({words.begin(), words.end()},
                             {data + "Dati/N/D1/", ds(), data + "Dati/N/G1/", "D1"});
    px::ForgetCachedArchives();
  }
  void TearDown() override {
    px::ForgetCachedArchives();
    Program4::TearDown();
  }
  void StartReal() {
    windows = std::make_unique<px::Program4Windows>("", [] { return std::make_unique<px::TFrm1P4>(); });
    main().show();
    main().FormShow();
  }
  px::TFrm1P4& main() const { return windows->Main(); }
  std::string ds() const { return data + "Dati/C/DS/"; }
  std::string g1() const { return data + "Dati/N/G1/"; }
  std::string ini() const { return dir.path + "EXE/PAROLIX1.Ini"; }
  // A grid file of the grid folder: rows of cells ("#" black), the row keys.
  void WriteGrid(const std::string& name, const std::vector<std::string>& rows, const std::string& keys) {
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (char ch : rows[r]) text += ch == '#' ? char(px::kBlack) : ch;
      text += std::string("|") + keys[r] + "\r\n";
    }
    text += std::string(rows[0].size() + 1, '|') + "0\r\n";
    WriteFile(dir.path + "Schemi/" + name, text);
  }
  // The keys of a grid file's rows, as one string.
  std::string Keys(const std::string& name) const {
    std::string out, line;
    std::istringstream in(ReadFile(dir.path + "Schemi/" + name));
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 1 && line[line.size() - 2] == '|' && line.back() != '0') out += line.back();
    }
    return out;
  }
  bool Shown(const std::string& text) const {
    for (const auto& b : boxes.boxes)
      if (b.text.find(text) != std::string::npos) return true;
    return false;
  }
  // "Crea archivi per schema 2" on a 3 x 5 piazza, after the truncated
  // archives; edit changes the grid in the editor before the command.
  void RunSchema2OnPiazza(bool fixedLetters, const std::function<void()>& edit = {},
                          bool namesOnly = false) {
    TruncatedArchives(5);
    WriteGrid("PxSche04.pxs", {"?+++?", "?+++?", "?+++?"}, "123");
    main().OpenGridPath(dir.path + "Schemi/PxSche04.pxs");
    ASSERT_EQ(px::Editor().Caption(), "PxSche04.pxs");
    if (edit) {
      edit();
      // The piazza changed is saved: the job builds the archives of its file.
      px::SaveGridText(px::FD().GridFolder, "PxSche04.pxs", false, px::GS().VORI);
    }
    boxes.boxes.clear();
    WhenDialogShows([fixedLetters, namesOnly](QDialog* d) {
      px::Dlg1P4()->CBFlgLetFis->setChecked(fixedLetters);
      px::Dlg1P4()->CBSoloNomiFile->setChecked(namesOnly);
      d->accept();
    });
    main().MICreaArcSch2Click();
    for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  }
  void TruncatedArchives(int n) {
    WhenDialogShows([n](QDialog* d) {
      px::Dlg2P4()->EMaxScheLXL->setCurrentText(QString::asprintf("%02d", n));
      d->accept();
    });
    main().MICreaArcParTroncClick();
  }
};

// Schema 2's dialog asks about the piazza the editor shows: it opens beside
// the editor, not over the grid.
TEST_F(PiazzaWindow, Schema2sDialogOpensBesideThePiazza) {
  const std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  StartReal();
  const QWidget* editor = px::FrmSch();
  ASSERT_TRUE(editor->isVisible());
  bool seen = false;
  WhenDialogShows([&seen, editor](QDialog* d) {
    QApplication::processEvents();
    seen = d == px::Dlg1P4();
    EXPECT_FALSE(d->frameGeometry().intersects(editor->frameGeometry()));
    d->reject();
  });
  main().MICreaArcSch2Click();
  EXPECT_TRUE(seen);
}

TEST_F(PiazzaWindow, TruncatedWordsAreMadeFromTheDialogsMasksIntoTheG1Folder) {
  StartReal();
  TruncatedArchives(5);
  EXPECT_TRUE(Shown("\"Crea Archivi Parole Troncate\" terminata."));
  // Line "+++" of the five: cut (1, 3, 1) of the five-letter words, at 3 positions.
  for (int p = 1; p <= 3; ++p) EXPECT_TRUE(px::FileExists(g1() + "1/" + px::TruncatedArchiveName(1, 3, 1, p))) << p;
  EXPECT_FALSE(px::FileExists(g1() + "1/" + px::TruncatedArchiveName(1, 3, 2, 1)));
  EXPECT_EQ(px::Frm2P4()->ProgressBar1->value(), 100);
  EXPECT_EQ(px::Frm2P4()->windowTitle().toStdString(), "Frm2P4-Crea Archivi Parole Troncate");
  EXPECT_TRUE(px::FileExists(data + "Dati/N/D1/PxVetFFM.Dat"));
  EXPECT_TRUE(main().MICreaArcSch1->isEnabled());
  // The counters group their thousands.
  const QString total = px::Frm2P4()->LTotCtrR->text().trimmed();
  EXPECT_TRUE(QRegularExpression("^\\d{1,3}(\\.\\d{3})+$").match(total).hasMatch()) << total.toStdString();
  // Long paths are cut, not let widen the window.
  px::TFrm2P4* v = px::Frm2P4();
  v->LNomeFileI->SetCaption("/" + std::string(300, 'x') + "/FPa0041.Dat");
  v->LNomeFileO->SetCaption("/" + std::string(300, 'y') + "/FPa0041.Dat");
  v->LRigaMask->SetCaption(std::string(40, '?') + "+");
  v->adjustSize();
  QApplication::processEvents();
  EXPECT_LE(v->width(), 350);
  EXPECT_LE(v->height(), 294);
  EXPECT_GE(v->width(), 211);
  EXPECT_GE(v->height(), 219);
  EXPECT_TRUE(v->LNomeFileI->text().endsWith("FPa0041.Dat")) << v->LNomeFileI->text().toStdString();
  Screenshot(px::Frm2P4(), "Frm2P4");
}

TEST_F(PiazzaWindow, Schema2BuildsThePiazzasArchivesAndTheirIndex) {
  StartReal();
  RunSchema2OnPiazza(false);
  for (int nn = 1; nn <= 3; ++nn) {
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(px::FileExists(ds() + px::GridAcrossArchiveName(nn, p))) << nn;
    EXPECT_TRUE(px::FileExists(ds() + px::GridDownArchiveName(nn))) << nn;
  }
  EXPECT_TRUE(px::FileExists(ds() + "ListFilO.Dat"));
  EXPECT_TRUE(px::FileExists(dir.path + "Schemi/PxSche05.pxs"));
  EXPECT_TRUE(px::FileExists(dir.path + "Schemi/PxSche09.pxs"));
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "CBParSchX"), "1");
  EXPECT_TRUE(main().SBCreaArcSch2->isEnabled());
  // The last of the 12 grid archives: 3 rows of 3 sort positions, 3 columns.
  EXPECT_EQ(px::Frm3P4()->Label[11]->text().toStdString(), "File in elaboraz.: 12/12");
  Screenshot(px::Frm3P4(), "Frm3P4_schema2");
}

// "Cerca solo i nomi dei file" after a whole schema 2: the lists are written
// and the grid's archives go, as the job deletes them; the run ends without a
// box, on its success line, with program 1's key False over the missing
// archives and program 4 free to close.
TEST_F(PiazzaWindow, ANamesOnlySchema2EndsWithoutABoxAndLeavesTheKeyFalse) {
  StartReal();
  RunSchema2OnPiazza(false);
  ASSERT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
  std::remove((ds() + "ListFilO.Dat").c_str());
  RunSchema2OnPiazza(false, {}, true);
  EXPECT_TRUE(px::FileExists(ds() + "ListFilO.Dat"));
  EXPECT_FALSE(px::FileExists(ds() + px::GridAcrossArchiveName(1, 1)));
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "False");
  EXPECT_FALSE(px::P4().GridIndexStale);
}

// "Crea archivi per schema 3", menu item and button alike, only for
// "PxSche00.pxs" with its rows reordered: never for a grid in natural order
// or another grid, whatever enabled the other commands.
TEST_F(PiazzaWindow, SchemaThreeIsEnabledOnlyForAReorderedWorkGrid) {
  StartReal();
  auto expectSchema3 = [&](bool on, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(main().SBCreaArcSch3->isEnabled(), on);
    main().MIEseguiClick();
    EXPECT_EQ(main().MICreaArcSch3->isEnabled(), on);
    EXPECT_EQ(main().SBCreaArcSch3->isEnabled(), on);
  };
  WriteGrid("PxSche00.pxs", {"++++", "++++", "++++", "++++"}, "1234");
  main().OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
  expectSchema3(false, "natural order");
  main().SetJobIdleCommands();
  expectSchema3(false, "after a job");
  WriteGrid("PxSche00.pxs", {"++++", "++++", "++++", "++++"}, "3124");
  main().OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
  expectSchema3(true, "rows reordered");
  main().SetJobIdleCommands();
  expectSchema3(true, "reordered, after a job");
  WriteGrid("Prova.pxs", {"++++", "++++", "++++", "++++"}, "3124");
  main().OpenGridPath(dir.path + "Schemi/Prova.pxs");
  expectSchema3(false, "another grid");
}

// The tool buttons "3" and "P1" agree with their items of the "Esegui" menu
// from the start and after every change of the row order; a command the
// menu forbids does not start from its button either.
TEST_F(PiazzaWindow, SchemaThreeAndWordSearchButtonsFollowTheMenuFromTheStart) {
  WriteGrid("PxSche00.pxs", {"++++", "++++", "++++", "++++"}, "3124");
  StartReal();
  auto expect = [&](bool reordered, const char* where) {
    SCOPED_TRACE(where);
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(main().MICreaArcSch3->isEnabled(), reordered);
      EXPECT_EQ(main().SBCreaArcSch3->isEnabled(), reordered);
      EXPECT_EQ(main().MICercaParX1Def->isEnabled(), !reordered);
      EXPECT_EQ(main().SBCercaParX1Def->isEnabled(), !reordered);
      main().MIEseguiClick();  // the menu opened sets the same
    }
  };
  expect(true, "at the start");
  main().SetJobIdleCommands();
  expect(true, "after a job");
  px::TFrmSch* editor = px::FrmSch();
  editor->MIOrdinaRigheSchCresClick();
  expect(false, "sorted back");
  editor->ListBox1DragDrop(editor->ListBox1, 0, 2);
  editor->ListBox1EndDrag();
  expect(true, "a number dragged onto another");

  // The forbidden commands, as their buttons would start them: no dialog,
  // no log line.
  int dialogs = 0;
  QTimer refuse;
  QObject::connect(&refuse, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++dialogs;
      d->reject();
    }
  });
  refuse.start(5);
  const size_t logBefore = ReadFile(dir.path + "PxLogFile.txt").size();
  emit main().MICercaParX1Def->triggered();
  EXPECT_FALSE(main().SBCercaParX1Def->isChecked());
  editor->MIOrdinaRigheSchCresClick();
  emit main().MICreaArcSch3->triggered();
  EXPECT_FALSE(main().SBCreaArcSch3->isChecked());
  EXPECT_EQ(ReadFile(dir.path + "PxLogFile.txt").size(), logBefore);
  EXPECT_EQ(dialogs, 0);
  // The allowed search does show its dialog.
  main().MICercaParX1DefClick();
  EXPECT_EQ(dialogs, 1);
}

// Fixed letters: the letters typed into the piazza become "PxSche07.pxs",
// and the words of every slot through them agree with them.
TEST_F(PiazzaWindow, Schema2WithFixedLettersKeepsTheWordsThatAgreeWithTheTypedLetters) {
  StartReal();
  RunSchema2OnPiazza(true, [] {
    for (int c = 2; c <= 4; ++c) px::GS().CurrentGrid[1][c] = px::Byte(px::EncodeLetter("TRE"[c - 2]));
  });
  auto words = [&](const std::string& name) {
    const std::string bytes = ReadFile(ds() + name);
    std::set<std::string> out;
    for (size_t k = 3; k + 6 <= bytes.size(); k += 3) out.insert(px::DecodeWord(bytes.substr(k, 3)));
    return out;
  };
  EXPECT_EQ(words(px::GridAcrossArchiveName(1, 1)), std::set<std::string>{"TRE"});
  EXPECT_GT(words(px::GridAcrossArchiveName(2, 1)).size(), 10u);
  // Column 2 begins with the "T".
  const auto down = words(px::GridDownArchiveName(1));
  ASSERT_FALSE(down.empty());
  for (const auto& w : down) EXPECT_EQ(w[0], 'T') << w;
  EXPECT_TRUE(px::FileExists(dir.path + "Schemi/PxSche07.pxs"));
}

// A refused job does not stop the next one: schemas 2 and 3 still rebuild
// the index, show their success and write program 1's keys.
TEST_F(PiazzaWindow, SchemasTwoAndThreeFinishAfterARefusedJob) {
  StartReal();
  TruncatedArchives(5);
  const auto refuseTruncatedJob = [&] {
    WhenDialogShows([](QDialog* d) {
      px::Dlg2P4()->Memo1->setPlainText(QString(40, '?') + "+");
      d->accept();
    });
    boxes.boxes.clear();
    try {
      main().MICreaArcParTroncClick();
    } catch (const px::SilentAbort&) {
    }
    ASSERT_TRUE(Shown("La riga è più lunga dello schema più grande"));
  };
  refuseTruncatedJob();
  RunSchema2OnPiazza(false);
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
  EXPECT_FALSE(px::P4().GridIndexStale);

  refuseTruncatedJob();
  WriteGrid("PxSche00.pxs", {"+++", "+#+", "+++"}, "312");
  main().OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
  px::WriteIniValueAt(ini(), "CBParSchX", "0");
  boxes.boxes.clear();
  out->StartJob();
  Accept();
  main().MICreaArcSch3Click();
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "CBParSchX"), "1");
  EXPECT_FALSE(px::P4().GridIndexStale);
}

// The save question of schema 2 comes for a grid that the user or the
// job's row sort ("Ordina Righe..." ticked) changed, not for one left as it
// was, nor for a new grid left unsaved before the piazza was opened. The
// sorted order is saved with the piazza, reaches the work grid, and the
// schema 3 pass runs for it.
TEST_F(PiazzaWindow, Schema2SavesTheOrderOfItsRowSortAndRunsSchema3) {
  StartReal();
  TruncatedArchives(5);
  main().chooseFile = [&](px::FileDialogSettings&, bool) { return dir.path + "Schemi/PxSche04.pxs"; };
  const auto asked = [&] {
    int n = 0;
    for (const auto& b : boxes.boxes) n += b.text.find("è stato modificato") != std::string::npos;
    return n;
  };
  const auto runSchema2 = [&] {
    boxes.boxes.clear();
    px::Frm14P4()->StartJob();
    WhenDialogShows([](QDialog* d) {
      EXPECT_TRUE(px::Dlg1P4()->CBOrdRigSchLunParDecr->isChecked());
      px::Dlg1P4()->CBFlgLetFis->setChecked(false);
      d->accept();
    });
    main().MICreaArcSch2Click();
  };
  const auto outputHas = [&](const std::string& text) {
    px::TFrm14P4* out = px::Frm14P4();
    for (int i = 0; i < out->LineCount(); ++i)
      if (out->LineAt(i) == text) return true;
    return false;
  };
  const std::string schema3Line = "Frm1P4-Crea archivi per Schema 3 [1/1]";

  // Rows already in the sort's order: nothing to ask, no schema 3 pass.
  WriteGrid("PxSche04.pxs", {"?+++?", "?++??", "??+??"}, "123");
  main().MIApriClick();
  runSchema2();
  EXPECT_EQ(asked(), 0) << "opened, and the sort left the order";
  EXPECT_EQ(Keys("PxSche00.pxs"), "123");
  EXPECT_FALSE(outputHas(schema3Line));

  // Rows of different longest words: the sort puts row 2 first, then 3, 1.
  WriteGrid("PxSche04.pxs", {"??+??", "?+++?", "?++??"}, "123");
  main().MIApriClick();
  boxes.answers = {px::mrYes};
  runSchema2();
  EXPECT_EQ(asked(), 1) << "the sort changed the order";
  EXPECT_EQ(Keys("PxSche04.pxs"), "312");
  EXPECT_EQ(Keys("PxSche00.pxs"), "312");
  EXPECT_TRUE(outputHas(schema3Line));
  EXPECT_TRUE(outputHas("Elaborazione terminata con successo."));
  EXPECT_FALSE(main().SaveEnabled());

  AnswerDialogs({[](QDialog* d) { d->accept(); }});
  main().MINuovoClick();
  ASSERT_TRUE(main().SaveEnabled());
  boxes.answers = {px::mrNo};
  WriteGrid("PxSche04.pxs", {"?+++?", "?++??", "??+??"}, "123");
  main().MIApriClick();
  runSchema2();
  EXPECT_EQ(asked(), 0) << "a new grid not saved before the piazza";

  main().MIApriClick();
  px::FrmSch()->CtrlProgettoEAbil();  // what the editor marks for a typed cell
  boxes.answers = {px::mrNo};
  runSchema2();
  EXPECT_EQ(asked(), 1) << "a changed piazza";
}

// After schema 2, which reloads the work grid for schema 3, the editor's
// caption and tab name the grid it shows; a names-only run too.
TEST_F(PiazzaWindow, AfterSchema2TheTabNamesTheGridShown) {
  StartReal();
  RunSchema2OnPiazza(false);
  // "Imposta schema" without "Apri": loading a grid names nothing by itself.
  px::ImpSche().CBApri = false;
  for (const bool onlyNames : {false, true}) {
    SCOPED_TRACE(onlyNames ? "names only" : "whole");
    main().OpenGridPath(dir.path + "Schemi/PxSche04.pxs");
    px::TFrmSch* editor = px::FrmSch();
    ASSERT_EQ(editor->PageControl1->tabText(editor->PageControl1->currentIndex()).toStdString(),
              "PxSche04.pxs");
    WhenDialogShows([onlyNames](QDialog* d) {
      px::Dlg1P4()->CBSoloNomiFile->setChecked(onlyNames);
      px::Dlg1P4()->CBFlgLetFis->setChecked(false);
      d->accept();
    });
    main().MICreaArcSch2Click();
    EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
    EXPECT_EQ(editor->PageControl1->tabText(editor->PageControl1->currentIndex()).toStdString(),
              "PxSche00.pxs");
  }
}

// Base words changed since the truncated archives were made: schema 2 runs
// the truncated-word job first, with its dialog's folders and its log line.
TEST_F(PiazzaWindow, Schema2RunsTheTruncatedWordJobWithItsFoldersAndLogLine) {
  StartReal();
  TruncatedArchives(5);
  px::LengthFlags flags{};
  flags[2] = 1;  // length 3
  px::WriteLengthFlags(g1() + px::kLengthFlagsFile, flags);
  WriteGrid("PxSche04.pxs", {"?+++?", "?+++?", "?+++?"}, "123");
  main().OpenGridPath(dir.path + "Schemi/PxSche04.pxs");
  std::string input, output;
  AnswerDialogs({[](QDialog* d) {
                   px::Dlg1P4()->CBFlgLetFis->setChecked(false);
                   d->accept();
                 },
                 [&](QDialog* d) {
                   input = px::Dlg2P4()->Label1->Caption();
                   output = px::Dlg2P4()->Label2->Caption();
                   d->accept();
                 }});
  const size_t logBefore = ReadFile(dir.path + "PxLogFile.txt").size();
  main().MICreaArcSch2Click();
  EXPECT_EQ(input, " " + data + "Dati/N/D1/");
  EXPECT_EQ(output, " " + g1());
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 4 - .Crea Archivi Parole Troncate", logBefore),
            std::string::npos);
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
}

// The same on a piazza holding a word missing from the base archives: the
// truncated job's closing grid check refuses the piazza, and schema 2 still
// goes on to its end, names-only as the free grid's advice runs it: every
// file it writes is of the new piazza, and it ends on its success line.
TEST_F(PiazzaWindow, Schema2GoesOnAfterTheTruncatedWordJobsGridCheckRefusesThePiazza) {
  StartReal();
  RunSchema2OnPiazza(false, {}, true);
  const std::vector<std::string> written = {dir.path + "Schemi/PxSche05.pxs", dir.path + "Schemi/PxSche0B.pxs",
                                            ds() + "ListFilO.Dat", ds() + "ListFilV.Dat"};
  std::vector<std::string> before;
  for (const auto& f : written) before.push_back(ReadFile(f));
  px::LengthFlags flags{};
  flags[2] = 1;  // length 3
  px::WriteLengthFlags(g1() + px::kLengthFlagsFile, flags);
  WriteGrid("PxSche04.pxs", {"?ZZZ?", "?+++?", "??+++"}, "123");
  main().OpenGridPath(dir.path + "Schemi/PxSche04.pxs");
  boxes.boxes.clear();
  AnswerDialogs({[](QDialog* d) {
                   px::Dlg1P4()->CBFlgLetFis->setChecked(false);
                   px::Dlg1P4()->CBSoloNomiFile->setChecked(true);
                   d->accept();
                 },
                 [](QDialog* d) { d->accept(); }});
  main().MICreaArcSch2Click();
  EXPECT_TRUE(Shown("\"Crea Archivi Parole Troncate\" terminata."));
  for (size_t k = 0; k < written.size(); ++k) EXPECT_NE(ReadFile(written[k]), before[k]) << written[k];
  EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche0B.pxs"), ReadFile(dir.path + "Schemi/PxSche04.pxs"));
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
}

TEST_F(PiazzaWindow, Schema3RewritesTheDownWordsInTheOrderOfTheRows) {
  WriteGrid("PxSche00.pxs", {"+++", "+#+", "+++"}, "312");
  StartReal();
  main().OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
  boxes.boxes.clear();
  Accept();
  main().MICreaArcSch3Click();
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  for (int d = 1; d <= 3; ++d) EXPECT_TRUE(px::FileExists(ds() + px::GridAcrossArchiveName(1, d))) << d;
  EXPECT_TRUE(px::FileExists(ds() + px::GridDownArchiveName(2)));
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "True");
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// Schema 3 with "Ordina Righe..." ticked sorts the rows of PxSche00.pxs; an
// order it changed is saved (Yes) before the archives are built for it, or
// taken back (No).
TEST_F(PiazzaWindow, Schema3SortsTheRowsAndSavesTheOrder) {
  StartReal();
  for (const int answer : {px::mrYes, px::mrNo}) {
    SCOPED_TRACE(answer == px::mrYes ? "Yes" : "No");
    WriteGrid("PxSche00.pxs", {"++#", "+++", "#++"}, "132");
    main().OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
    boxes.boxes.clear();
    boxes.answers = {answer};
    WhenDialogShows([](QDialog* d) {
      px::Dlg4P4()->CBOrdRigSchLunParDecr->setChecked(true);
      d->accept();
    });
    main().MICreaArcSch3Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("è stato modificato"), std::string::npos);
    const std::string order = answer == px::mrYes ? "213" : "132";
    EXPECT_EQ(Keys("PxSche00.pxs"), order);
    EXPECT_EQ(Keys("PxSche09.pxs"), order);
    EXPECT_EQ(px::GS().VORI[1], order[0] - '0');
    EXPECT_FALSE(main().SaveEnabled());
    px::TFrm14P4* out = px::Frm14P4();
    ASSERT_GE(out->LineCount(), 1);
    EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  }
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// Schema 2, with and without its row sort, on a piazza with a change that
// was not saved (the row order, a letter): saved first (Yes), and the
// grids the job writes hold that piazza; or nothing started (No).
TEST_F(PiazzaWindow, Schema2SavesAnUnsavedChangeFirstOrStartsNothing) {
  StartReal();
  TruncatedArchives(5);
  const std::string schemi = dir.path + "Schemi/";
  auto grids = [&] {
    std::map<std::string, std::string> out;
    for (const char* n :
         {"PxSche00.pxs", "PxSche04.pxs", "PxSche05.pxs", "PxSche07.pxs", "PxSche09.pxs", "PxSche0C.pxs"})
      out[n] = px::FileExists(schemi + n) ? ReadFile(schemi + n) : "";
    return out;
  };
  // The piazza with its free cells black: what program 1 fills.
  auto blackened = [](std::string text) {
    for (char& ch : text)
      if (ch == '?' || ch == '!') ch = char(px::kBlack);
    return text;
  };
  for (const bool letter : {false, true})
    for (const bool sort : {false, true})
      for (const bool save : {true, false}) {
        SCOPED_TRACE(std::string(letter ? "letter" : "order") + (sort ? ", sorted" : "") +
                     (save ? ", Yes" : ", No"));
        WriteGrid("PxSche04.pxs", {"??+??", "?+++?", "?++??"}, "123");
        main().OpenGridPath(schemi + "PxSche04.pxs");
        px::TFrmSch* editor = px::FrmSch();
        if (letter) {
          editor->StringGrid1->Select(1, 2);
          QTest::keyClick(editor->StringGrid1, Qt::Key_R);
        } else {
          editor->ListBox1DragDrop(editor->ListBox1, 0, 2);
          editor->ListBox1EndDrag();
        }
        ASSERT_TRUE(main().SaveEnabled());
        const auto before = grids();
        const std::string key = px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato");
        boxes.boxes.clear();
        boxes.answers = {save ? px::mrYes : px::mrNo, px::mrYes};
        px::Frm14P4()->StartJob();
        WhenDialogShows([sort](QDialog* d) {
          px::Dlg1P4()->CBFlgLetFis->setChecked(false);
          px::Dlg1P4()->CBOrdRigSchLunParDecr->setChecked(sort);
          d->accept();
        });
        main().MICreaArcSch2Click();
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_NE(boxes.boxes[0].text.find("è stato modificato"), std::string::npos);
        if (!save) {
          ASSERT_EQ(boxes.boxes.size(), 2u);
          EXPECT_EQ(boxes.boxes[1].text, px::GridNotSavedText("PxSche04.pxs"));
          EXPECT_TRUE(grids() == before);
          EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), key);
          EXPECT_TRUE(main().SaveEnabled());
          continue;
        }
        const auto after = grids();
        ASSERT_EQ(px::Frm14P4()->LineAt(px::Frm14P4()->LineCount() - 1),
                  "Elaborazione terminata con successo.");
        // The change, and the order of the sort, reached every grid of the job.
        EXPECT_NE(after.at("PxSche04.pxs"), before.at("PxSche04.pxs"));
        EXPECT_EQ(after.at("PxSche00.pxs"), blackened(after.at("PxSche04.pxs")));
        EXPECT_EQ(after.at("PxSche09.pxs"), after.at("PxSche00.pxs"));
        EXPECT_FALSE(main().SaveEnabled());
      }
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// Every file of the grid folder and of folder DS, and program 1's settings.
std::map<std::string, std::string> FilesUnder(const std::vector<std::string>& folders) {
  std::map<std::string, std::string> out;
  for (const auto& folder : folders)
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) out[e.path().string()] = ReadFile(e.path().string());
  return out;
}

// "FlgLetFis" with a word whose letters, with the "?" cells around them, no
// base word has: the check names the word, the job says what to do and
// stops before it writes: every grid, list, archive and key as it was. The
// check comes first: before the truncated-word job that base words changed
// since would run (flag of length 4), and before the question to save the
// piazza changed in the editor (its row order), which stays unsaved.
TEST_F(PiazzaWindow, Schema2StopsBeforeWritingWhenAFixedWordIsNoBaseWord) {
  StartReal();
  RunSchema2OnPiazza(false);
  WriteGrid("PxSche04.pxs", {"?ROS?", "?+++?", "?+++?"}, "123");
  main().OpenGridPath(dir.path + "Schemi/PxSche04.pxs");
  px::TFrmSch* editor = px::FrmSch();
  editor->ListBox1DragDrop(editor->ListBox1, 0, 2);
  editor->ListBox1EndDrag();
  ASSERT_TRUE(main().SaveEnabled());
  px::LengthFlags flags{};
  flags[3] = 1;
  for (const std::string& folder : {data + "Dati/N/D1/", g1()}) px::WriteLengthFlags(folder + "PxVetFFO.Dat", flags);
  const std::vector<std::string> folders = {dir.path + "Schemi/", ds(), dir.path + "EXE/", data + "Dati/N/D1/",
                                            g1()};
  const auto before = FilesUnder(folders);
  boxes.boxes.clear();
  WhenDialogShows([](QDialog* d) { d->accept(); });  // the dialog's defaults: "FlgLetFis" ticked
  main().MICreaArcSch2Click();
  // The word, then the down word through its "O", then what to do.
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_NE(boxes.boxes[0].text.find("Parola.....: ?ROS?"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_NE(boxes.last().text.find("senza \"FlgLetFis\""), std::string::npos) << boxes.last().text;
  EXPECT_NE(boxes.last().text.find("nessun file è stato modificato"), std::string::npos);
  EXPECT_TRUE(main().SaveEnabled());
  const auto after = FilesUnder(folders);
  for (const auto& [path, bytes] : before) {
    auto it = after.find(path);
    EXPECT_TRUE(it != after.end() && it->second == bytes) << path;
  }
  for (const auto& [path, bytes] : after) EXPECT_TRUE(before.count(path)) << path;
  EXPECT_TRUE(main().SBCreaArcSch2->isEnabled());
  EXPECT_FALSE(main().SBCreaArcSch2->isChecked());
}

// A truncated archive the run needs is missing: told before anything is
// written. One that holds no word ends the run in the middle of its
// archives: the job says what it rewrote and what to do, and program 1 is
// kept from the archives.
TEST_F(PiazzaWindow, Schema2SaysWhatItRewroteWhenItStopsInTheMiddleOfItsArchives) {
  StartReal();
  TruncatedArchives(5);
  const std::string truncated = g1() + px::TruncatedArchiveSubfolder(3) + px::TruncatedArchiveName(0, 3, 0, 1);
  const std::string words = ReadFile(truncated);
  WriteGrid("PxSche04.pxs", {"+++", "+++", "+++"}, "123");
  main().OpenGridPath(dir.path + "Schemi/PxSche04.pxs");
  auto run = [&] {
    boxes.boxes.clear();
    WhenDialogShows([](QDialog* d) {
      px::Dlg1P4()->CBFlgLetFis->setChecked(false);
      d->accept();
    });
    main().MICreaArcSch2Click();
  };
  std::remove(truncated.c_str());
  const auto before = FilesUnder({dir.path + "Schemi/", ds(), dir.path + "EXE/"});
  run();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text.rfind("File non trovato: \n\r" + truncated, 0), 0u) << boxes.boxes[0].text;
  EXPECT_TRUE(FilesUnder({dir.path + "Schemi/", ds(), dir.path + "EXE/"}) == before);

  WriteFile(truncated, words.substr(0, 3) + words.substr(words.size() - 3));
  run();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[0].text.find("Non ci sono parole orizz."), std::string::npos) << boxes.boxes[0].text;
  EXPECT_EQ(boxes.last().text,
            "\"Crea archivi per schema 2\" interrotta.\n\rSono stati riscritti PxSche00.pxs, PxSche05.pxs, "
            "PxSche09.pxs,\n\rPxSche0B.pxs e PxSche0C.pxs, e Parolix 1 è impostato\n\rsugli archivi dello "
            "schema;\n\rgli archivi dello schema non sono completi\n\re Parolix 1 non li userà.\n\rRimediato a "
            "quanto segnalato, eseguire di nuovo\n\r\"Crea archivi per schema 2\".");
  EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), "False");
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds()).State, px::OwnArchivesState::Building);
}

}  // namespace
}  // namespace pxtest
