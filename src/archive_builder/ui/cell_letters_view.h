#pragma once
// TFrm5P4: the letters possible per cell while a schema 1 step runs, painted
// by the running step's drawing (job values 7, 8, 9, 17).
#include "archive_builder/ui/data_view.h"

namespace px {

class TFrm5P4 : public TDataView {
 public:
  explicit TFrm5P4(QWidget* parent = nullptr);
  ~TFrm5P4() override;

  TDrawArea* Canvas;
};

TFrm5P4* Frm5P4();

}  // namespace px
