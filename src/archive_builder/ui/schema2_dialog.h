#pragma once
// TDlg1P4 "Dlg1P4-Crea Archivi per Schema 2": the parameters of the grid
// archives made from the groups of truncated-word files.
#include "archive_builder/ui/job_dialog.h"

class QCheckBox;

namespace px {

class TDlg1P4 : public TOKBottomDlg {
 public:
  explicit TDlg1P4(QWidget* parent = nullptr);
  ~TDlg1P4() override;

  TFolderLabel* Label1;  // "Perc. FileIOX": folder X
  TFolderLabel* Label2;  // "Perc. FileIOY": folder Y
  TFolderLabel* Label3;  // "Perc. FileO": folder DS
  TFolderLabel* Label7;  // "Perc. FileIO": folder DW
  QLabel* Label4;        // "Vinc.Input....: ..."
  QLabel* Label5;        // "Vinc.Output.: ..."
  QLabel* Label6;        // "Max Lung. Parole: 35 "
  QLabel* Label8;        // "Max Gruppo FileI: 30 "
  QCheckBox* CBSoloNomiFile;
  QCheckBox* CBSoloNomiFileLMax;
  QCheckBox* CBFlgLetFis;
  QCheckBox* CBOrdRigSchLunParDecr;
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;

  // The boxes exclude one another (run by their clicks, and by ticking from
  // code, as a click does).
  void CBSoloNomiFileClick();
  void CBSoloNomiFileLMaxClick();
  void CBFlgLetFisClick();
};

TDlg1P4* Dlg1P4();

}  // namespace px
