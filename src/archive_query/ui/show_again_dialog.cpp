/*
 * Provides the modal warning box that carries a "show no more" check box, and
 * ShowEmptyCellWarning, which shows the warning. When widgets are unavailable or a message
 * responder is installed, the text goes through the message layer and the stored setting is left
 * untouched; otherwise the dialog is built, its check box seeded from the stored setting, and the
 * box's final state written back once the dialog closes.
 */
#include "archive_query/ui/show_again_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "archive_query/cell_letter_scan.h"
#include "platform/messages.h"

namespace px {

namespace {
// One title for both the dialog and the message-layer path.
constexpr char kShowAgainTitle[] = "Attenzione!!";
}  // namespace

// Label1 and the check box sit inside the sunken Bevel1 frame; OK, centred below by a stretch on
// each side, is the default button and accepts the dialog.
TDlgMostraAncora::TDlgMostraAncora(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgMostraAncora"));
  setWindowTitle(QString::fromUtf8(kShowAgainTitle));
  setModal(true);
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Label1 = new QLabel(Bevel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  CBMostraAncora = new QCheckBox(QStringLiteral("&Non visualizzare più questo messaggio"), Bevel1);
  CBMostraAncora->setObjectName(QStringLiteral("CBMostraAncora"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* framed = new QVBoxLayout(Bevel1);
  framed->setContentsMargins(12, 10, 12, 10);
  framed->setSpacing(10);
  framed->addWidget(Label1);
  framed->addWidget(CBMostraAncora);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addStretch();
  auto* box = new QVBoxLayout(this);
  box->addWidget(Bevel1);
  box->addLayout(buttons);
}

void ShowEmptyCellWarning(const std::string& label) {
  if (!WidgetsAvailable() || MessageResponderInstalled()) {
    // Headless: the box goes through the message layer, which records it.
    ShowMessage(MsgKind::Notice, kShowAgainTitle, label, MsgButtons::Ok);
    return;
  }
  // A stack dialog parented to the active window; exec() below blocks until it closes.
  TDlgMostraAncora dlg(QApplication::activeWindow());
  dlg.Label1->setText(QString::fromUtf8(label));
  dlg.CBMostraAncora->setChecked(EmptyCellWarningOff());
  // Sized to the label text first, so that rect() used for centring reflects the final size.
  dlg.adjustSize();
  // Centred on the screen, whichever window is active.
  if (QScreen* screen = dlg.screen())
    dlg.move(screen->availableGeometry().center() - dlg.rect().center());
  dlg.exec();
  // The check box is read however the dialog was closed: ticked switches the warning off, unticked
  // back on.
  SetEmptyCellWarningOff(dlg.CBMostraAncora->isChecked());
}

}  // namespace px
