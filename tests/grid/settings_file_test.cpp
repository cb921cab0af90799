#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation_fixture.h"
#include "grid/settings_file.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

namespace {

class SettingsFile : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    exeDir = tmp.path + "EXE/";
    MakeDirs(exeDir);
    SetExecutablePathForTests(exeDir + "Parolix1");
  }
  ino_t Inode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
  }
  std::string exeDir;
};

TEST_F(SettingsFile, KeysAreFoundWithoutRegardToCase) {
  WriteFile(exeDir + "PAROLIX.Ini",
            "commento senza uguale\ninstalldirdati=/dati/\nInstallDirDati=/secondo/\nSitoWebPx=a=b\n");
  EXPECT_EQ(ReadIniValue("PAROLIX.Ini", "InstallDirDati"), "/dati/");  // the first line wins
  EXPECT_EQ(ReadIniValue("PAROLIX.Ini", "SITOWEBPX"), "a=b");          // the value is all after the first "="
  EXPECT_EQ(ReadIniValue("PAROLIX.Ini", "EMailPx"), "");
  EXPECT_EQ(ReadIniValue("PAROLIX.Ini", "commento senza uguale"), "");
  EXPECT_TRUE(messages.boxes.empty());
  // Reading left the file with CR LF line ends and the same lines.
  EXPECT_EQ(ReadFile(exeDir + "PAROLIX.Ini"),
            "commento senza uguale\r\ninstalldirdati=/dati/\r\nInstallDirDati=/secondo/\r\nSitoWebPx=a=b\r\n");
  // A file already in that form is not written again.
  ino_t before = Inode(exeDir + "PAROLIX.Ini");
  ReadIniValue("PAROLIX.Ini", "InstallDirDati");
  EXPECT_EQ(Inode(exeDir + "PAROLIX.Ini"), before);
}

TEST_F(SettingsFile, WritingKeepsTheFilesSpellingAndAddsAMissingKey) {
  WriteFile(exeDir + "PAROLIX1.Ini", "cbparschx=False\r\nAltro=1\r\n");
  EXPECT_TRUE(WriteIniValue("PAROLIX1.Ini", "CBParSchX", "True"));
  EXPECT_TRUE(WriteIniValue("PAROLIX1.Ini", "Indice_archivi_per_schema_creato", "False"));
  EXPECT_EQ(ReadFile(exeDir + "PAROLIX1.Ini"),
            "cbparschx=True\r\nAltro=1\r\nIndice_archivi_per_schema_creato=False\r\n");
  EXPECT_TRUE(messages.boxes.empty());
  // A value is one line: what follows a line break is not written.
  EXPECT_TRUE(WriteIniValue("PAROLIX1.Ini", "Altro", "2\r\nInstallDirDati=/altrove/"));
  EXPECT_EQ(ReadIniValue("PAROLIX1.Ini", "Altro"), "2");
  EXPECT_EQ(ReadIniValue("PAROLIX1.Ini", "InstallDirDati"), "");
}

TEST_F(SettingsFile, TextIsWindows1252OnDisk) {
  WriteFile(exeDir + "PAROLIX2.Ini", "Nome=citt\xE0\r\n");
  EXPECT_EQ(ReadIniValue("PAROLIX2.Ini", "Nome"), "città");
  EXPECT_TRUE(WriteIniValue("PAROLIX2.Ini", "Nome", "perché €"));
  EXPECT_EQ(ReadFile(exeDir + "PAROLIX2.Ini"), "Nome=perch\xE9 \x80\r\n");
}

TEST_F(SettingsFile, AFileCopiedUnderAnotherCaseIsUsedAndKeepsItsName) {
  WriteFile(exeDir + "parolix4.ini", "Chiave=1\r\n");
  EXPECT_EQ(ReadIniValue("PAROLIX4.Ini", "chiave"), "1");
  EXPECT_TRUE(WriteIniValue("PAROLIX4.Ini", "Chiave", "2"));
  EXPECT_EQ(ReadFile(exeDir + "parolix4.ini"), "Chiave=2\r\n");
  EXPECT_FALSE(FileExists(exeDir + "PAROLIX4.Ini"));
}

// A settings file that holds a password is written for its owner alone;
// without one it follows the umask like every other file.
TEST_F(SettingsFile, AFileHoldingAPasswordIsWrittenForItsOwnerAlone) {
  const mode_t kept = ::umask(022);
  auto mode = [&] {
    struct stat st {};
    ::stat((exeDir + "PAROLIX.Ini").c_str(), &st);
    return st.st_mode & 0777;
  };
  WriteFile(exeDir + "PAROLIX.Ini", "SMTPPx=posta\r\nPasswordEMailPx=\r\n");
  ASSERT_TRUE(WriteIniValue("PAROLIX.Ini", "EMailPx", "io@example.org"));
  EXPECT_EQ(mode(), 0644u);
  ASSERT_TRUE(WriteIniValue("PAROLIX.Ini", "PasswordEMailPx", "Segreta7"));
  EXPECT_EQ(mode(), 0600u);
  ASSERT_TRUE(WriteIniValue("PAROLIX.Ini", "SMTPPx", "altra"));
  EXPECT_EQ(mode(), 0600u);
  // A database connection's password counts as well.
  ASSERT_TRUE(WriteIniValue("PAROLIX.Ini", "PasswordEMailPx", ""));
  EXPECT_EQ(mode(), 0644u);
  ASSERT_TRUE(WriteIniValue("PAROLIX.Ini", "PxAlias2_18_Password", "db"));
  EXPECT_EQ(mode(), 0600u);
  ::umask(kept);
}

TEST_F(SettingsFile, AMissingFileIsReportedAndNotCreated) {
  EXPECT_EQ(ReadIniValue("PAROLIX.Ini", "InstallDirDati"), "");
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().title, "Errore!!");
  EXPECT_EQ(messages.last().text, "File non trovato: \n\r" + exeDir + "PAROLIX.Ini");
  EXPECT_FALSE(WriteIniValue("PAROLIX.Ini", "InstallDirDati", "/x/"));
  EXPECT_EQ(messages.boxes.size(), 2u);
  EXPECT_FALSE(FileExists(exeDir + "PAROLIX.Ini"));
}

// A FIFO or a folder standing as a settings file: nothing waits on it, the
// box says the file cannot be opened, and no write replaces it.
TEST_F(SettingsFile, AFifoOrAFolderAsTheFileIsReportedAndKept) {
  for (const char* name : {"PAROLIX.Ini", "PAROLIX1.Ini", "PAROLIX2.Ini", "PAROLIX4.Ini"}) {
    SCOPED_TRACE(name);
    const std::string path = exeDir + name;
    const bool fifo = std::string(name) != "PAROLIX4.Ini";
    ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
    messages.boxes.clear();
    EXPECT_EQ(ReadIniValue(name, "InstallDirDati"), "");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().title, "Errore!!");
    EXPECT_EQ(messages.last().text, "Impossibile aprire il file: \n\r" + path);
    EXPECT_FALSE(WriteIniValue(name, "InstallDirDati", "/x/"));
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
  }
}

}  // namespace
