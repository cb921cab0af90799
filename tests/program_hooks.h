#pragma once
// The program-wide hooks a test of a program's windows sets up and takes
// down: ending the program fails the test, web addresses are recorded, and
// the shared database connections close with the test.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "grid/database_check.h"
#include "grid/db_connection.h"
#include "platform/process.h"
#include "test_support.h"

namespace pxtest {

// An installed definitions database: an SQLite file holding the empty
// definitions table (the programs never make one themselves).
inline void MakeDefinitionsDatabase(const std::string& path) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "PxTestDefinitions");
    db.setDatabaseName(QString::fromStdString(path));
    ASSERT_TRUE(db.open()) << path;
    ASSERT_TRUE(QSqlQuery(db).exec(
        "CREATE TABLE PxDefPar (Parola VARCHAR(35) NOT NULL PRIMARY KEY, DefPar TEXT, Data DATE)"));
  }
  QSqlDatabase::removeDatabase("PxTestDefinitions");
}

// A program started (start: its windows made, as its entry makes them)
// without the definitions database file, then with a file that lacks the
// definitions table: each time the program tells it in a box that names the
// file and the copies to take it from, and ends; no database file and no
// definitions table is made. installRoot holds EXE/ (and so Ripara/).
inline void ExpectNoDefinitionsDatabaseMadeAtStart(const std::string& db, const std::string& installRoot,
                                                   MessageRecorder& boxes,
                                                   const std::function<void()>& start) {
  namespace fs = std::filesystem;
  const std::string folder = db.substr(0, db.rfind('/') + 1);
  fs::create_directories(installRoot + "Ripara");
  fs::create_directories(folder + "DB BackUp");
  fs::copy_file(db, installRoot + "Ripara/PxDBDefPar.mdb", fs::copy_options::overwrite_existing);
  fs::copy_file(db, folder + "DB BackUp/PxDBDefPar.mdb", fs::copy_options::overwrite_existing);
  int ends = 0;
  size_t boxesAtEnd = 0;
  px::SetProgramEndForTests([&] {
    if (ends++ == 0) boxesAtEnd = boxes.boxes.size();
  });
  for (bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "a file without the definitions table" : "no file");
    px::CloseConnection("PxAlias1_18");
    px::CloseConnection("PxAlias2_18");
    fs::remove(db);
    if (withFile) {
      QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "PxTestOther");
      other.setDatabaseName(QString::fromStdString(db));
      ASSERT_TRUE(other.open());
      ASSERT_TRUE(QSqlQuery(other).exec("CREATE TABLE Altro (x INTEGER)"));
      other.close();
      other = QSqlDatabase();
      QSqlDatabase::removeDatabase("PxTestOther");
    }
    boxes.boxes.clear();
    ends = 0;
    start();
    ASSERT_GE(ends, 1);
    ASSERT_GE(boxesAtEnd, 1u);
    const std::string& text = boxes.boxes[boxesAtEnd - 1].text;
    EXPECT_NE(text.find(withFile ? "Tabella non trovata nel database.\n\r" + db + "\n\rPxDefPar"
                                 : "File non trovato: " + db),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(db), std::string::npos) << text;
    // Each path on a line of its own.
    EXPECT_NE(text.find("nella cartella\n\r" + folder + "\n\roppure"), std::string::npos) << text;
    EXPECT_NE(text.find("\"DB BackUp\"):\n\r" + folder + "DB BackUp/PxDBDefPar.mdb"), std::string::npos) << text;
    EXPECT_NE(text.find(folder + "DB BackUp/PxDBDefPar.mdb"), std::string::npos) << text;
    EXPECT_NE(text.find(installRoot + "Ripara/PxDBDefPar.mdb"), std::string::npos) << text;
    px::CloseConnection("PxAlias1_18");
    px::CloseConnection("PxAlias2_18");
    EXPECT_EQ(fs::exists(db), withFile);
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_TRUE(e.path().filename() == "DB BackUp" || e.path() == db) << e.path();
    if (withFile) {
      QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "PxTestOther");
      other.setDatabaseName(QString::fromStdString(db));
      ASSERT_TRUE(other.open());
      EXPECT_FALSE(other.tables().contains("PxDefPar", Qt::CaseInsensitive));
      other.close();
      other = QSqlDatabase();
      QSqlDatabase::removeDatabase("PxTestOther");
    }
  }
  px::SetProgramEndForTests([] { ADD_FAILURE() << "the program was ended"; });
}

inline void HookProgram(std::vector<std::string>& urls) {
  px::SetProgramEndForTests([] { ADD_FAILURE() << "the program was ended"; });
  RecordUrls(urls);
}

inline void UnhookProgram() {
  px::SetUrlOpenerForTests(nullptr);
  px::SetProgramEndForTests(nullptr);
  px::CloseConnection("PxAlias1_18");
  px::CloseConnection("PxAlias2_18");
}

}  // namespace pxtest
