// The record in folder DS of the grid its own archives were built for.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "archive_query/archive_open.h"
#include "archive_query/default_archives.h"
#include "archive_query/own_archives_record.h"
#include "grid/grid_state.h"
#include "grid/grid_types.h"
#include "grid/letter_code.h"
#include "grid/settings_file.h"
#include "platform/silent_abort.h"
#include "test_support.h"

namespace pxtest {
namespace {

struct Grid {
  px::TMatr2020 cells{}, bars{};
  px::TVetB20 vori{};
  int rows = 0, cols = 0;
  bool barsGrid = false;
  px::OwnArchivesGrid View(bool compareBars = true) const {
    return {cells, rows, cols, barsGrid ? &bars : nullptr, vori, compareBars};
  }
};

// Rows of cells ("#" black), the row order as the processing position of
// each grid row ("123": natural), bar codes by cell ("0" none).
Grid MakeGrid(const std::vector<std::string>& rows, const std::string& order = "",
              const std::vector<std::string>& bars = {}) {
  Grid g;
  g.rows = int(rows.size());
  g.cols = int(rows[0].size());
  g.barsGrid = !bars.empty();
  for (int r = 1; r <= g.rows; ++r) {
    g.vori[r] = px::Byte(order.empty() ? r : order[size_t(r - 1)] - '0');
    for (int c = 1; c <= g.cols; ++c) {
      const char ch = rows[size_t(r - 1)][size_t(c - 1)];
      g.cells[r][c] = ch == '#' ? px::kBlack : px::Byte(ch);
      g.bars[r][c] = px::Byte(g.barsGrid ? bars[size_t(r - 1)][size_t(c - 1)] : '0');
    }
  }
  return g;
}

std::string GridText(const Grid& g) {
  return px::GridTextBytes(g.cells, g.rows, g.cols, g.barsGrid ? &g.bars : nullptr, g.vori);
}

TEST(OwnArchivesRecord, TellsTheGridTheArchivesWereBuiltForAndWhetherTheyAreWhole) {
  TempDir dir;
  const std::string ds = dir.path;
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Unrecorded);
  // Nothing to mark whole without a record.
  px::RecordOwnArchivesState(ds, true);
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Unrecorded);

  const Grid built = MakeGrid({"CA#", "+++", "#++"});
  px::RecordOwnArchivesBuilding(ds, built.View(), {});
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Building);
  px::RecordOwnArchivesState(ds, true);
  const px::OwnArchivesRecord record = px::ReadOwnArchivesRecord(ds);
  EXPECT_EQ(record.State, px::OwnArchivesState::Complete);
  px::RecordOwnArchivesState(ds, false);
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Unindexed);

  const struct {
    const char* what;
    Grid grid;
    bool served;
  } cases[] = {
      {"the same grid", built, true},
      {"other letters (not kept by the job)", MakeGrid({"CO#", "ARE", "#ET"}), true},
      {"a black cell moved", MakeGrid({"C#A", "+++", "#++"}), false},
      {"another size", MakeGrid({"CA#+", "++++", "#+++"}), false},
      {"another row order", MakeGrid({"CA#", "+++", "#++"}, "213"), false},
      {"bars", MakeGrid({"CA#", "+++", "#++"}, "", {"100", "000", "000"}), false},
  };
  for (const auto& k : cases) EXPECT_EQ(record.Serves(k.grid.View()), k.served) << k.what;

  // A grid with bars, its archives recorded: a grid without its bars known
  // (a group record) is compared by its black cells and rows alone.
  const Grid barred = MakeGrid({"+++", "+++"}, "", {"100", "020"});
  px::RecordOwnArchivesBuilding(ds, barred.View(), {});
  const px::OwnArchivesRecord withBars = px::ReadOwnArchivesRecord(ds);
  EXPECT_TRUE(withBars.Serves(barred.View()));
  EXPECT_FALSE(withBars.Serves(MakeGrid({"+++", "+++"}).View()));
  EXPECT_TRUE(withBars.Serves(MakeGrid({"+++", "+++"}).View(false)));
  // Building again: whole only once the index says so.
  EXPECT_EQ(withBars.State, px::OwnArchivesState::Building);

  // A record that cannot be read tells of no grid and no whole archives.
  WriteFile(ds + px::kOwnArchivesRecordFile, "Archivi=Completi\r\nnot a grid\r\n");
  const px::OwnArchivesRecord damaged = px::ReadOwnArchivesRecord(ds);
  EXPECT_EQ(damaged.State, px::OwnArchivesState::Building);
  EXPECT_FALSE(damaged.Grid.has_value());
}

