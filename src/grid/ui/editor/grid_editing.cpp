// Keyboard and mouse editing of the grid editor: which keys write which
// cells, how the cursor moves along the typing direction, black cells and
// bars, the typing direction chosen by clicks and the slot shown under the
// cursor.
#include <QAction>
#include <QListWidget>
#include <cctype>
#include <cmath>

#include "grid/duplicate_words.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/program_window_links.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/placed_words_table.h"
#include "grid/shared_utils.h"
#include "grid/word_slots.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/pump.h"

namespace px {

namespace {

// Steps a cell's bar code through '0', '1' (left bar), '2' (top bar), '3' (both) and back to '0';
// any other code starts the cycle at '1'.
Byte NextBarCode(Byte code) {
  switch (code) {
    case '1': return '2';
    case '2': return '3';
    case '3': return '0';
    default: return '1';
  }
}

// round(Rit x 100) milliseconds, waited through the shared pause.
void SleepRit(double Rit) {
  // A Rit of 0.01, as the mouse-up passes, gives 1 ms; a Rit below 0.005 rounds to 0 and no pause
  // is made.
  const long ms = std::lround(Rit * 100);
  if (ms > 0) Pause(double(ms) / 864.0);
}

}  // namespace

// The across/down choice lives only in the two menu actions' check states.
bool TFrmSch::TypingAcross() const { return MIScorOriz->isChecked(); }

void TFrmSch::SetTypingAcross(bool across) {
  MIScorOriz->setChecked(across);
  MIScorVert->setChecked(!across);
}

void TFrmSch::MIScorOrizClick() { MIScorOriz->trigger(); }
void TFrmSch::MIScorVertClick() { MIScorVert->trigger(); }
void TFrmSch::MIBloccaSchClick() { MIBloccaSch->trigger(); }

// `key` is changed in place: after a cell is written, it becomes an arrow key (or the selection is
// moved here) so the cursor follows the typing direction. Backspace alone steps backward (dir -1);
// both Backspace and Delete write '+', the empty-cell mark that the painter shows as a blank.
void TFrmSch::StringGrid1KeyDown(int& key, const KeyShift& shift) {
  auto& g = GS();
  const TS& e = g.GridExtent;
  int dir = 1;
  if (key == vk::Back) {
    dir = -1;
    key = vk::OemPlus;
  } else if (key == vk::Delete) {
    key = vk::OemPlus;
  } else if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) {
    key -= 48;
  } else if (key == vk::Multiply || key == vk::Add || key == vk::Subtract || key == vk::Decimal ||
             key == vk::Divide) {
    key -= 64;
  }
  // Backspace, Delete and OemPlus all arrive here as OemPlus, so each writes the empty mark.
  if (key == vk::OemPlus) key = '+';

  // The grid's Row/Col are 0-based; the grid arrays are indexed from 1.
  const int r = SenderSG->Row() + 1, c = SenderSG->Col() + 1;
  const bool haveCell = e.RigMax > 0 && e.ColMax > 0 && r <= e.RigMax && c <= e.ColMax;
  // A key code outside 0..255 yields 0, which is then judged by SetCarSch like any other
  // character.
  Byte ch = key >= 0 && key <= 255 ? Byte(EncodeLetter(char(key))) : 0;
  if (shift.OnlyShift()) {
    if (key == '1') ch = '!';
    else if (key == vk::Oem4) ch = '?';
  }
  // Space on an unlocked cell writes a black cell in a grid without bars; in a grid with bars it
  // keeps the cell's letter and only advances the bar code.
  Byte bar = haveCell ? g.Bars[r][c] : Byte('0');
  if (ch == ' ' && !FlgSchLock && haveCell) {
    if (!HasBars(g)) {
      ch = kBlack;
      bar = '0';
    } else {
      ch = g.CurrentGrid[r][c];
      bar = NextBarCode(bar);
    }
  }
  // The decoded upper-case character indexes SetCarSch; while an InputBlock lives SetCarSch is
  // empty, so every key is refused during a slot display.
  const Byte d = Byte(std::toupper(static_cast<unsigned char>(DecodeLetter(char(ch)))));
  // Function keys share their codes with "q".."z", and a chord with Ctrl or
  // Alt is a command (Ctrl+Z with nothing to undo): neither writes a cell.
  const bool functionKey = key >= vk::F1 && key <= vk::F24;
  const bool chord = shift.ctrl || shift.alt || shift.meta;
  const bool refused = !haveCell || functionKey || chord ||
                       (MatchFileMask(Caption(), "PxSche03.pxs") && d >= 'C' && d <= 'Z') ||
                       (FlgSchLock && g.CurrentGrid[r][c] == kBlack) || !SetCarSch[d] ||
                       key == vk::Prior || FlgScheReadOnly;
  if (refused) {
    // Ctrl and Alt chords and the modifier keys themselves never beep (Shift
    // does not count: Shift+1 beeps where "!" is refused); Space and the
    // navigation keys pass silently.
    const bool modifierKey = key == vk::Shift || key == vk::Control || key == vk::Menu;
    if (!chord && !modifierKey && key != vk::Space && !(key >= vk::Prior && key <= vk::Down))
      Beep();
    return;
  }

