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
#include <vector>

#include "grid/grid_types.h"

namespace px {

class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

// Which start table bounds the search: 1 the down table of the grid's own
// archives; 2, 4, 23, 24 the across table of the grid's own archives or the
// base table of the folder.
constexpr Byte kModeDownGrid = 1;
constexpr Byte kModeAcross = 2;

// The message about a missing word and the cell the editor shows with it.
struct MissingWordReport {
  std::string text;
  int row = 0, col = 0;
};

// A slot's pattern and where to look for it.
struct SlotQuery {
  // Processing position of the slot's row (first index of DefinitionNumbers);
  // the editor selects grid row VOR[row] and the message names the row by its
  // position, as the editor's row list shows it.
  Byte row = 1;
  Byte col = 1;
  std::string_view pattern;
  int length = 0;
  // Last place of the span (the search works on its own copy).
  int spanEnd = 0;
  // First place of the grid's filled part along the word's line.
  Byte areaStart = 1;
  // First column (across) or first grid row (down) of the word.
  Byte wordStart = 1;
  // The grid's own archives in PerGridFolder, else the base archives of folder.
  bool ownArchives = false;
  // Look for the first fixed letter from place 1 even when the word starts
  // before areaStart.
  bool fromFirstPlace = true;
  Byte mode = kModeAcross;
  // The span ends at spanEnd as passed.
  bool spanGiven = false;
  // Tell the user about a missing word.
  bool report = false;
  std::string folder;
  char direction = 'O';
  // false adds the full-pattern test (found only when a word matches every
  // fixed letter).
  bool bisect = true;
  // End the job after the report.
  bool abortIfMissing = false;
  // Program 1's disk-activity mark.
  ArchiveReaderSink* activity = nullptr;
  // Where a missing word's report goes, for the job's frame to show once the
  // job has returned (ShowMissingWordReport); none: shown at once.
  std::vector<MissingWordReport>* reports = nullptr;
};

// The grid editor at the report's cell, a beep, the message, a pause.
void ShowMissingWordReport(const MissingWordReport& report);
// The grid check's text for a word no archive word fits: the slot (row,
// column), the word as the grid holds it and the archive words around it.
std::string MissingWordText(int row, int col, std::string_view word, std::string_view lo, std::string_view hi);

// Where the fitting words begin: the first record holding the span at the
// sort position the search used.
struct SlotHits {
  int32_t recordNumber = 0;
  bool found = false;
  Byte sortPosition = 0;
  Byte spanLength = 0;
};

// A pattern whose first fixed letter stands where no archive or start table
// exists (past the sort positions of the base archives, past position 9 of a
// grid's across archives) is searched by a scan of the archive sorted at
// position 1, with the full-pattern test; sortPosition is then 1 and
// spanLength 1. A pattern without any fixed letter, a start table that does
// not fit its archive and an unknown mode end the job with a JobError
// (grid/job_errors.h), shown by the job's frame once the search has returned.
SlotHits FindArchiveWords(const SlotQuery& query);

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
