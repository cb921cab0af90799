#pragma once
// How a fixed-grid run keeps its letter sets and candidate lists. The search
// (TCls1) decides what to do; a representation answers which letters a cell
// allows, which words fit a segment, and hands the candidates out in order.
// Three representations keep the same answers: the fast one (bit masks, flat
// lists, a prefix tree of the down words, letter bit sets over the archives),
// the plain one a straightforward engine would have (sorted words, bisection
// on the known prefix, every record of a run read) and the reference one
// written the long way to check them (27-character entries, linked lists of
// texts, bubble sort).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filling/fill_archives.h"
#include "grid/grid_types.h"

namespace px {

constexpr int kWordBuf = 36;  // a word or pattern, places 1..35 at [0..34]

struct VerifyArgs {
  int Pos = 0;       // processing position of the segment's row
  int GridRow = 0;   // its grid row (letter sets)
  int S = 0;         // first column
  int L = 0;         // length
  int M = 0;         // last place inside the area
  int P = 1;         // sort place
  int Key = 0;       // archive key: the length, or the word's number in the grid's own archives
  bool OwnArchives = false;
  int ColParzMin = 1, ColParzMax = 1;
  bool FlgPrefixOr = false;
  const std::array<bool, 37>* Mask = nullptr;  // crossing columns
  char* Word = nullptr;  // in: the pattern (skip test); out: the first fitting word
  int ReachCol = 0;      // in/out
};

struct VerifyResult {
  uint64_t CtrParTot = 0;
  bool FlgParTrov = false;
};

class FillRepresentation {
 public:
  virtual ~FillRepresentation() = default;

  // Sizes the letter sets and the lists for a grid of rows x cols.
  virtual void Reset(int rows, int cols, const RunArchives& archives) = 0;

  // Letter sets, by grid row and column. Letters are 'A'..'Z'.
  virtual void AllowAll(int row, int col) = 0;
  virtual void AllowOnly(int row, int col, char letter) = 0;
  virtual void SetLetters(int row, int col, uint32_t letters) = 0;
  // The letters at `place` of the down words of the archive `key` (length
  // L) matching the pattern (letters fixed, any other byte free). False
  // when none.
  virtual bool SetFromDownPattern(int row, int col, int key, int length, const char* pattern,
                                  int place) = 0;
  virtual bool Allows(int row, int col, char letter) const = 0;
  // Bit k set: letter 'A' + k allowed.
  virtual uint32_t Letters(int row, int col) const = 0;

  // Candidate lists of the segments, by position and first column.
  virtual VerifyResult Verify(VerifyArgs& args) = 0;
  // Archive records whose letters the verifications read, since Reset.
  virtual uint64_t RecordsExamined() const = 0;
  virtual bool QueueEmpty(int pos, int start) const = 0;
  virtual void FreeQueue(int pos, int start) = 0;
  // The header's column mark (replaced by "?"); -1 when the first text is
  // not a header or its mark was taken.
  virtual int TakeHeaderMark(int pos, int start) = 0;
  // The next candidate whose places from..to sort above key's, blank-padded
  // to `length` in out. False when the list runs out without one. passed:
  // when given, raised to the last place (up to `to`) at which a text passed
  // over first falls below key.
  virtual bool Take(int pos, int start, int length, const char* key, int from, int to,
                    char* out, int* passed = nullptr) = 0;
  // The texts left in a segment's list, and a list put back from them (the
  // cell word queue memo keeps such copies).
  virtual std::vector<std::string> CopyQueue(int pos, int start) const = 0;
  virtual void LoadQueue(int pos, int start, const std::vector<std::string>& texts) = 0;
  // The same, flat: the texts left, each blank-padded (or cut) to `width`,
  // appended to out, unless there are `below` or more (nothing is copied);
  // returns their number. And a list put back from such texts.
  virtual size_t CopyQueueTexts(int pos, int start, int width, size_t below, std::vector<char>& out) const = 0;
  virtual void LoadQueueTexts(int pos, int start, int width, const char* texts, size_t count) = 0;
};

// The first place of from..to at which text differs from key (to when they
// are equal there): where a text not above key falls below it.
inline int FirstPlaceBelow(const char* text, const char* key, int from, int to) {
  int p = from;
  while (p < to && text[p - 1] == key[p - 1]) ++p;
  return p;
}

std::unique_ptr<FillRepresentation> MakeFastRepresentation();
std::unique_ptr<FillRepresentation> MakePlainRepresentation();
std::unique_ptr<FillRepresentation> MakeReferenceRepresentation();

}  // namespace px
