#pragma once
// The candidates of a free grid's partial words: for every slot that holds a
// partial word, the archive words that contain it where the grid leaves room
// for them. The archives to read come from the per-grid folder's
// "ListFil?.Dat" (program 4's grid job writes it); each partial word's
// candidates go to a candidate file of the work folder, listed with their
// count in "ListFi2?.Dat".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "filling/free_grid_job.h"
#include "grid/grid_types.h"

namespace px {

// A slot of a grid: a run of non-black cells along a row ('O') or a column
// ('V'), numbered in scan order (across row by row, down column by column).
struct FreeGridSlot {
  char Direction = 'O';
  int Row = 0, Col = 0;  // first cell
  int Length = 0;
  int Number = 0;
};
std::vector<FreeGridSlot> GridSlots(const TMatr2020& grid, const TS& extent, char direction);
// The slot's cells in reading order.
std::string SlotCells(const TMatr2020& grid, const FreeGridSlot& slot);

// "FPP" d RR CC ".Dat" for a partial word of one letter, else "FParP" d NN
// ".Dat". Numbers past 99 take a letter for their tens ("A0" is 100), so
// that the name keeps its 12 characters and stays distinct.
std::string CandidateFileName(char direction, int letters, int row, int col, int number);

// A candidate: its letters and the grid cell of its first letter.
struct CandidateWord {
  std::string Word;
  int Row = 0, Col = 0;
};
struct PartialWordCandidates {
  FreeGridSlot Slot;
  std::string FileName;
  std::vector<CandidateWord> Words;
};

struct CandidateSearchResult {
  // Done, EmptySlot (the other direction was still searched), NoCandidates
  // or Stopped; Message, Row and Col name the slot.
  FreeGridOutcome Outcome = FreeGridOutcome::Done;
  std::string Message;
  int Row = 0, Col = 0;
  // The box of every slot that stopped a direction, across first.
  std::vector<FreeGridSlotMessage> SlotMessages;
  std::vector<PartialWordCandidates> Across, Down;
};

// The most candidates one partial word keeps (the list file counts in 16 bits).
constexpr size_t kMaxCandidates = 65535;

// Searches every partial word of grid ("?" cells already black), across
// then down. Writes the candidate files and "ListFi2O.Dat", "ListFi2V.Dat".
// A candidate whose span would leave the grid is not taken. Throws
// EInOutError on a missing list file or archive.
// activity: program 1's disk-activity mark.
CandidateSearchResult SearchPartialWordsOfGrid(const TMatr2020& grid, const TS& extent,
                                               const FreeGridFolders& folders,
                                               const std::function<void()>& afterWord,
                                               const std::function<bool()>& pump,
                                               ArchiveReaderSink* activity = nullptr);

// Writes "ListFilO.Dat" and "ListFilV.Dat" for a free grid as drawn ("?"
// free cells): for each slot's run of non-free cells with c free cells
// before it and e after, every word length c' + run + e' (c' <= c, e' <= e)
// at sort position c' + 1 that an archive can hold. What program 4's
// names-only grid job lists; the tool and the tests use it.
void WritePartialWordArchiveLists(const TMatr2020& grid, const TS& extent,
                                  const std::string& perGridFolder);

// Calls fn for every word of the base archive of length L in folder that
// fits pattern ("?" or "+" free, letters fixed), in the order of the archive
// sorted at sortPos (where pattern has its key letters; the one sorted at
// place 1 when there is none). fn returns false to stop the reading.
// activity: program 1's disk-activity mark. Words of three letters or more
// are found through letter bit sets of the archive, built at its first
// search and kept while the archive is held in memory.
void ForEachArchiveMatch(const std::string& folder, int length, std::string_view pattern,
                         int sortPos, const std::function<bool(const char* word)>& fn,
                         ArchiveReaderSink* activity = nullptr);
// The same words, read from the first record the pattern search finds
// through the start table to the end of the key's run. ForEachArchiveMatch
// reads shorter words, and missing archives, this way.
void ForEachKeyRunMatch(const std::string& folder, int length, std::string_view pattern,
                        int sortPos, const std::function<bool(const char* word)>& fn,
                        ArchiveReaderSink* activity = nullptr);

}  // namespace px