// Archives built before the record was kept: "PxSche09.pxs" of the grid
// folder says for which grid; with neither, nothing is known.
TEST(OwnArchivesRecord, ArchivesWithoutARecordAreThoseOfTheGridProgram4Kept) {
  TempDir ds, schemi;
  EXPECT_FALSE(px::OwnArchivesLayout(ds.path, schemi.path).has_value());
  WriteFile(schemi.path + "PxSche09.pxs", std::string("+") + char(px::kBlack) + "|1\r\n++|2\r\n|||0\r\n");
  const auto layout = px::OwnArchivesLayout(ds.path, schemi.path);
  ASSERT_TRUE(layout.has_value());
  EXPECT_TRUE(layout->Serves(MakeGrid({"A#", "++"}).View()));
  EXPECT_FALSE(layout->Serves(MakeGrid({"++", "++"}).View()));
  // The record, once there, is what counts.
  px::RecordOwnArchivesBuilding(ds.path, MakeGrid({"++", "++"}).View(), {});
  EXPECT_TRUE(px::OwnArchivesLayout(ds.path, schemi.path)->Serves(MakeGrid({"++", "++"}).View()));
}

// Folder DS asked the one question, "the whole archives of this grid, from
// the base archives in place?", in each of its states.
struct OwnArchivesQuestionTest : ::testing::Test {
  TempDir root;
  std::string d1, ds, schemi, ini;
  const Grid grid = MakeGrid({"+++#", "++++", "#+++"});
  void SetUp() override {
    d1 = root.path + "Dati/N/D1/";
    ds = root.path + "Dati/C/DS/";
    schemi = root.path + "Schemi/";
    for (const auto& f : {d1, ds, schemi}) std::filesystem::create_directories(f);
    ini = root.path + "PAROLIX1.Ini";
    WriteFile(ini, "[Parolix1]\r\nIndice_archivi_per_schema_creato=True\r\n");
    px::MarkBaseArchivesChanged(d1);
  }
  // Archives whole for g (letters kept or not), made from D1.
  void Built(const Grid& g, bool keepLetters = false) {
    px::RecordOwnArchivesBuilding(ds, g.View(), {keepLetters, {d1, ds}});
    px::RecordOwnArchivesState(ds, true);
  }
  // Base archives of these words in D1, as the set-up tool makes them.
  void BuildBase(const std::vector<std::string>& words, const std::string& truncated = {}) {
    px::ResetGridState();
    px::InstallLetterOrder(px::kBuiltInLetterOrder);
    px::DefaultArchiveFolders folders;
    folders.archiveFolder = d1;
    folders.perGridFolder = ds;
    folders.truncatedFolder = truncated;
    px::BuildDefaultArchives(words, folders);
  }
  px::OwnArchivesAnswer Ask(const Grid& g, bool needIndex = true) {
    px::OwnArchivesQuestion q;
    q.PerGridFolder = ds;
    q.GridFolder = schemi;
    q.Program1Settings = ini;
    q.GridName = "PxSche00.pxs";
    q.Advice = "Eseguire \"Crea archivi per schema 1\".";
    q.NeedIndex = needIndex;
    return px::AskOwnArchives(q, g.View());
  }
};

