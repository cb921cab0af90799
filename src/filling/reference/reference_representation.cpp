// The plain representation of a run, kept to check the fast one: letter
// entries of 27 characters ("A".."Z" or blank, then "$"), letter sets read by
// bisecting the down archive for the known prefix and scanning its words,
// candidate lists as linked lists of texts built per letter, bubble-sorted,
// rotated back and thinned as the verification does it. Slow on purpose:
// every answer is made the long way.
#include <algorithm>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "archive_query/cell_letter_tables.h"
#include "filling/fill_representation.h"

namespace px {
namespace {

// Keeps one 27-character entry per cell of a grid with a one-cell border, letter k at index k when
// allowed and a blank otherwise. It also keeps one candidate queue of texts per (pos, start) pair,
// laid out like the cells, so pos and start must lie within the bordered grid.
class ReferenceRepresentation final : public FillRepresentation {
 public:
  void Reset(int rows, int cols, const RunArchives& archives) override {
    // The archives are not copied: later pattern reads and verifications reach them through this
    // pointer.
    archives_ = &archives;
    examined_ = 0;
    // Two columns more than the grid, so that columns 0 and cols + 1, and rows 0 and rows + 1,
    // have entries around the 1-based cells.
    stride_ = cols + 2;
    // Every cell starts allowing no letter, and every queue starts empty.
    entries_.assign(size_t(rows + 2) * size_t(stride_), std::string(kNoLetterEntry));
    queues_.assign(size_t(rows + 2) * size_t(stride_), {});
  }

  void AllowAll(int row, int col) override { Entry(row, col) = kEveryLetterEntry; }
  void AllowOnly(int row, int col, char letter) override {
    std::string& e = Entry(row, col);
    e = kNoLetterEntry;
    // A character outside A..Z leaves the cell allowing no letter.
    if (IsCodeLetter(letter)) e[size_t(letter - 'A')] = letter;
  }
  bool Allows(int row, int col, char letter) const override {
    return IsCodeLetter(letter) && entries_[At(row, col)][size_t(letter - 'A')] == letter;
  }
  uint32_t Letters(int row, int col) const override {
    uint32_t m = 0;
    const std::string& e = entries_[At(row, col)];
    // Bit k stands for letter 'A' + k; only the first 26 characters are read, so the closing
    // character never adds a bit.
    for (int k = 0; k < 26; ++k)
      if (e[size_t(k)] != ' ') m |= 1u << k;
    return m;
  }

  void SetLetters(int row, int col, uint32_t letters) override {
    std::string& e = Entry(row, col);
    e = kNoLetterEntry;
    for (int k = 0; k < 26; ++k)
      if (letters & (1u << k)) e[size_t(k)] = char('A' + k);
  }
  // Allows exactly the letters that matching down words of this length have at the 1-based place.
  // The pattern holds a code letter where the letter is known. For pattern "CA.E", length 4, place
  // 3 and words CAFE, CAKE, CARE, CART, the bisection finds CAFE and reading continues while "CA"
  // holds; CART fails at place 4, which leaves F, K and R. Returns false, with no letter allowed,
  // when the archive is missing or no word matches.
  bool SetFromDownPattern(int row, int col, int key, int length, const char* pattern, int place) override {
    std::string& e = Entry(row, col);
    e = kNoLetterEntry;
    const WordArchive* a = archives_->Down(key);
    if (!a) return false;
    int prefix = 0;
    while (prefix < length && IsCodeLetter(pattern[prefix])) ++prefix;
    // Bisect for the first word with the known prefix, then read while the
    // prefix holds; the whole archive when nothing is known at place 1.
    int64_t r = 1;
    // Records are 1-based, so with no known prefix the scan starts at record 1.
    if (prefix > 0) r = LowerBoundRecord(*a, 1, a->WordCount(), 0, pattern, prefix);
    for (; r <= a->WordCount(); ++r) {
      const char* w = a->RecordData(r);
      // The scan stops at the first word outside the prefix, because the bisection reads the
      // records as ordered by their leading letters.
      if (prefix > 0 && std::memcmp(w, pattern, size_t(prefix)) != 0) break;
      bool fits = true;
      // The places after the prefix are checked one by one; a non-letter in the pattern matches
      // any character.
      for (int k = prefix; k < length; ++k)
        if (IsCodeLetter(pattern[k]) && pattern[k] != w[k]) fits = false;
      const char c = w[place - 1];
      if (fits && IsCodeLetter(c)) e[size_t(c - 'A')] = c;
    }
    return e != kNoLetterEntry;
  }