  CtrlProgettoEAbil();
  const Byte old = g.CurrentGrid[r][c];
  const Byte oldBar = g.Bars[r][c];
  const Byte written = Byte(std::toupper(ch));
  g.CurrentGrid[r][c] = written;
  // A cell the user writes keeps what was written: no clear brings back into
  // it what it held before (a bar cycled alone leaves the cell as it was).
  if (written != old) ForgetCell(VMatrWk, r, c);
  g.Bars[r][c] = bar;
  SenderSG->UpdateCell(r - 1, c - 1);
  ComputeFilledBounds(1);
  // A changed bar reshapes the slots as much as a black cell does.
  if (old == kBlack || written == kBlack || (bar >= '1' && bar <= '3') || bar != oldBar) {
    MIAggiornaSchClick();
    if (IsProgram1()) NDefinitionDialog().ClearNDefinitionList();
  }

  // Across, forward from the last column of a row below the last wraps to column 0 of the next row
  // (0-based row index r); backward from column 1 of row 3 selects 0-based row 1, last column.
  // Down mode never wraps.
  if (TypingAcross()) {
    if (dir == 1) {
      if (c == e.ColMax && r < e.RigMax) SenderSG->Select(r, 0);
      else key = vk::Right;
    } else {
      if (c > 1) key = vk::Left;
      else if (r > 1) SenderSG->Select(r - 2, e.ColMax - 1);
      else key = vk::Left;
    }
  } else {
    key = dir == 1 ? vk::Down : vk::Up;
  }
}

// Runs after every key press: renumbers the definitions and reports duplicated words found in the
// current grid.
void TFrmSch::StringGrid1KeyPress(char /*key*/) {
  if (FlgScheReadOnly) return;
  auto& g = GS();
  NumberGridDefinitions(g.VORI);
  int first = 0, second = 0;
  bool duplicate = false;
  ShowDuplicateReports(CheckDuplicateWords(NomeSchema, g.CurrentGrid, first, second, duplicate, 1,
                                           0, 1, g.VORI, DuplicateList),
                       DuplicateList);
  DelAllParDataBase();
}

// Toggles the cell last clicked (RigY/ColY) between black and empty '+'. A double click arriving
// while an InputBlock is alive is stored and replayed by the last block's destructor.
void TFrmSch::StringGrid1DblClick() {
  // The first click's slot display is still running: the toggle follows it,
  // so a quick double click is not lost.
  if (Busy()) {
    dblClickPending_ = true;
    return;
  }
  auto& g = GS();
  SenderSG->Select(RigY, ColY);
  if (FlgScheReadOnly || FlgSchLock) return;
  const int r = RigY + 1, c = ColY + 1;
  if (r > g.GridExtent.RigMax || c > g.GridExtent.ColMax) return;
  CtrlProgettoEAbil();
  g.CurrentGrid[r][c] = g.CurrentGrid[r][c] == kBlack ? Byte('+') : kBlack;
  ForgetCell(VMatrWk, r, c);
  SenderSG->UpdateCell(RigY, ColY);
  MIAggiornaSchClick();
}

