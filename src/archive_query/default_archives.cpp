#include "archive_query/default_archives.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <unordered_set>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/control_files.h"
#include "archive_query/index_tables.h"
#include "archive_query/own_archives_record.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "grid/letter_order_file.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// Latin-1 letters U+00C0..U+00FF folded to their base capital; 0 where the
// character is not a letter with a plain base (Æ, Ø, ß, ×, ÷, Ð, Þ ...).
constexpr char kLatin1Fold[64 + 1] =
    "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0\0"
    "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0Y";

char FoldCodePoint(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return char(cp);
  if (cp >= 'a' && cp <= 'z') return char(cp - 'a' + 'A');
  if (cp >= 0xC0 && cp <= 0xFF) return kLatin1Fold[cp - 0xC0];
  return 0;
}

void MakeFolder(const std::string& folder) {
  if (!MakeDirs(folder)) CannotCreateFile(folder);
}

// Every rotation of "]]]..." sorts above every key, so the same sentinel
// closes an archive at any sort position: the high sentinel of length L is
// its first L characters.
const std::string kSentinelLine(35, ']');

void WriteSentinelWords(const std::string& folder) {
  WriteTextFile(folder + kSentinelWordsFile, std::vector<std::string>(35, kSentinelLine));
}

void WriteLetterOrder(const std::string& folder) {
  const auto& order = GS().LetterOrder;
  WriteOneRecordFile(folder + kLetterOrderFile, std::string(order.begin(), order.end()));
}

[[noreturn]] void NotSorted(const std::string& path) {
  throw EMyException(Format("File non ordinato: \n\r%s", path.c_str()));
}

}  // namespace

std::optional<std::string> FoldWordListEntry(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int extra;
    if (b < 0x80) {
      cp = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      return std::nullopt;
    }
    if (i + 1 + extra > s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = cp << 6 | (c & 0x3F);
    }
    i += 1 + extra;
    char folded = FoldCodePoint(cp);
    if (!folded) return std::nullopt;
    out += folded;
  }
  if (out.empty() || out.size() > 35) return std::nullopt;
  return out;
}

std::vector<std::string> ReadWordList(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) throw EInOutError("File not found", path);
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  for (const auto& line : SplitLines(*bytes)) {
    std::string_view entry = line;
    while (!entry.empty() && (entry.back() == '\r' || entry.back() == ' ')) entry.remove_suffix(1);
    auto w = FoldWordListEntry(entry);
    if (w && seen.insert(*w).second) words.push_back(*w);
  }
  return words;
}

DefaultArchiveSummary BuildDefaultArchives(const std::vector<std::string>& words,
                                           const DefaultArchiveFolders& folders) {
  const std::string& X = folders.archiveFolder;
  const std::string& DS = folders.perGridFolder;
  MakeFolder(X);
  MakeFolder(DS);
  // The mark of a whole folder goes first: stopped part way, the folder
  // tells every reader that its archives are half new.
  const std::string mark = FindFileAnyCase(X + kBaseStartTableFile);
  if (::unlink(mark.c_str()) != 0 && errno != ENOENT) throw EInOutError(IoErrorText(errno), mark);
  SyncFolder(X);
  // Other words from here on: the grid's archives of DS, if any, are not theirs.
  MarkBaseArchivesChanged(X);
  WriteSentinelWords(X);
  WriteLetterOrder(X);

  // Words by length, in the internal letter code.
  std::array<std::vector<std::string>, 36> byLength;
  for (char a = 'A'; a <= 'Z'; ++a) {
    byLength[1].push_back(std::string(1, a));
    for (char b = 'A'; b <= 'Z'; ++b) byLength[2].push_back(std::string{a, b});
  }
  for (const auto& w : words)
    if (w.size() >= 3 && w.size() <= 35) byLength[w.size()].push_back(EncodeWord(w));

  DefaultArchiveSummary summary;
  std::array<Byte, 36> positions{};
  ArchiveStartTable start(StartTableKind::Base);
  CellLetterTable letters;
  PositionLetterCountTable counts;
  for (int L = 1; L <= 35; ++L) {
    positions[L] = Byte(SortPositionsPerLength(L));
    const std::string high = kSentinelLine.substr(0, size_t(L));
    for (int p = 1; p <= positions[L]; ++p) {
      std::vector<std::string> sorted = byLength[L];
      SortWordsByKey(sorted, p);
      const std::string path = X + BaseArchiveName(L, p);
      int64_t written = WriteWordArchive(path, L, sorted, high, true);
      ++summary.archiveFiles;
      if (p == 1 && L >= 3) summary.words += written;

      // The tables come from the archive as written, as the index rebuild
      // makes them.
      auto archive = LoadWordArchive(path, L);
      if (archive->WordCount() != written || !archive->HasHighSentinel())
        throw EMyException(Format("Errore Seek\n\r%s", path.c_str()));
      if (BuildStartGroup(*archive, p, start.Group(L, p)) != 0) NotSorted(path);
      if (p != 1) continue;
      for (int64_t r = 1; r <= archive->WordCount(); ++r) {
        std::string_view w(archive->RecordData(r), size_t(L));
        AddWordToLengthTable(letters, w);
        for (int i = 10; i <= L; ++i)
          if (!counts.Add(L, i, w[i - 1] - 'A'))
            throw EMyException(Format("Conteggio oltre 65535: %s", path.c_str()));
      }
    }
  }
  letters.Write(X + kCellLetterTableFile);
  counts.Write(X + kPositionLetterCountFile);
  const LengthFlags clear{};
  WriteLengthFlags(X + kLengthFlagsFile, clear);
  WriteLengthFlags(X + kLengthFlagsCopyFile, clear);

  WritePosSortMaxFile(DS + kPosSortMaxFile, positions);
  WriteTextFile(DS + kArchiveChoiceFile, {folders.archiveCode});
  WriteSentinelWords(DS);
  WriteLetterOrder(DS);
  WriteLengthFlags(DS + kLengthFlagsFile, clear);

  if (!folders.truncatedFolder.empty()) {
    const std::string& G = folders.truncatedFolder;
    MakeFolder(G);
    MarkBaseArchivesChanged(G);
    for (int L : {1, 11, 18}) MakeFolder(G + TruncatedArchiveSubfolder(L));
    WriteLengthFlags(G + kLengthFlagsFile, clear);
    WriteSentinelWords(G);
    WriteLetterOrder(G);
  }
  // Last: its presence tells that the folder is complete.
  start.Write(X + kBaseStartTableFile);
  return summary;
}

}  // namespace px
