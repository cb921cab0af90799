#pragma once
// TFrm3P3 "Frm3P3 - Dati Elab.": the progress of a free-grid run (grids
// read, results, time and its estimate, missing words and overlaps of the
// last attempt, the slots left without a word), and the two run settings
// "Schemi generati" and "Schemi elaborati" kept in "PAROLIX1.Ini".
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace px {

// The progress tick's figures. Counts that are not positive give no
// estimate (Valid false); a run without results estimates by grids alone.
struct FreeGridEstimate {
  std::string Elapsed;        // "hh.nn"
  bool Valid = false;
  std::string Remaining;      // "hh.nn.ss"
  int ByGrids = 0, ByResults = 0, Larger = 0;  // percentages
};
FreeGridEstimate EstimateFreeGridProgress(double elapsedSeconds, int64_t groupRecord,
                                          int64_t startNumber, int64_t groupCount,
                                          int64_t results, int64_t resultsWanted);

class TFrm3P3 : public QWidget {
 public:
  explicit TFrm3P3(QWidget* parent = nullptr);
  // Writes the two settings to settingsPath when one is set.
  ~TFrm3P3() override;
  std::string settingsPath;

  QGroupBox* GBSchLetti;
  QLabel* LCtrTMR;
  QProgressBar* ProgressBar2;
  QGroupBox* GBSchElab;
  QLabel* LNumSchRis;
  QSpinBox* SENumSchRisMax;
  QProgressBar* ProgressBar3;
  QGroupBox* GBTimer;
  QLabel* LFTimerMM;
  QGroupBox* GBTempResStim;
  QLabel* LTempResStim;
  QProgressBar* ProgressBar1;
  QGroupBox* GBSchElabErr;
  QLabel* LNumSchRisErr;
  QToolButton* SBApriSchErr;
  QGroupBox* GBParNoInArc;
  QLabel* LNPNPIA;
  QGroupBox* GBLetSovSch;
  QLabel* LNDLSDS;
  QPushButton* BScheSuc;
  QPushButton* BPiu;
  QGroupBox* GroupBox2;
  QListWidget* LBParNoArc;
  QGroupBox* GroupBox5;
  QLabel* LCtrScheGen;
  QSpinBox* SETotScheGen;
  QTimer* Timer1;

  // The two spin edits from the settings file; a key that is missing or
  // holds no number leaves its value.
  void Inizializza(const std::string& iniPath);
  // Writes the two values back; a key without a line is added.
  void SaveSettings(const std::string& iniPath);
  // At the start of every run.
  void Inizializza2();
  void BPiuClick();
  void Timer1Timer();
  // The run's counters the tick reads.
  void SetRunCounters(int64_t groupRecord, int64_t startNumber, int64_t groupCount,
                      int64_t results);
  // While a run lasts the error group is being written: it cannot be opened.
  void SetRunning(bool running);
  bool Running() const { return running_; }

  std::function<void()> onNextGrid;        // "Schema Succ."
  std::function<void()> onOpenErrorGroup;  // opens "PxGrSchOErr.pxs" in the editor
  std::function<void()> onClose;           // the main form's "Dati Elab." released
  std::function<void(int percent)> onProgressPercent;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  double before_ = 0;  // run start, seconds since the epoch
  int64_t groupRecord_ = 0, startNumber_ = 1, groupCount_ = 0, results_ = 0;
  bool expanded_ = false;
  bool running_ = false;
};


}  // namespace px
