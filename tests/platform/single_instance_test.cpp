// The one-copy rule with real processes: a second start is refused and brings
// the first forward; another program under the same mutex is refused too;
// a lock left by a killed run does not block the next start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <vector>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace {

const QString kTool = QString(PX_BUILD_DIR) + "/tools/pxinstance";

struct Instances : ::testing::Test {
  pxtest::TempDir runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

  void SetUp() override {
    chmod(runtime.path.c_str(), 0700);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path));
  }
  void Start(QProcess& p, const char* program) {
    p.setProcessEnvironment(env);
    p.start(kTool, {"OneCopyMutex", program});
    ASSERT_TRUE(p.waitForStarted(5000));
  }
  // Waits for the next line of a running copy.
  static std::string Line(QProcess& p) {
    while (!p.canReadLine())
      if (!p.waitForReadyRead(5000)) return std::string();
    return p.readLine().trimmed().toStdString();
  }
  // Runs a later start to its end; returns its output line and status.
  std::pair<std::string, int> Later(const char* program) {
    QProcess p;
    Start(p, program);
    EXPECT_TRUE(p.waitForFinished(10000));
    return {p.readAllStandardOutput().trimmed().toStdString(), p.exitCode()};
  }
  static void End(QProcess& p) {
    p.closeWriteChannel();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(5000);
  }
};

TEST_F(Instances, SecondStartIsRefusedAndRaisesTheFirst) {
  QProcess first;
  Start(first, "Parolix4");
  ASSERT_EQ(Line(first), "first");

  auto [out, status] = Later("Parolix4");
  EXPECT_EQ(out, "refused answered=1");
  EXPECT_EQ(status, 3);
  EXPECT_EQ(Line(first), "shown");

  // Program 1 shares the mutex: refused, and no program 1 is there to answer.
  auto [out1, status1] = Later("Parolix1");
  EXPECT_EQ(out1, "refused answered=0");
  EXPECT_EQ(status1, 3);

  End(first);
  // After a clean end the next start runs.
  QProcess next;
  Start(next, "Parolix1");
  EXPECT_EQ(Line(next), "first");
  End(next);
}

TEST_F(Instances, LockOfAKilledRunDoesNotBlock) {
  QProcess crashed;
  Start(crashed, "Parolix4");
  ASSERT_EQ(Line(crashed), "first");
  crashed.kill();  // SIGKILL: the lock file and the socket stay behind
  crashed.waitForFinished(5000);
  struct stat st;
  ASSERT_EQ(stat((runtime.path + "OneCopyMutex.lock").c_str(), &st), 0);

  QProcess next;
  Start(next, "Parolix4");
  EXPECT_EQ(Line(next), "first");
  auto [out, status] = Later("Parolix4");
  EXPECT_EQ(out, "refused answered=1");
  EXPECT_EQ(Line(next), "shown");
  End(next);
}