  VerifyResult Verify(VerifyArgs& v) override;
  uint64_t RecordsExamined() const override { return examined_; }

  bool QueueEmpty(int pos, int start) const override { return queues_[At(pos, start)].empty(); }
  void FreeQueue(int pos, int start) override { queues_[At(pos, start)].clear(); }
  std::vector<std::string> CopyQueue(int pos, int start) const override {
    const auto& q = queues_[At(pos, start)];
    return {q.begin(), q.end()};
  }
  void LoadQueue(int pos, int start, const std::vector<std::string>& texts) override {
    queues_[At(pos, start)].assign(texts.begin(), texts.end());
  }
  // Copies nothing when the queue holds `below` texts or more, and returns only its size.
  // Otherwise it appends each text, blank-padded or cut to width.
  size_t CopyQueueTexts(int pos, int start, int width, size_t below, std::vector<char>& out) const override {
    const auto& q = queues_[At(pos, start)];
    if (q.size() >= below) return q.size();
    for (const std::string& t : q) {
      std::string padded = t;
      padded.resize(size_t(width), ' ');
      out.insert(out.end(), padded.begin(), padded.end());
    }
    return q.size();
  }
  // Reads count texts of exactly width characters each, stored back to back.
  void LoadQueueTexts(int pos, int start, int width, const char* texts, size_t count) override {
    auto& q = queues_[At(pos, start)];
    q.clear();
    for (size_t i = 0; i < count; ++i) q.emplace_back(texts + i * size_t(width), size_t(width));
  }
  // BuildQueue's header starts with '?', and its second character holds 64 plus the reach column.
  // The mark can be read once, since it is then overwritten with '?'. Returns -1 when the front is
  // not such a header or the mark was already taken.
  int TakeHeaderMark(int pos, int start) override {
    auto& q = queues_[At(pos, start)];
    if (q.empty() || q.front().size() < 2 || q.front()[0] != '?' || q.front()[1] == '?') return -1;
    const int mark = q.front()[1] - 64;
    q.front()[1] = '?';
    return mark;
  }
  // Pops texts from the front, each padded or cut to length and copied into out, until one whose
  // span from..to (1-based) sorts above the same span of key. That text is returned in out and is
  // already popped. Each text not above the key is dropped, and passed rises to its
  // FirstPlaceBelow. With key span "CAT", "CAB" and "CAR" are dropped and "CAV" is returned.
  // Returns false when the queue runs out.
  bool Take(int pos, int start, int length, const char* key, int from, int to, char* out,
            int* passed) override {
    auto& q = queues_[At(pos, start)];
    const std::string k(key + from - 1, size_t(std::max(to - from + 1, 0)));
    while (!q.empty()) {
      std::string t = q.front();
      q.pop_front();
      t.resize(size_t(length), ' ');
      std::memcpy(out, t.data(), size_t(length));
      if (t.substr(size_t(from - 1), k.size()) > k) return true;
      if (passed) *passed = std::max(*passed, FirstPlaceBelow(out, key, from, to));
    }
    return false;
  }

 private:
  size_t At(int row, int col) const { return size_t(row) * size_t(stride_) + size_t(col); }
  std::string& Entry(int row, int col) { return entries_[At(row, col)]; }

  const RunArchives* archives_ = nullptr;
  uint64_t examined_ = 0;
  int stride_ = 0;
  std::vector<std::string> entries_;
  std::vector<std::list<std::string>> queues_;
};

// Delphi's Copy: at most len characters from 1-based place from.
std::string Copy(const std::string& s, int from, int len) {
  // Copy("ABCDE", 4, 5) gives "DE": the length is cut at the string's end, and a start before 1
  // counts as 1.
  if (from < 1) from = 1;
  if (from > int(s.size()) || len <= 0) return std::string();
  return s.substr(size_t(from - 1), size_t(len));
}

// One verification, step by step: the words offered at the slot's sort
// place, each examined against the crossing columns, kept per first letter,
// then the letter lists sorted and joined into the slot's candidate list.
class ReferenceVerify {
 public:
  // F is the first place whose column is at or after ColParzMin: S = 3 and ColParzMin = 5 give F =
  // 3, so place 3 lies on column 5. N counts places F..M. The reach starts at the sort place's
  // column. lastCross_ is the last masked column, or 0 when no column is masked.
  ReferenceVerify(VerifyArgs& v, const std::vector<std::string>& entries, size_t stride, uint64_t& examined)
      : v_(v), entries_(entries), stride_(stride), examined_(examined), S(v.S), L(v.L), M(v.M), P(v.P),
        F(S < v.ColParzMin ? v.ColParzMin - S + 1 : 1), N(M - F + 1) {
    for (int j = 1; j <= 35; ++j) mask_[size_t(j)] = (*v.Mask)[size_t(j)] ? '1' : '0';
    v.ReachCol = S + P - 1;
    for (int j = 35; j >= 1; --j)
      if (mask_[size_t(j)] == '1') {
        lastCross_ = j;
        break;
      }
  }

