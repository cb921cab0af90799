// pxgridjob, program 4's schema 1 as a command-line instrument: it builds
// the grid's own archives and writes no grid file beside the grid it is
// given, nor leaves a work folder behind, however it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace pxtest {
namespace {

namespace fs = std::filesystem;

const QString kTool = QString(PX_BUILD_DIR) + "/tools/pxgridjob";
const std::string kGrid = std::string(PX_SAMPLES_DIR) + "/PxSche9x9.Esm";
// A run's lock in its work folder: the mark of the tool's own folders.
const std::string kLock = ".pxgridjob.lock";

// A data root whose base archives are the test data's.
void LayOutDataRoot(const std::string& root) {
  const std::string d1 = root + "Dati/N/D1/";
  fs::create_directories(d1);
  for (const auto& e : fs::directory_iterator(TestDataRoot() + "Dati/N/D1/"))
    fs::create_symlink(e.path(), d1 + e.path().filename().string());
}

// The tool on grid and root with TMPDIR set to temp.
void Start(QProcess& p, const std::string& grid, const std::string& root, const std::string& temp) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", QString::fromStdString(temp));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(kTool, {QString::fromStdString(grid), QString::fromStdString(root)});
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Writes bytes into the pipe once a reader opens it (within 10 s).
bool FeedPipe(const std::string& fifo, const std::string& bytes) {
  for (int k = 0; k < 1000; ++k, std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) continue;
    const bool whole = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return whole;
  }
  return false;
}

TEST(PxgridjobTool, WritesNoGridFileBesideTheGridItIsGiven) {
  TempDir dir;
  LayOutDataRoot(dir.path);
  // The user's start grid and another grid beside it, the one named.
  const std::string g = dir.path + "g/";
  fs::create_directories(g);
  fs::copy_file(std::string(PX_SAMPLES_DIR) + "/PxSche00.pxs", g + "PxSche00.pxs");
  fs::copy_file(std::string(PX_SAMPLES_DIR) + "/PxSche9x9.Esm", g + "mine.pxs");
  const std::string start = ReadFile(g + "PxSche00.pxs"), mine = ReadFile(g + "mine.pxs");

  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(kTool, {QString::fromStdString(g + "mine.pxs"), QString::fromStdString(dir.path)});
  ASSERT_TRUE(p.waitForStarted(5000) && p.waitForFinished(120000));
  const std::string out = p.readAll().toStdString();
  EXPECT_EQ(p.exitCode(), 0) << out;

  EXPECT_EQ(ReadFile(g + "PxSche00.pxs"), start);
  EXPECT_EQ(ReadFile(g + "mine.pxs"), mine);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(g)) ++files;
  EXPECT_EQ(files, 2) << "no PxSche09.pxs or other copy beside the grid";
  // The job did its work: the grid's own archives are there.
  EXPECT_TRUE(fs::exists(dir.path + "Dati/C/DS/FParV010.Dat")) << out;
}

// Program 2 stopped after a word list's merge, before its index steps:
// the base index misses words, and archives built from it would too. The
// job refuses before it writes anything in DS.
TEST(PxgridjobTool, AStaleBaseIndexIsRefused) {
  TempDir dir;
  LayOutDataRoot(dir.path);
  const std::string flags = dir.path + "Dati/N/D1/PxVetFFO.Dat";
  fs::remove(flags);
  WriteFile(flags, std::string(9, '\0') + '\1' + std::string(25, '\0'));
  QProcess p;
  Start(p, kGrid, dir.path, fs::temp_directory_path().string());
  ASSERT_TRUE(p.waitForStarted(5000) && p.waitForFinished(60000));
  const std::string out = p.readAll().toStdString();
  EXPECT_EQ(p.exitCode(), 4) << out;
  EXPECT_NE(out.find("Indice archivio non aggiornato!"), std::string::npos) << out;
  EXPECT_EQ(out.find("successo"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir.path + "Dati/C/DS/FParV010.Dat"));
}

// A user's files in DS named near the best-word files, and a folder, a link
// and a FIFO under one's very name: the job ends with its archives, and
// every one of them is left as it was, named by no line.
TEST(PxgridjobTool, AUsersFilesNamedLikeBestWordFilesAreLeftAlone) {
  TempDir dir;
  LayOutDataRoot(dir.path);
  const std::string ds = dir.path + "Dati/C/DS/";
  fs::create_directories(ds);
  const std::vector<std::string> files = {"FPO01011 (copia).Dat", "FPO01011 - copia.Dat", "FPO01011 1.Dat",
                                          "FPV_2024-06-01.Dat", "FPVmio.Dat"};
  for (const std::string& name : files) WriteFile(ds + name, "mio");
  WriteFile(dir.path + "mio.Dat", "mio");
  fs::create_directory(ds + "FPO01011.Dat");
  fs::create_symlink(dir.path + "mio.Dat", ds + "FPV01010.Dat");
  ASSERT_EQ(::mkfifo((ds + "FPO01061.Dat").c_str(), 0600), 0);
  QProcess p;
  Start(p, kGrid, dir.path, fs::temp_directory_path().string());
  ASSERT_TRUE(p.waitForStarted(5000) && p.waitForFinished(120000));
  const std::string out = p.readAll().toStdString();
  EXPECT_EQ(p.exitCode(), 0) << out;
  EXPECT_NE(out.find("successo"), std::string::npos) << out;
  EXPECT_EQ(out.find("cancellato"), std::string::npos) << out;
  for (const std::string& name : files) EXPECT_EQ(ReadFile(ds + name), "mio") << name;
  EXPECT_TRUE(fs::is_directory(ds + "FPO01011.Dat"));
  EXPECT_TRUE(fs::is_symlink(ds + "FPV01010.Dat"));
  EXPECT_EQ(ReadFile(dir.path + "mio.Dat"), "mio");
  EXPECT_TRUE(fs::is_fifo(ds + "FPO01061.Dat"));
}

