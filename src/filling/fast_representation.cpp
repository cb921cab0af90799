// The fast representation of a run: a 26-bit letter mask per cell, a prefix
// tree per down length (the letters that may follow a known prefix), and
// candidate lists as flat blank-padded texts read by a cursor. The
// verification decides from per-place letter bit sets of the archive which
// records can fit or move the reach column, and reads only those. It keeps
// the answers of the plain representation: same letters, same texts, same
// order.
//
// The same class, built plain, is the straightforward variant a benchmark
// stands it beside: letter sets by bisecting the down words for the known
// prefix and reading the words that share it, verifications reading every
// record of the allowed letters' runs.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive_query/column_bits.h"
#include "archive_query/archive_file.h"
#include "filling/fill_representation.h"
#include "grid/letter_code.h"

namespace px {
namespace {

constexpr size_t kPatternCacheEntries = size_t(1) << 18;

// Words of one length, as a tree: a node's mask holds the letters that
// follow its prefix; its children lie together in letter order.
class PrefixTree {
 public:
  void Build(const WordArchive& a) {
    length_ = a.Length();
    nodes_.clear();
    nodes_.push_back({0, 0});
    if (a.WordCount() > 0) Fill(a, 0, 1, a.WordCount() + 1, 0);
  }
  // The letters at place k + 1 of the words beginning with prefix[0..k).
  uint32_t Next(const char* prefix, int k) const {
    uint32_t node = 0;
    for (int i = 0; i < k; ++i) {
      const int c = prefix[i] - 'A';
      const Node& n = nodes_[node];
      if (c < 0 || c > 25 || !(n.mask & (1u << c))) return 0;
      node = n.child + uint32_t(BitCount(n.mask & ((1u << c) - 1)));
    }
    return nodes_[node].mask;
  }

 private:
  struct Node {
    uint32_t mask, child;
  };
  void Fill(const WordArchive& a, uint32_t node, int64_t lo, int64_t hi, int depth) {
    if (depth >= length_) return;
    auto letter = [&](int64_t r) { return a.RecordData(r)[depth] - 'A'; };
    uint32_t mask = 0;
    for (int64_t r = lo; r < hi; ++r)
      if (unsigned(letter(r)) < 26u) mask |= 1u << letter(r);
    const uint32_t first = uint32_t(nodes_.size());
    nodes_[node] = {mask, first};
    nodes_.resize(nodes_.size() + size_t(BitCount(mask)), {0, 0});
    // Runs of equal letters in a sorted archive follow one another.
    uint32_t child = first;
    for (int64_t r = lo; r < hi;) {
      const int c = letter(r);
      int64_t e = r + 1;
      while (e < hi && letter(e) == c) ++e;
      if (unsigned(c) < 26u) Fill(a, child++, r, e, depth + 1);
      r = e;
    }
  }
  int length_ = 0;
  std::vector<Node> nodes_;
};

struct Queue {
  std::vector<char> texts;  // entries of `width` bytes
  int width = 0;
  size_t count = 0, cursor = 0;
};

struct VerifyFrame;

class FastRepresentation final : public FillRepresentation {
 public:
  explicit FastRepresentation(bool plain) : plain_(plain) {}

  void Reset(int rows, int cols, const RunArchives& archives) override {
    archives_ = &archives;
    examined_ = 0;
    stride_ = cols + 2;
    masks_.assign(size_t(rows + 2) * size_t(stride_), 0);
    queues_.assign(size_t(rows + 2) * size_t(stride_), Queue{});
    for (auto& t : trees_) t.reset();
    for (auto& b : bits_) b.reset();
    treeUses_.fill(0);
    std::fill(bitsUses_.begin(), bitsUses_.end(), 0u);
    for (auto& f : freeLetters_) f.clear();
    memo_.clear();
  }

