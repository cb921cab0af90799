#pragma once
// TDlg0P4: the parameters of "Cerca Parole Migliori 2".
#include "archive_builder/ui/job_dialog.h"

class QComboBox;

namespace px {

class TDlg0P4 : public TOKBottomDlg {
 public:
  explicit TDlg0P4(QWidget* parent = nullptr);
  ~TDlg0P4() override;

  TFolderLabel* Label1;  // "Perc.FileI": folder Y
  TFolderLabel* Label2;  // "Perc.FileO": folder DS
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* CBPercParMigl;  // "1".."99"

  // The chosen percentage of best down words.
  double Percentage() const;
};

TDlg0P4* Dlg0P4();

}  // namespace px
