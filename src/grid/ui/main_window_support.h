#pragma once
// What the programs' main windows share: their file dialogs, kept between
// uses as the original's are, and the address of a help page's section.
#include <string>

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

// The help page of the installation folder at the section of a help context.
std::string HelpPageUrl(const std::string& page, int context);

}  // namespace px
