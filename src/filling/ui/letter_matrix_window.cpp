#include "filling/ui/letter_matrix_window.h"

#include <QCloseEvent>
#include <QPainter>

#include "archive_query/cell_letter_tables.h"
#include "grid/engine_slot_tables.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/program_host.h"
#include "platform/messages.h"

namespace px {
namespace {

TFrm4P1* g_frm4P1 = nullptr;

// The letters a cell of the grid in work allows: its own letter, or every
// letter while it is free.
std::string GridCellLetters(int row, int col) {
  const Byte c = GS().CurrentGrid[row][col];
  if (IsCodeLetter(char(c))) {
    std::string e = kNoLetterEntry;
    e[size_t(c - 'A')] = char(c);
    return e;
  }
  if (c == '+' || c == '\\') return kEveryLetterEntry;
  return kNoLetterEntry;
}

}  // namespace

TFrm4P1* Frm4P1() { return g_frm4P1; }

TFrm4P1::TFrm4P1(QWidget* parent) : QWidget(parent, Qt::Window) {
  g_frm4P1 = this;
  setObjectName("Frm4P1");
  setWindowTitle("Frm4P1-MatrLet");
  setMinimumSize(285, 231);
  setMaximumSize(320, 460);
  resize(300, 300);
  setAutoFillBackground(true);
}

TFrm4P1::~TFrm4P1() {
  if (g_frm4P1 == this) g_frm4P1 = nullptr;
}

void TFrm4P1::ShowLines(const std::vector<LetterMatrixLine>& lines, int rig, int col, int sortPlace) {
  lines_ = lines;
  sortPlace_ = sortPlace;
  Rig = rig;
  Col = col;
  if (isVisible()) update();
}

// One line per cell: the per-column value (0 in this program), the
// position, the column and the cell's letters in display code; "×" on the
// columns the verification checks and "»" on the place it sorts by.
std::vector<TFrm4P1::Text> TFrm4P1::RunTexts() const {
  std::vector<Text> texts;
  if (lines_.empty()) return texts;
  const int first = lines_.front().Column;
  for (const LetterMatrixLine& l : lines_)
    texts.push_back({1, (l.Column - first) * 15,
                     Format("%2d %3d %2d %s", 0, l.Position, l.Column, DecodeWord(std::string(l.Letters, 27)).c_str())});
  for (const LetterMatrixLine& l : lines_)
    if (l.Crossing) texts.push_back({17, (l.Column - first) * 15, "\u00d7"});
  // One column further right than the "×" of the same line, so both show.
  if (sortPlace_ > 0) texts.push_back({25, sortPlace_ * 15 - 15, "\u00bb"});
  return texts;
}

void TFrm4P1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont f("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(13);
  p.setFont(f);
  const int ascent = p.fontMetrics().ascent();
  if (!lines_.empty()) {
    for (const Text& t : RunTexts()) p.drawText(t.x + 2, t.y + ascent + 2, QString::fromStdString(t.text));
    return;
  }
  LetterMatrixSource source;
  source.PumpAfter = !Host().MainWindowMinimized();
  source.CellLetters = CellLetters ? CellLetters : GridCellLetters;
  source.DrawText = [&](int x, int y, const std::string& text) {
    p.drawText(x + 2, y + ascent + 2, QString::fromStdString(text));
  };
  if (Rig >= 1 && Rig <= GridRows() && Col >= 1 && Col <= GridCols())
    PaintLetterMatrix(Rig, Col, source);
}

void TFrm4P1::closeEvent(QCloseEvent* e) {
  if (onClosed) onClosed();
  QWidget::closeEvent(e);
}

void TFrm4P1::showEvent(QShowEvent* e) {
  StatoFrm4P1Minimized = false;
  QWidget::showEvent(e);
}

void TFrm4P1::hideEvent(QHideEvent* e) {
  StatoFrm4P1Minimized = true;
  QWidget::hideEvent(e);
}

void TFrm4P1::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) StatoFrm4P1Minimized = isMinimized();
  QWidget::changeEvent(e);
}

}  // namespace px
