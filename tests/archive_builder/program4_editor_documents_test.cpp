// Program 4's grid as a document: bars given up are gone from it, and a
// job cancelled at its question gives the grid back as it was, with its
// mark.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "grid/grid_text_file.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "program4_fixture.h"
#include "program4_jobs.h"

namespace pxtest {
namespace {

class Program4Documents : public Program4 {
 protected:
  void StartReal() {
    windows = std::make_unique<px::Program4Windows>("", [] { return std::make_unique<px::TFrm1P4>(); });
    main().show();
    main().FormShow();
  }
  px::TFrm1P4& main() const { return windows->Main(); }
  static std::string EditorGridText() {
    const auto& g = px::GS();
    return px::GridTextBytes(g.CurrentGrid, px::GridRows(), px::GridCols(), px::BarsOf(g), g.VORI);
  }
  static void Click(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
};

// "Con Caselle Nere" answered Sì and saved, then "Con Filetti": no bar comes
// back, on screen or in the file, and nothing counts as changed.
TEST_F(Program4Documents, BarsGivenUpDoNotComeBack) {
  const std::string path = dir.path + "Schemi/barA.pxs";
  WriteFile(path, ReadFile(ShippedGrids() + "/PxScheFiletti9x9.Esm"));
  StartReal();
  main().OpenGridPath(path);
  ASSERT_EQ(px::FrmSch()->Caption(), "barA.pxs");
  ASSERT_EQ(px::BarCellCount(px::GS()), 23);
  px::TDlg5P2* props = px::Dlg5P2();
  boxes.answers = {px::mrYes};
  props->show();
  Click(props->RBCasNere);
  props->CancelBtn->click();
  EXPECT_TRUE(main().SaveEnabled());
  main().MISalvaClick();
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved, EditorGridText());
  EXPECT_FALSE(main().SaveEnabled());

  props->show();
  Click(props->RBFiletti);
  EXPECT_EQ(props->LNroCasNere->text().toStdString(), "N.ro filetti:   0( 0%)");
  props->CancelBtn->click();
  EXPECT_TRUE(px::HasBars(px::GS()));
  EXPECT_EQ(px::BarCellCount(px::GS()), 0);
  EXPECT_FALSE(main().SaveEnabled());
  EXPECT_EQ(EditorGridText(), saved);
  boxes.boxes.clear();
  main().MIEsciClick();
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last().text;
  EXPECT_EQ(ReadFile(path), saved);
}

// Schema 3's row sort, its question answered "Annulla": the job ends, and
// the grid is as it was, unmarked (and, changed before, still marked).
TEST_F(Program4Documents, Schema3CancelledAtItsSortGivesTheGridBack) {
  LaySmallGridAndArchives("216345");
  const std::string path = dir.path + "Schemi/PxSche00.pxs";
  const std::string file00 = ReadFile(path);
  StartReal();
  px::TFrmSch* editor = px::FrmSch();
  editor->show();
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed before" : "saved");
    if (changed) {
      editor->StringGrid1->Select(0, 0);
      QTest::keyClick(editor->StringGrid1, Qt::Key_S);
    }
    const std::string before = EditorGridText();
    const px::TVetB20 vor = px::GS().VOR;
    ASSERT_EQ(main().SaveEnabled(), changed);
    boxes.boxes.clear();
    boxes.answers = {px::mrCancel};
    RunGridJob(main(), GridJob::Schema3Sorted);
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(boxes.boxes[0].text.find("è stato modificato"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(EditorGridText(), before);
    EXPECT_TRUE(px::GS().VOR == vor);
    EXPECT_EQ(main().SaveEnabled(), changed);
    EXPECT_EQ(ReadFile(path), file00);
  }
}

}  // namespace
}  // namespace pxtest
