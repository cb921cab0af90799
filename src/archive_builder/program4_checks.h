#pragma once
// Program 4's own checks and small routines: the checks of the two archive
// folders before a job, the messages that end a job, the length-flags file,
// the copy of a grid file, the record count of a file and the sub-folder of
// the truncated-word archives.
#include <string>

#include "archive_query/archive_names.h"
#include "grid/grid_types.h"

namespace px {

// The "Parole Invertite" boxes of the two folders (CBParInvX, CBParInvY)
// agree; otherwise the mismatch message, false.
bool CheckInvertedWordsSetting(bool invertedX, bool invertedY);
void ShowInvertedWordsMismatch();
// The two folders end in the same digit (the character before the final
// "/"); otherwise the message naming both, false.
bool CheckArchiveFolderNumbers(const std::string& acrossFolder, const std::string& downFolder);
// The grid editor at the cell, then "[R= r C= c]  Parola: ..." (word in the
// internal letter code) titled "Errore!!".
void ShowWordNotInArchive(int row, int col, const std::string& word);
[[noreturn]] void AbortRowsNotOrdered();
[[noreturn]] void AbortMaskLineWithoutPlus(const std::string& maskLine);
[[noreturn]] void AbortTooManyOpenFiles(int files, int limit);
// The texts of those two messages, for the engines that report them.
std::string MaskLineWithoutPlusText(const std::string& maskLine);
std::string TooManyOpenFilesText(int files, int limit);

// Writes the length flags of P4() as folder + "PxVetFFO.Dat" (beside and
// renamed over). Throws EInOutError.
void WriteLengthFlagsFile(const std::string& folder);
// Clears the flags of lengths 1 .. the larger side of the grid and writes the
// flags into the per-grid folder.
void ClearLengthFlagsFile();
// Copies sourceFolder + "PxVetFFO.Dat" to targetFolder + targetName; a
// failure is reported with the file-error message. Returns whether it copied.
bool CopyLengthFlagsFile(const std::string& sourceFolder, const std::string& targetFolder,
                         const std::string& targetName);
// Copies GridFolder + sourceName to GridFolder + targetName; a failure shows
// "Schema non copiato". Returns whether it copied.
bool CopyGridFile(const std::string& sourceName, const std::string& targetName);
// The file's size divided by the record size, rounded down. Throws
// EInOutError for a missing file.
long CountFileRecords(const std::string& path, int recordSize);
// "1/" for lengths 1..10, "2/" for 11..17, "3/" for 18..35.
std::string WordLengthSubfolder(int length);

}  // namespace px
