// The grid editor's pop-up commands: clearing and restoring cells, the grid
// check, the check of incompatible fixed words, the properties dialog,
// rotation, and the grid's picture on the clipboard.
#include "grid/job_errors.h"
#include "grid/ui/editor/editor_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <utility>

#include "grid/black_cell_circuit.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/ui/editor/archive_commands.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/duplicate_words.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/row_order.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/folders.h"
#include "grid/grid_rotation.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"
#include "grid/word_slots.h"
#include "platform/files.h"
#include "platform/pump.h"

namespace px {

namespace {

// One second, in the pause's hundred-thousandths of a day.
constexpr double kOneSecond = 100000.0 / 86400.0;

}  // namespace

void TFrmSch::WireCommands() {
  // Qt ticks a checkable item before its handler runs; the handlers read the
  // mark as it stood at the click, as the menu showed it.
  // The commands that change the grid leave a read-only grid (a job's file)
  // as it is, their marks included.
  auto click = [this](QAction* a, void (TFrmSch::*handler)(), bool changes = false) {
    connect(a, &QAction::triggered, this, [this, a, handler, changes] {
      // Undoes Qt's toggle so the handler sees the mark as it was before the click. Handlers such
      // as MIElimCasNereClick then set the new mark themselves, and a refused change returns with
      // the mark as it was.
      if (a->isCheckable()) a->setChecked(!a->isChecked());
      if (changes && RefuseReadOnlyChange()) return;
      (this->*handler)();
    });
  };
  click(MIElimCasNere, &TFrmSch::MIElimCasNereClick, true);
  click(MIElimLetCas, &TFrmSch::MIElimLetCasClick, true);
  click(MIElimVocCas, &TFrmSch::MIElimVocCasClick, true);
  click(MIElimConsCas, &TFrmSch::MIElimConsCasClick, true);
  click(MISostPIConPiu, &TFrmSch::MISostPIConPiuClick, true);
  click(MISostPiuConPI, &TFrmSch::MISostPiuConPIClick, true);
  click(MISostPEConPI, &TFrmSch::MISostPEConPIClick, true);
  click(MICtrlSchema, &TFrmSch::MICtrlSchemaClick);
  click(MIProprietaSch, &TFrmSch::MIProprietaSchClick);
  click(MIRuotaSch, &TFrmSch::MIRuotaSchClick);
  WireRowLists(*this);
}

// ---------------------------------------------------------------- cell helpers

void TFrmSch::MarkChangedCells(int changed) {
  // CtrlProgettoEAbil runs only when at least one cell changed; VisualizzaSchema runs in every
  // case.
  if (changed > 0) CtrlProgettoEAbil();
  VisualizzaSchema();
}

int TFrmSch::TrSostCar1ConCar2InSch(Byte Car1, Byte Car2, TMatr2020& X, TMatr2020& WkY, int Sw) {
  // Rows and columns are 1-based up to the grid's extent. Only cells whose value really differs
  // are counted: with three Car1 cells in WkY, one of which already holds Car2 in X, the result is
  // 2. With Sw 1, WkY takes Car2 too.
  int changed = 0;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      if (WkY[r][c] != Car1) continue;
      if (X[r][c] != Car2) ++changed;
      X[r][c] = Car2;
      if (Sw == 1) WkY[r][c] = Car2;
    }
  return changed;
}

void TFrmSch::TrSoloCarInSch(Byte Car, TMatr2020& X, const TMatr2020& Y) {
  // X starts as a full copy of Y, so cells outside the current extent keep Y's values; inside it,
  // every cell other than Car becomes '+'.
  X = Y;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c)
      if (X[r][c] != Car) X[r][c] = '+';
}

void TFrmSch::ReplaceNonLetterCells(Byte ch) {
  auto& g = GS();
  int changed = 0;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      Byte& cell = g.CurrentGrid[r][c];
      // Black cells, coded letters and cells that already hold ch are left alone; any other cell,
      // such as '+' when ch is '?', becomes ch.
      if (cell == kBlack || IsCodeLetter(cell) || cell == ch) continue;
      cell = ch;
      ++changed;
    }
  MarkChangedCells(changed);
}

