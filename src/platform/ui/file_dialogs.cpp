#include "platform/ui/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace px {

// Opened at its own size, the dialog gives the name column what the type and
// date leave, and a grid file's name comes out cut.
void SizeFileDialog(QFileDialog& dialog) {
  const QFontMetrics fm = dialog.fontMetrics();
  dialog.resize(dialog.sizeHint().expandedTo(QSize(fm.averageCharWidth() * 140, fm.height() * 30)));
  if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < header->count(); ++i) header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
  }
}

QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filters,
                   bool save) {
  const QFileInfo given(start);
  const bool folder = start.isEmpty() || given.isDir();
  QFileDialog dialog(parent, title, folder ? start : given.absolutePath());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(filters);
  if (!folder) dialog.selectFile(given.fileName());
  SizeFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

}  // namespace px