  // Candidates come one of three ways. They are single letters the sort column allows, or every
  // pair of letters the first two columns allow when the run has no archives of its own. Otherwise
  // they are the records of the archive for this key and sort place.
  void ScanWords(const RunArchives& archives) {
    const std::string& sortEntry = Entry(v_.GridRow, S + P - 1);
    if (L == 1) {
      for (char c : sortEntry.substr(0, 26))
        if (c != ' ') {
          // Only the first character changes; for L = 1 both Examine and Keep read only place 1.
          current_[0] = c;
          Examine(current_);
        }
    } else if (L == 2 && !v_.OwnArchives) {
      for (char c1 : Entry(v_.GridRow, S).substr(0, 26)) {
        if (c1 == ' ') continue;
        for (char c2 : Entry(v_.GridRow, S + 1).substr(0, 26)) {
          if (c2 == ' ') continue;
          current_[0] = c1;
          current_[1] = c2;
          Examine(current_);
        }
      }
    } else if (const WordArchive* a = archives.Across(v_.Key, P)) {
      ScanArchive(*a, archives.StartGroup(v_.Key, P), sortEntry);
    }
  }

  // Bubble sort of each letter list when read at another place than F.
  void SortLists() {
    // Lists read at place F keep their read order. Otherwise each list is bubble sorted, with the
    // end shrinking by one each pass and sorting stopping after a pass without swaps.
    if (P == F) return;
    for (auto& list : lists_) {
      std::vector<std::string> nodes(list.begin(), list.end());
      bool swapped = true;
      size_t end = nodes.size();
      while (swapped && end > 1) {
        swapped = false;
        for (size_t i = 0; i + 1 < end; ++i)
          if (nodes[i] > nodes[i + 1]) {
            std::swap(nodes[i], nodes[i + 1]);
            swapped = true;
          }
        --end;
      }
      list.assign(nodes.begin(), nodes.end());
    }
  }

  // Header, the lists in letter order, terminator; texts rotated back to
  // word order, repeated spans dropped, the reach column in the header.
  void BuildQueue(std::list<std::string>& q) {
    q.clear();
    // The header and the terminator are at most 16 characters long.
    const int h = std::min(L, 16);
    q.push_back(std::string(size_t(h), '?'));
    // Splicing moves the nodes, which leaves every letter list empty.
    for (auto& list : lists_) q.splice(q.end(), list);
    q.push_back(std::string(size_t(h), ']'));
    if (F > 1)
      for (auto& t : q) t = Copy(t, N + 1, F - 1) + Copy(t, 1, N);
    // Of adjacent texts sharing places F..F+N-1, only the first of each run stays.
    if (N < L) {
      std::string keptSpan;
      for (auto it = q.begin(); it != q.end();) {
        const std::string span = Copy(*it, F, N);
        if (span == keptSpan) {
          it = q.erase(it);
        } else {
          keptSpan = span;
          ++it;
        }
      }
    }
    // The reach column goes into the header's second character: column 7 gives 'G', which
    // TakeHeaderMark turns back into 7.
    if (L > 1 && !q.empty() && q.front().size() >= 2 && q.front()[0] == '?') q.front()[1] = char(64 + v_.ReachCol);
  }

  VerifyResult res;

 private:
  const std::string& Entry(int row, int col) const { return entries_[size_t(row) * stride_ + size_t(col)]; }
  bool Fits(int j, char c) const {
    return IsCodeLetter(c) && Entry(v_.GridRow, j)[size_t(c - 'A')] == c;
  }

