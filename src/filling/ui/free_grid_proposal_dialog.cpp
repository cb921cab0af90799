/*
 * Builds the modal proposal dialog; exec returns kYes, kNo or kNextGrid, each set through done()
 * by its own button.
 */
#include "filling/ui/free_grid_proposal_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {
TDlg2P3::TDlg2P3(QWidget* parent) : QDialog(parent) {
  setObjectName("Dlg2P3");
  setWindowTitle("Informazioni");
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  Label1 = new QLabel(bevel);
  Label1->setWordWrap(true);
  auto* bl = new QVBoxLayout(bevel);
  bl->addWidget(Label1);
  YesBtn = new QPushButton("&Yes", this);
  NoBtn = new QPushButton("&No", this);
  BScheSuc = new QPushButton("&Schema Succ.", this);
  // Yes is the default button, so Enter accepts; the next-grid button stays off until a group run
  // enables it.
  YesBtn->setDefault(true);
  BScheSuc->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(YesBtn);
  buttons->addWidget(NoBtn);
  buttons->addWidget(BScheSuc);
  auto* top = new QVBoxLayout(this);
  top->addWidget(bevel);
  top->addLayout(buttons);
  connect(YesBtn, &QPushButton::clicked, this, [this] { done(kYes); });
  connect(NoBtn, &QPushButton::clicked, this, [this] { done(kNo); });
  connect(BScheSuc, &QPushButton::clicked, this, [this] { done(kNextGrid); });
  setMinimumWidth(306);
}

// Routing reject through done(kNo) keeps Esc and the close box from returning QDialog's own
// Rejected code.
void TDlg2P3::reject() { done(kNo); }

}  // namespace px
