/*
 * Stores, reads and writes the 35 x 35 cell letter tables as one flat byte record, and builds the
 * grid-indexed table that program 1's readers use. LoadGridCellLetters either takes the grid
 * archive folder's table as it is, or converts an archive folder's table indexed by length and
 * position. For the conversion it asks DownWordThroughCell for each open cell's down word length
 * and place and copies that entry.
 */
#include "archive_query/cell_letter_tables.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "grid/folders.h"
#include "grid/grid_state.h"

namespace px {

CellLetterTable::CellLetterTable() { ResetAll(); }

char* CellLetterTable::Entry(int first, int second) {
  if (first < 1 || first > kSide || second < 1 || second > kSide)
    throw std::out_of_range("cell letter table index");
  // Entries are laid out row by row: (2, 1) starts at (1 x 35 + 0) x 27 = 945. Indexes outside
  // 1..35 throw instead of reaching past the 33,075 bytes.
  return bytes_.data() + (size_t(first - 1) * kSide + size_t(second - 1)) * kEntryBytes;
}

const char* CellLetterTable::Entry(int first, int second) const {
  // Goes through the non-const overload so both keep the same bounds check.
  return const_cast<CellLetterTable*>(this)->Entry(first, second);
}

void CellLetterTable::ResetEntry(int first, int second) {
  std::memcpy(Entry(first, second), kNoLetterEntry, kEntryBytes);
}

void CellLetterTable::AllowAll(int first, int second) {
  std::memcpy(Entry(first, second), kEveryLetterEntry, kEntryBytes);
}

void CellLetterTable::ResetAll() {
  // 33,075 is 35 x 35 x 27, so the loop resets each entry exactly once.
  for (size_t k = 0; k < kRecordBytes; k += kEntryBytes)
    std::memcpy(bytes_.data() + k, kNoLetterEntry, kEntryBytes);
}

bool CellLetterTable::Allows(int first, int second, char c) const {
  // A letter is allowed only when its place holds that letter itself; a blank at the place refuses
  // it.
  return IsCodeLetter(c) && Entry(first, second)[c - 'A'] == c;
}

bool CellLetterTable::IsEmpty(int first, int second) const {
  const char* e = Entry(first, second);
  // Only places 1..26 count; the closing "$" is ignored.
  for (int k = 0; k < 26; ++k)
    if (e[k] != ' ') return false;
  return true;
}

CellLetterTable CellLetterTable::Read(const std::string& path) {
  CellLetterTable t;
  std::string bytes = ReadOneRecordFile(path, kRecordBytes);
  std::memcpy(t.bytes_.data(), bytes.data(), kRecordBytes);
  return t;
}

void CellLetterTable::Write(const std::string& path) const {
  WriteOneRecordFile(path, std::string(bytes_.data(), kRecordBytes));
}

void AddWordToLengthTable(CellLetterTable& table, std::string_view word) {
  const int L = int(word.size());
  for (int i = 1; i <= L; ++i) table.AddLetter(L, i, word[i - 1]);
}

void DownWordThroughCell(int row, int col, int& length, int& place) {
  const auto& g = GS();
  const int rows = g.GridExtent.RigMax;
  auto open = [&](int r) { return r >= 1 && r <= rows && g.CurrentGrid[r][col] != kBlack; };
  // With bars, a down word ends above a cell whose bar code is "2" or "3".
  auto barAbove = [&](int r) {
    if (!HasBars(g)) return false;
    Byte b = g.Bars[r][col];
    return b == '2' || b == '3';
  };
  int top = row, bottom = row;
  while (open(top - 1) && !barAbove(top)) --top;
  while (open(bottom + 1) && !barAbove(bottom + 1)) ++bottom;
  length = bottom - top + 1;
  place = row - top + 1;
}

bool GridOwnArchivesBothWays() { return FD().ArchiveCodeX == "DS" && FD().ArchiveCodeY == "DS"; }

CellLetterTable LoadGridCellLetters(const std::string& archiveFolder) {
  if (GridOwnArchivesBothWays())
    return CellLetterTable::Read(FD().PerGridFolder + kCellLetterTableFile);
  CellLetterTable byLength = CellLetterTable::Read(archiveFolder + kCellLetterTableFile);
  // Starting from a copy keeps the file's bytes in entries outside the grid's extent.
  CellLetterTable grid = byLength;
  const auto& g = GS();
  // Clipped to 35 because the table has no entries beyond it.
  const int rows = std::min<int>(g.GridExtent.RigMax, 35);
  const int cols = std::min<int>(g.GridExtent.ColMax, 35);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (g.CurrentGrid[r][c] == kBlack) {
        grid.AllowAll(r, c);
        continue;
      }
      int length = 0, place = 0;
      DownWordThroughCell(r, c, length, place);
      std::memcpy(grid.Entry(r, c), byLength.Entry(length, place), CellLetterTable::kEntryBytes);
    }
  return grid;
}

}  // namespace px
