// The word-search commands driven through their windows (offscreen): the
// one-definition command end to end, the dialog's lists, the result
// window's save and detail buttons, the n-definition dialog's label list.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "archive_query/archive_open.h"
#include "archive_query/control_files.h"
#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/word_search_commands.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/word_search_windows.h"
#include "grid/editor_link.h"
#include "grid/inserted_letters.h"
#include "grid/word_slots.h"
#include "platform/silent_abort.h"
#include "search_fixture.h"

namespace pxtest {
namespace {

struct CellEditor : px::GridEditorLink {
  int row = 0, col = 0;
  bool across = true;
  bool TypingAcross() const override { return across; }
  void SelectedCell(int& r, int& c) const override {
    r = row;
    c = col;
  }
  void SelectCell(int r, int c) override {
    row = r;
    col = c;
  }
};

struct WordSearchWindows : SearchFixture {
  CellEditor editor;
  px::WordSearchContext ctx;
  std::vector<std::string> events;
  MessageRecorder boxes;

  void SetUp() override {
    SearchFixture::SetUp();
    // The searches take archive folders whose code begins with "D".
    folder = root.path + "N/D1/";
    auto& f = px::FD();
    f.AcrossArchiveFolder = f.DownArchiveFolder = folder;
    f.ProgramFolder = f.WorkFolder = f.DataRoot = root.path;
    px::RegisterEditor(&editor);
    px::CreateWordSearchWindows(ctx);
    auto log = [this](const char* name) {
      return [this, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); };
    };
    ctx.Host.SetRunCommandsEnabled = log("run");
    ctx.Host.SetOneDefinitionButton = log("1def");
    ctx.Host.SetNDefinitionsButton = log("ndef");
  }
  void TearDown() override {
    px::RegisterEditor(nullptr);
    SearchFixture::TearDown();
  }
  std::vector<std::string> Items(QListWidget* l) {
    std::vector<std::string> out;
    for (int k = 0; k < l->count(); ++k) out.push_back(l->item(k)->text().toStdString());
    return out;
  }
};

TEST_F(WordSearchWindows, OneDefinitionCommandShowsTheRankingAndPutsTheBangsBack) {
  const auto words = RandomWords(1500, 3, 5, 21);
  BuildArchives(words);
  SetGrid({"?!???", "?#?#?", "??E??", "?#?#?", "?????"});
  px::NumberGridDefinitions(px::GS().VORI);
  editor.row = 3;
  editor.col = 2;
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(px::GS().CurrentGrid[1][2], '!');
  EXPECT_EQ(ctx.Frm12P4->NroParOVSch, "O04");
  EXPECT_EQ(ctx.Frm12P4->LNumCasSch->text(), "O 4");
  const auto& ranking = ctx.Last.Ranking;
  ASSERT_FALSE(ranking.empty());
  const auto listed = Items(ctx.Frm12P4->LBParMigl1);
  ASSERT_EQ(listed.size(), ranking.size());
  EXPECT_EQ(listed[0], ranking[0].Word);
  EXPECT_TRUE(ctx.Frm12P4->BSalvaSuFile->isEnabled());
  EXPECT_FALSE(ctx.Frm12P4->BInterrompi->isEnabled());
  EXPECT_EQ(events, (std::vector<std::string>{"1def+", "run-", "run+", "1def-"}));
  // Every listed word has the slot's letter and a word of the archive.
  for (const auto& w : listed) EXPECT_EQ(w[2], 'E') << w;
  // Without step by step too, "Parola 2" and "Scarto Min"/"Scarto Max" show
  // the last word of the ranking with the deviations stored with it.
  const px::RankedWord& last = ranking.back();
  EXPECT_EQ(ctx.Frm9P4->Label0[1]->text().toStdString(), "Parola.: " + last.Word);
  EXPECT_EQ(ctx.Frm9P4->Label[5]->text().toStdString(),
            px::Format("Scarto Max.......: %5.0f", double(last.MaxDeviation)));
  EXPECT_EQ(ctx.Frm9P4->Label[4]->text().toStdString(),
            px::Format("Scarto Min.......: %5.0f", double(last.MinDeviation)));

  // "Salva su File" writes the list of the page shown; an existing file is
  // replaced only after a Yes, asked once: the file dialog does not ask.
  const std::string path = root.path + "O04.Txt";
  ctx.Frm12P4->PageControl1->setCurrentIndex(1);
  ctx.Frm12P4->BSalvaSuFileClick(path);
  const std::string all = ReadFile(path);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), ctx.Frm12P4->LBParTutte->count());
  boxes.answers = {px::mrNo};
  ctx.Frm12P4->PageControl1->setCurrentIndex(0);
  bool dialogAsks = true;
  WhenDialogShows([&](QDialog* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(files, nullptr);
    dialogAsks = !files->testOption(QFileDialog::DontConfirmOverwrite);
    files->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(files)->accept();
  });
  const size_t before = boxes.boxes.size();
  ctx.Frm12P4->BSalvaSuFileClick();
  EXPECT_FALSE(dialogAsks);
  EXPECT_EQ(ReadFile(path), all);
  ASSERT_EQ(boxes.boxes.size(), before + 1);
  EXPECT_NE(boxes.last().text.find("Sostituire il File?"), std::string::npos);
}

