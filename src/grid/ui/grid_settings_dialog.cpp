/*
 * Builds the modal "Imposta schema" dialog and links it to the shared settings that ImpSche()
 * returns. Ticking or unticking the Apri and Salva boxes updates that object's CBApri and CBSalva
 * flags. Its CtrlImpostazSchema callback runs the engine with whatever choices the dialog shows at
 * that moment. The last dialog constructed becomes the one that DlgImpSche() returns, and its
 * destructor removes that link again. Impostaschema shows the dialog and puts everything back on
 * Cancel, and Choices turns the radio buttons into the engine's rotation code.
 */
#include "grid/ui/grid_settings_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "grid/grid_text_file.h"
#include "grid/program_host.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {
// The constructor always sets this to itself. The destructor clears it only while it still points
// at that dialog, so destroying an older dialog leaves a newer one registered.
TDlgImpSche* g_dialog = nullptr;
constexpr int kHelpContext = 16;
}  // namespace

TDlgImpSche* DlgImpSche() { return g_dialog; }

TDlgImpSche::TDlgImpSche(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgImpSche"));
  setWindowTitle(QStringLiteral("Imposta schema"));
  setModal(true);

  GroupBox1 = new QGroupBox(QStringLiteral("Rotazione schema"), this);
  RB180AsseX = new QRadioButton(QStringLiteral("180° Asse &X"), GroupBox1);
  RB180AsseY = new QRadioButton(QStringLiteral("180° Asse &Y"), GroupBox1);
  RB180AsseX180AsseY = new QRadioButton(QStringLiteral("180° &Asse X + 180° Asse Y"), GroupBox1);
  RB90Piano = new QRadioButton(QStringLiteral("90° &Piano"), GroupBox1);
  RB90Piano180AsseY = new QRadioButton(QStringLiteral("90° Pia&no + 180° Asse Y"), GroupBox1);
  RBNessuna = new QRadioButton(QStringLiteral("&Nessuna"), GroupBox1);
  // RBNessuna starts checked, so Choices() leaves Rotation at the GridSettingsChoices default
  // until the user picks another rotation.
  RBNessuna->setChecked(true);
  auto* radios = new QVBoxLayout(GroupBox1);
  for (QRadioButton* rb :
       {RB180AsseX, RB180AsseY, RB180AsseX180AsseY, RB90Piano, RB90Piano180AsseY, RBNessuna})
    radios->addWidget(rb);

  CBApri = new QCheckBox(QStringLiteral("Ap&ri"), this);
  CBSalva = new QCheckBox(QStringLiteral("&Salva"), this);
  CBElimPuntInt = new QCheckBox(QStringLiteral("&Elimina e\\o Inserisci '?' "), this);

  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  HelpBtn = new QPushButton(QStringLiteral("&?"), this);
  OKBtn->setDefault(true);

  auto* boxes = new QVBoxLayout;
  boxes->addWidget(CBApri);
  boxes->addWidget(CBSalva);
  boxes->addWidget(CBElimPuntInt);
  boxes->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(GroupBox1);
  top->addLayout(boxes);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

  // The grid files read the two boxes and call the routine through ImpSche().
  connect(CBApri, &QCheckBox::toggled, this, [](bool on) { ImpSche().CBApri = on; });
  connect(CBSalva, &QCheckBox::toggled, this, [](bool on) { ImpSche().CBSalva = on; });
  // Seeds the shared flags from the boxes' starting state, because the toggled connections above
  // only report later changes.
  ImpSche().CBApri = CBApri->isChecked();
  ImpSche().CBSalva = CBSalva->isChecked();
  // A mode of 0 (opening) becomes layOut 0 and any other mode becomes 1; the layOutFirst and
  // swapFirst arguments are always 0 and 1.
  ImpSche().CtrlImpostazSchema = [this](int mode) {
    bool changed = false;
    // Opening: the reader's caller lays the grid out afterwards. Saving: the
    // editor shows the grid as it is written.
    CtrlImpostazSchema(nullptr, mode == 0 ? 0 : 1, changed, 0, 1);
    return changed;
  };
  g_dialog = this;
}

TDlgImpSche::~TDlgImpSche() {
  // Clearing the callback stops the grid files from calling this destroyed dialog through the
  // lambda's captured this.
  if (g_dialog == this) {
    g_dialog = nullptr;
    ImpSche().CtrlImpostazSchema = nullptr;
    ImpSche().CBApri = false;
    ImpSche().CBSalva = false;
  }
}

GridSettingsChoices TDlgImpSche::Choices() const {
  GridSettingsChoices c;
  c.ElimPuntInt = CBElimPuntInt->isChecked();
  // Only the first checked radio in this chain counts; with RBNessuna checked no branch matches
  // and Rotation keeps its default.
  if (RB180AsseX->isChecked()) c.Rotation = '1';
  else if (RB180AsseY->isChecked()) c.Rotation = '2';
  else if (RB180AsseX180AsseY->isChecked()) c.Rotation = '3';
  else if (RB90Piano->isChecked()) c.Rotation = '6';
  else if (RB90Piano180AsseY->isChecked()) c.Rotation = '4';
  return c;
}

void TDlgImpSche::Impostaschema() {
  const std::array<QAbstractButton*, 8> controls = {
      CBApri, CBSalva, RB180AsseX, RB180AsseY, RB180AsseX180AsseY, RB90Piano, RB90Piano180AsseY,
      RBNessuna};
  std::array<bool, 8> kept{};
  for (size_t i = 0; i < controls.size(); ++i) kept[i] = controls[i]->isChecked();
  if (exec() == QDialog::Accepted) return;
  // The radios in one group exclude each other, so checking the one that was checked again
  // unchecks the user's new pick. setChecked(true) cannot untick a box, which is why the two boxes
  // are then set explicitly. Their toggled signals also restore ImpSche()'s flags.
  for (size_t i = 0; i < controls.size(); ++i)
    if (kept[i]) controls[i]->setChecked(true);
  CBApri->setChecked(kept[0]);
  CBSalva->setChecked(kept[1]);
}

void TDlgImpSche::CtrlImpostazSchema(QObject* /*sender*/, int layOut, bool& changed,
                                     int layOutFirst, int swapFirst) {
  // The choices are read at call time, so a grid opened or saved later uses whatever the dialog
  // shows then; the sender is ignored.
  px::CtrlImpostazSchema(Choices(), layOut, changed, layOutFirst, swapFirst);
}

void TDlgImpSche::HelpBtnClick() { Host().ShowHelpContext(kHelpContext); }

}  // namespace px
