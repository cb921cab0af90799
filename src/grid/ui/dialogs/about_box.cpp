/*
 * Builds the about dialog: the program's icon beside its name in a larger bold font, its version
 * and a line of suite text, then a description of that program and a centred OK button that
 * accepts. The box built last is kept in a file-level pointer that AboutBox() returns, and the
 * destructor clears it only while it still points at that box.
 */
#include "grid/ui/dialogs/about_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/ui/dialogs/splash_window.h"

namespace px {
namespace {
// Set as the constructor's last step, so it names the most recently built box.
TAboutBox* g_aboutBox = nullptr;

// What the program of the box does.
const char* ProgramDescription(const std::string& programName) {
  if (programName == "Parolix 4")
    return "Costruisce gli archivi delle parole di uno schema\n"
           "e le tabelle che Parolix 1 usa per riempirlo.";
  if (programName == "Parolix 1")
    return "Riempie lo schema con le parole degli archivi:\n"
           "schema fisso, schema libero e parole per n definizioni.";
  if (programName == "Parolix 2")
    return "Cerca e inserisce le definizioni delle parole dello schema,\n"
           "stampa il cruciverba, lo fa risolvere a video\n"
           "e aggiorna gli archivi delle parole.";
  // Any other name leaves the Comments label empty.
  return "";
}
}  // namespace

TAboutBox* AboutBox() { return g_aboutBox; }

TAboutBox::~TAboutBox() {
  // A box destroyed after a newer one was built leaves the newer one registered.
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
  Comments = new QLabel(QString::fromUtf8(ProgramDescription(programName)), this);
  OKButton = new QPushButton("OK", this);
  OKButton->setDefault(true);

  auto* panel = new QGridLayout;
  // The icon spans the three text rows of column 1 and stays at their top.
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
  // The dialog takes the layout's size and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  g_aboutBox = this;
}

}  // namespace px
