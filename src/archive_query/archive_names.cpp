/*
 * Builds every archive and control-file name by joining a fixed stem, two-digit numbers from
 * ByteToTwoDigits and sort-position characters from SortPositionChar. It also reads names back.
 * DeclaredSortPosition and DeclaredArchiveOrder upper-case the bare file name and match it against
 * fixed 12-character patterns, so the same name gives the same answer in any case or folder.
 */
#include "archive_query/archive_names.h"

#include <algorithm>
#include <cctype>

#include "grid/grid_types.h"
#include "grid/shared_utils.h"

namespace px {

namespace {
std::string Two(int n) { return ByteToTwoDigits(n); }
std::string Ch(int n) { return std::string(1, SortPositionChar(n)); }
}  // namespace

char SortPositionChar(int p) { return p >= 0 && p <= 35 ? OrderKeyDigits[p] : '?'; }

// Lengths 1 and 2 give 1, lengths 3..23 give their own length, and longer ones give 24. For
// example, 10 gives 10 and 30 gives 24.
int SortPositionsPerLength(int length) {
  if (length <= 2) return 1;
  return length < 24 ? length : 24;
}

// BaseSortPosition folds lengths 1 and 2 onto position 1, so BaseArchiveName(2, 5) and
// BaseArchiveName(2, 1) spell the same file.
std::string BaseArchiveName(int length, int p) {
  return "FParT" + Two(length) + Ch(BaseSortPosition(length, p)) + ".Dat";
}

std::string BaseArchiveBackupName(int length, int p) {
  return "FParT" + Two(length) + Ch(BaseSortPosition(length, p)) + ".Bak";
}

std::string TruncatedArchiveName(int a, int length, int b, int p) {
  return "FPa" + Ch(a) + Two(length) + Ch(b) + Ch(p) + ".Dat";
}

// Lengths 10, 11 and 18 fall in "1/", "2/" and "3/". Nothing is range-checked, so 0 gives "1/" and
// anything above 17 gives "3/".
std::string TruncatedArchiveSubfolder(int length) {
  if (length <= 10) return "1/";
  if (length <= 17) return "2/";
  return "3/";
}

std::string PositionTripleArchiveName(int length, int number) {
  return "FPaT" + Two(length) + Two(number) + ".Dat";
}

std::string GridAcrossArchiveName(int nn, int p) { return "FParO" + Two(nn) + Ch(p) + ".Dat"; }

std::string GridDownArchiveName(int nn) { return "FParV" + Two(nn) + "0.Dat"; }

std::string CellArchiveName(char direction, int row, int col) {
  return std::string("FPa") + direction + Two(row) + Two(col) + ".Dat";
}

std::string UnorderedDownArchiveName(int nn) { return "FPaXV" + Two(nn) + "0.Dat"; }

std::string BestWordsFileName(char direction, int row, int col, int p) {
  if (direction == 'V') return "FPV" + Two(row) + Two(col) + "0.Dat";
  return "FPO" + Two(row) + Two(col) + Ch(p) + ".Dat";
}

std::string CellWorkFileName(int row, int col) { return "FPWO" + Two(row) + Two(col) + ".Dat"; }

std::string GroupWordFileName(int a, int length, int b, int p) {
  return "FPG" + Ch(a) + Two(length) + Ch(b) + Ch(p) + ".Dat";
}

std::string MergeTempFileName(int number) { return "FAppogg" + Ch(number) + ".Dat"; }

namespace {

// The file's name without its folder, in capitals: names are matched in any case.
std::string UpperName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return name;
}

// The sort position a name's position character stands for; 0 for none.
int PositionOfCharacter(char ch) {
  // The search starts at 1, so the down archives' '0' (index 0) and any character not in the table
  // give 0.
  for (int i = 1; i <= 35; ++i)
    if (OrderKeyDigits[i] == ch) return i;
  return 0;
}

}  // namespace

// Both patterns are 12 characters long with the position character at index 7. "FParT051.Dat"
// becomes "FPART051.DAT", the digits at 5 and 6 pass, and '1' gives 1. The size test keeps every
// index read in range.
int DeclaredSortPosition(const std::string& path) {
  const std::string name = UpperName(path);
  auto digits = [&](size_t at) {
    return std::isdigit(static_cast<unsigned char>(name[at])) &&
           std::isdigit(static_cast<unsigned char>(name[at + 1]));
  };
  size_t p = 0;  // index of the position character
  if (name.size() == 12 && (name.starts_with("FPART") || name.starts_with("FPARO")) && digits(5))
    p = 7;
  else if (name.size() == 12 && name.starts_with("FPG") && digits(4))
    p = 7;
  if (p == 0 || name.substr(8) != ".DAT") return 0;
  return PositionOfCharacter(name[p]);
}

// The digit check on indices 3..6 fits both "FPV" RR CC and "FPO" RR CC names. An "FPO" name whose
// index-7 character is no position falls through to DeclaredSortPosition, which gives it 0 and the
// rotation.
DeclaredOrder DeclaredArchiveOrder(const std::string& path) {
  const std::string name = UpperName(path);
  const bool digits = name.size() == 12 && std::all_of(name.begin() + 3, name.begin() + 7, [](char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
  });
  if (digits && name.substr(8) == ".DAT") {
    // A down best-word file comes sorted at 1 (the searches for definitions)
    // or at its first "+" cell, as the archive it was read from (best words 2).
    if (name.starts_with("FPV")) return {0, ArchiveOrder::Rotation};
    if (name.starts_with("FPO"))
      if (const int p = PositionOfCharacter(name[7]); p != 0) return {p, ArchiveOrder::BestWords};
  }
  const int p = DeclaredSortPosition(path);
  return {p, name.starts_with("FPARO") && p != 0 ? ArchiveOrder::Either : ArchiveOrder::Rotation};
}

// The last dot starts the replaced extension: "FParT051.Dat" gives "FParT051.IDX". A name without
// a dot just gets ".IDX" appended.
std::string PrefixIndexFileName(const std::string& archiveName) {
  auto dot = archiveName.find_last_of('.');
  return (dot == std::string::npos ? archiveName : archiveName.substr(0, dot)) + ".IDX";
}

std::string WordListWorkFileName(int length, int p) {
  return "FPaWk" + Two(length) + Ch(p) + ".Txt";
}

std::string InsertedArchiveWorkName(int length, int p) {
  return "Work" + Two(length) + Ch(BaseSortPosition(length, p)) + ".Dat";
}

std::string DeletedArchiveWorkName(int length, int p) {
  return "WORK" + Two(length) + Ch(BaseSortPosition(length, p)) + ".DAT";
}

std::string ArchiveListFileName(char direction) {
  return std::string("ListFil") + direction + ".Dat";
}

std::string ArchiveList2FileName(char direction) {
  return std::string("ListFi2") + direction + ".Dat";
}

}  // namespace px
