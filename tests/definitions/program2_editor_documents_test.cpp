// Program 2's editor tabs as documents: the grid of the archives, shown
// read-only beside the user's grid as "Cerca Parole in Archivio" shows it,
// never takes a grid opened or saved by the user; each grid is saved to the
// file it came from, and the next start opens the user's grid.
#include <QTabBar>

#include "grid/grid_group_file.h"
#include "grid/grid_text_file.h"
#include "grid/settings_file.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/string_grid.h"
#include "program2_fixture.h"

namespace pxtest {
namespace {

class Program2Documents : public Program2 {
 protected:
  std::string schemi() const { return dir.path + "Schemi/"; }
  std::string other() const { return dir.path + "other/"; }
  std::string ini(const std::string& key) const {
    return px::ReadIniValueAt(dir.path + "EXE/PAROLIX2.Ini", key);
  }
  px::TFrmSch& editor() const { return *px::FrmSch(); }
  void StartWithFiles() {
    fs::create_directories(other());
    fs::copy_file(schemi() + "PxSche9x9.Esm", schemi() + "PxSche09.pxs");
    fs::copy_file(schemi() + "PxSche9x9.Esm", other() + "B.pxs");
    Start();
    main().chooseFile = [this](px::FileDialogSettings&, bool) { return nextPath; };
    ASSERT_EQ(editor().Caption(), "PxSche00.pxs");
  }
  // "PxSche09.pxs" of Schemi/ in the second tab, as the search shows the
  // grid its archives were made for.
  void ShowArchivesGrid() {
    auto& g = px::GS();
    editor().NuovoTabSheet();
    ASSERT_TRUE(px::LoadGridText(schemi(), "PxSche09.pxs", g.CurrentGrid, g.VORI, g.VOR,
                                 g.Bars, {.storeInTab = true, .foldFolder = true}));
    editor().SetCaption("PxSche09.pxs");
    editor().SetActiveTabCaption("PxSche09.pxs");
    editor().TrDatiSchema(0, 1, g.VORI, g.VOR);
    ASSERT_EQ(editor().ActiveTab(), 1);
    ASSERT_TRUE(editor().FlgScheReadOnly);
  }
  void TypeAt(int row, int col, Qt::Key key) {
    editor().SenderSG->Select(row - 1, col - 1);
    QTest::keyClick(editor().SenderSG, key);
  }
  std::string EditorGridText() const {
    const auto& g = px::GS();
    return px::GridTextBytes(g.CurrentGrid, px::GridRows(), px::GridCols(), px::BarsOf(g), g.VORI);
  }
  std::string nextPath;
};

// File > Apri with the archives' grid active opens the grid in the first
// tab; typed into and saved, it goes to its own file and folder. The first
// grid's file is never written, nothing lands in the other folder under its
// name, and the next start opens the grid opened.
TEST_F(Program2Documents, AGridOpenedBesideTheArchivesGridIsTheUsersAndSavedWhereItCameFrom) {
  StartWithFiles();
  const std::string file00 = ReadFile(schemi() + "PxSche00.pxs");
  const std::string fileB = ReadFile(other() + "B.pxs");
  ShowArchivesGrid();
  nextPath = other() + "B.pxs";
  main().MIApriClick();
  EXPECT_FALSE(editor().PageControl1->isTabVisible(1));
  EXPECT_EQ(editor().ActiveTab(), 0);
  EXPECT_EQ(editor().Caption(), "B.pxs");
  EXPECT_FALSE(editor().FlgScheReadOnly);

  TypeAt(1, 1, Qt::Key_Z);
  EXPECT_TRUE(main().SaveEnabled());
  const std::string edited = EditorGridText();
  main().MISalva->trigger();
  EXPECT_EQ(ReadFile(other() + "B.pxs"), edited);
  EXPECT_NE(edited, fileB);
  EXPECT_FALSE(fs::exists(other() + "PxSche00.pxs"));
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), file00);
  EXPECT_FALSE(main().SaveEnabled());

  // A later change, the archives' grid beside it again: Esci asks about
  // "B.pxs" only, and "Sì" writes it.
  TypeAt(1, 2, Qt::Key_Q);
  const std::string edited2 = EditorGridText();
  ShowArchivesGrid();
  EXPECT_FALSE(main().SaveEnabled());
  boxes.boxes.clear();
  boxes.answers = {px::mrYes};
  main().MIEsciClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("\"B.pxs\""), std::string::npos) << boxes.boxes[0].text;
  windows.reset();
  EXPECT_EQ(ReadFile(other() + "B.pxs"), edited2);
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), file00);
  EXPECT_EQ(ini("InitialDir"), other());
  EXPECT_EQ(ini("InitialSch"), "B.pxs");
}

// A group opened beside the archives' grid shows in the first tab; "Avanti"
// with "Sì" writes the changed record into its group and nothing else, and
// the next record takes the first tab.
TEST_F(Program2Documents, AGroupOpenedBesideTheArchivesGridSavesItsRecordIntoItself) {
  StartWithFiles();
  const std::string file00 = ReadFile(schemi() + "PxSche00.pxs");
  WriteFile(other() + "PxGrSchI.pxs", EmptyGridGroup(2));
  const std::string before = ReadFile(other() + "PxGrSchI.pxs");
  ShowArchivesGrid();
  nextPath = other() + "PxGrSchI.pxs";
  main().MIApriClick();
  ASSERT_EQ(editor().Caption(), "PxGrSchI[1]");
  EXPECT_EQ(editor().ActiveTab(), 0);
  EXPECT_FALSE(editor().PageControl1->isTabVisible(1));
  TypeAt(1, 1, Qt::Key_A);
  ShowArchivesGrid();
  boxes.boxes.clear();
  boxes.answers = {px::mrYes};
  px::DlgApriGrSch()->BScheSucClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("\"PxGrSchI[1]\""), std::string::npos) << boxes.boxes[0].text;
  // Record 1 holds the letter, record 2 its bytes.
  const std::string after = ReadFile(other() + "PxGrSchI.pxs");
  const size_t record = size_t(px::kGridRecordSize);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after.substr(0, record), before.substr(0, record));
  EXPECT_NE(after.substr(0, record).find('A'), std::string::npos);
  EXPECT_EQ(after.substr(record), before.substr(record));
  EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs"), file00);
  EXPECT_EQ(editor().Caption(), "PxGrSchI[2]");
  EXPECT_EQ(editor().ActiveTab(), 0);
}

// "Salva con nome" onto an existing file answered "No": the file and the
// grid's name stay, and the next start opens the grid it had.
TEST_F(Program2Documents, ADeclinedReplaceKeepsTheGridsName) {
  StartWithFiles();
  const std::string fileB = ReadFile(other() + "B.pxs");
  nextPath = other() + "B.pxs";
  boxes.answers = {px::mrNo};
  EXPECT_EQ(main().MISalvaConNomeClick(), px::mrCancel);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Sostituire il File?"), std::string::npos);
  EXPECT_EQ(ReadFile(other() + "B.pxs"), fileB);
  EXPECT_EQ(editor().Caption(), "PxSche00.pxs");
  EXPECT_EQ(editor().NomeSchema, "PxSche00.pxs");
  EXPECT_TRUE(main().close());
  windows.reset();
  EXPECT_EQ(ini("InitialDir"), schemi());
  EXPECT_EQ(ini("InitialSch"), "PxSche00.pxs");
}

}  // namespace
}  // namespace pxtest
