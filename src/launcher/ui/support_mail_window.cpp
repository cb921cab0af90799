/*
 * Builds a support mail window with four fields in a boxed grid: a sender, a read-only recipient,
 * a subject and the text, plus a send button. ShowSupportAddress fills the recipient from the
 * contact settings. The tab order starts at the subject unless PutTextFirstInTabOrder moves the
 * text ahead of it, and showEvent focuses whichever field comes first. Sending splits the text
 * into lines and sends them with the sender and subject. A failure is reported with a beep and an
 * error box; on success the window hides.
 */
#include "launcher/ui/support_mail_window.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/folders.h"
#include "launcher/support_mail.h"
#include "platform/messages.h"

namespace px {

TFrm2PPx::TFrm2PPx(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm2PPx");
  setWindowTitle("Frm2PPx - Invio E-Mail -");
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);

  EMailDa = new QLineEdit(bevel);
  EMailDa->setObjectName("EMailDa");
  EMailA = new QLineEdit(bevel);
  EMailA->setObjectName("EMailA");
  EMailA->setReadOnly(true);
  // With no focus, the recipient stays out of the tab cycle, so Tab moves only among subject,
  // text, button and sender.
  EMailA->setFocusPolicy(Qt::NoFocus);
  EMailOggetto = new QLineEdit(bevel);
  EMailOggetto->setObjectName("EMailOggetto");
  EMailTesto = new QPlainTextEdit(bevel);
  EMailTesto->setObjectName("EMailTesto");
  EMailTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  EMailTesto->setTabChangesFocus(true);
  BMailInvia = new QPushButton("Invia e-mail", bevel);
  BMailInvia->setObjectName("BMailInvia");

  auto* grid = new QGridLayout(bevel);
  grid->addWidget(new QLabel("Da:", bevel), 0, 0);
  grid->addWidget(EMailDa, 0, 1);
  grid->addWidget(new QLabel("A:", bevel), 1, 0);
  grid->addWidget(EMailA, 1, 1);
  grid->addWidget(new QLabel("Oggetto:", bevel), 2, 0);
  grid->addWidget(EMailOggetto, 2, 1);
  grid->addWidget(EMailTesto, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BMailInvia);
  grid->addLayout(buttons, 4, 0, 1, 2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(bevel);

  setTabOrder(EMailOggetto, EMailTesto);
  setTabOrder(EMailTesto, BMailInvia);
  setTabOrder(BMailInvia, EMailDa);
  // Must be set before the first show, since showEvent dereferences it.
  firstInTabOrder_ = EMailOggetto;
  resize(480, 307);
  move(0, 0);
  connect(BMailInvia, &QPushButton::clicked, this, [this] { BMailInviaClick(); });
}

void TFrm2PPx::ShowSupportAddress() { EMailA->setText(QString::fromStdString(FD().ContactMailAccount)); }

void TFrm2PPx::PutTextFirstInTabOrder() {
  setTabOrder(EMailTesto, EMailOggetto);
  setTabOrder(EMailOggetto, BMailInvia);
  setTabOrder(BMailInvia, EMailDa);
  firstInTabOrder_ = EMailTesto;
}

void TFrm2PPx::showEvent(QShowEvent* e) {
  // The focus is given as if reached by Tab, so the first field behaves as when the user tabs into
  // it.
  firstInTabOrder_->setFocus(Qt::TabFocusReason);
  QWidget::showEvent(e);
}

void TFrm2PPx::BMailInviaClick() {
  SupportMail mail;
  mail.lines = TextLines(EMailTesto->toPlainText().toStdString());
  // When the text yields no lines, the click does nothing: no message, and the window stays open.
  if (mail.lines.empty()) return;
  mail.senderName = EMailDa->text().toStdString();
  mail.subject = EMailOggetto->text().toStdString();
  // The busy cursor covers only the blocking send, and it is restored before any message box
  // appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // An empty result means the mail went; any other text is the reason it did not.
  const std::string why = SendSupportMail(mail);
  QApplication::restoreOverrideCursor();
  if (!why.empty()) {
    Beep();
    ShowErrorBox("Il messaggio non è stato inviato:\n\r" + why);
    return;
  }
  ShowPlainMessage("Il messaggio è stato inviato.");
  hide();
}

}  // namespace px
