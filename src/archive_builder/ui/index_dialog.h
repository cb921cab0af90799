#pragma once
// TDlg3P4 "Dlg3P4-Crea Indice Archivi per Schema [1/2]": the first row of the
// filled part from which the grid archive index is built.
#include "archive_builder/ui/job_dialog.h"

class QComboBox;

namespace px {

class TDlg3P4 : public TOKBottomDlg {
 public:
  explicit TDlg3P4(QWidget* parent = nullptr);
  ~TDlg3P4() override;

  TFolderLabel* Label1;  // "Perc.FileI": folder X
  TFolderLabel* Label2;  // "Perc.FileO": folder Y
  QLabel* Label3;
  QLabel* Label4;
  QLabel* LRigParzMin;      // the panel's caption "RigParzMin(1÷" RigMax ").:"
  QComboBox* CBRigParzMin;  // "1".."RigMax"

  // Fills the list with 1..rows, chooses "1" and sets the panel's caption.
  void Prepare(int rows);
  int ChosenRow() const;
};

TDlg3P4* Dlg3P4();

}  // namespace px
