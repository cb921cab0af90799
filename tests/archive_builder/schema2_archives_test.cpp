// The grid archives of a piazza grid, slot by slot against a recomputation
// from the base words, the group files that a second run copies, the names
// of the base archives listed for program 1, and a stop in the middle.
#include <algorithm>

#include "archive_builder/schema2_archives.h"
#include "archive_builder/truncated_word_archives.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/control_files.h"
#include "archive_query/own_archives_record.h"
#include "grid_job_fixture.h"

namespace pxtest {
namespace {

struct Schema2 : GridJobFixture {
  std::string T;  // the truncated folder, across and down
  px::Schema2Options options;

  void SetUp() override {
    GridJobFixture::SetUp();
    T = root.path + "Dati/N/G1/";
    std::mt19937 rng(5);
    std::set<std::string> set = {"ARTE", "TRE", "RETE"};
    while (set.size() < 500) {
      std::string w(size_t(3 + rng() % 3), ' ');
      for (char& c : w) c = "AEIRST"[rng() % 6];
      set.insert(w);
    }
    px::BuildDefaultArchives({set.begin(), set.end()}, {X, DS, T, "D1"});
    px::ForgetCachedArchives();
    // The truncated archives the piazza needs, from the base archives of X.
    px::TruncatedJobOptions t;
    t.MaxGridSize = 5;
    t.MaskLines = {"?+++?", "??+??", "++++", "?++?"};
    t.PosSortMax[1] = 1, t.PosSortMax[2] = 1, t.PosSortMax[3] = 3, t.PosSortMax[4] = 4;
    ctx.Folders.Down = T;
    EXPECT_EQ(px::BuildTruncatedWordArchives(ctx, t, nullptr), px::StepOutcome::Done);
    ctx.Folders.Across = ctx.Folders.Down = T;
    ctx.EditorCaption = "PxSche04.pxs";
    SetGrid({"?+++?", "?+++?", "?+++!", "??+??"});
  }

  std::vector<std::string> BaseWords(int L) const {
    const std::string bytes = ReadFile(X + px::BaseArchiveName(L, 1));
    std::vector<std::string> out;
    for (size_t k = size_t(L); k + 2 * size_t(L) <= bytes.size(); k += size_t(L)) out.push_back(bytes.substr(k, size_t(L)));
    return out;
  }
  // The archive of a slot: the cuts (i, b) of the longer words, sorted at p.
  std::string Expected(int L, const std::vector<std::pair<int, int>>& combos, int p,
                       const std::function<bool(const std::string&)>& keep = {}) const {
    std::vector<std::string> cuts;
    for (auto [i, b] : combos)
      for (const auto& w : BaseWords(i + L + b)) {
        std::string cut = w.substr(size_t(i), size_t(L));
        if (!keep || keep(cut)) cuts.push_back(cut);
      }
    px::SortWordsByKey(cuts, p);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::string bytes(size_t(L), '@');
    for (const auto& c : cuts) bytes += c;
    return bytes + px::ReadHighSentinel(T, L);
  }
  void ExpectArchives() {
    const std::vector<std::pair<int, int>> both = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int p = 1; p <= 3; ++p) {
      EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(1, p)), Expected(3, both, p)) << p;
      EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(2, p)), Expected(3, both, p)) << p;
      // "!" behind the core: the word runs over it.
      EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(3, p)), Expected(3, {{0, 1}, {1, 1}}, p)) << p;
    }
    std::vector<std::pair<int, int>> nine;
    for (int i = 0; i <= 2; ++i)
      for (int b = 0; b <= 2; ++b) nine.emplace_back(i, b);
    EXPECT_EQ(ReadFile(DS + "FPaO0403.Dat"), Expected(1, nine, 1));
    EXPECT_EQ(ReadFile(DS + "FParV010.Dat"), Expected(3, {{0, 0}, {0, 1}}, 1));
    EXPECT_EQ(ReadFile(DS + "FParV020.Dat"), Expected(4, {{0, 0}}, 1));
    EXPECT_EQ(ReadFile(DS + "FParV030.Dat"), Expected(3, {{0, 0}, {0, 1}}, 1));
  }
};

