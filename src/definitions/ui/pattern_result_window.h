#pragma once
// TFrm6P2 "Frm6P2 -Lista Parole-": the words of the archive search by
// letter pattern, sorted, with the counters of the run; the words can be
// saved to a file, copied, deleted from the list and dragged to other lists
// of the program (and dropped here from them).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;

namespace px {

class TFrm6P2 : public QWidget {
 public:
  explicit TFrm6P2(QWidget* parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  QWidget* Panel1 = nullptr;  // the list's panel, off while a search runs
  QLabel* LParTrov = nullptr;
  QLabel* LCtrR = nullptr;
  QPushButton* BInterrompi = nullptr;
  QPushButton* BSalvaSuFile = nullptr;
  QPushButton* BChiudi = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* MICopia = nullptr;

  bool FlgInterrompi = false;
  // The across archive code, for the name the save command proposes.
  std::string ArchiveCode;

  // Search start: counters "00", list emptied, only "Int&errompi" acts.
  void BeginSearch();
  void AddWord(const std::string& word);
  void ShowCounters(int64_t read, int64_t found, bool selectLast);
  // Search end (also after an error or "Int&errompi"): the list usable
  // again, its first word selected, the final counters.
  void EndSearch(int64_t read, int64_t found);
  std::vector<std::string> Words() const;

  void BInterrompiClick();
  // The file dialog is skipped when a path is given (tests).
  void BSalvaSuFileClick(const std::string& path = std::string());
  void BChiudiClick();
  void ListBox1Click();
  void MICopiaClick();
  // The name proposed by the save command.
  std::string ProposedFileName() const;

  // "Dati Elab." of the main window put up when the window goes.
  std::function<void()> closed;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace px
