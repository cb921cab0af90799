// Solving on screen: the companion file names, the definitions file read by
// section, the definition line of a word, and the checks of the typed words
// against the solution.
#include <gtest/gtest.h>

#include "definitions/grid_solver.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "test_support.h"

namespace pxtest {
namespace {

// A 3 x 3 grid with a black centre:  CAT / A#O / ROD. Numbers: 1 at (1,1),
// 2 at (1,3), 3 at (3,1).
const char* const kSolution[] = {"CAT", "A#O", "ROD"};

px::TMatr2020 Grid(const char* const rows[3]) {
  px::TMatr2020 g{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) {
      const char ch = rows[r - 1][c - 1];
      g[r][c] = px::Byte(ch == '#' ? px::kBlack : ch);
    }
  return g;
}

void Type(const char* const rows[3]) {
  px::ResetGridState();
  px::GS().GridExtent.RigMax = 3;
  px::GS().GridExtent.ColMax = 3;
  px::GS().CurrentGrid = Grid(rows);
}

TEST(GridSolver, CompanionNamesReplaceTheThirdCharacter) {
  EXPECT_EQ(px::GridNameOfKind("PxR001.pxs", 'S'), "PxS001.pxs");
  EXPECT_EQ(px::DefinitionsFileNameOf("PxR001.pxs"), "PxD001.txt");
  EXPECT_EQ(px::DefinitionsFileNameOf("PxR001.PXS"), "PxD001.txt");
  EXPECT_EQ(px::DefinitionsFileNameOf("PxR001.pxsx"), "PxD001.pxsx");
  EXPECT_EQ(px::GridNameOfKind("Px", 'S'), "");
  EXPECT_EQ(px::DefinitionsFileNameOf("Px"), "");
}

TEST(GridSolver, DefinitionsAreReadBySectionAndCut) {
  TempDir dir;
  const std::string longLine = " 3. " + std::string(100, 'x');
  WriteFile(dir.file("d.txt"), "titolo\r\nORIZZONTALI:\r\n 1. Felino\r\n" + longLine +
                                   "\r\nVERTICALI:\r\n 1. Veicolo\r\n 2. Gioia \xe8\r\n 4. <Inserire definiz.>\r\n");
  auto defs = px::ReadSolveDefinitions(dir.file("d.txt"));
  ASSERT_TRUE(defs);
  ASSERT_EQ(defs->across.size(), 2u);
  EXPECT_EQ(defs->across[0], " 1. Felino");
  EXPECT_EQ(defs->across[1].size(), 80u);
  // A new record's placeholder (a file written by an older version) is no
  // definition to show.
  EXPECT_EQ(defs->down, (std::vector<std::string>{" 1. Veicolo", " 2. Gioia è", " 4. Manca definiz"}));
  EXPECT_FALSE(px::ReadSolveDefinitions(dir.file("missing.txt")));
}

TEST(GridSolver, DefinitionLineOfAWordStaysInsideTheList) {
  const std::vector<std::string> lines = {" 1. Felino", " 3. Verga", "12. Dodici"};
  EXPECT_EQ(px::FindDefinitionLine(lines, 3), 1);
  EXPECT_EQ(px::FindDefinitionLine(lines, 12), 2);
  EXPECT_EQ(px::FindDefinitionLine(lines, 2), -1);  // no line carries it
  EXPECT_EQ(px::FindDefinitionLine(lines, 0), -1);
  EXPECT_EQ(px::FindDefinitionLine({}, 1), -1);
  EXPECT_EQ(px::DefinitionLineNumber("ab"), 0);

  const char* const empty[] = {"+++", "+#+", "+++"};
  Type(empty);
  EXPECT_EQ(px::WordNumberAt(3, 2, true), 3);
  EXPECT_EQ(px::WordNumberAt(1, 3, false), 2);
  EXPECT_EQ(px::WordNumberAt(2, 1, true), 0);  // a one-letter word has no definition
  EXPECT_EQ(px::WordNumberAt(2, 2, true), 0);  // black
}

TEST(GridSolver, ChecksFindOnlyTheWordsThatDifferFromTheSolution) {
  const auto solution = Grid(kSolution);
  const struct {
    const char* rows[3];
    std::vector<std::pair<int, int>> acrossWrong, downWrong;
  } cases[] = {
      {{"+++", "+#+", "+++"}, {}, {}},             // nothing typed
      {{"CAT", "A#O", "ROD"}, {}, {}},             // solved
      {{"C+T", "+#+", "R++"}, {}, {}},             // partly typed, right so far
      {{"CAT", "A#O", "RXD"}, {{3, 1}}, {}},       // a wrong letter in one across word only
      {{"COT", "E#O", "ROD"}, {{1, 1}}, {{1, 1}}},  // one across, one down
  };
  for (const auto& c : cases) {
    Type(c.rows);
    for (bool across : {true, false}) {
      std::vector<std::pair<int, int>> got;
      for (const auto& w : px::CheckTypedWords(solution, across)) got.push_back({w.row, w.col});
      EXPECT_EQ(got, across ? c.acrossWrong : c.downWrong) << c.rows[0] << c.rows[2] << across;
    }
  }
  const char* const partly[] = {"C+X", "+#+", "+++"};
  Type(partly);
  auto wrong = px::CheckTypedWords(solution, true);
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_EQ(wrong[0].typed, "C+X");
}

}  // namespace
}  // namespace pxtest
