// TFrm1P4: the one place where each job step calls its engine. A step whose
// engine is not built yet says so and stops its job, so that nothing is
// reported as done that was not done.
#include "archive_builder/ui/main_window.h"

namespace px {

void TFrm1P4::BuildBestLetterTable(bool, bool) {
  JobNotAvailable("Crea archivi per schema 1 [1/7]");
}
void TFrm1P4::BuildCellLetterTables(bool, bool) {
  JobNotAvailable("Crea archivi per schema 1 [2/7]");
}
void TFrm1P4::BuildDownCellArchives(int, bool, bool) {
  JobNotAvailable("Crea archivi per schema 1 [3/7]");
}
void TFrm1P4::BuildAcrossCellArchives(int, bool, bool) {
  JobNotAvailable("Crea archivi per schema 1 [4/7]");
}
void TFrm1P4::FinishGridArchives(bool) { JobNotAvailable("Crea archivi per schema 1 [7/7]"); }
void TFrm1P4::BuildSchema2Archives(bool, bool, bool) {
  JobNotAvailable("Crea archivi per schema 2");
}
void TFrm1P4::BuildGridArchivesMethod3() { JobNotAvailable("Crea archivi per schema 3"); }
void TFrm1P4::BuildGridArchivesMethod3Across() { JobNotAvailable("Crea archivi per schema 3"); }
void TFrm1P4::BuildTruncatedWordArchives() { JobNotAvailable("Crea Archivi parole troncate"); }
void TFrm1P4::BuildArchiveIndexStep1() { JobNotAvailable("Crea indice archivi per schema [1/2]"); }
void TFrm1P4::BuildArchiveIndexStep2(bool) {
  JobNotAvailable("Crea indice archivi per schema [2/2]");
}
void TFrm1P4::SearchBestWords2(double) { JobNotAvailable("Cerca Parole Migliori 2"); }
void TFrm1P4::SearchBestWords(bool) { JobNotAvailable("Cerca parole per 1 definizione"); }

}  // namespace px
