/*
 * Builds the fixed-grid engine's per-column tables from the grid and the down slot tables, all
 * kept in the program's EngineTables() and GS() state. Tables are mostly indexed by processing
 * position, where orderKeys maps a grid row to its position and order maps a position back to a
 * row. BuildDownCellLists must run first: it fills the cell lists and the Done counts that the
 * first-cell, by-row, completion and previous-cell builders read. BuildCompletionTables must
 * precede BuildCompletionPlaces, and CountWordCrossings must precede BuildCrossingLists. The
 * remaining helpers write words into a matrix, stream down words, paint letter tables and test
 * slot patterns.
 */
#include "grid/engine_slot_tables.h"

#include <algorithm>

#include "grid/editor_link.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"
#include "grid/slot_patterns.h"
#include "platform/messages.h"
#include "platform/program_state.h"
#include "platform/pump.h"

namespace px {

EngineSlotTables& EngineTables() { return UnitState<EngineSlotTables>(); }
namespace {

bool IsBlack(int r, int c) { return GS().CurrentGrid[r][c] == kBlack; }
// Processing position of grid row r, clamped to kMaxSide so it stays a valid table index.
int Pos(const TVetB20& keys, int r) { return std::min<int>(keys[r], kMaxSide); }

template <typename T>
void Clear(T& table) {
  // Value-initialises each entry: 0 for byte tables, a zeroed struct for slot tables.
  for (auto& row : table) row.fill({});
}

// Calls f(r, c, p) for every white cell, column by column, with p the
// processing position of its row.
template <typename F>
void ForEachWhiteCell(const TVetB20& orderKeys, F f) {
  int rows = GridRows(), cols = GridCols();
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r)
      if (!IsBlack(r, c)) f(r, c, Pos(orderKeys, r));
}

// Number of entries of a 1-based list.
int ListCount(const std::array<Byte, 36>& list) {
  // Counts from index 1 up to the first 0, stopping at kMaxSide; e.g. a list holding 3, 5, 7, 0
  // gives 3.
  int k = 0;
  while (k < kMaxSide && list[k + 1] != 0) ++k;
  return k;
}

// FlgParComp := 1 when none of the len cells from (row, col), stepping by
// (dr, dc), holds "+" or "?".
void SetWordCompleteFlag(int row, int col, int len, int dr, int dc) {
  const auto& grid = GS().CurrentGrid;
  bool complete = true;
  // Stops at the matrix edge as well as at len, so a length reaching past the border checks only
  // the cells inside.
  for (int k = 0, r = row, c = col; k < len && r < kMatrixSide && c < kMatrixSide;
       ++k, r += dr, c += dc)
    if (grid[r][c] == '+' || grid[r][c] == '?') complete = false;
  Editor().FlgParComp = complete;
}

}  // namespace

void BuildDownCellLists(const TVetB20& orderKeys) {
  auto& g = GS();
  // Both planes are cleared first, because only the cells of found words are written and unused
  // entries must read 0 for ListCount.
  for (auto& plane : EngineTables().DownCellLists) Clear(plane);
  for (auto& plane : EngineTables().DownCellLists2) Clear(plane);
  int rows = GridRows(), cols = GridCols();
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) {
      if (IsBlack(r, c)) continue;
      int s, len;
      DownWordAt(r, c, s, len);
      // Only the top cell of each word goes on, so each word is handled once; its other cells are
      // skipped when the scan reaches them.
      if (s != r) continue;
      // Which positions the word occupies.
      bool has[kMatrixSide] = {};
      // has[] marks the processing positions of the word's cells.
      for (int t = s; t < s + len; ++t) has[Pos(orderKeys, t)] = true;
      for (int t = s; t < s + len; ++t) {
        int p = Pos(orderKeys, t);
        auto& up = EngineTables().DownCellLists[p][c];
        auto& down = EngineTables().DownCellLists2[p][c];
        int k = 0;
        // up lists, ascending, the word's positions not later than p; e.g. a word on rows 2..4
        // with positions 5, 1, 3 gives, at the cell of position 3, up = 1, 3 and k = 2.
        for (int v = 1; v <= p; ++v)
          if (has[v]) up[++k] = Byte(v);
        // down is the same list reversed: 3, 1 in that example.
        for (int i = 1; i <= k; ++i) down[i] = up[k + 1 - i];
        // Done gets the count, which is the cell's rank in processing order within its word.
        g.DownSlotTable[p][c].Done = Byte(k);
      }
    }
}

