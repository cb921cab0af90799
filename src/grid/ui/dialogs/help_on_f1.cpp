/*
 * Installs an event filter that turns an unmodified F1 press into a click of the help button. The
 * filter is a child of the dialog, so it is deleted with it.
 */
#include "grid/ui/dialogs/help_on_f1.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace px {
namespace {

class HelpOnF1 : public QObject {
 public:
  HelpOnF1(QWidget* dialog, QAbstractButton* help) : QObject(dialog), help_(help) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Shift+F1, or F1 while the button is disabled, returns false and lets the key go on as usual.
    if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier || !help_->isEnabled())
      return false;
    help_->click();
    return true;
  }

 private:
  QAbstractButton* help_;
};

}  // namespace

void PressHelpOnF1(QWidget* dialog, QAbstractButton* help) {
  dialog->installEventFilter(new HelpOnF1(dialog, help));
}

}  // namespace px
