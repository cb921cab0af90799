#pragma once
// TDlgImpSche "Imposta schema": a rotation of the grid and the "?" marks of
// "PxSche0A.pxs", applied by the grid files to a grid they open ("Apri") or
// save ("Salva"). Created at program start; its choices last for the run.
#include <QDialog>

#include "grid/grid_rotation.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace px {

class TDlgImpSche : public QDialog {
 public:
  explicit TDlgImpSche(QWidget* parent = nullptr);
  ~TDlgImpSche() override;

  // Shows the dialog modally; Cancel puts back the boxes and the rotation
  // choice as they were.
  void Impostaschema();
  // Applies the current choices to CurrentGrid; changed tells whether the
  // grid was altered.
  void CtrlImpostazSchema(QObject* sender, int layOut, bool& changed, int layOutFirst,
                          int swapFirst);
  void HelpBtnClick();

  // The choices as the engine takes them.
  GridSettingsChoices Choices() const;

  QGroupBox* GroupBox1;
  QRadioButton* RB180AsseX;
  QRadioButton* RB180AsseY;
  QRadioButton* RB180AsseX180AsseY;
  QRadioButton* RB90Piano;
  QRadioButton* RB90Piano180AsseY;
  QRadioButton* RBNessuna;
  QCheckBox* CBApri;
  QCheckBox* CBSalva;
  QCheckBox* CBElimPuntInt;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
};

// The one instance, or nullptr before it is created.
TDlgImpSche* DlgImpSche();

}  // namespace px
