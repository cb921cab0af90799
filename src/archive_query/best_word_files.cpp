/*
 * Names, lists, writes and deletes the best-word files of a per-grid folder, and keeps the record
 * that ties them to a grid and its base archives. IsBestWordFileName decides which entries count,
 * and BestWordFileNames lists only regular files so named; the lookup, presence and delete
 * functions all go through it. WriteBestWordFiles sorts the ranked words once per sort position
 * and writes each file with WriteWordArchive. RecordBestWordGrid then writes the Base= lines and
 * the grid text, which AskBestWordFiles reads back to judge whether the files still belong to the
 * grid in work.
 */
#include "archive_query/best_word_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cerrno>
#include <filesystem>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/own_archives_record.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

void SortOnTail(std::vector<std::string>& words, int p) {
  // from is place p as a 0-based offset, with p below 1 taken as 1; a word shorter than from
  // compares as an empty tail. With p = 3, "ABCD" is compared on "CD".
  const size_t from = size_t(std::max(p, 1) - 1);
  std::stable_sort(words.begin(), words.end(), [from](const std::string& a, const std::string& b) {
    return a.compare(std::min(from, a.size()), std::string::npos, b, std::min(from, b.size()),
                     std::string::npos) < 0;
  });
}

bool IsBestWordFileName(const std::string& name) {
  const std::string n = UpperAscii(name);
  // A non-digit gives 0, which the row and column test below rejects.
  auto number = [&](size_t at) {
    if (!std::isdigit(static_cast<unsigned char>(n[at])) || !std::isdigit(static_cast<unsigned char>(n[at + 1])))
      return 0;
    return (n[at] - '0') * 10 + (n[at + 1] - '0');
  };
  // The name must be exactly 12 bytes after upper-casing: "FPO" or "FPV", two row digits, two
  // column digits, one position character, ".DAT". For example "fpv03120.dat" is the down slot at
  // row 3, column 12.
  if (n.size() != 12 || !n.ends_with(".DAT") || (!n.starts_with("FPO") && !n.starts_with("FPV"))) return false;
  const int row = number(3), col = number(5);
  if (row < 1 || row > kMaxSide || col < 1 || col > kMaxSide) return false;
  if (n[2] == 'V') return n[7] == '0';
  // An across name's position character must sit at index 1 to 24 of OrderKeyDigits; the n[7] != 0
  // test keeps a match on the string's terminator out.
  const char* p = std::strchr(OrderKeyDigits, n[7]);
  return n[7] != 0 && p != nullptr && p - OrderKeyDigits >= 1 && p - OrderKeyDigits <= 24;
}

