#pragma once
// TFrm3P1 "Frm3P1 - Dati Iniziali": how many words of each length the across
// and the down archive folders hold. CountArchiveWords writes the counts;
// the archive folder dialog writes the page captions and headings.
#include <QWidget>
#include <array>

#include "archive_query/archive_open.h"

class QLabel;

namespace px {

class MultiRowTabWidget;

class TFrm3P1 : public QWidget, public StartDataLink {
 public:
  explicit TFrm3P1(QWidget* parent = nullptr);
  ~TFrm3P1() override;

  void FormCreate();
  // The fixed size: within 196-240 by 205-355 pixels, as high as the tab
  // lines of the present captions need.
  void FitSize();
  // Shows a page: 0 the across counts (TabSheet1), 1 the down counts.
  void ShowPage(int page);
  void ShowArchiveWordCounts(const ArchiveWordCountTexts& texts) override;

  // Tabs on several lines: both captions show whole in the narrow window.
  MultiRowTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QLabel* LIntColX;
  QLabel* LIntColY;
  // Indexed by word length 1..35.
  std::array<QLabel*, 36> LabelX{};
  std::array<QLabel*, 36> TotParX{};
  std::array<QLabel*, 36> LabelY{};
  std::array<QLabel*, 36> TotParY{};
  QLabel* LTotGenPX;
  QLabel* FCtrRTX;
  QLabel* LTotGenPY;
  QLabel* FCtrRTY;

 protected:
  // FormClose: the window is hidden and "Dati Iniz." unticked.
  void closeEvent(QCloseEvent* e) override;
};

// The one instance, or nullptr before it is created.
TFrm3P1* Frm3P1();

}  // namespace px
