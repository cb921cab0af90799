// Program 4's start: every window exists, the commands start in their
// state, the editor shows the start grid, the start is logged; help opens
// the shipped page at each command's context.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "archive_builder/ui/best_words2_dialog.h"
#include "archive_builder/ui/cell_letters_view.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/grid_settings_dialog.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/word_search_context.h"
#include "key_in_window.h"
#include "program4_fixture.h"

namespace pxtest {
namespace {

// The helper gets the database path, the data folder, the message boxes and a start routine; the
// routine drops the fixture's windows, builds a new set around a plain TFrm1P4 and drops it again,
// so the whole start and its end run inside the helper's check.
TEST_F(Program4, WithoutItsDefinitionsDatabaseTheProgramSaysWhereACopyIsAndEnds) {
  ExpectNoDefinitionsDatabaseMadeAtStart(data + "Dati/C/DB/PxDBDefPar.mdb", dir.path, boxes, [this] {
    windows.reset();
    windows = std::make_unique<px::Program4Windows>("", [] { return std::make_unique<px::TFrm1P4>(); });
    windows.reset();
  });
}

TEST_F(Program4, StartCreatesTheWindowsAndSetsTheStartState) {
  Start();
  auto& m = main();
  // Host() must hand back the very main window that Start made.
  EXPECT_EQ(&px::Host(), &m);
  EXPECT_EQ(m.windowTitle().toStdString(), "Frm1P4 - Parolix 4  -  2018 -");
  // Each window the program uses is made at start, whether it is shown or not.
  for (QWidget* w : std::initializer_list<QWidget*>{
           px::FrmSch(), px::DlgImpSche(), px::DlgDirArch(), px::DlgNewSch(), px::AboutBox(),
           px::Dlg0P4(), px::Dlg1P4(), px::Dlg3P4(), px::Dlg4P4(), px::Dlg5P4(), px::Dlg6P4(),
           px::Frm2P4(), px::Frm5P4(), px::Frm6P4(), px::Frm14P4()})
    EXPECT_NE(w, nullptr);

  // Each name is a menu item or a speed button, paired with the state it must have right after the
  // start.
  const struct {
    const char* name;
    bool enabled;
  } commands[] = {
      {"MISalva", false},         {"SBSave", false},         {"MIChiudi", false},
      {"SBChiudi", false},        {"MIDatiElab", false},     {"SBDatiElab", false},
      {"MICercaParMigl2", false}, {"MICercaParX1Def", true}, {"SBCercaParX1Def", true},
      {"MINuovo", true},          {"MIApri", true},          {"MICreaArcSch1", true},
      {"SBCreaArcSch1", true},    {"SBSchema", true},        {"MIEsci", true},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    // A name is looked for first among the actions, then among the tool buttons; a name that
    // matches neither counts as a failure of its own.
    if (auto* a = m.findChild<QAction*>(c.name)) EXPECT_EQ(a->isEnabled(), c.enabled);
    else if (auto* b = m.findChild<QToolButton*>(c.name)) EXPECT_EQ(b->isEnabled(), c.enabled);
    else ADD_FAILURE() << "no control";
  }
  EXPECT_EQ(px::P4().Prog, px::TProg::PxU97401_);
  EXPECT_TRUE(px::FrmSch()->isVisible());
  EXPECT_TRUE(m.MISchema->isChecked());
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
  EXPECT_EQ(px::GS().GridExtent.RigMax, 13);
  // The start is written to PxLogFile.txt in the data folder.
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 4 - Inizio"), std::string::npos);
  // Any message box raised during the start fails the test, naming its title and text.
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.title << ": " << b.text;
}

// With the start grid's file removed, the program starts with no grid: the grid's menus and
// buttons stay off while MINuovo stays on, and the first box reports the missing file.
TEST_F(Program4, MissingStartGridLeavesTheGridCommandsOff) {
  std::filesystem::remove(dir.path + "Schemi/PxSche00.pxs");
  Start();
  auto& m = main();
  EXPECT_FALSE(m.MIEsegui->menuAction()->isEnabled());
  // No job of the "Esegui" menu starts from its button either.
  for (QToolButton* b : {m.SBCreaArcSch1, m.SBCreaArcSch2, m.SBCreaArcSch3, m.SBCercaParX1Def})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(m.MIModifica->menuAction()->isEnabled());
  EXPECT_FALSE(m.SBSchema->isEnabled());
  EXPECT_FALSE(m.MISalvaConNome->isEnabled());
  EXPECT_TRUE(m.MINuovo->isEnabled());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes.front().text.find("File non trovato"), std::string::npos);
}

// Every help context must be an id anchor of the shipped page: the four contexts that dialogs pass
// themselves, plus each menu action's data; actions without data carry no context.
TEST_F(Program4, HelpOpensTheShippedPageAtEachContext) {
  Start();
  const std::string page = ReadFile(Shipped("Help") + "Pxhelp04.html");
  // Dialogs' own contexts beside the menus': the index step, the word search's pages.
  std::vector<int> contexts = {44, 410, 461, 462};
  for (QAction* a : main().findChildren<QAction*>())
    if (a->data().isValid()) contexts.push_back(a->data().toInt());
  for (int c : contexts)
    EXPECT_NE(page.find("id=\"" + std::to_string(c) + "\""), std::string::npos) << c;

  // Three help requests, in order: the main window's guide at context 0, the Dlg3P4 dialog at 44,
  // and the word search at its third page, index 2, which gives 462.
  main().GuidainlineaClick();
  px::Dlg3P4()->HelpBtnClick();
  px::TDlg7P4& search = *main().WordSearch->Dlg7P4;
  search.PageControl1->setCurrentIndex(2);
  search.HelpBtnClick();
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[0], "file://" + dir.path + "Help/Pxhelp04.html#0");
  EXPECT_EQ(urls[1], "file://" + dir.path + "Help/Pxhelp04.html#44");
  EXPECT_EQ(urls[2], "file://" + dir.path + "Help/Pxhelp04.html#462");
}

// The main bar's key ("&Chiudi", Ctrl+F4) works in the editor, a window of
// its own, beside the editor's own keys.
TEST_F(Program4, TheMainBarsKeysWorkInTheGridEditor) {
  Start();
  // An empty string means that every key of the main menu bar, pressed while the editor is active,
  // reached its item.
  EXPECT_EQ(KeysNotReachingTheirItems(main().menuBar(), px::FrmSch()), "");
}

// F1 in the editor, beside the main window's own F1: the editor's page, and
// its pop-up menu's while that is open.
TEST_F(Program4, F1InTheEditorOpensTheEditorsPage) {
  Start();
  px::TFrmSch* editor = px::FrmSch();
  ASSERT_NE(editor, nullptr);
  // Cleared so that only the presses made from here on are counted.
  urls.clear();
  ASSERT_TRUE(PressKeyInWindow(editor, Qt::Key_F1));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "file://" + dir.path + "Help/Pxhelp04.html#31");

  // Once the editor's pop-up menu is open, F1 goes to it as the active pop-up and opens 311
  // instead of the editor's 31.
  editor->PopupMenu1->popup(editor->mapToGlobal(QPoint(20, 20)));
  // The wait makes sure the menu is shown, so activePopupWidget returns it and not null.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor->PopupMenu1));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_F1);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[1], "file://" + dir.path + "Help/Pxhelp04.html#311");
  editor->PopupMenu1->close();
}

}  // namespace
}  // namespace pxtest
