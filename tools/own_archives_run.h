#pragma once
// Runs "Crea archivi per schema 1" and the grid archive index on a grid,
// without windows, so that a fixed-grid run can read the grid's own archives
// (folder DS of the data root). For pxfill and the fill benchmark.
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "archive_builder/grid_job_context.h"
#include "archive_builder/schema1_job.h"
#include "filling/fill_job.h"
#include "platform/files.h"

namespace pxtools {

// How a fill ended, for the tools' and benchmarks' output.
inline const char* OutcomeText(px::FillOutcome o) {
  switch (o) {
    case px::FillOutcome::Filled: return "filled";
    case px::FillOutcome::NoSolution: return "no solution";
    case px::FillOutcome::Stopped: return "time limit";
    case px::FillOutcome::Refused: return "refused";
    case px::FillOutcome::Error: return "error";
  }
  return "?";
}

struct OwnArchivesRun {
  bool ok = false;
  std::string message;
  double seconds = 0;
};

// fixedLetters: "&FlgLetFis" of the job's second dialog, the grid's letters kept.
inline OwnArchivesRun BuildOwnArchives(const px::FixedGridInput& in, const std::string& dataRoot,
                                       const std::string& baseFolder, bool fixedLetters = false) {
  struct Sink : px::GridJobSink {
    std::string error;
    void Error(const std::string&, const std::string& text) override {
      if (error.empty()) error = text;
    }
  } sink;
  OwnArchivesRun run;
  char tmpl[] = "/tmp/pxfill-XXXXXX";
  const char* tmp = mkdtemp(tmpl);
  if (!tmp) {
    run.message = "cannot make a work folder";
    return run;
  }
  const std::string work = std::string(tmp) + "/";
  px::GridJobContext ctx;
  auto& F = ctx.Folders;
  F.Across = F.Down = baseFolder;
  F.PerGrid = dataRoot + "Dati/C/DS/";
  F.Work = dataRoot + "Dati/C/DW/";
  F.Grid = work;
  F.Program1Settings = work + "PAROLIX1.Ini";
  for (const auto& d : {F.PerGrid, F.Work}) px::MakeDirs(d);
  px::WriteFileAtomically(F.Program1Settings, "InitialDir=x\r\n");
  ctx.Sink = &sink;
  ctx.Options.FixedLetters = fixedLetters;
  // The grid files the job saves and reads back ("PxSche09.pxs").
  std::map<std::string, px::TMatr2020> saved, savedBars;
  ctx.Files.Save = [&](const std::string& name) {
    saved[name] = ctx.Grid.Cells;
    savedBars[name] = ctx.Grid.BarsGrid ? ctx.Grid.Bars : px::TMatr2020{};
    return px::WriteFileAtomically(work + name, "grid");
  };
  ctx.Files.Load = [&](const std::string& name, px::TMatr2020& cells, px::TVetB20&, px::TMatr2020& bars) {
    auto it = saved.find(name);
    if (it == saved.end()) return false;
    cells = it->second;
    bars = savedBars[name];
    return true;
  };
  auto& g = ctx.Grid;
  g.Cells = in.Grid;
  g.Extent = in.Extent;
  g.VOR = in.VOR;
  for (int p = 1; p <= in.Extent.RigMax; ++p) g.VORI[in.VOR[p]] = px::Byte(p);
  g.Bars = in.Bars;
  g.BarsGrid = in.BarsGrid;
  const auto t0 = std::chrono::steady_clock::now();
  const px::StepOutcome o = px::RunSchema1Job(ctx);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.ok = o == px::StepOutcome::Done;
  run.message = run.ok ? "" : sink.error.empty() ? "the grid archive job ended (" + std::to_string(int(o)) + ")" : sink.error;
  std::system(("rm -rf '" + work + "'").c_str());
  return run;
}

}  // namespace pxtools
