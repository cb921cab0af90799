// "Cerca parole per 1 definizione" of program 1 with "Passo Passo": the
// main window's stop ends the display of the ranked words.
#include <QListWidget>
#include <QToolButton>

#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "program1_fixture.h"
#include "step_by_step_search.h"

namespace pxtest {
namespace {

TEST_F(Program1, TheStopEndsTheStepByStepDisplayOfTheRankedWords) {
  Start();
  px::FrmSch()->SelectCell(1, 1);
  EXPECT_EQ(RunStepByStepSearchStoppedAtTheSecondWait(main(), boxes), 2);
  EXPECT_EQ(main().WordSearch->Frm12P4->LBParMigl1->count(), 2);
  EXPECT_FALSE(main().SBChiudi->isEnabled());
}

}  // namespace
}  // namespace pxtest
