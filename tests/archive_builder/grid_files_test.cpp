// Program 4's grid file commands: a new grid saved under a name and opened
// again, the save-as rules, the shipped sample grids, printing to PDF.
#include <QComboBox>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

#include "archive_builder/ui/schema_counters_view.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "platform/files.h"
#include "group_open_commands.h"
#include "program4_fixture.h"

namespace pxtest {
namespace {

TEST_F(Program4, NewGridIsSavedUnderAName) {
  Start();
  auto& m = main();
  // The dialog callback sets the row and column maxima to 9 and 11 before accepting, so the grid
  // extent checked below comes from these two combo texts.
  AnswerDialogs({[](QDialog* d) {
    px::DlgNewSch()->CBRigMax->setCurrentText("9");
    px::DlgNewSch()->CBColMax->setCurrentText("11");
    d->accept();
  }});
  m.MINuovoClick();
  // A grid made by "Nuovo" has no name yet: its caption is "Senza nome.pxs", saving is enabled,
  // and the "Nuovo" tool button is left unchecked once the command ends.
  EXPECT_EQ(px::FrmSch()->Caption(), "Senza nome.pxs");
  EXPECT_EQ(px::GS().GridExtent.RigMax, 9);
  EXPECT_EQ(px::GS().GridExtent.ColMax, 11);
  EXPECT_TRUE(m.SaveEnabled());
  EXPECT_FALSE(m.SBNuovo->isChecked());

  // "Salva" on an unnamed grid asks for a name.
  int asked = 0;
  // The chooser stub counts its calls and returns a name without an extension; the caption
  // "Nuovo.pxs" checked below shows that ".pxs" is added to the chosen name.
  m.chooseFile = [&](px::FileDialogSettings& d, bool save) {
    ++asked;
    EXPECT_TRUE(save);
    EXPECT_EQ(d.FileName, dir.path + "Schemi/Senza nome.pxs");
    return dir.path + "Schemi/Nuovo";
  };
  m.MISalvaClick();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(px::FrmSch()->Caption(), "Nuovo.pxs");
  EXPECT_FALSE(m.SaveEnabled());
  EXPECT_EQ(px::P4().YesNoCancel, 6);
  const std::string saved = ReadFile(dir.path + "Schemi/Nuovo.pxs");
  // The saved file of the 9-row grid is expected to hold exactly ten line breaks.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 10);

  // Opening a 13-column sample and then the saved file again shows that the reopened extent is
  // read from the file, not kept from the grid open before it.
  m.OpenGridPath(dir.path + "Schemi/PxSche00.pxs");
  EXPECT_EQ(px::GS().GridExtent.ColMax, 13);
  m.OpenGridPath(dir.path + "Schemi/Nuovo.pxs");
  EXPECT_EQ(px::GS().GridExtent.RigMax, 9);
  EXPECT_EQ(px::GS().GridExtent.ColMax, 11);
}

TEST_F(Program4, WithAGroupOpenTheOpenButtonStillOpens) {
  Start();
  ExpectTheOpenButtonOpensWithAGroupOpen(main(), dir.path + "Schemi/");
}

TEST_F(Program4, AGridSavedFromAGroupOpensAgainAsASingleGrid) {
  Start();
  ExpectASavedGridOpensAgainAsItIs(main(), dir.path + "Schemi/", boxes);
}

TEST_F(Program4, SaveAsRules) {
  Start();
  auto& m = main();
  std::string answer;
  // Every file dialog returns whatever `answer` holds at that moment, so each case below only sets
  // `answer` before its click.
  m.chooseFile = [&](px::FileDialogSettings&, bool) { return answer; };
  const std::string before = ReadFile(dir.path + "Schemi/PxSche9x9.Esm");
  // An existing file is replaced only after a Yes.
  answer = dir.path + "Schemi/PxSche9x9.Esm";
  // The single queued No answers the overwrite question, so the existing file must stay byte for
  // byte as it was read into `before`.
  boxes.answers = {px::mrNo};
  // The command returns 2 in all three cases here: an overwrite turned down, a job file refused,
  // and a cancel.
  EXPECT_EQ(m.MISalvaConNomeClick(), 2);
  EXPECT_NE(boxes.last().text.find("File già esistene."), std::string::npos);
  EXPECT_EQ(ReadFile(dir.path + "Schemi/PxSche9x9.Esm"), before);
  // The jobs' own files are never written by this command.
  answer = dir.path + "Schemi/PxSche09.pxs";
  EXPECT_EQ(m.MISalvaConNomeClick(), 2);
  EXPECT_FALSE(px::FileExists(dir.path + "Schemi/PxSche09.pxs"));
  // Cancel.
  answer.clear();
  EXPECT_EQ(m.MISalvaConNomeClick(), 2);
}

TEST_F(Program4, ShippedSampleGridsOpen) {
  Start();
  // Each case gives a sample's file name, its expected extent, whether it is a bars grid, and its
  // number of black cells.
  const struct {
    const char* name;
    int rows, cols;
    bool bars;
    int blacks;
  } cases[] = {
      {"PxSche00.pxs", 13, 13, false, 38},
      {"PxSche9x9.Esm", 9, 9, false, 11},
      {"PxSche13x13.Esm", 13, 13, false, 31},
      {"PxSche15x15.Esm", 15, 15, false, 40},
      {"PxScheFiletti9x9.Esm", 9, 9, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    main().OpenGridPath(dir.path + "Schemi/" + c.name);
    const auto& g = px::GS();
    EXPECT_EQ(px::FrmSch()->Caption(), c.name);
    EXPECT_EQ(g.GridExtent.RigMax, c.rows);
    EXPECT_EQ(g.GridExtent.ColMax, c.cols);
    EXPECT_EQ(g.BarsGrid, c.bars);
    int blacks = 0, bars = 0;
    // Cells are indexed from 1, so the loops run 1..rows and 1..cols; a cell counts as a bar when
    // its bar code is anything but '0'.
    for (int r = 1; r <= c.rows; ++r)
      for (int col = 1; col <= c.cols; ++col) {
        blacks += g.CurrentGrid[r][col] == px::kBlack;
        bars += g.Bars[r][col] != '0';
      }
    EXPECT_EQ(blacks, c.blacks);
    EXPECT_EQ(bars > 0, c.bars);
  }
  // Any message box shown while the samples were opened fails the test and prints its text.
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

TEST_F(Program4, PrintsTheGridToPdf) {
  Start();
  auto& m = main();
  const std::string pdf = dir.path + "schema.pdf";
  // The printer stub sends the output to a PDF file and returns true so that printing goes on.
  m.setupPrinter = [&](QPrinter& printer, bool) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  };
  // The queued Yes answers the question that names the grid, and the file written must then begin
  // with the PDF signature.
  boxes.answers = {px::mrYes};
  m.MIStampaClick(true);
  EXPECT_EQ(boxes.last().text, "Stampa scheda: \"PxSche00.pxs\"?");
  EXPECT_EQ(ReadFile(pdf).substr(0, 4), "%PDF");
  EXPECT_FALSE(m.SBStampa->isChecked());

  m.MISchemaClick();  // hides the editor: nothing left to print
  m.MIStampaClick(false);
  EXPECT_EQ(boxes.last().text, "Niente da stampare!!");
}

// "Stampa" prints the window right behind the main window: a view shown after
// the editor covers it, and the editor prints again once the view is closed.
TEST_F(Program4, PrintsTheWindowRightBehindTheMainWindow) {
  Start();
  auto& m = main();
  m.setupPrinter = [&](QPrinter& printer, bool) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path + "scheda.pdf"));
    return true;
  };
  QWidget* view = px::Frm3P4();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(px::FrmSch()->isVisible());
  view->show();
  // No turns down each question, so nothing is printed; only the title that the question names is
  // checked.
  boxes.answers = {px::mrNo};
  m.MIStampaClick(false);
  EXPECT_EQ(boxes.last().text, "Stampa scheda: \"" + view->windowTitle().toStdString() + "\"?");
  // Once the view is hidden, the editor is again the window behind the main window, so its grid
  // name comes back in the question.
  view->hide();
  boxes.answers = {px::mrNo};
  m.MIStampaClick(false);
  EXPECT_EQ(boxes.last().text, "Stampa scheda: \"PxSche00.pxs\"?");
}

}  // namespace
}  // namespace pxtest
