#pragma once
// Small archive folders and grids for the fixed-grid engine's tests, a trace
// recorder, and an independent checker of completed grids.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/default_archives.h"
#include "filling/fill_job.h"
#include "filling/fixed_grid_engine.h"
#include "grid/grid_state.h"
#include "test_support.h"

namespace pxtest {

// Rows of a grid: "#" black, "+" to fill, "?" left empty, letters fixed.
inline px::FixedGridInput GridFromRows(const std::vector<std::string>& rows,
                                       const std::vector<int>& positions = {}) {
  px::FixedGridInput in;
  for (auto& r : in.Bars) r.fill('0');
  const int n = int(rows.size()), m = int(rows[0].size());
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= m; ++c) {
      const char ch = rows[size_t(r - 1)][size_t(c - 1)];
      in.Grid[r][c] = ch == '#' ? px::kBlack : px::Byte(ch);
    }
  for (int r = 1; r <= n; ++r) in.VOR[positions.empty() ? r : positions[size_t(r - 1)]] = px::Byte(r);
  in.Extent = px::TS{px::Byte(n), px::Byte(m), 1, px::Byte(m), 1, px::Byte(n)};
  return in;
}

// Records a run's trace as text, and stops the run after `limit` events.
struct TraceRecorder : px::FillTraceSink {
  std::string text;
  std::vector<std::string> trials;  // "rig,start:text", with "|" at each step
  size_t events = 0, limit = 0;
  std::atomic<bool>* stop = nullptr;
  void Count() {
    if (limit && ++events >= limit && stop) *stop = true;
  }
  void Step(int rig, int col) override {
    text += "S" + std::to_string(rig) + "," + std::to_string(col) + ";";
    trials.push_back("|");
    Count();
  }
  void Trial(int rig, int start, const char* t, int length) override {
    std::string w(t, size_t(length));
    text += "T" + std::to_string(rig) + "," + std::to_string(start) + ":" + w + ";";
    trials.push_back(std::to_string(rig) + "," + std::to_string(start) + ":" + w);
    Count();
  }
  void Fit(bool fits, int lastCol) override {
    text += fits ? "F" : "f";
    text += std::to_string(lastCol) + ";";
  }
  void Completed(const px::TMatr2020& grid) override {
    text += "C";
    for (int r = 1; r <= px::kMaxSide; ++r)
      for (int c = 1; c <= px::kMaxSide; ++c) text += char(grid[r][c]);
    text += ";";
  }
};

// Words of a grid: runs of two or more cells between black cells, the edges
// and bars; a run holding a cell that is no letter is not a word yet.
inline std::vector<std::string> GridWords(const px::FixedGridInput& in, const px::TMatr2020& g) {
  std::vector<std::string> words;
  const int n = in.Extent.RigMax, m = in.Extent.ColMax;
  auto flush = [&](std::string& w) {
    bool complete = w.size() >= 2;
    for (char c : w) complete = complete && px::IsCodeLetter(c);
    if (complete) words.push_back(w);
    w.clear();
  };
  auto barLeft = [&](int r, int c) { return in.BarsGrid && (in.Bars[r][c] == '1' || in.Bars[r][c] == '3'); };
  auto barTop = [&](int r, int c) { return in.BarsGrid && (in.Bars[r][c] == '2' || in.Bars[r][c] == '3'); };
  for (int r = 1; r <= n; ++r) {
    std::string w;
    for (int c = 1; c <= m; ++c) {
      if (g[r][c] == px::kBlack || barLeft(r, c)) flush(w);
      if (g[r][c] != px::kBlack) w += char(g[r][c]);
    }
    flush(w);
  }
  for (int c = 1; c <= m; ++c) {
    std::string w;
    for (int r = 1; r <= n; ++r) {
      if (g[r][c] == px::kBlack || barTop(r, c)) flush(w);
      if (g[r][c] != px::kBlack) w += char(g[r][c]);
    }
    flush(w);
  }
  return words;
}

