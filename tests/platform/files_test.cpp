#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>
#include <set>

#include <QByteArray>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "test_support.h"

using namespace px;
using pxtest::ReadFile;
using pxtest::TempDir;
using pxtest::WriteFile;

namespace {

int Entries(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
  return n;
}

TEST(Files, FilesCopiedFromWindowsAreFoundUnderAnotherCase) {
  TempDir tmp;
  WriteFile(tmp.file("PxOrdLetIt.DAT"), "x");
  EXPECT_EQ(FindFileAnyCase(tmp.file("PxOrdLetIt.DAT")), tmp.file("PxOrdLetIt.DAT"));
  EXPECT_EQ(FindFileAnyCase(tmp.file("PXORDLETIT.dat")), tmp.file("PxOrdLetIt.DAT"));
  EXPECT_EQ(FindFileAnyCase(tmp.file("Manca.dat")), tmp.file("Manca.dat"));
  EXPECT_EQ(FileSize(tmp.file("pxordletit.dat")), 1);
  EXPECT_EQ(FileSize(tmp.file("Manca.dat")), -1);
  EXPECT_EQ(ReadWholeFile(tmp.file("pxordletit.dat")), std::optional<std::string>("x"));
  EXPECT_FALSE(ReadWholeFile(tmp.file("Manca.dat")));
}

TEST(Files, AReplacedFileIsWrittenBesideAndRenamedOverIt) {
  TempDir tmp;
  const std::string path = tmp.file("PAROLIX1.Ini");
  WriteFile(path, "vecchio");
  ASSERT_TRUE(WriteFileAtomically(path, "nuovo"));
  EXPECT_EQ(ReadFile(path), "nuovo");
  EXPECT_EQ(Entries(tmp.path), 1);  // no work file left beside it

  // A failure leaves the old file (here a folder in the way) whole and nothing beside it.
  std::filesystem::create_directory(tmp.file("cartella"));
  WriteFile(tmp.file("cartella/dentro"), "x");
  EXPECT_FALSE(WriteFileAtomically(tmp.file("cartella"), "nuovo"));
  EXPECT_EQ(ReadFile(tmp.file("cartella/dentro")), "x");
  EXPECT_EQ(Entries(tmp.path), 2);

  errno = 0;
  EXPECT_FALSE(WriteFileAtomically(tmp.path + "manca/f.txt", "x"));
  EXPECT_EQ(IoErrorText(errno), "File not found");
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Every file written follows the umask, a new one and one that replaces a
// file of another mode alike; a file for its owner alone is 0600 from the
// start whatever the umask.
TEST(Files, WrittenFilesFollowTheUmaskAndASecretIsTheOwnersAlone) {
  TempDir tmp;
  const mode_t kept = ::umask(027);
  struct Writer {
    const char* name;
    std::function<bool(const std::string&, FileReaders)> write;
  } writers[] = {
      {"whole file", [](const std::string& p, FileReaders r) { return WriteFileAtomically(p, "x", false, r); }},
      {"durable", [](const std::string& p, FileReaders r) { return WriteFileAtomically(p, "x", true, r); }},
      {"text lines", [](const std::string& p, FileReaders r) { return WriteTextLines(p, {"a", "b"}, r); }},
      {"replacing file", [](const std::string& p, FileReaders r) {
         ReplacingFile f(p, r);
         return f.fd() >= 0 && ::write(f.fd(), "x", 1) == 1 && f.Commit();
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    const std::string path = tmp.file(std::string(w.name) + ".txt");
    ASSERT_TRUE(w.write(path, FileReaders::ByUmask));
    EXPECT_EQ(ModeOf(path), 0640u);
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(w.write(path, FileReaders::ByUmask));
    EXPECT_EQ(ModeOf(path), 0640u);
    ::umask(0);
    ASSERT_TRUE(w.write(path, FileReaders::OwnerOnly));
    EXPECT_EQ(ModeOf(path), 0600u);
    ::umask(027);
  }
  ::umask(kept);
}

// Names in the folder beside the target, the target itself left out.
std::set<std::string> Beside(const TempDir& tmp, const std::string& target) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path))
    if (e.path().filename() != target) out.insert(e.path().filename());
  return out;
}

void MakeOld(const std::string& path) {
  struct timespec times[2] = {{1, 0}, {1, 0}};  // 1970
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(Files, AKilledSaveLeavesATemporaryFileThatTheNextSaveRemoves) {
  TempDir tmp;
  const std::string path = tmp.file("PAROLIX.Ini");
  WriteFile(path, "vecchio");
  // A save killed midway: its process ends without renaming or removing.
  pid_t child = ::fork();
  if (child == 0) {
    ReplacingFile file(path);
    (void)!::write(file.fd(), "mezzo", 5);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  auto killed = Beside(tmp, "PAROLIX.Ini");
  ASSERT_EQ(killed.size(), 1u);
  MakeOld(tmp.file(*killed.begin()));
  // Names that are no temporary file of this target stay; so does the
  // temporary file of a save still in progress, however old.
  for (const char* name : {"PAROLIX.Ini.bak", "PAROLIX.Ini.~pxZOE4BAX", "ALTRO.Ini.~pxZOE4BA"})
    WriteFile(tmp.file(name), "x");
  ReplacingFile inProgress(path);
  auto live = Beside(tmp, "PAROLIX.Ini");
  for (const auto& n : killed) live.erase(n);
  for (const char* name : {"PAROLIX.Ini.bak", "PAROLIX.Ini.~pxZOE4BAX", "ALTRO.Ini.~pxZOE4BA"})
    live.erase(name);
  ASSERT_EQ(live.size(), 1u);
  MakeOld(tmp.file(*live.begin()));

  ASSERT_TRUE(WriteFileAtomically(path, "nuovo"));
  EXPECT_EQ(ReadFile(path), "nuovo");
  EXPECT_EQ(Beside(tmp, "PAROLIX.Ini"),
            (std::set<std::string>{"PAROLIX.Ini.bak", "PAROLIX.Ini.~pxZOE4BAX", "ALTRO.Ini.~pxZOE4BA",
                                   *live.begin()}));
  // A fresh temporary file may belong to a save that has not locked it yet.
  WriteFile(tmp.file("PAROLIX.Ini.~pxQ1W2E3"), "x");
  ASSERT_TRUE(WriteFileAtomically(path, "ancora"));
  EXPECT_TRUE(FileExists(tmp.file("PAROLIX.Ini.~pxQ1W2E3")));
}

// Only the suite's own temporary files, by their mark, are leftovers: a
// user's copies named like the target and six more letters survive every
// save and every cleaning, and a FIFO under a temporary file's name holds
// neither up.
TEST(Files, OnlyTheSuitesOwnTemporaryFilesAreEverRemoved) {
  TempDir tmp;
  const std::string target = "PxSche00.pxs";
  const std::vector<std::string> users = {
      "PxSche00.pxs.backup", "PxSche00.pxs.giugno", "PxSche00.pxs.2024ag", "PxSche00.pxs.copia1",
      "PxSche00.pxs~pxA1b2C3", "PxSche00.pxs.~pxA1b2C", "PxSche00.pxs.~px-1b2C3", "PxSche00.pxs.~pxA1b2C3.txt"};
  const std::vector<std::string> fifos = {"PxSche00.pxs.fifo01", "PxSche00.pxs.~pxFifo01"};
  for (const bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "a start's cleaning" : "a save");
    for (const auto& e : std::filesystem::directory_iterator(tmp.path)) std::filesystem::remove_all(e.path());
    WriteFile(tmp.file(target), "vecchio");
    for (const auto& name : users) WriteFile(tmp.file(name), "mio");
    for (const auto& name : fifos) ASSERT_EQ(::mkfifo(tmp.file(name).c_str(), 0600), 0);
    std::filesystem::create_directory(tmp.file(target + ".~pxCartel"));
    WriteFile(tmp.file(target + ".~pxCartel/mio"), "mio");
    // What a killed save of the suite left.
    WriteFile(tmp.file(target + ".~pxK1lled"), "mezzo");
    for (const auto& e : std::filesystem::directory_iterator(tmp.path)) MakeOld(e.path());
    EXPECT_TRUE(IsTemporaryFileName(target + ".~pxK1lled"));
    EXPECT_EQ(TemporaryFileTarget(target + ".~pxK1lled"), target);
    for (const auto& name : users) EXPECT_FALSE(IsTemporaryFileName(name)) << name;
    if (atStart) RemoveStaleTempFiles(tmp.file(target), 0);
    else ASSERT_TRUE(WriteFileAtomically(tmp.file(target), "nuovo"));
    for (const auto& name : users) EXPECT_EQ(ReadFile(tmp.file(name)), "mio") << name;
    for (const auto& name : fifos) EXPECT_TRUE(std::filesystem::is_fifo(tmp.file(name))) << name;
    EXPECT_EQ(ReadFile(tmp.file(target + ".~pxCartel/mio")), "mio");
    EXPECT_FALSE(std::filesystem::exists(tmp.file(target + ".~pxK1lled")));
    EXPECT_EQ(Entries(tmp.path), int(users.size() + fifos.size()) + 2);
  }
}

// Writes of many files into one folder read its listing once: a leftover
// seen there goes with the first later write of its own target.
TEST(Files, ALeftoverListedByAnotherTargetsWriteGoesWithItsOwn) {
  TempDir tmp;
  WriteFile(tmp.file("B.Dat.~pxk1l2m3"), "mezzo");
  MakeOld(tmp.file("B.Dat.~pxk1l2m3"));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(WriteFileAtomically(tmp.file("A" + std::to_string(i) + ".Dat"), "x"));
  EXPECT_TRUE(FileExists(tmp.file("B.Dat.~pxk1l2m3")));
  ASSERT_TRUE(WriteFileAtomically(tmp.file("B.Dat"), "nuovo"));
  EXPECT_FALSE(FileExists(tmp.file("B.Dat.~pxk1l2m3")));
  EXPECT_EQ(Entries(tmp.path), 51);
}

TEST(Files, TextLinesAcceptCrLfAndLfAndAreWrittenWithCrLf) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR stays in its line
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
  TempDir tmp;
  ASSERT_TRUE(WriteTextLines(tmp.file("t.txt"), {"uno", "", "tre"}));
  EXPECT_EQ(ReadFile(tmp.file("t.txt")), "uno\r\n\r\ntre\r\n");
  EXPECT_EQ(*ReadTextLines(tmp.file("t.txt")), (std::vector<std::string>{"uno", "", "tre"}));
}

TEST(Files, ErrnoValuesBecomeTheRunTimeErrorTexts) {
  EXPECT_EQ(IoErrorText(ENOENT), "File not found");
  EXPECT_EQ(IoErrorText(ENOTDIR), "File not found");
  EXPECT_EQ(IoErrorText(EBUSY), "I/O error 32");
  EXPECT_EQ(IoErrorText(EACCES), "Invalid filename");
  EXPECT_EQ(IoErrorText(EISDIR), "Invalid filename");
}

TEST(Cp1252, TextOnDiskIsWindows1252) {
  EXPECT_EQ(Utf8ToCp1252("città € perché"), "citt\xE0 \x80 perch\xE9");
  EXPECT_EQ(Cp1252ToUtf8("citt\xE0 \x80 perch\xE9"), "città € perché");
  EXPECT_EQ(Utf8ToCp1252("→"), "?");
  // Every byte comes back as it was.
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

}  // namespace

// The suite's temporary folder is private whatever was left in its place:
// anything under its name that the suite did not make (a folder open to
// others, a file, a symlink) is refused as it is, never followed nor
// emptied, and the user's own folder under the home folder serves.
TEST(Files, TheSuiteTemporaryFolderIsPrivate) {
  TempDir tmp, fallbackHome;
  const QByteArray oldTmp = qgetenv("TMPDIR"), oldHome = qgetenv("HOME");
  qputenv("TMPDIR", QByteArray::fromStdString(tmp.path));
  qputenv("HOME", QByteArray::fromStdString(fallbackHome.path));
  const std::string name = tmp.path + "Parolix-" + std::to_string(getuid());
  const std::string elsewhere = tmp.path + "elsewhere/";
  auto isPrivateDir = [](const std::string& folder) {
    struct stat st;
    return ::lstat(folder.substr(0, folder.size() - 1).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           (st.st_mode & 0777) == 0700 && st.st_uid == getuid();
  };
  const struct {
    const char* what;
    std::function<void()> plant;
    std::string kept;  // a file of the planted thing that stays ("" for none)
  } cases[] = {
      {"missing", [] {}, ""},
      {"a symlink to an open folder",
       [&] {
         std::filesystem::create_directory(elsewhere);
         chmod(elsewhere.c_str(), 0777);
         WriteFile(elsewhere + "Altro.txt", "x");
         symlink(elsewhere.c_str(), name.c_str());
       },
       name + "/Altro.txt"},
      {"a file", [&] { WriteFile(name, "x"); }, name},
      {"a folder open to others",
       [&] {
         std::filesystem::create_directory(name);
         chmod(name.c_str(), 0777);
         WriteFile(name + "/Mio.txt", "x");
       },
       name + "/Mio.txt"},
      {"a user's folder readable by others",
       [&] {
         std::filesystem::create_directory(name);
         chmod(name.c_str(), 0755);
         WriteFile(name + "/Mio.txt", "x");
       },
       name + "/Mio.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(name);
    std::filesystem::remove_all(elsewhere);
    c.plant();
    const std::string folder = SuiteTempFolder();
    EXPECT_TRUE(isPrivateDir(folder));
    EXPECT_EQ(Entries(folder), 0);
    EXPECT_TRUE(IsPrivateFolder(folder));
    if (c.kept.empty()) {
      EXPECT_EQ(folder, name + "/");
      continue;
    }
    EXPECT_EQ(folder, fallbackHome.path + ".cache/Parolix/Temp/");
    EXPECT_EQ(ReadFile(c.kept), "x");
    // What was tried first, and why it was refused.
    std::vector<TriedTempFolder> tried;
    SuiteTempFolder(&tried);
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried[0].folder, name);
    EXPECT_EQ(tried[0].why.rfind("Cartella da correggere: " + name + "\n\r", 0), 0u) << tried[0].why;
    if (std::string(c.what) == "a user's folder readable by others")
      EXPECT_NE(tried[0].why.find("Non è privata (permessi 755)"), std::string::npos) << tried[0].why;
  }
  qputenv("HOME", oldHome);

  // Another user's folder under the name: left alone; the user's own folder
  // under the home folder serves, the same one each time.
  std::filesystem::remove_all(name);
  std::filesystem::create_directory(name);
  if (getuid() == 0 && chown(name.c_str(), 65534, 65534) == 0) {
    chmod(name.c_str(), 0777);
    TempDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path));
    const std::string folder = SuiteTempFolder();
    EXPECT_EQ(folder, home.path + ".cache/Parolix/Temp/");
    EXPECT_TRUE(isPrivateDir(folder));
    EXPECT_EQ(SuiteTempFolder(), folder);
    EXPECT_FALSE(IsPrivateFolder(name));
    struct stat st;
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    // No home of the user's own either: a fresh private folder for this
    // process, beside the name.
    const std::string taken = home.path + ".cache/Parolix";
    std::filesystem::remove_all(taken);
    std::filesystem::create_directory(taken);
    ASSERT_EQ(chown(taken.c_str(), 65534, 65534), 0);
    const std::string last = SuiteTempFolder();
    EXPECT_EQ(last.rfind(name + "-", 0), 0u) << last;
    EXPECT_TRUE(isPrivateDir(last));
    EXPECT_EQ(SuiteTempFolder(), last);
    qputenv("HOME", oldHome);
  }
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
}