// Only a plain left click picks the typing direction. A new cell takes across unless its across
// slot is one cell long; clicking the same cell again swaps to the other direction when that
// direction's slot has at least 2 cells. Example: a cell in a 5-letter across word and a 3-letter
// down word toggles across, down, across on successive clicks.
void TFrmSch::StringGrid1MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                                   Qt::KeyboardModifiers mods, const QPoint& pos) {
  if (button != Qt::LeftButton || buttons != Qt::LeftButton) return;
  if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
  int row, col;
  if (!SenderSG->MouseToCell(pos, row, col)) return;
  RigY = row;
  ColY = col;
  const int r = row + 1, c = col + 1;
  int start, across, down;
  AcrossWordAt(r, c, start, across);
  if (r != CasSelX || c != CasSelY) {
    if (across == 1) MIScorVert->setChecked(true);
    else MIScorOriz->setChecked(true);
  } else if (!FlgPrimoClic) {
    DownWordAt(r, c, start, down);
    if (!TypingAcross() && across >= 2) MIScorOriz->setChecked(true);
    else if (TypingAcross() && down >= 2) MIScorVert->setChecked(true);
  }
  CasSelX = r;
  CasSelY = c;
  FlgPrimoClic = false;
  UpdateHint();
}

// Shows the slot from the grid's current selection, not from the click position, after the
// optional definition lookup on the last clicked cell.
void TFrmSch::StringGrid1MouseUp(Qt::MouseButton button, const QPoint& pos) {
  if (button == Qt::RightButton) return;
  if (IsProgram2()) {
    SolverWindow().TrovaDefOrizVert();
    LeggiParDaSch(SParola);
    if (FlgParComp && SParola.size() > 1 && DefinitionsWindow().DefinitionsWindowVisible()) {
      std::string upper = SParola;
      for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
      DefinitionsWindow().CercaParInListBox(upper);
      DefinitionsWindow().InsDataBaseDaSch();
    }
  }
  int row, col;
  if (SenderSG->MouseToCell(pos, row, col)) {
    RigY = row;
    ColY = col;
  }
  const int r = SenderSG->Row() + 1, c = SenderSG->Col() + 1;
  if (TypingAcross()) MostraCasParO(r, c, 0.01);
  else MostraCasParV(r, c, 0.01);
}

void TFrmSch::StringGrid1SelectCell(int col, int row) {
  ColX = col;
  RigX = row;
  FlgSelectCell = true;
  UpdateHint();
}

// Builds the tooltip, e.g. "[3,5],[O12:4]" for row 3, column 5 in the across slot numbered 12 and
// four cells long, or "[3,5],[O:1]" when the slot is shorter than 2. The number is read at the
// slot's first cell. Outside the grid Hint becomes empty, and the window's event handler then
// drops tooltip events.
void TFrmSch::UpdateHint() {
  const auto& g = GS();
  const int r = RigX + 1, c = ColX + 1;
  if (r > g.GridExtent.RigMax || c > g.GridExtent.ColMax) {
    Hint.clear();
    return;
  }
  int start, len;
  const bool across = TypingAcross();
  if (across) AcrossWordAt(r, c, start, len);
  else DownWordAt(r, c, start, len);
  const char dirChar = across ? 'O' : 'V';
  if (len < 2) {
    Hint = Format("[%d,%d],[%c:%d]", r, c, dirChar, len);
  } else {
    const int n = across ? g.DefinitionNumbers[r][start] : g.DefinitionNumbers[start][c];
    Hint = Format("[%d,%d],[%c%d:%d]", r, c, dirChar, n, len);
  }
  setToolTip(QString::fromStdString(Hint));
}

