#pragma once
// Content rules of the special grids of the grid folder, comparisons between
// a companion grid and the grid in work, checks of the archive folders and
// the row order, and the deletion of archive files by name pattern.
#include <array>
#include <functional>
#include <string>

#include "grid/grid_types.h"

namespace px {

// Flags 1..35 of a length-flags file ("PxVetFFO.Dat", "PxVetFFM.Dat"): a
// length whose base archive was changed.
using LengthFlagsByLength = std::array<Byte, 36>;

// Reads the 35 flags of a length-flags file. A missing file ("File not
// found") or one shorter than 35 bytes ("Read beyond end of file") gives the
// file-error message and the silent abort.
LengthFlagsByLength ReadLengthFlagsFile(const std::string& path);

// Applies the rule of the special grid named name ("PxSche03.pxs",
// "PxSche04.pxs", "PxSche07.pxs", "PxSche0A.pxs", any case), unless the
// rule's code (the two characters after "PxSche") equals code. ok false at
// the first cell that breaks it, after its message.
void CheckSpecialGridContent(const TMatr2020& grid, bool& ok, const std::string& name,
                             const std::string& code);
// mismatch: some cell is black in one grid and not in the other; report 1
// shows ShowGridMismatch(name).
void CheckSameBlackCells(const TMatr2020& a, const TMatr2020& b, bool& mismatch, int report,
                         const std::string& name);
// mismatch: some row holds two different non-zero keys (message naming
// "PxSche09.pxs", then the advice given on a line of its own).
void CheckGridRowOrder09(const TVetB20& keysA, const TVetB20& keysB, bool& mismatch,
                         const std::string& advice = {});
// Only for "PxSche09.pxs": the cells of the grid in work must agree with it.
void CheckGridContent00(const TMatr2020& work, const TMatr2020& other, bool& mismatch,
                        const std::string& name);
// Merges the letters of the "PxSche07.pxs" grid into grid00; two different
// letters end in the silent abort.
void CheckGrid00Against07(const TMatr2020& grid07, TMatr2020& grid00);

// "PxSche0B.pxs", the record of the piazza that the free grid's first check
// compares with "PxSche0C.pxs", becomes a copy of "PxSche04.pxs" of the grid
// folder. Every fixed run and schema 2 make it, so that schema 2 alone, run
// on the piazza, leaves the two records agreeing with no fill. No piazza
// grid skips the copy; a file error is told and gives false.
bool CopyPiazzaGrid();
// The kind letter (fourth character from the end) must be in kinds and the
// code's first character (second from the end) in firsts; otherwise a notice
// with the suggestion, and false.
bool CheckArchiveFolder(const std::string& folder, char axis, const std::string& kinds,
                        const std::string& suggestion, const std::string& firsts);
// The row order must suit the down archive folder: the grid's own archives
// take any order, ascending always suits, descending needs reversed words.
// Otherwise a notice and the silent abort (EngineState left as it is).
bool CheckRowOrderMatchesArchive(const std::string& downFolder);
// True, after a warning, when a length up to the larger side of the grid is
// flagged in the length-flags file of the across archive folder.
bool WarnArchiveChanged(const std::string& flagsFileName);

// Whether a name is spelt as the suite names the archives and their files:
// eight letters or digits, "." and three ("FPaO0101.Dat", "PxScheFP.pxs").
// "FPaO0101 copia.Dat" is a user's.
bool IsArchiveFileName(const std::string& name);
// Deletes the regular files of folder named as archives (IsArchiveFileName)
// and matching mask ("?" one character, "*" any, without regard to case). With p1 the place of the first "?" and p2 that of
// the first "??", a and b are the OrderKeyDigits values of the name's
// characters there: kind "FPA" deletes when a + kept + b == length and the
// length is flagged, "FPG" when a + kept + b >= length and it is flagged,
// "XXX" every match. A file that cannot be deleted is reported (to
// onFailure when given, else in a message box); the rest go on.
void DeleteArchiveFiles(const std::string& folder, const std::string& mask, int length,
                        const std::string& kind, int kept, const LengthFlagsByLength& flags = {},
                        const std::function<void(const std::string&)>& onFailure = {});
// Windows-style wildcard match without regard to case.
bool MatchWildcard(const std::string& name, const std::string& mask);

// Shows grid under caption in the editor for a moment, then puts the
// editor's own grid, bars, size and caption back.
void ShowGridInEditor(const std::string& caption, const TMatr2020& grid, int layoutMode,
                      const TVetB20& workVori, const TVetB20& workVor, const TVetB20& ownVor,
                      const TVetB20& ownVori, int colMax, int rigMax);

}  // namespace px
