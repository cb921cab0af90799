// The grid editor window as a whole: creation and the start grid, the
// modified indicator on the host's Save command, tabs, dropped files,
// closing, and what the cells look like.
#include <QDropEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

#include "editor_test_host.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/grid_group_file.h"
#include "grid/grid_text_file.h"
#include "grid/user_messages.h"
#include "platform/ui/window_placement.h"

namespace pxtest {
namespace {

using px::GS;

class EditorWindow : public EditorTest {
 protected:
  void Drop(const std::vector<std::string>& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const auto& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    mime->setUrls(urls);
    // The drop goes to the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &drop);
    delete mime;
  }
};

TEST_F(EditorWindow, OpensTheStartGridOfTheSettings) {
  Open("Start.pxs", {"AB#", "+?+"});
  EXPECT_EQ(editor->Caption(), "Start.pxs");
  EXPECT_EQ(editor->windowTitle().toStdString(), "Start.pxs");
  EXPECT_EQ(editor->PageControl1->tabText(0).toStdString(), "Start.pxs");
  EXPECT_FALSE(editor->PageControl1->isTabVisible(1));
  EXPECT_EQ(px::FD().GridFolder, SchemiFolder());
  EXPECT_EQ(host.openFolder, SchemiFolder());
  EXPECT_EQ(Row(1), "AB#");
  EXPECT_EQ(Grid()->rowCount(), 2);
  EXPECT_EQ(Grid()->columnCount(), 3);
  ASSERT_EQ(editor->ListBox1->count(), 2);
  EXPECT_EQ(editor->ListBox1->item(1)->text().toStdString(), "02");
  // Column numbers under the grid: a first panel, one per column, a last one.
  ASSERT_EQ(editor->StatusBar1->Panels.size(), 5u);
  EXPECT_EQ(editor->StatusBar1->Panels[3].Text, "3");
  EXPECT_FALSE(host.SaveEnabled());
  EXPECT_FALSE(editor->FlgSchNotFound);
}

TEST_F(EditorWindow, AStartArgumentWinsOverTheSettings) {
  WriteGrid("Start.pxs", {"+++"});
  WriteSettings("Start.pxs");
  std::filesystem::create_directories(dir.path + "Altro");
  WriteFile(dir.path + "Altro/Mio.pxs", GridText({"CASA", "+##+"}));
  editor = std::make_unique<px::TFrmSch>(dir.path + "Altro/Mio.pxs");
  EXPECT_EQ(editor->Caption(), "Mio.pxs");
  EXPECT_EQ(px::FD().GridFolder, dir.path + "Altro/");
  EXPECT_EQ(Row(1), "CASA");
}

TEST_F(EditorWindow, AMissingOrEmptyStartGridIsReported) {
  WriteSettings("Manca.pxs");
  {
    MessageRecorder boxes;
    editor = std::make_unique<px::TFrmSch>();
    EXPECT_TRUE(editor->FlgSchNotFound);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.last().text.find("File non trovato"), std::string::npos);
  }
  editor.reset();
  WriteFile(SchemiFolder() + "Vuoto.pxs", "");
  WriteSettings("Vuoto.pxs");
  MessageRecorder boxes;
  editor = std::make_unique<px::TFrmSch>();
  EXPECT_TRUE(editor->FlgSchEmpty);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("File vuoto"), std::string::npos);
}

class FakeToolbar : public px::GroupToolbarLink {
 public:
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  bool IsVisible() const override { return shown; }
  // As the toolbar does: the shown grid's caption.
  void LeggiGrSche(int sw) override {
    reads.push_back(sw);
    px::Editor().SetCaption("PxGrSchI[" + std::to_string(px::GroupState().CtrTMR + 1) + "]");
  }
  void SetButtons(bool b, bool n) override {
    back = b;
    next = n;
  }
  bool shown = false, back = true, next = false;
  std::vector<int> reads;
};

TEST_F(EditorWindow, AGroupStartGridOpensInTheGroupToolbar) {
  FakeToolbar toolbar;
  px::RegisterGroupToolbar(&toolbar);
  WriteFile(SchemiFolder() + "PxGrSchI.pxs", std::string(2 * 1369, char(127)));
  WriteSettings("PxGrSchI.pxs");
  editor = std::make_unique<px::TFrmSch>();
  EXPECT_EQ(editor->NrSchemi, 2);
  EXPECT_EQ(editor->NomeSchemaNoExt, "PxGrSchI");
  EXPECT_EQ(px::GroupState().TotSche, 2);
  EXPECT_EQ(px::GroupState().CtrTMR, 0);
  EXPECT_EQ(toolbar.reads, std::vector<int>{1});
  EXPECT_TRUE(toolbar.shown);
  EXPECT_FALSE(toolbar.back);
  EXPECT_TRUE(toolbar.next);
  editor.reset();
  px::CloseBrowsedGroup();
  px::RegisterGroupToolbar(nullptr);
}

