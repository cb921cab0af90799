// Whole words placed into a slot of the grid editor (paste, insertion by the
// word searches, words dragged from a list), their undo, and the search of
// the slot that holds a word.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>

#include "grid/ui/editor/archive_commands.h"
#include "grid/ui/editor/program_window_links.h"
#include "grid/duplicate_words.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "grid/word_slots.h"
#include "platform/messages.h"
#include "platform/pump.h"

namespace px {

namespace {

// Clipboard text that contains this marker counts as a word dragged from a list. MIIncollaClick
// then erases the marker's length (sizeof minus the terminating null) from the front of the text.
constexpr char kListPrefix[] = "TListBox:";

// Strips spaces, tabs, CR and LF from both ends, and all-blank text gives an empty string. E.g. "
// ABC\r\n": b=2, e=4, substr(2, 3) = "ABC".
std::string Trimmed(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return std::string();
  auto e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// Gives an empty QString when there is no clipboard, no mime data or no text, so callers only need
// to test isEmpty.
QString ClipboardText() {
  const QClipboard* cb = QApplication::clipboard();
  const QMimeData* md = cb ? cb->mimeData() : nullptr;
  if (!md || !md->hasText()) return QString();
  return md->text();
}

}  // namespace

// ---------------------------------------------------------------- undo

void TFrmSch::SalvaSchemaInCodaIncolla() {
  // Taken before a placement changes anything. The snapshot also carries the clear commands' work
  // copy and marks, which TakeGridSnapshot leaves out.
  GridSnapshot s = TakeGridSnapshot();
  s.work = VMatrWk;
  s.marks = CurrentClearMarks();
  PasteUndo.Push(s);
  MIAnnullaIncolla->setEnabled(!jobGoing_);
}

// Drops every saved placement, so the undo item goes off whatever the job state.
void TFrmSch::CancElemCodaIncolla() {
  PasteUndo.Clear();
  MIAnnullaIncolla->setEnabled(false);
}

// Restores the newest snapshot. An empty stack leaves everything as it is.
void TFrmSch::AnnullaIncolla() {
  GridSnapshot saved;
  if (!PasteUndo.Pop(saved)) return;
  // The state before the undo: its structure decides how deep the refresh goes, and any difference
  // from it marks the grid changed.
  const GridSnapshot now = TakeGridSnapshot();
  MSchePrec = GS().CurrentGrid;
  RestoreGridSnapshot(saved);
  // RestoreGridSnapshot sets only the grid fields, so the work copy and clear marks are put back
  // here.
  VMatrWk = saved.work;
  ShowClearMarks(saved.marks);
  // Stays on only while older entries remain and no job runs.
  MIAnnullaIncolla->setEnabled(!PasteUndo.Empty() && !jobGoing_);
  RefreshAfterRestore(saved.StructureDiffers(now));
  // Taking back a placement that changed nothing leaves the grid unmodified.
  if (!(saved == now)) CtrlProgettoEAbil();
}

// A changed structure (black cells, bars, extent, row order) rebuilds the slot data, the row list
// and the drawing. A change of letters alone only shows the grid again.
void TFrmSch::RefreshAfterRestore(bool structural) {
  auto& g = GS();
  if (structural) {
    TrDatiSchema(0, 0, g.VORI, g.VOR);
    PTrOrdRigheSchema();
    Redraw();
  } else {
    VisualizzaSchema();
  }
}

// ---------------------------------------------------------------- placing words

void TFrmSch::PopupMenu1Popup() {
  const QString text = ClipboardText();
  // Paste is offered only with clipboard text, no running job and a writable grid.
  MIIncolla->setEnabled(!text.isEmpty() && !jobGoing_ && !FlgScheReadOnly);
  // A run keeps its own state of the items (Disabilita, Abilita).
  if (jobGoing_) return;
  // A read-only grid (a job's file) shows the commands that change it off.
  const bool editable = !FlgScheReadOnly;
  // The replace and rotate items follow only the read-only flag. Clearing black cells also needs
  // FlgSchLock off.
  for (QAction* a : {MISostPIConPiu, MISostPiuConPI, MISostPEConPI, MIRuotaSch}) a->setEnabled(editable);
  MIElimCasNere->setEnabled(editable && !FlgSchLock);
  MIAnnullaIncolla->setEnabled(editable && !PasteUndo.Empty());
  if (editable) {
    // On a writable grid the letter-clear items take their state from the clear marks in force; on
    // a read-only grid all three go off.
    ShowClearMarks(CurrentClearMarks());
  } else {
    for (QAction* a : {MIElimLetCas, MIElimVocCas, MIElimConsCas}) a->setEnabled(false);
  }
}

void TFrmSch::MIIncollaClick() {
  // Nothing to place without text.
  const QString text = ClipboardText();
  if (text.isEmpty()) return;
  // The snapshot is pushed before the word is checked, so a placement that is refused still leaves
  // an undo entry.
  SalvaSchemaInCodaIncolla();
  // Blanks around the text are dropped so that its length can match the slot.
  std::string word = Trimmed(text.toStdString());
  bool dragged = false;
  if (word.find(kListPrefix) != std::string::npos) {
    word.erase(0, std::min(word.size(), sizeof(kListPrefix) - 1));
    dragged = true;
  }
  // paste is true here, so the placed-word check is called with false.
  PlaceWord(CutToStrP(word), dragged, true);
}

void TFrmSch::InsParolaInSch(const std::string& word) {
  SalvaSchemaInCodaIncolla();
  // Words from the word searches count as dragged only in program 4, where they must then match
  // the search dialog's slot.
  PlaceWord(CutToStrP(word), IsProgram4(), false);
}

void TFrmSch::StringGrid1DragDrop(const std::string& word) {
  // No drop while a job runs or when RefuseReadOnlyChange refuses.
  if (jobGoing_ || RefuseReadOnlyChange()) return;
  // With this flag cleared, WriteWordIntoSlot resets the inserted-letter record of each cell it
  // writes instead of recording the letter.
  FlgVRecIPMMatrLet = false;
  InsParolaInSch(CutToStrP(word));
  SearchResultWindow().InsParoleSelUInSch();
}

bool TFrmSch::PlaceWord(std::string word, bool dragged, bool paste) {
  auto& g = GS();
  NumberGridDefinitions(g.VORI);
  // The string grid's cursor is 0-based and the grid arrays are 1-based, hence the +1.
  const int r = SenderSG->Row() + 1, c = SenderSG->Col() + 1;
  if (r > g.GridExtent.RigMax || c > g.GridExtent.ColMax) {
    Beep();
    return false;
  }
  // The typing direction picks the across or down slot through the cursor, giving its first cell
  // and its length.
  const bool across = TypingAcross();
  int first, len;
  if (across) AcrossWordAt(r, c, first, len);
  else DownWordAt(r, c, first, len);
  // The word's length must equal the slot's: a 5-letter word on a 6-cell slot beeps and changes
  // nothing.
  if (len != int(word.size())) {
    Beep();
    return false;
  }
  // A word dragged from program 4's search fits only the slot it was found for.
  const int reference = across ? g.VORI[r] : c;
  const int start = across ? first : g.VORI[first];
  if (IsProgram4() && dragged && !WordSearchDialog().WordSearchSlotMatches(across, reference, start)) {
    Beep();
    return false;
  }
  // A write that is refused returns before the duplicate check.
  if (!WriteWordIntoSlot(across, r, c, word, 0.11)) return false;
  int n1 = 0, n2 = 0;
  bool duplicate = false;
  ShowDuplicateReports(
      CheckDuplicateWords(NomeSchema, g.CurrentGrid, n1, n2, duplicate, 1, 0, 1, g.VORI, DuplicateList),
      DuplicateList);
  // The archive's check of placed words runs only when one is set, and the job errors it raises
  // are shown.
  if (const auto& check = ArchiveCommands().CheckPlacedWords)
    RunShowingJobErrors([&] { check(!paste); });
  return true;
}

// Across writing at (row, col) with the caller's pause; the result is dropped.
void TFrmSch::MostraCasParOrEIns(int row, int col, const std::string& word, double Rit) {
  WriteWordIntoSlot(true, row, col, word, Rit);
}

// Down writing at (row, col) with the caller's pause; the result is dropped.
void TFrmSch::MostraCasParVrEIns(int row, int col, const std::string& word, double Rit) {
  WriteWordIntoSlot(false, row, col, word, Rit);
}

bool TFrmSch::WriteWordIntoSlot(bool across, int row, int col, const std::string& wordIn,
                                double Rit) {
  auto& g = GS();
  int first, len;
  if (across) AcrossWordAt(row, col, first, len);
  else DownWordAt(row, col, first, len);
  std::string word = wordIn;
  bool ok = true;
  // CheckWordLetters gets a copy of the word and the ok flag; a false ok ends the write before any
  // cell changes.
  CheckWordLetters(word, ok);
  if (!ok) return false;
  // An empty slot is refused too, even for an empty word.
  if (len != int(word.size()) || len == 0) {
    Beep();
    return false;
  }
  // Agreement with the slot's letter pattern ParParOrVer is decided up front. A word that
  // disagrees still steps the cursor through the slot, but no cell is written.
  const bool fits = WordFitsSlotLetters(word, ParParOrVer);

  // Keys typed meanwhile must not land in the cells being written.
  InputBlock block(this);
  // Across, the row stays fixed and k walks the columns; down, the column stays fixed and k walks
  // the rows.
  auto cellAt = [&](int k) -> Byte& { return across ? g.CurrentGrid[row][k] : g.CurrentGrid[k][col]; };
  auto select = [&](int k) {
    if (across) SenderSG->Select(row - 1, k - 1);
    else SenderSG->Select(k - 1, col - 1);
  };
  // Forward pass: each cell is selected, written when the word fits and the cell holds neither '!'
  // nor '?', and redrawn. Messages are then pumped and Rit paused, so the cursor is seen moving.
  for (int k = first; k < first + len; ++k) {
    select(k);
    Byte& cell = cellAt(k);
    if (fits && cell != '!' && cell != '?') {
      const char letter = EncodeLetter(word[k - first]);
      cell = Byte(letter);
      if (across) SenderSG->UpdateCell(row - 1, k - 1);
      else SenderSG->UpdateCell(k - 1, col - 1);
      const int r = across ? row : k, c = across ? k : col;
      // The word is the cell's content now: no clear brings back what it held.
      ForgetCell(VMatrWk, r, c);
      // With FlgVRecIPMMatrLet set, the letter written is recorded for the cell; otherwise the
      // cell's record is reset.
      if (FlgVRecIPMMatrLet) RecordInsertedLetter(r, c, letter);
      else ResetInsertedLetters(r, c);
    }
    PumpMessagesNow();
    Pause(Rit);
  }
  // The backward pass only moves the selection back to the first cell, with the same pause per
  // cell.
  for (int k = first + len - 1; k >= first; --k) {
    select(k);
    PumpMessagesNow();
    Pause(Rit);
  }
  // A word that disagrees with the slot's letters is refused.
  if (!fits) {
    Beep();
    return false;
  }
  // MSchePrec takes the new grid, and CtrlProgettoEAbil marks the grid changed.
  MSchePrec = g.CurrentGrid;
  CtrlProgettoEAbil();
  return true;
}

// ---------------------------------------------------------------- word search in the grid

void TFrmSch::CercaInizParInSch(const std::string& word, bool Sw, int X) {
  // Walks every cell, across slots first, for a slot that starts there, has a definition number
  // and at least 2 cells. Its word is read through CasSelX/CasSelY and LeggiParDaSch, and the scan
  // stops at the first word equal to the one sought.
  const auto& g = GS();
  // The typing direction is switched for each pass for LeggiParDaSch, and finish puts it back on
  // both exits.
  const bool wasAcross = TypingAcross();
  // Cleared first, so a search that finds nothing leaves all three flags false.
  FlgParInSch = FlgParOriz = FlgParVert = false;
  const int rows = g.GridExtent.RigMax, cols = g.GridExtent.ColMax;
  std::string found;
  auto finish = [&] {
    if (wasAcross) MIScorOriz->setChecked(true);
    else MIScorVert->setChecked(true);
  };
  // The across words first, then the down words; X shifts only the cell
  // that holds an across word's number.
  for (const bool across : {true, false})
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) {
        // Across, the number is read X columns to the left: at c=1, X=1 reads column 0, while X=2
        // gives -1 and the cell is skipped.
        const int numberCol = across ? c - X : c;
        if (numberCol < 0) continue;
        const int n = g.DefinitionNumbers[r][numberCol];
        int start, len;
        if (across) AcrossWordAt(r, c, start, len);
        else DownWordAt(r, c, start, len);
        // Skips cells without a number, cells inside a slot (not its first cell) and one-cell
        // slots.
        if (n == 0 || start != (across ? c : r) || len < 2) continue;
        (across ? MIScorOriz : MIScorVert)->setChecked(true);
        CasSelX = r;
        CasSelY = c;
        LeggiParDaSch(found);
        if (found == word) {
          if (Sw) SenderSG->Select(r - 1, c - 1);
          // 'O' or 'V' followed by the definition number, e.g. an across slot numbered 12 gives
          // "O12".
          PosParSch = Format("%c%d", across ? 'O' : 'V', n);
          (across ? FlgParOriz : FlgParVert) = FlgParInSch = true;
          finish();
          return;
        }
      }
  finish();
}

}  // namespace px