// The base index is asked first, as the fill asks it: one that misses the
// words merged since, or a folder half made, gives one box saying what to
// run, not a box per letter the index does not find.
TEST_F(WordSearchWindows, AStaleOrHalfMadeBaseIndexIsToldOnceBeforeTheSearch) {
  const auto words = RandomWords(300, 3, 5, 7);
  const struct {
    const char* what;
    std::function<void()> make;
    std::string says;
  } cases[] = {
      {"stale",
       [this] {
         px::LengthFlags flags{};
         flags[4] = 1;
         px::WriteLengthFlags(folder + "PxVetFFO.Dat", flags);
       },
       "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio.\"\n\r" + folder},
      {"half made", [this] { std::filesystem::remove(folder + "PxTabInd.IDX"); },
       px::HalfBuiltBaseArchivesText(folder)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildArchives(words);
    c.make();
    SetGrid({"?????", "?#?#?", "??E??", "?#?#?", "?????"});
    px::NumberGridDefinitions(px::GS().VORI);
    editor.row = 3;
    editor.col = 2;
    ctx.Last = {};
    boxes.boxes.clear();
    px::MICercaParX1DefClick(ctx, 1);
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.last().text;
    EXPECT_EQ(boxes.boxes[0].text, c.says);
    EXPECT_TRUE(ctx.Last.Ranking.empty());
  }
}

// Best-word files of any slot go after every search, with or without "Salva
// parole su file": left over, they would pass for another grid's archives.
TEST_F(WordSearchWindows, EverySearchClearsTheBestWordFiles) {
  BuildArchives(RandomWords(3000, 3, 9, 5));
  SetGrid(std::vector<std::string>(9, std::string(9, '?')));
  px::GS().CurrentGrid[1][1] = 'A';
  px::NumberGridDefinitions(px::GS().VORI);
  namespace fs = std::filesystem;
  fs::create_directories(ds);
  auto bestWordFiles = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(ds)) {
      const std::string name = e.path().filename().string();
      n += name.rfind("FPO", 0) == 0 || name.rfind("FPV", 0) == 0;
    }
    return n;
  };
  editor.row = editor.col = 1;
  ctx.Dlg7P4->CBSavePar->setChecked(true);
  editor.across = false;
  px::MICercaParX1DefClick(ctx, 1);
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(bestWordFiles(), 1);  // the down slot's one file; the first search's went
  editor.across = true;
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(bestWordFiles(), 9);  // one per sort position of the across slot
  ctx.Dlg7P4->CBSavePar->setChecked(false);
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(bestWordFiles(), 0);
}

TEST_F(WordSearchWindows, AnEmptyRankingSaysSoAndACancelledDialogSearchesNothing) {
  BuildArchives({"AAA", "BBB"});
  SetGrid({"A??"});
  px::NumberGridDefinitions(px::GS().VORI);
  editor.row = 1;
  editor.col = 1;
  ctx.Dlg7P4->EMinParVr->setText("99999");  // more than any word can have
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(Items(ctx.Frm12P4->LBParMigl1),
            (std::vector<std::string>{"Ricerca completata.", "Non è stata individuata", "nessuna parola."}));
  events.clear();
  px::MICercaParX1DefClick(ctx, -1);
  EXPECT_EQ(events, (std::vector<std::string>{"1def+", "1def-"}));
}