TEST_F(EditorWindow, SpecialGridsOpenReadOnly) {
  for (const char* name : {"PxSche0C.pxs", "Normale.pxs"}) {
    Open(name, {"+++"}, false);
    EXPECT_EQ(editor->FlgScheReadOnly, std::string(name) != "Normale.pxs") << name;
    editor.reset();
  }
}

TEST_F(EditorWindow, TheSelectedCellIsReportedToSharedCode) {
  Open("Sel.pxs", {"+++", "+++"});
  px::Editor().SelectCell(2, 3);
  int row = 0, col = 0;
  px::Editor().SelectedCell(row, col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 3);
}

TEST_F(EditorWindow, TheModifiedIndicatorIsTheHostsSaveCommand) {
  Open("Mod.pxs", {"+++"});
  Select(1, 1);
  Key(Qt::Key_A);
  EXPECT_TRUE(host.SBSave->isEnabled());
  EXPECT_TRUE(host.MISalva->isEnabled());
  EXPECT_TRUE(editor->SBSaveEnabled());
  EXPECT_EQ(editor->NomeSchSave, "Mod.pxs");
  // Saving clears it.
  ASSERT_TRUE(px::SaveGridText(SchemiFolder(), "Mod.pxs", true, GS().VORI));
  EXPECT_FALSE(host.SBSave->isEnabled());
  EXPECT_FALSE(host.MISalva->isEnabled());
  EXPECT_EQ(ReadFile(SchemiFolder() + "Mod.pxs"), GridText({"A++"}));
}

TEST_F(EditorWindow, AnExecutableWithAnotherNameTouchesNoSaveCommand) {
  Install("Altro9", "PAROLIX9.Ini");
  Open("Mod.pxs", {"+++"});
  Select(1, 1);
  Key(Qt::Key_A);
  EXPECT_EQ(Row(1), "A++");
  EXPECT_FALSE(host.SBSave->isEnabled());
  EXPECT_FALSE(editor->SBSaveEnabled());
}

TEST_F(EditorWindow, TwoTabsKeepTwoGridsAndTheirModifiedFlags) {
  Open("Uno.pxs", {"+++", "+++"});
  Select(1, 1);
  Key(Qt::Key_U);  // an edit of tab 1, not saved in its copies yet
  editor->NuovoTabSheet();
  ASSERT_TRUE(editor->PageControl1->isTabVisible(1));
  EXPECT_EQ(editor->ActiveTab(), 1);
  EXPECT_EQ(editor->SenderSG, editor->StringGrid2);
  // A job shows its result in the new tab.
  auto& g = GS();
  g.GridExtent.RigMax = 1;
  g.GridExtent.ColMax = 4;
  for (int c = 1; c <= 4; ++c) g.CurrentGrid[1][c] = "DUEX"[c - 1];
  editor->SetCaption("Due.pxs");
  editor->TrDatiSchema(0, 1, g.VORI, g.VOR);
  editor->SalvaTabSheet();
  editor->CtrlProgettoEDisab();
  // Save shows the active tab's document; tab 1 keeps its own mark.
  EXPECT_FALSE(host.SaveEnabled());
  EXPECT_TRUE(editor->UserGridModified());

  editor->PageControl1->setCurrentIndex(0);
  EXPECT_EQ(editor->Caption(), "Uno.pxs");
  EXPECT_EQ(Row(1), "U++");
  EXPECT_EQ(Grid()->columnCount(), 3);
  EXPECT_TRUE(host.SaveEnabled());
  editor->CtrlProgettoEDisab();
  EXPECT_FALSE(host.SaveEnabled());

  editor->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(Row(1), "DUEX");
  Select(1, 4);
  Key(Qt::Key_E);
  EXPECT_TRUE(host.SaveEnabled());
  // Closing the modified tab asks; Cancel keeps both tabs.
  MessageRecorder boxes;
  boxes.answers = {px::mrCancel};
  editor->ChiudiTabSheet2();
  EXPECT_TRUE(editor->PageControl1->isTabVisible(1));
  EXPECT_EQ(editor->Caption(), "Due.pxs");
  boxes.answers = {px::mrNo};
  editor->ChiudiTabSheet2();
  EXPECT_FALSE(editor->PageControl1->isTabVisible(1));
  EXPECT_EQ(editor->Caption(), "Uno.pxs");
  EXPECT_EQ(Row(1), "U++");
  EXPECT_FALSE(host.SaveEnabled());
}