  void AllowAll(int row, int col) override { masks_[At(row, col)] = kEveryCodeLetter; }
  void AllowOnly(int row, int col, char letter) override {
    masks_[At(row, col)] = IsCodeLetter(letter) ? 1u << (letter - 'A') : 0;
  }
  bool Allows(int row, int col, char letter) const override {
    return (masks_[At(row, col)] >> (letter - 'A')) & 1u;
  }
  uint32_t Letters(int row, int col) const override { return masks_[At(row, col)]; }

  void SetLetters(int row, int col, uint32_t letters) override { masks_[At(row, col)] = letters & kEveryCodeLetter; }
  bool SetFromDownPattern(int row, int col, int key, int length, const char* pattern, int place) override {
    uint32_t m = 0;
    const WordArchive* a = archives_->Down(key);
    if (a && (plain_ || (!trees_[size_t(key)] && !Worth(treeUses_[size_t(key)])))) {
      m = PlainDownLetters(*a, length, pattern, place);
    } else if (a) {
      int known = 0;
      bool prefixOnly = true;
      for (int k = 0; k < length; ++k)
        if (IsCodeLetter(pattern[k])) {
          if (k != known) prefixOnly = false;
          ++known;
        }
      if (prefixOnly && known == place - 1) {
        m = Tree(key, *a).Next(pattern, known);
      } else if (known == 0) {
        // Nothing known: the letters of every place, read in one pass.
        auto& places = freeLetters_[size_t(key)];
        if (places.empty()) {
          places.assign(size_t(length), 0);
          for (int64_t r = 1; r <= a->WordCount(); ++r) {
            const char* w = a->RecordData(r);
            for (int k = 0; k < length; ++k)
              if (IsCodeLetter(w[k])) places[size_t(k)] |= 1u << (w[k] - 'A');
          }
        }
        m = places[size_t(place - 1)];
      } else {
        std::string memoKey(pattern, size_t(length));
        memoKey += char(place);
        memoKey += char(key);
        auto it = memo_.find(memoKey);
        if (it != memo_.end()) {
          m = it->second;
        } else {
          for (int64_t r = 1; r <= a->WordCount(); ++r) {
            const char* w = a->RecordData(r);
            bool fits = true;
            for (int k = 0; k < length && fits; ++k)
              fits = !IsCodeLetter(pattern[k]) || pattern[k] == w[k];
            if (fits && IsCodeLetter(w[place - 1])) m |= 1u << (w[place - 1] - 'A');
          }
          // A cache of the representation, not a memo of the run: bounded
          // so that a long run does not grow it past what the cap allows.
          if (memo_.size() >= kPatternCacheEntries) memo_.clear();
          memo_.emplace(std::move(memoKey), m);
        }
      }
    }
    masks_[At(row, col)] = m;
    return m != 0;
  }

  VerifyResult Verify(VerifyArgs& v) override;
  uint64_t RecordsExamined() const override { return examined_; }

