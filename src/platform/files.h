#pragma once
// File helpers shared by every subsystem. Paths are '/'-separated; folders end
// in '/'. Text files are Windows-1252 bytes with CR LF line ends; these helpers
// move bytes and leave code-page conversion to the caller.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace px {

// The path itself when it exists; otherwise the same path with its last
// component matched without regard to case (files copied from Windows);
// otherwise the path unchanged.
std::string FindFileAnyCase(const std::string& path);

bool FileExists(const std::string& path);
// A regular file under this name or under another case of its last component.
bool FileExistsAnyCase(const std::string& path);
bool DirExists(const std::string& path);
// Size in bytes, or -1 when missing.
int64_t FileSize(const std::string& path);

// Whole file, or nullopt (errno telling why) when it cannot be read. Finds the
// file under another case.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Who may read a file the suite writes: whom the user's umask lets (0644 by
// default), or the owner alone (a settings file that holds a password).
enum class FileReaders { ByUmask, OwnerOnly };

// The temporary file of a write that replaces a file: made beside the target
// under a unique name (target + ".~px" + six letters or digits: a mark no
// user's copy carries, so that cleaning never takes a user's file for a
// leftover) and locked while it lives, so that a later write of the same
// target tells it from one that a killed write left behind. Those stale ones (unlocked, untouched for a
// while) are removed when a new one is made; the folder's listing is read
// again only when it is that old, so that writing many files into one folder
// costs no listing per file. An uncommitted file is removed when the object
// dies.
class ReplacingFile {
 public:
  // fd() < 0 on failure, errno telling why.
  // The file is made with the mode of `readers` from the start, so that a
  // secret is never readable by others, not even for a moment; the target
  // takes that mode, not the one of the file it replaces.
  explicit ReplacingFile(const std::string& target, FileReaders readers = FileReaders::ByUmask);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The descriptor to write through. A caller that closes it itself (a
  // FILE* of fdopen) says so with CallerClosed().
  int fd() const { return fd_; }
  void CallerClosed() { fd_ = -1; }
  // Closes the descriptor, renames the temporary file over the target and
  // drops the lock. False (errno telling why) when a step fails; the
  // temporary file is removed then.
  bool Commit();
  const std::string& TempPath() const { return temp_; }
  const std::string& Target() const { return target_; }

 private:
  std::string target_, temp_;
  int fd_ = -1, lock_ = -1;
  bool created_ = false, done_ = false;
};

// Moves a finished file (on the disk already when durable) over a target
// that others rely on, in one step: the old target is kept as `backup`
// first (a second name for the same file, or a whole copy where the file
// system has no such names), then the file takes the target's name by a
// rename, then the backup goes. Where the rename cannot cross file systems,
// the file is copied beside the target (a ReplacingFile, flushed when
// durable) and that copy is renamed over it. The target is whole at every
// moment, old or new: a kill leaves at most the backup beside it. A backup
// already there is a failure (only the caller knows which copy is good). A
// failure leaves the target and the file as they were; false, errno telling
// why. The caller flushes the target's folder afterwards.
// betweenSteps: run after each step (tests stand a kill in there).
bool MoveFileKeepingBackup(const std::string& from, const std::string& target,
                           const std::string& backup, bool durable,
                           const std::function<void()>& betweenSteps = {});

// Whether a name (or path) is such a temporary file: a name, ".~px" and six
// letters or digits. Only these, never a user's "PxD001.txt.backup", are
// leftovers of the suite's writes.
bool IsTemporaryFileName(const std::string& name);
// The target a temporary file's name is of ("PxD001.txt" for
// "PxD001.txt.~pxA1b2C3"); "" for any other name.
std::string TemporaryFileTarget(const std::string& name);

// Temporary files that writes of target left behind: regular files named
// target + ".~px" + six letters or digits, not locked by a write in progress
// and not changed for `minAgeSeconds`. Removes them; nothing else is
// opened, and what is opened is not waited on.
void RemoveStaleTempFiles(const std::string& target, int minAgeSeconds);

// Writes beside the target and renames over it when complete, so a failure
// leaves the old file whole. Returns false on failure, with errno telling why.
// durable: the bytes reach the disk before the rename, and the rename before
// the return (files that others rely on across a power cut).
bool WriteFileAtomically(const std::string& path, const std::string& bytes, bool durable = false,
                         FileReaders readers = FileReaders::ByUmask);
// Flushes a folder's entries (renames, removals) to the disk.
bool SyncFolder(const std::string& folder);
// Flushes a file written earlier (by whatever means) to the disk.
bool SyncFile(const std::string& path);

// The run-time error text of an errno value, as the shared file-error message
// translates it: "File not found", "I/O error 32" (in use), "Disk write error"
// (no room left), "Invalid filename" (cannot be opened for any other reason).
std::string IoErrorText(int err);
// A write failed for lack of room: the disk is full, the user's quota or the
// file size limit is reached.
bool IsDiskFullError(int err);
// The run-time error text of a failed write: "Disk write error" when errno
// says there is no room left, else `otherwise`.
std::string WriteErrorText(int err, const std::string& otherwise);

// Lines of a text file; accepts CR LF and LF (a lone CR is kept in the line).
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// Writes the lines each ended by CR LF, atomically.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines,
                    FileReaders readers = FileReaders::ByUmask);