void TFrmSch::MIAggiornaSchClick() {
  auto& g = GS();
  BuildDownSlotTables(1, g.VORI, g.VORI, g.VOR);
  BuildAcrossSlotTables(g.GridExtent.ColParzMax, 1, g.VORI);
  NumberGridDefinitions(g.VORI);
  ComputeFilledBounds(1);
  // Numbers and bars move with the slots: the whole grid is repainted.
  VisualizzaSchema();
  SenderSG->viewport()->update();
  UpdateHint();
}

// Blocks are counted, so nested blocks keep input refused until the outermost one ends.
TFrmSch::InputBlock::InputBlock(TFrmSch* window) : w(window) {
  ++w->busy_;
  w->SetCarSch.reset();
}

TFrmSch::InputBlock::~InputBlock() {
  w->RestoreSetCarSch();
  if (--w->busy_ == 0 && w->dblClickPending_) {
    w->dblClickPending_ = false;
    w->StringGrid1DblClick();
  }
}

// Walks the selection forward over the slot and back again, pumping events and pausing at each
// cell, then returns to (row, col); a slot starting at 3 with 4 cells selects 3, 4, 5, 6, 6, 5, 4,
// 3. The InputBlock keeps keys and double clicks from changing the grid while events are pumped.
void TFrmSch::ShowSlot(bool across, int row, int col, double Rit) {
  int first, len;
  if (across) AcrossWordAt(row, col, first, len);
  else DownWordAt(row, col, first, len);
  InputBlock block(this);
  auto step = [&](int k) {
    if (across) SenderSG->Select(row - 1, k - 1);
    else SenderSG->Select(k - 1, col - 1);
    PumpMessagesNow();
    SleepRit(Rit);
  };
  for (int k = first; k <= first + len - 1; ++k) step(k);
  for (int k = first + len - 1; k >= first; --k) step(k);
  SenderSG->Select(row - 1, col - 1);
}

void TFrmSch::MostraCasParO(int row, int col, double Rit) {
  if (!isVisible()) return;
  ShowSlot(true, row, col, Rit);
}

void TFrmSch::MostraCasParV(int row, int col, double Rit) {
  if (!isVisible()) return;
  ShowSlot(false, row, col, Rit);
}

// Reads the slot through the last clicked cell (CasSelX/CasSelY) along the typing direction, at
// most kMaxWord characters. FlgParComp is true only if no empty, '?', '!' or '@' mark is in it, so
// an empty word read inside the grid also counts as complete.
void TFrmSch::LeggiParDaSch(std::string& word) {
  const auto& g = GS();
  word.clear();
  FlgParComp = false;
  const int r = CasSelX, c = CasSelY;
  if (r < 1 || r > g.GridExtent.RigMax || c < 1 || c > g.GridExtent.ColMax) return;
  int first, len;
  if (TypingAcross()) {
    AcrossWordAt(r, c, first, len);
    for (int k = first; k < first + len && word.size() < size_t(kMaxWord); ++k)
      word += DecodeLetter(char(g.CurrentGrid[r][k]));
  } else {
    DownWordAt(r, c, first, len);
    for (int k = first; k < first + len && word.size() < size_t(kMaxWord); ++k)
      word += DecodeLetter(char(g.CurrentGrid[k][c]));
  }
  FlgParComp = word.find_first_of("+?!@") == std::string::npos;
}

// Scans row by row for the first empty '+' cell and makes it the selected and clicked cell; with
// none, selects the last cell and leaves CasSelX/CasSelY as they were.
void TFrmSch::TrovaPrimaCasVuota() {
  const auto& g = GS();
  const int rows = g.GridExtent.RigMax, cols = g.GridExtent.ColMax;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (g.CurrentGrid[r][c] == '+') {
        SenderSG->Select(r - 1, c - 1);
        CasSelX = r;
        CasSelY = c;
        return;
      }
  if (rows > 0 && cols > 0) SenderSG->Select(rows - 1, cols - 1);
}

}  // namespace px
