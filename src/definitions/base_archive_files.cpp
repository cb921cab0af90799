/*
 * Keeps the base-archive folders consistent on disk. It restores or drops archive backups, clears
 * temporary files that a killed write left behind, and merges the length flags that mark which
 * word lengths have a stale index. It also keeps the record of an unfinished word-list merge in
 * the work folder: the record is written through a temporary file renamed over it, read back with
 * a check of the work files it still needs, and turned into the Italian texts that ask whether to
 * finish it. CheckBaseArchiveIndex is the start-up path: backups first, then leftovers of a killed
 * merge, then uneven lengths, then the stale flags. Names that may be FIFOs or devices are opened
 * non-blocking or checked to be regular files before being read.
 */
#include "definitions/base_archive_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/own_archives_record.h"
#include "grid/folders.h"
#include "grid/grid_types.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

// Copies the folders the archive code needs from the program's Folders. The truncated folder is
// built only when ArchiveCodeX has at least two characters and DataRoot is set, and it drops the
// code's first character: with ArchiveKindX "K" and ArchiveCodeX "A12" it is DataRoot +
// "Dati/KG12/". Otherwise it stays empty, which MarkLengthsChanged and
// RemoveKilledLengthFlagsWrites skip.
BaseArchiveFolders BaseArchiveFoldersOf(const Folders& f) {
  BaseArchiveFolders b;
  b.across = f.AcrossArchiveFolder;
  if (f.ArchiveCodeX.size() >= 2 && !f.DataRoot.empty())
    b.truncated = f.DataRoot + "Dati/" + f.ArchiveKindX + "G" + f.ArchiveCodeX.substr(1) + "/";
  b.perGrid = f.PerGridFolder;
  b.work = f.WorkFolder;
  b.lists = f.FolderDI;
  return b;
}

namespace {

// Every name readdir gives, "." and ".." included, in directory order. The list is empty when the
// folder does not open, so callers then simply do nothing.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A regular file's first bytes, opened without waiting (nullopt for a FIFO,
// a device, a link or a file that does not open).
std::optional<std::string> RegularFileHead(const std::string& path, size_t bytes) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOFOLLOW makes a symbolic
  // link fail to open, so both give nullopt.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::string> head;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    head.emplace(bytes, '\0');
    // A single read: a short read gives fewer bytes than asked, and a read error gives an empty
    // string rather than nullopt.
    const ssize_t n = ::read(fd, head->data(), bytes);
    head->resize(n > 0 ? size_t(n) : 0);
  }
  ::close(fd);
  return head;
}

// "FParT" LL p "." + ext, any case, p a sort position the length has; the
// length, or 0 ("FParT05A.Bak" is no archive's: length 5 has 5 positions).
int BaseArchiveLength(const std::string& name, const char* ext) {
  // The name must be exactly 12 characters: "FParT", two digits, the position character, a dot and
  // the extension, with the letters compared without case.
  if (name.size() != 12 || ::strncasecmp(name.c_str(), "FParT", 5) != 0 || name[8] != '.' ||
      ::strcasecmp(name.c_str() + 9, ext) != 0 || !IsDigit(name[5]) || !IsDigit(name[6]))
    return 0;
  const int L = (name[5] - '0') * 10 + (name[6] - '0');
  if (L < 1 || L > 35) return 0;
  // The position character is upper-cased before OrderKeyIndex, so "fpart07c.dat" and
  // "FParT07C.Dat" give the same result: 7 when that position is within SortPositionsPerLength(7).
  const int p = OrderKeyIndex(char(std::toupper(static_cast<unsigned char>(name[7]))));
  return p >= 1 && p <= SortPositionsPerLength(L) ? L : 0;
}

// Each set length becomes a space and its number, so lengths 3 and 12 give " 3 12" and no lengths
// give an empty string. This is the form that follows "Lunghezze:" in the record and in the texts.
std::string LengthsText(const LengthFlags& flags) {
  std::string text;
  for (int L = 1; L <= 35; ++L)
    if (flags[L - 1]) text += Format(" %d", L);
  return text;
}

