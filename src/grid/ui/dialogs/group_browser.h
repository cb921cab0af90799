#pragma once
// TDlgApriGrSch "Apri schema": the borderless toolbar docked under the grid
// editor that steps through the grids of an open grid-group file, showing
// one at a time in the editor. Its counters (CtrTMR, PiuOMenoUno, TotSche)
// are in GroupState() (grid/grid_group_file.h).
#include <QWidget>
#include <set>

#include "grid/ui/editor/group_toolbar_link.h"

class QComboBox;
class QPushButton;

namespace px {

class TDlgApriGrSch : public QWidget, public GroupToolbarLink {
 public:
  explicit TDlgApriGrSch(QWidget* parent = nullptr);
  ~TDlgApriGrSch() override;

  QPushButton* BSchePrec;  // "In&dietro"
  QComboBox* CBCtrTMR;     // "n di N", one item per grid of the group
  QPushButton* BScheSuc;   // "&Avanti"

  // Fills the counter list from TotSche and selects the first item.
  void InitCBCtrTMR();
  // Shows record CtrTMR; with Sw 0 the shown grid's changes are offered for
  // saving first, into the record on screen.
  void LeggiGrSche(int Sw) override;
  // Enables the running program's open, new and run commands.
  void CtrlProgettoEAbil() override;
  void ChiudiFileGrSch() override;
  // sender: the control that changed the counter; only the list itself
  // shows the chosen record.
  void CBCtrTMRChange(QObject* sender);
  void BScheSucClick();
  void BSchePrecClick();

  // GroupToolbarLink
  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  int Height() const override;
  int Width() const override { return width(); }
  void MoveTo(int left, int top) override;
  void SetButtons(bool back, bool next) override;
  void SetCounterText(const std::string& text) override;
  void SetJobGoing(bool going) override;

  // The record on screen (-1 when none).
  int ShownRecord() const { return shown_; }

 protected:
  // Closed by the window manager (Alt+F4): the open, new and run commands
  // that the open group holds back come back, as the toolbar is gone.
  void closeEvent(QCloseEvent* e) override;

 private:
  void Step(int direction);
  void UpdateButtons(bool beep);
  void SelectItem(int record);

  int shown_ = -1;
  bool jobGoing_ = false;
  std::set<int> refused_;  // records of the open group the reader refused
};

// The one instance, or nullptr before it is created.
TDlgApriGrSch* DlgApriGrSch();

}  // namespace px
