// The archive folder dialog: codes from "PxDirArc.Txt", the chains of its
// kind boxes and the folders they set.
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "archive_dialogs_fixture.h"
#include "grid/filled_part.h"
#include "grid/word_slots.h"
#include "archive_query/ui/multi_row_tabs.h"
#include "grid/ui/archive_folder_link.h"

namespace {

using pxtest::ArchiveDialogs;

// Chooses list item i as the user does: the change handler runs.
void Choose(QComboBox* list, int i) {
  // A QComboBox emits activated only for a choice the user makes, so the test emits it itself
  // after setCurrentIndex to run the dialog's change handler.
  list->setCurrentIndex(i);
  emit list->activated(i);
}

TEST_F(ArchiveDialogs, CreationLoadsTheCodesPerProgram) {
  // Program 2 loads the three codes. A list item keeps the whole line ("AB - prima"), while the
  // code is its first two letters. Both directions start on the first item, and the definitions
  // table name comes from PAROLIX2.Ini.
  Start("Parolix2");
  EXPECT_EQ(dlg->windowTitle(), "Cartella  Archivi Parole");
  ASSERT_EQ(dlg->CBDX->count(), 3);
  EXPECT_EQ(dlg->CBDX->currentText(), "AB - prima");
  EXPECT_EQ(dlg->CBDY->count(), 3);
  EXPECT_EQ(px::FD().ArchiveCodeX, "AB");
  EXPECT_EQ(px::FD().ArchiveCodeY, "AB");
  EXPECT_EQ(X(), data + "Dati/N/AB/");
  EXPECT_EQ(px::DirArch().DefinitionsTableName, "PxDefPar");
  EXPECT_FALSE(dlg->CBParTroncX->isEnabled());
  EXPECT_FALSE(dlg->CBParInvX->isEnabled());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(&px::DirArch(), static_cast<px::ArchiveFolderLink*>(dlg.get()));
}

TEST_F(ArchiveDialogs, Program4EnablesTheTruncatedBoxes) {
  // Program 4 reads no definitions table name, so that name stays empty while the truncated boxes
  // become usable.
  Start("Parolix4");
  EXPECT_TRUE(dlg->CBParTroncX->isEnabled());
  EXPECT_TRUE(dlg->CBParTroncY->isEnabled());
  EXPECT_TRUE(px::DirArch().DefinitionsTableName.empty());
}

TEST_F(ArchiveDialogs, AnotherExecutableLoadsNoCodes) {
  // Under an executable name not in the fixture, no codes are listed and the code falls back to
  // "D1". Completing the folder change shows the new folder but tells the host nothing, and the
  // start-data counts keep their first text.
  Start("Copia1");
  EXPECT_EQ(dlg->CBDX->count(), 0);
  EXPECT_EQ(px::FD().ArchiveCodeX, "D1");
  Order(data + "Dati/N/D1/", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Archive(data + "Dati/N/D1/", 3, 4);
  dlg->CompletaCambioCartellaX();
  dlg->CompletaCambioCartellaY();
  EXPECT_EQ(dlg->LPercFileX->text().toStdString(), data + "Dati/N/D1/");
  EXPECT_TRUE(host.folders.empty());
  EXPECT_EQ(frm->TotParX[3]->text(), "000");
}

TEST_F(ArchiveDialogs, CodesThatCouldLeaveTheDataRootAreRefused) {
  // Lines that are empty or contain "..", a slash or a backslash are dropped, and one "File non
  // valido" box reports them. Of the seven lines only CD and "ef - terza" remain, and choosing the
  // latter gives the code in capitals, EF.
  pxtest::WriteFile(data + "Dati/C/DS/PxDirArc.Txt",
                    "../etc\r\nA/\r\n..\r\nCD\r\n\r\n/x\r\nef - terza\r\n");
  Start("Parolix1");
  ASSERT_EQ(dlg->CBDX->count(), 2);
  EXPECT_EQ(dlg->CBDX->itemText(0), "CD");
  EXPECT_EQ(dlg->CBDX->itemText(1), "ef - terza");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text.rfind("File non valido: ", 0), 0u) << boxes.boxes[0].text;
  Choose(dlg->CBDX, 1);
  EXPECT_EQ(px::FD().ArchiveCodeX, "EF");  // in capitals
  EXPECT_EQ(X(), data + "Dati/N/EF/");
  // A single letter and a code with a trailing blank are refused as well.
  for (std::string bad : {"..", "./", "A ", "\\x", "A"}) EXPECT_FALSE(px::IsArchiveCodeLine(bad)) << bad;
}

TEST_F(ArchiveDialogs, MissingFilesAreReportedAndTheDialogStillOpens) {
  std::filesystem::remove(data + "Dati/C/DS/PxDirArc.Txt");
  std::filesystem::remove(dir.path + "EXE/PAROLIX2.Ini");
  Start("Parolix2");
  ASSERT_GE(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "File non trovato: \n\r" + data + "Dati/C/DS/PxDirArc.Txt");
  EXPECT_NE(boxes.boxes[1].text.find("PAROLIX2.Ini"), std::string::npos);
  EXPECT_EQ(dlg->CBDX->count(), 0);
  EXPECT_EQ(px::FD().ArchiveCodeX, "");
  EXPECT_EQ(px::FD().ArchiveCodeY, "");
  // DirArchivi shows the dialog modally. The zero-delay timer fires inside its event loop and
  // clicks OK, so the call returns instead of waiting for a user.
  QTimer::singleShot(0, dlg.get(), [this] { dlg->OKBtn->click(); });
  dlg->DirArchivi();
  // No code: the kind's folder, with no empty name in the path.
  EXPECT_EQ(dlg->LPercFileX->text().toStdString(), data + "Dati/N/");
}

// Ticking the across grid-words box switches to code DS in kind "C/", whose folder is the per-grid
// folder. It also disables the code list and relabels the count columns as positions. Unticking
// goes back to AB, where "5]" counts the five length-3 words of N/AB.
TEST_F(ArchiveDialogs, GridWordsOfTheAcrossFolder) {
  Start("Parolix1");
  dlg->Inizializza();
  dlg->CBParSchX->setChecked(true);
  EXPECT_EQ(px::FD().ArchiveCodeX, "DS");
  EXPECT_EQ(px::FD().ArchiveKindX, "C/");
  EXPECT_EQ(X(), px::FD().PerGridFolder);
  EXPECT_FALSE(dlg->CBDX->isEnabled());
  EXPECT_EQ(px::FD().ArchiveLabelX, "Parole Schema");
  EXPECT_EQ(frm->LIntColX->text(), "Posiz. Parole Posiz. Parole Posiz. Parole");
  EXPECT_EQ(dlg->LPercFileX->text().toStdString(), px::FD().PerGridFolder);
  EXPECT_EQ(frm->LTotGenPX->text(), "Tot Gen. Parole ( DS ):");
  EXPECT_EQ(host.folders.back().first, px::FD().PerGridFolder);
  EXPECT_TRUE(host.definitionSearch.empty());  // program 2 only

  dlg->CBParSchX->setChecked(false);
  EXPECT_EQ(px::FD().ArchiveCodeX, "AB");
  EXPECT_EQ(px::FD().ArchiveKindX, "N/");
  EXPECT_EQ(X(), data + "Dati/N/AB/");
  EXPECT_TRUE(dlg->CBDX->isEnabled());
  EXPECT_EQ(px::FD().ArchiveLabelX, "AB");
  EXPECT_EQ(frm->LIntColX->text(), "Lungh. Parole Lungh. Parole Lungh. Parole");
  EXPECT_EQ(frm->TotParX[3]->text(), "5]");
}

TEST_F(ArchiveDialogs, TruncatedWordsOfEitherFolder) {
  Start("Parolix4");
  dlg->Inizializza();
  struct Case {
    QCheckBox* box;
    const std::string* code;
    const std::string* kind;
    const std::string* label;
    // A pointer to a member function picks X or Y, so the same checks run for both directions.
    std::string (ArchiveDialogs::*folder)() const;
  } cases[] = {
      {dlg->CBParTroncX, &px::FD().ArchiveCodeX, &px::FD().ArchiveKindX, &px::FD().ArchiveLabelX,
       &ArchiveDialogs::X},
      {dlg->CBParTroncY, &px::FD().ArchiveCodeY, &px::FD().ArchiveKindY, &px::FD().ArchiveLabelY,
       &ArchiveDialogs::Y},
  };
  for (const auto& c : cases) {
    const int enablings = editor.checkEnablings;
    // Ticking truncated maps the chosen code AB (item 0) to GB in kind "N/". It also asks the
    // editor once to enable or disable its grid controls.
    c.box->setChecked(true);
    EXPECT_EQ(*c.code, "GB");
    EXPECT_EQ(*c.kind, "N/");
    EXPECT_EQ(*c.label, "Parole Troncate");
    EXPECT_EQ((this->*c.folder)(), data + "Dati/N/GB/");
    EXPECT_EQ(editor.checkEnablings, enablings + 1);
    c.box->setChecked(false);
    EXPECT_EQ(*c.code, "AB");
    EXPECT_EQ(*c.label, "AB");
    EXPECT_EQ((this->*c.folder)(), data + "Dati/N/AB/");
  }
}

TEST_F(ArchiveDialogs, TruncatedWinsOverGridWordsAtInitialisation) {
  Start("Parolix4");
  // This runs while Inizializza reads the editor's settings and plays back the saved states. For
  // X, both the grid-words and truncated boxes were saved as ticked and item 1 (CD) was chosen.
  editor.onRead = [] {
    auto& d = px::DirArch();
    d.SetItemIndexX(1);
    d.SaveCBParSchX = true;
    d.SaveCBParTroncX = true;
    d.SaveCBParSchY = true;
  };
  dlg->Inizializza();
  // Truncated wins for X: the grid-words box stays unticked and the list stays usable. Item 1 maps
  // to the truncated code GD, while Y, with only grid words saved, takes DS.
  EXPECT_TRUE(dlg->CBParTroncX->isChecked());
  EXPECT_FALSE(dlg->CBParSchX->isChecked());
  EXPECT_TRUE(dlg->CBDX->isEnabled());
  EXPECT_EQ(px::FD().ArchiveCodeX, "GD");
  EXPECT_EQ(px::FD().ArchiveKindX, "N/");
  EXPECT_TRUE(dlg->CBParSchY->isChecked());
  EXPECT_EQ(px::FD().ArchiveCodeY, "DS");
  EXPECT_EQ(frm->PageControl1->currentIndex(), 0);
}

TEST_F(ArchiveDialogs, Program2DownFolderFollowsTheAcrossFolder) {
  Start("Parolix2");
  dlg->Inizializza();
  // In program 2, choosing EF across also moves the down list to item 2, and both folders become
  // N/EF.
  Choose(dlg->CBDX, 2);
  EXPECT_EQ(dlg->CBDY->currentIndex(), 2);
  EXPECT_EQ(px::FD().ArchiveCodeX, "EF");
  EXPECT_EQ(px::FD().ArchiveCodeY, "EF");
  EXPECT_EQ(Y(), data + "Dati/N/EF/");
  EXPECT_EQ(dlg->LPercFileY->text().toStdString(), data + "Dati/N/EF/");

  // Ticking grid words across also ticks them down and turns the host's definition search off.
  // Unticking restores EF down and turns the search back on, but the down list stays disabled.
  dlg->CBParSchX->setChecked(true);
  EXPECT_TRUE(dlg->CBParSchY->isChecked());
  EXPECT_EQ(px::FD().ArchiveCodeY, "DS");
  EXPECT_FALSE(dlg->CBDY->isEnabled());
  ASSERT_FALSE(host.definitionSearch.empty());
  EXPECT_FALSE(host.definitionSearch.back());
  dlg->CBParSchX->setChecked(false);
  EXPECT_FALSE(dlg->CBParSchY->isChecked());
  EXPECT_EQ(px::FD().ArchiveCodeY, "EF");
  EXPECT_FALSE(dlg->CBDY->isEnabled());  // the down list only follows
  EXPECT_TRUE(host.definitionSearch.back());
}

TEST_F(ArchiveDialogs, Program4LeavesTheCountsOfTruncatedFoldersAlone) {
  Start("Parolix4");
  dlg->Inizializza();
  EXPECT_EQ(frm->TotParX[3]->text(), "5]");
  EXPECT_EQ(frm->PageControl1->tabText(0), "Dati X(Orizzon.): AB");
  // N/AB gets a new length-3 archive of 8 words. Ticking truncated recounts nothing and keeps the
  // tab text, and only unticking back to AB shows "8]".
  Archive(data + "Dati/N/AB/", 3, 8);  // the folder changes; a truncated choice does not count it
  dlg->CBParTroncX->setChecked(true);
  EXPECT_EQ(frm->TotParX[3]->text(), "5]");
  EXPECT_EQ(frm->PageControl1->tabText(0), "Dati X(Orizzon.): AB");
  EXPECT_EQ(frm->PageControl1->currentIndex(), 0);
  dlg->CBParTroncX->setChecked(false);
  EXPECT_EQ(frm->TotParX[3]->text(), "8]");
}

TEST_F(ArchiveDialogs, OnlyTheAcrossFolderSetsTheLetterOrder) {
  Start("Parolix1");
  dlg->Inizializza();
  EXPECT_EQ(px::GS().LetterOrder[0], 'A');
  // Choosing the reversed-order folder CD for Y leaves the letter order alone and brings the Y tab
  // to the front. The same folder chosen across then loads its order, which starts with 'Z'.
  Choose(dlg->CBDY, 1);  // CD, whose order is reversed
  EXPECT_EQ(Y(), data + "Dati/N/CD/");
  EXPECT_EQ(px::GS().LetterOrder[0], 'A');
  EXPECT_EQ(frm->PageControl1->currentIndex(), 1);
  EXPECT_EQ(frm->PageControl1->tabText(1), "Dati Y(Verticali): CD");
  EXPECT_EQ(frm->TotParY[3]->text(), "9]");
  Choose(dlg->CBDX, 1);
  EXPECT_EQ(px::GS().LetterOrder[0], 'Z');
  EXPECT_EQ(host.folders.back(), std::make_pair(data + "Dati/N/CD/", data + "Dati/N/CD/"));
}

TEST_F(ArchiveDialogs, CancelKeepsTheChangesMade) {
  Start("Parolix1");
  dlg->Inizializza();
  // This runs inside the modal loop started by DirArchivi. It changes the across code to EF, then
  // cancels, and the change survives the cancel.
  QTimer::singleShot(0, dlg.get(), [this] {
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->LPercFileX->text().toStdString(), data + "Dati/N/AB/");
    Choose(dlg->CBDX, 2);
    dlg->CancelBtn->click();
  });
  dlg->DirArchivi();
  EXPECT_EQ(px::FD().ArchiveCodeX, "EF");
  EXPECT_EQ(X(), data + "Dati/N/EF/");
  // The path label gets its tooltip only when the pointer enters it, so the tooltip is empty until
  // the Enter event is sent.
  EXPECT_EQ(dlg->LPercFileX->toolTip().toStdString(), "");
  QEvent move(QEvent::Enter);
  QCoreApplication::sendEvent(dlg->LPercFileX, &move);
  EXPECT_EQ(dlg->LPercFileX->toolTip().toStdString(), data + "Dati/N/EF/");
}

