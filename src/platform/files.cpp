#include "platform/files.h"

#include "platform/program_state.h"
#include "platform/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace px {

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileExistsAnyCase(const std::string& path) { return FileExists(FindFileAnyCase(path)); }

bool DirExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  std::string p = FindFileAnyCase(path);
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return int64_t(st.st_size);
}

std::string FindFileAnyCase(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return path;
  auto slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  if (dir.empty()) dir = "/";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return path;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return path;
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + found;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::string p = FindFileAnyCase(path);
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool bad = std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (bad) {
    errno = err;
    return std::nullopt;
  }
  return out;
}

namespace {

// A write in progress holds its temporary file locked from the moment it
// exists; a file younger than this may belong to one that has not locked it
// yet.
constexpr int kStaleTempSeconds = 10;

// Between the target's name and the six random characters: no name a user
// gives a copy ("PxD001.txt.backup", "PAROLIX1.Ini.copia1") carries it, so
// that only the suite's own temporary files are ever taken for leftovers.
constexpr std::string_view kTempMark = ".~px";
constexpr size_t kTempRandom = 6;

bool IsTempRandom(std::string_view s) {
  if (s.size() != kTempRandom) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The length of the mark and the random part at the end of name, or 0.
size_t TempTailSize(std::string_view name) {
  const size_t tail = kTempMark.size() + kTempRandom;
  if (name.size() <= tail || name.substr(name.size() - tail, kTempMark.size()) != kTempMark ||
      !IsTempRandom(name.substr(name.size() - kTempRandom)))
    return 0;
  return tail;
}

}  // namespace

std::string TemporaryFileTarget(const std::string& name) {
  const size_t tail = TempTailSize(name);
  return tail == 0 ? std::string() : name.substr(0, name.size() - tail);
}

bool IsTemporaryFileName(const std::string& name) { return TempTailSize(NameOf(name)) != 0; }

namespace {

// The folder and the name prefix (target name and the mark) of a target's
// temporary files.
std::pair<std::string, std::string> TempFilePlace(const std::string& target) {
  auto slash = target.find_last_of('/');
  return {slash == std::string::npos ? "." : target.substr(0, slash + 1),
          (slash == std::string::npos ? target : target.substr(slash + 1)) + std::string(kTempMark)};
}

// The suite's temporary files in a folder, by the name in front of the six
// random characters (the target's name and the mark).
using TempFileNames = std::unordered_map<std::string, std::vector<std::string>>;

TempFileNames ListTempFiles(const std::string& dir) {
  TempFileNames out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (TempTailSize(name) != 0) out[std::string(name.substr(0, name.size() - kTempRandom))].emplace_back(name);
  }
  ::closedir(d);
  return out;
}

// Removes those of the paths that are stale: regular files, unchanged for
// minAgeSeconds, not locked by a write in progress. Returns the others. The
// type is looked at before the open, and the open does not wait: a FIFO
// under such a name must not hold the save up.
std::vector<std::string> RemoveStale(const std::string& dir, const std::vector<std::string>& names,
                                     int minAgeSeconds) {
  std::vector<std::string> kept;
  const time_t now = ::time(nullptr);
  for (const auto& name : names) {
    const std::string path = dir + name;
    struct stat seen;
    if (::lstat(path.c_str(), &seen) != 0) continue;
    if (!S_ISREG(seen.st_mode) || (minAgeSeconds > 0 && now - seen.st_mtime < minAgeSeconds)) {
      kept.push_back(name);
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) {
      ::close(fd);
      continue;
    }
    ::close(fd);
    kept.push_back(name);
  }
  return kept;
}

// The temporary-looking names of each folder written in, listed once and
// read again only when the listing is as old as a file must be to count as
// stale: a job that writes thousands of files into one folder lists it a few
// times, not once per file. A file that a killed write leaves after the
// listing is not old enough to be removed before the next listing.
struct TempFileListings {
  struct Listing {
    std::chrono::steady_clock::time_point taken;
    TempFileNames names;
  };
  std::unordered_map<std::string, Listing> folders;
};

void RemoveStaleTempFilesListed(const std::string& target) {
  const auto [dir, stem] = TempFilePlace(target);
  const auto now = std::chrono::steady_clock::now();
  auto& listings = UnitState<TempFileListings>().folders;
  auto it = listings.find(dir);
  if (it == listings.end() || now - it->second.taken >= std::chrono::seconds(kStaleTempSeconds))
    it = listings.insert_or_assign(dir, TempFileListings::Listing{now, ListTempFiles(dir)}).first;
  auto& names = it->second.names;
  if (auto found = names.find(stem); found != names.end()) {
    found->second = RemoveStale(dir, found->second, kStaleTempSeconds);
    if (found->second.empty()) names.erase(found);
  }
}

}  // namespace