namespace {
bool IsRegularEntry(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link named like a best-word file is not taken as regular.
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::vector<std::string> BestWordFileNames(const std::string& perGridFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that cannot be opened, or an error part way, ends the listing with the names found so
  // far.
  for (fs::directory_iterator it(perGridFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (IsBestWordFileName(file) && IsRegularEntry(perGridFolder + file)) out.push_back(file);
  }
  // Sorted so that callers walk the files in the same order on every listing.
  std::sort(out.begin(), out.end());
  return out;
}

std::string BestWordFilePath(const std::string& perGridFolder, const std::string& name) {
  const std::string path = FindFileAnyCase(perGridFolder + name);
  // FindFileAnyCase may return the name in another case, so the name found is checked again
  // against the naming rule and for a regular file.
  return IsBestWordFileName(NameOf(path)) && IsRegularEntry(path) ? path : std::string();
}

bool AnyBestWordFile(const std::string& perGridFolder, char direction) {
  for (const std::string& name : BestWordFileNames(perGridFolder))
    if (std::toupper(static_cast<unsigned char>(name[2])) == direction) return true;
  return false;
}

void DeleteBestWordFiles(const std::string& perGridFolder, char direction,
                         const std::function<void(const std::string&)>& onFailure) {
  for (const std::string& name : BestWordFileNames(perGridFolder)) {
    if (direction != 0 && std::toupper(static_cast<unsigned char>(name[2])) != direction) continue;
    // A file already gone (ENOENT) is not reported; other failures go to onFailure only when one
    // was given.
    if (::unlink((perGridFolder + name).c_str()) != 0 && errno != ENOENT && onFailure)
      onFailure(Format("File \"%s\" non cancellato", name.c_str()));
  }
}

void DeleteAllBestWordFiles(const std::string& perGridFolder) {
  // A file that cannot be deleted stays.
  DeleteBestWordFiles(perGridFolder, 0);
  const std::string record = FindFileAnyCase(perGridFolder + kBestWordGridFile);
  if (IsRegularEntry(record)) ::unlink(record.c_str());
}

namespace {
std::string GridText(const BestWordGrid& g) {
  return GridTextBytes(g.cells, g.rows, g.cols, g.bars, g.orderKeys);
}
}  // namespace

BestWordGrid BestWordGridInWork() {
  const auto& g = GS();
  return {g.CurrentGrid, GridRows(), GridCols(), BarsOf(g), g.VORI};
}

namespace {

constexpr char kBaseKey[] = "Base=";

// The base archives behind the folders read, with their versions now; the
// grid's own archives stand for those they were made from, at the versions
// they were made from (of archives made before their record: themselves).
std::vector<OwnArchivesBase> BasesRead(const std::string& perGridFolder, const std::vector<std::string>& folders) {
  std::vector<OwnArchivesBase> out;
  auto add = [&](const std::string& folder, const std::string& version) {
    // Each base folder is listed once, with the version seen first.
    for (const auto& b : out)
      if (SameFolder(b.Folder, folder)) return;
    out.push_back({folder, version});
  };
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    if (!SameFolder(folder, perGridFolder)) {
      add(folder, BaseArchivesVersion(folder));
      continue;
    }
    const OwnArchivesRecord own = ReadOwnArchivesRecord(perGridFolder);
    for (const auto& b : own.Bases) add(b.Folder, b.Version);
    // Own archives whose record names no base stand for themselves, at the per-grid folder's
    // current version.
    if (own.Bases.empty()) add(perGridFolder, BaseArchivesVersion(perGridFolder));
  }
  return out;
}

}  // namespace

void RecordBestWordGrid(const std::string& perGridFolder, const BestWordGrid& grid,
                        const std::vector<std::string>& archiveFolders) {
  std::string text;
  for (const auto& b : BasesRead(perGridFolder, archiveFolders))
    text += kBaseKey + RecordedBaseFolder(b.Folder, perGridFolder) + "|" + b.Version + "\r\n";
  const std::string path = perGridFolder + kBestWordGridFile;
  if (!WriteFileAtomically(path, text + GridText(grid))) throw EInOutError(IoErrorText(errno), path);
}

BestWordFilesAnswer AskBestWordFiles(const std::string& perGridFolder, const BestWordGrid& grid) {
  BestWordFilesAnswer a;
  const std::string path = FindFileAnyCase(perGridFolder + kBestWordGridFile);
  if (!IsRegularEntry(path)) return a;
  const auto text = ReadWholeFile(path);
  if (!text) return a;
  std::vector<OwnArchivesBase> bases;
  size_t at = 0;
  // The Base= lines are read from the top; a line without a newline or without "|" makes the whole
  // record count as Unrecorded. The first line not starting with "Base=" begins the grid text.
  while (text->compare(at, sizeof kBaseKey - 1, kBaseKey) == 0) {
    const size_t end = text->find('\n', at);
    if (end == std::string::npos) return a;
    std::string line = text->substr(at + sizeof kBaseKey - 1, end - at - (sizeof kBaseKey - 1));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t bar = line.find('|');
    if (bar == std::string::npos) return a;
    bases.push_back({ResolvedBaseFolder(line.substr(0, bar), perGridFolder), line.substr(bar + 1)});
    at = end + 1;
  }
  const auto made = ParseGridText(text->substr(at));
  // The grid in work is turned into the same text form and parsed, so both sides are compared as
  // parsed grids.
  const auto own = ParseGridText(GridText(grid));
  if (!made || !own) return a;
  a.For = BestWordFilesFor::OtherGrid;
  // Parsed keys that differ make the files another grid's, whatever the letters.
  if (made->keys != own->keys) return a;
  // Letters written since, a word inserted from the files, leave the grid
  // this one: every letter recorded must still stand.
  if (!SameGridCells(*made, *own, true, [](Byte m, Byte o) { return !(m >= 'A' && m <= 'Z') || o == m; }))
    return a;
  // Files of a record without its bases were made before bases were recorded:
  // from which words, no one knows.
  a.For = BestWordFilesFor::BaseChanged;
  if (bases.empty()) return a;
  // The first base whose recorded version differs from its current one is named in ChangedBase,
  // and the answer stops there.
  for (const auto& b : bases)
    if (!SameBaseArchivesVersion(b.Version, BaseArchivesVersion(b.Folder))) {
      a.ChangedBase = b.Folder;
      return a;
    }
  a.For = BestWordFilesFor::ThisGrid;
  return a;
}

bool BestWordFilesMadeFor(const std::string& perGridFolder, const BestWordGrid& grid) {
  return AskBestWordFiles(perGridFolder, grid).For == BestWordFilesFor::ThisGrid;
}

void WriteBestWordFiles(const BestWordSlot& slot, std::vector<std::string> words,
                        const std::string& perGridFolder, const std::string& sentinelFolder) {
  const int L = slot.Length;
  if (L < 1 || L > 35) return;
  const std::string high = ReadHighSentinel(sentinelFolder, L);
  // An across slot gets min(L, 24) files, so L = 30 gives 24 and L = 5 gives 5; a down slot gets
  // one, at position 1.
  const int positions = slot.Direction == 'O' ? std::min(L, 24) : 1;
  for (int p = 1; p <= positions; ++p) {
    // words is re-sorted in place for each p with a stable sort, so words equal from p on stay in
    // the order the sort for p - 1 left them.
    SortOnTail(words, p);
    WriteWordArchive(perGridFolder + BestWordsFileName(slot.Direction, slot.Row, slot.Col, p), L,
                     words, high, false);
  }
}

}  // namespace px
