// Pictures of program 1's windows as a user sees them, for a look under a
// real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

void Save(QWidget* w, const char* dir, const char* name) {
  w->show();
  w->raise();
  QTest::qWait(250);
  w->screen()->grabWindow(0).save(QString(dir) + "/" + name + "_screen.png");
  w->grab().save(QString(dir) + "/" + name + ".png");
}

TEST_F(Program1, Screenshot) {
  const char* shots = std::getenv("PX_SCREENSHOT");
  if (!shots) GTEST_SKIP();
  Start();
  auto& m = main();
  m.move(20, 20);
  px::FrmSch()->move(20, 240);
  Save(&m, shots, "p1_main");
  onDialog = [shots](QDialog& d) {
    d.move(480, 20);
    Save(&d, shots, "p1_dlg1p1");
    d.hide();
  };
  m.MIMatrLet->trigger();
  px::Frm4P1()->move(900, 20);
  boxes.answers = {px::mrNo};
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  Save(&m, shots, "p1_opened");
  m.MIElabSchemaFissoClick();
  px::Frm5P1()->move(480, 20);
  Save(px::Frm5P1(), shots, "p1_frm5p1");
  px::Frm5P1()->BPiu->click();
  Save(px::Frm5P1(), shots, "p1_frm5p1_details");
  px::Frm6P1()->move(480, 500);
  Save(px::Frm6P1(), shots, "p1_frm6p1");
  Save(px::Frm4P1(), shots, "p1_frm4p1");
  Save(&m, shots, "p1_all");
}

}  // namespace
}  // namespace pxtest