  bool QueueEmpty(int pos, int start) const override {
    const Queue& q = queues_[At(pos, start)];
    return q.cursor >= q.count;
  }
  void FreeQueue(int pos, int start) override {
    Queue& q = queues_[At(pos, start)];
    q.count = q.cursor = 0;
  }
  int TakeHeaderMark(int pos, int start) override {
    Queue& q = queues_[At(pos, start)];
    if (q.cursor >= q.count) return -1;
    char* t = q.texts.data() + q.cursor * size_t(q.width);
    if (t[0] != '?' || q.width < 2 || t[1] == '?') return -1;
    const int mark = t[1] - 64;
    t[1] = '?';
    return mark;
  }
  std::vector<std::string> CopyQueue(int pos, int start) const override {
    const Queue& q = queues_[At(pos, start)];
    std::vector<std::string> texts;
    texts.reserve(q.count - std::min(q.cursor, q.count));
    for (size_t i = q.cursor; i < q.count; ++i)
      texts.emplace_back(q.texts.data() + i * size_t(q.width), size_t(q.width));
    return texts;
  }
  void LoadQueue(int pos, int start, const std::vector<std::string>& texts) override {
    Queue& q = queues_[At(pos, start)];
    q.width = texts.empty() ? q.width : int(texts[0].size());
    q.cursor = 0;
    q.count = texts.size();
    q.texts.resize(q.count * size_t(q.width));
    for (size_t i = 0; i < q.count; ++i)
      std::memcpy(q.texts.data() + i * size_t(q.width), texts[i].data(), size_t(q.width));
  }
  size_t CopyQueueTexts(int pos, int start, int width, size_t below, std::vector<char>& out) const override {
    const Queue& q = queues_[At(pos, start)];
    const size_t n = q.count - std::min(q.cursor, q.count);
    if (n >= below) return n;
    const size_t at = out.size();
    out.resize(at + n * size_t(width), ' ');
    if (q.width == width) {
      std::memcpy(out.data() + at, q.texts.data() + q.cursor * size_t(q.width), n * size_t(width));
    } else {
      for (size_t i = 0; i < n; ++i)
        std::memcpy(out.data() + at + i * size_t(width), q.texts.data() + (q.cursor + i) * size_t(q.width),
                    size_t(std::min(width, q.width)));
    }
    return n;
  }
  void LoadQueueTexts(int pos, int start, int width, const char* texts, size_t count) override {
    Queue& q = queues_[At(pos, start)];
    q.width = width;
    q.cursor = 0;
    q.count = count;
    q.texts.assign(texts, texts + count * size_t(width));
  }
  bool Take(int pos, int start, int length, const char* key, int from, int to, char* out,
            int* passed) override {
    Queue& q = queues_[At(pos, start)];
    const size_t span = size_t(std::max(to - from + 1, 0));
    while (q.cursor < q.count) {
      const char* t = q.texts.data() + q.cursor * size_t(q.width);
      ++q.cursor;
      std::memcpy(out, t, size_t(length));
      if (std::memcmp(out + from - 1, key + from - 1, span) > 0) return true;
      if (passed) *passed = std::max(*passed, FirstPlaceBelow(out, key, from, to));
    }
    return false;
  }

 private:
  size_t At(int row, int col) const { return size_t(row) * size_t(stride_) + size_t(col); }
  // A tree or a bit set pays for its making only over many calls: the first
  // calls of a run read the records as the plain representation does (the
  // same answers), so that a short run does not make them.
  static constexpr uint32_t kMakeAfter = 48;
  static bool Worth(uint32_t& uses) { return ++uses > kMakeAfter; }
  const ColumnBits& Bits(int key, int p, const WordArchive& a) {
    auto& b = bits_[size_t(key) * (RunArchives::kMaxSortPlace + 1) + size_t(p)];
    if (!b) {
      b = std::make_unique<ColumnBits>();
      b->Build(a);
    }
    return *b;
  }
  const PrefixTree& Tree(int key, const WordArchive& a) {
    auto& t = trees_[size_t(key)];
    if (!t) {
      t = std::make_unique<PrefixTree>();
      t->Build(a);
    }
    return *t;
  }

