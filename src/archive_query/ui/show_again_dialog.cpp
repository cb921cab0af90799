#include "archive_query/ui/show_again_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive_query/cell_letter_scan.h"
#include "platform/messages.h"
#include "platform/program_host.h"

namespace px {

TDlgMostraAncora::TDlgMostraAncora(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgMostraAncora"));
  setWindowTitle(QStringLiteral("Informazione"));
  setModal(true);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  CBMostraAncora = new QCheckBox(QStringLiteral("&Non visualizzare più questo messaggio"), this);
  CBMostraAncora->setObjectName(QStringLiteral("CBMostraAncora"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addStretch();
  auto* box = new QVBoxLayout(this);
  box->addWidget(Label1);
  box->addWidget(CBMostraAncora);
  box->addLayout(buttons);
}

void ShowEmptyCellWarning(const std::string& label) {
  if (!WidgetsAvailable() || MessageResponderInstalled()) {
    // Headless: the box goes through the message layer, which records it.
    ShowMessage(MsgKind::Notice, "Informazione", label, MsgButtons::Ok);
    return;
  }
  TDlgMostraAncora dlg(QApplication::activeWindow());
  dlg.Label1->setText(QString::fromUtf8(label));
  dlg.CBMostraAncora->setChecked(EmptyCellWarningOff());
  dlg.adjustSize();
  dlg.exec();
  SetEmptyCellWarningOff(dlg.CBMostraAncora->isChecked());
}

void InstallEmptyCellWarningDialog() { SetEmptyCellWarningSink(&ShowEmptyCellWarning); }

}  // namespace px
