/*
 * Checks a grid for repeated words. CheckDuplicateWords reads each complete across word and then
 * each down word through the slot tables in GS(), compares each with the words seen before it and
 * fills program 1's duplicate list through the sink. It can also place each word in the
 * placed-words table, and it writes the sorted words to a file in WorkFolder. Messages are
 * gathered in DuplicateCheckReports rather than shown, and ShowDuplicateReports shows them after
 * the check returns.
 */
#include "grid/duplicate_words.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "grid/duplicate_list.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/placed_words_table.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

struct SeenWord {
  std::string line;  // "%-22s %2s"
  int number;
};

bool SameText(const std::string& a, const std::string& b) {
  // Equal length and a case-insensitive match.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

int ReadMinDuplicateLength() { return GS().MinDuplicateLength; }

bool RepeatsListedWord(const std::string& listLine, const std::string& shown, int length,
                       size_t letters) {
  // The blank marks the word's end. With letters 5, "CASA" becomes "CASA " and does not match a
  // listed "CASALE".
  const std::string mine = (shown + " ").substr(0, letters);
  // The line is cut to length + 1 and then to letters. With length 4 and letters 5, "CASALE" gives
  // "CASAL" against "CASA ", no match. With letters 3, both give "CAS", a match.
  return SameText(listLine.substr(0, size_t(length) + 1).substr(0, letters), mine);
}

std::string DuplicateWordText(const std::string& gridName, const std::string& shown,
                              int earlierNumber, int number) {
  return Format("Schema: %s", gridName.c_str()) + "\n\r" +
         Format("Parola \"%s\" duplicata [%2s,%2s]", shown.c_str(),
                DefinitionNumberText(earlierNumber).c_str(), DefinitionNumberText(number).c_str()) +
         "\n\r";
}

DuplicateCheckReports CheckDuplicateWords(const std::string& gridName, const TMatr2020& grid,
                                          int& firstNumber, int& secondNumber,
                                          bool& duplicateFound, int report, int confirm,
                                          int insert, const TVetB20& orderKeys,
                                          DuplicateListSink* sink) {
  auto& g = GS();
  DuplicateCheckReports reports;
  DuplicateListSink none;
  // The fallback sink's empty bodies let every call below skip null checks.
  DuplicateListSink& list = sink ? *sink : none;
  duplicateFound = false;
  std::vector<SeenWord> seen;
  std::vector<std::string> plain;
  const bool program1 = IsProgram1();
  std::vector<std::string> dupItems;  // what CBParDup holds
  if (program1) {
    list.ClearDuplicateList();
    dupItems.push_back(" Lista parole duplicate");
    list.AddDuplicateListLine(dupItems.back());
  }
  const int minLength = ReadMinDuplicateLength();
  const size_t letters = g.LetXParDup;

  auto checkWord = [&](int r, int c, char dir, int len) {
    const bool across = dir == 'O';
    std::string word;
    for (int k = 0; k < len; ++k)
      word += char(across ? grid[r][c + k] : grid[r + k][c]);
    // When IsReversedArchive(dir) holds, the letters are reversed before any check.
    if (IsReversedArchive(dir)) std::reverse(word.begin(), word.end());
    for (char ch : word)
      if (ch == '+' || ch == '?' || ch == '!' || ch == 64) return;
    const int number = g.DefinitionNumbers[r][c];

    if (insert != 0 && confirm != 0) {
      list.ClearEngineWordFlag(across, number);
      // A false result from the insertion sets EngineState to 0, while the check goes on.
      if (!InsParDataBase(word, len, 0, 'X', number, sink)) g.EngineState = 0;
    }

    const std::string shown = DecodeWord(word);
    const std::string line = DuplicateListLine(shown, number);
    for (const SeenWord& s : seen) {
      if (!RepeatsListedWord(s.line, shown, len, letters)) continue;
      // Shorter repeats are still listed and still set the numbers, but they neither set
      // duplicateFound nor produce a report.
      if (len >= minLength) duplicateFound = true;
      secondNumber = s.number;
      firstNumber = number;
      if (program1) {
        // The earlier word is added to the list only once, matched on its 22-character word
        // column.
        bool listed = std::any_of(dupItems.begin(), dupItems.end(), [&](const std::string& it) {
          return it.substr(0, 22) == s.line.substr(0, 22);
        });
        if (!listed) {
          dupItems.push_back(s.line);
          list.AddDuplicateListLine(s.line);
        }
        dupItems.push_back(line);
        list.AddDuplicateListLine(line);
      }
      if (report == 1 && len >= minLength) {
        DuplicateReport shownAt;
        // The editor shows the earlier word's cell when its number is higher (the index is capped
        // at kMaxNumberedCells). Otherwise it shows the start of an across word, or the last cell
        // of a down word.
        if (s.number > number) {
          const TNodo& cell = g.NumberedCells[std::min(s.number, kMaxNumberedCells)];
          shownAt = {cell.Rig, cell.Col, {}};
        } else if (across) {
          shownAt = {r, c, {}};
        } else {
          shownAt = {r + len - 1, c, {}};
        }
        shownAt.text = DuplicateWordText(gridName, shown, s.number, number);
        reports.duplicates.push_back(std::move(shownAt));
      }
      // Only the first earlier match is taken for each word.
      break;
    }
    // Every checked word joins the seen list, whether or not it repeated another.
    seen.push_back({line, number});
    plain.push_back(shown);
  };

  const int rows = GridRows();
  const int cols = GridCols();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      // The row's slot comes from orderKeys[r], capped at kMaxSide. A numbered cell starts a word
      // when its slot is longer than one letter and begins at this column.
      const TLunOriz& e = g.AcrossSlotTable[std::min<int>(orderKeys[r], kMaxSide)][c];
      if (g.DefinitionNumbers[r][c] != 0 && e.Len > 1 && e.First == c) checkWord(r, c, 'O', e.Len);
    }
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) {
      int d = std::min<int>(orderKeys[r], kMaxSide);
      const TLunVer& e = g.DownSlotTable[d][c];
      // A down word starts where the slot's top position equals this row's key.
      if (g.DefinitionNumbers[r][c] != 0 && e.Len > 1 && e.TopPos == d) checkWord(r, c, 'V', e.Len);
    }

  if (program1) {
    // Only the heading means no duplicate was added, so the heading is replaced.
    if (dupItems.size() == 1) {
      list.ClearDuplicateList();
      dupItems = {" Nessuna parola duplicata"};
      list.AddDuplicateListLine(dupItems.back());
    }
    // The list is sorted: item 0 is the smallest.
    list.SetDuplicateListText(*std::min_element(
        dupItems.begin(), dupItems.end(), [](const std::string& a, const std::string& b) {
          return ::strcasecmp(a.c_str(), b.c_str()) < 0;
        }));
  }

  // Sorted byte-wise, case-sensitively, unlike the case-insensitive choice of the list's first
  // item above.
  std::sort(plain.begin(), plain.end());
  const std::string path = FD().WorkFolder + kFixedWordsFile;
  // The failure is only recorded here; ShowDuplicateReports shows it.
  if (!WriteTextLines(path, plain)) reports.unwrittenFile = path;
  return reports;
}

void ShowDuplicateReports(const DuplicateCheckReports& reports, DuplicateListSink* sink) {
  for (const DuplicateReport& d : reports.duplicates) {
    ShowGridEditorAt(d.row, d.col);
    Beep();
    ShowErrorBox(d.text);
    if (sink && IsProgram1()) sink->SetBeepTimer(false);
  }
  // The file error comes after all duplicate boxes.
  if (!reports.unwrittenFile.empty()) ShowFileError(reports.unwrittenFile, "Invalid filename", 0, 0);
}

}  // namespace px
