#pragma once
// The two detail windows of the word search: TFrm9P4, the statistics of the
// best word and of the word shown, and TFrm11P4, the crossing counts of a
// word letter by letter.
#include <QWidget>
#include <array>
#include <string>

#include "archive_query/best_word_search.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace px {

struct WordSearchContext;

class TFrm9P4 : public QWidget {
 public:
  explicit TFrm9P4(WordSearchContext& context, QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // "Parola Migliore"
  QGroupBox* GroupBox2 = nullptr;  // "Parola Scart.Min."
  // Page "Parola 1": Label1..Label8; page "Parola 2": Label01..Label05.
  std::array<QLabel*, 9> Label{};
  std::array<QLabel*, 6> Label0{};

  void ShowBestWordStats(const BestWordStats& s);
  void ShowCandidateStats(const RankedWord& w);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  WordSearchContext& ctx_;
};

class TFrm11P4 : public QWidget {
 public:
  explicit TFrm11P4(WordSearchContext& context, QWidget* parent = nullptr);

  // DrawBestLetterCounts / DrawCandidateLetterCounts: the word (internal
  // code) and its counts 1..L, one line each.
  void DrawLetterCounts(const std::string& word, const std::array<int32_t, 36>& counts);
  // The lines drawn: "%2d %1S = %5d".
  const std::vector<std::string>& Lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  WordSearchContext& ctx_;
  std::vector<std::string> lines_;
};

}  // namespace px