void TFrmSch::ClearCellsOfChar(Byte ch) {
  auto& g = GS();
  int changed = 0;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c)
      if (g.CurrentGrid[r][c] == ch && ch != '+') {
        g.CurrentGrid[r][c] = '+';
        ++changed;
      }
  MarkChangedCells(changed);
}

void TFrmSch::ClearLetterSetCells() {
  auto& g = GS();
  auto inSet = [this](Byte cell) {
    const char shown = DecodeLetter(char(cell));
    // A cell qualifies when it is not black and decodes to a letter found in LetAlf, which the
    // caller must set first.
    return cell != kBlack && IsCodeLetter(Byte(shown)) && LetAlf.find(shown) != std::string::npos;
  };
  // VMatrWk.letters is the same copy that RestoreLetterSetCells later hands to PutBackCells.
  int changed = TakeOutCells(g.CurrentGrid, VMatrWk.letters, GridRows(), GridCols(), '+', inSet);
  // Digits and the marks "\" and "]" go too, with nothing to bring back.
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      Byte& cell = g.CurrentGrid[r][c];
      if (cell == kBlack) continue;
      const char shown = DecodeLetter(char(cell));
      if (std::isdigit(static_cast<unsigned char>(shown)) || shown == '\\' || shown == ']') {
        cell = '+';
        ++changed;
      }
    }
  MarkChangedCells(changed);
}

void TFrmSch::RestoreLetterSetCells() {
  auto inSet = [this](Byte kept) { return LetAlf.find(DecodeLetter(char(kept))) != std::string::npos; };
  MarkChangedCells(
      PutBackCells(GS().CurrentGrid, VMatrWk.letters, GridRows(), GridCols(), inSet));
}

ClearMarks TFrmSch::CurrentClearMarks() const {
  // The order must match the ClearMarks fields as ShowClearMarks reads them: blacks, letters,
  // vowels, consonants, bangs.
  return {MIElimCasNere->isChecked(), MIElimLetCas->isChecked(), MIElimVocCas->isChecked(),
          MIElimConsCas->isChecked(), MISostPEConPI->isChecked()};
}

void TFrmSch::ShowClearMarks(const ClearMarks& m) {
  MIElimCasNere->setChecked(m.blacks);
  MIElimLetCas->setChecked(m.letters);
  MIElimVocCas->setChecked(m.vowels);
  MIElimConsCas->setChecked(m.consonants);
  MISostPEConPI->setChecked(m.bangs);
  // A run keeps the items off until it ends.
  if (jobGoing_) return;
  // The letters item is disabled when vowels and consonants are both cleared, and the two group
  // items are disabled while all letters are cleared.
  MIElimLetCas->setEnabled(!(m.vowels && m.consonants));
  MIElimVocCas->setEnabled(!m.letters);
  MIElimConsCas->setEnabled(!m.letters);
}

void TFrmSch::TurnWorkCopy(char code) {
  // Each of the three copies used by the put-back commands gets the same turn code that is passed
  // in for the grid.
  for (TMatr2020* m : {&VMatrWk.letters, &VMatrWk.blacks, &VMatrWk.bangs}) TurnCellsLikeGrid(code, *m);
}

// ---------------------------------------------------------------- clear and replace

void TFrmSch::MIElimCasNereClick() {
  auto& g = GS();
  auto black = [](Byte cell) { return cell == kBlack; };
  // Only the cells it emptied become black again: other empty, "?" and "!"
  // cells stay, and so do cells written by hand since.
  if (!MIElimCasNere->isChecked()) {
    // Unticked: black cells become '+' through VMatrWk.blacks. Ticked: PutBackCells restores them
    // from that same copy.
    MarkChangedCells(TakeOutCells(g.CurrentGrid, VMatrWk.blacks, GridRows(), GridCols(), '+', black));
    MIElimCasNere->setChecked(true);
  } else {
    MarkChangedCells(PutBackCells(g.CurrentGrid, VMatrWk.blacks, GridRows(), GridCols(), black));
    MIElimCasNere->setChecked(false);
  }
  MIAggiornaSchClick();
}