void BuildFirstCellFlags(const TVetB20& order) {
  Clear(EngineTables().FirstCellOfDownWord);
  int rows = GridRows(), cols = GridCols();
  for (int c = 1; c <= cols; ++c)
    for (int k = 1; k <= rows; ++k) {
      // order maps position k to its grid row; out-of-range rows and black cells keep 0.
      int r = order[k];
      if (r < 1 || r > kMaxSide || IsBlack(r, c)) continue;
      // Flagged when the list has no second entry, that is when no other cell of the word is
      // processed before this one; this reads DownCellLists, so BuildDownCellLists must have run.
      EngineTables().FirstCellOfDownWord[k][c] = EngineTables().DownCellLists[k][c][2] == 0 ? 1 : 0;
    }
}

void BuildDownSlotTableByRow(const TVetB20& orderKeys) {
  auto& g = GS();
  Clear(EngineTables().DownSlotTableByRow);
  int rows = GridRows(), cols = GridCols();
  for (int c = 1; c <= cols; ++c) {
    // ordinal numbers the down words of column c from the top, opening a new word each time MinPos
    // changes between successive white cells.
    int ordinal = 0;
    int lastMin = 0;
    for (int r = 1; r <= rows; ++r) {
      if (IsBlack(r, c)) continue;
      const TLunVer& e = g.DownSlotTable[Pos(orderKeys, r)][c];
      if (e.MinPos != lastMin) {
        ++ordinal;
        lastMin = e.MinPos;
      }
      // The entry moves from position indexing to grid-row indexing; the word's ordinal sits
      // between Len and Done.
      EngineTables().DownSlotTableByRow[r][c] = {e.Len, Byte(ordinal), e.Done, 0, 0};
    }
  }
}

void BuildCompletionTables(const TVetB20& orderKeys) {
  auto& g = GS();
  Clear(EngineTables().DownWordCompleted);
  Clear(EngineTables().DownWordCompletionPosition);
  ForEachWhiteCell(orderKeys, [&](int, int c, int p) {
    const auto& list = EngineTables().DownCellLists[p][c];
    int k = ListCount(list);
    // Only the cell whose list holds the whole word, the last of its word in processing order,
    // goes on.
    if (k != g.DownSlotTable[p][c].Len) return;
    EngineTables().DownWordCompleted[p][c] = 1;
    // Every position of the word records p, the position at which the word becomes complete; e.g.
    // a word at positions 1, 3, 5 gets 5 in all three.
    for (int i = 1; i <= k; ++i) EngineTables().DownWordCompletionPosition[list[i]][c] = Byte(p);
  });
}

void BuildCompletionPlaces(const TVetB20& orderKeys) {
  auto& g = GS();
  Clear(EngineTables().DownWordCompletionPlace);
  ForEachWhiteCell(orderKeys, [&](int, int c, int p) {
    // Reads DownWordCompletionPosition, so BuildCompletionTables must run first; the place is the
    // Done of the completing position in DownSlotTable2.
    int x = EngineTables().DownWordCompletionPosition[p][c];
    EngineTables().DownWordCompletionPlace[p][c] = g.DownSlotTable2[x][c].Done;
  });
}

void BuildPreviousCellFlags(const TVetB20& orderKeys, const TVetB20& order) {
  auto& g = GS();
  Clear(EngineTables().PreviousCellHoldsQuestion);
  ForEachWhiteCell(orderKeys, [&](int, int c, int p) {
    int k = g.DownSlotTable[p][c].Done;
    // A cell that is first of its word in processing order has nothing before it and keeps 0.
    if (k <= 1) return;
    // q is the position of the word's cell processed just before this one, e.g. 1 when the list is
    // 1, 3 and k is 2; order[q] turns it into a grid row.
    int q = EngineTables().DownCellLists[p][c][k - 1];
    EngineTables().PreviousCellHoldsQuestion[p][c] = g.CurrentGrid[order[q]][c] == '?' ? 1 : 0;
  });
}

void BuildPreviousCellRows(const TVetB20& orderKeys, const TVetB20& order) {
  auto& g = GS();
  Clear(EngineTables().PreviousCellRow);
  ForEachWhiteCell(orderKeys, [&](int, int c, int p) {
    int k = g.DownSlotTable[p][c].Done;
    if (k <= 1 || p <= 1) return;
    // Stores the grid row, not the position, of the cell processed just before; in the example
    // above, order[1].
    EngineTables().PreviousCellRow[p][c] = order[EngineTables().DownCellLists[p][c][k - 1]];
  });
}

