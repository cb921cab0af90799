#pragma once
// The one place that spells the names of the word archives, their tables and
// the small control files. Writers use these names exactly; readers find them
// under another case too (platform/files.h FindFileAnyCase).
#include <string>

namespace px {

// Sort positions: "1".."9" for 1..9, "A".."Z" for 10..35; "0" marks a down
// grid archive. Outside 0..35 gives '?', which no file carries.
char SortPositionChar(int p);

// Base archives of lengths 1 and 2 exist at sort position 1 only: the
// position to read or write for a wanted one.
inline int BaseSortPosition(int length, int p) { return length <= 2 ? 1 : p; }

// Number of sort positions with base archives for a length: the length,
// capped at 24 (the built-in table); 1 for lengths 1 and 2.
int SortPositionsPerLength(int length);

// Word archives (LL, nn, RR, CC two decimal digits; a, b small counts).
std::string BaseArchiveName(int length, int p);                   // "FParT" LL p ".Dat"
std::string BaseArchiveBackupName(int length, int p);             // "FParT" LL p ".Bak"
std::string TruncatedArchiveName(int a, int length, int b, int p);  // "FPa" a LL b p ".Dat"
// Sub-folder of a truncated-word archive by its core length: "1/" (1..10),
// "2/" (11..17), "3/" (18..35).
std::string TruncatedArchiveSubfolder(int length);
std::string PositionTripleArchiveName(int length, int number);  // "FPaT" LL NN ".Dat"
std::string GridAcrossArchiveName(int nn, int p);               // "FParO" nn p ".Dat"
std::string GridDownArchiveName(int nn);                        // "FParV" nn "0.Dat"
std::string CellArchiveName(char direction, int row, int col);  // "FPaO"/"FPaV" RR CC ".Dat"
std::string UnorderedDownArchiveName(int nn);                   // "FPaXV" nn "0.Dat"
// "FPO" RR CC p ".Dat" across, "FPV" RR CC "0.Dat" down (p ignored).
std::string BestWordsFileName(char direction, int row, int col, int p);
std::string CellWorkFileName(int row, int col);                 // "FPWO" RR CC ".Dat"
std::string GroupWordFileName(int a, int length, int b, int p);  // "FPG" a LL b p ".Dat"
std::string MergeTempFileName(int number);                      // "FAppogg" c ".Dat"
// The sort position a word archive's name declares: the p of "FParT" LL p,
// "FParO" nn p and "FPG" a LL b p; 0 for every other name (a down grid
// archive's "0" or a name that carries no position). Any case, any folder.
int DeclaredSortPosition(const std::string& path);
// How the words of an archive ascend at its sort position p. All three first
// compare letters p..L; words equal there are ordered
//  - Rotation: by letters 1..p-1 (the key rotated to begin at p);
//  - BestWords: by letters p-1, p-2, .., 1, as the passes p = 1..n of the
//    best-word files leave them (each pass stable on letters p..L);
//  - Either: one or the other (a grid archive copied from either source).
enum class ArchiveOrder { Rotation, BestWords, Either };
struct DeclaredOrder {
  int position = 0;  // as DeclaredSortPosition
  ArchiveOrder order = ArchiveOrder::Rotation;
};
// The order a name declares: across best-word files ("FPO" RR CC p) their
// own, down best-word files ("FPV" RR CC "0"/"1") the rotation at any
// position, across grid archives ("FParO") either, the rest the rotation at
// DeclaredSortPosition.
DeclaredOrder DeclaredArchiveOrder(const std::string& path);
// Prefix index of an archive: the archive's name with "IDX" for its extension.
std::string PrefixIndexFileName(const std::string& archiveName);
// Program 2's work file of one length and sort position: "FPaWk" LL p ".Txt".
std::string WordListWorkFileName(int length, int p);
// The merged base archive of one length and sort position, written into the
// work folder before it is moved over the archive: "Work" LL p ".Dat" for an
// insertion, "WORK" LL p ".DAT" for a deletion.
std::string InsertedArchiveWorkName(int length, int p);
std::string DeletedArchiveWorkName(int length, int p);
// "ListFil" + "O"/"V" + ".Dat" and "ListFi2" + "O"/"V" + ".Dat".
std::string ArchiveListFileName(char direction);
std::string ArchiveList2FileName(char direction);

// Tables and control files.
inline constexpr char kBaseStartTableFile[] = "PxTabInd.IDX";
inline constexpr char kGridAcrossStartTableFile[] = "PxTabInO.Idx";
inline constexpr char kGridDownStartTableFile[] = "PxTabInV.Idx";
inline constexpr char kPositionLetterCountFile[] = "PxTabNLP.DAT";
inline constexpr char kRowWordCountAcrossFile[] = "PxTabNPO.DAT";
inline constexpr char kRowWordCountDownFile[] = "PxTabNPV.DAT";
inline constexpr char kCellLetterTableFile[] = "PxTabIPM.Dat";
inline constexpr char kBestLetterTableFile[] = "PxTabLOV.DAT";
inline constexpr char kAcrossFilteredLetterFile[] = "PxTabLeV.DAT";
inline constexpr char kDownFilteredLetterFile[] = "PxTabLeO.DAT";
inline constexpr char kLengthFlagsFile[] = "PxVetFFO.Dat";
inline constexpr char kLengthFlagsCopyFile[] = "PxVetFFM.Dat";
inline constexpr char kPosSortMaxFile[] = "PxPosSortMax.Txt";
inline constexpr char kSlotListFile[] = "PxNroParSch.Txt";
inline constexpr char kArchiveChoiceFile[] = "PxDirArc.Txt";
inline constexpr char kMaskListFile[] = "PxMaskIn.txt";
inline constexpr char kWordsInArchiveFile[] = "FParInArchSi.txt";
inline constexpr char kWordsNotInArchiveFile[] = "FParInArchNo.txt";
inline constexpr char kSentinelWordsFile[] = "PxTappoF.TXT";

}  // namespace px
