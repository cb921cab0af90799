// The table of placed words on a real SQLite file in a temporary folder, and
// the connection definitions that reach it.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <QVariant>
#include <stdexcept>

#include "grid/db_connection.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/placed_words_table.h"
#include "platform/files.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::GS;

struct DuplicateLineHost : px::DuplicateListSink {
  std::string text;
  void SetDuplicateListText(const std::string& line) override { text = line; }
};

class PlacedWordsTableTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    px::SetPlacedWordStore(nullptr);
    // The settings folder is the temp folder: no "PAROLIX.Ini" unless a test writes one.
    px::SetExecutablePathForTests(tmp.path + "Parolix1");
    px::FD().DatabaseFolder = tmp.path;
    // The installed definitions database, which the table shares.
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
      db.setDatabaseName(QString::fromStdString(tmp.path + "PxDBDefPar.mdb"));
      ASSERT_TRUE(db.open());
      ASSERT_TRUE(QSqlQuery(db).exec("CREATE TABLE PxDefPar (Parola VARCHAR(35))"));
    }
    QSqlDatabase::removeDatabase("fixture");
  }
  void TearDown() override {
    px::SetPlacedWordStore(nullptr);
    FoundationTest::TearDown();
  }
  std::vector<std::string> Keys() {
    QSqlQuery q(px::OpenConnection(px::kPlacedWordsAlias));
    EXPECT_TRUE(q.exec("Select Parola From PxTParSch Order By Parola"));
    std::vector<std::string> out;
    while (q.next()) out.push_back(q.value(0).toString().toStdString());
    return out;
  }
};

TEST_F(PlacedWordsTableTest, InsertDuplicateDeleteAndDeleteAll) {
  px::CreatePlacedWordTable();
  EXPECT_TRUE(px::FileExists(tmp.path + "PxDBDefPar.mdb"));
  EXPECT_TRUE(px::InsParDataBase("CASA", 4, 0, 'O', 1));
  EXPECT_TRUE(px::InsParDataBase("ROMA", 4, 0, 'V', 2));
  EXPECT_FALSE(px::InsParDataBase("CASA", 4, 0, 'V', 3));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"CASA", "ROMA"}));
  px::DelParDataBase("CASA", 1, 4, "", 'O');
  EXPECT_EQ(Keys(), (std::vector<std::string>{"ROMA"}));
  EXPECT_TRUE(px::InsParDataBase("CASA", 4, 0, 'O', 1));
  px::DelAllParDataBase();
  EXPECT_TRUE(Keys().empty());
  EXPECT_TRUE(px::InsParDataBase("ROMA", 4, 0, 'O', 1));

  // Created again: dropped with its rows, then empty.
  px::CreatePlacedWordTable();
  EXPECT_TRUE(Keys().empty());
}

TEST_F(PlacedWordsTableTest, WhatCountsAsTheSameWord) {
  px::CreatePlacedWordTable();
  GS().LetXParDup = 3;
  EXPECT_TRUE(px::InsParDataBase("CASALE", 6, 0, 'O', 1));
  EXPECT_FALSE(px::InsParDataBase("CASO", 4, 0, 'O', 2));  // same first three letters
  // Below the minimum length, or unfinished: accepted, never stored.
  EXPECT_TRUE(px::InsParDataBase("RE", 2, 0, 'O', 3));
  EXPECT_TRUE(px::InsParDataBase("RE", 2, 0, 'O', 3));
  EXPECT_TRUE(px::InsParDataBase("PA?A", 4, 0, 'O', 4));
  EXPECT_TRUE(px::InsParDataBase("PA?A", 4, 0, 'O', 4));
  // Only the word's own letters make its key, not what follows it.
  GS().LetXParDup = 35;
  EXPECT_TRUE(px::InsParDataBase("MAREXYZ", 4, 0, 'O', 5));
  EXPECT_FALSE(px::InsParDataBase("MARE", 4, 0, 'O', 6));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"CAS", "MARE"}));
}

TEST_F(PlacedWordsTableTest, ReversedArchivesStoreReversedWords) {
  px::CreatePlacedWordTable();
  px::FD().AcrossArchiveFolder = tmp.path + "Dati/R/D1/";
  px::FD().DownArchiveFolder = tmp.path + "Dati/N/D1/";
  EXPECT_TRUE(px::InsParDataBase("ROMA", 4, 0, 'O', 1));
  EXPECT_TRUE(px::InsParDataBase("ROMA", 4, 0, 'V', 2));  // down: as read
  EXPECT_FALSE(px::InsParDataBase("AMOR", 4, 0, 'X', 3));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"AMOR", "ROMA"}));
  px::DelParDataBase("ROMA", 1, 4, "", 'O');
  EXPECT_EQ(Keys(), (std::vector<std::string>{"ROMA"}));
}