// The reverse of LengthsText. std::stoi skips leading spaces and reports how many characters it
// used, so " 3 12 40" sets lengths 3 and 12 while 40 is read and ignored. Parsing stops at the
// first text that is not a number and keeps the flags already set.
LengthFlags ParseLengths(const std::string& text) {
  LengthFlags flags{};
  size_t k = 0;
  while (k < text.size()) {
    size_t used = 0;
    int L = 0;
    try {
      L = std::stoi(text.substr(k), &used);
    } catch (const std::exception&) {
      break;
    }
    if (L >= 1 && L <= 35) flags[size_t(L - 1)] = 1;
    k += used;
  }
  return flags;
}

// Line prefixes of the pending record; ParsePendingWordList matches them at the start of the
// record's second, third and fourth lines.
constexpr char kLengthsLine[] = "Lunghezze:";
constexpr char kDoneLine[] = "Completate:";
constexpr char kVersionLine[] = "Versione=";
// Splits the version line into version and nextVersion.
constexpr char kVersionSeparator = '|';

}  // namespace

// A file is whole when it holds at least two records of length bytes, its size is an exact
// multiple of length, its first record equals LowSentinel(length) and its last record starts with
// ']'. For length 5, a 12-byte file fails; a 10-byte file passes only if bytes 0-4 are the low
// sentinel and byte 5 is ']'.
bool IsWholeArchiveFile(const std::string& path, int length) {
  // A FIFO or a device is no archive, and reading it could wait for ever.
  struct stat st;
  if (::stat(FindFileAnyCase(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  auto bytes = ReadWholeFile(path);
  // A length below 1 is refused only after the read.
  if (!bytes || length < 1) return false;
  const size_t L = size_t(length);
  const std::string& b = *bytes;
  return b.size() >= 2 * L && b.size() % L == 0 && b.compare(0, L, LowSentinel(length)) == 0 &&
         b[b.size() - L] == ']';
}

// Runs over a folder after an interruption and returns how many backups were renamed back into
// place. Problems reach the sink only when one is given, and the folder is synced once at the end
// if any entry was removed or renamed.
int ReplaceArchiveResultFiles(const std::string& folder, const ArchiveMessageSink& message) {
  auto say = [&](ArchiveUpkeepMessage::Kind kind, const std::string& text) {
    if (message) message({kind, text, {}});
  };
  int restored = 0;
  bool changed = false;
  for (const auto& name : FolderEntries(folder)) {
    const std::string path = folder + name;
    // The folder's own files: archives, tables and flags (a write still
    // running holds its lock and keeps its file).
    if (const std::string target = TemporaryFileTarget(name);
        !target.empty() && (::strncasecmp(name.c_str(), "FParT", 5) == 0 || ::strncasecmp(name.c_str(), "Px", 2) == 0)) {
      // Only temporary files whose names start with "FParT" or "Px" are cleared here; other names
      // fall through to the backup check below.
      RemoveStaleTempFiles(folder + target, 0);
      changed = true;
      continue;
    }
    const int L = BaseArchiveLength(name, "Bak");
    struct stat st;
    // lstat keeps links and non-regular files out, and names that are not a valid "FParT" LL p
    // ".Bak" give L = 0 and are skipped.
    if (L == 0 || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // The archive beside the backup shares its first eight characters and is looked up with
    // FindFileAnyCase, so its case may differ from the backup's.
    const std::string archive = FindFileAnyCase(folder + name.substr(0, 8) + ".Dat");
    // A backup is only dropped when the archive beside it is whole; else the
    // backup is the good copy and goes back.
    if (FileExists(archive) && IsWholeArchiveFile(archive, L)) {
      if (::unlink(path.c_str()) == 0) {
        changed = true;
        say(ArchiveUpkeepMessage::Kind::Notice, Format("File \"%s\" cancellato.", path.c_str()));
      }
      continue;
    }
    // At this point the archive is missing or not whole. A backup that is not whole either leaves
    // both files as they are, unless there is no archive; then the backup is renamed whatever its
    // state.
    if (!IsWholeArchiveFile(path, L) && FileExists(archive)) continue;
    // The rename puts the backup in the archive's place in one step; on failure the error is told
    // with errno and the backup stays.
    if (std::rename(path.c_str(), archive.c_str()) == 0) {
      ++restored;
      changed = true;
    } else {
      say(ArchiveUpkeepMessage::Kind::Error,
          Format("File \"%s\" non rinominato. CodErr: %d", path.c_str(), errno));
    }
  }
  if (changed) SyncFolder(folder);
  return restored;
}

// Marks the lengths whose archives changed. Each flag file becomes its old flags OR the new ones,
// so lengths flagged earlier stay flagged: a file holding 5, given 7, ends up holding 5 and 7.
void MarkLengthsChanged(const BaseArchiveFolders& folders, const LengthFlags& lengths,
                        bool durable, const std::string& acrossVersion) {
  auto orInto = [&](const std::string& path) {
    LengthFlags flags = ReadLengthFlags(FindFileAnyCase(path));
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = (flags[i] || lengths[i]) ? 1 : 0;
    WriteLengthFlags(FindFileAnyCase(path), flags, durable);
    return flags;
  };
  // Their words change: archives of DS made from them are no longer theirs.
  MarkBaseArchivesChanged(folders.across, acrossVersion);
  // The across folder's merged flags are the ones written below into the per-grid folder and the
  // across copy file, overwriting what those held. The truncated folder keeps its own merge.
  const LengthFlags across = orInto(folders.across + kLengthFlagsFile);
  // The truncated folder is marked only when it is set and exists on disk.
  if (!folders.truncated.empty() && DirExists(folders.truncated)) {
    MarkBaseArchivesChanged(folders.truncated);
    orInto(folders.truncated + kLengthFlagsFile);
  }
  if (!folders.perGrid.empty())
    WriteLengthFlags(FindFileAnyCase(folders.perGrid + kLengthFlagsFile), across, durable);
  WriteLengthFlags(FindFileAnyCase(folders.across + kLengthFlagsCopyFile), across, durable);
}

namespace {

// The record through its one temporary name; false with errno set. Only
// program 2 writes it, one copy at a time.
bool WriteRecordFile(const std::string& workFolder, const std::string& text, bool durable) {
  // The record is written under a fixed temporary name and then renamed over the record, so a
  // reader finds either the old record or the whole new one. RemoveKilledWordListLeftovers looks
  // for this temporary name after a kill.
  const std::string temp = workFolder + kPendingWordListTempFile;
  // Not a FIFO or a device of that name: the open must not wait.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A FIFO or device under that name is refused with EINVAL, so the caller's error text has a
  // cause.
  if (!ok) errno = EINVAL;
  ok = ok && ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && (!durable || ::fsync(fd) == 0);
  // errno is saved before close, which may change it, and restored after the unlink, so the caller
  // reports the first failure.
  const int e = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    // Only a regular temporary file is removed; anything else under that name is left where it was
    // found.
    if (S_ISREG(st.st_mode)) ::unlink(temp.c_str());
    errno = e;
    return false;
  }
  if (std::rename(temp.c_str(), (workFolder + kPendingWordListFile).c_str()) != 0) return false;
  // With durable set, the folder is synced so that the rename itself is on disk, and a failed sync
  // makes the result false.
  return !durable || SyncFolder(workFolder);
}

}  // namespace

// The record is plain text with CRLF lines. An insertion of lengths 3 and 5 with 3 merged gives
// "Inserisci", "Lunghezze: 3 5", "Completate: 3" and "Versione=" version "|" nextVersion. A failed
// write throws EInOutError with the record's path and a text built from errno.
void WritePendingWordList(const std::string& workFolder, const PendingWordList& p, bool durable) {
  const std::string path = workFolder + kPendingWordListFile;
  const std::string text = std::string(p.deletion ? "Cancella" : "Inserisci") + "\r\n" + kLengthsLine +
                           LengthsText(p.lengths) + "\r\n" + kDoneLine + LengthsText(p.done) + "\r\n" +
                           kVersionLine + p.version + kVersionSeparator + p.nextVersion + "\r\n";
  if (!WriteRecordFile(workFolder, text, durable))
    throw EInOutError(WriteErrorText(errno, "Invalid filename"), path);
}

// A record that does not exist is not an error, and the folder is synced only when something was
// removed and durable is set.
void RemovePendingWordList(const std::string& workFolder, bool durable) {
  const std::string path = FindFileAnyCase(workFolder + kPendingWordListFile);
  if (::unlink(path.c_str()) == 0 && durable) SyncFolder(workFolder);
}

// The lengths listed but not completed: lengths 3 and 5 with done 3 give 5 alone.
LengthFlags PendingWordList::Remaining() const {
  LengthFlags left{};
  for (size_t i = 0; i < lengths.size(); ++i) left[i] = lengths[i] && !done[i] ? 1 : 0;
  return left;
}

namespace {

// The record's lines as written by WritePendingWordList, or nullopt.
std::optional<PendingWordList> ParsePendingWordList(const std::vector<std::string>& lines) {
  if (lines.size() < 3 || lines[1].rfind(kLengthsLine, 0) != 0 || lines[2].rfind(kDoneLine, 0) != 0)
    return std::nullopt;
  PendingWordList p;
  const std::string& kind = lines[0];
  if (kind != "Inserisci" && kind != "Cancella") return std::nullopt;
  p.deletion = kind == "Cancella";
  p.lengths = ParseLengths(lines[1].substr(std::strlen(kLengthsLine)));
  p.done = ParseLengths(lines[2].substr(std::strlen(kDoneLine)));
  if (lines.size() > 3 && lines[3].rfind(kVersionLine, 0) == 0) {
    const std::string versions = lines[3].substr(std::strlen(kVersionLine));
    // Without the separator, the whole rest of the line is the version and nextVersion stays
    // empty.
    const size_t bar = versions.find(kVersionSeparator);
    p.version = versions.substr(0, bar);
    if (bar != std::string::npos) p.nextVersion = versions.substr(bar + 1);
  }
  return p;
}

// "inserimento"/"cancellazione" texts of a list job.
struct ListJobWords {
  const char* head;     // what stopped
  const char* command;  // the command that runs the list again
  const char* rest;     // what the same list does then
};

// Three Italian pieces shared by OtherBaseWordListText and PendingWordListQuestion: the sentence
// saying the job stopped, the quoted menu command, and what running the same list again does.
ListJobWords WordsOf(bool deletion) {
  if (deletion)
    return {"La cancellazione di una lista di parole dall'archivio si è interrotta prima della fine.",
            "\"Cancella Parole in Archivio\"",
            "toglie dall'archivio le parole che vi restano (quelle già tolte non cambiano nulla)"};
  return {"L'inserimento di una lista di parole nell'archivio si è interrotto prima della fine.",
          "\"Inserisci Parole in Archivio\"",
          "mette in archivio le parole che mancano (quelle già inserite non si ripetono)"};
}

}  // namespace

// Only the first 4096 bytes are read. A link, FIFO or device under the record's name gives
// nullopt, so the record counts as absent.
std::optional<PendingWordList> ReadPendingWordList(const std::string& workFolder) {
  // A FIFO under the record's name must not hold the start.
  auto text = RegularFileHead(FindFileAnyCase(workFolder + kPendingWordListFile), 4096);
  if (!text) return std::nullopt;
  auto p = ParsePendingWordList(SplitLines(*text));
  if (!p) return std::nullopt;
  // For each remaining length from 3 up, every sort position's work file must exist, and each
  // missing one is listed by full path; lengths 1 and 2 are never checked. A remaining length with
  // two positions and neither work file present adds two paths.
  const LengthFlags left = p->Remaining();
  for (int L = 3; L <= 35; ++L)
    for (int k = 1; left[L - 1] && k <= SortPositionsPerLength(L); ++k)
      if (!FileExistsAnyCase(workFolder + WordListWorkFileName(L, k)))
        p->missingWorkFiles.push_back(workFolder + WordListWorkFileName(L, k));
  return p;
}

// A record without a version matches any base. Otherwise the base must be the version the merge
// started on or the one it was about to set.
bool PendingWordList::MadeOn(const std::string& baseVersion) const {
  return version.empty() || baseVersion == version || baseVersion == nextVersion;
}

// Told when the record's base archives were made again. It gives the same opening sentence, the
// across folder on its own line, and the command to run again; "\n\r" is the line break these
// texts use throughout.
std::string OtherBaseWordListText(bool deletion, const std::string& acrossFolder) {
  const ListJobWords words = WordsOf(deletion);
  // The folder on a line of its own: the box is as wide as it.
  return std::string(words.head) + "\n\rGli archivi base in\n\r" + acrossFolder +
         "\n\rsono stati creati di nuovo dopo l'interruzione: la lista interrotta non si può completare "
         "e non sarà più proposta.\n\r" + words.command + " eseguito di nuovo con la stessa lista " +
         words.rest + ".";
}

// Builds the question about an unfinished merge. With work files missing it can only offer to
// forget the record, naming the first missing file and a count of the rest: three missing give the
// first path followed by " e altri 2". beforeNewList switches to the choices asked before a new
// list, where No and Annulla mean different things.
std::string PendingWordListQuestion(const PendingWordList& p, bool beforeNewList) {
  const std::string left = LengthsText(p.Remaining());
  const std::string done = LengthsText(p.done);
  const ListJobWords words = WordsOf(p.deletion);
  std::string text = words.head;
  if (!done.empty()) text += "\n\rLunghezze parole completate:" + done;
  text += "\n\rLunghezze parole da completare:" + left;
  if (!p.missingWorkFiles.empty()) {
    const size_t others = p.missingWorkFiles.size() - 1;
    text += "\n\r\n\rMancano i file di lavoro della lista: " + p.missingWorkFiles.front() +
            (others ? Format(" e altri %zu", others) : std::string()) +
            ".\n\rSenza di essi non si può completare. " + words.command +
            " eseguito di nuovo con la stessa lista " + words.rest + ".";
    if (beforeNewList)
      return text + "\n\r\n\rProseguire con la nuova lista?\n\rSì: la lista interrotta si "
                    "dimentica e si prosegue con la nuova lista.\n\rNo o Annulla: non si prosegue; l'archivio "
                    "resta com'è e la domanda si ripete prima di un'altra lista.";
    return text + "\n\r\n\rDimenticare ora la lista interrotta?\n\rSì: la domanda non si ripete; "
                  "l'archivio resta com'è.\n\rNo: l'archivio resta com'è; la domanda si ripete al "
                  "prossimo avvio e prima di un'altra lista.";
  }
  text += p.deletion ? "\n\r\n\rCompletare ora la cancellazione?" : "\n\r\n\rCompletare ora l'inserimento?";
  text += "\n\rSì: si completa con la stessa lista (i suoi file di lavoro), poi si aggiorna "
          "l'indice dell'archivio";
  if (beforeNewList)
    return text + "; poi si prosegue con la nuova lista.\n\rNo: si prosegue con la nuova lista e "
                  "la domanda non si ripete; le parole della lista interrotta ancora da elaborare "
                  "restano come sono finché non si esegue di nuovo la stessa lista.\n\rAnnulla: non si "
                  "prosegue; l'archivio resta com'è e la domanda si ripete prima di un'altra lista.";
  return text + ".\n\rNo: l'archivio resta com'è; la domanda si ripete al prossimo avvio e prima "
                "di un'altra lista.";
}

// Clears what a kill left in the work folder: the record's temporary file and the merged archives
// named "Work" LL p ".Dat".
void RemoveKilledWordListLeftovers(const std::string& workFolder, const ArchiveMessageSink& message) {
  const std::string record = workFolder + kPendingWordListFile;
  std::optional<PendingWordList> startedRecord;
  bool recordTemp = false;
  bool changed = false;
  for (const auto& name : FolderEntries(workFolder)) {
    const std::string path = workFolder + name;
    if (name == kPendingWordListTempFile) {
      // The record a kill cut short may be whole in its temporary file.
      auto text = RegularFileHead(path, 4096);
      if (!text) continue;
      startedRecord = ParsePendingWordList(SplitLines(*text));
      // The temporary record is parsed before it is removed, so that its kind can choose the
      // notice below.
      recordTemp = ::unlink(path.c_str()) == 0;
      changed |= recordTemp;
      continue;
    }
    // A merged archive of length L: "Work" LL p ".Dat" in any case.
    if (name.size() != 11 || ::strncasecmp(name.c_str(), "Work", 4) != 0 ||
        ::strcasecmp(name.c_str() + 7, ".Dat") != 0 || !IsDigit(name[4]) || !IsDigit(name[5]))
      continue;
    const int L = (name[4] - '0') * 10 + (name[5] - '0');
    if (L < 3 || L > 35) continue;
    const std::string low = LowSentinel(L);
    const auto head = RegularFileHead(path, low.size());
    // A work archive is removed only if its first bytes equal the start of LowSentinel(L). An
    // empty regular file matches too; any other content keeps the file.
    if (head && low.compare(0, head->size(), *head) == 0 && ::unlink(path.c_str()) == 0) changed = true;
  }
  if (changed) SyncFolder(workFolder);
  // The notice is given only when a temporary record was removed and no record exists, the case
  // the texts below describe as stopped before the archive changed.
  if (!recordTemp || FileExistsAnyCase(record) || !message) return;
  std::string text;
  // A temporary record that would not parse gives the text naming both commands, since its kind is
  // unknown.
  if (!startedRecord)
    text = "Un inserimento (o una cancellazione) di una lista di parole si è interrotto appena "
           "iniziato, prima di cambiare l'archivio: nessuna parola della lista è stata inserita (o "
           "cancellata).\n\rPer farlo, eseguire di nuovo \"Inserisci Parole in Archivio\" (o \"Cancella "
           "Parole in Archivio\") con la stessa lista.";
  else if (startedRecord->deletion)
    text = "La cancellazione di una lista di parole dall'archivio si è interrotta appena iniziata, "
           "prima di cambiare l'archivio: nessuna parola della lista è stata cancellata.\n\rPer "
           "cancellarle, eseguire di nuovo \"Cancella Parole in Archivio\" con la stessa lista.";
  else
    text = "L'inserimento di una lista di parole nell'archivio si è interrotto appena iniziato, prima "
           "di cambiare l'archivio: nessuna parola della lista è stata inserita.\n\rPer inserirle, "
           "eseguire di nuovo \"Inserisci Parole in Archivio\" con la stessa lista.";
  message({ArchiveUpkeepMessage::Kind::Notice, text, {}});
}

// The start-up check runs in order. Backups are restored or dropped first, so the uneven-length
// check below sees the repaired files; then a killed merge's leftovers go; then the stale flags
// are read. s.any is set when any length is flagged.
BaseArchiveIndexState CheckBaseArchiveIndex(const BaseArchiveFolders& folders,
                                            const ArchiveMessageSink& message) {
  BaseArchiveIndexState s;
  s.backupsRestored = ReplaceArchiveResultFiles(folders.across, message);
  RemoveKilledWordListLeftovers(folders.work, message);
  // An unfinished merge on record is offered for completion instead; a
  // folder left half made is told whatever is on record.
  if (BaseArchivesHalfBuilt(folders.across) || !ReadPendingWordList(folders.work))
    TellUnevenArchiveLengths(folders.across, message);
  s.stale = ReadLengthFlags(FindFileAnyCase(folders.across + kLengthFlagsFile));
  for (Byte f : s.stale) s.any |= f != 0;
  return s;
}

// Stale lengths 3 and 12 add "\n\rLunghezze parole: 3 12"; with none flagged only the first two
// lines remain.
std::string StaleArchiveIndexText(const LengthFlags& stale) {
  std::string text = "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio\"";
  const std::string lengths = LengthsText(stale);
  if (!lengths.empty()) text += "\n\rLunghezze parole:" + lengths;
  return text;
}

// A length is uneven when its sort-position files hold different record counts: sizes 400, 400 and
// 396 for length 4 give 100, 100 and 99 records. Missing files are skipped, the division drops a
// trailing partial record, and each length is listed at most once, in increasing order from 3.
std::vector<int> UnevenArchiveLengths(const std::string& acrossFolder) {
  std::vector<int> uneven;
  for (int L = 3; L <= 35; ++L) {
    int64_t first = -1;
    for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
      const int64_t bytes = FileSize(acrossFolder + BaseArchiveName(L, p));
      if (bytes < 0) continue;
      const int64_t records = bytes / L;
      if (first < 0) {
        first = records;
      } else if (records != first) {
        uneven.push_back(L);
        break;
      }
    }
  }
  return uneven;
}

// An empty list gives an empty text, which callers test to tell nothing.
std::string UnevenArchiveLengthsText(const std::vector<int>& lengths) {
  if (lengths.empty()) return {};
  std::string list;
  for (int L : lengths) list += Format(" %d", L);
  return "Archivio parole incompleto: i file delle posizioni di ordinamento non contengono le "
         "stesse parole.\n\rLunghezze parole:" +
         list +
         "\n\rL'ultimo inserimento (o l'ultima cancellazione) di una lista di parole si è "
         "interrotto.\n\rEseguire di nuovo \"Inserisci Parole in Archivio\" (o \"Cancella Parole in "
         "Archivio\") con la stessa lista per completarlo.";
}

// Tells either the half-built error, which replaces the uneven-length notice, or the uneven-length
// notice when some length differs. Without a sink nothing is told.
void TellUnevenArchiveLengths(const std::string& acrossFolder, const ArchiveMessageSink& message) {
  // A folder without its mark was left half made by the tool that makes it
  // whole (killed, a full disk): no word list is to blame.
  if (BaseArchivesHalfBuilt(acrossFolder)) {
    if (message) message({ArchiveUpkeepMessage::Kind::Error, HalfBuiltBaseArchivesText(acrossFolder), {}});
    return;
  }
  const std::string text = UnevenArchiveLengthsText(UnevenArchiveLengths(acrossFolder));
  if (!text.empty() && message) message({ArchiveUpkeepMessage::Kind::Notice, text, {}});
}

// In each of the across, truncated and per-grid folders that is set, removes the temporary files
// left by killed writes of both length-flag files.
void RemoveKilledLengthFlagsWrites(const BaseArchiveFolders& folders) {
  // A write still running holds its lock and keeps its file.
  for (const std::string& folder : {folders.across, folders.truncated, folders.perGrid}) {
    if (folder.empty()) continue;
    RemoveStaleTempFiles(folder + kLengthFlagsFile, 0);
    RemoveStaleTempFiles(folder + kLengthFlagsCopyFile, 0);
  }
}

}  // namespace px
