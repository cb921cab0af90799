#pragma once
// TFrm6P4: the words kept per across word of each row ("Orizzontali", job
// values 7, 8, 9, 17) and per down word of each column ("Verticali", 8, 9,
// 17, 18), painted by the running step's drawings.
#include <QImage>

#include "archive_builder/ui/data_view.h"

class QTabWidget;

namespace px {

class TFrm6P4 : public TDataView {
 public:
  explicit TFrm6P4(QWidget* parent = nullptr);
  ~TFrm6P4() override;

  QTabWidget* PageControl1;
  TDrawArea* Image1;  // "Orizzontali"
  TDrawArea* Image2;  // "Verticali"
  QImage BitMap;
};

TFrm6P4* Frm6P4();

}  // namespace px
