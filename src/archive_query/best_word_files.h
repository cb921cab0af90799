#pragma once
// Best-word files: the ranked words of one slot written to the per-grid
// folder as word archives, so that later jobs can read them in place of the
// full archive. An across slot gets one file per sort position (1 to
// min(L, 24)), each sorted on the letters from that position to the end; a
// down slot one file sorted on the whole word.
#include <string>
#include <vector>

#include "archive_query/best_word_slot.h"
#include "grid/grid_types.h"

namespace px {

// Sorts words (all of one length) on their letters from place p (1-based) to
// the end; words with equal letters there keep their order.
void SortOnTail(std::vector<std::string>& words, int p);

// Writes the slot's best-word files in perGridFolder (a search clears the
// folder's old ones first, whichever slot they belong to):
// the low sentinel, the words, the high sentinel (line L of "PxTappoF.TXT"
// of sentinelFolder). Throws EInOutError (a sentinel file that cannot be
// read, a file that cannot be created); a file being written is left whole
// or not at all.
void WriteBestWordFiles(const BestWordSlot& slot, std::vector<std::string> words,
                        const std::string& perGridFolder, const std::string& sentinelFolder);

// Every "FPO*.Dat" and "FPV*.Dat" of the folder, whichever slot or program
// wrote it, and the record of the grid they were made for.
void DeleteAllBestWordFiles(const std::string& perGridFolder);
// The names of the folder's best-word files.
std::vector<std::string> BestWordFileNames(const std::string& perGridFolder);

// The grid a search made the folder's best-word files for, kept beside them
// as a grid text file: a later job tells them from another grid's.
inline constexpr char kBestWordGridFile[] = "PxScheFP.pxs";
struct BestWordGrid {
  const TMatr2020& cells;
  int rows = 0, cols = 0;
  const TMatr2020* bars = nullptr;  // a grid with bars
  const TVetB20& orderKeys;
};
// The grid in work, as a search records it.
BestWordGrid BestWordGridInWork();
// Throws EInOutError when the record cannot be written.
void RecordBestWordGrid(const std::string& perGridFolder, const BestWordGrid& grid);
// Whether the folder's best-word files were made for this grid: the grid
// recorded has its size, black cells, bars and row order, and each of its
// letters stands in this grid (letters written since, a word inserted from
// the files, leave them this grid's). False without a record.
bool BestWordFilesMadeFor(const std::string& perGridFolder, const BestWordGrid& grid);

}  // namespace px