void TFrmSch::ToggleLetterGroup(QAction* item, QAction* other, const char* letters) {
  // LetAlf must be set before ClearLetterSetCells or RestoreLetterSetCells, because both read it.
  LetAlf = letters;
  if (!item->isChecked()) {
    ClearLetterSetCells();
    item->setChecked(true);
    // Both groups cleared leave the letters' command nothing to clear.
    if (other->isChecked()) MIElimLetCas->setEnabled(false);
  } else {
    RestoreLetterSetCells();
    item->setChecked(false);
    MIElimLetCas->setEnabled(true);
  }
}

void TFrmSch::MIElimVocCasClick() { ToggleLetterGroup(MIElimVocCas, MIElimConsCas, kVowels); }

void TFrmSch::MIElimConsCasClick() { ToggleLetterGroup(MIElimConsCas, MIElimVocCas, kConsonants); }

void TFrmSch::MIElimLetCasClick() {
  LetAlf = kAllLetters;
  if (!MIElimLetCas->isChecked()) {
    ClearLetterSetCells();
    MIElimLetCas->setChecked(true);
    // With every letter cleared, the vowel and consonant items are unticked and disabled;
    // restoring enables them again but leaves them unticked.
    for (QAction* a : {MIElimVocCas, MIElimConsCas}) {
      a->setChecked(false);
      a->setEnabled(false);
    }
  } else {
    RestoreLetterSetCells();
    MIElimLetCas->setChecked(false);
    for (QAction* a : {MIElimVocCas, MIElimConsCas}) a->setEnabled(true);
  }
}

void TFrmSch::MISostPIConPiuClick() { ClearCellsOfChar('?'); }

void TFrmSch::MISostPiuConPIClick() { ReplaceNonLetterCells('?'); }

void TFrmSch::MISostPEConPIClick() {
  auto& g = GS();
  auto bang = [](Byte cell) { return cell == '!'; };
  // Only the cells that held "!" change back (not a cell written by hand since).
  int changed;
  if (!MISostPEConPI->isChecked()) {
    // Cells holding '!' become '?' through VMatrWk.bangs; the reverse step reads that same copy.
    changed = TakeOutCells(g.CurrentGrid, VMatrWk.bangs, GridRows(), GridCols(), '?', bang);
    MISostPEConPI->setChecked(true);
  } else {
    changed = PutBackCells(g.CurrentGrid, VMatrWk.bangs, GridRows(), GridCols(), bang);
    MISostPEConPI->setChecked(false);
  }
  MarkChangedCells(changed);
  MIAggiornaSchClick();
}

// ---------------------------------------------------------------- check

void TFrmSch::MICtrlSchemaClick() {
  // Truncated-word archives cannot check a grid.
  const auto& dirArch = DirArch();
  if (dirArch.Ticked(DirArchBox::CBParTroncX) || dirArch.Ticked(DirArchBox::CBParTroncY)) return;
  auto& g = GS();
  // When Cls2 is null, the circuit check is skipped.
  if (Cls2) {
    Cls2->CtrlCircuitiInSchema();
    // Cells closed in by black cells became black: the grid changed.
    if (Cls2->FilledCells() > 0) CtrlProgettoEAbil();
  }
  MIAggiornaSchClick();
  NumberGridDefinitions(g.VORI);
  int first = 0, second = 0;
  bool duplicate = false;
  ShowDuplicateReports(CheckDuplicateWords(NomeSchema, g.CurrentGrid, first, second, duplicate, 1,
                                           0, 1, g.VORI, DuplicateList),
                       DuplicateList);
  bool goOn = true;
  // Without an installed CheckGrid, goOn stays true and the incompatible-words check still runs;
  // the archive step itself runs inside RunShowingJobErrors.
  if (const auto& check = ArchiveCommands().CheckGrid) RunShowingJobErrors([&] { goOn = check(); });
  if (goOn) CtrlSeParSchComp(kIncompatibleGroupLength);
  MIAggiornaSchClick();
}

