#pragma once
// TDlgMostraAncora: the warning about a cell that no fitting word can fill,
// with the box that switches the warning off for the rest of the run.
#include <QDialog>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace px {

class TDlgMostraAncora : public QDialog {
  Q_OBJECT

 public:
  explicit TDlgMostraAncora(QWidget* parent = nullptr);

  QFrame* Bevel1;  // frames the message and the box
  QLabel* Label1;
  QCheckBox* CBMostraAncora;  // "Non visualizzare più questo messaggio"
  QPushButton* OKBtn;
};

// The modal warning with its label text (through the message layer when a
// responder answers or no widgets run); windows pass it to the cell letter
// scan as its empty-cell warning.
void ShowEmptyCellWarning(const std::string& label);

}  // namespace px
