// Pictures of program 1's windows as a user sees them, for a look under a
// real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
#include <QAction>
#include <QPushButton>

#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "program1_fixture.h"
#include "test_support.h"

namespace pxtest {
namespace {

// Places the main window, the editor and each later window at fixed screen positions before its
// capture; each SaveScreenshot call names its picture by its third argument.
TEST_F(Program1, Screenshot) {
  const char* shots = std::getenv("PX_SCREENSHOT");
  // Without PX_SCREENSHOT naming a folder the test is skipped, so ordinary runs write no pictures.
  if (!shots) GTEST_SKIP();
  Start();
  auto& m = main();
  m.move(20, 20);
  px::FrmSch()->move(20, 240);
  SaveScreenshot(&m, shots, "p1_main");
  // Each dialog the fixture reports is moved, captured as "p1_dlg1p1" and then hidden.
  onDialog = [shots](QDialog& d) {
    d.move(480, 20);
    SaveScreenshot(&d, shots, "p1_dlg1p1");
    d.hide();
  };
  m.MIMatrLet->trigger();
  px::Frm4P1()->move(900, 20);
  // The single queued answer, No, goes to the next message box shown.
  boxes.answers = {px::mrNo};
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  SaveScreenshot(&m, shots, "p1_opened");
  m.MIElabSchemaFissoClick();
  px::Frm5P1()->move(480, 20);
  SaveScreenshot(px::Frm5P1(), shots, "p1_frm5p1");
  // BPiu opens the statistics window's details, so this second capture shows them.
  px::Frm5P1()->BPiu->click();
  SaveScreenshot(px::Frm5P1(), shots, "p1_frm5p1_details");
  px::Frm6P1()->move(480, 500);
  SaveScreenshot(px::Frm6P1(), shots, "p1_frm6p1");
  SaveScreenshot(px::Frm4P1(), shots, "p1_frm4p1");
  SaveScreenshot(&m, shots, "p1_all");
}

// The statistics window's details and the letter matrix while a step-by-step
// run waits on its box.
TEST_F(Program1, ScreenshotDuringARun) {
  const char* shots = std::getenv("PX_SCREENSHOT");
  if (!shots) GTEST_SKIP();
  // With "/1" the run pauses on "Step by step" boxes, which the responder below counts.
  startArgument = "/1";
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  px::Frm5P1()->BPiu->click();
  m.MIMatrLet->trigger();
  px::Frm4P1()->move(900, 20);
  int step = 0;
  // Boxes with only Ok get Ok and all others No, so the run goes on unattended; the two windows
  // are captured at the third step box, while the run waits there.
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    if (r.title == "Step by step" && ++step == 3) {
      px::Frm5P1()->move(480, 20);
      SaveScreenshot(px::Frm5P1(), shots, "p1_run_frm5p1");
      SaveScreenshot(px::Frm4P1(), shots, "p1_run_frm4p1");
    }
    return r.buttons == px::MsgButtons::Ok ? px::mrOk : px::mrNo;
  });
  m.MIElabSchemaFissoClick();
  // A count below three means the captures never ran.
  EXPECT_GE(step, 3);
}

}  // namespace
}  // namespace pxtest
