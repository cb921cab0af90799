/*
 * Runs "Crea archivi per schema 1" on a GridJobContext. Step 1 checks each base archive and
 * best-word file the later steps will read, then builds the best-letter table. The remaining steps
 * mark the grid archives as changing, build the cell letter tables and delete best-word files not
 * made for this grid. They then run the down and across cell-archive builders twice each, finish
 * the archives and rebuild their index. Last they copy the grid and write program 1's keys and the
 * cleared length flags. Each stage returns a StepOutcome and the next one runs only on Done.
 */
#include "archive_builder/schema1_job.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "archive_builder/across_letter_step.h"
#include "archive_builder/best_letters.h"
#include "archive_builder/cell_archive_steps.h"
#include "archive_builder/grid_archive_index.h"
#include "archive_builder/grid_step_support.h"
#include "archive_builder/grid_word_filter.h"
#include "archive_builder/grid_words.h"
#include "archive_builder/sorted_grid_archives.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_files.h"
#include "archive_query/control_files.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// A best-word file that is not whole at its slot's length. One whole at the
// length its own low sentinel gives was written for a slot of another grid,
// and stays until a search clears it; anything else is damage.
void CheckBestWordFile(const std::string& path, int length) {
  const std::string found = FindFileAnyCase(path);
  // A file that is whole when read at the slot's length returns at once.
  if (LoadWordArchive(found, length)->Whole()) return;
  bool leftover = false;
  try {
    // With length 0 the file is read at its own length. A load error leaves leftover false, so the
    // damage wording is used.
    const auto own = LoadWordArchive(found, 0);
    leftover = own->Length() != length && own->Whole();
  } catch (const EInOutError&) {
  }
  // This is reached only when the file is not whole at the slot's length; leftover only chooses
  // the wording of the message.
  CheckWholeArchive(path, length,
                    std::string(leftover ? "File di parole migliori rimasto da una ricerca precedente."
                                         : "File di parole migliori danneggiato.") +
                        "\n\r" + kClearBestWordsAdvice);
}

BestWordGrid JobBestWordGrid(const GridJobContext& ctx) {
  const auto& g = ctx.Grid;
  // Bars are passed only for a bar grid, and null otherwise.
  return {g.Cells, g.Extent.RigMax, g.Extent.ColMax, g.BarsGrid ? &g.Bars : nullptr, g.VORI};
}

void Line(GridJobContext& ctx, const std::string& text) {
  // Without a Sink the output lines are dropped.
  if (ctx.Sink) ctx.Sink->OutputLine(text);
}
void Starting(GridJobContext& ctx, TProg prog) {
  if (ctx.Sink) ctx.Sink->StepStarting(prog);
}
std::string StepLine(const char* dialog, int k) {
  // For example, StepLine("Dlg4P4", 2) gives "Dlg4P4-Crea Archivi per Schema 1 [2/7]".
  return std::string(dialog) + "-Crea Archivi per Schema 1 [" + std::to_string(k) + "/7]";
}

}  // namespace

