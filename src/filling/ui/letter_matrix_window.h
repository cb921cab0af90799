#pragma once
// TFrm4P1 "Frm4P1-MatrLet": for the across word through a position and a
// column, one line per cell with the letters still possible in it.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "filling/fill_job.h"

namespace px {

class TFrm4P1 : public QWidget {
 public:
  explicit TFrm4P1(QWidget* parent = nullptr);
  ~TFrm4P1() override;

  int Rig = 1;  // processing position
  int Col = 1;
  bool StatoFrm4P1Minimized = true;

  // The lines of the across word in work, as the run reports them, with
  // the place its verification reads the archive sorted at (0: none); the
  // window repaints when it is shown.
  void ShowLines(const std::vector<LetterMatrixLine>& lines, int rig, int col, int sortPlace = 0);

  // What the window draws for the run's lines: a text at a point (x, top).
  struct Text {
    int x = 0, y = 0;
    std::string text;  // UTF-8
  };
  std::vector<Text> RunTexts() const;

  // Without lines from a run: the 27-character letter entry of grid cell (row, column), internal code;
  // unset, every free cell allows every letter.
  std::function<std::string(int row, int col)> CellLetters;
  std::function<void()> onClosed;

 protected:
  void paintEvent(QPaintEvent* e) override;
  std::vector<LetterMatrixLine> lines_;
  int sortPlace_ = 0;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;
};

TFrm4P1* Frm4P1();

}  // namespace px
