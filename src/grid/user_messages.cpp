#include "grid/user_messages.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>

#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/program_host.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// A grid character as the user sees it, in UTF-8.
std::string Shown(char c) { return Cp1252ToUtf8(std::string(1, DecodeLetter(c))); }
std::string ShownWord(const std::string& w) { return Cp1252ToUtf8(DecodeWord(w)); }

int ShownRow(int row) {
  return row >= 0 && row < kMatrixSide ? GS().VORI[row] : row;
}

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

void SilentAbortNow() {
  GS().EngineState = 0;
  throw SilentAbort();
}

void ShowGridEditorAt(int row, int col) {
  RestoreApplication();
  auto& ed = Editor();
  if (!ed.IsVisible() && IsSuiteProgram()) Host().MISchemaClick();
  if (ed.IsMinimized()) ed.ShowNormal();
  if (row != 0 && col != 0) ed.SelectCell(row, col);
}

std::string CellTag(int row, int col) { return Format("[R= %2d C= %2d]", row, col); }

std::string FileErrorText(const std::string& path, const std::string& errorText, int mode,
                          std::string* clipboardPattern) {
  static const struct {
    const char* error;
    const char* prefix;
  } kPrefixes[] = {
      {"Invalid filename", "Impossibile aprire il file: \n\r"},
      {"Read beyond end of file", "Read beyond end of file: \n\r"},
      {"File not found", "File non trovato: \n\r"},
      {"I/O error 32", "File già aperto: \n\r"},
      {"I/O error 103", "File non aperto: \n\r"},
      {"File empty", "File vuoto: \n\r"},
      {"Invalid file format", "File non valido: \n\r"},
  };
  std::string prefix;
  for (const auto& p : kPrefixes)
    if (errorText == p.error) prefix = p.prefix;
  std::string extra;
  if (errorText == "File not found" && mode == 1) {
    extra = "\n\rEseguire \"Crea Archivi parole troncate\" per creare il file.";
    // Truncated-word archive: "FPa" + a (dropped in front) + LL + b (behind).
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto p = name.find("FPa");
    // The counts in front and behind are single characters of OrderKeyDigits
    // (a count of 10 or more is a letter); the length is two decimal digits.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (p != std::string::npos && p + 7 <= name.size() && digit(name[p + 4]) &&
        digit(name[p + 5])) {
      int a = OrderKeyIndex(name[p + 3]);
      int len = (name[p + 4] - '0') * 10 + (name[p + 5] - '0');
      int b = OrderKeyIndex(name[p + 6]);
      if (a >= 0 && b >= 0) {
        std::string pattern = std::string(a, '?') + std::string(len, '+') + std::string(b, '?');
        if (clipboardPattern) *clipboardPattern = pattern;
        extra += "\n\r" + pattern + Format(" (%2d,%2d,%2d)", a, len, b);
      }
    }
  }
  return prefix + path + extra;
}

void ShowFileError(const std::string& path, const std::string& errorText, int mode, int abort) {
  RestoreApplication();
  std::string pattern;
  std::string text = FileErrorText(path, errorText, mode, &pattern);
  if (!pattern.empty())
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      app->clipboard()->setText(QString::fromStdString(pattern));
  Beep();
  ShowErrorBox(text);
  if (abort == 1) SilentAbortNow();
}

void ShowTooManyDownDefinitions(int count) {
  ErrorAt(0, 0, Format("Schema grande, Num.Definz.Vert(%2d) > %2d", count, 99));
  Pause(0.6);
}

void ShowTooManyAcrossDefinitions(int count) {
  ErrorAt(0, 0, Format("Schema grande, Num.Definiz.Oriz(%2d) > %2d", count, 99));
  Pause(0.6);
}

void ShowOnlyCharsAllowed(int row, int col, char cell, const std::string& first,
                          const std::string& second) {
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
  ErrorAt(row, col, CellTag(ShownRow(row), col) + "  Carattere: " + Shown(ch) +
                        "\n\rLa casella può contenere solo ? o lettera");
  SilentAbortNow();
}

void ShowCellMustBeQuestionBangOrLetter(int row, int col, char ch) {
  ErrorAt(row, col, CellTag(row, col) + "  Carattere: " + Shown(ch) +
                        "\n\rLa casella può contenere solo ?,! o lettera");
  SilentAbortNow();
}

void ShowWordTooLong(int row, int col) {
  ErrorAt(row, col, CellTag(row, col) + Format("\n\rLa parola supera i %2d caratteri", 35));
  GS().EngineState = 0;
  Pause(0.6);
}

