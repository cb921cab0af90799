#pragma once
// The scan that every step of the grid archive job runs on a candidate
// archive: each word is tested, place by place, against a set of allowed
// letters; the letters of the passing words are gathered per place and the
// passing words may be written, in the order of the input, between the
// input's sentinels. Letter sets are held as 26-bit masks (bit k: "A" + k).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "archive_builder/grid_job_context.h"
#include "grid/letter_code.h"

namespace px {

class ArchiveWriter;
class CellLetterTable;

using LetterMask = uint32_t;
inline constexpr LetterMask kEveryLetter = kEveryCodeLetter;

// The mask of a 27-character entry of a cell letter table, and back.
LetterMask EntryMask(const char* entry);
void SetEntryMask(CellLetterTable& table, int first, int second, LetterMask mask);
int MaskLetterCount(LetterMask mask);
inline LetterMask LetterBit(char c) {
  unsigned k = unsigned(Byte(c)) - 'A';
  return k < 26 ? LetterMask(1) << k : 0;
}

struct StepTotals {
  int64_t Read = 0, Written = 0, Rejected = 0;
};

struct FilterRequest {
  std::string Input;
  int Length = 0;
  // A base archive of length 1 or 2 exists at sort position 1 only: with
  // SortAt above 1 its words are sorted at that position in memory.
  int SortAt = 1;
  // The input's words are sorted at SortAt in memory whatever its length: a
  // best-word file may come sorted at another position than the archive
  // written from it is read at.
  bool SortInMemory = false;
  const LetterMask* Allowed = nullptr;  // per record place 0..L-1
  LetterMask* Kept = nullptr;           // letters of the passing words, per record place
  ArchiveWriter* Out = nullptr;         // passing words written (null: none written)
  // A passing word for which this is true is neither written nor counted.
  std::function<bool(std::string_view)> Drop;
};

struct FilterCounts {
  int64_t Read = 2;     // records read, the two sentinels included
  int64_t Written = 0;  // records written, sentinels included
  int64_t Rejected = 0;
  int64_t Passed = 0;   // words that passed the test (written or not)
};

// Throws EInOutError "Cannot open file %s" for an input that cannot be read,
// GridJobStopped when the user stops. The writer (when given) receives the
// low sentinel, the passing words and the high sentinel; committing it is the
// caller's.
FilterCounts FilterArchive(GridJobContext& ctx, const FilterRequest& req, StepTotals& totals);

// Pumps the job's windows and ends the step when the user has asked to stop.
void PollStop(GridJobContext& ctx);

}  // namespace px
