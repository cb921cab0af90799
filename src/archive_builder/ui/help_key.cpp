#include "archive_builder/ui/help_key.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include "archive_builder/ui/job_dialog.h"

namespace px {

void AnswerHelpKey(const std::function<void(int)>& showHelp) {
  if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    QAction* a = m->activeAction();
    if (a && a->data().isValid()) return showHelp(a->data().toInt());
    // A pop-up menu whose items carry no page answers with its own.
    const QVariant context = m->property("helpContext");
    if (context.isValid()) return showHelp(context.toInt());
  }
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    const QVariant context = w->property("helpContext");
    if (context.isValid()) return showHelp(context.toInt());
  }
  // A dialog whose help depends on its caption answers for itself.
  if (auto* d = dynamic_cast<TOKBottomDlg*>(QApplication::activeWindow())) return d->HelpBtnClick();
  showHelp(0);
}

}  // namespace px
