/*
 * Tests the puzzle page layout. A small 4x4 page is drawn onto an A4 PDF through FitPageToDevice
 * and DrawPuzzlePage, and the PDF is read back as text with the external pdftotext program to
 * check what was printed. Other tests check that too much definition text sets noRoom, that
 * PuzzlePageOfCurrentGrid turns a laid grid into cells with ordinary or cipher numbers, and how
 * PrintTarget places a lone grid on a printer area. The grid-state test resets the shared state
 * before and after it runs.
 */
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QFile>
#include <QProcess>
#include <cstdlib>
#include <algorithm>
#include <set>
#include <sstream>

#include "definitions/ui/puzzle_page.h"
#include "grid/grid_state.h"
#include "grid/slot_fixture.h"
#include "test_support.h"

using namespace px;

namespace {

// In this 4x4 fixture, a zero in numbers marks a cell with no number, and a trailing space in a
// row of cells is an empty cell.
PuzzlePage SmallPage() {
  PuzzlePage pg;
  pg.rows = 4;
  pg.cols = 4;
  pg.cellSize = 30;
  pg.cells = {"CASA", "A#RE", "NO# ", "ERA "};
  pg.numbers = {{1, 0, 2, 3}, {0, 0, 4, 0}, {5, 6, 0, 0}, {7, 0, 0, 0}};
  pg.gridName = "PxS_Mia01.pxs";
  pg.address = {"Mario Rossi", "Via Roma 1"};
  pg.dateTime = "10.20.30 - 01/05/2024";
  pg.showDeclaration = true;
  pg.magazine = "Enigmistica Moderna";
  pg.textFont.setFamily("DejaVu Sans");
  pg.textFont.setPixelSize(11);
  // The animal definition is hyphenated across entries ("volen-", "tieri - "), and the first test
  // looks for each fragment separately.
  pg.definitionsText = {"ORIZZONTALI: - ", "1.Dimora - ", "", "VERTICALI: - ", "1.Animale che ",
                        "abbaia volen-", "tieri - "};
  return pg;
}

// The page as a PDF of A4, read back as text.
std::string PdfText(const PuzzlePage& pg, const std::string& file, PageDrawResult* res) {
  {
    // The writer and painter live in an inner scope so that they are destroyed and the PDF is
    // finished before pdftotext reads the file.
    QPdfWriter pdf(QString::fromStdString(file));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    QPainter p(&pdf);
    FitPageToDevice(p, pg, QRect(0, 0, pdf.width(), pdf.height()));
    *res = DrawPuzzlePage(p, pg);
  }
  QProcess text;
  text.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
  // Waits at most 30 seconds; a timeout only records a failure, and the output read afterwards may
  // be empty.
  EXPECT_TRUE(text.waitForFinished(30000));
  return text.readAllStandardOutput().toStdString();
}

}  // namespace