TEST_F(EditorWindow, ADroppedGridFileOpensAndOnlyTheFirstCounts) {
  Open("Prima.pxs", {"+++"});
  WriteGrid("Dopo.pxs", {"ORA#", "+++#"});
  WriteGrid("Terza.pxs", {"+"});
  Drop({SchemiFolder() + "Dopo.pxs", SchemiFolder() + "Terza.pxs"});
  EXPECT_EQ(editor->Caption(), "Dopo.pxs");
  EXPECT_EQ(editor->NomeSchema, "Dopo.pxs");
  EXPECT_EQ(editor->PageControl1->tabText(0).toStdString(), "Dopo.pxs");
  EXPECT_EQ(Row(1), "ORA#");
  EXPECT_EQ(Grid()->columnCount(), 4);
  EXPECT_EQ(GS().DefinitionNumbers[1][1], 1);
  EXPECT_EQ(editor->NrSchemi, 1);
}

TEST_F(EditorWindow, ADropAsksToSaveChangesFirst) {
  Open("Prima.pxs", {"+++"});
  WriteGrid("Dopo.pxs", {"ORA"});
  Select(1, 1);
  Key(Qt::Key_E);
  MessageRecorder boxes;
  boxes.answers = {px::mrCancel};
  Drop({SchemiFolder() + "Dopo.pxs"});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("è stato modificato"), std::string::npos);
  EXPECT_EQ(editor->Caption(), "Prima.pxs");
  EXPECT_EQ(Row(1), "E++");
  boxes.answers = {px::mrYes};
  Drop({SchemiFolder() + "Dopo.pxs"});
  EXPECT_EQ(Row(1), "ORA");
  EXPECT_EQ(ReadFile(SchemiFolder() + "Prima.pxs"), GridText({"E++"}));
}

TEST_F(EditorWindow, ADroppedGroupFileOpensInTheGroupToolbar) {
  Open("Prima.pxs", {"+++"});
  FakeToolbar toolbar;
  px::RegisterGroupToolbar(&toolbar);
  WriteFile(SchemiFolder() + "PxGrSchO.pxs", std::string(3 * 1369, char(127)));
  Drop({SchemiFolder() + "PxGrSchO.pxs"});
  EXPECT_EQ(editor->NrSchemi, 2);
  EXPECT_EQ(px::GroupState().TotSche, 3);
  EXPECT_EQ(toolbar.reads, std::vector<int>{1});
  EXPECT_TRUE(toolbar.shown);
  EXPECT_FALSE(toolbar.back);
  // A grid file dropped next closes the group.
  WriteGrid("Dopo.pxs", {"ORA"});
  Drop({SchemiFolder() + "Dopo.pxs"});
  EXPECT_EQ(editor->NrSchemi, 1);
  EXPECT_FALSE(toolbar.shown);
  EXPECT_EQ(Row(1), "ORA");
  px::RegisterGroupToolbar(nullptr);
}

TEST_F(EditorWindow, ARefusedGridFileLeavesTheGridOnShowWithItsCaptionAndTab) {
  Open("Prima.pxs", {"ORA", "+#+"});
  // Cut short (no bottom edge), and a digit among the cells.
  WriteFile(SchemiFolder() + "Tronco.pxs", "ABC|1\r\nDEF|2\r\n");
  WriteFile(SchemiFolder() + "Cifra.pxs", "A1C|1\r\n||||0\r\n");
  for (const char* name : {"Tronco.pxs", "Cifra.pxs"}) {
    SCOPED_TRACE(name);
    MessageRecorder boxes;
    Drop({SchemiFolder() + name});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.last().text, "File non valido: \n\r" + SchemiFolder() + name);
    EXPECT_EQ(editor->Caption(), "Prima.pxs");
    EXPECT_EQ(editor->windowTitle().toStdString(), "Prima.pxs");
    EXPECT_EQ(editor->PageControl1->tabText(0).toStdString(), "Prima.pxs");
    EXPECT_EQ(editor->NomeSchema, "Prima.pxs");
    EXPECT_EQ(editor->NomeSchSave, "Prima.pxs");
    EXPECT_EQ(Row(1), "ORA");
    EXPECT_EQ(Row(2), "+#+");
  }
}

