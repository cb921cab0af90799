// Pictures of the launcher's windows as a user sees them, for a look under a
// real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
#include <QPushButton>

#include "launcher/ui/support_mail_window.h"
#include "launcher/ui/uninstall_dialog.h"
#include "launcher_fixture.h"
#include "test_support.h"

namespace pxtest {
namespace {

TEST_F(LauncherTree, Screenshot) {
  const char* dir = std::getenv("PX_SCREENSHOT");
  if (!dir) GTEST_SKIP();
  auto& l = Start();
  l.move(20, 20);
  SaveScreenshot(&l, dir, "launcher_help");
  l.BVexamo1->setFocus();
  SaveScreenshot(&l, dir, "launcher_p1");
  l.BVexamo4->setFocus();
  SaveScreenshot(&l, dir, "launcher_p4");
  l.BEMail->setFocus();
  SaveScreenshot(&l, dir, "launcher_support");
  l.Frm2PPx->move(30, 30);
  SaveScreenshot(l.Frm2PPx, dir, "mail");
  l.Frm2PPx->hide();
  l.Dlg1PPx->move(40, 40);
  SaveScreenshot(l.Dlg1PPx, dir, "uninstall");
}

}  // namespace
}  // namespace pxtest