TEST(PuzzlePageTest, ThePdfHoldsNumbersDefinitionsAddressAndDeclaration) {
  pxtest::TempDir tmp;
  PageDrawResult res;
  std::string text = PdfText(SmallPage(), tmp.file("page.pdf"), &res);
  EXPECT_FALSE(res.noRoom);
  // Setting PX_KEEP_PAGE_PDF copies the PDF to that path before the temporary directory is
  // removed.
  if (const char* keep = std::getenv("PX_KEEP_PAGE_PDF"))  // to look at it
    QFile::copy(QString::fromStdString(tmp.file("page.pdf")), keep);
  for (const char* s : {"ORIZZONTALI:", "1.Dimora -", "VERTICALI:", "abbaia volen-", "tieri -",
                        "Mario Rossi", "PxS_Mia01.pxs", "10.20.30 - 01/05/2024",
                        "N.B. Gioco mai pubblicato, creato esclusivamente per la rivista Enigmistica Moderna"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  // The numbers are matched as whole whitespace-separated words, because a plain find of "2" would
  // also hit the date or the grid name.
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.insert(w);
  for (const char* n : {"2", "3", "4", "5", "6", "7"}) EXPECT_TRUE(words.count(n)) << n << "\n" << text;
  // The solution is not drawn by the layout.
  EXPECT_EQ(text.find("CASA"), std::string::npos);
}

TEST(PuzzlePageTest, TooManyLinesForThePageAreRefused) {
  pxtest::TempDir tmp;
  PuzzlePage pg = SmallPage();
  // A thousand definition lines cannot fit on one A4 page, so DrawPuzzlePage must report noRoom.
  pg.definitionsText.assign(1000, "1.Dimora lunga - ");
  PageDrawResult res;
  PdfText(pg, tmp.file("full.pdf"), &res);
  EXPECT_TRUE(res.noRoom);
}

TEST(PuzzlePageTest, TheCurrentGridGivesCellsAndNumbersOrTheCipher) {
  ResetGridState();
  // Cells laid as '+' come back as spaces, as the next check shows.
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  PuzzlePage pg = PuzzlePageOfCurrentGrid(false, 1);
  EXPECT_EQ(pg.cells, (std::vector<std::string>{"CASA", "A#RE", "NO# ", "ERA "}));
  EXPECT_EQ(pg.numbers[0], (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(pg.numbers[1][1], 0);

  // CipherNumbers must return a permutation of 1..26: 26 distinct values whose minimum is 1 and
  // maximum is 26.
  std::vector<int> order = CipherNumbers(7);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 26u);
  EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
  EXPECT_EQ(*std::max_element(order.begin(), order.end()), 26);
  EXPECT_NE(CipherNumbers(8), order);  // each layout draws anew
  // In cipher mode, equal letters get equal numbers, and black and empty cells get 0.
  PuzzlePage cipher = PuzzlePageOfCurrentGrid(true, 7);
  EXPECT_EQ(cipher.numbers[0][1], cipher.numbers[1][0]);  // both A
  EXPECT_NE(cipher.numbers[0][0], cipher.numbers[0][1]);
  EXPECT_EQ(cipher.numbers[1][1], 0);  // black
  EXPECT_EQ(cipher.numbers[2][3], 0);  // empty
  ResetGridState();
}

TEST(PuzzlePagePrint, TheGridAloneKeepsTheOrdinaryCellSizeWithinTheArea) {
  PuzzlePage grid;
  grid.width = 9 * 19 + 32;
  grid.height = 9 * 19 + 32;
  const QSize sheet(651, 917);
  // A4 at 1200 dpi: about 15 dots a page pixel, as on the ordinary page.
  const QRect a4(100, 200, 9921 - 100, 14031 - 200);
  // Dots per page pixel when the whole 651x917 sheet fits the area: min(9821/651≈15.09,
  // 13831/917≈15.08) ≈ 15.08.
  const double ordinary = std::min(a4.width() / 651.0, a4.height() / 917.0);
  QRect t = PrintTarget(a4, grid, true, sheet);
  EXPECT_EQ(t.topLeft(), a4.topLeft());
  EXPECT_NEAR(t.width(), ordinary * grid.width, 1);
  // When the second argument is false, PrintTarget returns the whole area unchanged.
  EXPECT_EQ(PrintTarget(a4, grid, false, sheet), a4);
  // A grid wider than the area fits it; a coarse printer keeps 4 dots.
  grid.width = 20 * 171 + 32;
  grid.height = 20 * 171 + 32;
  // Here 3452 pixels times about 15.08 would far exceed the 9821-dot width, so the target is
  // clamped to the area's width.
  t = PrintTarget(a4, grid, true, sheet);
  EXPECT_EQ(t.width(), a4.width());
  grid.width = grid.height = 203;
  // On a 2400x3400 area the scale would be about 3.69, which is below the floor of 4 dots, so the
  // width is 4*203=812.
  EXPECT_EQ(PrintTarget(QRect(0, 0, 2400, 3400), grid, true, sheet).width(), 4 * 203);
}