// The base archives and best-word files the steps will read, at every sort
// position, checked before the job writes anything: a damaged one would
// otherwise pass into the grid's own archives, or lose the words after the
// damage.
StepOutcome CheckSchema1Inputs(GridJobContext& ctx) {
  return RunStep(ctx, [&] {
    const auto& F = ctx.Folders;
    const GridWords words = FindGridWords(ctx.Grid);
    // The folder is listed once: a search of it per word and position would
    // cost more than the check.
    std::map<std::string, std::string> bestWordFiles;
    // Names are keyed in upper case so lookups ignore letter case; the stored value keeps the name
    // as it is on disk.
    for (const std::string& name : BestWordFileNames(F.PerGrid)) bestWordFiles[UpperAscii(name)] = name;
    // Another grid's best-word files, or those of base archives changed
    // since, are set aside before step 3 reads any.
    const bool bestWordsOwn = BestWordFilesMadeFor(F.PerGrid, JobBestWordGrid(ctx));
    auto existingBest = [&](const std::string& name) {
      // When the files were not made for this grid, each lookup returns empty, so the base
      // archives are checked in their place.
      if (!bestWordsOwn) return std::string();
      const auto found = bestWordFiles.find(UpperAscii(name));
      return found == bestWordFiles.end() ? std::string() : F.PerGrid + found->second;
    };
    // A set means a file needed by several words or positions is checked only once.
    std::set<std::pair<std::string, int>> files;
    std::set<std::string> bestFiles;
    for (const auto& a : words.Across) {
      // Position 1 feeds steps 3 to 6; the others feed step 7, which a best-word
      // file of the word's first cell replaces.
      for (int s = 1; s <= std::min(a.Len, 9); ++s) {
        const std::string best = existingBest(BestWordsFileName('O', a.Row, a.Col, s));
        const bool hasBest = !best.empty();
        if (hasBest) {
          files.insert({best, a.Len});
          bestFiles.insert(best);
        }
        // Position 1's base archive is checked even when a best-word file exists; other positions
        // only where none exists. Neither is checked when IsOwnCode holds for CodeX.
        if (!IsOwnCode(F.CodeX) && (s == 1 || !hasBest))
          files.insert({BaseArchivePath(F.Across, a.Len, s), a.Len});
      }
    }
    for (const auto& d : words.Down) {
      // A down word has a single best-word file at position 0, or else one base archive at the
      // position DownSortPosition gives.
      const std::string best = existingBest(BestWordsFileName('V', d.Top, d.Col, 0));
      if (!best.empty()) {
        files.insert({best, d.Len});
        bestFiles.insert(best);
      }
      else if (!IsOwnCode(F.CodeY))
        files.insert({BaseArchivePath(F.Down, d.Len, DownSortPosition(ctx, d)), d.Len});
    }
    // Files are checked in path order, and PollStop between files lets a stop request end the
    // check.
    for (const auto& [path, length] : files) {
      if (bestFiles.count(path))
        CheckBestWordFile(path, length);
      else
        CheckWholeArchive(path, length);
      PollStop(ctx);
    }
    return StepOutcome::Done;
  });
}

StepOutcome RunSchema1FirstStep(GridJobContext& ctx) {
  Starting(ctx, TProg::Px940602_);
  // The inputs are checked before the best-letter table is built, so a bad input ends the job
  // before anything is written.
  const StepOutcome checked = CheckSchema1Inputs(ctx);
  if (checked != StepOutcome::Done) return checked;
  return BuildBestLetterTable(ctx);
}

StepOutcome SetAsideOtherGridsBestWords(GridJobContext& ctx) {
  return RunStep(ctx, [&] {
    const std::string& ds = ctx.Folders.PerGrid;
    const BestWordFilesAnswer made = AskBestWordFiles(ds, JobBestWordGrid(ctx));
    // Files made for this grid are kept as they are.
    if (made.For == BestWordFilesFor::ThisGrid) return StepOutcome::Done;
    // The names are read before the deletion so each deleted file can be listed afterwards.
    const std::vector<std::string> names = BestWordFileNames(ds);
    DeleteAllBestWordFiles(ds);
    const bool baseChanged = made.For == BestWordFilesFor::BaseChanged;
    // The base-changed line appears only when there were files to delete.
    if (baseChanged && !names.empty())
      Line(ctx, made.ChangedBase.empty()
                    ? "Non si sa da quali archivi base vengono i file di parole migliori."
                    : "Gli archivi base in " + made.ChangedBase + " sono cambiati dopo la ricerca delle parole migliori.");
    for (const auto& name : names)
      Line(ctx, (baseChanged ? "File di parole migliori di archivi base cambiati cancellato: "
                             : "File di parole migliori di un altro schema cancellato: ") +
                    name);
    // Listing again catches a file that survived deletion; the first one left ends the step with
    // an error.
    const std::vector<std::string> left = BestWordFileNames(ds);
    if (!left.empty()) throw GridJobError("Errore!!", "File \"" + ds + left[0] + "\" non cancellato");
    return StepOutcome::Done;
  });
}

