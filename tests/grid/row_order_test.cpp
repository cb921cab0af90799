// The row processing order in the editor: dragging one number of the row
// list onto another, the three sorts, and the commands enabled by the order.
#include <QMouseEvent>

#include "editor_test_host.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/ui/editor/row_order.h"
#include "grid/grid_text_file.h"

namespace pxtest {
namespace {

using px::GS;

class RowOrder : public EditorTest {
 protected:
  void TearDown() override {
    px::RegisterDirArch(nullptr);
    EditorTest::TearDown();
  }

  QListWidget* List() const { return editor->SenderLB; }

  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (int i = 0; i < List()->count(); ++i) out.push_back(List()->item(i)->text().toStdString());
    return out;
  }

  // Entries 1..RigMax.
  static std::vector<int> Keys(const px::TVetB20& v) {
    std::vector<int> out;
    for (int r = 1; r <= GS().GridExtent.RigMax; ++r) out.push_back(v[r]);
    return out;
  }

  QPoint ItemCentre(int item) const { return List()->visualItemRect(List()->item(item)).center(); }

  void Mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* v = List()->viewport();
    QMouseEvent e(type, QPointF(pos), QPointF(v->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(v, &e);
  }

  // Presses on one number, moves past the drag threshold and releases at to.
  void Drag(int from, const QPoint& to) {
    const QPoint start = ItemCentre(from);
    Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton,
          Qt::LeftButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
};

TEST_F(RowOrder, DraggingOneNumberOntoAnotherSwapsTheTwoRows) {
  Open("Sei.pxs", {"+++", "+++", "+++", "+++", "+++", "+++"});
  ASSERT_TRUE(editor->FlgOrdCres);
  ASSERT_TRUE(editor->MICtrlSchema->isEnabled());
  Drag(4, ItemCentre(1));  // row 5's number onto row 2's
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"01", "05", "03", "04", "02", "06"}));
  EXPECT_EQ(Keys(GS().VORI), (std::vector<int>{1, 5, 3, 4, 2, 6}));
  EXPECT_EQ(Keys(GS().VOR), (std::vector<int>{1, 5, 3, 4, 2, 6}));
  EXPECT_FALSE(editor->FlgOrdCres);
  EXPECT_FALSE(editor->FlgOrdDecr);
  EXPECT_FALSE(editor->MICtrlSchema->isEnabled());
  EXPECT_TRUE(host.SaveEnabled());
  // The slot tables follow the new order: row 2 is processed fifth.
  EXPECT_EQ(GS().AcrossSlotTable[5][1].Len, 3);
  // The saved grid carries the order in its keys.
  editor->CtrlProgettoEDisab();
  ASSERT_TRUE(px::SaveGridText(SchemiFolder(), "Sei.pxs", true, GS().VORI));
  EXPECT_EQ(ReadFile(SchemiFolder() + "Sei.pxs"),
            GridText({"+++", "+++", "+++", "+++", "+++", "+++"}, "153426"));
}

TEST_F(RowOrder, ADropOutsideTheNumbersOrAPlainClickChangesNothing) {
  Open("Tre.pxs", {"+++", "+++", "+++"});
  Drag(0, QPoint(5, List()->viewport()->height() - 2));
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_FALSE(host.SaveEnabled());
  // A click gives the keyboard focus back to the grid.
  List()->setFocus();
  Mouse(QEvent::MouseButtonPress, ItemCentre(2), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, ItemCentre(2), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_TRUE(Grid()->hasFocus());
}

TEST_F(RowOrder, DescendingAndAscendingSorts) {
  std::vector<std::string> rows(12, "++++");
  Open("Dodici.pxs", rows);
  editor->MIOrdinaRigheSchDecr->trigger();
  EXPECT_EQ(Numbers().front(), "12");
  EXPECT_EQ(Numbers().back(), "01");
  EXPECT_EQ(Keys(GS().VORI), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(GS().VOR[1], 12);
  EXPECT_TRUE(editor->FlgOrdDecr);
  EXPECT_FALSE(editor->FlgOrdCres);
  EXPECT_TRUE(host.SaveEnabled());
  editor->MIOrdinaRigheSchCres->trigger();
  EXPECT_EQ(Keys(GS().VORI), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Numbers()[9], "10");
  EXPECT_TRUE(editor->FlgOrdCres);
  EXPECT_TRUE(editor->MICtrlSchema->isEnabled());
}

TEST_F(RowOrder, LongestFreeWordsFirstThenFixedLettersThenTopToBottom) {
  Open("Lunghe.pxs", {"?????",    // above the filled part: keeps position 1
                      "++#++",    // longest 2, no letters
                      "+A+++",    // 5, one letter
                      "++?++",    // 5 less one "?"
                      "AB+++",    // 5, two letters
                      "++#+A"});  // 2 (the first slot of 2 wins), no letters
  editor->MIOrdRigSchLunParDecr->trigger();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"01", "05", "03", "04", "02", "06"}));
  EXPECT_EQ(Keys(GS().VORI), (std::vector<int>{1, 5, 3, 4, 2, 6}));
  EXPECT_TRUE(host.SaveEnabled());
  // Sorting again reproduces the order: an unmodified grid stays unmodified.
  editor->CtrlProgettoEDisab();
  ASSERT_FALSE(host.SaveEnabled());
  editor->MIOrdRigSchLunParDecr->trigger();
  EXPECT_EQ(Keys(GS().VORI), (std::vector<int>{1, 5, 3, 4, 2, 6}));
  EXPECT_FALSE(host.SaveEnabled());
  EXPECT_FALSE(host.MISalva->isEnabled());
  EXPECT_FALSE(editor->Document(0).modified);
  // A grid with changes keeps them marked.
  editor->CtrlProgettoEAbil();
  editor->MIOrdRigSchLunParDecr->trigger();
  EXPECT_TRUE(host.SaveEnabled());
}