namespace {

// Ways to "<tmp>home/.cache" planted under tmp: some no other account can
// change, the others failing at a folder or symlink on the way.
struct PlantedWay {
  const char* what;
  std::optional<WayFault::Kind> fault;  // none: usable
  std::string failing, via;             // where the fault is, and the symlink that leads there
  std::function<bool()> plant;          // false: the case cannot be set up here
};

std::vector<PlantedWay> PlantedWays(const std::string& tmp) {
  const std::string home = tmp + "home", open = tmp + "open", sticky = tmp + "sticky", other = tmp + "other";
  const bool root = getuid() == 0;
  auto dir = [](const std::string& p, mode_t mode) {
    std::filesystem::create_directories(p);
    chmod(p.c_str(), mode);
  };
  auto link = [home](const std::string& to) { return symlink(to.c_str(), (home + "/.cache").c_str()) == 0; };
  for (const std::string& p : {home, open, sticky, other, tmp + "mine"}) std::filesystem::remove_all(p);
  return {
      {"a plain home", {}, "", "", [=] { dir(home, 0755); return true; }},
      {".cache a symlink to a private folder of the user's", {}, "", "",
       [=] { dir(home, 0700); dir(tmp + "mine", 0700); return link("../mine"); }},
      {".cache a symlink into a sticky folder open to all", {}, "", "",
       [=] { dir(home, 0700); dir(sticky, 01777); dir(sticky + "/c", 0700); return link(sticky + "/c"); }},
      {".cache a symlink to a folder open to all", WayFault::OthersCanWrite, open, home + "/.cache",
       [=] { dir(home, 0700); dir(open, 0777); return link(open); }},
      {".cache a symlink into a folder open to all", WayFault::OthersCanWrite, open, home + "/.cache",
       [=] { dir(home, 0700); dir(open + "/c", 0700); chmod(open.c_str(), 0777); return link(open + "/c"); }},
      {".cache a symlink into a folder of another user's", WayFault::OtherOwner, other, home + "/.cache",
       [=] { dir(home, 0700); dir(other + "/c", 0755);
             return root && chown(other.c_str(), 65534, 65534) == 0 && link(other + "/c"); }},
      {"the home folder of mode 0775", WayFault::OthersCanWrite, home, "",
       [=] { dir(home, 0775); return true; }},
      {"a folder above the home open to all", WayFault::OthersCanWrite, open, home,
       [=] { dir(open + "/home", 0700); chmod(open.c_str(), 0777);
             return symlink((open + "/home").c_str(), home.c_str()) == 0; }},
      {".cache another user's", WayFault::OtherOwner, home + "/.cache", "",
       [=] { dir(home, 0700); dir(home + "/.cache", 0700);
             return root && chown((home + "/.cache").c_str(), 65534, 65534) == 0; }},
      {".cache a symlink of another user's", WayFault::OtherOwnersLink, home + "/.cache", "",
       [=] { dir(home, 0700); dir(tmp + "mine", 0700);
             return root && link("../mine") && lchown((home + "/.cache").c_str(), 65534, 65534) == 0; }},
      {"no home folder", WayFault::Missing, home, "", [] { return true; }},
  };
}

// Whether anything under dir, at any depth, has a name that starts so.
bool HoldsNameStarting(const std::string& dir, const std::string& start) {
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(start, 0) == 0) return true;
  return false;
}

}  // namespace