  // The records of the allowed letters' runs that the verification must
  // read: before the first fit, those that fit or that would move the reach
  // column from where it stands; after it, those that fit. Any other record
  // would change nothing. The archive's per-place letter bit sets decide,
  // 64 records at a time, so that a run where nothing fits costs a few
  // words of bits per 64 records and no record is read.
  template <class Skipped, class Examine>
  void ScanWithBits(VerifyArgs& v, const WordArchive& a, const int32_t* group, uint32_t sortLetters,
                    const int* crossAt, const uint32_t* crossLetters, int crossCount, int lastCross, int lastCol,
                    const uint32_t* allowed, const VerifyResult& res, Skipped skipped, Examine examine) {
    const int S = v.S, L = v.L;
    const int F = S < v.ColParzMin ? v.ColParzMin - S + 1 : 1;
    const std::array<bool, 37>& mask = *v.Mask;
    const ColumnBits& bits = Bits(v.Key, v.P, a);
    const int64_t words = a.WordCount();
    // Records skipped for their letters left of the area never count.
    const int prefixPlaces = F > 1 && v.FlgPrefixOr ? F - 1 : 0;
    uint32_t prefixLetters[kWordBuf];
    for (int k = 0; k < prefixPlaces; ++k)
      prefixLetters[k] = IsCodeLetter(v.Word[k]) ? 1u << (v.Word[k] - 'A') : 0;
    int crossIndex[kWordBuf + 1];  // by place offset: its crossing number, -1 none
    std::fill(std::begin(crossIndex), std::end(crossIndex), -1);
    for (int i = 0; i < crossCount; ++i) crossIndex[crossAt[i]] = i;
    ColumnBits::Load prefixLoads[kWordBuf], crossLoads[kWordBuf], otherLoads[kWordBuf];
    bool otherMade[kWordBuf] = {};
    for (int k = 0; k < prefixPlaces; ++k) prefixLoads[k] = bits.For(k, prefixLetters[k]);
    for (int i = 0; i < crossCount; ++i) crossLoads[i] = bits.For(crossAt[i], crossLetters[i]);
    auto other = [&](int col, int64_t block) {
      const int k = col - S;
      if (!otherMade[k]) {
        otherLoads[k] = bits.For(k, allowed[col]);
        otherMade[k] = true;
      }
      return otherLoads[k].At(block);
    };
    uint64_t pm[kWordBuf + 1];  // records fitting the crossing columns 0..i
    for (int c = 0; c < 26; ++c) {
      if (!(sortLetters & (1u << c))) continue;
      const int64_t lo = std::max<int64_t>(StartEnd(group, c - 1) + 1, 1), hi = std::min(StartEnd(group, c), words);
      for (int64_t block = lo >> 6; lo <= hi && block <= hi >> 6; ++block) {
        uint64_t m = ~0ull;
        if (block == lo >> 6) m &= ~0ull << (lo & 63);
        if (block == hi >> 6) m &= (hi & 63) == 63 ? ~0ull : (2ull << (hi & 63)) - 1;
        for (int k = 0; k < prefixPlaces && m; ++k) m &= prefixLoads[k].At(block);
        if (!m) continue;
        uint64_t acc = m;
        for (int i = 0; i < crossCount; ++i) {
          if (acc) acc &= crossLoads[i].At(block);
          pm[i] = acc;
        }
        const uint64_t fit = crossCount > 0 ? pm[crossCount - 1] : m;
        // The records that would raise the reach column from r.
        auto raising = [&](int r) {
          uint64_t up = 0;
          int k = 0;
          while (k < crossCount && S + crossAt[k] <= r) ++k;
          if (k < crossCount) up |= pm[k];  // they fit a crossing column right of r
          const int r1 = r + 1;
          if (r1 <= lastCol && r1 < S + L - 1 && !mask[size_t(r1)]) {
            // They fit at r and, without a crossing, at r + 1.
            uint64_t b = m;
            if (mask[size_t(r)]) b = crossIndex[r - S] >= 0 ? pm[crossIndex[r - S]] : 0;
            else b &= other(r, block);
            if (b) b &= other(r1, block);
            up |= b;
          }
          return up;
        };
        uint64_t todo = m, up = 0;
        int upFor = -1;
        while (todo && res.CtrParTot == 0) {
          uint64_t want = fit;
          if (v.ReachCol < lastCross) {
            if (upFor != v.ReachCol) {
              up = raising(v.ReachCol);
              upFor = v.ReachCol;
            }
            want |= up;
          }
          want &= todo;
          if (!want) {
            todo = 0;
            break;
          }
          const int j = __builtin_ctzll(want);
          todo &= j == 63 ? 0 : ~0ull << (j + 1);
          ++examined_;
          examine(a.RecordData((block << 6) + j));
        }
        // After the first fit, only fitting records, less the repeats.
        for (uint64_t want = fit & todo; want; want &= want - 1) {
          const int64_t r = (block << 6) + __builtin_ctzll(want);
          const char* w = a.RecordData(r);
          if (skipped(w, a.RecordData(r - 1))) continue;
          ++examined_;
          examine(w);
        }
      }
    }
  }

