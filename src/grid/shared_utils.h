#pragma once
// Small routines every program uses.
#include <string>

#include "grid/grid_types.h"

namespace px {

// "07" for 7: the two-digit parts of archive, list and grid file names.
std::string ByteToTwoDigits(int n);
// Copies in blocks of 8192 bytes, writing beside the target and renaming over
// it. Throws EInOutError ("Cannot open file %s" / "Cannot create file %s").
void CopyFileBlocks(const std::string& source, const std::string& target);
// Capitals, first 35 characters, blanks removed; ok false (after the error
// box) when a character outside A..Z remains.
void CheckWordLetters(std::string& word, bool& ok);
void SwapBytes(Byte& a, Byte& b);
// Takes the "+" and "?" marks of SecondGrid into CurrentGrid.
void MergeMarks(bool& changed);
// The number between "[" and "]" of the editor's caption, or 1.
int GetCaptionGridNumber();
// Copies the letters of CurrentGrid into the same cells of matrix.
void CopyGridLetters(TMatr2020& matrix);
// Fills PosSortMax from PerGridFolder's "PxPosSortMax.Txt"; a missing or
// short file gives the file-error message and the silent abort.
void ReadPosSortMax();
// Mask of the form prefix "*" "." extension; the extension "*" matches any.
bool MatchFileMask(const std::string& name, const std::string& mask);
void ReplaceBangWithQuestion(std::string& text);
int CountLetters(const std::string& word);
// With the editor showing "PxSche00.pxs", empties WorkFolder's "PxNroParSch.Txt".
void ClearGridWordCountFile();
// True for a file of size 0 and for a missing file.
bool IsFileEmpty(const std::string& path);
// The integer before " di " of a counter text such as "3 di 12".
int ParseCounterNumber(const std::string& text);
inline Byte MaxByte(Byte a, Byte b) { return a > b ? a : b; }
inline Byte MinByte(Byte a, Byte b) { return a < b ? a : b; }
// Available physical memory in whole gigabytes, then " GB".
void FreeMemoryText(std::string& text);

// PosSortMax[L]: the highest sort position of the archives of length L.
std::array<Byte, 36>& PosSortMax();

}  // namespace px