// The lock's folder under the home folder is used only when no other account
// can rename it away or redirect any folder on the way to it; else the fault
// names the folder on the way that failed.
TEST(Files, NoOtherAccountCanChangeTheWayToTheHomeSuiteFolder) {
  TempDir tmp;
  const std::string home = tmp.path + "home";
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home));
  for (const auto& c : PlantedWays(tmp.path)) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(tmp.path)) std::filesystem::remove_all(e.path());
    if (!c.plant()) continue;
    std::optional<WayFault> why;
    const std::string folder = HomeSuiteFolder(&why);
    if (!c.fault) {
      EXPECT_EQ(folder, home + "/.cache/Parolix/");
      EXPECT_FALSE(why);
      EXPECT_TRUE(IsPrivateFolder(folder));
      EXPECT_TRUE(OthersCannotChange(folder));
      continue;
    }
    EXPECT_EQ(folder, "");
    ASSERT_TRUE(why);
    EXPECT_EQ(why->kind, *c.fault);
    EXPECT_EQ(why->path, c.failing);
    EXPECT_EQ(why->via, c.via);
    EXPECT_FALSE(OthersCannotChange(home + "/.cache/Parolix"));
    // Nothing was made where another account could take it.
    EXPECT_FALSE(HoldsNameStarting(tmp.path, "Parolix"));
  }
  qputenv("HOME", oldHome);
  EXPECT_FALSE(OthersCannotChange(tmp.path + "missing"));
  EXPECT_FALSE(OthersCannotChange("relative"));
}

