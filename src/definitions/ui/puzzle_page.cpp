/*
 * Builds the puzzle page from the current grid and draws it on any QPainter in page pixels.
 * PuzzlePageOfCurrentGrid turns the 1-based grid of GS() into 0-based cells, bars and numbers, and
 * the caller fills in the letters and options. PlaceDefinitionsText computes where each text line
 * goes, and DrawPuzzlePage uses it so the drawing matches the room check. For a printer,
 * PrintTarget picks the area and FitPageToDevice maps the page onto it before DrawPuzzlePage runs.
 */
#include "definitions/ui/puzzle_page.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "definitions/grid_definitions.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"

namespace px {

namespace {

// The gap in page pixels between the page edge and both the grid and the text.
constexpr int kMargin = 15;
constexpr char kGridFace[] = "DejaVu Sans";

// The pixel size is kept at least 1, so a very small cell size still gives a usable font.
QFont Face(const char* family, double pixels, bool bold = false) {
  QFont f(family);
  f.setPixelSize(std::max(1, int(pixels)));
  f.setBold(bold);
  return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The square of cell (r, c), counted from 0. With cellSize 19, cell (1, 2) starts at x 53, y 34.
QRectF Cell(const PuzzlePage& pg, int r, int c) {
  return QRectF(c * pg.cellSize + kMargin, r * pg.cellSize + kMargin, pg.cellSize, pg.cellSize);
}

void DrawGrid(QPainter& p, const PuzzlePage& pg) {
  const double cs = pg.cellSize;
  p.setPen(QPen(pg.ink, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(kMargin, kMargin, pg.cols * cs, pg.rows * cs));
  for (int r = 1; r < pg.rows; ++r)
    p.drawLine(QPointF(kMargin, r * cs + kMargin), QPointF(pg.cols * cs + kMargin, r * cs + kMargin));
  for (int c = 1; c < pg.cols; ++c)
    p.drawLine(QPointF(c * cs + kMargin, kMargin), QPointF(c * cs + kMargin, pg.rows * cs + kMargin));
  p.setFont(Face(kGridFace, cs * 0.3));
  for (int r = 0; r < pg.rows; ++r)
    for (int c = 0; c < pg.cols; ++c) {
      QRectF cell = Cell(pg, r, c);
      // The row and column are checked against the vectors' sizes, so a page whose cells are
      // shorter than rows or cols draws white cells there.
      bool black = r < int(pg.cells.size()) && c < int(pg.cells[r].size()) && pg.cells[r][c] == '#';
      if (black) {
        p.fillRect(cell.adjusted(3, 3, -2, -2), pg.ink);
        continue;
      }
      int n = r < int(pg.numbers.size()) && c < int(pg.numbers[r].size()) ? pg.numbers[r][c] : 0;
      if (n) p.drawText(cell.adjusted(1.5, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
      int bar = r < int(pg.bars.size()) && c < int(pg.bars[r].size()) ? pg.bars[r][c] : 0;
      // A bar is a 3 px strip starting 1 px before the cell's left (1) or top (2) line, covering
      // the thin line; 3 draws both.
      if (bar == 1 || bar == 3) p.fillRect(QRectF(cell.left() - 1, cell.top() - 1, 3, cs + 1), pg.ink);
      if (bar == 2 || bar == 3) p.fillRect(QRectF(cell.left() - 1, cell.top() - 1, cs + 1, 3), pg.ink);
    }
  // The maker's mark in the last cell's top right corner, clear of the
  // letter (bottom right) and of a cipher's number (top left).
  p.setFont(Face(kGridFace, cs * 0.25));
  p.drawText(Cell(pg, pg.rows - 1, pg.cols - 1).adjusted(0, 1, -2, 0), Qt::AlignRight | Qt::AlignTop,
             "PX");
  p.setFont(Face(kGridFace, cs * 0.6, true));
  // Letters may be empty (none shown) or shorter than the grid; both bounds hold.
  for (int r = 0; r < pg.rows && r < int(pg.letters.size()); ++r)
    for (int c = 0; c < pg.cols && c < int(pg.letters[r].size()); ++c) {
      char ch = pg.letters[r][c];
      if (ch == '#' || ch == ' ' || ch == '+') continue;
      p.drawText(Cell(pg, r, c).adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignBottom, QString(QChar(ch)));
    }
}

QFont DeclarationFont() { return Face(kGridFace, 11); }

void DrawAddress(QPainter& p, const PuzzlePage& pg) {
  // The address box is 164 px wide and starts 180 px from the right edge: a 651 px page puts it at
  // x 471.
  const double left = pg.width - 180;
  p.setPen(QPen(pg.ink, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(left, kMargin, 164, 90));
  p.setFont(Face(kGridFace, 8));
  p.drawText(QPointF(left + 3, 28), Q(pg.dateTime));
  p.drawText(QPointF(left + 3, 41), Q(pg.gridName));
  // At most four lines, 14 px apart from y 55, fit in the 90 px box.
  for (size_t k = 0; k < pg.address.size() && k < 4; ++k)
    p.drawText(QPointF(left + 3, 55 + 14 * double(k)), Q(pg.address[k]));
}

}  // namespace

std::vector<int> CipherNumbers(uint32_t seed) {
  std::vector<int> numbers(26);
  std::iota(numbers.begin(), numbers.end(), 1);
  std::mt19937 random(seed);
  std::shuffle(numbers.begin(), numbers.end(), random);
  return numbers;
}

PuzzlePage PuzzlePageOfCurrentGrid(bool cipher, uint32_t seed) {
  PuzzlePage pg;
  pg.rows = GridRows();
  pg.cols = GridCols();
  auto numbers = GridDefinitionNumbers();
  auto letterNumbers = CipherNumbers(seed);
  pg.cells.assign(pg.rows, std::string(pg.cols, ' '));
  pg.numbers.assign(pg.rows, std::vector<int>(pg.cols, 0));
  pg.bars.assign(pg.rows, std::vector<int>(pg.cols, 0));
  // GS() is indexed from 1 and the page from 0, so each index is shifted by one.
  for (int r = 1; r <= pg.rows; ++r)
    for (int c = 1; c <= pg.cols; ++c) {
      char code = char(GS().CurrentGrid[r][c]);
      char& cell = pg.cells[r - 1][c - 1];
      if (code == char(kBlack)) {
        cell = '#';
        continue;
      }
      if (IsCodeLetter(code)) cell = DecodeLetter(code);
      int bar = GS().Bars[r][c];
      // Bars are stored as the characters '1' to '3'. Any other value means no bar.
      pg.bars[r - 1][c - 1] = bar >= '1' && bar <= '3' ? bar - '0' : 0;
      // The letter code minus 'A' picks one of the 26 cipher numbers, so every cell with the same
      // letter gets the same number.
      if (!cipher)
        pg.numbers[r - 1][c - 1] = numbers[r][c];
      else if (IsCodeLetter(code))
        pg.numbers[r - 1][c - 1] = letterNumbers[code - 'A'];
    }
  return pg;
}

QRect PrintTarget(const QRect& printable, const PuzzlePage& page, bool gridAlone, const QSize& sheet) {
  // Every page except the grid printed alone fills the whole printable area.
  if (!gridAlone || sheet.isEmpty()) return printable;
  const double ordinary = std::min(double(printable.width()) / sheet.width(),
                                   double(printable.height()) / sheet.height());
  // Printable 4800×6800 over a 651×917 sheet gives about 7.37 dots a pixel, so a 300 px wide grid
  // prints about 2212 dots wide. If that ratio were below 4, 4 would be used.
  const double scale = std::max(4.0, ordinary);
  const QSize wanted(int(std::ceil(scale * page.width)), int(std::ceil(scale * page.height)));
  return QRect(printable.topLeft(), printable.size().boundedTo(wanted));
}

void FitPageToDevice(QPainter& painter, const PuzzlePage& page, const QRect& target) {
  // A 1000×1000 target for a 651×917 page gives a scale of about 1.09: 709×1000, centred 145 px
  // in.
  double scale = std::min(double(target.width()) / page.width, double(target.height()) / page.height);
  int w = int(page.width * scale), h = int(page.height * scale);
  painter.setViewport(target.x() + (target.width() - w) / 2, target.y() + (target.height() - h) / 2, w, h);
  painter.setWindow(0, 0, page.width, page.height);
}

double PageTextWidth(const QFont& font, const std::string& text) {
  return QFontMetricsF(font).horizontalAdvance(Q(text));
}

TextPlacement PlaceDefinitionsText(const PuzzlePage& pg) {
  TextPlacement placed;
  const QFontMetricsF fm(pg.textFont);
  const double gridRight = pg.cols * pg.cellSize + 1;
  const double addressLeft = pg.width - 165;
  // 55 px is kept free at the bottom, plus 15 px when the declaration is shown.
  const double bottom = pg.height - 55 - (pg.showDeclaration ? 15 : 0);
  double x = 0, y = pg.rows * pg.cellSize;
  for (const auto& line : pg.definitionsText) {
    // A line with a descender letter gets 4 px of spacing instead of 3.
    y += fm.height() + (line.find_first_of("qypgj") != std::string::npos ? 4 : 3);
    if (y > bottom) {
      // On overflow the text moves one column right. A column past the grid starts at the top, or
      // at 93 (below the address box) if it would reach the box. A column still under the grid
      // starts 10 px below it.
      x += int(pg.textColumnWidth) + pg.cellSize + 1;
      if (x > gridRight)
        y = pg.showAddress && x + pg.textColumnWidth >= addressLeft - 3 ? 93 : 0;
      else
        y = pg.rows * pg.cellSize + 10;
    }
    // Once a column would pass the right margin, the lines placed so far are kept and the rest are
    // left out.
    if (x + int(pg.textColumnWidth) > pg.width - 2 * kMargin) {
      placed.noRoom = true;
      break;
    }
    // y is the line's top, as the page's coordinates give it.
    placed.at.emplace_back(x + kMargin, y + kMargin + fm.ascent());
  }
  return placed;
}

QFont PageTextFont(const QFont& chosen) {
  QFont f = chosen;
  // A size in points becomes pixels at 96 an inch: 9 pt gives 12 px.
  if (f.pixelSize() <= 0 && f.pointSizeF() > 0)
    f.setPixelSize(std::max(1, int(std::lround(f.pointSizeF() * 96.0 / 72.0))));
  return f;
}

PageDrawResult DrawPuzzlePage(QPainter& p, const PuzzlePage& pg) {
  PageDrawResult res;
  p.save();
  p.fillRect(QRectF(0, 0, pg.width, pg.height), Qt::white);
  if (pg.showAddress) DrawAddress(p, pg);
  if (pg.showDeclaration) {
    p.setPen(pg.ink);
    p.setFont(DeclarationFont());
    p.drawText(QPointF(kMargin, pg.height - 20), Q(kDeclarationText + pg.magazine));
  }
  if (pg.showGrid) DrawGrid(p, pg);
  if (pg.showDefinitions) {
    p.setPen(pg.ink);
    p.setFont(pg.textFont);
    const TextPlacement placed = PlaceDefinitionsText(pg);
    // Entry k of placed.at is the origin of line k of definitionsText.
    for (size_t k = 0; k < placed.at.size(); ++k) p.drawText(placed.at[k], Q(pg.definitionsText[k]));
    res.noRoom = placed.noRoom;
  }
  p.restore();
  return res;
}

int DeclarationPageWidth(const std::string& magazine) {
  // A few pixels over the screen's measure: a printer's or a PDF's glyphs
  // may run a little wider.
  const double text = QFontMetricsF(DeclarationFont()).horizontalAdvance(Q(kDeclarationText + magazine));
  // A 500 px declaration gives ceil(515) plus 30 px of margins, which is 545.
  return int(std::ceil(text * 1.03)) + 2 * kMargin;
}

}  // namespace px
