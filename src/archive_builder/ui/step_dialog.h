#pragma once
// TDlg4P4: the step dialog that program 4's multi-step jobs and program 2's
// archive upkeep share. The caller sets the caption, the two folder boxes'
// captions and the constraint texts.
#include "archive_builder/ui/job_dialog.h"

class QCheckBox;
class QGroupBox;

namespace px {

// What a caller shows in the step dialog.
struct StepDialogTexts {
  std::string caption;
  std::string firstBox, firstFolder;    // GroupBox1 and Label1
  std::string secondBox, secondFolder;  // GroupBox2 and Label2
  std::string input, output;            // Label3 and Label4
};

class TDlg4P4 : public TOKBottomDlg {
 public:
  explicit TDlg4P4(QWidget* parent = nullptr);
  ~TDlg4P4() override;

  QGroupBox* GroupBox1;  // "PercFile1"
  QGroupBox* GroupBox2;  // "PercFile2"
  TFolderLabel* Label1;
  TFolderLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QCheckBox* CBPassoPasso;
  QCheckBox* CBOrdRigSchLunParDecr;
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;

  // Sets the caption, the folder boxes and the constraints; "Passo Passo"
  // unticked.
  void Prepare(const StepDialogTexts& t);
  // The help context of the caption, -1 for a caption without help.
  static int HelpContextOfCaption(const std::string& caption);
  void HelpBtnClick() override;
};

TDlg4P4* Dlg4P4();

}  // namespace px
