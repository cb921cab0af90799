/*
 * Implements a link label and the uninstall dialog. TLinkLabel underlines itself while the mouse
 * is over it, runs onEnter as the mouse enters, and runs onClick on a left-button release inside
 * its area. The dialog lays out the explanation texts, the survey link and three buttons.
 * Disinstallare accepts and Uscire rejects, so the caller reads the choice from the dialog's
 * result. Help shows a notice built from the folder settings. The survey link forwards to
 * onSurvey, which the dialog's owner sets.
 */
#include "launcher/ui/uninstall_dialog.h"

#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/folders.h"
#include "platform/messages.h"

namespace px {

TLinkLabel::TLinkLabel(const QString& text, const QString& color, QWidget* parent) : QLabel(text, parent) {
  // Plain text, so any markup characters in a caption show as typed.
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  // Tracking delivers moves without a button held; mouseMoveEvent needs them to keep the underline
  // on.
  setMouseTracking(true);
  setStyleSheet("color: " + color + ";");
}

void TLinkLabel::SetUnderline(bool on) {
  QFont f = font();
  // Moves call this repeatedly, so the font is set only when the underline actually changes.
  if (f.underline() == on) return;
  f.setUnderline(on);
  setFont(f);
}

void TLinkLabel::enterEvent(QEnterEvent* e) {
  if (onEnter) onEnter();
  SetUnderline(true);
  QLabel::enterEvent(e);
}

void TLinkLabel::leaveEvent(QEvent* e) {
  SetUnderline(false);
  QLabel::leaveEvent(e);
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* e) {
  SetUnderline(true);
  e->accept();  // a move over a link is not a move over the window's surface
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e) {
  // The pointer must still be inside the label, so a drag off it before release does not count as
  // a click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
}

TDlg1PPx::TDlg1PPx(QWidget* parent) : QDialog(parent) {
  setObjectName("Dlg1PPx");
  setWindowTitle("Dlg1PPx - Parolix Disinstallare -");
  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);

  auto* heading = new QLabel("Disinstallare", Bevel1);
  QFont big = heading->font();
  // The heading gets twice the label's default point size.
  big.setPointSize(big.pointSize() * 2);
  heading->setFont(big);
  auto* survey = new QLabel("Sondaggio facoltativo:", Bevel1);
  QFont bold = survey->font();
  bold.setBold(true);
  survey->setFont(bold);
  auto* why = new QLabel(
      "State disinstallando in maniera permanente? Vi preghiamo di farci sapere perchè.", Bevel1);
  why->setWordWrap(true);
  auto* thanks = new QLabel("Il vostro contributo ci  aiuta a migliorare i nostri prodotti. Grazie!", Bevel1);
  LblSondaggio = new TLinkLabel("Sondaggio", "blue", Bevel1);
  LblSondaggio->setObjectName("LblSondaggio");
  // onSurvey is looked up at click time, so the launcher may set it after the dialog is built.
  LblSondaggio->onClick = [this] {
    if (onSurvey) onSurvey();
  };
  auto* remove = new QLabel(
      "Per rimuovere dal computer tutti i file di Parolix fare clic su Disinstallare. ", Bevel1);
  remove->setWordWrap(true);
  auto* note = new QLabel(
      "Nota: per trasferire le impostazioni su una versione di questo prodotto superiore, non "
      "disinstallare. Installare il nuovo prodotto sopra questo",
      Bevel1);
  note->setWordWrap(true);

  auto* body = new QVBoxLayout(Bevel1);
  body->addWidget(heading);
  body->addSpacing(8);
  body->addWidget(survey);
  body->addWidget(why);
  auto* thanksRow = new QHBoxLayout;
  thanksRow->addWidget(thanks);
  thanksRow->addWidget(LblSondaggio);
  thanksRow->addStretch();
  body->addLayout(thanksRow);
  body->addSpacing(12);
  body->addWidget(remove);
  body->addSpacing(8);
  body->addWidget(note);
  body->addStretch();

  CancelBtn = new QPushButton("Uscire", this);
  OKBtn = new QPushButton("Disinstallare", this);
  HelpBtn = new QPushButton("&Help", this);
  // As the default button, Disinstallare is what Enter presses.
  OKBtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CancelBtn);
  buttons->addWidget(OKBtn);
  buttons->addWidget(HelpBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Bevel1);
  top->addLayout(buttons);
  resize(508, 332);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The launcher has no help file: the help button says what the two
  // choices do, and where what the user made stays.
  connect(HelpBtn, &QPushButton::clicked, this, [] {
    // The folders are read from the settings at each click, so the notice shows the current paths.
    ShowNotice("Disinstallare rimuove i programmi di Parolix dal computer.\n\rGli schemi restano nella "
               "cartella Schemi dell'installazione:\n\r" + FD().SchemiFolder +
               "\n\rGli archivi e le definizioni restano nella cartella dei dati:\n\r" + FD().DataRoot +
               "\n\rUscire lascia Parolix com'è.");
  });
}

}  // namespace px

