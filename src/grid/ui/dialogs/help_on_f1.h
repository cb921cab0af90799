#pragma once
// F1 in a dialog presses its help button. A modal dialog blocks the
// programs' application-wide F1 shortcut, and the dialog's own page is the
// one the user means.
class QAbstractButton;
class QWidget;

namespace px {

// Keys pressed anywhere in `dialog` that no control takes reach it; F1
// (without modifiers) then clicks `help` when it is enabled.
void PressHelpOnF1(QWidget* dialog, QAbstractButton* help);

}  // namespace px