TEST_F(PlacedWordsTableTest, ProgramOneShowsTheRefusedWord) {
  px::ComputeProgramIdentity(tmp.path + "Parolix1");
  DuplicateLineHost host;
  px::CreatePlacedWordTable();
  px::FD().AcrossArchiveFolder = tmp.path + "Dati/R/D1/";
  ASSERT_TRUE(px::InsParDataBase("ROMA", 4, 0, 'O', 7, &host));
  EXPECT_FALSE(px::InsParDataBase("ROMA", 4, 0, 'O', 12, &host));
  EXPECT_EQ(host.text, "AMOR" + std::string(19, ' ') + "12");
  // Definition numbers reach 190: shown whole, as the duplicate list shows them.
  EXPECT_FALSE(px::InsParDataBase("ROMA", 4, 0, 'O', 123, &host));
  EXPECT_EQ(host.text, "AMOR" + std::string(19, ' ') + "123");
}

TEST_F(PlacedWordsTableTest, DeleteRestoresMaskedLetters) {
  px::CreatePlacedWordTable();
  ASSERT_TRUE(px::InsParDataBase("CASA", 4, 0, 'O', 1));
  px::DelParDataBase("CA\\A", 3, 4, "XYCASAZ", 'O');  // the word lies from place 3
  EXPECT_TRUE(Keys().empty());
  ASSERT_TRUE(px::InsParDataBase("CASA", 4, 0, 'O', 1));
  px::DelParDataBase("CA\\A", 3, 4, "XY", 'O');  // nothing to restore from: kept
  EXPECT_EQ(Keys().size(), 1u);
}

TEST_F(PlacedWordsTableTest, ConnectionDefinitionFromTheSettings) {
  std::remove((tmp.path + "PxDBDefPar.mdb").c_str());
  WriteFile(tmp.path + "PAROLIX.Ini",
            "InstallDirDati=" + tmp.path + "\r\nPxAlias2_18_Database=" + tmp.path +
                "scratch.db\r\n");
  px::ConnectionDefinition d = px::ReadConnectionDefinition(px::kPlacedWordsAlias);
  EXPECT_EQ(d.Driver, "QSQLITE");
  EXPECT_EQ(d.Database, tmp.path + "scratch.db");
  EXPECT_EQ(px::ReadConnectionDefinition(px::kDefinitionsAlias).Database,
            tmp.path + "PxDBDefPar.mdb");
  px::CreatePlacedWordTable();
  EXPECT_TRUE(px::FileExists(tmp.path + "scratch.db"));
  EXPECT_FALSE(px::FileExists(tmp.path + "PxDBDefPar.mdb"));

  // A definition whose SQLite file is missing opens only when asked to create it.
  std::string error;
  EXPECT_FALSE(px::OpenConnection(px::kDefinitionsAlias, false, &error).isOpen());
  EXPECT_NE(error.find("PxDBDefPar.mdb"), std::string::npos);
  px::CloseConnection(px::kDefinitionsAlias);
}

// The table lives in the definitions database: a missing file is the
// user's to bring back, never made anew (empty) for the table.
TEST_F(PlacedWordsTableTest, AMissingDefinitionsDatabaseIsNotMadeForTheTable) {
  std::remove((tmp.path + "PxDBDefPar.mdb").c_str());
  try {
    px::CreatePlacedWordTable();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("File non trovato: " + tmp.path + "PxDBDefPar.mdb"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(px::FileExists(tmp.path + "PxDBDefPar.mdb"));
}

TEST_F(PlacedWordsTableTest, UnreachableDatabaseIsAnError) {
  px::FD().DatabaseFolder = tmp.path + "missing/folder/";
  EXPECT_THROW(px::CreatePlacedWordTable(), std::runtime_error);
}

TEST_F(PlacedWordsTableTest, InMemoryStoreBehavesAlike) {
  std::remove((tmp.path + "PxDBDefPar.mdb").c_str());
  px::MemoryPlacedWordStore store;
  px::SetPlacedWordStore(&store);
  px::CreatePlacedWordTable();
  EXPECT_TRUE(px::InsParDataBase("CASA", 4, 0, 'O', 1));
  EXPECT_FALSE(px::InsParDataBase("CASA", 4, 0, 'V', 2));
  px::DelParDataBase("CASA", 1, 4, "", 'O');
  EXPECT_FALSE(store.Contains("CASA"));
  EXPECT_FALSE(px::FileExists(tmp.path + "PxDBDefPar.mdb"));
}

}  // namespace
}  // namespace pxtest