// A single cell is no word the grid numbers: the search beeps and lists
// nothing, across or down, rather than list letters under the number of the
// word that starts there the other way.
TEST_F(WordSearchWindows, ASingleCellSlotIsNoWordToSearch) {
  BuildArchives({"AAA", "BBB", "AB", "BA"});
  SetGrid({"A??", "#?#", "#AB"});
  px::NumberGridDefinitions(px::GS().VORI);
  for (const bool across : {false, true}) {
    SCOPED_TRACE(across ? "across" : "down");
    editor.across = across;
    editor.row = across ? 2 : 1;
    editor.col = across ? 2 : 1;
    ctx.Last = px::BestWordResult{};
    ctx.Frm12P4->LBParMigl1->clear();
    const long beeps = px::BeepCount();
    px::MICercaParX1DefClick(ctx, 1);
    EXPECT_EQ(px::BeepCount(), beeps + 1);
    EXPECT_EQ(ctx.Frm12P4->LBParMigl1->count(), 0);
    EXPECT_EQ(ctx.Last.Slot.Length, 0) << "no search ran";
  }
  // The down slot beside them is searched.
  editor.across = false;
  editor.row = 1;
  editor.col = 2;
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(ctx.Last.Slot.Length, 3);
  EXPECT_EQ(Items(ctx.Frm12P4->LBParMigl1), std::vector<std::string>{"AAA"});
}

// The letters that a multi-word insert recorded in a cell are accepted there
// by the next search, beside the letter the cell holds.
TEST_F(WordSearchWindows, InsertedLettersReachTheNextSearch) {
  BuildArchives({"AAA", "BBB", "AA", "AB", "BA", "BB"});
  SetGrid({"A??", "???"});
  px::NumberGridDefinitions(px::GS().VORI);
  editor.row = 1;
  editor.col = 2;
  auto ranked = [&] {
    std::vector<std::string> out;
    for (const auto& e : ctx.Last.Ranking) out.push_back(e.Word);
    std::sort(out.begin(), out.end());
    return out;
  };
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(ranked(), (std::vector<std::string>{"AAA"}));
  px::RecordInsertedLetter(1, 1, 'B');
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(ranked(), (std::vector<std::string>{"AAA", "BBB"}));
  // A second search still has them.
  px::MICercaParX1DefClick(ctx, 1);
  EXPECT_EQ(ranked(), (std::vector<std::string>{"AAA", "BBB"}));
}

TEST_F(WordSearchWindows, TheDialogsSpanListsFollowTheSlot) {
  SetGrid({"A?#??", "????B"});
  px::TDlg7P4& d = *ctx.Dlg7P4;
  d.Prefill(1, 3);  // a black cell: no slot either way
  EXPECT_EQ(d.CBPosInCtrOr->count(), 1);
  EXPECT_EQ(d.CBPosInCtrOr->currentText(), "0");
  d.CBRigRif->setCurrentText("2");
  d.CBColIPO->setCurrentText("3");
  d.CBRigRifChange();
  EXPECT_EQ(d.CBPosInCtrOr->itemText(0), "1");
  EXPECT_EQ(d.CBPosFiCtrOr->currentText(), "5");
  EXPECT_EQ(editor.row, 2);
  EXPECT_EQ(editor.col, 3);
  d.Prefill(2, 4);
  d.RBParOr->setChecked(true);
  const auto s = d.Settings();
  EXPECT_EQ(s.ColIPO, 1);  // the slot's first column
  // Letters are refused by the limit edits; an empty one takes its default.
  d.EMinParVr->clear();
  QTest::keyClicks(d.EMinParVr, "x7y");
  EXPECT_EQ(d.EMinParVr->text(), "7");
  d.ENParMaxOr->clear();
  d.OKBtnEnter();
  EXPECT_EQ(d.ENParMaxOr->text(), "99999");
}

