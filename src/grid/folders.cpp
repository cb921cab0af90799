#include "grid/folders.h"

#include <algorithm>
#include <cctype>

#include "grid/settings_file.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/program_state.h"
#include "platform/process.h"

namespace px {
namespace {
std::string WithSlash(std::string f) {
  std::replace(f.begin(), f.end(), '\\', '/');
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}
}  // namespace

Folders& FD() { return UnitState<Folders>(); }
void ResetFolders() { FD() = Folders(); }

bool IsProgram1() { return FD().RunningExeName == "PAROLIX1.EXE"; }
bool IsProgram2() { return FD().RunningExeName == "PAROLIX2.EXE"; }
bool IsProgram4() { return FD().RunningExeName == "PAROLIX4.EXE"; }
bool IsSuiteProgram() { return IsProgram1() || IsProgram2() || IsProgram4(); }

void ComputeProgramIdentity(const std::string& exePath) {
  auto& f = FD();
  auto slash = exePath.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string("./") : exePath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
  std::string upper = name;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  // Linux executables carry no extension: "Parolix1" runs as "PAROLIX1.EXE".
  if (upper.find('.') == std::string::npos) upper += ".EXE";
  f.RunningExeName = upper;
  auto dot = upper.find('.');
  f.ProgramDigit = dot > 0 ? upper[dot - 1] : 0;
  // The programs live in the EXE sub-folder of the installation folder.
  std::string pf = folder;
  for (const char* e : {"/EXE/", "/Exe/", "/exe/"}) {
    auto p = pf.find(e);
    if (p != std::string::npos) {
      pf.erase(p + 1, 4);
      break;
    }
  }
  f.ProgramFolder = WithSlash(pf);
}

std::string ArchiveFolderOf(const std::string& kind, const std::string& code) {
  // No code (the list of archive codes could not be read): the kind's folder,
  // not a path with an empty name in it.
  return FD().DataRoot + "Dati/" + kind + (code.empty() ? "" : code + "/");
}

std::string EmptyDataRootText(const std::string& dataRoot) {
  return std::string("InstallDirDati di ") + kSuiteIni + " è vuoto: si usa la cartella dei dati " + dataRoot;
}

void InitDataPaths() {
  auto& f = FD();
  for (std::string* code : {&f.ArchiveCodeX, &f.ArchiveCodeY})
    for (char& c : *code) c = char(std::toupper(static_cast<unsigned char>(c)));
  ComputeProgramIdentity(ExecutablePath());
  f.DataRoot = WithSlash(ReadIniValue(kSuiteIni, "InstallDirDati"));
  // A settings file that is there without the data root: every data folder
  // would hang from the current folder, so the installed tree's own data
  // root, beside the installation folder, stands in. (A missing settings
  // file has been reported by its reader.)
  if (f.DataRoot.empty() && FileExistsAnyCase(SettingsFolder() + kSuiteIni)) {
    f.DataRoot = f.ProgramFolder.substr(0, f.ProgramFolder.size() - 1) + "Dati/";
    if (!f.EmptyDataRootSaid) {
      f.EmptyDataRootSaid = true;
      // The program carries on: a notice, not an error.
      ShowNotice(EmptyDataRootText(f.DataRoot));
    }
  }
  const std::string dati = f.DataRoot + "Dati/";
  f.AcrossArchiveFolder = ArchiveFolderOf(f.ArchiveKindX, f.ArchiveCodeX);
  f.DownArchiveFolder = ArchiveFolderOf(f.ArchiveKindY, f.ArchiveCodeY);
  f.BatchFolder = f.ProgramFolder + "Batch/";
  f.SchemiFolder = f.ProgramFolder + "Schemi/";
  f.PerGridFolder = dati + "C/DS/";
  f.DatabaseFolder = dati + "C/DB/";
  f.DefinitionFilesFolder = dati + "C/DD/";
  f.WorkFolder = dati + "C/DW/";
  f.FolderDI = dati + "C/DI/";
  f.IconFolder = f.ProgramFolder + "Icone/";
  f.SoundFolder = f.ProgramFolder + "Sound/";
}

void ReadContactSettings() {
  auto& f = FD();
  const SettingsFile ini(kSuiteIni);
  f.ContactMailAccount = ini.Value("EMailPx");
  f.ContactSmtpServer = ini.Value("SMTPPx");
  f.ContactWebSite = ini.Value("SitoWebPx");
}

std::string ResolveVirtualStorePath(const std::string& path) { return path; }

std::string EditorSettingsFile() { return std::string("PAROLIX") + FD().ProgramDigit + ".Ini"; }

}  // namespace px