void RemoveStaleTempFiles(const std::string& target, int minAgeSeconds) {
  const auto [dir, stem] = TempFilePlace(target);
  auto names = ListTempFiles(dir);
  if (auto found = names.find(stem); found != names.end()) RemoveStale(dir, found->second, minAgeSeconds);
}

ReplacingFile::ReplacingFile(const std::string& target, FileReaders readers) : target_(target) {
  RemoveStaleTempFilesListed(target);
  // A unique name: two programs saving the same settings file at once must
  // not write into one temporary file. Not mkstemp: it makes every file
  // 0600, where the suite's files follow the umask.
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Seeded anew in a forked child, which would otherwise repeat its parent's
  // names.
  thread_local std::mt19937_64 random;
  thread_local pid_t seededFor = 0;
  if (seededFor != ::getpid()) {
    seededFor = ::getpid();
    random.seed((uint64_t(std::random_device{}()) << 32) ^ std::random_device{}() ^ uint64_t(seededFor));
  }
  const mode_t mode = readers == FileReaders::OwnerOnly ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = target + std::string(kTempMark);
    for (size_t k = 0; k < kTempRandom; ++k) temp_ += kChars[random() % (sizeof kChars - 1)];
    fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) return;
  created_ = true;
  // The lock lives on a second descriptor, so that it outlasts the caller's
  // close of the first and lasts until the rename.
  lock_ = ::dup(fd_);
  if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
}

ReplacingFile::~ReplacingFile() {
  if (done_ || !created_) return;
  const int e = errno;
  if (fd_ >= 0) ::close(fd_);
  ::unlink(temp_.c_str());
  if (lock_ >= 0) ::close(lock_);
  errno = e;
}

bool ReplacingFile::Commit() {
  if (!created_) return false;
  done_ = true;
  bool ok = fd_ < 0 || ::close(fd_) == 0;
  ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
  const int e = errno;
  if (!ok) ::unlink(temp_.c_str());
  if (lock_ >= 0) ::close(lock_);
  fd_ = lock_ = -1;
  errno = e;
  return ok;
}

namespace {

// The bytes of one file appended to a descriptor.
bool CopyFileInto(const std::string& from, int to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t off = 0; ok && off < n;) {
      ssize_t w = ::write(to, buffer + off, size_t(n - off));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else off += w;
    }
    if (!ok) break;
  }
  const int e = errno;
  ::close(in);
  errno = e;
  return ok;
}

// The target's present content kept under `backup` before a replacement:
// a second name for the same file, or a copy where the file system has no
// such names (made beside it and renamed, so never half a backup). 1: kept;
// 0: there is no target; -1: failed, errno telling why.
int KeepBackupOf(const std::string& target, const std::string& backup, bool durable) {
  if (::link(target.c_str(), backup.c_str()) == 0) return 1;
  if (errno == ENOENT) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return -1;
  if (FileExists(backup)) {
    errno = EEXIST;
    return -1;
  }
  ReplacingFile copy(backup);
  if (copy.fd() < 0 || !CopyFileInto(target, copy.fd()) || (durable && ::fsync(copy.fd()) != 0) ||
      !copy.Commit())
    return errno == ENOENT && !FileExists(target) ? 0 : -1;
  return 1;
}

}  // namespace

