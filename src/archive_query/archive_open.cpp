/*
 * Loads and releases the base word archives of a job in the shared AQ() state, choosing lengths
 * from GS().UsedLengthFlags through Touches and paths from FD(). It checks a base folder for an
 * interrupted build or a stale length index, and counts and shows the words of each length's
 * archive. It also numbers truncated archives and feeds the down words through one grid cell into
 * a letter trie.
 */
#include "archive_query/archive_open.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "archive_query/archive_names.h"
#include "archive_query/job_archives.h"
#include "archive_query/own_archives_record.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/program_state.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// Flags are stored from index 0 for length 1; the first length flagged 1 is returned, or 0 when
// none is.
int FirstFlaggedLength(const LengthFlags& flags) {
  for (int L = 1; L <= 35; ++L)
    if (flags[size_t(L - 1)] == 1) return L;
  return 0;
}

bool Used(int length) { return GS().UsedLengthFlags[length] == 1; }

// Which lengths an open or close with these arguments touches.
bool Touches(int length, int withShortLengths, int allLengths) {
  // Lengths 3..35 are taken when used or when allLengths is 1. Lengths 1 and 2 are taken only when
  // used and withShortLengths is 1, so allLengths alone never brings them in.
  if (length >= 3) return Used(length) || allLengths == 1;
  return Used(length) && withShortLengths == 1;
}

std::string BasePath(int length) {
  return FD().AcrossArchiveFolder + BaseArchiveName(length, 1);
}

// Words of an archive whose length is not known: the leading "@" of record 0
// give the length. A file that does not begin with "@" is reported and
// counts 0.
int64_t CountFileWords(const std::string& path) {
  std::string real = FindFileAnyCase(path);
  std::FILE* f = std::fopen(real.c_str(), "rb");
  if (!f) {
    ShowFileError(path, "Invalid filename", 0, 0);
    return 0;
  }
  char head[37];
  size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  int64_t size = FileSize(path);
  if (got == 0 || size <= 0) {
    ShowFileError(path, "File empty", 0, 0);
    return 0;
  }
  size_t length = 0;
  while (length < got && head[length] == '@') ++length;
  if (length == 0 || length > 35) {
    ShowFileError(path, "Invalid file format", 0, 0);
    return 0;
  }
  // The two sentinel records are subtracted, and the division drops a trailing part of a record. A
  // 62-byte file of length 5 holds 12 records, so 10 words.
  int64_t words = size / int64_t(length) - 2;
  return words < 0 ? 0 : words;
}

}  // namespace

ArchiveQueryState& AQ() { return UnitState<ArchiveQueryState>(); }
void ResetArchiveQueryState() { AQ() = ArchiveQueryState(); }

StartDataLink& StartData() { return ProgramLink<StartDataLink>::Get(); }
void RegisterStartData(StartDataLink* link) { ProgramLink<StartDataLink>::Register(link); }

void ClearUsedLengthFlags() { GS().UsedLengthFlags.fill(0); }

void ReadArchiveIndexState(const std::string& folder, const std::string& name, int warn) {
  const std::string path = folder + name;
  // A half-built folder is reported instead of reading its flags, with EngineState left at 0.
  if (warn == 1 && BaseArchivesHalfBuilt(folder)) {
    Beep();
    ShowPlainMessage(HalfBuiltBaseArchivesText(folder));
    GS().EngineState = 0;
    return;
  }
  try {
    AQ().LengthFlagState = ReadLengthFlags(path);
  } catch (const EInOutError& e) {
    ShowFileError(path, e.text, 0, 1);
  }
  // Any flagged length means the index is out of date; without warn the flags are only loaded.
  if (warn != 1 || FirstFlaggedLength(AQ().LengthFlagState) == 0) return;
  Beep();
  ShowPlainMessage(StaleBaseIndexText(folder));
  GS().EngineState = 0;
}

// The start table marks a finished build. When it is missing while the version file or the
// length-1 archive exists, the build stopped partway.
bool BaseArchivesHalfBuilt(const std::string& baseFolder) {
  // A folder with nothing of the base archives in it is not being made:
  // whoever reads it says what it misses.
  return !FileExistsAnyCase(baseFolder + kBaseStartTableFile) &&
         (FileExistsAnyCase(baseFolder + kBaseArchivesVersionFile) ||
          FileExistsAnyCase(baseFolder + BaseArchiveName(1, 1)));
}

