/*
 * Builds and shows the engine's Italian errors, notices and questions. Most messages move the grid
 * editor to a cell, the top-left one when no single cell is at fault, then beep and show a box.
 * The rest restore the application instead. Most then either call Pause(0.6) and return so the
 * caller can go on, or call SilentAbortNow to end the current job. Grid characters and words are
 * decoded and converted from CP1252 to UTF-8 for display. The …Text and GridMismatchAdvice
 * builders return text without showing it, so it can be reused.
 */
#include "grid/user_messages.h"


#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "grid/letter_code.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace px {
namespace {

// A grid character as the user sees it, in UTF-8.
std::string Shown(char c) { return Cp1252ToUtf8(std::string(1, DecodeLetter(c))); }
std::string ShownWord(const std::string& w) { return Cp1252ToUtf8(DecodeWord(w)); }

// Maps an internal row through GS().VORI for display, and rows outside 0 to kMatrixSide-1 pass
// unchanged. Callers still move the editor with the raw row; only the tag text uses the mapped
// one.
int ShownRow(int row) {
  return row >= 0 && row < kMatrixSide ? GS().VORI[row] : row;
}

// The editor moves to the cell before the box appears, so the cell at fault is on show. NoticeAt
// differs only in showing a notice instead of an error box.
void ErrorAt(int row, int col, const std::string& text) {
  ShowGridEditorAt(row, col);
  Beep();
  ShowErrorBox(text);
}

void NoticeAt(int row, int col, const std::string& text) {
  ShowGridEditorAt(row, col);
  Beep();
  ShowNotice(text);
}
}  // namespace

void ShowTooManyDownDefinitions(int count) {
  // %2d pads to width 2 but never truncates, so a count of 120 shows as "(120) > 99".
  ErrorAt(0, 0, Format("Schema grande, Num.Definz.Vert(%2d) > %2d", count, 99));
  Pause(0.6);
}

void ShowTooManyAcrossDefinitions(int count) {
  ErrorAt(0, 0, Format("Schema grande, Num.Definiz.Oriz(%2d) > %2d", count, 99));
  Pause(0.6);
}

void ShowOnlyCharsAllowed(int row, int col, char cell, const std::string& first,
                          const std::string& second) {
  // The text names second before first.
  ErrorAt(row, col, CellTag(row, col) + "  Carattere: " + Shown(cell) +
                        "\n\rLo schema può contenere solo " + second + " e/o " + first);
  Pause(0.6);
}

void ShowNoLettersAllowed(int row, int col, char letter) {
  ErrorAt(row, col, CellTag(row, col) + "  Lettera: " + Shown(letter) +
                        "\n\rLo schema non può contenere lettere.");
  Pause(0.6);
}

void ShowCharMustBeReplaced(int row, int col, char ch, const std::string& gridName,
                            char replacement) {
  std::string c = Shown(ch);
  ErrorAt(row, col, CellTag(row, col) + " " + gridName +
                        "\n\rLo schema non può contenere il carattere '" + c +
                        "'\n\rIl carattere '" + c + "' può essere sostituito con '" +
                        Shown(replacement) + "'");
  Pause(0.6);
}

void ShowCellMustBeQuestionOrLetter(int row, int col, char ch) {
  // Unlike the messages above, which pause and return, this one ends the job once the box is
  // closed.
  ErrorAt(row, col, CellTag(ShownRow(row), col) + "  Carattere: " + Shown(ch) +
                        "\n\rLa casella può contenere solo ? o lettera");
  SilentAbortNow();
}

void ShowCellMustBeQuestionBangOrLetter(int row, int col, char ch) {
  ErrorAt(row, col, CellMustBeQuestionBangOrLetterText(row, col, ch));
  SilentAbortNow();
}

void ShowWordTooLong(int row, int col) {
  ErrorAt(row, col, CellTag(row, col) + Format("\n\rLa parola supera i %2d caratteri", 35));
  GS().EngineState = 0;
  Pause(0.6);
}