void ShowCellsDiffer00And07(int row, int col, char ch07, char ch00) {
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

void ShowWordPatternError(int row, int col, const std::string& word, bool wordHasInnerQuestion) {
  std::string line = CellTag(row, col) + "  Parola: " + ShownWord(word) + "\n\r";
  const TS& e = GS().GridExtent;
  if (wordHasInnerQuestion) {
    ErrorAt(row, col, line + "La parola contiene più gruppi di \"+\" o di lettere" + "\n\r");
    SilentAbortNow();
  }
  if (row >= e.RigParzMin && row <= e.RigParzMax) {
    ErrorAt(row, col, line + "La parola deve contenere tutti o nessun ?" + "\n\r");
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
  if (AskQuestion(text) == mrYes) checkFlag = false;
  GS().EngineState = 0;
  Pause(0.6);
}

void AskDisableWordCheckIncompatible(const std::string& first, const std::string& second,
                                     const std::string& common, bool& checkFlag) {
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
  if (abort != 0) SilentAbortNow();
}

void ShowRowOrderMismatch(const std::string& gridName) {
  NoticeAt(0, 0, "L\"ordine delle righe dello schema " + gridName + "\n\r" +
                     "non corrisponde all\"ordine delle \n\r" +
                     "righe dello schema in elaborazione");
  Pause(0.6);
}

void ShowGridMismatch(const std::string& name) {
  std::string text = "Lo schema " + name + " non corrisponde\n\r" +
                     "allo schema in elaborazione " + Editor().NomeSchema + ".\n\r";
  const std::string sep = "- - - - - - - - - - - - - - - - - - - - - - \n\r";
  const std::string caption = Editor().Caption();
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
    text += sep + "Scegliere File, quindi Chiudi. Aprire PxSche00.pxs \n\r"
                  "Scegliere Esegui, quindi fare clic su       \n\r"
                  "'Elabora Schema fisso'.                   ";
  }
  NoticeAt(0, 0, text);
  Pause(0.6);
}

int AskSaveGridChanges(int mode) {
  RestoreApplication();
  ShowGridEditorAt(0, 0);
  Beep();
  auto& ed = Editor();
  int answer = AskQuestion("Lo schema \"" + ed.NomeSchSave + "\"\n\r" + "è stato modificato.\n\r" +
                               "Salvare le modifiche apportate?",
                           MsgButtons::YesNoCancel);
  if (answer == mrYes) {
    if (mode == 0) {
      WriteGridGroupRecord();
    } else if (ed.NomeSchSave != "Senza nome.pxs" &&
               ed.NomeSchSave.find("PxGrSch") == std::string::npos) {
      // A save that failed (its message shown) leaves the changes unsaved.
      if (!SaveGridText(FD().GridFolder, ed.NomeSchSave, true, GS().VORI)) answer = mrCancel;
    } else if (IsSuiteProgram()) {
      answer = Host().MISalvaConNomeClick();
    } else {
      // No program of the suite to save it: nothing was saved.
      answer = mrCancel;
    }
  }
  if (answer != mrCancel) ed.MarkActivePageUnmodified();
  Pause(0.6);
  return answer;
}

void AppendActivityLog(const std::string& text) {
  std::string path = ResolveVirtualStorePath(FD().ProgramFolder + kActivityLogFile);
  std::string line =
      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - hh.mm.ss")).toStdString() +
      " - " + Utf8ToCp1252(text) + "\r\n";
  // Appended one line at a time: a long log is never read back whole.
  FILE* f = std::fopen(FindFileAnyCase(path).c_str(), "a+b");
  if (!f) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return;
  }
  // A last line left without its line end gets one, so that lines never join.
  if (std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) != '\n') line = "\r\n" + line;
  std::fseek(f, 0, SEEK_END);  // a read and a write need a seek between them
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (std::fclose(f) != 0) ok = false;
  if (!ok) ShowFileError(path, IoErrorText(errno), 0, 0);
}

void StartLauncher() {
  int r = StartProgramBeside("Parolix");
  if (r == kStartFileNotFound) ShowPlainMessage("The specified file was not found.");
  else if (r == kStartPathNotFound) ShowPlainMessage("The specified path was not found.");
  else if (r == kStartBadFormat)
    ShowPlainMessage("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
  if (auto* app = QCoreApplication::instance(); app && !QCoreApplication::closingDown())
    QCoreApplication::exit(0);
}

}  // namespace px
