#pragma once
// The program-wide hooks a test of a program's windows sets up and takes
// down: ending the program fails the test, web addresses are recorded, and
// the shared database connections close with the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/database_check.h"
#include "grid/db_connection.h"
#include "platform/process.h"
#include "test_support.h"

namespace pxtest {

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
