#pragma once
// TDlg6P4 "Dlg6P4-Crea Archivi per Schema 1 [2/7]": steps 2, 4 and 6 of
// schema 1, the letters allowed by the across words.
#include "archive_builder/ui/job_dialog.h"

class QCheckBox;

namespace px {

class TDlg6P4 : public TOKBottomDlg {
 public:
  explicit TDlg6P4(QWidget* parent = nullptr);
  ~TDlg6P4() override;

  TFolderLabel* Label1;  // "Perc.FileI": folder X
  TFolderLabel* Label2;  // "Perc.FileIO": folder DS
  TFolderLabel* Label5;  // "Perc.FileO": folder DW
  QLabel* Label3;
  QLabel* Label4;
  QCheckBox* CBPassoPasso;
  QCheckBox* CBLetFis;
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;
};

TDlg6P4* Dlg6P4();

}  // namespace px
