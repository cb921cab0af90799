#pragma once
// Keys as the display delivers them.
#include <QtCore/qnamespace.h>

class QWidget;

namespace pxtest {

// Makes window the active one and presses key where the display delivers
// it: to the focused widget, through the application's shortcuts. False when
// the window would not become active or nothing has focus.
bool PressKeyInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

}  // namespace pxtest
