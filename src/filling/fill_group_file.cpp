/*
 * Converts grid-group records between their stored bytes, a job's input and decoded grids, and
 * builds the notices about bars and replaced groups. ReadGroupRecords splits a file into
 * fixed-size records, and GroupRecordBytes joins them back. GroupRecordFromGrid frames a grid as a
 * record. GroupRecordToInput decodes a record into a job with a row order and a clamped area.
 */
#include "filling/fill_group_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "grid/file_errors.h"
#include "grid/grid_group_file.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {

bool GroupRecordToInput(const TMatr2020& record, const TS& area, FixedGridInput& in) {
  int rows = 0, cols = 0;
  TMatr2020 grid;
  TVetB20 vori;
  if (!DecodeGroupRecord(record, grid, rows, cols, vori)) return false;
  in = FixedGridInput{};
  for (auto& row : in.Bars) row.fill('0');
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) in.Grid[r][c] = grid[r][c];
  bool seen[kMatrixSide] = {};
  bool perm = true;
  for (int r = 1; r <= rows; ++r) {
    // The same rule as a text file's keys: one repeated or out-of-range key makes the whole order
    // natural.
    if (vori[r] < 1 || vori[r] > rows || seen[vori[r]]) perm = false;
    else seen[vori[r]] = true;
  }
  for (int r = 1; r <= rows; ++r) in.VOR[perm ? vori[r] : r] = Byte(r);
  TS e{Byte(rows), Byte(cols), 1, Byte(cols), 1, Byte(rows)};
  // The area is used only when both its maximum row and column are set. Each minimum is clamped to
  // the grid, and each maximum to between its minimum and the grid's edge: rows 20..30 on a 15-row
  // grid become 15..15.
  if (area.RigParzMax > 0 && area.ColParzMax > 0) {
    e.RigParzMin = Byte(std::clamp<int>(area.RigParzMin, 1, rows));
    e.RigParzMax = Byte(std::clamp<int>(area.RigParzMax, e.RigParzMin, rows));
    e.ColParzMin = Byte(std::clamp<int>(area.ColParzMin, 1, cols));
    e.ColParzMax = Byte(std::clamp<int>(area.ColParzMax, e.ColParzMin, cols));
  }
  in.Extent = e;
  return true;
}

TMatr2020 GroupRecordFromGrid(const TMatr2020& grid, int rows, int cols, const TVetB20& VORI) {
  TMatr2020 rec{};
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) rec[r][c] = grid[r][c];
  // Every row of column 0 starts black, so rows outside the grid keep black instead of a key.
  for (int r = 0; r < kMatrixSide; ++r) rec[r][0] = kBlack;
  for (int r = 1; r <= rows; ++r) {
    // Keys above 35 have no digit of their own and take the digit at index 0.
    rec[r][0] = Byte(OrderKeyDigits[VORI[r] <= 35 ? VORI[r] : 0]);
    rec[r][cols + 1] = kEdge;
  }
  // The row below the last one closes the frame, its edge running one column past the last cell.
  for (int c = 1; c <= cols + 1; ++c) rec[rows + 1][c] = kEdge;
  return rec;
}

std::vector<TMatr2020> ReadGroupRecords(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) throw EInOutError(IoErrorText(errno), path);
  if (bytes->empty()) throw EInOutError("File empty", path);
  // A size that is not a whole multiple of the record size means the file ends inside a record.
  if (bytes->size() % size_t(kGridRecordSize) != 0) throw EInOutError("Read beyond end of file", path);
  std::vector<TMatr2020> records(bytes->size() / size_t(kGridRecordSize));
  for (size_t i = 0; i < records.size(); ++i)
    std::memcpy(records[i].data(), bytes->data() + i * size_t(kGridRecordSize), size_t(kGridRecordSize));
  return records;
}

std::optional<DecodedGroupRecord> ReadDecodedGroupRecord(const std::string& path, int index) {
  std::vector<TMatr2020> records;
  // Any read error, an empty file included, becomes nullopt.
  try {
    records = ReadGroupRecords(path);
  } catch (const EInOutError&) {
    return std::nullopt;
  }
  DecodedGroupRecord out;
  if (index < 0 || size_t(index) >= records.size() ||
      !DecodeGroupRecord(records[size_t(index)], out.grid, out.rows, out.cols, out.vori))
    return std::nullopt;
  return out;
}

std::string GroupRecordBytes(const std::vector<TMatr2020>& records) {
  std::string out;
  out.reserve(records.size() * size_t(kGridRecordSize));
  for (const auto& r : records) out.append(reinterpret_cast<const char*>(r.data()), size_t(kGridRecordSize));
  return out;
}

bool GridHasBars(const TMatr2020& bars, bool barsGrid, const TS& extent) {
  if (!barsGrid) return false;
  for (int r = 1; r <= extent.RigMax; ++r)
    for (int c = 1; c <= extent.ColMax; ++c)
      if (bars[r][c] >= '1' && bars[r][c] <= '3') return true;
  return false;
}

std::string BarsGridGroupRunText(const std::string& gridName) {
  return "Lo schema " + gridName + " ha i filetti.\n\r"
         "Le elaborazioni \"-1-\" e \"-2-\" scrivono gli schemi in un gruppo\n\r"
         "di schemi (PxGrSchI.pxs), che non conserva i filetti.\n\r"
         "Per riempire lo schema scegliere \"-3-\".";
}

std::string ReplacedGroupText(const FixedGridResult& r) {
  std::string text = "Il gruppo di schemi sostituito da questa elaborazione\n\r"
                     "è stato conservato nel file " + NameOf(r.BackupFile) + ".";
  // The list and the copy advice are added only when some old records exist nowhere but in the
  // backup.
  if (r.RecordsOnlyInBackup.empty()) return text;
  return text + "\n\rSolo lì restano questi schemi del gruppo sostituito:\n\r" +
         GroupRecordList(r.RecordsOnlyInBackup) + ".\n\r" +
         "La prossima elaborazione \"-1-\" o \"-2-\" sostituisce quel file:\n\r"
         "per conservarli copiare " + r.BackupFile + "\n\rcon un altro nome prima di elaborare.";
}

}  // namespace px
