#pragma once
// FindArchiveWords: is there a word in the archive that fits a slot pattern,
// and where do the fitting words begin? The archive is the one sorted on the
// pattern's first fixed letter; the start table confines the search to the
// run of that letter, which is bisected for the first record whose letters,
// from the sort position to the first free place, equal the pattern's.
//
// Patterns hold the internal letter code at fixed places and "?" at free
// places, place 1 first. Record numbers count the low sentinel as record 0.
// Wrap a job's searches in an ArchiveJob (archive_query/job_archives.h) so
// that the archives stay in memory between them.
#include <cstdint>
#include <string>
#include <string_view>

#include "grid/grid_types.h"

namespace px {

// Which start table bounds the search: 1 the down table of the grid's own
// archives; 2, 4, 23, 24 the across table of the grid's own archives or the
// base table of the folder.
constexpr Byte kModeDownGrid = 1;
constexpr Byte kModeAcross = 2;

// row: processing position of the slot's row (first index of
// DefinitionNumbers); the editor selects grid row VOR[row] and the message
// names the row by its position, as the editor's row list shows it;
// spanEnd: last place of the span (the routine works on its own copy);
// areaStart: first place of the grid's filled part along the word's line;
// wordStart: first column (across) or first grid row (down) of the word;
// ownArchives: the grid's own archives in PerGridFolder, else the base
// archives of `folder`; fromFirstPlace: look for the first fixed letter from
// place 1 even when the word starts before areaStart; spanGiven: the span ends
// at spanEnd as passed; report: tell the user about a missing word;
// bisect: false adds the full-pattern test (found only when a word matches
// every fixed letter); abortIfMissing: end the job after the report.
//
// A pattern whose first fixed letter stands where no archive or start table
// exists (past the sort positions of the base archives, past position 9 of a
// grid's across archives) is searched by a scan of the archive sorted at
// position 1, with the full-pattern test; sortPosition is then 1 and
// spanLength 1. A pattern without any fixed letter ends the job.
void FindArchiveWords(Byte row, Byte col, std::string_view pattern, int length, int spanEnd,
                      int32_t& recordNumber, bool& found, Byte areaStart, Byte wordStart,
                      Byte& sortPosition, Byte& spanLength, bool ownArchives, bool fromFirstPlace,
                      Byte mode, bool spanGiven, bool report, const std::string& folder,
                      char direction, bool bisect, bool abortIfMissing);

// Grid word numbers as the down and across numberings leave them in
// DefinitionNumbers: the across word starting at (position, startCol), the
// down word whose top cell is (grid row startRow, col).
int AcrossWordNumber(int position, int startCol);
int DownWordNumber(int startRow, int col);

// The archive a slot search reads: the grid's own archive of the word
// (PerGridFolder, "FParO" nn p / "FParV" nn "0") or the base archive of
// folder for the length and sort position.
std::string SlotArchivePath(bool ownArchives, char direction, int row, int col, int wordStart,
                            int length, int sortPosition, const std::string& folder);

// Whether a record of the archive matches every fixed letter of the pattern
// ("?" is free; anything else must equal the record's byte).
inline bool RecordFitsPattern(const char* record, const char* pattern, int length) {
  for (int k = 0; k < length; ++k)
    if (pattern[k] != '?' && pattern[k] != record[k]) return false;
  return true;
}

}  // namespace px