TEST_F(WordSearchWindows, MoreShowsAndHidesTheDetailWindows) {
  ctx.Frm12P4->resize(300, 400);  // the three fit side by side on the test screen
  px::ShowWordSearchDataWindows(ctx, true);
  EXPECT_TRUE(ctx.Frm12P4->isVisible());
  EXPECT_FALSE(ctx.Frm9P4->isVisible());
  ctx.Frm12P4->BPiuClick();
  EXPECT_FALSE(*ctx.FlgSoloFrm12P4Frm8P4);
  EXPECT_TRUE(ctx.Frm9P4->isVisible() && ctx.Frm11P4->isVisible());
  // Side by side, none over another; the letter counts at their width.
  const QRect list = ctx.Frm12P4->frameGeometry(), stats = ctx.Frm9P4->frameGeometry(),
              counts = ctx.Frm11P4->frameGeometry();
  EXPECT_FALSE(stats.intersects(list));
  EXPECT_FALSE(counts.intersects(list));
  EXPECT_FALSE(counts.intersects(stats));
  EXPECT_GE(ctx.Frm11P4->width(), 114);
  EXPECT_LE(ctx.Frm11P4->width(), 123);
  // The statistics within their limits: 179..280 wide, 200..280 high.
  EXPECT_GE(ctx.Frm9P4->width(), 179);
  EXPECT_LE(ctx.Frm9P4->width(), 280);
  EXPECT_GE(ctx.Frm9P4->height(), 200);
  EXPECT_LE(ctx.Frm9P4->height(), 280);
  EXPECT_EQ(ctx.Frm12P4->BPiu->text(), QString::fromUtf8("Più ▲"));
  std::vector<bool> data;
  ctx.Host.SetDataWindowsCommand = [&](bool on) { data.push_back(on); };
  ctx.Frm9P4->close();  // the others still show: the data command stays down
  EXPECT_TRUE(data.empty());
  ctx.Frm12P4->BPiuClick();
  ctx.Frm12P4->BChiudiClick();
  EXPECT_EQ(data, std::vector<bool>{false});
}

TEST_F(WordSearchWindows, NDefinitionLabelsAreLimitedAndCheckedAgainstTheGrid) {
  SetGrid({"?????", "?#?#?", "?????", "?#?#?", "ABCDE"});
  px::NumberGridDefinitions(px::GS().VORI);
  px::TDlg10P4& d = *ctx.Dlg10P4;
  d.LBNCOV->clear();
  d.LBNCOV->addItem("O05");   // the complete bottom row
  d.LBNCOV->addItem("O99");   // no such slot
  d.CaricaLBNCOrizVert();
  d.CtrlSeLBNCOVInLBNCOrizLBNCVert();
  EXPECT_TRUE(Items(d.LBNCOV).empty());
  EXPECT_EQ(Items(d.LBNCOriz), (std::vector<std::string>{"O01", "O04"}));
  EXPECT_EQ(Items(d.LBNCVert), (std::vector<std::string>{"V01", "V02", "V03"}));
  const long beeps = px::BeepCount();
  d.CopyLabel(d.LBNCOriz);
  d.CopyLabel(d.LBNCOriz);  // already there
  EXPECT_EQ(px::BeepCount(), beeps + 1);
  for (int k = 0; k < 12; ++k) d.LBNCOV->addItem(QString("X%1").arg(k));
  d.LBNCOriz->setCurrentRow(1);
  d.CopyLabel(d.LBNCOriz);  // an eleventh label
  EXPECT_FALSE(Items(d.LBNCOV).back() == "O04");
  d.CancellalistaClick();
  EXPECT_EQ(d.LBNCOV->count(), 0);
}

TEST_F(WordSearchWindows, NDefinitionCommandFillsAndShowsTheCandidatePages) {
  BuildArchives(RandomWords(2000, 3, 5, 31));
  SetGrid({"A????", "?#?#?", "??E??", "?#?#?", "?????"});
  px::NumberGridDefinitions(px::GS().VORI);
  px::TDlg10P4& d = *ctx.Dlg10P4;
  d.LBNCOV->clear();
  for (const char* l : {"O01", "V03"}) d.LBNCOV->addItem(l);
  d.CBParCasuali->setChecked(false);
  const QDateTime start = QDateTime::currentDateTime();
  px::MICercaParXNDefClick(ctx, 1, 7);
  // The result window's slot label and clock started again for each slot.
  EXPECT_EQ(ctx.Frm12P4->LNumCasSch->text(), "V 3");
  EXPECT_GE(ctx.Frm12P4->Before, start);
  EXPECT_EQ(ctx.Frm13P4->PageControl1->tabText(0), "1) O01");
  // The candidate pages beside the result list, not over its labels.
  px::ShowWordSearchDataWindows(ctx, true);
  ASSERT_TRUE(ctx.Frm13P4->isVisible());
  EXPECT_FALSE(ctx.Frm13P4->frameGeometry().intersects(ctx.Frm12P4->frameGeometry()));
  EXPECT_TRUE(ctx.Frm13P4->PageControl1->isTabVisible(1));
  EXPECT_FALSE(ctx.Frm13P4->PageControl1->isTabVisible(2));
  EXPECT_EQ(ctx.Frm13P4->LPosMax->text(), "2/2");
  EXPECT_EQ(boxes.last().text, "Elaborazione terminata.");
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(px::IsCodeLetter(char(px::GS().CurrentGrid[1][c])));
  EXPECT_EQ(events.front(), "ndef+");
  EXPECT_EQ(events.back(), "ndef-");
}


