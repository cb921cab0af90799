#pragma once
// TDlg5P4 "Dlg5P4-Crea Archivi per Schema 1 [1/7]": step 1 of schema 1, the
// best letters per cell.
#include "archive_builder/ui/job_dialog.h"

class QCheckBox;

namespace px {

class TDlg5P4 : public TOKBottomDlg {
 public:
  explicit TDlg5P4(QWidget* parent = nullptr);
  ~TDlg5P4() override;

  TFolderLabel* Label1;  // "Perc.FileI": folder X
  TFolderLabel* Label2;  // "Perc.FileIO": folder DS
  QLabel* Label3;
  QLabel* Label4;
  QCheckBox* CBPassoPasso;
  QCheckBox* CBFlgVocCons;
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;
};

TDlg5P4* Dlg5P4();

}  // namespace px
