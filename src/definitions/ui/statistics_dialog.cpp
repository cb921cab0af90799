/*
 * Shows the given lines in a fixed-pitch list sized to the widest line and about twenty lines
 * high, with the totals line selected and an OK button that accepts the dialog.
 */
#include "definitions/ui/statistics_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "definitions/definitions_statistics.h"

namespace px {

TDlg3P2::TDlg3P2(const std::vector<std::string>& lines, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Dlg3P2-Statistica");
  auto* layout = new QVBoxLayout(this);
  LBCtrPar = new QListWidget(this);
  QFont f("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  // When Courier New does not resolve to a fixed-pitch font, the system fixed font is used so
  // columns stay aligned.
  if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  LBCtrPar->setFont(f);
  for (const auto& l : lines) LBCtrPar->addItem(QString::fromStdString(l));
  // The totals' line is the one selected.
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].rfind(kStatisticsTotalsLine, 0) == 0) LBCtrPar->setCurrentRow(int(k));
  const QFontMetrics fm(f);
  int width = 0;
  // Widths are measured with the font the list uses; 40 pixels are added to cover the frame and
  // scroll bar.
  for (const auto& l : lines) width = std::max(width, fm.horizontalAdvance(QString::fromStdString(l)));
  LBCtrPar->setMinimumWidth(width + 40);
  LBCtrPar->setMinimumHeight(fm.height() * 20);
  Panel1 = new QLabel(this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(LBCtrPar, 1);
  layout->addWidget(Panel1);
  layout->addWidget(buttons);
}

}  // namespace px
