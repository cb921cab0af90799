#pragma once
// Grid-group records as the fill strategies read and write them: a grid
// record of 1369 bytes with "|" edges and, in column 0, each row's
// row-order key.
#include <optional>
#include <string>
#include <vector>

#include "filling/fill_job.h"

namespace px {

// The record's grid as a job's input: its size from the edges, its row order
// from the keys (natural order when they are no permutation), the area the
// one given clamped to the grid (the whole grid when none is given). False
// when the record holds no grid.
bool GroupRecordToInput(const TMatr2020& record, const TS& area, FixedGridInput& in);

// A record of a grid (cells by grid row): frame, edges, and the key of each
// row's position in column 0.
TMatr2020 GroupRecordFromGrid(const TMatr2020& grid, int rows, int cols, const TVetB20& VORI);

// Every record of a group file; throws EInOutError when it cannot be read,
// is empty ("File empty") or holds a part of a record.
std::vector<TMatr2020> ReadGroupRecords(const std::string& path);
std::string GroupRecordBytes(const std::vector<TMatr2020>& records);

// Record `index` of a group file, decoded aside (the grid in work stays as
// it is); nullopt when the file cannot be read or holds no grid there.
struct DecodedGroupRecord {
  TMatr2020 grid{};
  TVetB20 vori{};
  int rows = 0, cols = 0;
};
std::optional<DecodedGroupRecord> ReadDecodedGroupRecord(const std::string& path, int index);

// Whether a grid has a bar inside it. A group record holds no bars: many
// fillings or a group run would write a grid with bars without them.
bool GridHasBars(const TMatr2020& bars, bool barsGrid, const TS& extent);
// The refusal of "-1-" and "-2-" for such a grid, named gridName.
std::string BarsGridGroupRunText(const std::string& gridName);

// The end notice of a run that replaced the group: where the old group is
// kept, the records only that copy holds, and that the next run that
// replaces the group replaces that copy too.
std::string ReplacedGroupText(const FixedGridResult& result);

}  // namespace px
