// The texts the data views show of the grid archive job's progress.
#include <gtest/gtest.h>

#include "archive_builder/grid_job_view_texts.h"
#include "archive_query/index_tables.h"
#include "grid/grid_state.h"

using namespace px;

// Percentages are taken of the records read: 150 and 50 of 200 give 75% and 25%, and 1 written of
// 1000 read shows as " 0%". Step 5 adds "Crea Archivi per Schema 1" to the view's name in the
// caption.
TEST(GridJobViewTexts, CountersShowPercentagesOfTheRecordsRead) {
  StepProgress p;
  p.Step = 5;
  p.Row = 3;
  p.Col = 12;
  p.Length = 7;
  p.Output = "/d/FParV050.Dat";
  p.Read = 200;
  p.Written = 50;
  p.Rejected = 150;
  p.TotalRead = 1000;
  p.TotalWritten = 1;
  p.TotalRejected = 999;
  auto t = SchemaCounterTexts(p);
  EXPECT_EQ(t[1], " Rig= 3    Col=12");
  EXPECT_EQ(t[2], "/d/FParV050.Dat");
  EXPECT_EQ(t[5], " Record Scartati..:    150 [75%]");
  EXPECT_EQ(t[6], " Record Scritti.....:     50 [25%]");
  EXPECT_EQ(t[9], " Tot Rec. Scritti...:      1 [ 0%]");
  EXPECT_EQ(t[14], "-");
  EXPECT_EQ(ViewCaption("Frm3P4", 5), "Frm3P4-Crea Archivi per Schema 1");
}

// Label 5 shows the cell letters without their trailing "$". One count of 123 set for row 2 gives
// a header line and the row line "2-" with 123 followed by zeros.
TEST(GridJobViewTexts, IndexPagesAndCountLines) {
  ResetGridState();
  StepProgress p;
  p.Step = 10;
  p.Row = 1;
  p.Col = 4;
  p.Length = 5;
  p.SortPosition = 3;
  p.Output = "/d/PxTabInO.Idx";
  IndexCounterPage page = IndexCounterTexts(p);
  EXPECT_EQ(page.page, 1);
  EXPECT_EQ(page.caption, "Frm4P4-Crea Indice Archivi per Schema");
  EXPECT_EQ(page.labels[2], " Lungh.Rec.Orizz.:   5");
  EXPECT_EQ(page.labels[9], " PosSort............:      3");
  p.Step = 1;
  p.CellLetters = "A C                       $";
  EXPECT_EQ(IndexCounterTexts(p).labels[5], " A C                       ");

  RowWordCountTable counts;
  counts.Set(2, 1, 123);
  auto lines = WordCountLines(counts, true, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "______N.ro_Parole_Orizzont.______");
  EXPECT_EQ(lines[2], " 2-   123     0     0     0     0     0");
}