TEST_F(EditorWindow, AnotherDroppedFileChangesNothing) {
  Open("Prima.pxs", {"+++"});
  WriteFile(dir.path + "foto.jpg", "x");
  Drop({dir.path + "foto.jpg"});
  EXPECT_EQ(editor->NomeSchema, "Prima.pxs");
  EXPECT_EQ(px::FD().GridFolder, SchemiFolder());
  EXPECT_EQ(Row(1), "+++");
}

TEST_F(EditorWindow, ClosingReleasesTheHostsSchemaCommand) {
  Open("Chiudi.pxs", {"+++"});
  host.MISchema->setChecked(true);
  host.SBSchema->setChecked(true);
  EXPECT_TRUE(editor->IsVisible());
  EXPECT_EQ(editor->StatoFrmSch, px::TFrmSch::wsNormal);
  editor->close();
  EXPECT_FALSE(host.MISchema->isChecked());
  EXPECT_FALSE(host.SBSchema->isChecked());
  EXPECT_FALSE(editor->IsVisible());
  EXPECT_EQ(editor->StatoFrmSch, px::TFrmSch::wsMinimized);
  // The shared messages bring it back through the host.
  px::ShowGridEditorAt(1, 2);
  EXPECT_TRUE(editor->IsVisible());
  EXPECT_EQ(Selected(), std::make_pair(1, 2));
}

TEST_F(EditorWindow, TheWindowKeepsAMinimumSize) {
  Open("Min.pxs", {"+++"});
  editor->resize(50, 40);
  EXPECT_GE(editor->width(), 162);
  EXPECT_GE(editor->height(), 150);
}

// However small its grid, the window is wide enough for its caption beside
// a title bar's icon and buttons, for the captions of its tabs and, with a
// group open, for the group toolbar under it; its cells stay square, and
// the room they leave is beside the row list, not blank inside the grid.
TEST_F(EditorWindow, ASmallGridsWindowHoldsItsCaptionTabsAndGroupToolbar) {
  struct SizedToolbar : px::GroupToolbarLink {
    int Width() const override { return 210; }
  } toolbar;
  px::RegisterGroupToolbar(&toolbar);
  QFont bold = QApplication::font();
  bold.setBold(true);
  for (int side : {4, 5}) {
    SCOPED_TRACE(side);
    Open("Piccolo.pxs", std::vector<std::string>(size_t(side), std::string(size_t(side), '+')));
    QTest::qWait(50);
    const int cell = Grid()->DefaultRowHeight();
    EXPECT_EQ(Grid()->DefaultColWidth(), cell) << "as opened";
    for (const char* caption : {"PxSche00.pxs", "PxGrSchI[1]", "PxGrSchM[   1]"}) {
      SCOPED_TRACE(caption);
      editor->SetCaption(caption);
      editor->SetActiveTabCaption(caption);
      QTest::qWait(50);
      // A title bar's icon and three buttons take some 80 pixels beside
      // the caption, on both sides when it is centred.
      EXPECT_GE(editor->width(), QFontMetrics(bold).horizontalAdvance(caption) + 100);
      if (caption[2] == 'G') EXPECT_GE(editor->width(), 210);
      EXPECT_EQ(Grid()->DefaultColWidth(), cell);
      EXPECT_EQ(Grid()->DefaultRowHeight(), cell);
      EXPECT_EQ(Grid()->width(), Grid()->IdealSize().width()) << "the room left is outside the grid";
    }
    editor->NuovoTabSheet();
    editor->SetActiveTabCaption("PxSche09.pxs");
    QTest::qWait(50);
    const QTabBar* tabs = editor->PageControl1->tabBar();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
    for (int k = 0; k < 2; ++k)
      EXPECT_GT(tabs->tabRect(k).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(k)))
          << "the tab's caption whole";
    editor.reset();
  }
  px::RegisterGroupToolbar(nullptr);
}

