#include "platform/ui/file_dialogs.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QStyle>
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
  // The list of places at the side would cut its names ("Com..."): it takes
  // the width of the longest.
  auto* side = dialog.findChild<QListView*>("sidebar");
  auto* splitter = dialog.findChild<QSplitter*>("splitter");
  if (side && side->model() && splitter) {
    int widest = 0;
    for (int r = 0; r < side->model()->rowCount(); ++r)
      widest = std::max(widest, side->sizeHintForIndex(side->model()->index(r, 0)).width());
    const int width = widest + 2 * side->frameWidth() + side->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      fm.averageCharWidth() * 2;
    side->setMinimumWidth(width);
    QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2) {
      const int total = std::max(sizes[0] + sizes[1], dialog.width());
      splitter->setSizes({width, total - width});
    }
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
