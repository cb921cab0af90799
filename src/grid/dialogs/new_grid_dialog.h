#pragma once
// TDlgNewSch "Nuovo Schema": rows, columns and kind of a new grid. The
// program's new-grid command fills the two lists with the sizes it allows,
// shows the dialog and builds the empty grid from the answers. Creating the
// dialog at start-up runs the database check of every program.
#include <QDialog>
#include <string>

class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace px {

class TDlgNewSch : public QDialog {
 public:
  explicit TDlgNewSch(QWidget* parent = nullptr);
  ~TDlgNewSch() override;

  void FormCreate();
  void RBCasNereClick();
  void RBFilettiClick();
  void HelpBtnClick();
  // The error report of the start-up checks (program 1's word table too).
  bool InviaEMailDiErrore2(const std::string& Str, const std::string& Str2, const std::string& Str3,
                           const std::string& Str4, const std::string& codErr);

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QFrame* Bevel1;
  QFrame* Panel1;
  QComboBox* CBRigMax;
  QFrame* Panel2;
  QComboBox* CBColMax;
  QGroupBox* GBTipoSch;
  QRadioButton* RBCasNere;
  QRadioButton* RBFiletti;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The one instance, or nullptr before it is created.
TDlgNewSch* DlgNewSch();

}  // namespace px