void BuildLetterBeforeBlockMatrix() {
  auto& g = GS();
  auto& m = EngineTables().LetterBeforeBlockMatrix;
  const auto& grid = g.CurrentGrid;
  // 64 is '@', the code just below 'A', so '@' counts as a letter here.
  auto isLetterOrAt = [](Byte ch) { return ch >= 64 && ch <= 'Z'; };
  int rows = GridRows(), cols = GridCols();
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      m[r][c] = grid[r][c];
      // A letter or '@' followed by a black cell is raised by one code, e.g. 'C' becomes 'D' and
      // '@' becomes 'A'; the copy made for that cell one step earlier is overwritten.
      if (grid[r][c] == kBlack && c > 1 && isLetterOrAt(grid[r][c - 1]))
        m[r][c - 1] = Byte(grid[r][c - 1] + 1);
    }
    // Column cols + 1 is the frame past the last column: a black frame is copied, and a letter
    // there receives the successor of the row's last cell.
    Byte frame = grid[r][cols + 1];
    if (frame == kBlack) m[r][cols + 1] = kBlack;
    else if (isLetterOrAt(frame)) m[r][cols + 1] = Byte(grid[r][cols] + 1);
  }
}

void CountWordCrossings() {
  auto& g = GS();
  for (auto& row : EngineTables().WordCrossingCounts) row.fill(0);
  int n = g.AcrossSlotCount;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j) {
      const AcrossSlot& a = g.AcrossSlotList[k];
      const AcrossSlot& b = g.AcrossSlotList[j];
      // The shared column range of the two words; words with no shared column get from > to and a
      // count of 0.
      int from = std::max(a.Col, b.Col);
      int to = std::min(a.Col + a.Len - 1, b.Col + b.Len - 1);
      int top = std::min(a.Rig, b.Rig), bottom = std::max(a.Rig, b.Rig);
      int count = 0;
      for (int c = from; c <= to; ++c) {
        bool blocked = false;
        // Rows count inclusively at both ends; e.g. words on rows 2 and 5 sharing columns 3..6,
        // with a block at (4, 5), get 3.
        for (int r = top; r <= bottom && !blocked; ++r) blocked = IsBlack(r, c);
        if (!blocked) ++count;
      }
      EngineTables().WordCrossingCounts[k][j] = Byte(count);
    }
}

bool BuildCrossingLists(const TVetB20& /*orderKeys*/) {
  auto& g = GS();
  for (auto& row : EngineTables().CrossingLists) row.fill(0);
  EngineTables().CrossingListCounts.fill(0);
  int n = g.AcrossSlotCount;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j) {
      if (j == k) continue;
      const AcrossSlot& w = g.AcrossSlotList[j];
      // Only words joined by at least two open columns and longer than 2 letters are candidates.
      if (EngineTables().WordCrossingCounts[k][j] <= 1 || w.Len <= 2) continue;
      bool allQ;
      CheckAcrossSlotPattern(w.Rig, w.Col, w.Len, 1, allQ);
      // Only words that CheckAcrossSlotPattern reports as all '?' are listed.
      if (!allQ) continue;
      Byte& count = EngineTables().CrossingListCounts[k];
      // A 21st link refuses the grid: the editor goes to the first cell of word k, the error box
      // shows, and EngineState becomes 0, the value at which LoadDownWordsIntoTries stops.
      if (count >= EngineSlotTables::kMaxCrossingList) {
        const AcrossSlot& a = g.AcrossSlotList[k];
        ShowGridEditorAt(a.Rig, a.Col);
        Beep();
        ShowErrorBox(CellTag(a.Rig, a.Col) +
                     Format("\n\rLa parola orizzontale %d è collegata a più di %d parole "
                            "di soli \"?\".\n\rLo schema non può essere elaborato.",
                            k, EngineSlotTables::kMaxCrossingList));
        g.EngineState = 0;
        return false;
      }
      // The lists are 1-based: count is incremented before it is used as the index.
      EngineTables().CrossingLists[k][++count] = Byte(j);
    }
  return true;
}

void PutWordInGrid(char direction, int rowOrPosition, int col, TMatr2020& matrix,
                   const std::string& word) {
  const auto& g = GS();
  if (direction == 'O') {
    int r = rowOrPosition;
    // Across: the entry is found through the row's processing position, and its First column is
    // where the word starts, whichever cell of the slot col names.
    const TLunOriz& e = g.AcrossSlotTable[Pos(g.VORI, r)][col];
    // Writing stops at the slot length, the word's end or the matrix edge; a short word leaves the
    // rest of the slot untouched.
    for (int i = 0; i < e.Len && i < int(word.size()) && e.First + i < kMatrixSide; ++i)
      matrix[r][e.First + i] = Byte(word[i]);
  } else if (direction == 'V') {
    // Down: rowOrPosition is already a position; TopPos becomes the top grid row through VOR, and
    // the letters go straight down from there.
    const TLunVer& e = g.DownSlotTable[std::min(rowOrPosition, kMaxSide)][col];
    int top = g.VOR[e.TopPos];
    for (int i = 0; i < e.Len && i < int(word.size()) && top + i < kMatrixSide; ++i)
      matrix[top + i][col] = Byte(word[i]);
  }
}

