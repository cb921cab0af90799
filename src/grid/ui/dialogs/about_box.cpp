#include "grid/ui/dialogs/about_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/ui/dialogs/splash_window.h"

namespace px {
namespace {
TAboutBox* g_aboutBox = nullptr;
}

TAboutBox* AboutBox() { return g_aboutBox; }

TAboutBox::~TAboutBox() {
  if (g_aboutBox == this) g_aboutBox = nullptr;
}

TAboutBox::TAboutBox(const std::string& programName, QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("Informazioni su");
  ProgramIcon = new QLabel(this);
  ProgramIcon->setPixmap(SuitePicture(14));
  ProductName = new QLabel(QString::fromStdString(programName), this);
  QFont f = ProductName->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  ProductName->setFont(f);
  Version = new QLabel(QString("Versione %1").arg(kSuiteVersion), this);
  Copyright = new QLabel("Parolix - programmi per cruciverba", this);
  Comments = new QLabel(
      "Costruisce gli archivi delle parole di uno schema\n"
      "e le tabelle che Parolix 1 usa per riempirlo.",
      this);
  OKButton = new QPushButton("OK", this);
  OKButton->setDefault(true);

  auto* panel = new QGridLayout;
  panel->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
  panel->addWidget(ProductName, 0, 1);
  panel->addWidget(Version, 1, 1);
  panel->addWidget(Copyright, 2, 1);
  panel->setHorizontalSpacing(16);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addStretch();
  auto* top = new QVBoxLayout(this);
  top->addLayout(panel);
  top->addWidget(Comments);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  g_aboutBox = this;
}

}  // namespace px