// Splits text into lines as ReadTextLines does.
std::vector<std::string> SplitLines(const std::string& text);

bool MakeDirs(const std::string& folder);
// Whether folder (with or without its ending '/') is a folder itself, not a
// symlink, owned by the user and closed to everyone else.
bool IsPrivateFolder(const std::string& folder);
// `path` (without its ending '/') as a private folder of the user's: kept
// when it is one; missing, made 0700. Returns it with its ending '/', or ""
// when anything else holds the name (a folder open to others, a file, a
// symlink, another user's): the suite did not make that, and leaves it as
// it is.
std::string PrivateFolderAt(const std::string& path);
// What lets another account rename, replace or redirect a folder: the first
// folder or symlink on the way to it that fails, and why.
struct WayFault {
  enum Kind {
    NotAbsolute,      // the path is relative (or empty)
    NoHome,           // the user has no home folder
    Missing,          // path does not exist
    CannotMake,       // path does not exist and could not be made
    NotAFolder,       // path is something else
    OtherOwner,       // path is a folder of another account (who)
    OtherOwnersLink,  // path is a symlink of another account (who)
    OthersCanWrite,   // others can write in path (mode; who: its group), no sticky bit
    TooManyLinks,     // path is a symlink that cannot be followed
    NotPrivate,       // path is the suite's own folder's name, a folder of the user's open to others (mode)
  } kind;
  std::string path;
  std::string via;  // the last symlink followed to reach path ("" when none)
  std::string who;
  unsigned mode = 0;
};
// The fault on the way to path (symlinks followed, each of which must be the
// user's or the system's too): a folder that is not the user's or the
// system's, or that someone else can write in (but for a sticky one, whose
// entries stay their owners'); none when no other account can change it. A
// path that does not exist fails.
std::optional<WayFault> WayFaultOf(const std::string& path);
bool OthersCannotChange(const std::string& path);
// The fault in Italian, naming the folder and what is wrong with it (and the
// symlink that leads there), for the user to mend.
std::string WayFaultText(const WayFault& fault);
// The user's own folder of the suite under the home folder
// ("<home>/.cache/Parolix/", private), the same for every start of the
// user; "" when it cannot be had, or when another account could rename or
// redirect it or a folder on the way to it; why then tells what failed.
std::string HomeSuiteFolder(std::optional<WayFault>* why = nullptr);
// The suite's per-user temporary folder, in place of the fixed "C:\Temp"
// work folder: the system's temporary folder, "Parolix-" and the user's id,
// ending in '/'. It is private: made 0700 when missing; a symlink, a file or
// a folder open to others in its place is replaced by a fresh private
// folder. Where that cannot be done (another user's), or where another
// account could change the way to it (the check of the lock's folder),
// "Temp/" of the user's own folder under the home folder serves instead;
// failing that, a fresh private folder "Parolix-<uid>-XXXXXX" that goes when
// the process ends, made only where no other account can change the way to
// it ("/dev/null/" otherwise: every use fails).
std::string SuiteTempFolder();

// The folder of a path (ending in '/', "" when none) and its last component.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// The path without the extension of its last component ("PxSche00.pxs" ->
// "PxSche00").
std::string WithoutExtension(const std::string& path);

// Letters a..z in capitals, the rest as it is: file names compared in any case.
std::string UpperAscii(std::string text);
// The regular files of a folder, listed once, by their names in capitals
// (UpperAscii) to the names as they are on disk; none when it cannot be read.
std::map<std::string, std::string> FilesByUpperName(const std::string& folder);

}  // namespace px
