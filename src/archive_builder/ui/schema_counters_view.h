#pragma once
// TFrm3P4: the counters of the schema steps and of best words 2, the input
// files in hand and the file written. The steps set the group captions and
// the counters they use.
#include <array>
#include <string>

#include "archive_builder/ui/data_view.h"

class QListWidget;

namespace px {

class TFrm3P4 : public TDataView {
 public:
  explicit TFrm3P4(QWidget* parent = nullptr);
  ~TFrm3P4() override;

  // Label[1]..Label[14] (Label[2] is the file written, under "Nome File Out").
  std::array<QLabel*, 15> Label{};
  std::array<QGroupBox*, 7> GroupBox{};  // 1..6
  QListWidget* LBNomeFileI;              // under "Nome File In"
  // Label[1]..Label[14] take texts[1]..texts[14].
  void SetLabels(const std::array<std::string, 15>& texts);
};

TFrm3P4* Frm3P4();

}  // namespace px
