// Program 1 when the table of placed words cannot be emptied at start: the
// message with the database, the code of each kind of failure, the advice
// on the connection definition, the error report and the end of the program.
#include <stdexcept>

#include "grid/database_check.h"
#include "grid/placed_words_table.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

// The table of placed words, refusing to be emptied with the given error.
class RefusingStore : public px::MemoryPlacedWordStore {
 public:
  explicit RefusingStore(std::string error) : error_(std::move(error)) {}
  void RemoveAll() override { throw std::runtime_error(error_); }

 private:
  std::string error_;
};

class StartDataFailure : public Program1 {
 protected:
  std::string Database() const { return data + "Dati/C/DB/PxDBDefPar.mdb"; }
};

TEST_F(StartDataFailure, EachKindOfDatabaseErrorHasItsCode) {
  const std::string db = Database();
  const struct {
    std::string error;
    const char* code;
  } cases[] = {
      {"Delete PxTParSch: database is locked Unable to fetch row", "C003"},
      {"Delete PxTParSch: attempt to write a readonly database Unable to fetch row", "C000"},
      {"Permission denied", "C000"},
      {"Database PxAlias2_18: unable to open database file (" + db + ")", "C002"},
      {"Database PxAlias2_18: File non trovato: " + db, "C002"},
      {"Path not found: PxParSch.DB", "C002"},
  };
  for (const auto& c : cases) EXPECT_EQ(px::PlacedWordTableErrorCode(c.error), c.code) << c.error;
}

TEST_F(StartDataFailure, TheUserIsToldTheReportIsMailedAndTheProgramEnds) {
  const std::string db = Database();
  const struct {
    std::string error;
    const char* code;
    size_t boxes;
    long beeps;
  } cases[] = {
      {"Delete PxTParSch: database is locked", "C003", 1, 1},
      {"Delete PxTParSch: attempt to write a readonly database", "C000", 1, 2},
      {"Database PxAlias2_18: unable to open database file (" + db + ")", "C002", 2, 2},
  };
  // The database itself is sound: the start-up check of the new-grid
  // dialog passes.
  px::CreatePlacedWordTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RefusingStore store(c.error);
    px::SetPlacedWordStore(&store);
    int ends = 0;
    px::SetProgramEndForTests([&ends] { ++ends; });
    boxes.boxes.clear();
    std::filesystem::remove(dir.path + "PxLogFile.txt");
    const long beeps = px::BeepCount();
    Start();

    EXPECT_EQ(ends, 1);
    EXPECT_EQ(px::BeepCount() - beeps, c.beeps);
    ASSERT_EQ(boxes.boxes.size(), c.boxes);
    EXPECT_EQ(boxes.boxes[0].kind, px::MsgKind::Error);
    // Program 1 holds no definitions table setting: its line stays empty.
    // The database is named once, also where the error names it.
    const bool named = c.error.find(db) != std::string::npos;
    EXPECT_EQ(boxes.boxes[0].text, c.error + "\n\r" + (named ? "" : db + "\n\r"));
    if (c.boxes == 2) EXPECT_EQ(boxes.boxes[1].text, c.error + px::ConnectionAdviceText());
    // No mail server in the settings: the report goes to the activity log.
    const std::string log = ReadFile(dir.path + "PxLogFile.txt");
    EXPECT_NE(log.find(c.error), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("CommonProgramFile: ") + c.code), std::string::npos) << log;
    EXPECT_NE(log.find("ProgramFiles--->--->: -PxTParSch-"), std::string::npos) << log;
    EXPECT_NE(log.find("Temp--->--->-->-->: " + db + "-"), std::string::npos) << log;

    windows.reset();
    px::SetPlacedWordStore(nullptr);
    HookProgram(urls);
  }
  EXPECT_NE(px::ConnectionAdviceText().find("PxAlias2_18_Database"), std::string::npos);
}

}  // namespace
}  // namespace pxtest
