#pragma once
// TDlgNewSch "Nuovo Schema": rows, columns and kind of a new grid. The
// program's new-grid command fills the two lists with the sizes it allows,
// shows the dialog and builds the empty grid from the answers. Creating the
// dialog at start-up runs the database check of every program.
#include <QDialog>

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

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool keptKind_ = false;  // the grid in work's kind when the dialog showed
};

// The one instance, or nullptr before it is created.
TDlgNewSch* DlgNewSch();

}  // namespace px