TEST_F(OwnArchivesQuestionTest, EachStateOfFolderDSHasItsAnswerAndItsMessage) {
  using V = px::OwnArchivesVerdict;
  const Grid other = MakeGrid({"++#+", "++++", "#+++"});
  const Grid z = MakeGrid({"Z++#", "++++", "#+++"});
  const struct {
    const char* what;
    std::function<void()> make;
    Grid asked;
    V verdict;
    const char* says;  // in the message
    bool fromGrid09 = false;
    const char* advised = "\"Crea archivi per schema 1\"";  // the job the message names
  } cases[] = {
      {"whole", [&] { Built(grid); }, grid, V::Whole, ""},
      {"whole, asked with letters of its own", [&] { Built(grid); }, z, V::Whole, ""},
      {"another grid's", [&] { Built(other); }, grid, V::OtherGrid, "creati per un altro schema"},
      {"built keeping a Z, asked blank", [&] { Built(z, true); }, grid, V::OtherLetters, "lettere"},
      {"built keeping a Z, asked with it", [&] { Built(z, true); }, z, V::Whole, ""},
      // A record naming no job (an older one) keeps the advice asked with.
      {"half built", [&] { px::RecordOwnArchivesBuilding(ds, grid.View(), {false, {d1}}); }, grid, V::Building,
       "non sono completi"},
      {"half built by schema 1",
       [&] { px::RecordOwnArchivesBuilding(ds, grid.View(), {false, {d1}, "Crea archivi per schema 1"}); }, grid,
       V::Building, "non sono completi"},
      {"half built by schema 2",
       [&] { px::RecordOwnArchivesBuilding(ds, grid.View(), {false, {d1}, "Crea archivi per schema 2"}); }, grid,
       V::Building, "non sono completi", false, "Eseguire \"Crea archivi per schema 2\"."},
      {"whole, no index",
       [&] {
         Built(grid);
         px::RecordOwnArchivesState(ds, false);
       },
       grid, V::Unindexed, "Indice archivio non aggiornato", false, "Eseguire \"Crea Indice Archivi per Schema\""},
      // Schema 2's index is its own: the index job does not take the piazza.
      {"whole, no index, by schema 2",
       [&] {
         px::RecordOwnArchivesBuilding(ds, grid.View(), {false, {d1}, "Crea archivi per schema 2"});
         px::RecordOwnArchivesState(ds, false);
         px::RecordOwnArchivesIndexing(ds, grid.View());  // its index step cut short
       },
       grid, V::Unindexed, "Indice archivio non aggiornato", false, "Eseguire \"Crea archivi per schema 2\"."},
      {"base rebuilt since",
       [&] {
         Built(grid);
         px::MarkBaseArchivesChanged(d1);
       },
       grid, V::BaseChanged, "Dati/N/D1/"},
      {"unreadable record", [&] { WriteFile(ds + px::kOwnArchivesRecordFile, "Archivi=Completi\r\nxx\r\n"); },
       grid, V::Unreadable, "File non valido"},
      // Pxgridjob leaves "PxSche09.pxs" alone: the record wins over it.
      {"record whole, PxSche09.pxs another grid's",
       [&] {
         Built(grid);
         WriteFile(schemi + "PxSche09.pxs", GridText(other));
       },
       grid, V::Whole, ""},
      {"no record nor PxSche09.pxs", [] {}, grid, V::NotRecorded, "PxSche09.pxs", true},
      {"no record, PxSche09.pxs this grid", [&] { WriteFile(schemi + "PxSche09.pxs", GridText(grid)); }, grid,
       V::Whole, "", true},
      {"no record, PxSche09.pxs another grid", [&] { WriteFile(schemi + "PxSche09.pxs", GridText(other)); }, grid,
       V::OtherGrid, "creati per un altro schema", true},
      {"no record, PxSche09.pxs this grid, key False",
       [&] {
         WriteFile(schemi + "PxSche09.pxs", GridText(grid));
         px::WriteIniValueAt(ini, "Indice_archivi_per_schema_creato", "False");
       },
       // The index job would refuse without a record: the job that builds them.
       grid, V::Unindexed, "Indice archivio non aggiornato", true},
  };
  for (const auto& k : cases) {
    std::remove((ds + px::kOwnArchivesRecordFile).c_str());
    std::remove((schemi + "PxSche09.pxs").c_str());
    px::WriteIniValueAt(ini, "Indice_archivi_per_schema_creato", "True");
    k.make();
    const px::OwnArchivesAnswer a = Ask(k.asked);
    EXPECT_EQ(a.Verdict, k.verdict) << k.what << ": " << a.Text;
    EXPECT_EQ(a.FromGrid09, k.fromGrid09) << k.what;
    EXPECT_NE(a.Text.find(k.says), std::string::npos) << k.what << ": " << a.Text;
    if (k.verdict != V::Whole) {
      EXPECT_NE(a.Text.find(k.advised), std::string::npos) << k.what << ": " << a.Text;
      // One job advised: the one that was cut.
      EXPECT_EQ(a.Text.find("Eseguire"), a.Text.rfind("Eseguire")) << k.what << ": " << a.Text;
    }
  }
  // The index job asks of whole archives only.
  Built(grid);
  px::RecordOwnArchivesState(ds, false);
  EXPECT_TRUE(Ask(grid, false).Whole());
}

// The base folder is kept relative to DS: a data root copied elsewhere keeps
// its archives current.
TEST_F(OwnArchivesQuestionTest, ACopiedDataRootKeepsItsArchivesCurrent) {
  Built(grid);
  TempDir copy;
  std::filesystem::copy(root.path, copy.path, std::filesystem::copy_options::recursive);
  ds = copy.path + "Dati/C/DS/";
  schemi = copy.path + "Schemi/";
  EXPECT_TRUE(Ask(grid).Whole()) << Ask(grid).Text;
  px::MarkBaseArchivesChanged(copy.path + "Dati/N/D1/");
  EXPECT_EQ(Ask(grid).Verdict, px::OwnArchivesVerdict::BaseChanged);
}