  VerifyFrame FrameOf(const VerifyArgs& v) const;
  template <class Examine>
  void ScanCandidates(VerifyArgs& v, const VerifyFrame& f, const VerifyResult& res, Examine examine);
  void BuildQueue(const VerifyArgs& v, const VerifyFrame& f);

  // The letters at `place` of the down words matching the pattern: the words
  // sharing its known prefix, found by bisection, read one by one.
  uint32_t PlainDownLetters(const WordArchive& a, int length, const char* pattern, int place) {
    int prefix = 0;
    while (prefix < length && IsCodeLetter(pattern[prefix])) ++prefix;
    uint32_t m = 0;
    int64_t r = prefix > 0 ? LowerBoundRecord(a, 1, a.WordCount(), 0, pattern, prefix) : 1;
    for (; r <= a.WordCount(); ++r) {
      const char* w = a.RecordData(r);
      if (std::memcmp(w, pattern, size_t(prefix)) != 0) break;
      bool fits = true;
      for (int k = prefix; k < length && fits; ++k) fits = !IsCodeLetter(pattern[k]) || pattern[k] == w[k];
      if (fits && IsCodeLetter(w[place - 1])) m |= 1u << (w[place - 1] - 'A');
    }
    return m;
  }

  const bool plain_;
  uint64_t examined_ = 0;  // records whose letters a verification read
  const RunArchives* archives_ = nullptr;
  int stride_ = 0;
  std::vector<uint32_t> masks_;
  std::vector<Queue> queues_;
  std::array<std::unique_ptr<PrefixTree>, RunArchives::kMaxKey + 1> trees_;
  std::vector<std::unique_ptr<ColumnBits>> bits_ =
      std::vector<std::unique_ptr<ColumnBits>>((RunArchives::kMaxKey + 1) * (RunArchives::kMaxSortPlace + 1));
  std::array<uint32_t, RunArchives::kMaxKey + 1> treeUses_{};
  std::vector<uint32_t> bitsUses_ = std::vector<uint32_t>((RunArchives::kMaxKey + 1) * (RunArchives::kMaxSortPlace + 1));
  std::unordered_map<std::string, uint32_t> memo_;
  std::array<std::vector<uint32_t>, RunArchives::kMaxKey + 1> freeLetters_;
  // Scratch of Verify, kept between calls.
  std::vector<char> words_;
  std::vector<uint32_t> order_;
};

// What one verification knows of its slot before reading a word.
struct VerifyFrame {
  int S = 0, L = 0, M = 0, P = 0;
  int F = 1;          // first place inside the area
  int N = 0;          // places F..M
  int W = 0;          // stored text: places F..M then 1..F-1
  int lastCross = 0;  // the last crossing column of the row
  int lastCol = 0;    // the word's last column inside the area
  uint32_t allowed[37] = {};  // letters allowed per column of the word
  // The crossing columns, as offsets in the word with their letters.
  int crossAt[37] = {}, crossCount = 0;
  uint32_t crossLetters[37] = {};
};

VerifyFrame FastRepresentation::FrameOf(const VerifyArgs& v) const {
  VerifyFrame f;
  f.S = v.S;
  f.L = v.L;
  f.M = v.M;
  f.P = v.P;
  f.F = f.S < v.ColParzMin ? v.ColParzMin - f.S + 1 : 1;
  f.N = f.M - f.F + 1;
  f.W = f.F > 1 ? f.M : f.L;
  const std::array<bool, 37>& mask = *v.Mask;
  for (int j = 35; j >= 1; --j)
    if (mask[size_t(j)]) {
      f.lastCross = j;
      break;
    }
  f.lastCol = std::min(f.S + f.L - 1, v.ColParzMax);
  for (int j = f.S; j <= std::min(f.S + f.L - 1, 36); ++j) f.allowed[j] = masks_[At(v.GridRow, j)];
  for (int j = f.S; j <= f.lastCol; ++j)
    if (mask[size_t(j)]) {
      f.crossAt[f.crossCount] = j - f.S;
      f.crossLetters[f.crossCount++] = f.allowed[j];
    }
  return f;
}

VerifyResult FastRepresentation::Verify(VerifyArgs& v) {
  VerifyResult res;
  const VerifyFrame f = FrameOf(v);
  const std::array<bool, 37>& mask = *v.Mask;
  v.ReachCol = f.S + f.P - 1;
  words_.clear();
  auto fitsBit = [](uint32_t set, char c) { return unsigned(c - 'A') < 26u && ((set >> (c - 'A')) & 1u); };
  auto accept = [&](const char* w) {
    res.FlgParTrov = true;
    if (++res.CtrParTot == 1) std::memcpy(v.Word, w, size_t(f.L));
    const size_t at = words_.size();
    words_.resize(at + size_t(f.W));
    if (f.F > 1) {
      std::memcpy(&words_[at], w + f.F - 1, size_t(f.N));
      std::memcpy(&words_[at + size_t(f.N)], w, size_t(f.F - 1));
    } else {
      std::memcpy(&words_[at], w, size_t(f.W));
    }
  };
  // Before the first fit, a failing word still tells how far letters fit.
  auto reach = [&](const char* w, int failedAt) {
    bool marks[37] = {};
    for (int i = 0; i < failedAt; ++i) marks[f.S + f.crossAt[i]] = true;
    for (int j = std::max(v.ReachCol, f.S); j <= f.lastCol; ++j) {
      if (mask[size_t(j)]) continue;
      if (fitsBit(f.allowed[j], w[j - f.S])) marks[j] = true;
      else break;
    }
    int j = v.ReachCol;
    while (j >= 0 && j <= 36 && marks[j] && j < f.S + f.L - 1) ++j;
    if (j > v.ReachCol) v.ReachCol = j - 1;
  };
  auto examine = [&](const char* w) {
    int i = 0;
    while (i < f.crossCount && fitsBit(f.crossLetters[i], w[f.crossAt[i]])) ++i;
    if (i > 0) v.ReachCol = std::max(v.ReachCol, f.S + f.crossAt[i - 1]);
    if (i == f.crossCount) {
      accept(w);
    } else if (res.CtrParTot == 0 && v.ReachCol < f.lastCross) {
      reach(w, i);
    }
  };
  ScanCandidates(v, f, res, examine);
  BuildQueue(v, f);
  return res;
}

// The words the slot may take: every letter (one letter), every pair (two,
// without the grid's own archives), else the archive's records of the
// letters allowed at the sort place.
template <class Examine>
void FastRepresentation::ScanCandidates(VerifyArgs& v, const VerifyFrame& f, const VerifyResult& res,
                                        Examine examine) {
  const uint32_t sortLetters = f.allowed[std::min(f.S + f.P - 1, 36)];
  char cur[kWordBuf];
  if (f.L == 1) {
    for (int c = 0; c < 26; ++c)
      if (sortLetters & (1u << c)) {
        cur[0] = char('A' + c);
        examine(cur);
      }
    return;
  }
  if (f.L == 2 && !v.OwnArchives) {
    const uint32_t second = f.allowed[std::min(f.S + 1, 36)];
    const uint32_t firstSet = f.allowed[f.S];
    for (int a = 0; a < 26; ++a)
      if (firstSet & (1u << a))
        for (int b = 0; b < 26; ++b)
          if (second & (1u << b)) {
            cur[0] = char('A' + a);
            cur[1] = char('A' + b);
            examine(cur);
          }
    return;
  }
  const WordArchive* a = archives_->Across(v.Key, f.P);
  if (!a) return;
  const int32_t* group = archives_->StartGroup(v.Key, f.P);
  const int64_t words = a->WordCount();
  // The record read before (35 "." before the first).
  std::memset(cur, '.', sizeof cur);
  const char* prev = cur;
  auto skipped = [&](const char* w, const char* before) {
    if (f.F > 1) return v.FlgPrefixOr && std::memcmp(w, v.Word, size_t(f.F - 1)) != 0;
    if (f.P != 1) return false;
    int k = 0;
    while (k < f.M && w[k] == before[k]) ++k;
    return k == f.M;
  };
  const size_t bitsAt = size_t(v.Key) * (RunArchives::kMaxSortPlace + 1) + size_t(f.P);
  if (!plain_ && (bits_[bitsAt] || Worth(bitsUses_[bitsAt]))) {
    ScanWithBits(v, *a, group, sortLetters, f.crossAt, f.crossLetters, f.crossCount, f.lastCross, f.lastCol, f.allowed,
                 res, skipped, examine);
    return;
  }
  for (int c = 0; c < 26; ++c) {
    if (!(sortLetters & (1u << c))) continue;
    const int64_t lo = std::max<int64_t>(StartEnd(group, c - 1) + 1, 1), hi = std::min(StartEnd(group, c), words);
    for (int64_t i = lo; i <= hi; ++i) {
      const char* w = a->RecordData(i);
      const char* before = prev;
      prev = w;
      ++examined_;
      if (!skipped(w, before)) examine(w);
    }
  }
}

// The slot's list: header, words (sorted when read at another place than
// F), terminator; texts back in word order; repeated spans dropped; the
// reach column in the header.
void FastRepresentation::BuildQueue(const VerifyArgs& v, const VerifyFrame& f) {
  const int L = f.L, F = f.F, N = f.N, W = f.W;
  const size_t n = words_.size() / size_t(std::max(W, 1));
  order_.resize(n);
  std::iota(order_.begin(), order_.end(), 0u);
  if (f.P != F)
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
      return std::memcmp(&words_[x * size_t(W)], &words_[y * size_t(W)], size_t(W)) < 0;
    });
  Queue& q = queues_[At(v.Pos, f.S)];
  q.width = L;
  q.count = q.cursor = 0;
  q.texts.resize((n + 2) * size_t(L));
  const int h = std::min(L, 16);
  auto push = [&](const char* text, int len) -> char* {
    char* dst = q.texts.data() + q.count * size_t(L);
    std::memset(dst, ' ', size_t(L));
    std::memcpy(dst, text, size_t(std::min(len, L)));
    ++q.count;
    return dst;
  };
  // Rotating a header or terminator of h equal characters keeps the
  // characters and may shorten it.
  const int hr = F > 1 ? std::clamp(h - N, 0, F - 1) + std::min(N, h) : h;
  const std::string header(size_t(hr), '?'), terminator(size_t(hr), ']');
  const bool dropRepeats = N < L;
  const char* kept = nullptr;
  int keptLen = 0;
  // Span F..F+N-1 of a text of length len, clipped.
  auto sameSpan = [&](const char* a, int alen, const char* b, int blen) {
    const int ea = std::clamp(alen - (F - 1), 0, N), eb = std::clamp(blen - (F - 1), 0, N);
    return ea == eb && std::memcmp(a + F - 1, b + F - 1, size_t(ea)) == 0;
  };
  auto add = [&](const char* text, int len) {
    if (dropRepeats && kept && sameSpan(text, len, kept, keptLen)) return;
    if (dropRepeats && !kept && std::clamp(len - (F - 1), 0, N) == 0) return;
    kept = push(text, len);
    keptLen = len;
  };
  add(header.data(), hr);
  char natural[kWordBuf];
  for (uint32_t i : order_) {
    const char* t = &words_[i * size_t(W)];
    if (F > 1) {
      std::memcpy(natural, t + N, size_t(F - 1));
      std::memcpy(natural + F - 1, t, size_t(N));
      add(natural, W);
    } else {
      add(t, W);
    }
  }
  add(terminator.data(), hr);
  if (L > 1 && q.count > 0 && hr >= 2 && q.texts[0] == '?') q.texts[1] = char(64 + v.ReachCol);
}

}  // namespace

std::unique_ptr<FillRepresentation> MakeFastRepresentation() {
  return std::make_unique<FastRepresentation>(false);
}

std::unique_ptr<FillRepresentation> MakePlainRepresentation() {
  return std::make_unique<FastRepresentation>(true);
}

}  // namespace px
