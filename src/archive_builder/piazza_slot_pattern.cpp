/*
 * Reads a piazza slot's cell characters into a SlotPattern: the free cells ('?' or '!') before and
 * after the core, the length of the core span, and the Front/Back strings whose position j says
 * whether j letters may stand on that side. CompletePattern and CompleteMarks then shift and pad
 * those strings so that position 0 means no extra letter. SlotCombinations turns the result into
 * the (front, back) pairs that name the truncated archives to merge. CheckFixedLetters filters the
 * merged records against letters fixed in the core.
 */
#include "archive_builder/piazza_slot_pattern.h"

#include <algorithm>

#include "grid/grid_types.h"

namespace px {
namespace {

bool IsFree(char ch) { return ch == '?' || ch == '!'; }
bool IsCore(char ch) { return ch == '+' || IsCodeLetter(ch); }
// '!' is free but does not accept, so a position holding '!' yields no combination.
bool Accepts(char ch) { return ch == '?' || IsCodeLetter(ch); }

void CompletePattern(std::string& pattern) {
  const size_t question = pattern.find('?');
  const bool bang = pattern.find('!') != std::string::npos;
  if (pattern.empty())
    pattern = "?";
  else if (!bang && question != std::string::npos)
    pattern.insert(0, 1, '?');
  else if (bang && question == std::string::npos)
    pattern.insert(0, 1, '!');
  else if (bang)
    pattern.insert(question, 1, '?');
}

void CompleteMarks(std::string& marks, std::string& pattern) {
  // This branch is taken only for marks made entirely of '!' (empty included) of at most 20
  // characters. Example: "!!" becomes "!?" and then "!!?", and a pattern "!!!" also ends in '?',
  // so only the full two-letter extension is accepted.
  const bool allBang = marks.size() <= 20 && std::all_of(marks.begin(), marks.end(),
                                                        [](char c) { return c == '!'; });
  if (allBang) {
    if (marks.empty()) {
      marks = "?";
    } else {
      marks.back() = '?';
      marks.insert(0, 1, '!');
    }
    if (!IsCodeLetter(pattern.back())) pattern.back() = '?';
    return;
  }
  if (marks.find('!') == std::string::npos && marks.find('?') != std::string::npos)
    marks.insert(0, 1, '?');
  // The marks accept where the pattern accepts, from one letter outwards;
  // they reach as far as the pattern does.
  if (marks.size() < pattern.size()) marks.resize(pattern.size(), '!');
  // The loop starts at 1, so position 0 of the marks keeps what the steps above set.
  for (size_t k = 1; k < pattern.size(); ++k)
    if (Accepts(pattern[k])) marks[k] = '?';
}

}  // namespace

int CountSlotCoreCells(std::string_view cells) {
  return int(std::count_if(cells.begin(), cells.end(), [](char c) { return IsCore(c); }));
}

SlotPattern AnalyseSlotPattern(std::string_view cells) {
  SlotPattern s;
  const int L = int(cells.size());
  for (int k = 0; k < L; ++k) {
    const char ch = cells[size_t(k)];
    if (IsCore(ch)) break;
    // Each free cell up to the first core cell is inserted at position 0, so Front starts with the
    // cell nearest the core.
    if (IsFree(ch)) {
      ++s.Lead;
      s.Front.insert(0, 1, ch);
      s.FrontMarks.insert(0, 1, ch);
    } else if (s.BadCell < 0) {
      s.BadCell = k;
    }
  }
  bool core = false, gapAfterCore = false;
  // This backward scan builds Reversed and counts Trail up to the last core cell. It sets
  // SeveralGroups when a free cell lies between core cells, e.g. "+?+".
  for (int k = L - 1; k >= 0; --k) {
    const char ch = cells[size_t(k)];
    s.Reversed += ch;
    if (IsCore(ch)) {
      if (gapAfterCore) s.SeveralGroups = true;
      core = true;
    } else if (IsFree(ch)) {
      if (core) {
        gapAfterCore = true;
      } else {
        ++s.Trail;
        s.Back.insert(0, 1, ch);
        s.BackMarks.insert(0, 1, ch);
      }
    } else if (s.BadCell < 0 || k < s.BadCell) {
      s.BadCell = k;
    }
  }
  // A slot with no core cell at all: its free cells are counted once.
  if (!core) s.Trail = 0, s.Back.clear(), s.BackMarks.clear();
  s.Core = L - s.Lead - s.Trail;
  CompletePattern(s.Front);
  CompletePattern(s.Back);
  CompleteMarks(s.FrontMarks, s.Front);
  CompleteMarks(s.BackMarks, s.Back);
  return s;
}

std::vector<std::pair<int, int>> SlotCombinations(const SlotPattern& s, bool fixedLetters) {
  // Positions past the end of the string read as ' ', which never accepts.
  auto at = [](const std::string& t, int k) { return k < int(t.size()) ? t[size_t(k)] : ' '; };
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i <= s.Lead; ++i)
    for (int b = 0; b <= s.Trail; ++b) {
      if (!Accepts(at(s.Front, i)) || !Accepts(at(s.Back, b))) continue;
      if (fixedLetters && (at(s.FrontMarks, i) != '?' || at(s.BackMarks, b) != '?')) continue;
      out.emplace_back(i, b);
    }
  return out;
}

bool CheckFixedLetters(std::string_view record, std::string_view core,
                       const std::vector<std::pair<int, int>>& cells,
                       const InsertedLetterMatrix& inserted) {
  // Only the common prefix of the three inputs is compared.
  const size_t n = std::min({record.size(), core.size(), cells.size()});
  for (size_t k = 0; k < n; ++k) {
    const char want = core[k], got = record[k];
    // A place passes when either side is not a letter or when both hold the same letter.
    if (!IsCodeLetter(want) || !IsCodeLetter(got) || want == got) continue;
    const auto [r, c] = cells[k];
    // A cell outside 1..35 cannot be looked up in the table, so the record is rejected.
    if (r < 1 || r > 35 || c < 1 || c > 35) return false;
    // The table entry at the record letter's offset must hold that same letter.
    if (inserted[size_t(r)][size_t(c)][size_t(got - 'A')] != got) return false;
  }
  return true;
}

}  // namespace px