TEST_F(ArchiveDialogs, ReversedWordsOfAFolderWithoutWordsAreUnticked) {
  const std::string ef = data + "Dati/N/EF/";
  // EF gets archives of lengths 1 and 2 only, so choosing it reports one "non contiene parole."
  // box and the reversed-words box cannot stay ticked.
  Archive(ef, 1, 26);
  Archive(ef, 2, 676);
  Start("Parolix1");
  dlg->Inizializza();
  Choose(dlg->CBDX, 2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("non contiene parole."), std::string::npos);
  dlg->CBParInvX->setChecked(true);
  EXPECT_FALSE(dlg->CBParInvX->isChecked());
  EXPECT_EQ(px::FD().ArchiveKindX, "N/");
  // The other boxes keep their choice.
  dlg->CBParSchY->setChecked(true);
  EXPECT_TRUE(dlg->CBParSchY->isChecked());
}

// The slot numberings that name the grid's own archives are indexed by
// processing position: with the rows reordered they would land on other
// cells of the editor's numbering, which must stay as it is.
TEST_F(ArchiveDialogs, TickingTheGridsOwnArchivesKeepsTheEditorsNumbers) {
  Start("Parolix1");
  auto& g = px::GS();
  const std::vector<std::string> rows = {"++#+", "++++", "#+++"};
  std::array<std::array<px::Byte, 37>, 37> natural{};
  // The first pass keeps rows in natural order and stores the numbering; the second reverses the
  // processing order and must reproduce that numbering.
  for (const std::vector<int>& positions : {std::vector<int>{1, 2, 3}, std::vector<int>{3, 2, 1}}) {
    for (QCheckBox* box : {dlg->CBParSchY, dlg->CBParSchX}) {
      SCOPED_TRACE(box->objectName().toStdString() + " positions " + std::to_string(positions[0]));
      box->setChecked(false);
      for (auto& row : g.CurrentGrid) row.fill('|');
      // Every row is first filled with '|' and then the 3 × 4 grid is laid on top, with '#' as a
      // black cell.
      for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) g.CurrentGrid[r][c] = rows[r - 1][c - 1] == '#' ? px::kBlack : '+';
      g.GridExtent.RigMax = 3;
      g.GridExtent.ColMax = 4;
      g.VORI.fill(0);
      for (int r = 1; r <= 3; ++r) g.VORI[r] = px::Byte(positions[size_t(r - 1)]);
      // The row order is applied, then the filled bounds, the slot tables and the definition
      // numbers are rebuilt from it, in this order.
      px::ApplyRowOrder(g.VOR, g.VORI);
      px::ComputeFilledBounds(1);
      px::BuildDownSlotTables(1, g.VORI, g.VORI, g.VOR);
      px::BuildAcrossSlotTables(g.GridExtent.ColParzMax, 1, g.VORI);
      px::NumberGridDefinitions(g.VORI);
      const auto shown = g.DefinitionNumbers;
      if (positions[0] == 1) natural = shown;
      EXPECT_EQ(shown, natural) << "the numbering reads the grid in its natural order";
      // The numbers run row by row: row 1 gives 1 at column 1 (across and down), 2 at column 2
      // (down) and 3 at column 4 (down). The full row 2 starts an across word at column 1, which
      // gets 4.
      ASSERT_EQ(shown[2][1], 4);  // across and down numbers, row by row
      box->setChecked(true);
      // Ticking the box must leave the editor's numbering exactly as it was shown.
      EXPECT_EQ(g.DefinitionNumbers, shown);
      box->setChecked(false);
    }
  }
}

}  // namespace
