// Layout and drawing of the grid editor: font and cell size from the screen's
// resolution, the window sized to the grid, the changed cells written into
// the string grid, and each cell drawn from the current grid.
#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/filled_part.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/word_slots.h"
#include "platform/pump.h"
#include "platform/ui/window_placement.h"

namespace px {

namespace {

// Debian's free fonts stand in for the original's bitmap fonts: one family
// for the letters and for the small definition numbers.
constexpr char kGridFont[] = "DejaVu Sans";
constexpr char kSmallFont[] = "DejaVu Sans";
// The smallest cell the resize keeps, so that a shrunken window still shows
// every cell.
constexpr int kMinCell = 4;

// Halves go to the even neighbour.
int RoundEven(double x) { return int(std::nearbyint(x)); }

// Point size of the cell letters for the screen's dots per inch: the letters
// keep their size in pixels from 96 to 120 dpi; outside that range the sizes
// at the ends of it hold.
int DpiFontSize(int dpi) {
  if (dpi < 104) return 10;
  if (dpi < 112) return 9;
  return 8;
}

int NumberSizeFor(int letterSize) {
  switch (letterSize) {
    case 6: return 4;
    case 14: return 6;
    case 18:
    case 24: return 7;
    default: return 5;
  }
}

QFont CellFont(const std::string& name, int size) {
  QFont f(QString::fromStdString(name));
  f.setPointSize(std::max(1, size));
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Definition numbers of two digits are read down to this height in pixels.
constexpr int kMinNumberPixels = 5;

// Whether a two-digit number drawn at (dx, dy) of a cell cw x rh in
// `number` stands clear of the widest letters drawn at its lower right in
// `letter` (as the cell painter places them): apart by a pixel across or
// down.
bool NumberClearOfLetter(const QFont& letter, const QFont& number, int cw, int rh, int dx, int dy,
                         const QWidget* device) {
  const QFontMetrics lm(letter, device), nm(number, device);
  const QRect n = nm.tightBoundingRect(QStringLiteral("88")).translated(dx, dy + nm.ascent());
  for (const QString& text : {QStringLiteral("M"), QStringLiteral("W")}) {
    const QRect l = lm.tightBoundingRect(text).translated(
        cw - lm.horizontalAdvance(text) - 1, rh - lm.height() + lm.ascent());
    if (n.bottom() + 1 >= l.top() && n.right() + 1 >= l.left()) return false;
  }
  return true;
}

}  // namespace

const TFrmSch::NumberFontFit& TFrmSch::FittedNumberFont(int cw, int rh) {
  NumberFontFit& fit = NumberFit;
  if (fit.cw == cw && fit.rh == rh && fit.size == FontSize && fit.sizeNC == FontSizeNC &&
      fit.name == FontName)
    return fit;
  fit = NumberFontFit{cw, rh, FontSize, FontSizeNC, FontName, CellFont(kSmallFont, FontSizeNC)};
  const QFont letter = CellFont(FontName, FontSize);
  // From the number size of the letter size down, the first that stands
  // clear of the letters (numbers of cells with bars stand 2 pixels further in).
  fit.fits = false;
  for (int px = QFontInfo(fit.font).pixelSize(); px >= kMinNumberPixels && !fit.fits; --px) {
    fit.font.setPixelSize(px);
    fit.fits = NumberClearOfLetter(letter, fit.font, cw, rh, 1, 0, SenderSG);
  }
  return fit;
}

void TFrmSch::TrDatiSchema(int Sw1, int Sw2, const TVetB20& VORIX, const TVetB20& VORX) {
  auto& g = GS();
  std::fesetround(FE_TONEAREST);
  if (Sw2 == 1) {
    const int dpi = SenderSG->logicalDpiX();
    FontSize = DpiFontSize(dpi);
    FontSizeNC = 5;
    FontName = kGridFont;
    const int h = QFontMetrics(CellFont(FontName, FontSize), SenderSG).height();
    const int cell = h + RoundEven(h * 0.25);
    SenderSG->SetDefaultRowHeight(cell);
    SenderSG->SetDefaultColWidth(cell);
    BuildStatusPanels(cell);
  }
  ComputeFilledBounds(1);
  if (Sw1 == 0 || Sw1 == 1) {
    BuildDownSlotTables(1, VORIX, VORIX, VORX);
    BuildAcrossSlotTables(g.GridExtent.ColParzMax, 1, VORIX);
    if (Sw1 == 0) NumberGridDefinitions(VORIX);
  }
  SenderSG->SetGridSize(g.GridExtent.RigMax, g.GridExtent.ColMax);
  SetStatusPanelWidths(SenderSG->DefaultColWidth());
  RowListMetrics();

  ArrivoDa = "TrDatiSchema";
  // Each layout keeps its children's size hints until told: every widget
  // from the string grid up says that its hint changed, so that the window
  // takes the new grid's rows and columns at once.
  for (QWidget* w = SenderSG; w && w != this; w = w->parentWidget()) w->updateGeometry();
  if (layout()) layout()->activate();
  // A grid larger than the room under the main bar (a wide grid rotated
  // after the window was enlarged) gets smaller cells, not a window that the
  // window manager would push over the main bar.
  const bool shrunk = ResizeUnderMainBar(this, sizeHint().expandedTo(minimumSize()), RoomForToolbar());
  HeigthDivWidth = width() > 0 ? (height() - 40) / double(width()) : 1.0;
  ArrivoDa.clear();
  if (shrunk && isVisible()) FormResize();

  BlankGridPicture();
  CtrlSeBloccSchema(Caption());
  UpdateGroupToolbarVisibility();
  SenderSG->viewport()->update();
}

void TFrmSch::VisualizzaSchema() {
  const auto& g = GS();
  const int rows = std::min<int>(g.GridExtent.RigMax, SenderSG->rowCount());
  const int cols = std::min<int>(g.GridExtent.ColMax, SenderSG->columnCount());
  for (int r = 1; r <= rows; ++r) {
    if (std::memcmp(g.CurrentGrid[r].data(), MSchePrec[r].data(), kMatrixSide) == 0) continue;
    for (int c = 1; c <= cols; ++c)
      if (g.CurrentGrid[r][c] != MSchePrec[r][c]) SenderSG->UpdateCell(r - 1, c - 1);
  }
  PumpMessages();
  MSchePrec = g.CurrentGrid;
}

void TFrmSch::AzzeraMSchePrec() {
  for (auto& row : MSchePrec) row.fill(' ');
}

void TFrmSch::StringGrid1DrawCell(TStringGrid* grid, QPainter& p, int col, int row,
                                  const QRect& rect, bool selected) {
  const auto& g = GS();
  const int r = row + 1, c = col + 1;
  const bool inGrid = r <= kMaxSide && c <= kMaxSide;
  p.fillRect(rect, selected ? QColor(170, 200, 255) : QColor(Qt::white));
  if (!inGrid) return;
  const Byte cell = g.CurrentGrid[r][c];
  const int cw = grid->DefaultColWidth(), rh = grid->DefaultRowHeight();

  if (cell == kBlack) {
    const int ix = std::max(1, RoundEven((cw - 2) * 0.125));
    const int iy = std::max(1, RoundEven((rh - 2) * 0.125));
    p.drawPixmap(rect.adjusted(ix, iy, -ix, -iy), FBitMapCN);
    return;
  }

  const char ch = DecodeLetter(char(cell));
  const QString text = ch == '+' ? QStringLiteral(" ") : QString(QChar::fromLatin1(ch));
  QColor colour = FontColor;
  if (MIAColori->isChecked()) {
    switch (ch) {
      case 'A': case 'E': case 'I': case 'O': case 'U': colour = ColorVoc; break;
      case '!': case '\\': colour = ColorPE; break;
      case '+': colour = ColorPiu; break;
      case '?': colour = ColorPI; break;
      default: break;
    }
  }
  p.setClipRect(rect);
  const QFont letterFont = CellFont(FontName, FontSize);
  p.setFont(letterFont);
  p.setPen(colour);
  const QFontMetrics fm(letterFont, grid);
  const int tw = fm.horizontalAdvance(text), th = fm.height();
  p.drawText(QRect(rect.x() + rect.width() - tw - 1, rect.y() + rect.height() - th, tw, th),
             Qt::AlignLeft | Qt::AlignTop, text);

  // Bars: a strip two pixels wide along the left side and along the top;
  // the number stands clear of them.
  const Byte bar = HasBars(g) ? g.Bars[r][c] : Byte('0');
  const bool leftBar = bar == '1' || bar == '3', topBar = bar == '2' || bar == '3';
  // A cell too small for a number beside its letter shows the letter only.
  if (const int n = g.DefinitionNumbers[r][c]; n > 0 && FittedNumberFont(cw, rh).fits) {
    const QFont& numberFont = NumberFit.font;
    p.setFont(numberFont);
    p.setPen(FontColor);
    const QFontMetrics nm(numberFont, grid);
    const int dx = leftBar ? 3 : 1, dy = topBar ? 2 : 0;
    p.drawText(QRect(rect.x() + dx, rect.y() + dy, rect.width(), nm.height()),
               Qt::AlignLeft | Qt::AlignTop, QString::number(n));
  }
  if (leftBar)
    p.drawPixmap(QRect(rect.x(), rect.y(), std::max(1, rect.width() - (cw - 2)), rect.height()), FBitMapCN);
  if (topBar)
    p.drawPixmap(QRect(rect.x(), rect.y(), rect.width(), std::max(1, rect.height() - (rh - 2))), FBitMapCN);
}

int TFrmSch::FirstPanelWidth() const {
  // The column numbers stand under the columns: the first panel covers what
  // lies left of the grid's first cell.
  const int x = SenderSG->viewport()->mapTo(this, QPoint(0, 0)).x();
  return std::max(3, x);
}

void TFrmSch::BuildStatusPanels(int width) {
  auto& panels = StatusBar1->Panels;
  panels.clear();
  panels.push_back({FirstPanelWidth(), std::string()});
  for (int i = 1; i <= GS().GridExtent.ColMax; ++i) panels.push_back({width + 1, std::to_string(i)});
  panels.push_back({0, std::string()});
  StatusBar1->PanelsChanged();
}

void TFrmSch::SetStatusPanelWidths(int width) {
  auto& panels = StatusBar1->Panels;
  if (panels.size() != size_t(GS().GridExtent.ColMax) + 2) {
    BuildStatusPanels(width);
    return;
  }
  panels.front().Width = FirstPanelWidth();
  for (size_t i = 1; i + 1 < panels.size(); ++i) panels[i].Width = width + 1;
  StatusBar1->PanelsChanged();
}

void TFrmSch::FitGridFont(int& size, int& sizeNC, std::string& fontName, int cellHeight) {
  static constexpr int kSizes[] = {24, 18, 14, 12, 10, 8, 7, 6};
  for (int s : kSizes) {
    if (QFontMetrics(CellFont(kGridFont, s), SenderSG).height() <= cellHeight - 3) {
      size = s;
      sizeNC = NumberSizeFor(s);
      return;
    }
  }
  fontName = kSmallFont;
  for (int s = 7; s >= 2; --s) {
    if (QFontMetrics(CellFont(kSmallFont, s), SenderSG).height() <= cellHeight - 2) {
      size = s;
      sizeNC = s - 1;
      return;
    }
  }
  size = 1;
}

void TFrmSch::RowListMetrics() {
  // The row numbers stay level with the grid rows. Their size follows the
  // letters', but never so small that the numbers cannot be read.
  QFont f = SenderLB->font();
  f.setPointSize(std::max(7, FontSize - 8));
  f.setUnderline(true);
  SenderLB->setFont(f);
  const int h = SenderSG->DefaultRowHeight() + 1;
  for (int i = 0; i < SenderLB->count(); ++i) {
    QListWidgetItem* it = SenderLB->item(i);
    it->setSizeHint(QSize(30, h));
    it->setTextAlignment(Qt::AlignCenter);
  }
  SenderLB->doItemsLayout();
}

void TFrmSch::FormResize() {
  if (ArrivoDa == "TrDatiSchema") return;
  TStringGrid* G = SenderSG;
  const int rows = G->rowCount(), cols = G->columnCount();
  if (rows == 0 || cols == 0) return;
  const QSize v = G->viewport()->size();
  int rh = std::max(kMinCell, v.height() / rows - 1);
  int cw = std::max(kMinCell, v.width() / cols - 1);
  // Along a side that the window's minimum size holds longer than a small
  // grid (its caption, its tabs), the cells keep their size while they fit:
  // they are not stretched out of square.
  if (width() <= minimumWidth() && cols * (G->DefaultColWidth() + 1) <= v.width()) cw = G->DefaultColWidth();
  if (height() <= minimumHeight() && rows * (G->DefaultRowHeight() + 1) <= v.height()) rh = G->DefaultRowHeight();
  G->SetDefaultRowHeight(rh);
  G->SetDefaultColWidth(cw);
  SetStatusPanelWidths(cw);
  FitGridFont(FontSize, FontSizeNC, FontName, rh);
  RowListMetrics();
  BlankGridPicture();
  G->viewport()->update();
}

void TFrmSch::BlankGridPicture() {
  const int cols = SenderSG->columnCount(), rows = SenderSG->rowCount();
  BitMap = QImage(cols * (SenderSG->DefaultColWidth() + 1) + 3,
                  rows * (SenderSG->DefaultRowHeight() + 1) + 3, QImage::Format_RGB32);
  BitMap.fill(Qt::white);
  Image->setPixmap(QPixmap::fromImage(BitMap));
}

void TFrmSch::MIAColoriClick() { MIAColori->trigger(); }

void TFrmSch::ApplyColours() {
  if (MIAColori->isChecked()) {
    FontColor = QColor(0, 128, 0);
    ColorVoc = QColor(255, 0, 0);
    ColorPiu = QColor(128, 0, 128);
    ColorPI = QColor(0, 0, 255);
    ColorPE = QColor(255, 0, 255);
  } else {
    FontColor = ColorVoc = ColorPiu = ColorPI = ColorPE = QColor(Qt::black);
  }
  AzzeraMSchePrec();
  VisualizzaSchema();
}

void TFrmSch::MIZoomPiuClick() {
  const int h = height() + RoundEven(height() * 0.1);
  const int w = width() + RoundEven(width() * 0.1);
  ResizeUnderMainBar(this, QSize(w, h), RoomForToolbar());
}

int TFrmSch::RoomForToolbar() const { return GroupCaption() ? GroupToolbar().Height() + 2 : 0; }

void TFrmSch::MIZoomMenoClick() {
  const int h = height() - RoundEven(height() * 0.1);
  const int w = width() - RoundEven(width() * 0.1);
  resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
}

void TFrmSch::MIDimEffettiveClick() {
  auto& g = GS();
  TrDatiSchema(0, 1, g.VORI, g.VOR);
  Redraw();
}

}  // namespace px
