#pragma once
// Keys as the display delivers them.
#include <QtCore/qnamespace.h>

#include <string>

class QMenuBar;
class QWidget;

namespace pxtest {

// Makes window the active one and presses key where the display delivers
// it: to the focused widget, through the application's shortcuts. False when
// the window would not become active or nothing has focus.
bool PressKeyInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Presses the key of every item of the menu bar that has one, and of every
// action of window's own with a key, in window: the items whose key does not
// reach them alone (not at all, or with another action on the same key),
// with their keys, one a line. The commands themselves do not run.
std::string KeysNotReachingTheirItems(QMenuBar* bar, QWidget* window);

}  // namespace pxtest