// After a search at level "Medio", which writes each candidate into the
// grid and numbers the slots its own way, the editor shows the grid as it
// was: its cells, its numbering, repainted whole.
TEST_F(WordSearchWindows, AMediumSearchLeavesTheEditorShowingTheGrid) {
  struct PaintingEditor : CellEditor {
    int redraws = 0;
    void Redraw() override { ++redraws; }
  } painting;
  px::RegisterEditor(&painting);
  BuildArchives(RandomWords(1500, 3, 5, 21));
  SetGrid({"?!???", "?#?#?", "??E??", "?#?#?", "?????"});
  px::NumberGridDefinitions(px::GS().VORI);
  const auto grid = px::GS().CurrentGrid;
  const auto numbers = px::GS().DefinitionNumbers;
  painting.row = 3;
  painting.col = 2;
  ctx.Dlg7P4->RBMedio->setChecked(true);
  px::MICercaParX1DefClick(ctx, 1);
  ASSERT_TRUE(ctx.Dlg7P4->RBMedio->isChecked());
  ASSERT_FALSE(ctx.Last.Ranking.empty());
  EXPECT_EQ(px::GS().CurrentGrid, grid);
  EXPECT_EQ(px::GS().DefinitionNumbers, numbers);
  EXPECT_GE(painting.redraws, 1);
  px::RegisterEditor(&editor);
}

// Clicking the direction that is already chosen keeps it chosen, and the
// search runs in that direction.
TEST_F(WordSearchWindows, ClickingTheCheckedDirectionKeepsIt) {
  SetGrid({"?????", "?#?#?", "?????"});
  px::NumberGridDefinitions(px::GS().VORI);
  auto& d = *ctx.Dlg7P4;
  d.Prefill(1, 1);
  d.show();
  for (QRadioButton* rb : {d.RBParVr, d.RBParOr, d.RBParOr}) {
    SCOPED_TRACE(rb->text().toStdString());
    d.PageControl1->setCurrentIndex(0);
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2));
    EXPECT_TRUE(rb->isChecked());
    EXPECT_NE(d.RBParVr->isChecked(), d.RBParOr->isChecked());
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2));
    EXPECT_TRUE(rb->isChecked());
    EXPECT_NE(d.RBParVr->isChecked(), d.RBParOr->isChecked());
  }
  d.hide();
}

// Several ranked words inserted at once: each in list order, then the least
// once more, so that it is the one left; an insertion that ends on a box
// (its check failed) does not stop the others.
TEST_F(WordSearchWindows, InsertingSelectedWordsLeavesTheLeastAfterAFailedCheck) {
  struct InsertingEditor : CellEditor {
    std::vector<std::string> inserted;
    void InsParolaInSch(const std::string& word) override {
      inserted.push_back(word);
      if (word == "PERA") throw px::SilentAbort();
    }
  } inserting;
  px::RegisterEditor(&inserting);
  QListWidget* list = ctx.Frm12P4->LBParMigl1;
  for (const char* w : {"MELA", "PERA", "FICO", "UVAS"}) list->addItem(QString::fromLatin1(w));
  for (int k : {0, 1, 2}) list->item(k)->setSelected(true);
  ctx.Frm12P4->InsParoleSelUInSch("MELA");
  EXPECT_EQ(inserting.inserted, (std::vector<std::string>{"MELA", "PERA", "FICO", "FICO"}));
  px::RegisterEditor(&editor);
}

}  // namespace
}  // namespace pxtest