TEST_F(RowOrder, SlotCounts) {
  Open("Conta.pxs", {"A?!+B#C+"});
  EXPECT_EQ(px::FCtrPuntIntPuntEsc(1, 4), 2);
  EXPECT_EQ(px::FCtrPuntIntPuntEsc(1, 7), 0);
  EXPECT_EQ(px::FCtrLetFis(1, 1), 2);
  EXPECT_EQ(px::FCtrLetFis(1, 3), 1);
  EXPECT_EQ(px::FCtrLetFis(1, 8), 0);
}

TEST_F(RowOrder, AGridReadWithItsOrderAndTheNaturalOrderOfANewGrid) {
  Open("Ordine.pxs", {"+++", "+++", "+++"}, false);
  // The grid file carries its order in its keys.
  WriteGrid("Ordine.pxs", {"+++", "+++", "+++"}, "312");
  editor->PCaricaSchemaDaFile();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"03", "01", "02"}));
  EXPECT_EQ(Keys(GS().VOR), (std::vector<int>{2, 3, 1}));
  EXPECT_FALSE(editor->FlgOrdCres);
  EXPECT_FALSE(editor->MICtrlSchema->isEnabled());
  EXPECT_EQ(Keys(GS().ColumnOrder), (std::vector<int>{1, 2, 3}));
  px::ResetRowOrder();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(Keys(GS().VORI), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(editor->FlgOrdCres);
  EXPECT_TRUE(editor->MICtrlSchema->isEnabled());
}

TEST_F(RowOrder, TheGridCheckNeedsNoTruncatedArchives) {
  Open("Tronca.pxs", {"+++"});
  px::DirArch().SetTicked(px::DirArchBox::CBParTroncY, true);
  editor->AbilitaDisabilitaCtrlSchema();
  EXPECT_FALSE(editor->MICtrlSchema->isEnabled());
  px::DirArch().SetTicked(px::DirArchBox::CBParTroncY, false);
  editor->AbilitaDisabilitaCtrlSchema();
  EXPECT_TRUE(editor->MICtrlSchema->isEnabled());
}

TEST_F(RowOrder, AReadOnlyGridsNumbersCannotBeDragged) {
  Open("PxSche09.pxs", {"+++", "+++"});
  EXPECT_FALSE(List()->isEnabled());
}

struct Program4Host : TestHostWindow {
  void SetWordSearchEnabled(bool on) override { wordSearch.push_back(on); }
  void EnableCreaArcSch3() override { ++schema3; }
  std::vector<bool> wordSearch;
  int schema3 = 0;
};

class RowOrderProgram4 : public RowOrder {
 protected:
  void SetUp() override {
    Install("Parolix4", "PAROLIX4.Ini");
    host4.Register();
    host4.editor = nullptr;
  }
  Program4Host host4;
};

TEST_F(RowOrderProgram4, TheWordSearchAndSchema3FollowTheOrder) {
  Open("PxSche00.pxs", {"+++", "+++", "+++"});
  host4.wordSearch.clear();
  Drag(2, ItemCentre(0));
  // The drop disables the search (the order is no longer ascending); the
  // end of the drag enables it again, and schema 3 for "PxSche00.pxs".
  EXPECT_EQ(host4.wordSearch, (std::vector<bool>{false, true}));
  EXPECT_EQ(host4.schema3, 1);
  host4.wordSearch.clear();
  editor->MIOrdinaRigheSchCres->trigger();
  EXPECT_EQ(host4.wordSearch, (std::vector<bool>{true, true}));
  EXPECT_EQ(host4.schema3, 1);  // the natural order needs no schema 3
}

}  // namespace
}  // namespace pxtest
