#pragma once
// TFrm12P4, the result window of the word searches: the ranking of the slot
// searched ("Parole incrociate"), every archive word that agrees with the
// slot's letters ("Tutte le parole"), the counters of the run; from it the
// user saves the lists or inserts words into the grid.
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "archive_query/best_word_search.h"
#include "grid/ui/editor/program_window_links.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace px {

struct WordSearchContext;

class TFrm12P4 : public QWidget, public SearchResultWindowLink {
  Q_OBJECT
 public:
  explicit TFrm12P4(WordSearchContext& context, QWidget* parent = nullptr);
  ~TFrm12P4() override;

  QTabWidget* PageControl1 = nullptr;
  QListWidget* LBParMigl1 = nullptr;  // "Parole incrociate"
  QListWidget* LBParTutte = nullptr;  // "Tutte le parole"
  QPushButton* BSalvaSuFile = nullptr;
  QPushButton* BInterrompi = nullptr;
  QPushButton* BChiudi = nullptr;
  QPushButton* BPiu = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // "Heap"
  QGroupBox* GroupBox2 = nullptr;  // "Timer"
  QGroupBox* GroupBox3 = nullptr;  // "Tot.parole migl."
  QGroupBox* GroupBox4 = nullptr;  // "Lungh.Par.Oriz." / "Lungh.Par.Vert."
  QGroupBox* GroupBox5 = nullptr;  // "Parole Lette"
  QGroupBox* GroupBox6 = nullptr;  // "Cas"
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* LHeap = nullptr;
  QLabel* LFTimerMM = nullptr;
  QLabel* LParLet = nullptr;
  QLabel* LNumCasSch = nullptr;
  QLabel* LParDup = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* MICopia = nullptr;
  QAction* MIOrdinaRighe = nullptr;
  QTimer* Timer1 = nullptr;

  bool FlgDoppioClick = false;
  std::string NroParOVSch;  // the slot label: the default name of "Salva su File"
  QDateTime Before;

  // Start of a search: first page, lists emptied, "Interrompi" enabled.
  void BeginSearch(const BestWordSlot& slot);
  // ShowListStats.
  void ShowListStats(const BestWordSlot& slot, const BestWordStats& stats);
  // A candidate accepted while the search runs.
  void AddAccepted(const std::string& word);
  // End of a search: the ranking and all words; the three lines of "nessuna
  // parola." when nothing was listed and noneLines is set.
  void ShowResults(const BestWordResult& result, bool noneLines);
  // End of any search, also a failed one.
  void EndSearch();

  // Handlers.
  void BInterrompiClick();
  void BPiuClick();
  void BChiudiClick();
  // The file dialog is skipped when a path is given (tests).
  void BSalvaSuFileClick(const std::string& path = std::string());
  void MIOrdinaRigheClick();
  void MICopiaClick();
  void LBParMigl1Click();
  void ListDblClick(QListWidget* list);
  void ListKeyDown(QListWidget* list, int key);
  void LBParMigl1EnterKey();
  // Inserts the selected ranked words one by one and leaves the least (in the
  // internal letter code) in the grid, with the letters of all recorded.
  void InsParoleSelUInSch(const std::string& SParola);
  void InsParoleSelUInSch() override { InsParoleSelUInSch(std::string()); }
  void Timer1Timer();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QListWidget* ActiveList() const;
  void UpdateCopy();
  // The accepted words not yet in the list: they go in together, a few
  // times a second and when the search ends.
  void FlushAccepted();
  WordSearchContext& ctx_;
  QStringList pendingAccepted_;
  QElapsedTimer pendingClock_;
};

}  // namespace px