TEST(PxgridjobTool, ATemporaryFolderThatIsNoFolderIsRefusedInItalian) {
  TempDir dir;
  LayOutDataRoot(dir.path);
  WriteFile(dir.path + "file", "");
  for (const std::string temp : {std::string("/nonexistent/x"), dir.path + "file"}) {
    QProcess p;
    Start(p, kGrid, dir.path, temp);
    ASSERT_TRUE(p.waitForStarted(5000) && p.waitForFinished(60000));
    const std::string out = p.readAll().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out;
    EXPECT_EQ(p.exitCode(), 2) << out;
    EXPECT_EQ(out, "pxgridjob: la cartella temporanea " + temp +
                       " (indicata da TMPDIR) non esiste o non è una cartella\n");
  }
  EXPECT_FALSE(fs::exists(dir.path + "Dati/C/DS/FParV010.Dat"));
}

// Stopped by a signal in the middle of the job (it waits to read the grid
// again from a pipe), the tool takes its work folder with it; after a KILL,
// the next run removes it. A work folder whose run still holds its lock
// stays.
TEST(PxgridjobTool, NoWorkFolderOutlivesARunStoppedByASignal) {
  TempDir dir;
  LayOutDataRoot(dir.path);
  const std::string temp = dir.path + "tmp/", fifo = dir.path + "grid.pxs";
  fs::create_directories(temp);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string grid = ReadFile(kGrid);
  // Started, the tool reads the grid and stops at its first copy, its work
  // folder made and its lock taken (the lock takes its name once held): a
  // kill before that would leave a folder the next run rightly keeps.
  auto startHeld = [&](QProcess& p) {
    Start(p, fifo, dir.path, temp);
    ASSERT_TRUE(p.waitForStarted(5000));
    ASSERT_TRUE(FeedPipe(fifo, grid));
    auto locked = [&] {
      const auto names = Entries(temp);
      return names.size() == 1 && fs::exists(temp + names[0] + "/" + kLock);
    };
    for (int k = 0; k < 3000 && !locked(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(locked());
    EXPECT_EQ(Entries(temp)[0].rfind("pxgridjob-", 0), 0u);
    EXPECT_EQ(p.state(), QProcess::Running);
  };
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    QProcess p;
    startHeld(p);
    ::kill(pid_t(p.processId()), signal);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(Entries(temp).empty()) << Entries(temp)[0];
  }

  QProcess killed;
  startHeld(killed);
  const std::string left = Entries(temp)[0];
  killed.kill();
  ASSERT_TRUE(killed.waitForFinished(10000));
  // Another run's folder, its lock held.
  const std::string held = temp + "pxgridjob-AbCdEf/";
  fs::create_directories(held);
  const int lock = ::open((held + kLock).c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  std::vector<std::string> both{left, "pxgridjob-AbCdEf"};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(Entries(temp), both);

  QProcess next;
  Start(next, kGrid, dir.path, temp);
  ASSERT_TRUE(next.waitForStarted(5000) && next.waitForFinished(60000));
  EXPECT_EQ(next.exitCode(), 0) << next.readAll().toStdString();
  EXPECT_EQ(Entries(temp), std::vector<std::string>{"pxgridjob-AbCdEf"});
  ::close(lock);
}

// Only the tool's own folders, marked by their lock, are removed: a user's
// folder of the same shape (old, without the lock, or with a FIFO or a
// folder in the lock's place) stays whole, and a FIFO holds no run up.
TEST(PxgridjobTool, AFolderNotMadeByTheToolIsNeverEmptied) {
  TempDir dir;
  LayOutDataRoot(dir.path);
  const std::string temp = dir.path + "tmp/";
  struct Planted {
    const char* name;
    std::function<void(const std::string&)> lock;  // what stands in the lock's place
  } planted[] = {
      {"pxgridjob-Utente", [](const std::string&) {}},
      {"pxgridjob-Fifo01", [](const std::string& d) { ASSERT_EQ(mkfifo((d + kLock).c_str(), 0600), 0); }},
      {"pxgridjob-Fifo02", [](const std::string& d) { ASSERT_EQ(mkfifo((d + kLock + ".new").c_str(), 0600), 0); }},
      {"pxgridjob-Cartel", [](const std::string& d) { fs::create_directories(d + kLock); }},
      {"pxgridjob-Vecchi", [](const std::string& d) { WriteFile(d + ".lock", ""); }},
  };
  for (const auto& p : planted) {
    const std::string d = temp + p.name + "/";
    fs::create_directories(d);
    WriteFile(d + "mio.txt", "mio");
    p.lock(d);
    struct timespec old[2] = {{1, 0}, {1, 0}};  // 1970
    ASSERT_EQ(::utimensat(AT_FDCWD, d.c_str(), old, 0), 0);
  }
  // A folder a killed run left, its lock free: it goes.
  fs::create_directories(temp + "pxgridjob-Uccisa");
  WriteFile(temp + "pxgridjob-Uccisa/" + kLock, "");

  QProcess p;
  Start(p, kGrid, dir.path, temp);
  ASSERT_TRUE(p.waitForStarted(5000) && p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  std::vector<std::string> left;
  for (const auto& p : planted) left.push_back(p.name);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Entries(temp), left);
  for (const auto& p : planted) EXPECT_EQ(ReadFile(temp + p.name + "/mio.txt"), "mio") << p.name;
}

}  // namespace
}  // namespace pxtest
