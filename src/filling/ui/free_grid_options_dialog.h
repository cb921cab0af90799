#pragma once
// TDlg1P3 "Dlg1P3 - Elabora schema libero": the options of a free-grid run,
// shown before every run.
#include <functional>
#include <string>

#include "archive_builder/ui/job_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace px {

class TDlg1P3 : public TOKBottomDlg {
 public:
  explicit TDlg1P3(QWidget* parent = nullptr);

  TFolderLabel* Label1;  // "PercFile1": the across archive folder
  TFolderLabel* Label2;  // "PercFile2": the down archive folder
  TFolderLabel* Label3;  // "PercFile3": the per-grid folder
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox3;
  QLabel* Label4;        // "Vinc.Input..: ..."
  QLabel* Label5;        // "Vinc.Output: ..."
  QGroupBox* GBElabora;
  QRadioButton* RBSchema;  // propose the results one by one
  QRadioButton* RBGrSche;  // collect them in "PxGrSchO.pxs"
  QRadioButton* RBSoundOn;
  QRadioButton* RBSoundOff;
  QCheckBox* CBFlgLetFis;
  QLabel* Label7;
  QComboBox* CBCtrTMR;     // the first grid of a group run, "%d di %d"
  QCheckBox* CBSalvaSchParErr;
  QLabel* LblNonElab;      // why OK is off, when it is

  // OK usable (text empty) or not, with the text that says why not and
  // what to do.
  void SetRefusal(const std::string& text);

  // Items "n di total" for n = 1..total (a single "1 di 1" for 0); the first selected.
  void InitCBCtrTMR(int totSche);
  // Both result modes usable only for a grid of the free-grid files.
  void CtrlTipoSchema(const std::string& editorCaption);
  void RBSchemaClick();
  void RBGrScheClick();
  // The group browser shows the chosen grid (set by the program).
  std::function<void(int index)> onCounterChange;
};


}  // namespace px
