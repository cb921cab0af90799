#pragma once
// TFrm9P2 "Frm9P2-Lista Parole": the words a word-list chain is about to
// put into or take out of the base archives, shown while its first step
// dialog asks.
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace px {

class TFrm9P2 : public QWidget {
 public:
  explicit TFrm9P2(QWidget* parent = nullptr);

  QListWidget* LBParole;
  QLabel* LCtrParole;

  void SetWords(const std::vector<std::string>& words);
};

}  // namespace px