// A runtime folder that others could reach holds no lock: neither the one
// named by XDG_RUNTIME_DIR nor the one Qt would fall back to without it; the
// lock goes to the user's own folder under the home folder, and one copy is
// still the rule.
TEST_F(Instances, TheLockStaysOutOfARuntimeFolderOthersCanReach) {
  pxtest::TempDir tmp, home;
  env.insert("TMPDIR", QString::fromStdString(tmp.path));
  env.insert("HOME", QString::fromStdString(home.path));
  const std::string homeFolder = home.path + ".cache/Parolix/";
  const std::string link = tmp.path + "run-link";
  const std::string open = tmp.path + "open/";
  const std::string qtFallback = tmp.path + "runtime-" + getpwuid(getuid())->pw_name;
  const struct {
    const char* what;
    bool runtimeSet;
    std::function<bool()> plant;  // false: the case cannot be set up here
  } cases[] = {
      {"XDG_RUNTIME_DIR a symlink", true, [&] { return symlink(runtime.path.c_str(), link.c_str()) == 0; }},
      {"XDG_RUNTIME_DIR another user's", true,
       [&] { return mkdir(link.c_str(), 0700) == 0 && getuid() == 0 && chown(link.c_str(), 65534, 65534) == 0; }},
      {"no XDG_RUNTIME_DIR, Qt's folder a symlink to an open one", false,
       [&] { return symlink(open.c_str(), qtFallback.c_str()) == 0; }},
      {"no XDG_RUNTIME_DIR, Qt's folder another user's", false,
       [&] {
         return mkdir(qtFallback.c_str(), 0777) == 0 && getuid() == 0 &&
                chown(qtFallback.c_str(), 65534, 65534) == 0 && chmod(qtFallback.c_str(), 0777) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& p : {link, qtFallback, open, home.path + ".cache"}) std::filesystem::remove_all(p);
    std::filesystem::create_directory(open);
    chmod(open.c_str(), 0777);
    if (!c.plant()) continue;
    if (c.runtimeSet) env.insert("XDG_RUNTIME_DIR", QString::fromStdString(link));
    else env.remove("XDG_RUNTIME_DIR");
    QProcess first;
    Start(first, "Parolix4");
    ASSERT_EQ(Line(first), "first");
    // The lock is in the user's own folder, and no one else can reach it.
    struct stat st;
    EXPECT_EQ(stat((homeFolder + "OneCopyMutex.lock").c_str(), &st), 0);
    EXPECT_TRUE(px::IsPrivateFolder(homeFolder)) << homeFolder;
    for (const std::string& f : {runtime.path, open, qtFallback + "/"})
      EXPECT_NE(stat((f + "OneCopyMutex.lock").c_str(), &st), 0) << f;
    auto [out, status] = Later("Parolix4");
    EXPECT_EQ(out, "refused answered=1");
    EXPECT_EQ(Line(first), "shown");
    End(first);
  }
}

// Without a private runtime folder, a home folder whose ".cache" leads into
// a folder that another account can write (or owns), or a home that its
// group can write, holds no lock: another account could rename it away and
// let a second copy start. The start is refused with a message that names
// the folder on the way that failed and why, and nothing is left in the
// open folder.
TEST_F(Instances, NoLockUnderACacheFolderOthersCanRename) {
  pxtest::TempDir tmp;
  const std::string open = tmp.path + "open", other = tmp.path + "other", home = tmp.path + "home";
  const passwd* account = getpwuid(65534);
  const std::string nobody = account ? account->pw_name : "65534";
  const struct {
    const char* what;
    std::function<bool()> plant;  // false: the case cannot be set up here
    std::string failing, why;
  } cases[] = {
      {".cache a symlink into a folder open to all",
       [&] {
         std::filesystem::create_directories(open + "/cache");
         chmod(open.c_str(), 0777);
         return symlink((open + "/cache").c_str(), (home + "/.cache").c_str()) == 0;
       },
       open,
       "Cartella da correggere: " + open + "\nTutti gli utenti possono scriverci (permessi 777, senza il bit sticky)"},
      {".cache a symlink into a folder of another user's",
       [&] {
         std::filesystem::create_directories(other + "/cache");
         return getuid() == 0 && chown(other.c_str(), 65534, 65534) == 0 &&
                symlink((other + "/cache").c_str(), (home + "/.cache").c_str()) == 0;
       },
       other, "Cartella da correggere: " + other + "\nAppartiene a un altro utente (" + nobody + ")."},
      {"a home of mode 0775", [&] { return chmod(home.c_str(), 0775) == 0; }, home,
       "Cartella da correggere: " + home + "\nGli utenti del gruppo " + getgrgid(getgid())->gr_name +
           " possono scriverci (permessi 775, senza il bit sticky)"},
  };
  env.remove("XDG_RUNTIME_DIR");
  env.insert("TMPDIR", QString::fromStdString(tmp.path));
  env.insert("HOME", QString::fromStdString(home));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& p : {open, other, home}) std::filesystem::remove_all(p);
    std::filesystem::create_directory(home);
    chmod(home.c_str(), 0700);
    if (!c.plant()) continue;
    QProcess p;
    Start(p, "Parolix4");
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.readAllStandardOutput().trimmed().toStdString(), "refused answered=0");
    EXPECT_EQ(p.exitCode(), 3);
    const std::string box = p.readAllStandardError().replace('\r', "").toStdString();
    EXPECT_NE(box.find("manca una cartella privata"), std::string::npos) << box;
    EXPECT_NE(box.find("Cartella: " + home + "/.cache/Parolix"), std::string::npos) << box;
    EXPECT_NE(box.find(c.why), std::string::npos) << box;
    if (c.failing != home)
      EXPECT_NE(box.find("Ci si arriva dal collegamento simbolico: " + home + "/.cache"), std::string::npos)
          << box;
    for (const std::string& f : {open, other})
      if (std::filesystem::exists(f)) EXPECT_TRUE(std::filesystem::is_empty(f + "/cache"));
  }
}

// Without XDG_RUNTIME_DIR, with another user holding both the folder Qt
// would fall back to and the suite's temporary folder: every start still
// finds the one lock (program 1 is refused while program 4 runs), and no
// start leaves a folder behind in the temporary folder.
TEST_F(Instances, OneLockWhenAnotherUserHoldsTheTemporaryFolders) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  pxtest::TempDir tmp, home;
  const std::string uid = std::to_string(getuid());
  for (const std::string name : {"Parolix-" + uid, std::string("runtime-") + getpwuid(getuid())->pw_name}) {
    const std::string p = tmp.path + name;
    ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
    ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  }
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = entries();
  env.remove("XDG_RUNTIME_DIR");
  env.insert("TMPDIR", QString::fromStdString(tmp.path));
  env.insert("HOME", QString::fromStdString(home.path));

  QProcess first;
  Start(first, "Parolix4");
  ASSERT_EQ(Line(first), "first");
  auto [out, status] = Later("Parolix1");
  EXPECT_EQ(out, "refused answered=0");
  EXPECT_EQ(status, 3);
  auto [again, againStatus] = Later("Parolix4");
  EXPECT_EQ(again, "refused answered=1");
  EXPECT_EQ(Line(first), "shown");
  End(first);
  EXPECT_TRUE(px::IsPrivateFolder(home.path + ".cache/Parolix/"));
  EXPECT_EQ(entries(), before);
}

}  // namespace
