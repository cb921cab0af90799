// The archives of a grid whose rows are filled in another order, word by
// word against a recomputation from the base archives.
#include <algorithm>

#include "archive_builder/schema3_archives.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "grid/grid_text_file.h"
#include "grid/user_messages.h"
#include "grid_job_fixture.h"

namespace pxtest {
namespace {

struct Schema3 : GridJobFixture {
  px::InsertedLetterMatrix inserted;
  px::Schema3Options options;

  void SetUp() override {
    GridJobFixture::SetUp();
    BuildArchives({"ASA", "ANE", "ALI", "TRE"}, 400);
    for (auto& row : inserted)
      for (auto& e : row) e.fill(' ');
    options.Inserted = &inserted;
    // Rows processed in the order 3, 1, 2.
    SetGrid({"A++", "+#+", "++?"});
    auto& g = ctx.Grid;
    g.VOR[1] = 3, g.VOR[2] = 1, g.VOR[3] = 2;
    g.VORI[3] = 1, g.VORI[1] = 2, g.VORI[2] = 3;
    WriteFile(G + "PxSche00.pxs", GridText());
  }
  // The job's grid as its grid file holds it.
  std::string GridText() const {
    const auto& g = ctx.Grid;
    return px::GridTextBytes(g.Cells, g.Extent.RigMax, g.Extent.ColMax, nullptr, g.VORI);
  }

  // The words of the base archive of length L (its own order).
  std::vector<std::string> BaseWords(int L) const {
    const std::string bytes = ReadFile(X + px::BaseArchiveName(L, 1));
    std::vector<std::string> out;
    for (size_t k = size_t(L); k + 2 * size_t(L) <= bytes.size(); k += size_t(L)) out.push_back(bytes.substr(k, size_t(L)));
    return out;
  }
  std::string Archive(std::vector<std::string> words, int L, int p) const {
    px::SortWordsByKey(words, p);
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::string bytes(size_t(L), '@');
    for (const auto& w : words) bytes += w;
    return bytes + px::ReadHighSentinel(DS, L);
  }
};

TEST_F(Schema3, DownWordsTakeTheLettersInProcessingOrderAndAcrossWordsEveryPosition) {
  inserted[1][1][size_t('T' - 'A')] = 'T';  // the editor also put a T at row 1, column 1
  ASSERT_EQ(px::BuildSchema3DownArchives(ctx, options), px::StepOutcome::Done)
      << (sink.errors.empty() ? "" : sink.errors[0]);
  ASSERT_EQ(px::BuildSchema3AcrossArchives(ctx, options), px::StepOutcome::Done);

  // Column 1, rows 1..3, fixed A (or T) on top: the letter of row 3 first.
  std::vector<std::string> col1, col3, row1;
  for (const auto& w : BaseWords(3)) {
    if (w[0] == 'A' || w[0] == 'T') col1.push_back(std::string{w[2], w[0], w[1]}), row1.push_back(w);
    col3.push_back(std::string{w[2], w[0], w[1]});
  }
  ASSERT_FALSE(col1.empty());
  EXPECT_EQ(ReadFile(DS + "FParV010.Dat"), Archive(col1, 3, 1));
  // Column 3 starts with a "?" in the first row processed: sorted at 2.
  EXPECT_EQ(ReadFile(DS + "FParV020.Dat"), Archive(col3, 3, 2));
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(1, d)), Archive(row1, 3, d)) << d;
    EXPECT_EQ(ReadFile(DS + px::GridAcrossArchiveName(2, d)), Archive(BaseWords(3), 3, d)) << d;
  }
  // One-letter runs: named after their cell's grid row and column.
  for (const char* name : {"FPaV0102.Dat", "FPaV0302.Dat", "FPaO0201.Dat", "FPaO0203.Dat"})
    EXPECT_EQ(px::FileSize(DS + name), 28) << name;
  EXPECT_EQ(ReadFile(G + "PxSche09.pxs"), GridText());
}

TEST_F(Schema3, RefusesAnotherGridOrRowsInOrderBeforeTouchingAFile) {
  WriteFile(DS + "FParO011.Dat", "old");
  ctx.EditorCaption = "PxSche04.pxs";
  EXPECT_EQ(px::BuildSchema3DownArchives(ctx, options), px::StepOutcome::Failed);
  ctx.EditorCaption = "PxSche00.pxs";
  // Changes the grid file does not hold: another row order, another letter.
  const std::string saved = GridText();
  std::swap(ctx.Grid.VORI[1], ctx.Grid.VORI[2]);
  std::swap(ctx.Grid.VOR[2], ctx.Grid.VOR[3]);
  EXPECT_EQ(px::BuildSchema3DownArchives(ctx, options), px::StepOutcome::Failed);
  std::swap(ctx.Grid.VORI[1], ctx.Grid.VORI[2]);
  std::swap(ctx.Grid.VOR[2], ctx.Grid.VOR[3]);
  ctx.Grid.Cells[2][1] = 'E';
  EXPECT_EQ(px::BuildSchema3DownArchives(ctx, options), px::StepOutcome::Failed);
  ctx.Grid.Cells[2][1] = '+';
  ASSERT_EQ(GridText(), saved);
  for (int k = 0; k < px::kMatrixSide; ++k) ctx.Grid.VOR[k] = ctx.Grid.VORI[k] = px::Byte(k);
  EXPECT_EQ(px::BuildSchema3DownArchives(ctx, options), px::StepOutcome::Failed);
  ASSERT_EQ(sink.errors.size(), 4u);
  EXPECT_NE(sink.errors[0].find("non può essere elaborato"), std::string::npos);
  for (int k : {1, 2}) EXPECT_EQ(sink.errors[size_t(k)], px::GridNotSavedText("PxSche00.pxs"));
  EXPECT_NE(sink.errors[3].find("Le righe dello Schema non devono essere"), std::string::npos);
  EXPECT_EQ(ReadFile(DS + "FParO011.Dat"), "old");
  EXPECT_FALSE(px::FileExists(G + "PxSche09.pxs"));
}

TEST_F(Schema3, AfterSchema2TheDownInputsAreItsUnorderedArchives) {
  // Schema 2 left its down candidates in the grid's own folder.
  ctx.Folders.Across = DS;
  options.OwnAcross = true;
  px::WriteWordArchive(DS + px::UnorderedDownArchiveName(1), 3, {"ABC", "ASA", "AXE"}, "]]]", true);
  px::WriteWordArchive(DS + px::UnorderedDownArchiveName(2), 3, {"TRE", "ZOO"}, "]]]", true);
  WriteFile(DS + "FParO011.Dat", "kept");
  ASSERT_EQ(px::BuildSchema3DownArchives(ctx, options), px::StepOutcome::Done)
      << (sink.errors.empty() ? "" : sink.errors[0]);
  EXPECT_EQ(ReadFile(DS + "FParV010.Dat"), "@@@AASCABEAX]]]");
  EXPECT_EQ(ReadFile(DS + "FParV020.Dat"), "@@@ETROZO]]]");
  EXPECT_FALSE(px::FileExists(DS + px::UnorderedDownArchiveName(1)));
  EXPECT_EQ(ReadFile(DS + "FParO011.Dat"), "kept");
}

}  // namespace
}  // namespace pxtest
