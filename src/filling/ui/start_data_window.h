#pragma once
// TFrm6P1 "Frm6P1-Dati Iniziali": the archive folders and the grid limits of
// a fixed-grid run, the number of grids to produce and the memory cap of the
// run's memos.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "archive_query/ui/processing_window_link.h"

class QLabel;
class QSpinBox;

namespace px {

class TFrm6P1 : public QWidget, public ProcessingWindowLink {
 public:
  explicit TFrm6P1(QWidget* parent = nullptr);
  ~TFrm6P1() override;

  QLabel* FPercFileX;
  QLabel* FPercFileY;
  QLabel* FMaxLP;
  QLabel* FColMax;
  QLabel* FRigMax;
  QLabel* FMaxIdX;
  QLabel* FMaxIdxV;
  QSpinBox* SECtrTMWMax;
  QLabel* LMemLib;
  QSpinBox* SEHeapMax;
  QLabel* Label17;

  // Reads SEHeapMaxMB and SECtrTMWMax of "PAROLIX1.Ini".
  void Inizializza();
  // The across and down archive folders (the archive folder dialog writes them).
  void ShowArchiveFolders(const std::string& x, const std::string& y) override;
  bool ProcessingWindowVisible() const override { return isVisible(); }
  // SEHeapMax changed to v: the cap never goes below what is held (bytes).
  void SEHeapMaxChange(int v);
  // What the memos hold now (bytes), for the rule above.
  std::function<int64_t()> allocatedBytes;
  // SECtrTMWMax changed: the options dialog's hint and the statistics
  // window's spin edit follow.
  std::function<void(int)> gridCountChanged;
  std::function<void()> onClosed;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool adjusting_ = false;
};

TFrm6P1* Frm6P1();

}  // namespace px