bool MoveFileKeepingBackup(const std::string& from, const std::string& target,
                           const std::string& backup, bool durable,
                           const std::function<void()>& betweenSteps) {
  auto step = [&betweenSteps] {
    if (betweenSteps) betweenSteps();
  };
  const int kept = KeepBackupOf(target, backup, durable);
  if (kept < 0) return false;
  step();
  bool ok = ::rename(from.c_str(), target.c_str()) == 0;
  int e = errno;
  if (!ok && e == EXDEV) {
    // Another file system: a copy beside the target takes its place.
    ReplacingFile copy(target);
    ok = copy.fd() >= 0 && CopyFileInto(from, copy.fd()) &&
         (!durable || ::fsync(copy.fd()) == 0) && copy.Commit();
    e = errno;
    if (ok) ::unlink(from.c_str());
  }
  if (ok) step();
  if (kept > 0) ::unlink(backup.c_str());
  errno = e;
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, bool durable,
                         FileReaders readers) {
  ReplacingFile file(path, readers);
  const int fd = file.fd();
  if (fd < 0) return false;
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;  // the temporary file goes with `file`
    }
    off += size_t(w);
  }
  if (durable && ::fsync(fd) != 0) return false;
  if (!file.Commit()) return false;
  if (durable) SyncFolder(FolderOf(path));
  return true;
}


bool SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A folder opened for reading takes fsync as a file does.
bool SyncFolder(const std::string& folder) { return SyncFile(folder.empty() ? "." : folder); }

bool IsDiskFullError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

std::string WriteErrorText(int err, const std::string& otherwise) {
  return IsDiskFullError(err) ? "Disk write error" : otherwise;
}

std::string IoErrorText(int err) {
  if (IsDiskFullError(err)) return "Disk write error";
  switch (err) {
    case ENOENT:
    case ENOTDIR: return "File not found";
    case EBUSY:
    case ETXTBSY: return "I/O error 32";
    default: return "Invalid filename";
  }
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string::npos ? text.size() : nl;
    size_t len = end - start;
    if (nl != std::string::npos && len > 0 && text[end - 1] == '\r') --len;
    lines.emplace_back(text, start, len);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines,
                    FileReaders readers) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return WriteFileAtomically(path, out, false, readers);
}

bool MakeDirs(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return DirExists(folder);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsPrivateFolder(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();  // lstat of "x/" follows a link
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

std::string PrivateFolderAt(const std::string& path) {
  if (IsPrivateFolder(path)) return path + "/";
  // Anything else under the name is not the suite's (the suite makes it
  // 0700): refused as it is, never emptied. mkdir never follows a symlink,
  // and fails on anything in the way.
  if (::mkdir(path.c_str(), 0700) == 0 && IsPrivateFolder(path)) return path + "/";
  return {};
}

namespace {

std::string AccountName(uid_t uid) {
  const passwd* pw = ::getpwuid(uid);
  return pw && pw->pw_name ? pw->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* gr = ::getgrgid(gid);
  return gr && gr->gr_name ? gr->gr_name : std::to_string(gid);
}

}  // namespace

std::optional<WayFault> WayFaultOf(const std::string& path) {
  if (path.empty() || path[0] != '/') return WayFault{WayFault::NotAbsolute, path, {}, {}};
  const uid_t me = ::getuid();
  auto ours = [me](const struct stat& st) { return st.st_uid == me || st.st_uid == 0; };
  std::string via;  // the last symlink followed: the folders after it are on its way
  // A folder that others can write lets them rename what it holds, unless
  // its sticky bit keeps each entry to its owner.
  auto check = [&](const std::string& dir) -> std::optional<WayFault> {
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) return WayFault{WayFault::Missing, dir, via, {}};
    if (!S_ISDIR(st.st_mode)) return WayFault{WayFault::NotAFolder, dir, via, {}};
    if (!ours(st)) return WayFault{WayFault::OtherOwner, dir, via, AccountName(st.st_uid)};
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0) {
      WayFault f{WayFault::OthersCanWrite, dir, via, GroupName(st.st_gid)};
      f.mode = st.st_mode & 07777;
      return f;
    }
    return std::nullopt;
  };
  auto split = [](const std::string& text) {
    std::deque<std::string> parts;
    for (size_t at = 0; at <= text.size();) {
      const size_t slash = std::min(text.find('/', at), text.size());
      if (slash > at) parts.push_back(text.substr(at, slash - at));
      at = slash + 1;
    }
    return parts;
  };
  // Walked one name at a time from the root, each symlink followed where it
  // points, so every folder the path passes through is seen.
  std::deque<std::string> parts = split(path);
  std::string cur = "/";
  if (auto fault = check(cur)) return fault;
  for (int links = 0; !parts.empty();) {
    const std::string part = parts.front();
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      cur = cur.substr(0, std::max<size_t>(cur.find_last_of('/'), 1));
      continue;
    }
    const std::string next = (cur == "/" ? cur : cur + "/") + part;
    struct stat st;
    if (::lstat(next.c_str(), &st) != 0) return WayFault{WayFault::Missing, next, via, {}};
    if (S_ISLNK(st.st_mode)) {
      if (!ours(st)) return WayFault{WayFault::OtherOwnersLink, next, via, AccountName(st.st_uid)};
      char target[4096];
      const ssize_t n = ::readlink(next.c_str(), target, sizeof target);
      if (++links > 40 || n <= 0 || n >= ssize_t(sizeof target))
        return WayFault{WayFault::TooManyLinks, next, via, {}};
      std::deque<std::string> more = split(std::string(target, size_t(n)));
      parts.insert(parts.begin(), more.begin(), more.end());
      if (target[0] == '/') cur = "/";
      via = next;
      continue;
    }
    if (auto fault = check(next)) return fault;
    cur = next;
  }
  return std::nullopt;
}

