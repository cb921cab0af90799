#pragma once
// TFrm5P1 "Frm5P1-Statistica": the progress of a fixed-grid run (grids done,
// time, estimate, words placed, memory of the memos), the switches of the
// three memos, the number of grids wanted and the list of duplicate words.
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace px {

struct FillProgress;

class TFrm5P1 : public QWidget {
 public:
  explicit TFrm5P1(QWidget* parent = nullptr);
  ~TFrm5P1() override;

  QLabel* LMemLib;
  QLabel* LNrSchElab;
  QSpinBox* SECtrTMWMax;
  QLabel* LblCtrTMWMax;
  QLabel* LFTimerMM;
  QGroupBox* GBTempResStim;
  QLabel* LTempResStim;
  QProgressBar* ProgressBar1;
  QComboBox* CBParDup;
  QPushButton* BCtrlParDup;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label6;  // letter tries: cell
  QLabel* Label5;  // node count ":<<"
  QLabel* Label16;  // hit rate
  QCheckBox* CBAbilita1;
  QCheckBox* CBAzzera1;
  QCheckBox* CBPrecarica;
  QLabel* Label8;
  QLabel* Label7;  // node count ":<>"
  QCheckBox* CBAbilita2;
  QCheckBox* CBAzzera2;
  QLabel* Label10;
  QLabel* Label9;  // node count ":><"
  QLabel* Label15;
  QCheckBox* CBAbilita3;
  QCheckBox* CBAzzera3;
  QCheckBox* CBZero;
  QPushButton* BPiu;
  QGroupBox* Details;
  QLabel* Label14;
  QLabel* LPxOrdLet;
  QLabel* FCtrMatrStam;
  QLabel* FHeap;
  QLabel* Label11;
  QLabel* Label4;
  QLabel* LFHD;
  QTimer* Timer1;  // the minute tick of a run

  bool StatoFrm5P1Minimized = true;
  int NrParMax = 0;  // 0 with "Nessuna parola in coda", else 65535
  QDateTime Before;

  // Reads CBAbilita1, CBPrecarica, CBAbilita3 and CBZero of "PAROLIX1.Ini".
  void Inizializza();
  // At the start of every run.
  void Inizializza2();
  void Abilita();
  void Disabilita();
  void AggFCtrMatrStam();
  // The minute tick: elapsed and remaining time, words of the last minute,
  // the percentage in the main window's caption.
  void Timer1Timer();
  // The closing sequence's tick: the run's figures at its end. Nothing
  // remains to wait for; a run that ended by itself made every grid it
  // could, a stopped one the share it made.
  void ShowRunEndFigures(bool stopped);
  // StampaStatist: the run's counters (the details only when shown).
  void StampaStatist(const FillProgress& p);
  // The node counts of the three memos and the last cell each could not
  // store at the cap.
  void ShowMemoNodes(const FillProgress& p);
  bool DetailsShown() const;
  void BPiuClick();
  // LFHD: an archive read ("HDR", "HDP", "HDS") shows at once and stays at
  // least kDiskMarkHoldMs before the mark of a finished read ("=_=", "_-_")
  // replaces it: a read takes far less than a repaint, and a mark set and
  // taken back between two paints would never be seen.
  static constexpr int kDiskMarkHoldMs = 300;
  void ShowDiskActivityMark(const std::string& mark);

  // The main window's caption and "Dati Elab." (set by the program).
  std::function<void(const std::string&)> setMainCaption;
  std::function<void()> onClosed;
  // BCtrlParDup: the duplicate check of the editor's grid.
  std::function<void()> checkDuplicates;
  // SECtrTMWMax changed: the start-data window follows.
  std::function<void(int)> gridCountChanged;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void FitHeight();
  QTimer* diskMarkHold_;
  QElapsedTimer diskMarkShown_;
  QString diskMarkIdle_;  // the finished read's mark, shown when the hold ends
  bool diskMarkIdlePending_ = false;
};

TFrm5P1* Frm5P1();

// Tight margins in the window's group boxes: program 1's small windows show
// many values in little room.
void CompactGroupBoxes(QWidget* window);

}  // namespace px
