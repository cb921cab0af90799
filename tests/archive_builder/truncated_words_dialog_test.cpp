// The mask lines of the truncated-word dialog and the job command that reads
// the dialog.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "archive_builder/truncation_masks.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "platform/files.h"
#include "program4_fixture.h"

namespace pxtest {
namespace {

TEST(TruncationMasks, LinesFitTheLargestGrid) {
  const auto builtIn = px::BuiltInMaskLines();
  ASSERT_EQ(builtIn.size(), 35u);
  EXPECT_EQ(builtIn.front(), std::string(34, '?') + "+" + std::string(34, '?'));
  EXPECT_EQ(builtIn.back(), std::string(35, '+'));
  const auto fitted = px::FitMaskLines(builtIn, 24);
  ASSERT_EQ(fitted.size(), 24u);
  for (int k = 1; k <= 24; ++k)
    EXPECT_EQ(fitted[k - 1], std::string(24 - k, '?') + std::string(k, '+') + std::string(24 - k, '?'));
  EXPECT_EQ(px::FitMaskLines(builtIn, 3).size(), 3u);
  EXPECT_EQ(px::FitMaskLines(builtIn, 35), builtIn);
  // A line the user shortened is dropped when too short for the grid.
  EXPECT_TRUE(px::FitMaskLines({"?+?"}, 24).empty());

  const struct {
    const char* line;
    int before, plus, after;
  } cases[] = {{"??+++?", 2, 3, 1}, {"+++", 0, 3, 0}, {"????", 4, 0, 0}, {"", 0, 0, 0}};
  for (const auto& c : cases) {
    const px::MaskCounts m = px::CountMask(c.line);
    EXPECT_EQ(m.before, c.before) << c.line;
    EXPECT_EQ(m.plus, c.plus) << c.line;
    EXPECT_EQ(m.after, c.after) << c.line;
  }
}

TEST_F(Program4, TruncatedWordsDialogKeepsItsMaskFileWhileTheProgramRuns) {
  Start();
  px::TDlg2P4* d = px::Dlg2P4();
  const std::string mask = data + "Dati/C/DW/PxMaskIn.txt";
  EXPECT_TRUE(px::FileExists(mask));
  EXPECT_EQ(d->EMaxScheLXL->currentText(), "24");
  EXPECT_EQ(d->MaskLines().size(), 24u);
  d->EMaxScheLXL->setCurrentText("03");
  EXPECT_EQ(d->LMaxScheCol->text(), "3");
  EXPECT_EQ(d->MaskLines(), (std::vector<std::string>{"??+??", "?++?", "+++"}));
  // The caret's line and its counts.
  QTextCursor c(d->Memo1->document()->findBlockByNumber(1));
  d->Memo1->setTextCursor(c);
  EXPECT_EQ(d->SRigaMask, "?++?");
  EXPECT_EQ(d->Memo1->toolTip().toStdString(), "( 1, 2, 1)");

  // The job reads the dialog and checks both folders before its engine.
  AnswerDialogs({[](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Dlg2P4-Crea Archivi Parole Troncate");
    dlg->accept();
  }});
  main().MICreaArcParTroncClick();
  EXPECT_EQ(main().calls, std::vector<std::string>{"truncated"});
  EXPECT_EQ(px::P4().Prog, px::TProg::Px960402_);
  windows.reset();
  EXPECT_FALSE(px::FileExists(mask));
}

}  // namespace
}  // namespace pxtest