  // The records of the allowed letters' runs at the sort place, less those
  // the skip test passes over.
  void ScanArchive(const WordArchive& a, const int32_t* group, const std::string& sortEntry) {
    std::string previous;
    for (int c = 0; c < 26; ++c) {
      if (sortEntry[size_t(c)] == ' ') continue;
      // Each allowed letter's run comes from the start group and is clamped to records
      // 1..WordCount.
      RecordRange range = LetterRange(group, c);
      for (int64_t i = std::max<int64_t>(range.first, 1); i <= std::min(range.last, a.WordCount()); ++i) {
        previous = current_;
        current_ = std::string(a.Record(i));
        ++examined_;
        bool skip = false;
        // With F > 1 and FlgPrefixOr, a record whose first F - 1 letters differ from v.Word is
        // passed over. With F = P = 1, a record whose first M letters repeat those of the record
        // before is passed over. Every record read counts in examined_, whether passed over or
        // not.
        if (F > 1 && v_.FlgPrefixOr)
          skip = current_.compare(0, size_t(F - 1), std::string(v_.Word, size_t(F - 1))) != 0;
        else if (F == 1 && P == 1)
          skip = previous.size() >= size_t(M) && current_.compare(0, size_t(M), previous, 0, size_t(M)) == 0;
        if (!skip) Examine(current_);
      }
    }
  }

  // A word fits when each masked column from S to the slot's end, capped at ColParzMax, allows its
  // letter; the first misfit ends the check. Fitting masked columns push ReachCol forward. A
  // failing word is used to measure the reach only while nothing has been kept and the reach is
  // short of the last masked column.
  void Examine(const std::string& word) {
    // Indexed by column 0..36; a '1' marks a column whose letter fits.
    std::string marks(37, '0');
    bool ok = true;
    for (int j = S; j <= std::min(S + L - 1, v_.ColParzMax); ++j) {
      if (mask_[size_t(j)] != '1') continue;
      if (Fits(j, word[size_t(j - S)])) {
        marks[size_t(j)] = '1';
        v_.ReachCol = std::max(v_.ReachCol, j);
      } else {
        ok = false;
        break;
      }
    }
    if (ok) {
      Keep(word);
    } else if (res.CtrParTot == 0 && v_.ReachCol < lastCross_) {
      Reach(word, marks);
    }
  }

  void Keep(const std::string& word) {
    res.FlgParTrov = true;
    ++res.CtrParTot;
    // The first kept word is written into v.Word. From then on, ScanArchive's FlgPrefixOr test
    // compares records with it.
    if (res.CtrParTot == 1) std::memcpy(v_.Word, word.data(), size_t(L));
    // With F > 1 the text starts at place F. Word "ABCDE" with M = 5 and F = 3 gives "CDE" + "AB"
    // = "CDEAB", filed under C; BuildQueue rotates it back.
    std::string text = F > 1 ? Copy(word, F, M - F + 1) + Copy(word, 1, F - 1) : word.substr(0, size_t(L));
    lists_[size_t(text[0] - 'A')].push_back(text);
  }

  // Before the first fit, a failing word still tells how far letters fit.
  void Reach(const std::string& word, std::string& marks) {
    // Unmasked columns from the reach onward are marked while their letter fits, up to the first
    // one that does not. Masked columns keep the marks that Examine gave them.
    for (int j = std::max(v_.ReachCol, S); j <= std::min(S + L - 1, v_.ColParzMax); ++j) {
      if (mask_[size_t(j)] == '1') continue;
      if (Fits(j, word[size_t(j - S)])) marks[size_t(j)] = '1';
      else break;
    }
    // The reach moves to the column before the first unmarked one. For example, S = 1, L = 5,
    // ReachCol 2, columns 2..4 marked and column 5 not marked give ReachCol 4.
    int j = v_.ReachCol;
    while (j >= 0 && j <= 36 && marks[size_t(j)] != '0' && j < S + L - 1) ++j;
    if (j > v_.ReachCol) v_.ReachCol = j - 1;
  }

  VerifyArgs& v_;
  const std::vector<std::string>& entries_;
  const size_t stride_;
  uint64_t& examined_;
  const int S, L, M, P, F, N;
  // Indexed by columns 1..35; index 0 is unused.
  std::string mask_ = std::string(36, '0');
  int lastCross_ = 0;
  // One list per first letter of the kept texts, A..Z.
  std::vector<std::list<std::string>> lists_ = std::vector<std::list<std::string>>(26);
  // Starts as 35 dots; single letters and pairs overwrite only its first characters.
  std::string current_ = std::string(35, '.');
};

VerifyResult ReferenceRepresentation::Verify(VerifyArgs& v) {
  ReferenceVerify run(v, entries_, size_t(stride_), examined_);
  run.ScanWords(*archives_);
  run.SortLists();
  // The queue built for this slot replaces whatever was stored at (v.Pos, v.S).
  run.BuildQueue(queues_[At(v.Pos, v.S)]);
  return run.res;
}

}  // namespace

std::unique_ptr<FillRepresentation> MakeReferenceRepresentation() {
  // The new representation holds no cells and no archives until Reset.
  return std::make_unique<ReferenceRepresentation>();
}

}  // namespace px
