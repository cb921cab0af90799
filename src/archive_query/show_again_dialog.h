#pragma once
// TDlgMostraAncora: the warning about a cell that no fitting word can fill,
// with the box that switches the warning off for the rest of the run.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace px {

class TDlgMostraAncora : public QDialog {
  Q_OBJECT

 public:
  explicit TDlgMostraAncora(QWidget* parent = nullptr);

  QLabel* Label1;
  QCheckBox* CBMostraAncora;  // "Non visualizzare più questo messaggio"
  QPushButton* OKBtn;
};

}  // namespace px
