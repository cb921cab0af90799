// TFrmDBP2 and its definitions table: opening it at start and the report
// when it cannot, the backup at the end, the statistics, and the export and
// import of the whole database file.
#include <QPushButton>
#include <array>

#include "definitions/definitions_file_copies.h"
#include "definitions/definitions_statistics.h"
#include "definitions/missing_words.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/ui/statistics_dialog.h"
#include "grid/activity_log.h"
#include "grid/database_check.h"
#include "grid/db_connection.h"
#include "grid/error_mail.h"
#include "grid/folders.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"

namespace px {

namespace {

// A name typed other than PxDBDefPar.mdb: the copy keeps its own name, in
// the folder chosen.
std::string OtherNameText(const std::string& chosenPath) {
  if (UpperAscii(chosenPath) == UpperAscii(DatabaseFileInFolderOf(chosenPath))) return {};
  return "\n\r(La copia si chiama sempre " + std::string(kDefinitionsDatabaseFile) + ": il nome \"" +
         chosenPath.substr(chosenPath.rfind('/') + 1) + "\" non si usa.)";
}

}  // namespace

bool TFrmDBP2::OpenTable(const std::string& tableName) {
  tableName_ = tableName;
  std::string file = db_.DatabaseFile();
  fingerprint_ = file.empty() ? std::string() : DatabaseFingerprint(file);
  if (!db_.Open(tableName)) return false;
  DropPlaceholderRecords();
  ResetWords();
  LoadWindowFiles();
  if (words_->rowCount() > 0) ShowRecordAt(0);
  ShowState();
  // A server database has no file to copy.
  BSalvaDB->setEnabled(!file.empty());
  BRestoreDB->setEnabled(!file.empty());
  const bool perGrid = FD().ArchiveKindX == "C/";
  BStatist->setEnabled(!perGrid);
  BCercaParNoDef->setEnabled(!perGrid);
  return true;
}

void TFrmDBP2::ReportOpeningError() {
  Beep();
  ShowErrorBox(OpeningErrorText());
  InviaEMailDiErrore2(db_.LastError(), FD().DatabaseFolder + kDefinitionsDatabaseFile + "-", "-PxTDefPar-",
                      "B004", "");
}

std::string TFrmDBP2::OpeningErrorText() const {
  std::string text =
      db_.LastError() + "\n\r" + FD().DatabaseFolder + kDefinitionsDatabaseFile + "\n\r" + tableName_;
  // A file that is gone or lacks the table: where a copy can be taken from.
  const std::string file = db_.DatabaseFile();
  if (!file.empty() && (!FileExistsAnyCase(file) || db_.LastError().find("no such table") != std::string::npos))
    text += DatabaseCopyAdvice(file);
  return text;
}

bool TFrmDBP2::BackupWanted() const {
  if (!FlgBackUp) return false;
  std::string file = db_.DatabaseFile();
  return !file.empty() && DatabaseFingerprint(file) != fingerprint_;
}

void TFrmDBP2::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (state_ != EditState::Browse) PostRecord();
  const std::string file = db_.DatabaseFile();
  const bool opened = db_.IsOpen();
  db_.Close();
  if (!opened) return;
  SaveWindowFiles();
  if (BackupWanted()) {
    std::string kept, error;
    const std::string folder = FD().DatabaseFolder + kDefinitionsBackupFolder;
    if (!BackUpDefinitionsDatabase(file, folder, db_.TableName(), db_.RemovedWords(), &kept, &error)) {
      const std::string old = FindFileAnyCase(folder + kDefinitionsDatabaseFile);
      std::string text = "Copia automatica dell'archivio delle definizioni non fatta.\n\r" + error;
      text += FileExists(old) ? "\n\rLa copia automatica precedente è rimasta com'era:\n\r" + old
                              : std::string("\n\rNon c'è nessuna copia automatica: rimediare prima di chiudere "
                                            "di nuovo Parolix 2.");
      AppendActivityLog("Parolix 2 - " + text);
      Beep();
      ShowErrorBox(text);
    }
    if (!kept.empty()) {
      const std::string text = "La copia automatica precedente aveva parole che mancano nell'archivio delle "
                               "definizioni in uso: è tenuta da parte come:\n\r" + kept;
      AppendActivityLog("Parolix 2 - " + text);
      ShowNotice(text);
    }
  }
}

