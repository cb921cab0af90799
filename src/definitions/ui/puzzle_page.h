#pragma once
// The page of a puzzle (the grid with its numbers, the address box, date and
// time, the declaration, and the definitions text in columns), drawn on any
// painter: the window's picture, the printer, a PDF. Coordinates are page
// pixels; the painter maps them onto its device, so print and PDF keep
// vector text and lines and the page's proportions.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

namespace px {

struct PuzzlePage {
  int width = 651;
  int height = 917;
  int rows = 0;
  int cols = 0;
  int cellSize = 19;
  // [row][col] from 0: '#' black, ' ' empty, else the display letter.
  std::vector<std::string> cells;
  std::vector<std::vector<int>> numbers;  // [row][col] from 0; 0: none
  std::vector<std::vector<int>> bars;     // [row][col] from 0: 1 left, 2 top, 3 both
  // Letters written in the cells (solution or given letters); empty: none.
  std::vector<std::string> letters;
  QColor ink = Qt::black;
  bool showGrid = true;
  bool showDefinitions = true;
  bool showAddress = true;
  bool showDeclaration = false;
  std::string gridName;
  std::vector<std::string> address;  // up to four lines
  std::string dateTime;              // "hh.nn.ss - dd/mm/yyyy"
  std::string magazine;
  std::vector<std::string> definitionsText;
  QFont textFont;  // its pixel size is in page pixels
  double textColumnWidth = 181.5;
};

struct PageDrawResult {
  bool noRoom = false;  // the text columns ran past the page's right edge
};

inline constexpr char kNoRoomForDefinitions[] = "Spazio insuff. per le definiz.";
inline constexpr char kDeclarationText[] =
    "N.B. Gioco mai pubblicato, creato esclusivamente per la rivista ";

// The current grid (GS()) on a page: its cells in display letters, bars and
// definition numbers; for a cipher the numbers are those of the letters
// (CipherNumbers of seed), black cells never numbered. Letters are left
// empty: the caller puts the solution or the given letters there.
PuzzlePage PuzzlePageOfCurrentGrid(bool cipher, uint32_t seed);

// The cipher's numbers: letter k (A first) gets the k-th entry, the 26
// entries a random order of 1..26 drawn from seed.
std::vector<int> CipherNumbers(uint32_t seed);

// Where a page is printed inside the printable area (already moved to the
// print origin): the whole area, except for the grid printed alone, which
// keeps at least the cell size the grid has on the ordinary page (a sheet of
// `sheet` page pixels over the area), or four dots a page pixel where that is
// more, and at most the area.
QRect PrintTarget(const QRect& printable, const PuzzlePage& page, bool gridAlone, const QSize& sheet);

// Maps the page onto target keeping its proportions (centred).
void FitPageToDevice(QPainter& painter, const PuzzlePage& page, const QRect& target);

// Where the lines of the definitions text go: the baseline origin of each
// line that fits, in page pixels, in order. The lines from at.size() on have
// no room (noRoom). The page's drawing and its room check both take this.
struct TextPlacement {
  std::vector<QPointF> at;
  bool noRoom = false;
};
TextPlacement PlaceDefinitionsText(const PuzzlePage& page);

// The definitions font in page pixels: a size in points (the font dialog
// gives points) is taken at 96 page pixels an inch, as the screen shows the
// page, so print and screen agree whatever unit the font came in.
QFont PageTextFont(const QFont& chosen);

PageDrawResult DrawPuzzlePage(QPainter& painter, const PuzzlePage& page);

// The least page width that holds the declaration with this magazine's name
// whole on its line, margins included, in page pixels.
int DeclarationPageWidth(const std::string& magazine);

// The width of a text in the definitions font, in page pixels.
double PageTextWidth(const QFont& font, const std::string& text);

}  // namespace px
