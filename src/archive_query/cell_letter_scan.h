#pragma once
// ScanArchiveCellLetters: which letters can stand in one cell of a slot? The
// archive is read from the first fitting record (found by FindArchiveWords)
// while its words keep the span; the words that agree with every constraint
// of the slot leave the letter they carry at the cell's place in the cell's
// entry of the in-memory cell letter table (AQ().CellLetters, [grid row]
// [column]). A cell left without letters is reported.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "grid/grid_types.h"

namespace px {

class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

// Shows the empty-cell warning with its label.
using EmptyCellWarningSink = std::function<void(const std::string& label)>;

// Modes: the fixed-grid engine's down words, the search for one definition,
// the grid word check.
constexpr Byte kScanDownWord = 1;
constexpr Byte kScanOneDefinition = 6;
constexpr Byte kScanGridCheck = 27;

struct CellScanState {
  // Letters stored by the last scan, per letter "A".."Z".
  std::array<uint32_t, 26> LetterCounts{};
  // The fixed-grid engine's working grid, where a first cell that lost its
  // letter is marked "\"; none outside that engine.
  TMatr2020* WorkingGrid = nullptr;
  // "Non visualizzare più questo messaggio": the warning is off for the run.
  bool EmptyCellWarningOff = false;
};
CellScanState& CellScan();

struct CellScanQuery {
  // Processing position of the cell's row (its entry is [VOR[row]][col]).
  Byte row = 1;
  Byte col = 1;
  int length = 0;
  std::string_view pattern;
  // The cell's place in the word; places run left to right or top to bottom.
  int place = 1;
  // What FindArchiveWords returned.
  int32_t startRecord = 1;
  Byte sortPosition = 1;
  Byte spanLength = 1;
  // The place where the grid's filled part ends (suffix test).
  Byte areaLimit = 0;
  // First row (down word) or first column (across word), grid numbering.
  Byte wordStart = 1;
  bool prefixTest = false;
  bool suffixTest = false;
  bool ownArchives = false;
  // The vowel and consonant marks of markGrid and the fixed letters of
  // fixedGrid (archive_query/vowel_filter.h) narrow the words.
  bool vowelConsonant = false;
  bool fixedLetters = false;
  bool tailTest = false;
  const TMatr2020* markGrid = nullptr;
  const TMatr2020* fixedGrid = nullptr;
  bool skipInnerTest = false;
  Byte mode = kScanGridCheck;
  char direction = 'O';
  // Program 1's disk-activity mark and beep timer.
  ArchiveReaderSink* activity = nullptr;
  // Who shows the empty-cell warning (a window passes its dialog
  // TDlgMostraAncora, archive_query/ui/show_again_dialog.h); none: the
  // message layer.
  const EmptyCellWarningSink* emptyCellWarning = nullptr;
};
void ScanArchiveCellLetters(const CellScanQuery& q);

// Whether the user switched the empty-cell warning off for the run.
bool EmptyCellWarningOff();
void SetEmptyCellWarningOff(bool off);

}  // namespace px
