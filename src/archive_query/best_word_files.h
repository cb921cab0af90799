#pragma once
// Best-word files: the ranked words of one slot written to the per-grid
// folder as word archives, so that later jobs can read them in place of the
// full archive. An across slot gets one file per sort position (1 to
// min(L, 24)), each sorted on the letters from that position to the end; a
// down slot one file sorted on the whole word.
#include <functional>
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

// The names a search gives best-word files, and only these: "FPO" RR CC p
// ".Dat" (p a sort position, 1 to 24) and "FPV" RR CC "0.Dat", RR and CC a
// grid row and column; found in any case. A user's "FPO01011 (copia).Dat"
// or "FPVmio.Dat" is none.
bool IsBestWordFileName(const std::string& name);
// The folder's best-word files: regular files under those names (a folder,
// a link or a FIFO so named is a user's, and no job reads or deletes it).
std::vector<std::string> BestWordFileNames(const std::string& perGridFolder);
// The best-word file `name` (BestWordsFileName) of the folder, under any
// case; "" when no regular file holds the name.
std::string BestWordFilePath(const std::string& perGridFolder, const std::string& name);
// Whether the folder holds a best-word file of slots of this direction ('O', 'V').
bool AnyBestWordFile(const std::string& perGridFolder, char direction);
// Deletes the folder's best-word files of a direction ('O', 'V'; 0: both);
// a file that cannot be deleted stays, told to onFailure ("File "..." non
// cancellato").
void DeleteBestWordFiles(const std::string& perGridFolder, char direction,
                         const std::function<void(const std::string&)>& onFailure = {});
// Every best-word file of the folder, whichever slot or program wrote it,
// and the record of the grid they were made for.
void DeleteAllBestWordFiles(const std::string& perGridFolder);

// The grid a search made the folder's best-word files for, kept beside them,
// and the base archives their words came from: a later job tells them from
// another grid's, or from words since deleted. A line "Base=<folder>|<version>"
// for each base folder (relative to the folder of the files,
// PxVersioneArchivi.Txt's version, "" for none), then the grid as a grid
// text file holds it.
inline constexpr char kBestWordGridFile[] = "PxScheFP.pxs";
struct BestWordGrid {
  const TMatr2020& cells;
  int rows = 0, cols = 0;
  const TMatr2020* bars = nullptr;  // a grid with bars
  const TVetB20& orderKeys;
};
// The grid in work, as a search records it.
BestWordGrid BestWordGridInWork();
// archiveFolders: the folders the search read its words from; for the
// grid's own archives (perGridFolder) the base archives they were made from
// are recorded. Throws EInOutError when the record cannot be written.
void RecordBestWordGrid(const std::string& perGridFolder, const BestWordGrid& grid,
                        const std::vector<std::string>& archiveFolders);

enum class BestWordFilesFor {
  Unrecorded,   // no record, or one that holds no grid
  OtherGrid,    // made for another grid
  BaseChanged,  // the base archives their words came from changed since (or are not recorded)
  ThisGrid,
};
struct BestWordFilesAnswer {
  BestWordFilesFor For = BestWordFilesFor::Unrecorded;
  std::string ChangedBase;  // BaseChanged: the folder of the base archives ("" when none is recorded)
};
// Whether the folder's best-word files were made for this grid from the
// base archives in place now: the grid recorded has its size, black cells,
// bars and row order, and each of its letters stands in this grid (letters
// written since, a word inserted from the files, leave them this grid's).
BestWordFilesAnswer AskBestWordFiles(const std::string& perGridFolder, const BestWordGrid& grid);
bool BestWordFilesMadeFor(const std::string& perGridFolder, const BestWordGrid& grid);

}  // namespace px
