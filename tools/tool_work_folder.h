#pragma once
// A command-line tool's own work folder "<tool>-XXXXXX" in the system's
// temporary folder. It goes when the tool ends, also when TERM, INT or HUP
// ends it; one left by a run that could not remove it (KILL) goes at the next
// run, once no process holds its lock. Only folders marked by that lock are
// ever removed.
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace pxtools {

class ToolWorkFolder {
 public:
  // Blocks the three signals at once, before the folder exists: a signal
  // that comes before the folder is made waits for the thread that removes it.
  // Its state lives to the process's end, for a signal after the object.
  explicit ToolWorkFolder(std::string tool) : s_(*new State) {
    s_.tool = std::move(tool);
    sigemptyset(&s_.signals);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&s_.signals, s);
    pthread_sigmask(SIG_BLOCK, &s_.signals, nullptr);
    std::thread([state = &s_] { AwaitSignal(*state); }).detach();
  }
  ~ToolWorkFolder() {
    std::lock_guard<std::mutex> hold(s_.mutex);
    RemoveLocked(s_);
  }
  ToolWorkFolder(const ToolWorkFolder&) = delete;
  ToolWorkFolder& operator=(const ToolWorkFolder&) = delete;

  // Makes the folder; false with the reason, in Italian, in error.
  bool Make(std::string& error) {
    std::string variable;
    const std::string temp = TemporaryFolder(variable);
    struct stat st {};
    if (stat(temp.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = "la cartella temporanea " + temp + (variable.empty() ? "" : " (indicata da " + variable + ")") +
              " non esiste o non è una cartella";
      return false;
    }
    RemoveLeftovers(temp);
    std::string path = temp + "/" + s_.tool + "-XXXXXX";
    std::lock_guard<std::mutex> hold(s_.mutex);
    if (!mkdtemp(path.data())) {
      error = "impossibile creare la cartella di lavoro in " + temp;
      return false;
    }
    s_.path = path;
    // Locked before it takes its name: whoever finds the lock finds it held.
    const std::string fresh = path + "/" + LockName() + ".new";
    s_.lock = open(fresh.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (s_.lock < 0 || flock(s_.lock, LOCK_EX) != 0 ||
        rename(fresh.c_str(), (path + "/" + LockName()).c_str()) != 0) {
      error = "impossibile creare la cartella di lavoro in " + temp;
      RemoveLocked(s_);
      return false;
    }
    return true;
  }
  const std::string& Path() const { return s_.path; }

 private:
  // As the standard library finds it: the first of these variables set.
  static std::string TemporaryFolder(std::string& variable) {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
      if (const char* v = std::getenv(name); v && *v) {
        variable = name;
        return v;
      }
    return "/tmp";
  }

  // The lock of a run, in its folder: ".<tool>.lock". It marks the folder
  // as the tool's own; a folder without it is never removed.
  std::string LockName() const { return "." + s_.tool + ".lock"; }

  // Whether the lock file in dir marks a run that has ended: a regular file
  // of the user's that no process holds. A lock still being made
  // (".new") may not be held yet: only one older than a minute counts.
  // The type is looked at before the open, and the open does not wait.
  bool LockFree(const std::string& dir, const std::string& name, bool fresh) const {
    const std::string path = dir + "/" + name;
    struct stat seen {};
    if (lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != getuid()) return false;
    if (fresh && std::time(nullptr) - seen.st_mtime <= 60) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool free = fstat(fd, &st) == 0 && st.st_ino == seen.st_ino && st.st_dev == seen.st_dev &&
                      flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
  }

  // Folders of this tool, of this user, whose run has ended: marked by its
  // lock, which no process holds. Anything else of the name is not the
  // tool's and stays.
  void RemoveLeftovers(const std::string& temp) const {
    std::error_code ec;
    const std::string prefix = s_.tool + "-";
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string dir = it->path().string();
      struct stat st {};
      if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
      if (LockFree(dir, LockName(), false) || LockFree(dir, LockName() + ".new", true))
        std::filesystem::remove_all(dir, ec);
      ec.clear();
    }
  }

  struct State {
    std::string tool, path;
    int lock = -1;
    sigset_t signals{};
    std::mutex mutex;
  };

  // With the mutex held.
  static void RemoveLocked(State& s) {
    if (s.path.empty()) return;
    // The job may be writing a file into it meanwhile: try again.
    std::error_code ec;
    for (int k = 0; k < 50 && std::filesystem::exists(s.path, ec); ++k) std::filesystem::remove_all(s.path, ec);
    if (s.lock >= 0) close(s.lock);
    s.lock = -1;
    s.path.clear();
  }

  // Removes the folder, then ends the process by the signal as it would
  // have ended without the folder.
  static void AwaitSignal(State& state) {
    int s = 0;
    if (sigwait(&state.signals, &s) != 0) return;
    state.mutex.lock();
    RemoveLocked(state);
    std::signal(s, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, s);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(s);
    _exit(128 + s);
  }

  State& s_;
};

}  // namespace pxtools