TEST_F(EditorWindow, TheWindowFitsTheGridAndFollowsItsSize) {
  std::vector<std::string> rows(13, std::string(13, '+'));
  Open("Tredici.pxs", rows);
  const int cell = Grid()->DefaultRowHeight();
  EXPECT_GE(Grid()->viewport()->height(), 13 * (cell + 1));
  EXPECT_GE(Grid()->viewport()->width(), 13 * (cell + 1));
  // Shrinking the window shrinks the cells; every cell stays visible.
  editor->resize(editor->width() - 60, editor->height() - 60);
  QApplication::processEvents();
  const int small = Grid()->DefaultRowHeight();
  EXPECT_LT(small, cell);
  EXPECT_LE(13 * (small + 1), Grid()->viewport()->height());
  EXPECT_LE(13 * (Grid()->DefaultColWidth() + 1), Grid()->viewport()->width());
  // The letters always fit their cells.
  QFont f(QString::fromStdString(editor->FontName));
  f.setPointSize(editor->FontSize);
  EXPECT_LE(QFontMetrics(f, Grid()).height(), small - 2);
  editor->MIZoomPiuClick();
  editor->MIZoomPiuClick();
  QApplication::processEvents();
  EXPECT_GT(Grid()->DefaultRowHeight(), small);
  editor->MIDimEffettiveClick();
  QApplication::processEvents();
  EXPECT_EQ(Grid()->DefaultRowHeight(), cell);
}