void TFrmSch::CtrlSeParSchComp(int L) {
  const std::string path = FD().WorkFolder + kFixedWordsFile;
  auto lines = ReadTextLines(FindFileAnyCase(path));
  // A missing or unreadable file shows an error with the current errno text and ends the check.
  if (!lines) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return;
  }
  std::vector<std::string> words;
  for (std::string w : *lines) {
    w.erase(std::remove(w.begin(), w.end(), ' '), w.end());
    if (!w.empty()) words.push_back(w);
  }
  if (L < 1) return;

  // Where each word lies in the grid: the cell the search selects. Found
  // once per word, so that showing a pair costs no search.
  std::map<std::string, std::pair<int, int>> cells;
  // CercaInizParInSch moves the selection to the word it finds, so the clicked cell is saved here
  // and put back after the search loop.
  const int clickedRow = CasSelX, clickedCol = CasSelY;
  for (const std::string& w : words) {
    if (cells.count(w)) continue;
    CercaInizParInSch(w, false, 0);
    // A word the search does not find maps to (0, 0). A word repeated in the file is searched only
    // once.
    cells[w] = FlgParInSch ? std::make_pair(CasSelX, CasSelY) : std::make_pair(0, 0);
  }
  CasSelX = clickedRow;
  CasSelY = clickedCol;
  auto show = [&cells](const std::string& w) {
    const auto& cell = cells[w];
    ShowGridEditorAt(cell.first, cell.second);
  };

  bool ask = true;
  // Each pair is compared once, with the earlier word as w0; a window of L letters slides along
  // the later word w.
  for (size_t k = 0; k + 1 < words.size(); ++k) {
    const std::string& w0 = words[k];
    for (size_t m = k + 1; m < words.size(); ++m) {
      const std::string& w = words[m];
      show(w);
      const size_t len = w.size();
      // Example with L 4, w0 CASATA and w RICASA: RICA and ICAS are not in w0, but CASA is.
      // Extending it, q 6 is past the end of w, so 'x' is appended; CASAx is not in w0, so
      // pop_back gives CASA, and p jumps by 4 to 6, which ends the loop.
      for (size_t p = 0; p + size_t(L) <= len;) {
        std::string group = w.substr(p, size_t(L));
        if (w0.find(group) == std::string::npos) {
          ++p;
          continue;
        }
        show(w);
        Pause(kOneSecond);
        show(w0);
        for (size_t q = p + size_t(L); w0.find(group) != std::string::npos; ++q)
          group += q < len ? w[q] : 'x';
        // Growth stops at the first group that w0 does not contain, so dropping its last letter
        // leaves the longest run from p that w0 holds.
        group.pop_back();
        // Once ask turns false, no more questions are asked, though the pairs are still shown.
        if (ask) AskDisableWordCheckIncompatible(EncodeWord(w0), EncodeWord(w), EncodeWord(group), ask);
        p += group.size();
      }
    }
  }
}

// ---------------------------------------------------------------- properties and rotation

void TFrmSch::MIProprietaSchClick() {
  if (TDlg5P2* d = Dlg5P2()) d->exec();
}

void TFrmSch::MIRuotaSchClick() {
  // A read-only grid is left unrotated, before any state changes.
  if (FlgScheReadOnly) return;
  auto& g = GS();
  CtrlProgettoEAbil();
  Rotaz = '4';
  // Rows and columns swap before RotazSchema runs; for example, a 13 by 15 grid becomes 15 by 13.
  std::swap(g.GridExtent.RigMax, g.GridExtent.ColMax);
  RotazSchema();
  MIAggiornaSchClick();
  BuildStatusPanels(SenderSG->DefaultColWidth());
}

void TFrmSch::RotazSchema() {
  auto& g = GS();
  ApplyGridRotation(Rotaz, 0);
  TrDatiSchema(0, 0, g.VORI, g.VOR);
  // The editor is brought back from minimized. If it is still hidden after ShowGridEditorAt, it is
  // shown directly before the redraw.
  if (isMinimized()) showNormal();
  if (!isVisible()) ShowGridEditorAt(0, 0);
  if (!isVisible()) show();
  Redraw();
  SalvaTabSheet();
}

// ---------------------------------------------------------------- picture

void TFrmSch::CopiaSchemaSuAppunti() {
  // The whole grid widget is grabbed; the image is kept in BitMap, shown in Image and placed on
  // the clipboard.
  const QPixmap picture = SenderSG->grab(QRect(QPoint(0, 0), SenderSG->size()));
  BitMap = picture.toImage();
  Image->setPixmap(picture);
  QGuiApplication::clipboard()->setImage(BitMap);
}

}  // namespace px