StepOutcome RunSchema1RemainingSteps(GridJobContext& ctx) {
  Starting(ctx, TProg::Px930904_);
  // The letters are kept fixed or not from here on: the record says which.
  StepOutcome o = RunStep(ctx, [&] {
    MarkGridArchivesChanging(ctx);
    return StepOutcome::Done;
  });
  if (o != StepOutcome::Done) return o;
  o = BuildCellLetterTables(ctx);
  if (o != StepOutcome::Done) return o;
  Line(ctx, StepLine("Dlg4P4", 1));
  Line(ctx, StepLine("Dlg4P4", 2));
  Line(ctx, StepLine("Dlg4P4", 3));
  if ((o = SetAsideOtherGridsBestWords(ctx)) != StepOutcome::Done) return o;
  struct Step {
    TProg prog;
    StepOutcome (*run)(GridJobContext&, int);
    int mode;
    const char* dialog;
  };
  // The builders run down then across, mode 1 then mode 2; their lines carry numbers 4 to 7 in
  // this order.
  static const Step kSteps[] = {
      {TProg::Px930906_, BuildDownCellArchives, 1, "Dlg6P4"},
      {TProg::Px931002_, BuildAcrossCellArchives, 1, "Dlg4P4"},
      {TProg::Px930906_, BuildDownCellArchives, 2, "Dlg6P4"},
      {TProg::Px931002_, BuildAcrossCellArchives, 2, "Dlg4P4"},
  };
  int k = 4;
  for (const Step& s : kSteps) {
    Starting(ctx, s.prog);
    if ((o = s.run(ctx, s.mode)) != StepOutcome::Done) return o;
    Line(ctx, StepLine(s.dialog, k++));
  }
  Starting(ctx, TProg::Px940206_);
  if ((o = FinishGridArchives(ctx)) != StepOutcome::Done) return o;
  if ((o = RebuildGridArchiveIndex(ctx)) != StepOutcome::Done) return o;

  return RunStep(ctx, [&] {
    const auto& F = ctx.Folders;
    // This copy runs only after the index is rebuilt, so the built grid file appears only when
    // every earlier step succeeded.
    CopyFileBlocks(FindFileAnyCase(F.Grid + kWorkGridFile), F.Grid + kBuiltGridFile);
    WriteGridArchiveKeys(F.Program1Settings);
    ClearGridLengthFlags(ctx);
    Line(ctx, kJobSucceededLine);
    return StepOutcome::Done;
  });
}

StepOutcome RunSchema1Job(GridJobContext& ctx) {
  StepOutcome o = RunSchema1FirstStep(ctx);
  return o == StepOutcome::Done ? RunSchema1RemainingSteps(ctx) : o;
}

StepOutcome RebuildGridArchiveIndex(GridJobContext& ctx) {
  Line(ctx, "Dlg3P4-Crea Indice Archivi per Schema [1/2]");
  // RigParzMin is forced to 1 for index step 1 and StepByStepOther is turned off for step 2. Both
  // are restored after the steps return, whatever the outcome.
  const int kept = ctx.Options.RigParzMin;
  const bool stepByStep = ctx.Options.StepByStepOther;
  ctx.Options.RigParzMin = 1;
  StepOutcome o = BuildArchiveIndexStep1(ctx);
  if (o == StepOutcome::Done) {
    Line(ctx, "Dlg4P4-Crea Indice Archivi per Schema [2/2]");
    Starting(ctx, TProg::Px931214_);
    ctx.Options.StepByStepOther = false;
    o = BuildArchiveIndexStep2(ctx);
  }
  ctx.Options.RigParzMin = kept;
  ctx.Options.StepByStepOther = stepByStep;
  return o;
}

void WriteGridArchiveKeys(const std::string& program1Settings) {
  // An empty path, or a settings file that does not load, leaves program 1's settings untouched.
  if (program1Settings.empty()) return;
  SettingsFile ini = SettingsFile::AtPath(program1Settings);
  if (!ini.Loaded()) return;
  ini.SetValue("CBParSchX", "1");
  ini.SetValue("CBParSchY", "1");
  ini.SetValue("RBTipoElab1", "1");
  ini.SetValue("RBTipoElab3", "0");
  ini.Save();
}

void ClearGridLengthFlags(const GridJobContext& ctx) {
  const std::string path = ctx.Folders.PerGrid + kLengthFlagsFile;
  LengthFlags flags{};
  // Flags for lengths above the cleared range keep the values read from the file. A missing or
  // unreadable file starts from all zeros.
  if (FileExistsAnyCase(path)) {
    try {
      flags = ReadLengthFlags(FindFileAnyCase(path));
    } catch (const EInOutError&) {
      // A damaged file is written afresh.
    }
  }
  const int n = std::max<int>(ctx.Grid.Extent.RigMax, ctx.Grid.Extent.ColMax);
  // Lengths 1..larger side are cleared, capped at 35: a 13x15 grid clears bytes 0..14.
  for (int L = 1; L <= std::min(n, 35); ++L) flags[size_t(L - 1)] = 0;
  WriteLengthFlags(path, flags);
}

}  // namespace px