TEST_F(Schema2, SlotArchivesMergeTheirCutsAndASecondRunCopiesTheGroupFiles) {
  px::Schema2Result first, second;
  sink.progress.clear();
  ASSERT_EQ(px::BuildSchema2Archives(ctx, options, &first), px::StepOutcome::Done)
      << (sink.errors.empty() ? "" : sink.errors[0]);
  ExpectArchives();
  // Rows 1 and 2 share a pattern, as do columns 2 and 4: the second of each
  // is copied from what the first saved.
  EXPECT_EQ(first.SlotsMerged, 5);
  EXPECT_EQ(first.SlotsCopied, 2);
  // Each grid archive written is counted among those of the run: 3 rows of
  // 3 sort positions, the one-letter core, 3 down slots.
  ASSERT_EQ(sink.progress.size(), 13u);
  for (size_t k = 0; k < sink.progress.size(); ++k) {
    EXPECT_EQ(sink.progress[k].FilesDone, int(k) + 1);
    EXPECT_EQ(sink.progress[k].FilesToDo, 13);
  }
  EXPECT_TRUE(px::FileExists(T + px::GroupWordFileName(1, 3, 1, 3)));
  EXPECT_FALSE(px::FileExists(T + px::GroupWordFileName(1, 3, 1, 1).replace(3, 1, "2")));
  EXPECT_EQ(ReadFile(ini).find("Indice_archivi_per_schema_creato=True"), std::string::npos);
  EXPECT_TRUE(stale);

  ASSERT_EQ(px::BuildSchema2Archives(ctx, options, &second), px::StepOutcome::Done);
  ExpectArchives();
  EXPECT_EQ(second.SlotsMerged, 2);  // the "!" slot and the one-letter core
  EXPECT_EQ(second.SlotsCopied, 5);
  // The lists name the base archives of every combination, per slot.
  const auto across = px::ReadArchiveListFile(DS + "ListFilO.Dat");
  const auto down = px::ReadArchiveListFile(DS + "ListFilV.Dat");
  EXPECT_EQ(across.size(), 4u + 4u + 2u + 9u);
  EXPECT_EQ(down.size(), 2u + 1u + 2u);
  EXPECT_EQ(across[0].name, "FParT031.Dat");
  EXPECT_EQ(across[3].name, "FParT052.Dat");
  EXPECT_EQ(across[3].slot, 1);
  EXPECT_EQ(across.back().slot, 4);
}

TEST_F(Schema2, RowsOutOfOrderWriteUnorderedDownArchivesAndNeverCacheThem) {
  auto& g = ctx.Grid;
  g.VOR[1] = 2, g.VOR[2] = 1, g.VORI[1] = 2, g.VORI[2] = 1;
  px::Schema2Result res;
  ASSERT_EQ(px::BuildSchema2Archives(ctx, options, &res), px::StepOutcome::Done);
  EXPECT_TRUE(px::FileExists(DS + px::UnorderedDownArchiveName(1)));
  EXPECT_FALSE(px::FileExists(DS + "FParV010.Dat"));
  EXPECT_FALSE(px::FileExists(T + px::GroupWordFileName(0, 3, 1, 1)));
  EXPECT_EQ(res.SlotsCopied, 1);  // across row 2 only
}

