#pragma once
// Best-word files: the ranked words of one slot written to the per-grid
// folder as word archives, so that later jobs can read them in place of the
// full archive. An across slot gets one file per sort position (1 to
// min(L, 24)), each sorted on the letters from that position to the end; a
// down slot one file sorted on the whole word.
#include <string>
#include <vector>

#include "archive_query/best_word_slot.h"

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
// wrote it.
void DeleteAllBestWordFiles(const std::string& perGridFolder);

}  // namespace px
