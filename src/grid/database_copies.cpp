/*
 * Copies the definitions database file and sets copies of it aside, turning errno values into
 * Italian texts that give the path, the cause and what to do. CopyDatabaseFile reads the source in
 * 64 KiB blocks into a ReplacingFile for the target, syncs it and runs the optional beforeReplace
 * hook before it commits over the target. IsWholeDefinitionsDatabase opens a file read-only under
 * a temporary Qt connection name and runs integrity_check and a table lookup. SetAsideDatabaseCopy
 * picks a free numbered folder, or one already holding identical bytes, under the backup folder.
 * It copies the file there, or moves it when the copy fails, and carries over the file's
 * modification time.
 */
#include "grid/database_copies.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "grid/db_connection.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The folder of a path without its ending '/', as a box names it.
std::string FolderNamed(const std::string& path) {
  std::string folder = FolderOf(path);
  // A lone "/" is kept so the root stays named, and an empty folder is shown as ".".
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? "." : folder;
}

// Writes all of n bytes; false with errno set.
bool WriteAll(int fd, const char* data, size_t n) {
  // Retries on EINTR and advances past each partial write. A zero-byte write becomes EIO, so the
  // caller's errno-based text always has a cause.
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    data += w;
    n -= size_t(w);
  }
  return true;
}

}  // namespace

std::string DatabaseCopyReadErrorText(const std::string& source, int err) {
  switch (err) {
    // A missing file and a missing folder on its path read the same to the user.
    case ENOENT:
    case ENOTDIR:
      return "Il file " + Quoted(source) +
             " non c'è: controllare il percorso, o scegliere un altro file, e riprovare.";
    case EISDIR:
    // EINVAL is what CopyDatabaseFile passes for a source that is neither a directory nor a
    // regular file, such as a FIFO or a device.
    case EINVAL:
      return Quoted(source) + " non è un file: scegliere un file " + kDefinitionsDatabaseFile + " e riprovare.";
    case EACCES:
    case EPERM:
      return "Il file " + Quoted(source) + " non si può leggere (permesso negato): dare il permesso di lettura, "
             "o scegliere un altro file, e riprovare.";
    default:
      return "Il file " + Quoted(source) + " non si è potuto leggere (errore di sistema " + std::to_string(err) +
             "): controllare il disco e riprovare.";
  }
}

