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

// row: processing position of the cell's row (its entry is [VOR[row]][col]);
// place: the cell's place in the word; startRecord, sortPosition and
// spanLength: what FindArchiveWords returned; areaLimit: the place where the
// grid's filled part ends (suffix test); wordStart: first row (down word) or
// first column (across word), grid numbering; markGrid and fixedGrid: the
// vowel and consonant marks and the fixed letters (archive_query/
// vowel_filter.h). Word places run left to right or top to bottom.
void ScanArchiveCellLetters(Byte row, Byte col, Byte unused, int length, std::string_view pattern,
                            int place, int32_t startRecord, Byte sortPosition, Byte spanLength,
                            Byte areaLimit, Byte wordStart, bool prefixTest, bool suffixTest,
                            bool ownArchives, bool vowelConsonant, bool fixedLetters,
                            bool tailTest, const TMatr2020& markGrid, const TMatr2020& fixedGrid,
                            bool skipInnerTest, Byte mode, char direction);

// The empty-cell warning: whether the user switched it off for the run, and
// who shows it. The window library installs its dialog (TDlgMostraAncora,
// archive_query/ui/show_again_dialog.h); without one the warning goes
// through the message layer.
bool EmptyCellWarningOff();
void SetEmptyCellWarningOff(bool off);
using EmptyCellWarningSink = std::function<void(const std::string& label)>;
void SetEmptyCellWarningSink(EmptyCellWarningSink sink);

}  // namespace px
