#pragma once
// TDlg5P2 "Dlg5P2 Proprietà schema": the counts of the grid in work, its kind
// (black cells or bars) and the duplicate-word settings. Every change takes
// effect at once; OK and Cancel only close it.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace px {

class TDlg5P2 : public QDialog {
 public:
  explicit TDlg5P2(QWidget* parent = nullptr);
  ~TDlg5P2() override;

  // Program 1 reads its saved choices when its main window is first shown.
  void LeggiValDlg5P2();
  void SalvaValDlg5P2();

  // Fills the count labels from the grid in work.
  void FormShow();
  // The user chose a kind: shown at once; a grid's bars are dropped only
  // after a question, and a group's record never takes bars.
  void ChangeGridKind(bool bars);
  void CBCtrlParDupClick();
  void CBLetXParDupChange();
  void HelpBtnClick();

  QLabel* LNroRig;
  QLabel* LNroCol;
  QLabel* LNroCas;
  QLabel* LNroCasNere;
  QLabel* LNroParSch;
  QGroupBox* RadioGroup1;
  QRadioButton* RBCasNere;
  QRadioButton* RBFiletti;
  QGroupBox* GroupBox3;
  QCheckBox* CBCtrlParDup;
  QComboBox* CBLetXParDup;
  QComboBox* CBLungMinParDup;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The one instance, or nullptr before it is created.
TDlg5P2* Dlg5P2();

}  // namespace px