// The same ways as the system's temporary folder: the suite's temporary
// folder goes in it only where no other account can change the way to it;
// elsewhere nothing is made in it, and the user's own folder under a home
// of the user's serves.
TEST(Files, NoOtherAccountCanChangeTheWayToTheSuiteTemporaryFolder) {
  TempDir tmp, safeHome;
  const std::string base = tmp.path + "home/.cache", name = "Parolix-" + std::to_string(getuid());
  const QByteArray oldHome = qgetenv("HOME"), oldTmp = qgetenv("TMPDIR");
  qputenv("HOME", QByteArray::fromStdString(safeHome.path));
  qputenv("TMPDIR", QByteArray::fromStdString(base));
  for (const auto& c : PlantedWays(tmp.path)) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(tmp.path)) std::filesystem::remove_all(e.path());
    if (!c.plant()) continue;
    ::mkdir(base.c_str(), 0700);  // the temporary folder must be there; a planted one is kept
    const std::string folder = SuiteTempFolder();
    EXPECT_TRUE(IsPrivateFolder(folder)) << folder;
    // Qt names the temporary folder by where its symlinks lead.
    EXPECT_EQ(folder, c.fault ? safeHome.path + ".cache/Parolix/Temp/"
                              : std::filesystem::canonical(base).string() + "/" + name + "/");
    if (c.fault) EXPECT_FALSE(HoldsNameStarting(tmp.path, "Parolix"));
  }
  qputenv("HOME", oldHome);
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
}

