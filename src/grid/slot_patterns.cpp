#include "grid/slot_patterns.h"

#include <algorithm>

#include "grid/grid_state.h"
#include "grid/user_messages.h"

namespace px {
namespace {

// Loops never leave the 35 x 35 grid, whatever a damaged extent says.

bool IsBlack(int r, int c) { return GS().CurrentGrid[r][c] == kBlack; }

bool LeftBar(int r, int c) {
  const auto& g = GS();
  if (!HasBars(g)) return false;
  Byte b = g.Bars[r][c];
  return b == '1' || b == '3';
}

bool TopBar(int r, int c) {
  const auto& g = GS();
  if (!HasBars(g)) return false;
  Byte b = g.Bars[r][c];
  return b == '2' || b == '3';
}

// The word through (row, col) along its row (across) or its column: the
// start goes back to the edge, a black cell or a bar before it; the length
// runs to the edge, a black cell or a bar.
void WordAt(int row, int col, bool across, int& start, int& length) {
  auto black = [&](int k) { return across ? IsBlack(row, k) : IsBlack(k, col); };
  auto bar = [&](int k) { return across ? LeftBar(row, k) : TopBar(k, col); };
  start = across ? col : row;
  length = 0;
  if (IsBlack(row, col)) return;
  while (start > 1 && !black(start) && !bar(start)) --start;
  if (black(start)) ++start;
  const int last = across ? GridCols() : GridRows();
  for (int k = start; k <= last && !black(k) && (k == start || !bar(k)); ++k) ++length;
}

}  // namespace

void AcrossWordAt(int row, int col, int& start, int& length) {
  WordAt(row, col, true, start, length);
}

void DownWordAt(int row, int col, int& start, int& length) {
  WordAt(row, col, false, start, length);
}

void StripQuestionEnds(std::string& word, bool& innerQuestion) {
  innerQuestion = false;
  size_t a = word.find_first_not_of('?');
  if (a == std::string::npos) {
    word.clear();
    return;
  }
  size_t b = word.find_last_not_of('?');
  word = word.substr(a, b - a + 1);
  innerQuestion = word.find('?') != std::string::npos;
}

void CheckAcrossSlotPattern(int row, int col, int length, int kind, bool& allQuestion) {
  const auto& g = GS();
  std::string word;
  for (int c = col; c < col + length && c < kMatrixSide; ++c) word += char(g.CurrentGrid[row][c]);
  int q = int(std::count(word.begin(), word.end(), '?'));
  if (q < int(word.size()) || word.empty()) {
    allQuestion = false;
    if (q > 0) {
      bool inner;
      StripQuestionEnds(word, inner);
      if (kind == 1) ShowWordPatternError(row, col, word, inner);
    }
  } else {
    allQuestion = true;
    if (kind == 2) ShowWordAllQuestion(row, col, word);
  }
}

}  // namespace px
