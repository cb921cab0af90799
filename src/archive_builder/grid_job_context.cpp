/*
 * Records the state of the grid's archives and their index, and runs each step body, turning its
 * exceptions into a StepOutcome for the caller.
 */
#include "archive_builder/grid_job_context.h"

#include "archive_query/own_archives_record.h"
#include "grid/file_errors.h"
#include "grid/settings_file.h"
#include "platform/files.h"
#include "grid/user_messages.h"
#include "platform/silent_abort.h"

namespace px {

void SetGridIndexState(const GridJobContext& ctx, bool built) {
  // Each of the three targets is updated only when it exists: a null flag pointer or an empty path
  // skips it.
  if (ctx.GridIndexStale) *ctx.GridIndexStale = !built;
  if (!ctx.Folders.PerGrid.empty()) RecordOwnArchivesState(ctx.Folders.PerGrid, built);
  if (!ctx.Folders.Program1Settings.empty())
    WriteIniValueAt(ctx.Folders.Program1Settings, kIndexBuiltKey, built ? "True" : "False");
}

void MarkGridArchivesChanging(const std::string& program1Settings) {
  if (!program1Settings.empty()) WriteIniValueAt(program1Settings, kIndexBuiltKey, "False");
}

void MarkGridArchivesChanging(const GridJobContext& ctx) {
  // This form uses the job's own grid, its FixedLetters option and schema 1.
  MarkGridArchivesChanging(ctx, ctx.Grid, ctx.Options.FixedLetters, 1);
}

void MarkGridArchivesChanging(const GridJobContext& ctx, const GridJobGrid& builtFor, bool keepLetters,
                              int schema) {
  MarkGridArchivesChanging(ctx.Folders.Program1Settings);
  // Folder DS itself says for which grid it is being built, whoever builds it.
  if (!ctx.Folders.PerGrid.empty())
    RecordOwnArchivesBuilding(ctx.Folders.PerGrid, OwnArchivesGridOf(builtFor),
                              {keepLetters, {ctx.Folders.Across, ctx.Folders.Down},
                               "Crea archivi per schema " + std::to_string(schema)});
}

void MarkGridIndexChanging(const GridJobContext& ctx) {
  MarkGridArchivesChanging(ctx.Folders.Program1Settings);
  if (!ctx.Folders.PerGrid.empty()) RecordOwnArchivesIndexing(ctx.Folders.PerGrid, OwnArchivesGridOf(ctx.Grid));
}

OwnArchivesGrid OwnArchivesGridOf(const GridJobGrid& g) {
  return {g.Cells, g.Extent.RigMax, g.Extent.ColMax, g.BarsGrid ? &g.Bars : nullptr, g.VORI};
}

StepOutcome RunStep(GridJobContext& ctx, const std::function<StepOutcome()>& body) {
  auto report = [&](const std::string& title, const std::string& text) {
    if (ctx.Sink) ctx.Sink->Error(title, text);
    return StepOutcome::Failed;
  };
  try {
    return body();
  } catch (const GridJobStopped&) {
    return StepOutcome::Stopped;
  } catch (const GridJobError& e) {
    if (ctx.Sink)
      for (const GridJobBox& b : e.Boxes) ctx.Sink->ErrorBox(b);
    return StepOutcome::Failed;
  } catch (const EInOutError& e) {
    // The openers' own text ("Cannot open file %s") is shown as the suite's
    // file errors: a file that is not there is not found, any other could not
    // be opened.
    std::string kind = e.text;
    // rfind at 0 is a prefix test: "Cannot open file X" becomes "Invalid filename" if X exists,
    // and "File not found" if it does not.
    if (kind.rfind("Cannot open", 0) == 0)
      kind = FileExistsAnyCase(e.path) ? "Invalid filename" : "File not found";
    return report("Errore!!", FileErrorText(e.path, kind, 0));
  } catch (const EMyException& e) {
    return report("Errore!!", e.text);
  }
}

}  // namespace px
