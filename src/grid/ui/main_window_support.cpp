#include "grid/ui/main_window_support.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QStringList>
#include <QUrl>

#include "grid/folders.h"
#include "platform/files.h"

namespace px {
namespace {

// "Description (a;b)|a;b|..." as Qt's name filters "Description (a b)".
QStringList QtFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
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
  if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[d.FilterIndex - 1]);
  if (!d.FileName.empty()) dialog.selectFile(QString::fromStdString(NameOf(d.FileName)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  d.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
  d.FileName = dialog.selectedFiles().front().toStdString();
  return d.FileName;
}

QIcon CommandLetterIcon(const QString& text) {
  QPixmap pm(22, 22);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(31, 58, 104));
  p.setBrush(QColor(235, 240, 250));
  p.drawRoundedRect(QRectF(0.5, 0.5, 21, 21), 3, 3);
  QFont f("DejaVu Sans");
  f.setPixelSize(text.size() > 1 ? 9 : 13);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, text);
  return QIcon(pm);
}

QAction* AddCommandItem(QMenu* menu, const char* name, const char* caption, int helpContext,
                        const char* hint) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  a->setData(helpContext);
  if (hint && *hint) a->setStatusTip(QString::fromUtf8(hint));
  return a;
}

QToolButton* MakeCommandButton(QWidget* parent, QAction* item, const char* name, const char* hint,
                               const QIcon& icon, bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setAutoRaise(true);
  b->setIcon(icon);
  b->setIconSize(QSize(22, 22));
  b->setToolTip(QString::fromUtf8(hint));
  b->setStatusTip(QString::fromUtf8(hint));
  b->setCheckable(checkable);
  if (item)
    QObject::connect(b, &QToolButton::clicked, b, [b, item, checkable] {
      if (checkable) b->setChecked(!b->isChecked());
      item->trigger();
    });
  return b;
}

std::string HelpPageUrl(const std::string& page, int context) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(FD().ProgramFolder + "Help/" + page));
  url.setFragment(QString::number(context));
  return url.toString().toStdString();
}

}  // namespace px
