#pragma once
// TDlg1P1 "Dlg1P1 - Elabora Schema fisso": the options of a fixed-grid run,
// shown before every run: the run kind, the partial area, the option flags,
// the display frequency, the sound and the rate of saved grids.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace px {

class TDlg1P1 : public QDialog {
 public:
  explicit TDlg1P1(QWidget* parent = nullptr);
  ~TDlg1P1() override;

  QGroupBox* GBTipoElab;
  QRadioButton* RBTE1;
  QRadioButton* RBTE2;
  QRadioButton* RBTE3;
  QRadioButton* RBTE4;
  QGroupBox* PrefixSuffix;
  QCheckBox* CBFlgPrefixOr;
  QCheckBox* CBFlgPrefixVer;
  QCheckBox* CBFlgSuffixVer;
  QGroupBox* GroupBox2;
  QRadioButton* RBFlgVocCons;
  QRadioButton* RBFlgLetFis;
  QCheckBox* CBFlgCtrlTot;
  QGroupBox* GroupBox4;
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;
  QCheckBox* CBCtrlGrSch;
  QGroupBox* GroupBox1;
  QRadioButton* RBAlta;
  QRadioButton* RBMedia;
  QRadioButton* RBBassa;
  QComboBox* CBScRigParzMin;
  QComboBox* CBSRMP;
  QComboBox* CBSchElabAlMin;
  QLabel* PRigMax;
  QLabel* PColMax;
  QComboBox* CBRigParzMin;
  QComboBox* CBRigParzMax;
  QComboBox* CBColParzMin;
  QComboBox* CBColParzMax;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Rows and columns of the grid, for the change rules of the area lists.
  int RigMax = 13;
  int ColMax = 13;

  // Reads RBTipoElab1 and RBTipoElab3 of "PAROLIX1.Ini".
  void LeggiValDlg1P1();
  // Writes them back (when the dialog goes).
  void SalvaValDlg1P1();

  // Prepares the dialog for a run of the grid given (its extent, whether a
  // group opened by "Apri" is in the editor, whether an archive code is
  // "DS"): the area lists, the options unchecked, the kind.
  struct Preparation {
    int RigMax = 0, ColMax = 0;
    int RigParzMin = 1, RigParzMax = 1, ColParzMin = 1, ColParzMax = 1;
    bool GroupOpened = false;  // caption "PxGrSch..." and FlgApriGrSch
    bool DownCodeOwn = false;  // down archive code "DS"
    bool AnyCodeOwn = false;   // either archive code "DS"
  };
  void Prepare(const Preparation& p);

  // The change rules, as when the user changes the control.
  void RBTE1Click();
  void RBTE2Click();
  void RBTE3Click();
  void CBRigParzMinChange();
  void CBRigParzMaxChange();
  void CBColParzMinChange();
  void CBColParzMaxChange();
  void CBFlgPrefixVerClick();
  void CBFlgPrefixOrSuffixVerClick();

  // The values the run takes on OK.
  int TipoElab() const;
  int Number(QComboBox* list) const;

  // The start-data window's spin edit follows the run kind.
  std::function<void(bool)> setGridCountEnabled;
  std::function<void(int)> showHelp;

 private:
  void Uncheck(QRadioButton* b);
};

TDlg1P1* Dlg1P1();

}  // namespace px
