/*
 * Checks at start that the data folders exist, from the root down, and finds the first one that
 * does not. ShowMissingDataFolder reports that folder with a beep and an error box; the box names
 * the folder and the command that lays the data out again.
 */
#include "grid/missing_data.h"

#include "grid/folders.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

std::string MissingDataFolder() {
  const auto& f = FD();
  const std::string dati = f.DataRoot + "Dati/";
  // An empty InstallDirDati makes the folders relative: the root is then
  // the current folder, which exists.
  for (const std::string& folder :
       {f.DataRoot, dati, dati + "C/", f.PerGridFolder, f.DatabaseFolder})
    if (!folder.empty() && !DirExists(folder)) return folder;
  return {};
}

std::string MissingDataFolderText(const std::string& folder) {
  return "Manca la cartella dei dati:\n\r" + folder +
         "\n\r\n\rIl programma termina. La cartella con i dati iniziali\n\r"
         "si prepara di nuovo con il comando\n\r"
         "bash scripts/run.sh\n\r"
         "nella cartella del progetto Parolix.";
}

bool ShowMissingDataFolder() {
  const std::string folder = MissingDataFolder();
  if (folder.empty()) return false;
  Beep();
  // Returns true only after the box has been shown, so the caller knows a folder is missing.
  ShowErrorBox(MissingDataFolderText(folder));
  return true;
}

}  // namespace px
