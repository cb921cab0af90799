#pragma once
// TDlg2P4 "Dlg2P4-Crea Archivi Parole Troncate": the largest grid the
// truncated words are for and the mask lines that say how words are cut.
// Creating it writes the built-in mask lines as "PxMaskIn.txt" in the work
// folder; the file goes with the dialog.
#include "archive_builder/ui/job_dialog.h"
#include "grid/ui/editor/program_window_links.h"

class QComboBox;
class QPlainTextEdit;

namespace px {

class TDlg2P4 : public TOKBottomDlg, public TruncatedWordsDialogLink {
 public:
  explicit TDlg2P4(QWidget* parent = nullptr);
  ~TDlg2P4() override;

  void SetEMaxScheLXL(int value) override;
  std::string EMaxScheLXLText() const override;

  TFolderLabel* Label1;  // "Percorso File Input": folder X
  TFolderLabel* Label2;  // "Percorso File Output": folder Y
  QComboBox* EMaxScheLXL;  // "03".."35"
  QLabel* LMaxScheCol;
  QPlainTextEdit* Memo1;
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;

  std::string SRigaMask;
  int CtrPrecPiu = 0;
  int CtrSucPiu = 0;
  int CtrPiu = 0;

  // Reloads the memo from the mask file and fits its lines to the size chosen.
  void AdattaRigMemo1AMaxSch();
  // Another size chosen in EMaxScheLXL.
  void EMaxScheLXLChange();
  // The line under the caret becomes SRigaMask, with its counts as the hint.
  void Memo1Click();
  std::vector<std::string> MaskLines() const;
  int MaxGridSize() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::string maskPath_;
};

TDlg2P4* Dlg2P4();

}  // namespace px
