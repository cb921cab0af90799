#pragma once
// TFrm14P4 "Frm14P4-Output": the steps of a multi-step job, one line each.
// The jobs show it; "Fine" hides it.
#include <string>

#include "archive_builder/ui/data_view.h"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace px {

class TFrm14P4 : public TDataView {
 public:
  explicit TFrm14P4(QWidget* parent = nullptr);
  ~TFrm14P4() override;

  QTabWidget* PageControl1;
  QListWidget* LBNomeElab;
  QPushButton* BChiudi;  // "&Fine"

  // Shows the window with an empty list and "Fine" disabled.
  void StartJob();
  void AddLine(const std::string& line);
  // "Elaborazione terminata con successo." and Finished().
  void EndJob();
  // The job is over: "Fine" enabled, the list in front.
  void Finished();
  std::string LineAt(int i) const;
  int LineCount() const;

 protected:
  // Return and Enter press the default button "Fine" from anywhere in the
  // window, as in a dialog.
  void keyPressEvent(QKeyEvent* e) override;
};

TFrm14P4* Frm14P4();

}  // namespace px
