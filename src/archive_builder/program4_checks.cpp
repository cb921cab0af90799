/*
 * Holds program 4's small checks and job-ending messages. The folder checks show a notice and
 * return false on a mismatch, and the Abort routines end the job through SilentAbort. The helpers
 * keep P4()'s length-flags vector and the per-grid flags file in step, copy grid and flag files,
 * count fixed-size records and pick a truncated-archive sub-folder.
 */
#include "archive_builder/program4_checks.h"

#include <sys/stat.h>

#include "archive_builder/program4_state.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

bool CheckInvertedWordsSetting(bool invertedX, bool invertedY) {
  // Equal settings return true with no output; only a mismatch shows the notice.
  if (invertedX == invertedY) return true;
  ShowInvertedWordsMismatch();
  return false;
}

void ShowInvertedWordsMismatch() {
  RestoreApplication();
  Beep();
  ShowNotice(
      "Le due caselle con parole invertite\n\rdevono essere nello stesso stato.\n\r"
      "Eseguire Cartella archivi per\n\rcambiare lo stato delle due caselle");
  Pause(0.6);
}

namespace {
// The character just before the final separator: the digit of the code.
char FolderDigit(const std::string& folder) {
  // A folder shorter than two characters gives '\0', so two such folders compare equal.
  return folder.size() >= 2 ? folder[folder.size() - 2] : '\0';
}
}  // namespace

bool CheckArchiveFolderNumbers(const std::string& acrossFolder, const std::string& downFolder) {
  if (FolderDigit(acrossFolder) == FolderDigit(downFolder)) return true;
  Beep();
  // The notice names both folders, so the user can see which digit differs.
  ShowNotice("X: " + acrossFolder + "\n\r" + "Y: " + downFolder + "\n\r" +
             "Le due cartella hanno numeri diversi.\n\r" + "Eseguire Cartella archivi per\n\r" +
             "selezionare una nuova cartella");
  return false;
}

void ShowWordNotInArchive(int row, int col, const std::string& word) {
  RestoreApplication();
  ShowGridEditorAt(row, col);
  Beep();
  // DecodeWord turns the word from the internal letter code into the text shown.
  ShowErrorBox(Format("[R= %2d C= %2d]  Parola: %s\n\rLa parola non esiste in archivio", row, col,
                      DecodeWord(word).c_str()));
  PauseDrawing(0.6);
}

void AbortRowsNotOrdered() {
  Beep();
  ShowNotice(
      "Le righe dello schema non sono ordinate.\n\rOrdinare le righe oppure eseguire\n\r"
      "\"Crea archivi per schema 3\"");
  // This throws instead of returning, so callers unwind to wherever SilentAbort is caught.
  throw SilentAbort();
}

std::string MaskLineWithoutPlusText(const std::string& maskLine) {
  return Format("Riga=%s\n\rLa riga deve contenere almeno un +", maskLine.c_str());
}
// These texts are kept apart from the Abort routines so the engines can report the same words
// through their own errors.
std::string TooManyOpenFilesText(int files, int limit) {
  return Format("Il numero di file aperti %d\n\rnon può superare %d.", files, limit);
}

void AbortMaskLineWithoutPlus(const std::string& maskLine) {
  Beep();
  ShowErrorBox(MaskLineWithoutPlusText(maskLine));
  SilentAbortNow();
}

void AbortTooManyOpenFiles(int files, int limit) {
  Beep();
  ShowErrorBox(TooManyOpenFilesText(files, limit));
  SilentAbortNow();
}

void WriteLengthFlagsFile(const std::string& folder) {
  WriteLengthFlags(folder + kLengthFlagsFile, P4().LengthFlagsVector);
}

void ClearLengthFlagsFile() {
  // Byte L - 1 holds length L, so clearing lengths 1..n touches bytes 0..n - 1, with n capped at
  // 35.
  const int n = std::min<int>(MaxByte(GS().GridExtent.RigMax, GS().GridExtent.ColMax), 35);
  for (int length = 1; length <= n; ++length) P4().LengthFlagsVector[length - 1] = 0;
  WriteLengthFlagsFile(FD().PerGridFolder);
}

bool CopyLengthFlagsFile(const std::string& sourceFolder, const std::string& targetFolder,
                         const std::string& targetName) {
  // The source may match under any letter case; the target is written under the exact name given.
  const std::string source = FindFileAnyCase(sourceFolder + kLengthFlagsFile);
  try {
    CopyFileBlocks(source, targetFolder + targetName);
    return true;
  } catch (const EInOutError& e) {
    // Passing this over silently would leave program 2's flags stale.
    ShowFileError(e.path, e.text, 0, 0);
    return false;
  }
}

bool CopyGridFile(const std::string& sourceName, const std::string& targetName) {
  const std::string& folder = FD().GridFolder;
  try {
    // The source name is matched in any case inside GridFolder, and the copy stays in the same
    // folder.
    CopyFileBlocks(FindFileAnyCase(folder + sourceName), folder + targetName);
    return true;
  } catch (const EInOutError&) {
    Beep();
    ShowErrorBox("Schema non copiato");
    return false;
  }
}

long CountFileRecords(const std::string& path, int recordSize) {
  struct stat st;
  const std::string found = FindFileAnyCase(path);
  // When stat fails, EInOutError carries the path as given, not the case-matched one.
  if (stat(found.c_str(), &st) != 0) throw EInOutError("File not found", path);
  // Integer division drops a partial last record: a 250-byte file with 24-byte records gives 10. A
  // record size of 0 or less gives 0.
  return recordSize > 0 ? long(st.st_size / recordSize) : 0;
}

std::string WordLengthSubfolder(int length) {
  static const char kTable[] = "11111111112222222333333333333333333";
  // The length is clamped to 1..35 so that any value indexes the 35-character table.
  if (length < 1) length = 1;
  if (length > 35) length = 35;
  return std::string(1, kTable[length - 1]) + "/";
}

}  // namespace px