std::string DatabaseCopyWriteErrorText(const std::string& target, int err) {
  // Disk-full and permission problems belong to the folder, so those texts name the target's
  // folder rather than the file.
  const std::string folder = FolderNamed(target);
  if (IsDiskFullError(err))
    return "Il disco della cartella " + Quoted(folder) + " è pieno: la copia " + Quoted(target) +
           " non si è potuta scrivere. Liberare spazio sul disco, o scegliere una cartella su un altro disco, "
           "e riprovare.";
  switch (err) {
    case EISDIR:
    case ENOTEMPTY:
    // A rename onto an existing directory may fail with EEXIST or ENOTEMPTY as well as EISDIR.
    case EEXIST:
      return "Al posto del file " + Quoted(target) + " c'è una cartella: spostarla o rinominarla, o scegliere "
             "un'altra cartella, e riprovare.";
    case ENOENT:
    case ENOTDIR:
      return "La cartella " + Quoted(folder) + " non c'è, o non è una cartella: crearla, o scegliere un'altra "
             "cartella, e riprovare.";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Nella cartella " + Quoted(folder) + " non si può scrivere (permesso negato, o disco di sola "
             "lettura): dare il permesso di scrittura, o scegliere un'altra cartella, e riprovare.";
    default:
      return "La copia " + Quoted(target) + " non si è potuta scrivere (errore di sistema " + std::to_string(err) +
             "): controllare il disco e riprovare.";
  }
}

std::string BackupFolderErrorText(const std::string& folder, int err) {
  std::string name = folder;
  if (name.size() > 1 && name.back() == '/') name.pop_back();
  // The first folder on the way that is something else.
  for (std::string way = name; !way.empty() && way != "/" && way != "."; way = FolderNamed(way)) {
    struct stat st;
    if (::lstat(way.c_str(), &st) != 0) continue;
    if (!S_ISDIR(st.st_mode))
      return "Al posto della cartella " + Quoted(way) + " c'è un file: spostarlo o rinominarlo, così che la "
             "cartella si possa creare.";
    // An existing directory on the way means nothing blocks the name, so the errno text decides.
    break;
  }
  if (IsDiskFullError(err))
    return "Il disco è pieno: la cartella " + Quoted(name) + " non si è potuta creare. Liberare spazio sul disco.";
  return "La cartella " + Quoted(name) + " non si è potuta creare (errore di sistema " + std::to_string(err) +
         "): controllare i permessi della cartella " + Quoted(FolderNamed(name)) + ".";
}

bool CopyDatabaseFile(const std::string& source, const std::string& target, std::string* error,
                      const std::function<bool(std::string*)>& beforeReplace) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  // The file is opened under its actual case, but every message quotes the source as the caller
  // gave it.
  const std::string from = FindFileAnyCase(source);
  // Not blocking: a FIFO in the file's place must not hang the program.
  const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return fail(DatabaseCopyReadErrorText(source, errno));
  // Closes the input on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closeIn{in};
  struct stat st;
  if (::fstat(in, &st) != 0) return fail(DatabaseCopyReadErrorText(source, errno));
  // A directory is reported as EISDIR and any other non-regular file as EINVAL, which picks the
  // "not a file" text.
  if (!S_ISREG(st.st_mode)) return fail(DatabaseCopyReadErrorText(source, S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
  struct stat there;
  // Checked before any file is created, so a folder in the target's place gets its own text and no
  // temporary file is left beside it.
  if (::lstat(target.c_str(), &there) == 0 && S_ISDIR(there.st_mode))
    return fail(DatabaseCopyWriteErrorText(target, EISDIR));
  // Nothing replaces target until Commit below.
  ReplacingFile out(target);
  if (out.fd() < 0) return fail(DatabaseCopyWriteErrorText(target, errno));
  auto buffer = std::make_unique<char[]>(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.get(), 1 << 16);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(DatabaseCopyReadErrorText(source, errno));
    // A read of zero bytes is end of file.
    if (n == 0) break;
    if (!WriteAll(out.fd(), buffer.get(), size_t(n))) return fail(DatabaseCopyWriteErrorText(target, errno));
  }
  // A copy kept in place of the user's only file reaches the disk first.
  if (::fsync(out.fd()) != 0 && errno != EINVAL) return fail(DatabaseCopyWriteErrorText(target, errno));
  // The hook writes its own *error, so its text is returned unchanged.
  if (beforeReplace && !beforeReplace(error)) return false;
  if (!out.Commit()) return fail(DatabaseCopyWriteErrorText(target, errno));
  return true;
}

bool IsWholeDefinitionsDatabase(const std::string& path, const std::string& table, std::string* error) {
  // A fixed name of its own, so the check never touches a definition's open connection.
  const QString name = QStringLiteral("PxCopyCheck");
  std::string why;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QString::fromStdString(path));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
      why = DatabaseErrorText(db.lastError().text().toStdString());
    } else {
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        why = DatabaseErrorText(q.lastError().text().toStdString());
      } else if (!q.next() || q.value(0).toString() != QLatin1String("ok")) {
        why = DatabaseErrorText("database disk image is malformed: " + q.value(0).toString().toStdString());
      } else if (!db.tables().contains(QString::fromStdString(table), Qt::CaseInsensitive)) {
        why = DatabaseErrorText("no such table: " + table);
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  // On success why is empty, so a given *error is cleared.
  if (error) *error = why;
  return why.empty();
}

std::string FileDateForName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).lastModified().toString("dd-MM-yyyy HH.mm").toStdString();
}

std::string SetAsideDatabaseCopy(const std::string& file, const std::string& backupFolder,
                                 const std::string& name, std::string* error, bool* made) {
  namespace fs = std::filesystem;
  if (made) *made = false;
  const auto bytes = ReadWholeFile(file);
  std::string folder = backupFolder + name + "/";
  // Tries name + "/", then name + " (2)/", " (3)/" and on while the folder already holds a
  // database file. A folder whose file has the same bytes is returned as it is, with *made left
  // false.
  for (int n = 2; FileExistsAnyCase(folder + kDefinitionsDatabaseFile); ++n) {
    if (bytes && ReadWholeFile(folder + kDefinitionsDatabaseFile) == bytes)
      return FindFileAnyCase(folder + kDefinitionsDatabaseFile);
    folder = backupFolder + name + " (" + std::to_string(n) + ")/";
  }
  const std::string kept = folder + kDefinitionsDatabaseFile;
  // MakeDirs leaves errno for the folder text.
  if (!MakeDirs(folder)) {
    if (error) *error = BackupFolderErrorText(folder, errno);
    return {};
  }
  std::error_code ec;
  // Read before the copy, because the new copy gets the time of writing.
  const auto date = fs::last_write_time(file, ec);
  std::string copyError;
  if (!CopyDatabaseFile(file, kept, &copyError)) {
    // A full disk: the file itself goes, so no later copy writes over it.
    if (std::rename(file.c_str(), kept.c_str()) != 0) {
      if (error) *error = copyError;
      return {};
    }
  }
  // Applied only when the date was read; a failure here is ignored.
  if (!ec) fs::last_write_time(kept, date, ec);
  if (made) *made = true;
  return kept;
}

}  // namespace px