TEST_F(Schema2, FixedLettersKeepTheWordsThatAgreeWithTheReferenceGrid) {
  options.FixedLetters = true;
  for (auto& row : options.Reference) row.fill('+');
  options.Reference[1][2] = 'T';  // row 1, first core cell
  px::InsertedLetterMatrix inserted;
  for (auto& row : inserted)
    for (auto& e : row) e.fill(' ');
  inserted[1][2][size_t('R' - 'A')] = 'R';
  options.Inserted = &inserted;
  ASSERT_EQ(px::BuildSchema2Archives(ctx, options), px::StepOutcome::Done)
      << (sink.errors.empty() ? "" : sink.errors[0]);
  const std::vector<std::pair<int, int>> both = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  auto tr = [](const std::string& w) { return w[0] == 'T' || w[0] == 'R'; };
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(1, p)), Expected(3, both, p, tr));
  // Down column 2 begins at the same cell.
  EXPECT_EQ(ReadFile(DS + "FParV010.Dat"), Expected(3, {{0, 0}, {0, 1}}, 1, tr));
  // A slot with fixed letters is neither saved as a group nor copied from one.
  EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(2, 1)), Expected(3, both, 1));
}

TEST_F(Schema2, NamesOnlyWritesTheListsAndAStopEndsThemToo) {
  options.OnlyNamesLongest = true;
  ASSERT_EQ(px::BuildSchema2Archives(ctx, options), px::StepOutcome::Done);
  EXPECT_EQ(px::ReadArchiveListFile(DS + "ListFilO.Dat").size(), 4u);
  EXPECT_EQ(px::ReadArchiveListFile(DS + "ListFilV.Dat").size(), 3u);
  for (const auto& [name, bytes] : Snapshot(DS))
    EXPECT_TRUE(name.rfind("FPa", 0) != 0 && name.rfind("FPar", 0) != 0) << name;
  // No archives to index: program 1 is kept off them, program 4 may close.
  EXPECT_NE(ReadFile(ini).find("Indice_archivi_per_schema_creato=False"), std::string::npos);
  EXPECT_FALSE(stale);

  options.OnlyNamesLongest = false;
  sink.stopAfterPumps = 3;
  EXPECT_EQ(px::BuildSchema2Archives(ctx, options), px::StepOutcome::Stopped);
  EXPECT_TRUE(px::FileExists(DS + "ListFilO.Dat"));
  EXPECT_TRUE(px::FileExists(DS + "ListFilV.Dat"));
  EXPECT_NE(ReadFile(ini).find("Indice_archivi_per_schema_creato=False"), std::string::npos);
  // Half built: the record names the job to run again.
  const px::OwnArchivesRecord record = px::ReadOwnArchivesRecord(DS);
  EXPECT_EQ(record.State, px::OwnArchivesState::Building);
  EXPECT_EQ(record.Job, "Crea archivi per schema 2");
}

TEST_F(Schema2, TwoLetterCoresAreSortedAgainForTheirSecondPosition) {
  // Truncated archives of two letters exist at position 1 only.
  SetGrid({"?++?"});
  ASSERT_EQ(px::BuildSchema2Archives(ctx, options), px::StepOutcome::Done)
      << (sink.errors.empty() ? "" : sink.errors[0]);
  const std::vector<std::pair<int, int>> both = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int p = 1; p <= 2; ++p) EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(1, p)), Expected(2, both, p)) << p;
}

TEST_F(Schema2, RefusesSlotsWithTwoCoresAndAnotherGrid) {
  SetGrid({"?+?+", "++++"});
  EXPECT_EQ(px::BuildSchema2Archives(ctx, options), px::StepOutcome::Failed);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0], "Gruppi di + > 1 :  +?+?");
  EXPECT_TRUE(px::FileExists(DS + "ListFilV.Dat"));
  ctx.EditorCaption = "PxSche00.pxs";
  std::remove((DS + "ListFilV.Dat").c_str());
  EXPECT_EQ(px::BuildSchema2Archives(ctx, options), px::StepOutcome::Failed);
  EXPECT_NE(sink.errors.back().find("PxSche04.pxs"), std::string::npos);
  EXPECT_FALSE(px::FileExists(DS + "ListFilV.Dat"));
}

}  // namespace
}  // namespace pxtest
