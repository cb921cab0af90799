#pragma once
// TFrm4P2: the progress of program 2's archive upkeep, one page per step:
// "Frm7P2[1/2]" (work files of a word list), "Frm4P2[2/2]" (the merge into
// the archives), "Frm5P2[1/3]".."Frm5P2[3/3]" (the index tables). Each
// update shows the step's page with the files and counts of the file just
// done, after a beep when the sound option is on.
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "definitions/archive_upkeep_job.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace px {

class TFrm4P2 : public QWidget {
 public:
  explicit TFrm4P2(QWidget* parent = nullptr);

  struct Page {
    QWidget* TabSheet = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // "NomeFileO", "NomeFileIO" or "NomeFileI"
    QLabel* LPerc1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;  // absent on "Frm7P2[1/2]"
    QLabel* LPerc2 = nullptr;
    std::vector<QLabel*> counters;
  };
  QTabWidget* PageControl1 = nullptr;
  std::array<Page, 5> pages;

  // TDlg4P4.RBSoundOn: a beep before each update.
  bool soundOn = false;
  // The main window releases SBDatiElab and unchecks MIDatiElab.
  std::function<void()> onClose;

  // The page of a step (0..4).
  static int PageOf(ArchiveUpkeepStep step);
  // The step's page in front, as the step begins: a step with no file to
  // report (no flagged length of its range) still shows that it ran.
  void ShowStep(ArchiveUpkeepStep step);
  void ShowProgress(const ArchiveUpkeepProgress& progress);

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace px
