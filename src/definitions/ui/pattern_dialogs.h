#pragma once
// The dialogs of the archive search by letter pattern:
//  - TDlg2P2 "Dlg2P2  - Cerca Parole in Archivio": one narrow list per
//    letter position with the letters allowed there, and the range of word
//    lengths;
//  - TDlg4P2 "Dlg4P2 - Cerca Parole in Archivio": with the grid's own
//    archives, the direction and the start cell of the grid word to search.
#include <QDialog>
#include <QListWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archive_builder/ui/job_dialog.h"
#include "definitions/letter_pattern_search.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace px {

// One position list: one capital letter a line. A letter key adds its
// letter before the caret line (a letter already listed beeps and adds
// nothing), Backspace removes the line above the caret, Delete the caret's
// line; other keys add nothing.
class LetterListEdit : public QListWidget {
  Q_OBJECT
 public:
  explicit LetterListEdit(QWidget* parent = nullptr);
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void InsertLine(int row, const QString& text);

 signals:
  // A letter key was handled (added or refused).
  void letterTyped();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class TDlg2P2 : public TOKBottomDlg {
 public:
  explicit TDlg2P2(QWidget* parent = nullptr);

  std::array<LetterListEdit*, kPatternLists> Memo{};  // Memo01..Memo24
  QScrollArea* ScrollBox1 = nullptr;
  QComboBox* CBLRecLDa = nullptr;
  QComboBox* CBLRecLA = nullptr;
  QLabel* Panel25 = nullptr;  // the across archive folder
  QCheckBox* CBSucc = nullptr;
  QPushButton* BCancLet = nullptr;
  QPushButton* BSpostaInd = nullptr;  // "Sposta SX"
  QPushButton* BSpostaAv = nullptr;   // "Sposta Dx"
  QMenu* PopupMenu1 = nullptr;
  LetterListEdit* SenderM = nullptr;  // the list the menu was opened on

  int MinLength() const;
  int MaxLength() const;
  void SetLengths(int lo, int hi);
  // Both length combos on or off (off: the length is the grid word's).
  void SetLengthsEnabled(bool enabled);
  LetterPattern Pattern() const;

  void BCancLetClick();
  void BSpostaAvClick();   // every list one position right
  void BSpostaIndClick();  // every list one position left
  // "Solo Vocali", "Solo Conson.", "Vocali e Cons.": the list takes the
  // lines of the letter file of the grid's archive folder.
  void LoadLetterFile(LetterListEdit* list, const std::string& fileName);
  // The lists and both lengths from the grid word through cell (row, col)
  // of the grid in work: each cell holding a letter fills its position.
  void PresetFromGrid(bool across, int row, int col);

  // "&Dati Iniz." unchecked, set by the program.
  std::function<void()> closed;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void ListContextMenu(LetterListEdit* list, const QPoint& p);
};

class TDlg4P2 : public TOKBottomDlg {
 public:
  explicit TDlg4P2(QWidget* parent = nullptr);
  QRadioButton* RBParOr = nullptr;
  QRadioButton* RBParVr = nullptr;
  QComboBox* CBRigIP = nullptr;
  QComboBox* CBColIP = nullptr;

  // The row combo lists the grid's rows in their processing order, the
  // column combo 1..cols; the given cell is selected.
  void Fill(const std::vector<int>& rowsInOrder, int cols, int row, int col);
  int Row() const;
  int Col() const;
  bool Across() const;

  // The editor's typing direction follows the choice.
  std::function<void(bool across)> directionChanged;
};

}  // namespace px
