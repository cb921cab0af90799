#pragma once
// Program identity and the folder layout, computed at start-up from the
// running executable's path and "InstallDirDati" of "PAROLIX.Ini". Every
// folder ends in '/'.
#include <string>

namespace px {

struct Folders {
  std::string RunningExeName;  // "PAROLIX1.EXE" for program 1
  char ProgramDigit = 0;       // character before the first "."
  std::string ProgramFolder;   // installation folder (the executables live in its EXE/)
  std::string DataRoot;        // InstallDirDati
  bool EmptyDataRootSaid = false;  // an empty InstallDirDati was reported
  std::string AcrossArchiveFolder;  // "Dati X"
  std::string DownArchiveFolder;    // "Dati Y"
  std::string BatchFolder;
  std::string SchemiFolder;
  std::string PerGridFolder;          // DS
  std::string DatabaseFolder;         // DB
  std::string DefinitionFilesFolder;  // DD
  std::string WorkFolder;             // DW
  std::string FolderDI;               // DI
  std::string IconFolder;
  std::string SoundFolder;
  std::string GridFolder;          // grid files in use (set by the editor)
  std::string PreviousGridFolder;  // the editor's InitialDir

  // Archive choice: codes in capitals ("DS" the grid's own archives), kinds
  // "N/" ordinary, "R/" reversed, "C/" the grid's own archives.
  std::string ArchiveCodeX = "D1";
  std::string ArchiveCodeY = "D1";
  std::string ArchiveKindX = "N/";
  std::string ArchiveKindY = "N/";
  std::string ArchiveLabelX;
  std::string ArchiveLabelY;

  std::string ContactMailAccount;
  std::string ContactSmtpServer;
  std::string ContactWebSite;
};

Folders& FD();
void ResetFolders();

// Sets the program identity and every folder. An empty InstallDirDati (the
// settings file there) takes the installed tree's own data root, with a
// notice once per run (EmptyDataRootText).
void InitDataPaths();
std::string EmptyDataRootText(const std::string& dataRoot);
// The archive folder of a kind ("N/", "R/", "C/") and a code ("D1", "G1",
// "DS") under the data root: the one place that makes it.
std::string ArchiveFolderOf(const std::string& kind, const std::string& code);
// The identity part alone, from an executable path (used by InitDataPaths).
void ComputeProgramIdentity(const std::string& exePath);
// Reads EMailPx, SMTPPx and SitoWebPx of PAROLIX.Ini.
void ReadContactSettings();
// No per-user redirected copies exist on Linux: the path itself.
std::string ResolveVirtualStorePath(const std::string& path);

bool IsProgram1();
bool IsProgram2();
bool IsProgram4();
// Program 1, 2 or 4: a renamed executable takes no per-program branch.
bool IsSuiteProgram();

inline constexpr char kSuiteIni[] = "PAROLIX.Ini";

// "PAROLIX" + ProgramDigit + ".Ini", in the settings folder: the running
// program's own settings file (the grid editor's keys among them).
std::string EditorSettingsFile();

}  // namespace px
