#pragma once
// Runs "Crea archivi per schema 1" (or, for a grid whose rows are not in
// natural order, "Crea archivi per schema 3") and the grid archive index on a
// grid, without windows, so that a fixed-grid run can read the grid's own
// archives (folder DS of the data root). For pxfill, the fill benchmark and
// the tests.
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "archive_builder/grid_job_context.h"
#include "archive_builder/schema1_job.h"
#include "archive_builder/schema3_archives.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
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

// fixedLetters: "&FlgLetFis" of the job's second dialog, the grid's letters
// kept. schema3: schema 3's down and across archives on the base archives,
// then the index, as program 4 runs it on a grid saved with its rows
// reordered.
inline OwnArchivesRun BuildOwnArchives(const px::FixedGridInput& in, const std::string& dataRoot,
                                       const std::string& baseFolder, bool fixedLetters = false,
                                       bool schema3 = false) {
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
  px::StepOutcome o;
  if (schema3) {
    // The data root's start-up files schema 3 reads (the high sentinels).
    if (!px::FileExists(F.PerGrid + "PxTappoF.TXT"))
      px::CopyFileBlocks(baseFolder + "PxTappoF.TXT", F.PerGrid + "PxTappoF.TXT");
    // Schema 3 reads the saved grid, its row order included.
    px::WriteFileAtomically(work + "PxSche00.pxs",
                            px::GridTextBytes(g.Cells, in.Extent.RigMax, in.Extent.ColMax,
                                              g.BarsGrid ? &g.Bars : nullptr, g.VORI));
    // Schema 3 copies the grid file itself: the index has no companion to compare.
    ctx.Files.Load = nullptr;
    px::Schema3Options o3;
    o = px::BuildSchema3DownArchives(ctx, o3);
    if (o == px::StepOutcome::Done) o = px::BuildSchema3AcrossArchives(ctx, o3);
    if (o == px::StepOutcome::Done) o = px::RebuildGridArchiveIndex(ctx);
  } else {
    o = px::RunSchema1Job(ctx);
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.ok = o == px::StepOutcome::Done;
  run.message = run.ok ? "" : sink.error.empty() ? "the grid archive job ended (" + std::to_string(int(o)) + ")" : sink.error;
  std::system(("rm -rf '" + work + "'").c_str());
  return run;
}

}  // namespace pxtools
