// The comparison of the grid with "PxSche09.pxs", the grid for which the
// grid's own archives were built.
#include "archive_query/grid_word_check.h"
#include "archive_query/archive_open.h"
#include "archive_query/own_archives_record.h"
#include "archive_query/word_check_job.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"

namespace px {

bool Grid09BlackCellsDiffer(bool foldFolder, int report) {
  auto& g = GS();
  const KeepGridInWork keep;
  TMatr2020 work{}, bars{};
  TVetB20 keys{}, order{};
  GridLoadOptions options;
  options.foldFolder = foldFolder;
  LoadGridText(JobGridFolder(FD().GridFolder, "PxSche09.pxs"), "PxSche09.pxs", work, keys, order, bars, options);
  if (Editor().IsVisible())
    ShowGridInEditor("PxSche09.pxs", work, 0, keys, order, keep.vor, keep.vori,
                     keep.extent.ColMax, keep.extent.RigMax);
  g.VORI = keep.vori;
  g.VOR = keep.vor;
  g.BarsGrid = keep.barsGrid;
  Editor().ShowRowOrder();
  bool mismatch = false;
  CheckSameBlackCells(g.CurrentGrid, work, mismatch, report, "PxSche09.pxs");
  return mismatch;
}

void CheckGridAgainstGrid09(CellCheckState& state, WordCheckJob& job) {
  state.Grid09Mismatch = false;
  if (!GridOwnArchivesBothWays()) return;
  // Folder DS says whose archives it holds and whether they are whole.
  const OwnArchivesAnswer built =
      AskOwnArchivesOfGridInWork(Editor().Caption(), !IsProgram4());
  if (built.FromGrid09) {
    // Older archives: "PxSche09.pxs" shows beside the grid, with the
    // frame's message on a mismatch.
    state.Grid09Mismatch = Grid09BlackCellsDiffer(false, 0);
    if (state.Grid09Mismatch) {
      job.grid09Mismatch = true;
      return;
    }
  }
  if (!built.Whole()) {
    state.Grid09Mismatch = true;
    job.notices.push_back(built.Text);
  }
}

}  // namespace px
