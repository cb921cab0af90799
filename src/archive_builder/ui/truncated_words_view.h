#pragma once
// TFrm2P4 "Frm2P4-Crea Archivi Parole Troncate": the counters of the
// truncated-word job.
#include "archive_builder/ui/data_view.h"

class QProgressBar;

namespace px {
class TFolderLabel;
}

namespace px {

class TFrm2P4 : public TDataView {
 public:
  explicit TFrm2P4(QWidget* parent = nullptr);
  ~TFrm2P4() override;

  TFolderLabel* LRigaMask;
  TFolderLabel* LNomeFileI;
  TFolderLabel* LNomeFileO;
  QLabel* LLRecLI;
  QLabel* LLRecLO;
  QLabel* LPosSortI;
  QLabel* LPosSortO;
  QLabel* LPosRecI;
  QLabel* LCtrR;
  QLabel* LCtrW;
  QLabel* LCtrS;
  QLabel* LDimFileO;
  QLabel* LTotCtrR;
  QLabel* LTotCtrW;
  QLabel* LTotDimFileScr;
  QProgressBar* ProgressBar1;
};

TFrm2P4* Frm2P4();

}  // namespace px
