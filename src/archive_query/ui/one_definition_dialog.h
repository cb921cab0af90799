#pragma once
// TDlg7P4 "Cerca parole per 1 definizione": which slot to search (a row and
// first column across, a column and first row down), the span whose crossing
// counts are summed, the limits, the check level, step by step and saving.
#include <QDialog>
#include <string>

#include "archive_query/best_word_search.h"
#include "grid/ui/editor/program_window_links.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace px {

struct WordSearchContext;

class TDlg7P4 : public QDialog, public WordSearchDialogLink {
  Q_OBJECT
 public:
  explicit TDlg7P4(WordSearchContext& context, QWidget* parent = nullptr);
  ~TDlg7P4() override;

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // "Orizzo&ntali o Verticali"
  QWidget* TabSheet3 = nullptr;  // "O&rizzontali"
  QWidget* TabSheet2 = nullptr;  // "&Verticali"
  QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QRadioButton* RBParOr = nullptr;
  QRadioButton* RBParVr = nullptr;
  QCheckBox* CBPassoPasso = nullptr;
  QCheckBox* CBSavePar = nullptr;
  QGroupBox* GBControllo = nullptr;
  QRadioButton *RBAlto = nullptr, *RBMedio = nullptr, *RBBasso = nullptr;
  QComboBox *CBRigRif = nullptr, *CBColIPO = nullptr, *CBPosInCtrOr = nullptr, *CBPosFiCtrOr = nullptr;
  QLineEdit *EMinParVr = nullptr, *ENParMaxOr = nullptr;
  QComboBox *CBColRif = nullptr, *CBRigIPV = nullptr, *CBPosInCtrVr = nullptr, *CBPosFiCtrVr = nullptr;
  QLineEdit *EMinParOr = nullptr, *ENParMaxVr = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

  // The command's prefill from the grid and the cell (grid row, column).
  void Prefill(int row, int col);
  // The check level chosen.
  WordCheckLevel Level() const;
  // OK: the settings of the slot chosen (its first cell looked up).
  BestWordSettings Settings() const;
  // After "&OK": the first column (across) or row (down) of the slot chosen.
  void ShowSlotStart(const BestWordSlot& slot);
  // Whether the dialog names this slot: across, the row at processing
  // position reference and first column first; down, column reference and
  // the row at processing position first.
  bool NamesSlot(bool across, int reference, int first) const;
  bool WordSearchSlotMatches(bool across, int reference, int first) override {
    return NamesSlot(across, reference, first);
  }

  void RBParOrClick();
  void RBParVrClick();
  void CBRigRifChange();
  void CBColRifChange();
  void OKBtnEnter();
  void HelpBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void done(int r) override;

 private:
  WordSearchContext& ctx_;
  bool prefilling_ = false;
};

}  // namespace px