// No temporary folder at all (the system's and the one under the home folder
// both fail the check): each folder tried is named with what to mend in it,
// nothing is made in either, and once a folder is mended it serves.
TEST(Files, WithoutATemporaryFolderEachFolderTriedIsNamedWithWhy) {
  TempDir tmp;
  const std::string open = tmp.path + "open", home = tmp.path + "home", uid = std::to_string(getuid());
  const QByteArray oldHome = qgetenv("HOME"), oldTmp = qgetenv("TMPDIR");
  qputenv("HOME", QByteArray::fromStdString(home));
  const struct {
    const char* what;
    std::string tmpdir;  // as TMPDIR names it
    std::string tmpWhy;  // the lines on it
  } cases[] = {
      {"a TMPDIR open to all", open,
       "Cartella: " + open + "/Parolix-" + uid + "\n\rCartella da correggere: " + open +
           "\n\rTutti gli utenti possono scriverci (permessi 777, senza il bit sticky)"},
      {"a TMPDIR that does not exist", tmp.path + "missing/",
       "Cartella: " + tmp.path + "missing/Parolix-" + uid + "\n\rCartella da correggere: " + tmp.path +
           "missing\n\rNon esiste."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& p : {open, home}) std::filesystem::remove_all(p);
    std::filesystem::create_directory(open);
    chmod(open.c_str(), 0777);
    std::filesystem::create_directory(home);
    chmod(home.c_str(), 0775);
    qputenv("TMPDIR", QByteArray::fromStdString(c.tmpdir));
    std::vector<TriedTempFolder> tried;
    EXPECT_EQ(SuiteTempFolder(&tried), "");
    ASSERT_EQ(tried.size(), 2u);
    EXPECT_EQ(tried[1].folder, home + "/.cache/Parolix/Temp");
    EXPECT_EQ(tried[1].why.rfind("Cartella da correggere: " + home + "\n\r", 0), 0u) << tried[1].why;
    // Every use fails: no relative path, no folder at the root.
    EXPECT_EQ(SuiteTempFolder(), "/dev/null/");
    const std::string text = NoSuiteTempFolderText("FDefSche.TXT");
    EXPECT_EQ(text.rfind("Manca una cartella temporanea privata: il file di lavoro FDefSche.TXT", 0), 0u) << text;
    EXPECT_NE(text.find(c.tmpWhy), std::string::npos) << text;
    EXPECT_NE(text.find("Cartella: " + home + "/.cache/Parolix/Temp\n\rCartella da correggere: " + home +
                        "\n\rGli utenti del gruppo "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Correggere una delle cartelle indicate e ripetere il comando."), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(open));
    EXPECT_TRUE(std::filesystem::is_empty(home));
  }
  // The home folder mended, as the box says: its folder serves at once.
  chmod(home.c_str(), 0700);
  EXPECT_EQ(NoSuiteTempFolderText("FDefSche.TXT"), "");
  EXPECT_EQ(SuiteTempFolder(), home + "/.cache/Parolix/Temp/");
  qputenv("HOME", oldHome);
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
}
