/*
 * Shows the warning about a cell that no fitting word can fill in one dialog kept for the whole
 * run; its check box switches the warning off. When there is no QApplication, or a message
 * responder is installed, the warning goes through ShowMessage instead. In that case the off
 * switch lives in a file-local flag rather than in the check box.
 */
#include "archive_query/show_again_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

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
  CBMostraAncora = new QCheckBox(QStringLiteral("Non visualizzare più questo messaggio"), this);
  CBMostraAncora->setObjectName(QStringLiteral("CBMostraAncora"));
  BOk = new QPushButton(QStringLiteral("OK"), this);
  BOk->setObjectName(QStringLiteral("BOk"));
  BOk->setDefault(true);
  // OK only accepts. The check box state is read later through EmptyCellWarningOff, not when the
  // dialog closes.
  connect(BOk, &QPushButton::clicked, this, &QDialog::accept);

  // Stretches on both sides centre the OK button.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BOk);
  buttons->addStretch();
  auto* box = new QVBoxLayout(this);
  box->addWidget(Label1);
  box->addWidget(CBMostraAncora);
  box->addLayout(buttons);
}

TDlgMostraAncora& DlgMostraAncora() {
  // The dialog is made on first use and kept until the program ends, with no parent, so the check
  // box keeps its state from one warning to the next.
  static std::unique_ptr<TDlgMostraAncora> dlg;
  if (!dlg) dlg = std::make_unique<TDlgMostraAncora>();
  return *dlg;
}

namespace {
// Without a window system (tools, benchmarks) the warning cannot be shown and
// the switch lives here.
bool g_offWithoutWindows = false;

// True only when the application object is a QApplication; a plain QCoreApplication has no
// widgets.
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

bool EmptyCellWarningOff() {
  return HaveWidgets() ? DlgMostraAncora().CBMostraAncora->isChecked() : g_offWithoutWindows;
}

void SetEmptyCellWarningOff(bool off) {
  if (HaveWidgets())
    DlgMostraAncora().CBMostraAncora->setChecked(off);
  else
    g_offWithoutWindows = off;
}

void ShowEmptyCellWarning(const std::string& label) {
  if (!HaveWidgets() || MessageResponderInstalled()) {
    // Headless: the box goes through the message layer, which records it.
    ShowMessage(MsgKind::Notice, "Informazione", label, MsgButtons::Ok);
    return;
  }
  TDlgMostraAncora& dlg = DlgMostraAncora();
  dlg.Label1->setText(QString::fromUtf8(label));
  // Fits the dialog to the new label text before it is shown modally.
  dlg.adjustSize();
  dlg.exec();
}

}  // namespace px