std::string HalfBuiltBaseArchivesText(const std::string& baseFolder) {
  return "Gli archivi base in " + baseFolder +
         "\n\rnon sono completi: manca " + kBaseStartTableFile +
         ",\n\rche si scrive per ultimo quando si creano.\n\r"
         "La loro creazione (pxmkarchives) si è interrotta.\n\r"
         "Eseguire di nuovo pxmkarchives, oppure preparare di nuovo i dati\n\r"
         "con il comando\n\rbash scripts/run.sh\n\rnella cartella del progetto Parolix.";
}

int StaleBaseIndexLength(const std::string& baseFolder) {
  if (BaseArchivesHalfBuilt(baseFolder)) return kHalfBuiltBaseArchives;
  return FirstFlaggedLength(ReadLengthFlags(FindFileAnyCase(baseFolder + kLengthFlagsFile)));
}

std::string StaleBaseIndexText(const std::string& baseFolder) {
  if (BaseArchivesHalfBuilt(baseFolder)) return HalfBuiltBaseArchivesText(baseFolder);
  return "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio.\"\n\r" + baseFolder;
}

void OpenWordArchives(int withShortLengths, int allLengths) {
  auto& s = AQ();
  // ArchivesOpen stays false until every touched length has loaded, because a load error leaves
  // the function early. For lengths 5..35 that error reaches the caller.
  s.ArchivesOpen = false;
  for (int L = 5; L <= 35; ++L)
    if (Touches(L, withShortLengths, allLengths)) s.OpenArchives[L] = LoadJobArchive(BasePath(L), L);
  for (int L : {4, 3, 2, 1}) {
    if (!Touches(L, withShortLengths, allLengths)) continue;
    const std::string path = BasePath(L);
    try {
      s.OpenArchives[L] = LoadJobArchive(path, L);
    } catch (const EInOutError&) {
      // For lengths 4 down to 1, a load error becomes a job abort whose box tells an existing but
      // unreadable file from a missing one.
      AbortJob(JobError(
          {FileErrorBox(path, FileExistsAnyCase(path) ? "Invalid filename" : "File not found")}));
    }
  }
  s.ArchivesOpen = true;
}

void CloseWordArchives(int withShortLengths, int allLengths) {
  auto& s = AQ();
  // Only the touched lengths are released, yet ArchivesOpen is cleared for all of them.
  for (int L = 1; L <= 35; ++L)
    if (Touches(L, withShortLengths, allLengths)) s.OpenArchives[L].reset();
  s.ArchivesOpen = false;
}

void ArchiveFileExists(const std::string& folder, const std::string& name, bool& exists) {
  exists = FileExistsAnyCase(folder + name);
}

void CountArchiveWords(char direction) {
  auto& s = AQ();
  const auto& f = FD();
  const bool across = direction != 'V';
  const std::string& code = across ? f.ArchiveCodeX : f.ArchiveCodeY;
  const std::string& folder = across ? f.AcrossArchiveFolder : f.DownArchiveFolder;
  // Codes other than "DS" count the base archives; "DS" counts the per-grid across or down
  // archives.
  const std::string stem = code != "DS" ? "FParT" : across ? "FParO" : "FParV";
  s.ArchiveWordCounts.fill(0);
  s.ArchiveWordTotal = 0;
  for (int LL = 1; LL <= 35; ++LL) {
    std::string path = folder + stem + ByteToTwoDigits(LL) + "1.Dat";
    bool exists = FileExistsAnyCase(path);
    // A down folder may hold its archive under position "0" instead of "1", so that name is tried
    // second.
    if (!across && !exists) {
      path = folder + stem + ByteToTwoDigits(LL) + "0.Dat";
      exists = FileExistsAnyCase(path);
    }
    if (!exists) continue;
    s.ArchiveWordCounts[LL] = CountFileWords(path);
    s.ArchiveWordTotal += s.ArchiveWordCounts[LL];
  }
  ArchiveWordCountTexts texts;
  texts.direction = across ? 'O' : 'V';
  for (int LL = 1; LL <= 35; ++LL) texts.counts[LL] = std::to_string(s.ArchiveWordCounts[LL]) + "]";
  texts.total = std::to_string(s.ArchiveWordTotal);
  texts.totalCaption = Format("Tot Gen. Parole ( %s ):", code.c_str());
  StartData().ShowArchiveWordCounts(texts);
  s.FolderWithoutWords = false;
  // Since 702 = 26 + 676, this holds exactly when lengths 1 and 2 have those counts and lengths
  // 3..35 have no words.
  if (s.ArchiveWordTotal == 702 && s.ArchiveWordCounts[1] == 26 && s.ArchiveWordCounts[2] == 676) {
    Beep();
    ShowErrorBox(Format("La cartella %s\n\rnon contiene parole.\n\rDal menu File|Cartella "
                        "archivi\n\rselezionare una nuova cartella.",
                        folder.c_str()));
    s.FolderWithoutWords = true;
  }
}

