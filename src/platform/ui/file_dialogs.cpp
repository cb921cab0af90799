#include "platform/ui/file_dialogs.h"

#include <algorithm>

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QSortFilterProxyModel>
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

namespace {

// Hides the files `listed` refuses; each file is asked once per size and date.
class ListedFiles : public QSortFilterProxyModel {
 public:
  ListedFiles(std::function<bool(const QString&)> listed, QObject* parent)
      : QSortFilterProxyModel(parent), listed_(std::move(listed)) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!model) return true;
    const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
    if (info.isDir()) return true;
    const QString key = info.absoluteFilePath() + '|' + QString::number(info.size()) + '|' +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    auto found = seen_.constFind(key);
    if (found == seen_.constEnd()) found = seen_.insert(key, listed_(info.absoluteFilePath()));
    return *found;
  }

 private:
  std::function<bool(const QString&)> listed_;
  mutable QHash<QString, bool> seen_;
};

}  // namespace

QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filters,
                   bool save, const std::function<bool(const QString& path)>& listed) {
  const QFileInfo given(start);
  const bool folder = start.isEmpty() || given.isDir();
  QFileDialog dialog(parent, title, folder ? start : given.absolutePath());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(filters);
  if (listed) {
    // Qt's own dialog: a proxy model filters only there.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ListedFiles(listed, &dialog));
  }
  if (!folder) dialog.selectFile(given.fileName());
  SizeFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

}  // namespace px
