/*
 * Checks how the program identity is taken from the executable path and how every folder follows
 * from the program folder and InstallDirDati. FoundationTest resets the shared state around each
 * test, so FD() starts clean each time. ComputeProgramIdentity and InitDataPaths are checked
 * through the fields they fill.
 */
#include <gtest/gtest.h>

#include "foundation_fixture.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

namespace {

using FolderLayout = FoundationTest;

// The name is uppercased, and ".EXE" is added only when there is no extension. The digit is the
// character before the dot: "Parolix" gives 'X'. Only a full name of the form PAROLIXn.EXE selects
// a program, so "COPY1.EXE" and "PAROLIX1.BIN" both carry '1' but select none.
TEST_F(FolderLayout, ProgramIdentityComesFromTheExecutablesPath) {
  const struct {
    const char* exe;
    const char* programFolder;
    const char* name;
    char digit;
    int program;  // 0: none of the per-program branches
  } cases[] = {
      {"/opt/Prog/Px/EXE/Parolix1", "/opt/Prog/Px/", "PAROLIX1.EXE", '1', 1},
      {"/opt/Px/Exe/parolix2", "/opt/Px/", "PAROLIX2.EXE", '2', 2},
      {"/opt/Px/exe/PAROLIX4.EXE", "/opt/Px/", "PAROLIX4.EXE", '4', 4},
      {"/opt/Px/EXE/Parolix", "/opt/Px/", "PAROLIX.EXE", 'X', 0},
      {"/opt/Px/EXE/COPY1.EXE", "/opt/Px/", "COPY1.EXE", '1', 0},
      {"/opt/Px/EXE/Parolix1.bin", "/opt/Px/", "PAROLIX1.BIN", '1', 0},
      // No EXE folder: the program folder is the executable's own.
      {"/opt/Px/bin/Parolix1", "/opt/Px/bin/", "PAROLIX1.EXE", '1', 1},
      // Only a whole "EXE" folder is taken off.
      {"/opt/EXEMPIO/EXE/Parolix4", "/opt/EXEMPIO/", "PAROLIX4.EXE", '4', 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    ComputeProgramIdentity(c.exe);
    EXPECT_EQ(FD().ProgramFolder, c.programFolder);
    EXPECT_EQ(FD().RunningExeName, c.name);
    EXPECT_EQ(FD().ProgramDigit, c.digit);
    EXPECT_EQ(IsProgram1(), c.program == 1);
    EXPECT_EQ(IsProgram2(), c.program == 2);
    EXPECT_EQ(IsProgram4(), c.program == 4);
  }
}

TEST_F(FolderLayout, FoldersComeFromTheProgramFolderAndInstallDirDati) {
  const std::string install = tmp.path + "Px/";
  MakeDirs(install + "EXE/");
  WriteFile(install + "EXE/PAROLIX.Ini",
            "InstallDirDati=/srv/dati\r\nEMailPx=px@example.org\r\nSMTPPx=smtp.example.org\r\n"
            "SitoWebPx=https://example.org/\r\n");
  SetExecutablePathForTests(install + "EXE/Parolix1");
  // These archive pairs must be set before InitDataPaths, which builds the archive folders from
  // them. "cc" comes back uppercased, giving "/srv/dati/Dati/N/CC/".
  FD().ArchiveKindX = "N/";
  FD().ArchiveCodeX = "cc";
  FD().ArchiveKindY = "C/";
  FD().ArchiveCodeY = "ds";
  InitDataPaths();
  const auto& f = FD();
  EXPECT_EQ(f.RunningExeName, "PAROLIX1.EXE");
  EXPECT_EQ(f.ProgramFolder, install);
  // InstallDirDati "/srv/dati" gains the trailing '/'. Batch, Schemi, Icone and Sound sit under
  // the program folder, and the Dati folders sit under this root.
  EXPECT_EQ(f.DataRoot, "/srv/dati/");  // a folder always ends in '/'
  EXPECT_EQ(f.ArchiveCodeX, "CC");
  EXPECT_EQ(f.AcrossArchiveFolder, "/srv/dati/Dati/N/CC/");
  EXPECT_EQ(f.DownArchiveFolder, "/srv/dati/Dati/C/DS/");
  EXPECT_EQ(f.BatchFolder, install + "Batch/");
  EXPECT_EQ(f.SchemiFolder, install + "Schemi/");
  EXPECT_EQ(f.PerGridFolder, "/srv/dati/Dati/C/DS/");
  EXPECT_EQ(f.DatabaseFolder, "/srv/dati/Dati/C/DB/");
  EXPECT_EQ(f.DefinitionFilesFolder, "/srv/dati/Dati/C/DD/");
  EXPECT_EQ(f.WorkFolder, "/srv/dati/Dati/C/DW/");
  EXPECT_EQ(f.FolderDI, "/srv/dati/Dati/C/DI/");
  EXPECT_EQ(f.IconFolder, install + "Icone/");
  EXPECT_EQ(f.SoundFolder, install + "Sound/");
  EXPECT_TRUE(messages.boxes.empty());

  // The contact fields are filled only by this separate call, not by InitDataPaths.
  ReadContactSettings();
  EXPECT_EQ(f.ContactMailAccount, "px@example.org");
  EXPECT_EQ(f.ContactSmtpServer, "smtp.example.org");
  EXPECT_EQ(f.ContactWebSite, "https://example.org/");
}

TEST_F(FolderLayout, AnEmptyInstallDirDatiIsSaidAndTheInstalledTreesDataRootUsed) {
  const std::string install = tmp.path + "Parolix/";
  MakeDirs(install + "EXE/");
  WriteFile(install + "EXE/PAROLIX.Ini", "InstallDirDati=\r\nEMailPx=\r\n");
  SetExecutablePathForTests(install + "EXE/Parolix2");
  InitDataPaths();
  // With no InstallDirDati, the root is "ParolixDati/" beside the "Parolix/" install folder under
  // tmp.path. The program folders are unaffected.
  EXPECT_EQ(FD().DataRoot, tmp.path + "ParolixDati/");
  EXPECT_EQ(FD().PerGridFolder, tmp.path + "ParolixDati/Dati/C/DS/");
  EXPECT_EQ(FD().SchemiFolder, install + "Schemi/");
  ASSERT_EQ(messages.boxes.size(), 1u);
  // The program carries on: a notice, not an error.
  EXPECT_EQ(messages.last().kind, MsgKind::Notice);
  EXPECT_EQ(messages.last().title, "Informazione");
  EXPECT_EQ(messages.last().text, "InstallDirDati di PAROLIX.Ini è vuoto: si usa la cartella dei dati " +
                                      tmp.path + "ParolixDati/");
  InitDataPaths();  // said once a run
  EXPECT_EQ(messages.boxes.size(), 1u);
}

}  // namespace