void ComputeTruncatedArchiveNumber(Byte a, Byte b, Byte c, Byte d, Byte& number) {
  number = 0;
  // Numbers are given only when 1 <= a < b < c <= d <= 9; anything else leaves 0.
  if (!(a >= 1 && a < b && b < c && c <= d && d <= 9)) return;
  static const int kTriangular[] = {1, 3, 6, 10, 15, 21, 28};
  int n = 0;
  // The sum is the first d - a - 2 triangular numbers, then d - a - e for each e below b - a, then
  // c - b. For a=1, b=3, c=4, d=4 that is 1 + 2 + 1 = 4.
  for (int i = 0; i < d - a - 2; ++i) n += kTriangular[i];
  for (int e = 1; e <= b - a - 1; ++e) n += d - a - e;
  n += c - b;
  number = Byte(n);
}

void StreamDownWordsIntoTrie(Byte row, Byte col, Byte length, Byte sortPosition, Byte place,
                             LetterTrieSink& trie) {
  const int L = length, p = sortPosition, k = place;
  if (L < 1 || L > 35 || k < 1 || k > L || p < 1 || p > L || row < 1 || row > 35 || col < 1 ||
      col > 35)
    throw std::invalid_argument("cell or word outside the grid");
  auto& g = GS();
  const auto& f = FD();
  // The run's cell letter table is kept by grid row; row is the processing
  // position of the cell's row.
  const int gridRow = g.VOR[row] != 0 ? g.VOR[row] : row;
  int downLength = 0, downPlace = 0;
  DownWordThroughCell(gridRow, col, downLength, downPlace);
  const int topRow = gridRow - downPlace + 1;
  const int topPos = topRow >= 1 && g.VORI[topRow] != 0 ? g.VORI[topRow] : topRow;

  auto& table = AQ().CellLetters;
  table.ResetEntry(gridRow, col);
  std::string path;
  if (f.ArchiveCodeY == "DS") {
    int nn = topPos >= 1 && topPos <= 35 ? g.DownDefinitionNumbers[topPos][col] : 0;
    path = f.PerGridFolder + GridDownArchiveName(nn);
  } else {
    path = f.AcrossArchiveFolder + BaseArchiveName(L, p);
  }
  auto archive = LoadJobArchive(path, L);
  const int64_t n = archive->WordCount();
  // An empty archive leaves the cell's entry reset and the trie untouched.
  if (n < 1) return;

  // Key of a group: letters 1..k, places 1..p-1 and k written "+", blanks
  // after k. Words of one group agree on places p..k-1.
  auto keyOf = [&](const char* w) {
    std::string key(35, ' ');
    // For p=3 and k=5 the key is "++", the word's letters 3 and 4, "+", then blanks. When k < p,
    // every place up to k is "+".
    for (int i = 1; i <= k; ++i) key[i - 1] = (i < p || i == k) ? '+' : w[i - 1];
    return key;
  };
  // A group is a run of words equal at places p..k-1. Such words are adjacent because the archive
  // ascends first on letters p..L. When k <= p nothing is compared, so the whole archive forms one
  // group.
  const size_t from = size_t(p - 1), count = size_t(std::max(0, k - p));
  const char* groupFirst = archive->RecordData(1);
  const int64_t perBlock = ArchiveBlockBytes(L) / L;
  char* entry = table.Entry(gridRow, col);
  for (int64_t r = 1; r <= n; ++r) {
    const char* w = archive->RecordData(r);
    // A change of group sends the previous group's key and collected letters to the trie before
    // the entry is cleared. The first record never differs from itself.
    if (std::memcmp(w + from, groupFirst + from, count) != 0) {
      trie.InsertWordInLetterTrie(row, col, keyOf(groupFirst), k - 1,
                                  std::string(entry, CellLetterTable::kEntryBytes), topPos, k);
      groupFirst = w;
      std::memcpy(entry, kNoLetterEntry, CellLetterTable::kEntryBytes);
    }
    const char c = w[k - 1];
    // The letter at place k is marked in its own slot, with A at 0.
    if (IsCodeLetter(c)) entry[c - 'A'] = c;
    // Messages are pumped once per block's worth of records, e.g. every 1638 words of length 5.
    if (r % perBlock == 0) PumpMessages();
  }
}

}  // namespace px
