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
