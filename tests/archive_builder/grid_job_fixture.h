#pragma once
// A small grid archive job on archives made by the suite's own writers: a
// grid drawn from text rows, its solution's words planted among random words
// so that every slot has candidates and the filters reject many.
#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive_builder/grid_job_context.h"
#include "archive_query/archive_file.h"
#include "archive_query/default_archives.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/settings_file.h"
#include "platform/program_state.h"
#include "platform/files.h"
#include "test_support.h"

namespace pxtest {

// Records what the job reports; stops after a number of pumps when asked.
struct RecordingSink : px::GridJobSink {
  std::vector<std::string> lines, errors;
  std::vector<px::StepProgress> progress;
  long pumps = 0;
  long stopAfterPumps = -1;  // -1: never
  int stopInStep = 0;        // only from the n-th step started on (0: any)
  int stepsStarted = 0;
  void StepStarting(px::TProg) override { ++stepsStarted; }
  void Progress(const px::StepProgress& p) override { progress.push_back(p); }
  void Pump() override { ++pumps; }
  bool StopRequested() override {
    if (stopAfterPumps < 0) return false;
    if (stepsStarted < stopInStep) return false;
    return --stopAfterPumps < 0;
  }
  void Error(const std::string&, const std::string& text) override { errors.push_back(text); }
  // The boxes with the cell each selects (errors gets their texts too).
  std::vector<px::GridJobBox> boxes;
  void ErrorBox(const px::GridJobBox& b) override {
    boxes.push_back(b);
    Error(b.Title, b.Text);
  }
  void OutputLine(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> shown;  // companion grids shown, with their cell [2][2]
  void ShowCompanionGrid(const std::string& name, const px::TMatr2020& cells,
                         const px::TVetB20&) override {
    shown.push_back(name + ":" + char(cells[2][2]));
  }
};

struct GridJobFixture : ::testing::Test {
  TempDir root;
  std::string X, DS, DW, G, ini;
  RecordingSink sink;
  px::GridJobContext ctx;
  std::map<std::string, px::TMatr2020> companions;  // grid files by name
  std::map<std::string, px::TMatr2020> companionBars;  // and their bar codes
  std::map<std::string, px::TVetB20> companionKeys;    // and row keys, where a test sets them
  bool stale = false;

  // Also between the cases of one test: a fresh folder tree and context.
  void SetUp() override {
    px::ResetProgramState();
    px::ForgetCachedArchives();
    QDir(QString::fromStdString(root.path)).removeRecursively();
    ctx = px::GridJobContext();
    sink = RecordingSink();
    companions.clear();
    companionBars.clear();
    companionKeys.clear();
    stale = false;
    X = root.path + "Dati/N/D1/";
    DS = root.path + "Dati/C/DS/";
    DW = root.path + "Dati/C/DW/";
    G = root.path + "Schemi/";
    for (const auto& d : {X, DS, DW, G}) px::MakeDirs(d);
    ini = root.path + "PAROLIX1.Ini";
    WriteFile(ini, "InitialDir=x\r\nCBParSchX=0\r\n");
    auto& F = ctx.Folders;
    F.Across = F.Down = X;
    F.PerGrid = DS;
    F.Work = DW;
    F.Grid = G;
    F.Program1Settings = ini;
    ctx.Sink = &sink;
    ctx.GridIndexStale = &stale;
    ctx.Files.Load = [this](const std::string& name, px::TMatr2020& cells, px::TVetB20& keys,
                            px::TMatr2020& bars) {
      auto it = companions.find(name);
      if (it == companions.end()) return false;
      cells = it->second;
      bars = companionBars[name];
      if (companionKeys.count(name)) keys = companionKeys[name];
      return true;
    };
    ctx.Files.Save = [this](const std::string& name) {
      companions[name] = ctx.Grid.Cells;
      companionBars[name] = ctx.Grid.BarsGrid ? ctx.Grid.Bars : px::TMatr2020{};
      companionKeys.erase(name);  // saved in the grid's own order
      WriteFile(G + name, "grid");
      return true;
    };
  }
  void TearDown() override {
    px::ForgetCachedArchives();
    px::ResetProgramState();
  }

  // Rows of "#" (black), "+", "?" or a letter; every row as long as the first.
  void SetGrid(const std::vector<std::string>& rows) {
    auto& g = ctx.Grid;
    g.Cells = {};
    for (auto& row : g.Cells) row.fill(px::kBlack);
    g.Extent.RigMax = px::Byte(rows.size());
    g.Extent.ColMax = px::Byte(rows[0].size());
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        g.Cells[r + 1][c + 1] = rows[r][c] == '#' ? px::kBlack : px::Byte(rows[r][c]);
    for (int k = 0; k < px::kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = px::Byte(k);
    for (auto& row : g.Bars) row.fill('0');
  }

  // Base archives from the words given and random words of lengths 3..7.
  void BuildArchives(const std::vector<std::string>& planted, int randomCount = 1500) {
    static const char kLetters[] = "AEIOLNRSTCM";
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> len(3, 7), pick(0, int(sizeof kLetters) - 2);
    std::set<std::string> words(planted.begin(), planted.end());
    while (int(words.size()) < randomCount + int(planted.size())) {
      std::string w(size_t(len(rng)), ' ');
      for (char& c : w) c = kLetters[pick(rng)];
      words.insert(w);
    }
    px::BuildDefaultArchives({words.begin(), words.end()}, {X, DS, "", "D1"});
    px::ForgetCachedArchives();
  }

  // The names and bytes of every file of a folder.
  std::map<std::string, std::string> Snapshot(const std::string& folder) const;
};

}  // namespace pxtest
