#pragma once
// What the programs' main windows share: their file dialogs, kept between
// uses as the original's are, and the address of a help page's section.
#include <string>

#include <QIcon>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace px {

struct FileDialogSettings {
  std::string Filter;  // "Description|mask;mask|..."
  int FilterIndex = 1;  // 1-based
  std::string InitialDir;
  std::string FileName;
  std::string Title;
};

// Shows the file dialog; returns the chosen path ("" when cancelled) and
// keeps the chosen filter and name in the settings. Replacing a file is
// asked by the caller, not by the dialog.
std::string ExecFileDialog(QWidget* parent, FileDialogSettings& d, bool save);

// A tool button's picture: a few letters on a plain square, for the commands
// that have no standard picture.
QIcon CommandLetterIcon(const QString& text);
// A menu item with its object name, its help context (in data()) and its hint
// (the status line's text).
QAction* AddCommandItem(QMenu* menu, const char* name, const char* caption, int helpContext,
                        const char* hint);
// A flat tool button that runs item; a checkable one is pressed and released
// by the item's handler, not by the click.
QToolButton* MakeCommandButton(QWidget* parent, QAction* item, const char* name, const char* hint,
                               const QIcon& icon, bool checkable);

// The help page of the installation folder at the section of a help context.
std::string HelpPageUrl(const std::string& page, int context);

}  // namespace px
