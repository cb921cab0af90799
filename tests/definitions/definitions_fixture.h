#pragma once
// A definitions database in a temporary database folder, opened through the
// connection definition the programs use.
#include <gtest/gtest.h>

#include "definitions/definitions_database.h"
#include "grid/folders.h"
#include "platform/program_state.h"
#include "platform/files.h"
#include "test_support.h"

namespace pxtest {

// Overwrites every page of an SQLite file but the first (the schema) and
// marks the file changed, so that an open connection reads it again: every
// record read then fails as on a damaged disk.
inline void GarbleDatabasePages(const std::string& file) {
  std::string bytes = ReadFile(file);
  ASSERT_GE(bytes.size(), 100u);
  size_t page = (size_t(uint8_t(bytes[16])) << 8) | uint8_t(bytes[17]);
  if (page == 1) page = 65536;
  ASSERT_GT(bytes.size(), page);
  for (size_t k = page; k < bytes.size(); ++k) bytes[k] = char(0xFF);
  ++bytes[27];  // the file change counter
  WriteFile(file, bytes);
}

class DefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetProgramState();
    px::FD().DatabaseFolder = tmp.path + "DB/";
    px::MakeDirs(px::FD().DatabaseFolder);
    ASSERT_TRUE(db.Open("", true)) << db.LastError();
  }
  void TearDown() override {
    db.Close();
    px::ResetProgramState();
  }
  std::string DbFile() const { return px::FD().DatabaseFolder + "PxDBDefPar.mdb"; }
  void Add(const std::string& word, const std::string& defs) {
    ASSERT_TRUE(db.Insert({word, defs, QDate(2024, 5, 1)})) << db.LastError();
  }

  TempDir tmp;
  MessageRecorder messages;
  px::DefinitionsDatabase db;
};

}  // namespace pxtest
