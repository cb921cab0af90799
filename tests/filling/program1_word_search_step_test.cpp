// "Cerca parole per 1 definizione" of program 1 with "Passo Passo": the
// main window's stop ends the display of the ranked words.
#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

TEST_F(Program1, TheStopEndsTheStepByStepDisplayOfTheRankedWords) {
  Start();
  px::FrmSch()->SelectCell(1, 1);
  int waits = 0;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    // The stop, clicked at once after OK (the click waits in the queue).
    if (r.text == "Aspetto!!" && ++waits == 2)
      QTimer::singleShot(0, qApp, [this] { main().SBChiudi->click(); });
    return px::mrOk;
  });
  WhenDialogShows([this](QDialog* d) {
    main().WordSearch->Dlg7P4->CBPassoPasso->setChecked(true);
    d->accept();
  });
  main().MICercaParX1Def->trigger();
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(main().WordSearch->Frm12P4->LBParMigl1->count(), 2);
  EXPECT_FALSE(main().SBChiudi->isEnabled());
}

}  // namespace
}  // namespace pxtest
