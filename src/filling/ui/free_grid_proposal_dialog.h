#pragma once
// TDlg2P3 "Informazioni": a result of the free-grid run offered to the
// user. Its modal results: 6 yes, 7 no (also Esc and the close box), 12 the
// next grid of a group.
#include <QDialog>

class QLabel;
class QPushButton;

namespace px {

class TDlg2P3 : public QDialog {
 public:
  static constexpr int kYes = 6, kNo = 7, kNextGrid = 12;
  explicit TDlg2P3(QWidget* parent = nullptr);

  QLabel* Label1;
  QPushButton* YesBtn;
  QPushButton* NoBtn;
  QPushButton* BScheSuc;  // enabled by the engine's frame in a group run

 protected:
  void reject() override;
};


}  // namespace px
