/*
 * Turns the shared FileDialogSettings into a Qt file dialog and back, and builds the address of a
 * help page's section.
 */
#include "grid/ui/main_window_support.h"

#include <QFileDialog>
#include <QStringList>
#include <QUrl>

#include "grid/folders.h"
#include "platform/files.h"
#include "platform/ui/file_dialogs.h"

namespace px {
namespace {

// "Description (a;b)|a;b|..." as Qt's name filters "Description (a b)".
QStringList QtFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Reads description and masks in pairs, and a trailing description without masks is dropped.
  // From the first '(' on, the description is replaced by the masks: "Schemi (*.pxs)|*.pxs;*.txt"
  // becomes "Schemi (*.pxs *.txt)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString text = parts[i];
    const int open = text.indexOf('(');
    if (open >= 0) text = text.left(open).trimmed();
    out << QString("%1 (%2)").arg(text, patterns);
  }
  return out;
}

}  // namespace

std::string ExecFileDialog(QWidget* parent, FileDialogSettings& d, bool save) {
  QFileDialog dialog(parent, QString::fromStdString(d.Title), QString::fromStdString(d.InitialDir));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Our own question asks before a file is replaced.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = QtFilters(d.Filter);
  dialog.setNameFilters(filters);
  // An index outside 1 to the number of filters is ignored rather than clamped.
  if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[d.FilterIndex - 1]);
  // Only the name part is preselected; the folder comes from InitialDir.
  if (!d.FileName.empty()) dialog.selectFile(QString::fromStdString(NameOf(d.FileName)));
  SizeFileDialog(dialog);
  // On Cancel the settings stay exactly as they were.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  // Stored 1-based again. A filter Qt reports that is not in the list gives 0, which the range
  // check above skips on the next use.
  d.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
  d.FileName = dialog.selectedFiles().front().toStdString();
  return d.FileName;
}

std::string HelpPageUrl(const std::string& page, int context) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(FD().ProgramFolder + "Help/" + page));
  // A context of 16, for example, gives a local file URL ending in "#16".
  url.setFragment(QString::number(context));
  return url.toString().toStdString();
}

}  // namespace px