// The editor stays under the main bar and whole on the screen, whatever its
// grid and size: after the user enlarged it and rotated a wide grid into a
// tall one, when it zooms in, and when the next grid opens after the window
// manager had pushed it up over the main bar.
TEST_F(EditorWindow, TheEditorStaysWholeUnderTheMainBar) {
  std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  host.setObjectName("Frm1P1");
  host.resize(400, 60);
  host.show();
  Open("Largo.pxs", std::vector<std::string>(9, std::string(15, '+')));
  WriteGrid("Piccolo.pxs", {"+++", "+++", "+++"});
  const QRect a = editor->screen()->availableGeometry();
  auto expectWhole = [&](const char* when) {
    SCOPED_TRACE(when);
    QApplication::processEvents();
    EXPECT_TRUE(a.contains(editor->frameGeometry()));
    EXPECT_GT(editor->frameGeometry().top(), host.frameGeometry().bottom());
    const int rows = Grid()->rowCount(), cols = Grid()->columnCount();
    EXPECT_LE(rows * (Grid()->DefaultRowHeight() + 1), Grid()->viewport()->height());
    EXPECT_LE(cols * (Grid()->DefaultColWidth() + 1), Grid()->viewport()->width());
  };
  editor->resize(a.width() - 40, a.height() * 2 / 3);
  QApplication::processEvents();
  KeyToFocus(Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(GS().GridExtent.RigMax, 15);
  expectWhole("rotated");
  for (int k = 0; k < 4; ++k) editor->MIZoomPiuClick();
  expectWhole("zoomed in");
  editor->move(a.topLeft());
  editor->NomeSchema = "Piccolo.pxs";
  editor->PCaricaSchemaDaFile();
  expectWhole("the next grid");
  // At start the editor lays its grid out before the main bar shows.
  editor->hide();
  host.hide();
  WriteGrid("Grande.pxs", std::vector<std::string>(30, std::string(30, '+')));
  editor->NomeSchema = "Grande.pxs";
  editor->PCaricaSchemaDaFile();
  host.resize(400, a.height() / 3);
  host.show();
  editor->show();
  expectWhole("shown after the main bar");
}

TEST_F(EditorWindow, FontFittingTakesTheLargestSizeThatFits) {
  Open("Font.pxs", {"+"});
  auto height = [&](const std::string& name, int size) {
    QFont f(QString::fromStdString(name));
    f.setPointSize(size);
    return QFontMetrics(f, Grid()).height();
  };
  const std::vector<int> sizes = {24, 18, 14, 12, 10, 8, 7, 6};
  for (int cell : {30, 18, 14}) {
    int size = 0, sizeNC = 0;
    std::string name = editor->FontName;
    editor->FitGridFont(size, sizeNC, name, cell);
    ASSERT_GT(size, 0) << cell;
    EXPECT_LE(height(name, size), cell - 3) << cell;
    // The size above it in the list does not fit.
    auto it = std::find(sizes.begin(), sizes.end(), size);
    if (it != sizes.begin()) EXPECT_GT(height(name, *(it - 1)), cell - 3) << cell;
    EXPECT_GE(sizeNC, 4) << cell;
    EXPECT_LE(sizeNC, 7) << cell;
  }
}

// Colour of the pixel at (dx, dy) inside the cell (r, c).
QRgb Pixel(const QImage& img, px::TStringGrid* grid, int r, int c, int dx, int dy) {
  QRect rect = grid->visualRect(grid->model()->index(r - 1, c - 1));
  return img.pixel(rect.x() + dx, rect.y() + dy);
}

TEST_F(EditorWindow, CellsShowBlackCellsBarsLettersAndBlanks) {
  Open("Vista.pxs", {"A#++", "++++"});
  GS().BarsGrid = true;
  GS().Bars[2][3] = '3';
  editor->MIAggiornaSchClick();
  Select(2, 1);  // keep the selection away from the cells looked at
  QImage img = Grid()->viewport()->grab().toImage();
  const int cell = Grid()->DefaultColWidth();
  const int inset = std::max(1, int(std::nearbyint((cell - 2) * 0.125)));
  auto isBlack = [](QRgb p) { return qGray(p) < 60; };
  auto isWhite = [](QRgb p) { return qGray(p) > 200; };
  // Black cell: the picture inside an inset border.
  EXPECT_TRUE(isBlack(Pixel(img, Grid(), 1, 2, cell / 2, cell / 2)));
  EXPECT_TRUE(isWhite(Pixel(img, Grid(), 1, 2, inset - 1, cell / 2)));
  EXPECT_TRUE(isBlack(Pixel(img, Grid(), 1, 2, inset, cell / 2)));
  // Bar code 3: strips along the left and the top; code 0: none.
  EXPECT_TRUE(isBlack(Pixel(img, Grid(), 2, 3, 1, cell / 2)));
  EXPECT_TRUE(isBlack(Pixel(img, Grid(), 2, 3, cell / 2, 1)));
  EXPECT_TRUE(isWhite(Pixel(img, Grid(), 2, 4, 1, cell / 2)));
  EXPECT_TRUE(isWhite(Pixel(img, Grid(), 2, 4, cell / 2, 1)));
  // A "+" cell without a number is blank; a letter sits low on the right.
  auto inkIn = [&](int r, int c, QRect area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (!isWhite(Pixel(img, Grid(), r, c, x, y))) ++ink;
    return ink;
  };
  EXPECT_EQ(inkIn(2, 4, QRect(2, 2, cell - 2, cell - 2)), 0);
  EXPECT_GT(inkIn(1, 1, QRect(cell / 2, cell / 2, cell / 2, cell / 2)), 0);
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// With PX_SCREENSHOT set to a folder (and a real display), saves the editor
// with a 15 x 15 grid at its own size and zoomed out, for a look under Xvfb
// at the definition numbers and the column numbers.
TEST_F(EditorWindow, Screenshot) {
  const char* out = std::getenv("PX_SCREENSHOT");
  if (!out) GTEST_SKIP();
  std::vector<std::string> rows;
  for (int r = 0; r < 15; ++r) {
    std::string row;
    for (int c = 0; c < 15; ++c) row += (r * 7 + c * 3) % 11 == 0 ? '#' : char('A' + (r + 2 * c) % 26);
    rows.push_back(row);
  }
  rows[0] = "MWMWMWMWMWMWMWM";
  Open("Vista.pxs", rows);
  QTest::qWait(300);
  editor->grab().save(QString(out) + "/editor.png");
  for (int i = 0; i < 4; ++i) {
    editor->MIZoomMenoClick();
    QTest::qWait(150);
  }
  editor->grab().save(QString(out) + "/editor_zoomed_out.png");
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// A grid opened after a larger one looks as it does when opened first: the
// same cells, the window fitted to it.
TEST_F(EditorWindow, AGridOpenedAfterALargerOneKeepsItsCellsAndFitsTheWindow) {
  auto square = [](int side) { return std::vector<std::string>(size_t(side), std::string(size_t(side), '+')); };
  auto start = [&](const std::string& name, int side) {
    editor.reset();
    Open(name, square(side));
    QTest::qWait(50);
  };
  for (int side : {5, 7}) {
    SCOPED_TRACE(side);
    const std::string name = "Lato" + std::to_string(side) + ".pxs";
    start(name, side);
    const QSize first = editor->size();
    const int cell = Grid()->DefaultRowHeight();
    start("Tredici.pxs", 13);
    editor->NomeSchema = name;
    editor->PCaricaSchemaDaFile();
    QTest::qWait(50);
    EXPECT_EQ(editor->size(), first);
    EXPECT_EQ(Grid()->DefaultRowHeight(), cell);
    EXPECT_EQ(Grid()->DefaultColWidth(), cell);
  }
}

}  // namespace
}  // namespace pxtest
