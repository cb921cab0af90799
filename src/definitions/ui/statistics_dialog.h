#pragma once
// TDlg3P2, "Dlg3P2-Statistica": the statistics of the definitions table in a
// fixed-pitch list, the totals line selected.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QLabel;

namespace px {

class TDlg3P2 : public QDialog {
 public:
  TDlg3P2(const std::vector<std::string>& lines, QWidget* parent = nullptr);
  QListWidget* LBCtrPar = nullptr;
  QLabel* Panel1 = nullptr;
};

}  // namespace px
