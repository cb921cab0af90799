#pragma once
// The windows of the search for n definitions: TDlg10P4, where the user
// chooses and orders up to ten slots, and TFrm13P4, whose pages hold the
// candidates still to try for each chosen slot.
#include <QDateTime>
#include <QDialog>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "grid/ui/editor/program_window_links.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace px {

struct WordSearchContext;

class TDlg10P4 : public QDialog, public NDefinitionDialogLink {
  Q_OBJECT
 public:
  explicit TDlg10P4(WordSearchContext& context, QWidget* parent = nullptr);
  ~TDlg10P4() override;

  QGroupBox *GBOrizz = nullptr, *GBVert = nullptr, *GroupBox1 = nullptr;
  QListWidget *LBNCOriz = nullptr, *LBNCVert = nullptr, *LBNCOV = nullptr;
  QPushButton *BCopyCasOr = nullptr, *BCopyCasVer = nullptr;
  QCheckBox* CBParCasuali = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Cancellalista = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

  void CaricaLBNCOrizVert();
  void CtrlSeLBNCOVInLBNCOrizLBNCVert();
  // Double click, ">" / "<", Insert, or a drop from the list.
  void CopyLabel(QListWidget* from);
  void LBNCOVKeyDown(int key);
  void CancellalistaClick();
  void ClearNDefinitionList() override;
  void ListClick(QListWidget* list);
  std::vector<std::string> Labels() const;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void done(int r) override;

 private:
  void Load();
  void Save() const;
  WordSearchContext& ctx_;
};

class TFrm13P4 : public QWidget {
 public:
  explicit TFrm13P4(WordSearchContext& context, QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;
  std::array<QWidget*, 10> TabSheet{};
  std::array<QListWidget*, 10> LBParOV{};
  QPushButton* OKBtn = nullptr;
  QLabel *LFTimerMM = nullptr, *LCtrPSInSch = nullptr, *LPosMax = nullptr;
  QTimer* Timer1 = nullptr;
  QDateTime Before;

  // One page per label, captioned "k) label".
  void InitFrm13P4(const std::vector<std::string>& labels);
  // ShowSlotCandidates: page depth + 1 shows the candidates.
  void ShowSlotCandidates(int depth, const std::vector<std::string>& words);
  // A candidate was taken from page depth + 1.
  void CandidateTaken(int depth, const std::string& word, int taken);
  void ShowReached(int reached, int slotCount);
  void Timer1Timer();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  WordSearchContext& ctx_;
  std::vector<std::string> labels_;
};

}  // namespace px
