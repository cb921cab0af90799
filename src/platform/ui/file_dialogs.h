#pragma once
// Qt's own open and save dialogs, sized so that the suite's file names show
// whole beside the size, type and date columns.
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace px {

void SizeFileDialog(QFileDialog& dialog);

// The file chosen in a dialog that starts at start (a folder, or a file in
// it to propose); filters as Qt's, separated by ";;". Empty when cancelled.
// Replacing a file is asked by the caller.
// listed, when given, says which files (matching the filters) the dialog
// shows; folders are always shown.
QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filters,
                   bool save, const std::function<bool(const QString& path)>& listed = {});

}  // namespace px