bool OthersCannotChange(const std::string& path) { return !WayFaultOf(path); }

// Paths on lines of their own, after a label, as the box's "Cartella: "
// line: a long one wraps less.
std::string WayFaultText(const WayFault& f) {
  if (f.kind == WayFault::NoHome) return "L'utente non ha una cartella personale (HOME).";
  const bool link = f.kind == WayFault::OtherOwnersLink || f.kind == WayFault::TooManyLinks;
  std::string text = std::string(f.kind == WayFault::NotAbsolute ? "Percorso"
                                 : link                          ? "Collegamento simbolico"
                                                                 : "Cartella") +
                     " da correggere: " + f.path + "\n\r";
  switch (f.kind) {
    case WayFault::NoHome: break;
    case WayFault::NotAbsolute: text += "Non è un percorso assoluto."; break;
    case WayFault::Missing: text += "Non esiste."; break;
    case WayFault::CannotMake: text += "Non esiste e non si può creare."; break;
    case WayFault::NotAFolder: text += "Non è una cartella."; break;
    case WayFault::NotPrivate: {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", f.mode);
      text += std::string("Non è privata (permessi ") + mode +
              "): non l'ha creata Parolix, che non la usa e non la svuota. Renderla privata (chmod 700) o "
              "spostarla altrove.";
      break;
    }
    case WayFault::OtherOwner:
    case WayFault::OtherOwnersLink: text += "Appartiene a un altro utente (" + f.who + ")."; break;
    case WayFault::OthersCanWrite: {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", f.mode);
      text += ((f.mode & S_IWOTH) ? std::string("Tutti gli utenti possono")
                                  : "Gli utenti del gruppo " + f.who + " possono") +
              " scriverci (permessi " + mode +
              ", senza il bit sticky), e così rinominare o sostituire ciò che contiene.";
      break;
    }
    case WayFault::TooManyLinks:
      text += "Non si può seguire: troppi collegamenti simbolici, o un percorso troppo lungo.";
      break;
  }
  if (!f.via.empty()) text += "\n\rCi si arriva dal collegamento simbolico: " + f.via;
  return text;
}

namespace {

// Why PrivateFolderAt(path) gave nothing, the way to it being closed.
WayFault PrivateFolderFault(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return {WayFault::CannotMake, path, {}, {}};
  if (st.st_uid != ::getuid())
    return {S_ISLNK(st.st_mode) ? WayFault::OtherOwnersLink : WayFault::OtherOwner, path, {},
            AccountName(st.st_uid)};
  if (!S_ISDIR(st.st_mode)) return {WayFault::NotAFolder, path, {}, {}};
  WayFault f{WayFault::NotPrivate, path, {}, {}};
  f.mode = st.st_mode & 07777;
  return f;
}

}  // namespace