// An older copy of the base archives put back over the folder keeps the
// newer version file: its words tell it apart. A record of the id alone
// (written before the words were part of the version) still holds.
TEST_F(OwnArchivesQuestionTest, OlderArchivesPutBackUnderTheNewerVersionAreChanged) {
  namespace fs = std::filesystem;
  BuildBase({"CASA", "MARE"});
  TempDir older;
  for (const auto& e : fs::directory_iterator(d1))
    if (e.path().filename() != px::kBaseArchivesVersionFile)
      fs::copy_file(e.path(), older.path + e.path().filename().string());
  BuildBase({"CASA", "MARE", "SOLE"});
  Built(grid);
  ASSERT_TRUE(Ask(grid).Whole()) << Ask(grid).Text;
  const std::string record = ReadFile(ds + px::kOwnArchivesRecordFile);
  const std::string id = px::BaseArchivesVersionId(d1);
  ASSERT_NE(record.find("|" + id + "+"), std::string::npos) << record;
  // An older record: the id alone.
  std::string idOnly = record;
  idOnly.erase(idOnly.find("|" + id + "+") + 1 + id.size(), 17);
  WriteFile(ds + px::kOwnArchivesRecordFile, idOnly);
  EXPECT_TRUE(Ask(grid).Whole()) << Ask(grid).Text;
  WriteFile(ds + px::kOwnArchivesRecordFile, record);

  for (const auto& e : fs::directory_iterator(older.path))
    fs::copy_file(e.path(), d1 + e.path().filename().string(), fs::copy_options::overwrite_existing);
  EXPECT_EQ(px::BaseArchivesVersionId(d1), id);
  EXPECT_EQ(Ask(grid).Verdict, px::OwnArchivesVerdict::BaseChanged);
}

// A run of the tool that makes the base archives cut short (here by a full
// disk) leaves the folder without its mark, PxTabInd.IDX, removed first:
// every reader that asks the index's state is told to run the tool again.
TEST_F(OwnArchivesQuestionTest, BaseArchivesCutShortLoseTheirMarkFirst) {
  BuildBase({"CASA", "MARE"});
  ASSERT_EQ(px::StaleBaseIndexLength(d1), 0);
  std::vector<std::string> words;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) words.push_back(std::string("PAROLA") + a + b);
  {
    DiskFullAfter full(4000);
    EXPECT_THROW(BuildBase(words), px::EInOutError);
  }
  EXPECT_FALSE(std::filesystem::exists(d1 + "PxTabInd.IDX"));
  EXPECT_TRUE(px::BaseArchivesHalfBuilt(d1));
  EXPECT_EQ(px::StaleBaseIndexLength(d1), px::kHalfBuiltBaseArchives);
  EXPECT_EQ(px::StaleBaseIndexText(d1), px::HalfBuiltBaseArchivesText(d1));
  EXPECT_NE(px::StaleBaseIndexText(d1).find("Eseguire di nuovo pxmkarchives"), std::string::npos);
  // A folder with nothing of them is not half made.
  EXPECT_FALSE(px::BaseArchivesHalfBuilt(root.path + "Dati/N/D2/"));
  BuildBase({"CASA", "MARE"});
  EXPECT_EQ(px::StaleBaseIndexLength(d1), 0);
}

// The tool itself stopped by a full disk ends in Italian: what could not be
// written, which folder is full, and that the base is to be made again.
TEST_F(OwnArchivesQuestionTest, TheToolStoppedByAFullDiskSaysWhatToDoInItalian) {
  BuildBase({"CASA", "MARE"});
  const std::string list = root.path + "parole.txt";
  std::string words;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) words += std::string("parola") + a + b + "\n";
  WriteFile(list, words);
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  {
    DiskFullAfter full(4000);  // the child inherits the limit
    tool.start(QString(PX_BUILD_DIR) + "/tools/pxmkarchives",
               {QString::fromStdString(list), QString::fromStdString(d1), QString::fromStdString(ds)});
    ASSERT_TRUE(tool.waitForStarted());
  }
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 1);
  const std::string out = tool.readAll().toStdString();
  EXPECT_NE(out.find("Errore di scrittura sul disco: " + d1), std::string::npos) << out;
  EXPECT_NE(out.find("Il disco della cartella " + d1 + " è pieno"), std::string::npos) << out;
  EXPECT_NE(out.find("Archivi base non completi in " + d1 + ": eseguire di nuovo pxmkarchives."),
            std::string::npos)
      << out;
  EXPECT_TRUE(px::BaseArchivesHalfBuilt(d1));
}

// The set-up tool makes a new base: archives of DS made from the old one are
// out of date, though it clears DS's own length flags.
TEST_F(OwnArchivesQuestionTest, BaseArchivesBuiltAgainMakeTheGridsArchivesOutOfDate) {
  BuildBase({"CASA", "MARE"}, root.path + "Dati/N/G1/");
  Built(grid);
  ASSERT_TRUE(Ask(grid).Whole()) << Ask(grid).Text;
  BuildBase({"CASA"}, root.path + "Dati/N/G1/");
  EXPECT_EQ(Ask(grid).Verdict, px::OwnArchivesVerdict::BaseChanged);
}

}  // namespace
}  // namespace pxtest
