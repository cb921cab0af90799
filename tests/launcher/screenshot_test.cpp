// Pictures of the launcher's windows as a user sees them, for a look under a
// real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "launcher/ui/support_mail_window.h"
#include "launcher/ui/uninstall_dialog.h"
#include "launcher_fixture.h"

namespace pxtest {
namespace {

void Save(QWidget* w, const char* dir, const char* name) {
  w->show();
  w->raise();
  QTest::qWait(250);
  // The screen around the window: frames and overlaps show too.
  const QRect r = w->frameGeometry().adjusted(-10, -10, 10, 10);
  w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(QString(dir) + "/" + name + "_screen.png");
}

TEST_F(LauncherTree, Screenshot) {
  const char* dir = std::getenv("PX_SCREENSHOT");
  if (!dir) GTEST_SKIP();
  auto& l = Start();
  l.move(20, 20);
  Save(&l, dir, "launcher_help");
  l.BVexamo1->setFocus();
  Save(&l, dir, "launcher_p1");
  l.BVexamo4->setFocus();
  Save(&l, dir, "launcher_p4");
  l.BEMail->setFocus();
  Save(&l, dir, "launcher_support");
  l.Frm2PPx->move(30, 30);
  Save(l.Frm2PPx, dir, "mail");
  l.Frm2PPx->hide();
  l.Dlg1PPx->move(40, 40);
  Save(l.Dlg1PPx, dir, "uninstall");
}

}  // namespace
}  // namespace pxtest