void TFrmDBP2::SetScanRunning(bool running) {
  BStatist->setEnabled(!running);
  BCercaParNoDef->setEnabled(!running);
  if (running) StopRequested = false;
}

void TFrmDBP2::ShowStatistics() {
  if (state_ != EditState::Browse && !PostRecord()) return;
  SetScanRunning(true);
  FlgBackUp = true;
  // Each length's stored words are counted on the archive's own words.
  std::unique_ptr<BaseArchiveWords> archive;
  if (!ArchivesRead([&] { archive = std::make_unique<BaseArchiveWords>(FD().AcrossArchiveFolder, 1); })) {
    SetScanRunning(false);
    return;
  }
  DefinitionsStatistics s = CountDefinitions(
      db_,
      [this] {
        PumpMessages();
        return StopRequested;
      },
      [&archive](const std::string& word) { return archive->Holds(word); });
  StopRequested = false;
  SetScanRunning(false);
  if (s.readError) {
    ReportReadError({});
    return;
  }
  if (!s.completed) return;
  if (isMinimized()) showNormal();
  std::array<int64_t, 36> counts{};
  if (links_.archiveWordCounts) counts = links_.archiveWordCounts();
  Beep();
  lastStatistics_ = StatisticsReport(s, counts);
  TDlg3P2 dlg(lastStatistics_, this);
  if (!MessageResponderInstalled()) dlg.exec();
}

void TFrmDBP2::ExportDatabase(const std::string& chosenPath) {
  if (state_ != EditState::Browse && !PostRecord()) return;
  const std::string target = DatabaseFileInFolderOf(chosenPath);
  if (IsDatabaseInUse(db_, chosenPath)) {
    Beep();
    ShowErrorBox("Esporta DB: il file del DB Definiz. non è stato copiato.\n\r" + DatabaseInUseText(db_));
    return;
  }
  // The copy is always named PxDBDefPar.mdb in the chosen folder: the
  // question names that file, the one the copy replaces, whatever was typed.
  if (FileExistsAnyCase(target)) {
    Beep();
    if (AskQuestion(FindFileAnyCase(target) + "\n\rFile già esistene.\n\rSostituire il File?" +
                    OtherNameText(chosenPath)) != mrYes)
      return;
  }
  std::string error;
  if (ExportDefinitionsDatabase(db_, chosenPath, &error))
    ShowNotice("Un File del DB Definiz. copiato:1\n\r1. PxDBDefPar.mdb" + OtherNameText(chosenPath));
  else {
    Beep();
    ShowErrorBox("Esporta DB: il file del DB Definiz. non è stato copiato.\n\r" + error);
  }
  ShowState();
}

void TFrmDBP2::ImportDatabase(const std::string& chosenPath) {
  if (state_ != EditState::Browse) CancelEdit();
  std::string kept, error;
  bool ok = ImportDefinitionsDatabase(db_, chosenPath, FD().DatabaseFolder + kDefinitionsBackupFolder,
                                      &kept, &error);
  if (ok) {
    // The new file is the one a later backup compares against.
    fingerprint_ = DatabaseFingerprint(db_.DatabaseFile());
    ShowNotice("Un File del DB Definiz. restorato:1\n\r1. PxDBDefPar.mdb" +
               (kept.empty() ? std::string() : "\n\rIl file sostituito è tenuto da parte come:\n\r" + kept));
  } else {
    Beep();
    ShowErrorBox("Importa DB: l'archivio delle definizioni non è stato sostituito, è rimasto com'era.\n\r" +
                 error);
  }
  ResetWords();
  if (words_->rowCount() > 0) ShowRecordAt(0);
  ShowState();
}

void TFrmDBP2::DropPlaceholderRecords() {
  // Nothing of this run is being made yet: a record that holds only a new
  // record's placeholder was left by a program that ended while it was
  // being made, and would hold the window on it. It goes, and the log says
  // which.
  for (const std::string& w : db_.PlaceholderOnlyWords())
    if (db_.Remove(w)) AppendActivityLog("Parolix 2 - Record senza definizione cancellato: " + w);
}

void TFrmDBP2::ResetWords() {
  bool failed = false;
  words_->Reset(db_.Words(&failed));
  if (failed) ReportReadError({});
}

}  // namespace px
