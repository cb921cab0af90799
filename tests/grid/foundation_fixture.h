#pragma once
// Common ground of the grid foundation tests: a clean program state, a temp
// folder, an editor that records what shared code asks of it, and helpers to
// lay a grid into CurrentGrid from display letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/program_host.h"
#include "grid/saved_definitions.h"
#include "platform/program_state.h"
#include "platform/process.h"
#include "test_support.h"

namespace pxtest {

struct RecordingEditor : px::GridEditorLink {
  bool visible = true;
  bool minimized = false;
  int mainWindowShows = 0;
  std::vector<std::string> calls;
  bool IsVisible() const override { return visible; }
  void ShowByMainWindow() override { ++mainWindowShows; }
  bool IsMinimized() const override { return minimized; }
  void ShowNormal() override { calls.push_back("ShowNormal"); }
  void SelectCell(int r, int c) override {
    calls.push_back("SelectCell " + std::to_string(r) + "," + std::to_string(c));
  }
  void SetActiveTabCaption(const std::string& c) override { calls.push_back("TabCaption " + c); }
  void CtrlProgettoEAbil() override { calls.push_back("EAbil"); }
  void CtrlProgettoEDisab() override { calls.push_back("EDisab"); }
  void MarkActivePageUnmodified() override { calls.push_back("Unmodified"); }
  void SalvaTabSheet() override { calls.push_back("SalvaTabSheet"); }
  bool Called(const std::string& what) const {
    for (const auto& c : calls)
      if (c == what) return true;
    return false;
  }
};

struct RecordingHost : px::ProgramHost {
  int schemaClicks = 0;
  int saveAsClicks = 0;
  int saveAsAnswer = 6;
  void MISchemaClick() override { ++schemaClicks; }
  int MISalvaConNomeClick() override {
    ++saveAsClicks;
    return saveAsAnswer;
  }
  // A lookup of the grid lookedUpGrid (a grid file text) in lookupFile.
  std::string lookupFile, lookedUpGrid;
  std::string DefinitionsLookedUpFor(const std::string& gridText) override {
    return !lookupFile.empty() && px::SameGridCells(lookedUpGrid, gridText) ? lookupFile : std::string();
  }
};

// Every unit's state back to a program start, with no windows registered.
inline void ResetFoundation() {
  px::ResetProgramState();
  px::SetExecutablePathForTests("");
  px::SetProgramStarterForTests(nullptr);
}

class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFoundation(); }
  void TearDown() override { ResetFoundation(); }
  TempDir tmp;
  MessageRecorder messages;
};

// Lays rows of display characters into CurrentGrid (letters encoded under the
// order in force), with its size, frame and edge marks, the bars ("0".."3"
// per cell, or none) and the row order keys (VORI; natural when empty).
inline void LayGrid(const std::vector<std::string>& rows, const std::vector<std::string>& bars = {},
                    const std::vector<int>& keys = {}) {
  auto& g = px::GS();
  const int rig = int(rows.size());
  const int col = int(rows[0].size());
  for (auto& row : g.CurrentGrid) row.fill(' ');
  for (auto& row : g.Bars) row.fill('0');
  g.GridExtent.RigMax = px::Byte(rig);
  g.GridExtent.ColMax = px::Byte(col);
  for (int r = 1; r <= rig; ++r)
    for (int c = 1; c <= col; ++c) {
      g.CurrentGrid[r][c] = px::Byte(px::EncodeLetter(rows[r - 1][c - 1]));
      if (!bars.empty()) g.Bars[r][c] = px::Byte(bars[r - 1][c - 1]);
    }
  for (int k = 0; k < px::kMatrixSide; ++k) {
    g.CurrentGrid[0][k] = px::kBlack;
    g.CurrentGrid[k][0] = px::kBlack;
  }
  for (int r = 1; r <= rig; ++r) g.CurrentGrid[r][col + 1] = px::kEdge;
  for (int c = 1; c <= col + 1; ++c) g.CurrentGrid[rig + 1][c] = px::kEdge;
  g.BarsGrid = !bars.empty();
  g.VORI.fill(0);
  g.VOR.fill(0);
  for (int r = 1; r <= rig; ++r) g.VORI[r] = px::Byte(keys.empty() ? r : keys[r - 1]);
  for (int r = 1; r <= rig; ++r) g.VOR[g.VORI[r]] = px::Byte(r);
}

// The display characters of CurrentGrid's row r.
inline std::string ShownRow(int r) {
  const auto& g = px::GS();
  std::string s;
  for (int c = 1; c <= g.GridExtent.ColMax; ++c) s += px::DecodeLetter(char(g.CurrentGrid[r][c]));
  return s;
}

inline std::string BarsRow(int r) {
  const auto& g = px::GS();
  std::string s;
  for (int c = 1; c <= g.GridExtent.ColMax; ++c) s += char(g.Bars[r][c]);
  return s;
}

}  // namespace pxtest
