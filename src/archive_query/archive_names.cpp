#include "archive_query/archive_names.h"

#include "grid/grid_types.h"
#include "grid/shared_utils.h"

namespace px {

namespace {
std::string Two(int n) { return ByteToTwoDigits(n); }
std::string Ch(int n) { return std::string(1, SortPositionChar(n)); }
}  // namespace

char SortPositionChar(int p) { return p >= 0 && p <= 35 ? OrderKeyDigits[p] : '?'; }

int SortPositionsPerLength(int length) {
  if (length <= 2) return 1;
  return length < 24 ? length : 24;
}

std::string BaseArchiveName(int length, int p) {
  return "FParT" + Two(length) + Ch(BaseSortPosition(length, p)) + ".Dat";
}

std::string TruncatedArchiveName(int a, int length, int b, int p) {
  return "FPa" + Ch(a) + Two(length) + Ch(b) + Ch(p) + ".Dat";
}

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

std::string PrefixIndexFileName(const std::string& archiveName) {
  auto dot = archiveName.find_last_of('.');
  return (dot == std::string::npos ? archiveName : archiveName.substr(0, dot)) + ".IDX";
}

std::string WordListWorkFileName(int length, int p) {
  return "FPaWk" + Two(length) + Ch(p) + ".Txt";
}

std::string ArchiveListFileName(char direction) {
  return std::string("ListFil") + direction + ".Dat";
}

std::string ArchiveList2FileName(char direction) {
  return std::string("ListFi2") + direction + ".Dat";
}

}  // namespace px
