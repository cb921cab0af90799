// TFrm1P4: the one place where each job step calls its engine. A step whose
// engine is not built yet says so and stops its job, so that nothing is
// reported as done that was not done.
#include "archive_builder/ui/main_window.h"

#include "archive_builder/across_letter_step.h"
#include "archive_builder/best_letters.h"
#include "archive_builder/cell_archive_steps.h"
#include "archive_builder/grid_archive_index.h"
#include "archive_builder/sorted_grid_archives.h"
#include "archive_builder/ui/grid_job_frame.h"

namespace px {

void TFrm1P4::BuildBestLetterTable(bool vowelConsonant, bool stepByStep) {
  GridJobOptions o;
  o.VowelConsonant = vowelConsonant;
  o.StepByStep1 = stepByStep;
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildBestLetterTable(ctx); });
}
void TFrm1P4::BuildCellLetterTables(bool stepByStep, bool fixedLetters) {
  GridJobOptions o;
  o.StepByStep2 = stepByStep;
  o.FixedLetters = fixedLetters;
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildCellLetterTables(ctx); });
}
void TFrm1P4::BuildDownCellArchives(int mode, bool stepByStep, bool fixedLetters) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  o.FixedLetters = fixedLetters;
  RunGridArchiveStep(o, [mode](GridJobContext& ctx) { return px::BuildDownCellArchives(ctx, mode); });
}
void TFrm1P4::BuildAcrossCellArchives(int mode, bool stepByStep, bool fixedLetters) {
  GridJobOptions o;
  o.StepByStep2 = stepByStep;
  o.FixedLetters = fixedLetters;
  RunGridArchiveStep(o, [mode](GridJobContext& ctx) { return px::BuildAcrossCellArchives(ctx, mode); });
}
void TFrm1P4::FinishGridArchives(bool stepByStep) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::FinishGridArchives(ctx); });
}
void TFrm1P4::BuildSchema2Archives(bool, bool, bool) {
  JobNotAvailable("Crea archivi per schema 2");
}
void TFrm1P4::BuildGridArchivesMethod3() { JobNotAvailable("Crea archivi per schema 3"); }
void TFrm1P4::BuildGridArchivesMethod3Across() { JobNotAvailable("Crea archivi per schema 3"); }
void TFrm1P4::BuildTruncatedWordArchives() { JobNotAvailable("Crea Archivi parole troncate"); }
void TFrm1P4::BuildArchiveIndexStep1() {
  RunGridArchiveStep({}, [](GridJobContext& ctx) { return px::BuildArchiveIndexStep1(ctx); });
}
void TFrm1P4::BuildArchiveIndexStep2(bool stepByStep) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildArchiveIndexStep2(ctx); });
}
void TFrm1P4::SearchBestWords2(double) { JobNotAvailable("Cerca Parole Migliori 2"); }
void TFrm1P4::SearchBestWords(bool) { JobNotAvailable("Cerca parole per 1 definizione"); }

}  // namespace px
