/*
 * Provides the building blocks of the job parameter dialogs: a label that shortens a long path to
 * its width and shows it whole as a hint, and a dialog base with a bevelled body, OK/Cancel/help
 * buttons and helpers that add folder boxes, constraint labels and the sound choice. A spacer
 * under the buttons is resized on caption changes so that the title keeps its room.
 */
#include "archive_builder/ui/job_dialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "grid/program_host.h"
#include "grid/ui/dialogs/help_on_f1.h"
#include "platform/ui/caption_width.h"

namespace px {

TFolderLabel::TFolderLabel(QWidget* parent, int minimumWidth, Qt::TextElideMode mode)
    : QLabel(parent), mode_(mode) {
  setMouseTracking(true);
  setMinimumWidth(minimumWidth);
  // Plain text, so the characters of a path are never read as markup.
  setTextFormat(Qt::PlainText);
}

void TFolderLabel::SetCaption(const std::string& text) {
  caption_ = text;
  Elide();
}

void TFolderLabel::Elide() {
  const QString full = QString::fromStdString(caption_);
  // Elides against the current width but never below 40 pixels, so a label 25 pixels wide still
  // elides its text to 40.
  setText(fontMetrics().elidedText(full, mode_, std::max(40, width())));
}

void TFolderLabel::mouseMoveEvent(QMouseEvent* e) {
  // The hint is refreshed from the stored full caption, not from the elided text on show.
  setToolTip(QString::fromStdString(caption_));
  QLabel::mouseMoveEvent(e);
}

void TFolderLabel::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  // Each new width elides the stored caption again, so a wider label shows more of it.
  Elide();
}

TOKBottomDlg::TOKBottomDlg(const char* objectName, const char* caption, const char* okCaption,
                           int helpContext, QWidget* parent)
    : QDialog(parent), helpContext_(helpContext) {
  setObjectName(objectName);
  // Setting the title here already sends a change event before captionRoom_ exists, which is why
  // changeEvent checks it for null.
  setWindowTitle(caption);
  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  body_ = new QVBoxLayout(Bevel1);

  OKBtn = new QPushButton(okCaption, this);
  CancelBtn = new QPushButton("Ann&ulla", this);
  HelpBtn = new QPushButton("&?", this);
  // OK is the default button, so Enter accepts the dialog.
  OKBtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Bevel1);
  top->addLayout(buttons);
  // The step captions ("... per Schema 1 [1/7]") are longer than the
  // controls are wide: the dialog is never narrower than its caption.
  captionRoom_ = new QSpacerItem(CaptionWidth(this), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  top->addItem(captionRoom_);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TOKBottomDlg::HelpBtnClick() {
  // A negative help context leaves the button without effect.
  if (helpContext_ >= 0) Host().ShowHelpContext(helpContext_);
}

void TOKBottomDlg::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

QGroupBox* TOKBottomDlg::FolderBox(const char* groupCaption, TFolderLabel*& label, int labelMinimumWidth) {
  auto* box = new QGroupBox(groupCaption, Bevel1);
  // The label is handed back through the reference parameter; the box is returned without being
  // added to any layout.
  label = new TFolderLabel(box, labelMinimumWidth);
  auto* l = new QVBoxLayout(box);
  l->addWidget(label);
  return box;
}

QGroupBox* TOKBottomDlg::AddFolderBox(const char* groupCaption, TFolderLabel*& label) {
  QGroupBox* box = FolderBox(groupCaption, label);
  body_->addWidget(box);
  return box;
}

void TOKBottomDlg::AddConstraintLabels(QLabel*& input, QLabel*& output, const char* groupCaption) {
  input = new QLabel(Bevel1);
  output = new QLabel(Bevel1);
  if (groupCaption) {
    auto* box = new QGroupBox(groupCaption, Bevel1);
    auto* l = new QVBoxLayout(box);
    // With a group caption, the labels move from the bevel into the box.
    input->setParent(box);
    output->setParent(box);
    l->addWidget(input);
    l->addWidget(output);
    body_->addWidget(box);
  } else {
    body_->addWidget(input);
    body_->addWidget(output);
  }
}

QGroupBox* TOKBottomDlg::AddSoundBox(QRadioButton*& on, QRadioButton*& off) {
  auto* box = new QGroupBox("Suono", Bevel1);
  on = new QRadioButton("Si ", box);
  off = new QRadioButton("No ", box);
  // The box is returned unplaced, so the caller adds it to its own layout.
  off->setChecked(true);
  auto* l = new QHBoxLayout(box);
  l->addWidget(on);
  l->addWidget(off);
  l->addStretch();
  return box;
}

void TOKBottomDlg::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (!captionRoom_ || !ChangesCaptionWidth(e)) return;
  const int need = CaptionWidth(this);
  // Skips the relayout when the spacer already has the needed width.
  if (captionRoom_->sizeHint().width() == need) return;
  captionRoom_->changeSize(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Invalidating the layout makes it take up the spacer's new width.
  layout()->invalidate();
}

void TOKBottomDlg::closeEvent(QCloseEvent* e) {
  // The hook runs before the dialog's default close handling.
  if (onCloseBox) onCloseBox();
  QDialog::closeEvent(e);
}

}  // namespace px
