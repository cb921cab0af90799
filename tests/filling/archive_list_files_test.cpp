// The archive list files of a free grid: the writer of program 1's own and
// program 4's names-only schema 2 job list the same base archives, slot by
// slot, for the same grid.
#include "archive_builder/grid_job_fixture.h"
#include "archive_builder/schema2_archives.h"
#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "filling/free_grid_candidates.h"

namespace pxtest {
namespace {

struct ArchiveLists : GridJobFixture {
  // ListFilO.Dat and ListFilV.Dat of DS, one line per record.
  std::vector<std::string> Lists() const {
    std::vector<std::string> out;
    for (char d : {'O', 'V'})
      for (const auto& r : px::ReadArchiveListFile(DS + px::ArchiveListFileName(d)))
        out.push_back(std::string(1, d) + " " + r.name + " L" + std::to_string(r.length) + " p" +
                      std::to_string(r.sortPosition) + " slot" + std::to_string(r.slot));
    return out;
  }
};

TEST_F(ArchiveLists, TheFreeGridsOwnListsAreThoseOfTheNamesOnlySchema2Job) {
  const std::vector<std::vector<std::string>> grids = {
      {"?????", "?CAT?", "?????"},
      {"??+++??", "?#???#?", "+?#?#?+"},
      {"?+?#?++", "?+?#???", "+??#+??", "???????"},
      {"A??????????????", "?#?#?#?#?#?#?#B", "??????+????????"},
  };
  for (const auto& rows : grids) {
    SCOPED_TRACE(rows[0]);
    SetUp();
    SetGrid(rows);
    ctx.EditorCaption = "PxSche04.pxs";
    px::Schema2Options names;
    names.OnlyNames = true;
    ASSERT_EQ(px::BuildSchema2Archives(ctx, names), px::StepOutcome::Done)
        << (sink.errors.empty() ? "" : sink.errors[0]);
    const auto job = Lists();
    px::WritePartialWordArchiveLists(ctx.Grid.Cells, ctx.Grid.Extent, DS);
    EXPECT_EQ(Lists(), job);
    EXPECT_FALSE(job.empty());
  }
}

}  // namespace
}  // namespace pxtest