std::string HomeSuiteFolder(std::optional<WayFault>* why) {
  std::optional<WayFault> unused;
  std::optional<WayFault>& fault = why ? *why : unused;
  fault.reset();
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') home = h;
  else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') home = pw->pw_dir;
  if (home.empty()) {
    fault = WayFault{WayFault::NoHome, {}, {}, {}};
    return {};
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // Nothing is made or emptied where another account could rename it away:
  // the whole way to the folder is checked, symlinks followed.
  if ((fault = WayFaultOf(home))) return {};
  const std::string cache = home + "/.cache";
  // An existing one is kept as it is.
  const bool made = ::mkdir(cache.c_str(), 0700) == 0 || errno == EEXIST;
  if ((fault = WayFaultOf(cache))) {
    if (!made && fault->kind == WayFault::Missing && fault->path == cache) fault->kind = WayFault::CannotMake;
    return {};
  }
  std::string folder = PrivateFolderAt(cache + "/Parolix");
  if (folder.empty()) fault = PrivateFolderFault(cache + "/Parolix");
  else if ((fault = WayFaultOf(folder))) folder.clear();
  return folder;
}

namespace {
// A folder made for this process alone, removed when it ends.
struct ProcessFolder {
  std::string path;
  ~ProcessFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

std::string SuiteTempFolder(std::vector<TriedTempFolder>* tried) {
  std::vector<TriedTempFolder> unused;
  std::vector<TriedTempFolder>& why = tried ? *tried : unused;
  why.clear();
  const std::string base = QDir::tempPath().toStdString();
  const std::string mineName = "Parolix-" + std::to_string(::getuid());
  // Nothing is made or emptied where another account could rename it away
  // and put something else in its place: the way to the system's temporary
  // folder is checked as the lock's folder is, also as TMPDIR names it (Qt
  // gives the folder its symlinks lead to, not the way there; for a TMPDIR
  // that is no folder, an empty path).
  const std::string named = qEnvironmentVariable("TMPDIR").toStdString();
  std::optional<WayFault> fault;
  if (!named.empty()) fault = WayFaultOf(named);
  if (!fault) fault = WayFaultOf(base);
  const bool closed = !fault;
  if (closed) {
    if (std::string mine = PrivateFolderAt(base + "/" + mineName); !mine.empty()) return mine;
    fault = PrivateFolderFault(base + "/" + mineName);
  }
  std::string shown = named.empty() ? base : named;
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  why.push_back({shown + "/" + mineName, WayFaultText(*fault)});
  // Another user's file or folder holds the name, or the way to it is open:
  // the user's own folder under the home folder, the same for every start.
  std::optional<WayFault> homeFault;
  if (const std::string home = HomeSuiteFolder(&homeFault); !home.empty()) {
    if (std::string mine = PrivateFolderAt(home + "Temp"); !mine.empty()) return mine;
    homeFault = PrivateFolderFault(home + "Temp");
  }
  const char* home = std::getenv("HOME");
  why.push_back({std::string(home && *home ? home : "~") + "/.cache/Parolix/Temp", WayFaultText(*homeFault)});
  // Nowhere of the user's own: a fresh folder for this process, gone at its
  // end; none where another account could replace it.
  if (!closed) return {};
  static std::unordered_map<std::string, ProcessFolder> fresh;
  auto& mine = fresh[base];
  if (mine.path.empty() || !IsPrivateFolder(mine.path)) {
    std::string templ = base + "/" + mineName + "-XXXXXX";
    if (!::mkdtemp(templ.data())) {
      why.push_back({templ, WayFaultText({WayFault::CannotMake, templ, {}, {}})});
      return {};
    }
    mine.path = templ + "/";
  }
  why.clear();
  return mine.path;
}

std::string SuiteTempFolder() {
  const std::string folder = SuiteTempFolder(nullptr);
  return folder.empty() ? "/dev/null/" : folder;  // no folder at all: every use fails
}

std::string NoSuiteTempFolderText(const std::string& workFile) {
  std::vector<TriedTempFolder> tried;
  if (!SuiteTempFolder(&tried).empty()) return {};
  std::string text = "Manca una cartella temporanea privata: il file di lavoro " + workFile +
                     " non si può scrivere, il comando non è stato eseguito.";
  for (const auto& t : tried) text += "\n\rCartella: " + t.folder + "\n\r" + t.why;
  return text + "\n\rCorreggere una delle cartelle indicate e ripetere il comando.";
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::map<std::string, std::string> FilesByUpperName(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    const std::string name = it->path().filename().string();
    files[UpperAscii(name)] = name;
  }
  return files;
}

}  // namespace px
