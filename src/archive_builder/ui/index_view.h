#pragma once
// TFrm4P4: the counters of the index steps and of step 1 of schema 1, on two
// pages.
#include <array>

#include "archive_builder/ui/data_view.h"

class QTabWidget;

namespace px {

class TFrm4P4 : public TDataView {
 public:
  explicit TFrm4P4(QWidget* parent = nullptr);
  ~TFrm4P4() override;

  QTabWidget* PageControl1;
  // Per page p (1, 2): Labels[p][1..9] are Label1p2 .. Label9p2; labels 8 and
  // 9 sit in GroupBox1p2 and GroupBox2p2.
  std::array<std::array<QLabel*, 10>, 3> Labels{};
  std::array<std::array<QGroupBox*, 3>, 3> GroupBoxes{};
};

TFrm4P4* Frm4P4();

}  // namespace px