void ShowCellsDiffer00And07(int row, int col, char ch07, char ch00) {
  // Mind the parameter order: ch07 comes first, but the text lists the PxSche00 character first.
  ErrorAt(row, col, "PxSche00" + CellTag(row, col) + "  Carattere: '" + Shown(ch00) +
                        "'\n\rPxSche07" + CellTag(row, col) + "  Carattere: '" + Shown(ch07) +
                        "'\n\rI due caratteri non sono uguali.\n\r"
                        "Sostituire uno dei due caratteri.");
  SilentAbortNow();
}

void ShowWordAllQuestion(int row, int col, const std::string& word) {
  ErrorAt(row, col, CellTag(ShownRow(row), col) + "  Parola: " + ShownWord(word) + "\n\r" +
                        "Le caselle della parola contengono tutti \"?\"." + "\n\r" +
                        "Selezionare una nuova casella." + "\n\r");
  SilentAbortNow();
}

// The flag chooses which of the two rule texts follows the word.
std::string WordPatternErrorText(int row, int col, const std::string& word, bool wordHasInnerQuestion) {
  return CellTag(row, col) + "  Parola: " + ShownWord(word) + "\n\r" +
         (wordHasInnerQuestion ? "La parola contiene più gruppi di \"+\" o di lettere"
                               : "La parola deve contenere tutti o nessun ?") +
         "\n\r";
}

void ShowWordPatternError(int row, int col, const std::string& word, bool wordHasInnerQuestion) {
  const TS& e = GS().GridExtent;
  // The box and the abort happen only for an inner "?" or for a row within RigParzMin to
  // RigParzMax. With that range at 3 to 7, row 10 without an inner "?" shows nothing and only
  // pauses.
  if (wordHasInnerQuestion || (row >= e.RigParzMin && row <= e.RigParzMax)) {
    ErrorAt(row, col, WordPatternErrorText(row, col, word, wordHasInnerQuestion));
    SilentAbortNow();
  }
  Pause(0.6);
}

void AskDisableWordCheckNoMatch(int row, int col, const std::string& word, int length,
                                bool& checkFlag) {
  ShowGridEditorAt(row, col);
  Beep();
  std::string text = CellTag(ShownRow(row), col) + Format(" - Lung Parola=%2d", length) +
                     "\n\rParola: " + ShownWord(word) +
                     "                       \n\rNon è stata individuata nessuna  \n\r"
                     "parola in archivio che abbia     \n\r"
                     "queste lettere e che si incrocia.\n\r\r"
                     "Disattivare il controllo delle parole?";
  // Only Yes clears checkFlag; any other answer leaves it as it was, and EngineState is reset in
  // every case.
  if (AskQuestion(text) == mrYes) checkFlag = false;
  GS().EngineState = 0;
  Pause(0.6);
}

void AskDisableWordCheckIncompatible(const std::string& first, const std::string& second,
                                     const std::string& common, bool& checkFlag) {
  // No cell is involved, so the application is restored instead of the editor being moved.
  RestoreApplication();
  Beep();
  std::string text = "Parole dello schema non compatibili:\n\r" + ShownWord(first) + " - " +
                     ShownWord(second) + "\n\rGruppo lettere in comune: " + ShownWord(common) +
                     "\n\r\rDisattivare il controllo delle parole?";
  if (AskQuestion(text) == mrYes) checkFlag = false;
  GS().EngineState = 0;
  Pause(0.6);
}

void ShowGridNotProcessable() {
  // The editor's caption stands for the grid's name.
  NoticeAt(0, 0, "Lo schema " + Editor().Caption() + " non può essere elaborato.\n\r" +
                     "Eseguire File | Apri per aprire uno Schema\n\r" +
                     "memorizzato nel file PxGrSchI.pxs o PxSche00.pxs");
  Pause(0.6);
}

void ShowGridToProcessNotProcessable(const std::string& name, const std::string& gridToProcess) {
  NoticeAt(0, 0, FD().GridFolder + name + "\n\r" + "non può essere elaborato.\n\r" +
                     "Schema da elaborare: \n\r" + FD().SchemiFolder + gridToProcess);
  Pause(0.6);
}

