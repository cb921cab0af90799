#pragma once
// Preparing the archives for a job: the lengths the grid uses, the base
// archives of sort position 1 kept open (in memory) for the whole job, the
// index-state check, the word counts of the start-data window and the
// preload of the down words into program 1's letter tries.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "archive_query/archive_file.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/control_files.h"
#include "grid/grid_types.h"

namespace px {

// The archive globals of a program, reached through AQ().
struct ArchiveQueryState {
  // Open-archive set: the base archives of sort position 1 of the across
  // archive folder, by length (null when not open).
  std::array<std::shared_ptr<const WordArchive>, 36> OpenArchives{};
  bool ArchivesOpen = false;
  // Words per length 1..35 of the folder counted last, and their total.
  std::array<int64_t, 36> ArchiveWordCounts{};
  int64_t ArchiveWordTotal = 0;
  // The 35 length flags last read by ReadArchiveIndexState.
  LengthFlags LengthFlagState{};
  // Set by CountArchiveWords when the folder holds only the words of
  // lengths 1 and 2.
  bool FolderWithoutWords = false;
  // The in-memory cell letter table of program 1's readers, [grid row][column].
  CellLetterTable CellLetters;
};

ArchiveQueryState& AQ();
void ResetArchiveQueryState();


// The open archive of length L, or null.
inline const WordArchive* OpenArchive(int length) {
  return length >= 1 && length <= 35 ? AQ().OpenArchives[length].get() : nullptr;
}

// Sets the 35 UsedLengthFlags (GS()) to 0.
void ClearUsedLengthFlags();

// Reads the length flags folder + name into LengthFlagState. A missing or
// short file: the file-error message and the silent abort. With warn = 1 the
// first set flag beeps, shows "Indice archivio non aggiornato!..." with the
// folder and sets EngineState to 0 (one message only); so does, first, a
// base folder left half made (BaseArchivesHalfBuilt), with what makes it.
void ReadArchiveIndexState(const std::string& folder, const std::string& name, int warn);

// Whether the index of a base archive folder ("PxTabInd.IDX") is current:
// the first length flagged in its "PxVetFFO.Dat" (a word list went in or
// out and program 2's index steps have not run since), or 0; or
// kHalfBuiltBaseArchives when the folder lacks its index, written last by
// the tool that makes the base archives (it was stopped part way). Every
// job that reads the base archives through their index asks this first.
// Throws EInOutError when the flags file is missing or short.
inline constexpr int kHalfBuiltBaseArchives = -1;
int StaleBaseIndexLength(const std::string& baseFolder);
// The refusal: "Indice archivio non aggiornato!..." with the folder, or for
// a half-built folder what makes it again.
std::string StaleBaseIndexText(const std::string& baseFolder);
// The base archives of a folder without "PxTabInd.IDX", the mark of a whole
// folder (and something of them there: their version or an archive), and
// what to say of them.
bool BaseArchivesHalfBuilt(const std::string& baseFolder);
std::string HalfBuiltBaseArchivesText(const std::string& baseFolder);

// Opens the base archives of sort position 1 of the across archive folder:
// lengths 5..35 and 3..4 when used by the grid (UsedLengthFlags) or
// allLengths = 1, lengths 2 and 1 when used and withShortLengths = 1. A
// length 5..35 that cannot be opened throws EInOutError "Cannot open file
// %s"; lengths 1..4 end the job with the file-error message (a JobError). The
// archives opened before a failure stay open until CloseWordArchives.
void OpenWordArchives(int withShortLengths, int allLengths);
// Closes what OpenWordArchives with the same arguments opened.
void CloseWordArchives(int withShortLengths, int allLengths);

void ArchiveFileExists(const std::string& folder, const std::string& name, bool& exists);

// Counts the words of every length of the across ("O") or down ("V")
// archive folder into ArchiveWordCounts and shows them in the start-data
// window; a folder holding only the one- and two-letter archives is
// reported and sets FolderWithoutWords.
void CountArchiveWords(char direction);

// Combination number of three fixed positions a < b < c in a word of
// length d (at most 9): (7, 8, 9) is 1, (1, 2, 3) is 57. Positions that are
// not such a triple give 0.
void ComputeTruncatedArchiveNumber(Byte a, Byte b, Byte c, Byte d, Byte& number);

// The fill engine's letter trie, as the preload below feeds it.
class LetterTrieSink {
 public:
  virtual ~LetterTrieSink() = default;
  // key: 35 places, the group's letters with places 1..p-1 and k written
  // "+"; cellLetters: the 27-entry cell letter table entry of the letters
  // that follow the group at place k; downStartRow: the processing position
  // of the down word's first cell.
  virtual void InsertWordInLetterTrie(int row, int col, const std::string& key, int keyLength,
                                      const std::string& cellLetters, int downStartRow,
                                      int place) = 0;
};

// Passes to trie, for the down word through the cell at processing position
// row and column col, every group of its archive words sharing the letters
// before the cell, with the letters that follow the group at the cell's
// place k. See the letter-trie preload.
void StreamDownWordsIntoTrie(Byte row, Byte col, Byte length, Byte sortPosition, Byte place,
                             LetterTrieSink& trie);

// What the start-data window (TFrm3P1) shows of a count: the label texts of
// one page ("O" the across page, "V" the down page).
struct ArchiveWordCountTexts {
  char direction = 'O';
  std::array<std::string, 36> counts;  // TotParX01.. / TotParY01..: the count and "]"
  std::string total;                   // FCtrRTX / FCtrRTY
  std::string totalCaption;            // LTotGenPX / LTotGenPY
};

// The start-data window registers itself here; until then nothing is shown.
class StartDataLink {
 public:
  virtual ~StartDataLink() = default;
  virtual void ShowArchiveWordCounts(const ArchiveWordCountTexts& /*texts*/) {}
};
StartDataLink& StartData();
void RegisterStartData(StartDataLink* link);

}  // namespace px