void SetWordCompleteFlagAcross(int row, int col) {
  SetWordCompleteFlag(row, col, GS().AcrossSlotTable[Pos(GS().VORI, row)][col].Len, 0, 1);
}

void SetWordCompleteFlagDown(int row, int col) {
  SetWordCompleteFlag(row, col, GS().DownSlotTable[Pos(GS().VORI, row)][col].Len, 1, 0);
}

void LoadDownWordsIntoTries(const DownWordStreamer& streamDownWords) {
  auto& g = GS();
  const TS& e = g.GridExtent;
  // Only the filled part's rectangle, GridExtent, is walked, with columns outer and positions
  // inner.
  for (int c = e.ColParzMin; c <= e.ColParzMax && c <= kMaxSide; ++c)
    for (int j = e.RigParzMin; j <= e.RigParzMax && j <= kMaxSide; ++j) {
      // j is a processing position; VOR gives its grid row.
      int r = g.VOR[j];
      Editor().SelectCell(r, c);
      // Pumping lets a command that clears EngineState take effect, and this is checked right
      // after.
      PumpMessages();
      if (g.EngineState == 0) return;
      const TLunVer& d = g.DownSlotTable[j][c];
      // first is the word's first place inside the filled part; e.g. MinPos 2 with RigParzMin 5
      // gives place 4.
      int first = d.MinPos < e.RigParzMin ? e.RigParzMin - d.MinPos + 1 : 1;
      int last = first + d.FilledLen - 1;
      // Goes on only where MinPos + last equals j + 1, so each word is streamed once, at its last
      // filled position; e.g. MinPos 3 with FilledLen 4 streams at j 6. Single letters, black
      // cells and out-of-range rows are skipped.
      if (r < 1 || r > kMaxSide || IsBlack(r, c) || d.MinPos + last != j + 1 || d.Len <= 1)
        continue;
      bool allQ;
      CheckDownSlotPattern(j, c, d.Len, g.VOR, 0, allQ);
      // Words made only of '?' are not streamed; kind 0 keeps CheckDownSlotPattern from reporting
      // them.
      if (!allQ && streamDownWords) streamDownWords(j, c, d.Len, first, last);
    }
}

void PaintLetterMatrix(int position, int col, const LetterMatrixSource& source) {
  const auto& g = GS();
  const TLunOriz& e = g.AcrossSlotTable[std::min(position, kMaxSide)][col];
  // The row comes through VOR, so position is a processing position.
  int row = g.VOR[std::min(position, kMaxSide)];
  for (int i = e.First; i < e.First + e.Len && i <= kMaxSide; ++i) {
    std::string letters = source.CellLetters ? source.CellLetters(row, i) : std::string();
    // Pads or cuts the cell's letters to exactly 27 before decoding.
    letters.resize(27, ' ');
    std::string text = Format("%2d %3d %2d %s", source.RowLetterFlag ? source.RowLetterFlag(i) : 0,
                              position, i, DecodeWord(letters).c_str());
    // Each cell's line is drawn 15 units below the previous one.
    if (source.DrawText) source.DrawText(1, (i - e.First) * 15, text);
  }
  if (source.PumpAfter) PumpMessagesNow();
}

void CheckDownSlotPattern(int position, int col, int length, const TVetB20& order, int kind,
                          bool& allQuestion) {
  const auto& g = GS();
  // The list of the position where the word is completed holds all of its positions, so the word
  // is read whole whichever of its cells position names.
  int x = EngineTables().DownWordCompletionPosition[position][col];
  const auto& list = EngineTables().DownCellLists[x][col];
  std::string word;
  // Letters are taken in processing order, not from top to bottom.
  for (int k = 1; k <= length && k <= kMaxSide && list[k] != 0; ++k)
    word += char(g.CurrentGrid[order[list[k]]][col]);
  // An empty word never counts as all '?'.
  allQuestion = !word.empty() && word.find_first_not_of('?') == std::string::npos;
  if (allQuestion && kind == 1) ShowWordAllQuestion(order[position], col, word);
}

}  // namespace px