// Empty when the completed grid keeps every rule; else what it breaks.
inline std::string CheckCompletedGrid(const px::FixedGridInput& in, const px::TMatr2020& g,
                                      const std::set<std::string>& dictionary, bool noDuplicates) {
  const px::TS& e = in.Extent;
  for (int r = 1; r <= e.RigMax; ++r)
    for (int c = 1; c <= e.ColMax; ++c) {
      const int p = [&] {
        for (int k = 1; k <= e.RigMax; ++k)
          if (in.VOR[k] == r) return k;
        return 0;
      }();
      const bool inArea = p >= e.RigParzMin && p <= e.RigParzMax && c >= e.ColParzMin && c <= e.ColParzMax;
      const px::Byte was = in.Grid[r][c], now = g[r][c];
      if (!inArea && was != now) return "cell outside the area changed at " + std::to_string(r) + "," + std::to_string(c);
      if (inArea && was == '+' && !px::IsCodeLetter(char(now))) return "cell left empty at " + std::to_string(r) + "," + std::to_string(c);
      if (inArea && (was == px::kBlack || was == '?') && now != was) return "black or free cell changed";
    }
  std::map<std::string, int> seen;
  for (const auto& w : GridWords(in, g)) {
    if (w.size() > 2 && !dictionary.count(w)) return "not an archive word: " + w;
    if (noDuplicates && w.size() >= 3 && ++seen[w] > 1) return "word twice: " + w;
  }
  return "";
}

// Runs jobs on the archives of a folder.
struct FillRunner {
  std::string folder;
  std::vector<std::string> lastTrials;

  px::FixedGridJob Job(const px::FixedGridInput& in) const {
    px::FixedGridJob job;
    job.Input = in;
    job.Folders = {folder, folder};
    return job;
  }

  // Runs the fast engine, the plain one and the reference one on the job;
  // their traces must be equal. limit > 0 stops each after that many trace
  // events. Returns the fast engine's result.
  px::FixedGridResult RunBoth(px::FixedGridJob job, size_t limit = 0) {
    px::FixedGridResult fastResult;
    std::string fastTrace;
    for (auto kind : {px::FillEngineKind::Fast, px::FillEngineKind::Plain, px::FillEngineKind::Reference}) {
      std::atomic<bool> stop{false};
      TraceRecorder trace;
      trace.limit = limit;
      trace.stop = &stop;
      job.Stop = &stop;
      job.Trace = &trace;
      px::FixedGridResult r = px::TCls1(kind).PPx920203(job);
      if (kind == px::FillEngineKind::Fast) {
        fastResult = r;
        fastTrace = trace.text;
        lastTrials = trace.trials;
        continue;
      }
      EXPECT_EQ(trace.text, fastTrace) << (kind == px::FillEngineKind::Plain ? "plain" : "reference");
      EXPECT_EQ(int(r.Outcome), int(fastResult.Outcome));
      EXPECT_LE(fastResult.Counters.RecordsExamined, r.Counters.RecordsExamined);
    }
    return fastResult;
  }

  // RunBoth with "FlgCt&rlTot" off and on; returns the result of the job's
  // own setting.
  px::FixedGridResult RunBothModes(px::FixedGridJob job, size_t limit = 0) {
    px::FixedGridResult own;
    for (bool ctrlTot : {!job.Options.FlgCtrlTot, job.Options.FlgCtrlTot}) {
      SCOPED_TRACE(ctrlTot ? "FlgCtrlTot on" : "FlgCtrlTot off");
      px::FixedGridJob j = job;
      j.Options.FlgCtrlTot = ctrlTot;
      own = RunBoth(j, limit);
    }
    return own;
  }
};

struct FillFixture : ::testing::Test, FillRunner {
  TempDir root;
  std::set<std::string> dictionary;

  void SetUp() override {
    px::ResetGridState();
    px::ForgetCachedArchives();
    folder = root.path + "N/T1/";
  }
  void TearDown() override { px::ForgetCachedArchives(); }

  // Base archives of the words (with every one- and two-letter string).
  void Words(const std::vector<std::string>& words) {
    px::ForgetCachedArchives();
    px::BuildDefaultArchives(words, {folder, root.path + "DS/", "", "T1"});
    dictionary = std::set<std::string>(words.begin(), words.end());
  }
};

}  // namespace pxtest