void ShowFoldersIncompatible(int abort) {
  RestoreApplication();
  Beep();
  ShowNotice("Dati X: " + FD().ArchiveLabelX + "         " + "Dati Y: " + FD().ArchiveLabelY +
             "\n\r" + "Le due cartelle non sono compatibili.\n\r" +
             "Dal menu File|Cartella archivi\n\r" + "selezionare una nuova cartella.");
  GS().EngineState = 0;
  // The notice always shows and EngineState is always reset; any nonzero abort also ends the job.
  if (abort != 0) SilentAbortNow();
}

std::string RowOrderMismatchText(const std::string& gridName) {
  return "L'ordine delle righe dello schema " + gridName + "\n\r" +
         "non corrisponde all'ordine delle \n\r" + "righe dello schema in elaborazione";
}

void ShowRowOrderMismatch(const std::string& gridName, const std::string& advice) {
  // The advice goes on its own line only when it is non-empty.
  NoticeAt(0, 0, RowOrderMismatchText(gridName) + (advice.empty() ? "" : "\n\r" + advice));
  Pause(0.6);
}

std::string GridNotSavedText(const std::string& name) {
  return "Lo schema " + name + " non è stato salvato:\n\r" +
         "gli archivi si creano solo per\n\rlo schema salvato.";
}

std::string GridMismatchText(const std::string& name, const std::string& workGrid) {
  // An empty workGrid adds nothing, so name "A.pxs" gives "…allo schema in elaborazione.".
  return "Lo schema " + name + " non corrisponde\n\rallo schema in elaborazione" +
         (workGrid.empty() ? "" : " " + workGrid) + ".";
}

std::string GridMismatchAdvice(const std::string& name, const std::string& workGrid,
                               const std::string& caption) {
  std::string text = GridMismatchText(name, workGrid) + "\n\r";
  const std::string sep = "- - - - - - - - - - - - - - - - - - - - - - \n\r";
  // Exact name and caption comparisons pick at most one advice. PxSche09 gets no separator line,
  // and a name matching no branch gets only the mismatch text and its line break.
  if (name == "PxSche09.pxs") {
    text += "Dal menu File|Cartella archivi\n\rdeselezionare 'Parole Schema' oppure\n\r"
            "creare gli archivi relativi allo\n\rschema in elaborazione.";
  } else if (name == "PxSche05.pxs" && caption == "PxSche00.pxs") {
    text += sep + "Aprire PxGrSchI.pxs. Per aprire PxGrSchI.pxs\n\r"
                  "scegliere File, quindi Apri. Nell'elenco dei file fare\n\r"
                  "clic su PxGrSchI.pxs, quindi scegliere Apri.";
  } else if (name == "PxSche05.pxs" && caption.rfind("PxGrSchI[1]", 0) == 0) {
    text += sep + "Aprire PxSche00.pxs. Per aprire PxSche00.pxs\n\r"
                  "scegliere File, quindi Apri. Nell'elenco dei file fare\n\r"
                  "clic su PxSche00.pxs, quindi scegliere Apri.";
  } else if (name == "PxSche0B.pxs") {
    // Schema 2 writes both records from the grid drawn; a fixed run would
    // write a fill over "PxSche00.pxs" or "PxGrSchI.pxs" instead.
    text += sep + "Scegliere File, quindi Apri: aprire PxSche00.pxs\n\r"
                  "e salvarlo con nome PxSche04.pxs. Nel programma 4\n\r"
                  "aprire PxSche04.pxs, scegliere Esegui, quindi fare\n\r"
                  "clic su 'Crea archivi per schema 2'. Nella finestra\n\r"
                  "togliere il segno da 'FlgLetFis', quindi segnare\n\r"
                  "'Cerca solo i nomi dei file'. Poi, nel programma 1,\n\r"
                  "aprire PxSche00.pxs e scegliere 'Elabora Schema libero'.";
  }
  return text;
}

void ShowGridMismatch(const std::string& name) {
  // The editor's NomeSchema is passed as the grid in process, and its caption decides which
  // PxSche05 advice applies.
  const std::string text = GridMismatchAdvice(name, Editor().NomeSchema, Editor().Caption());
  NoticeAt(0, 0, text);
  Pause(0.6);
}

}  // namespace px
