#include "filling/letter_set_propagation.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <new>
#include <stdexcept>

#include <sys/mman.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "archive_query/archive_file.h"
#include "archive_query/column_bits.h"

namespace px {

namespace {
// Letters 0..25, and 26 for any other byte (a word with one can't fill an
// open cell).
constexpr int kSymbols = 27;
constexpr uint32_t kAnySymbol = (1u << kSymbols) - 1;
bool Single(uint32_t m) { return (m & (m - 1)) == 0; }
// Places of a slot whose letters a revision looks for (a grid's slot is
// shorter).
constexpr int kMaxPlaces = 64;
uint64_t PlaceBit(int p) { return uint64_t(1) << std::min(p, 63); }
static_assert(kMaxPlaces == std::numeric_limits<uint64_t>::digits, "a place is a bit of a 64-bit mask");
// The places a revision looks at: those whose cells narrowed since the
// slot's last one (taken from the slot), or every place of a slot of 64 or
// more.
class ChangedPlaces {
 public:
  ChangedPlaces(uint64_t& changed, int places)
      : bits_(changed & ((uint64_t(1) << std::min(places, 63)) - 1)), all_(places >= 64), places_(places) {
    changed = 0;
  }
  int Next() {
    if (all_) return ++p_ < places_ ? p_ : -1;
    if (!bits_) return -1;
    const int p = __builtin_ctzll(bits_);
    bits_ &= bits_ - 1;
    return p;
  }

 private:
  uint64_t bits_;
  bool all_;
  int places_, p_ = -1;
};
// Up to this many words left, a slot lists them (a bit a word): a step a
// letter costs less than the bit sets' blocks and supports.
constexpr int kListedWords = 64;
static_assert(kListedWords <= std::numeric_limits<uint64_t>::digits, "a listed slot's words are the bits of one 64-bit word");
#if defined(__x86_64__)
const bool kFourAtOnce = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#else
const bool kFourAtOnce = false;
#endif
// The loop over a cell's letters ends after a number of steps that changes
// from cell to cell, which the processor guesses wrong: four at once, with
// no such loop, where it can.
uint32_t LettersHeldHere(const uint64_t* at, uint64_t live, uint32_t d) {
  return kFourAtOnce ? letter_sets::LettersHeldFourAtOnce(at, live, d) : letter_sets::LettersHeld(at, live, d);
}
// A vector of 32-bit values the trail keeps in pairs: an even size.
size_t Paired(size_t n) { return n + n % 2; }
// One value more into a running hash.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
  h *= 0xbf58476d1ce4e5b9u;
  return h ^ (h >> 31);
}
}  // namespace

namespace letter_sets {

uint32_t LettersHeld(const uint64_t* at, uint64_t live, uint32_t d) {
  uint32_t kept = 0;
  for (uint32_t u = d; u; u &= u - 1) {
    const int l = __builtin_ctz(u);
    kept |= uint32_t((live & at[l]) != 0) << l;
  }
  return kept;
}

bool CanFourAtOnce() { return kFourAtOnce; }

#if defined(__x86_64__)
__attribute__((target("avx2"))) uint32_t LettersHeldFourAtOnce(const uint64_t* at, uint64_t live, uint32_t d) {
  const __m256i words = _mm256_set1_epi64x(int64_t(live)), none = _mm256_setzero_si256();
  uint32_t empty = 0;
  for (int l = 0; l < 28; l += 4) {
    const __m256i with = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + l)), words);
    empty |= uint32_t(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(with, none)))) << l;
  }
  return d & ~empty;
}
#else
uint32_t LettersHeldFourAtOnce(const uint64_t* at, uint64_t live, uint32_t d) { return LettersHeld(at, live, d); }
#endif

}  // namespace letter_sets

std::shared_ptr<const ArchiveLetterBits> ArchiveLetterBits::Make(const WordArchive& archive, int length) {
  auto b = std::make_shared<ArchiveLetterBits>();
  b->length = length;
  b->words = int(archive.WordCount());
  b->blocks = (b->words + 63) / 64;
  const size_t bytes = std::max<size_t>(size_t(length) * kSymbols * size_t(b->blocks) * 8, 8);
  void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  b->bits = std::unique_ptr<uint64_t[], Unmap>(static_cast<uint64_t*>(m), Unmap{bytes});
  // Word w is the archive's record w + 1.
  b->letters.resize(size_t(b->words) * size_t(length));
  const int stored = std::min(length, archive.Length());
  for (int w = 0; w < b->words; ++w) {
    const char* rec = archive.RecordData(w + 1);
    uint8_t* out = b->letters.data() + size_t(w) * size_t(length);
    for (int p = 0; p < length; ++p)
      out[p] = p < stored && rec[p] >= 'A' && rec[p] <= 'Z' ? uint8_t(rec[p] - 'A') : uint8_t(26);
  }
  if (length <= 3) {
    std::vector<uint8_t> seen(size_t(1) << (5 * length), 0);
    int distinct = 0, all = 1;
    for (int p = 0; p < length; ++p) all *= 26;
    for (int w = 0; w < b->words; ++w) {
      size_t key = 0;
      bool letters = true;
      for (int p = 0; p < length; ++p) {
        letters = letters && b->Letter(w, p) < 26;
        key = key << 5 | size_t(b->Letter(w, p));
      }
      if (letters && !seen[key]) {
        seen[key] = 1;
        ++distinct;
      }
    }
    b->everyWord = distinct == all;
  }
  // Place by place: the bit rows of one place stay in the cache.
  for (int p = 0; p < length; ++p) {
    uint64_t* rows = b->bits.get() + size_t(p * kSymbols) * size_t(b->blocks);
    for (int w = 0; w < b->words; ++w)
      rows[size_t(b->Letter(w, p)) * size_t(b->blocks) + size_t(w >> 6)] |= uint64_t(1) << (w & 63);
  }
  return b;
}

void ArchiveLetterBits::Unmap::operator()(uint64_t* p) const {
  if (p) munmap(p, bytes);
}

bool LetterSetPropagation::Reset(std::vector<uint32_t> domains, std::vector<Slot> slots,
                                 const std::vector<std::vector<int>>& segments) {
  dom_ = std::move(domains);
  const size_t cellCount = dom_.size();
  // A slot that holds every word of letters narrows nothing while its cells
  // keep a letter each: revising it would be work for no change.
  slots_.clear();
  for (Slot& slot : slots) {
    bool free = slot.words->everyWord;
    for (const int cell : slot.cells) free = free && (cell < 0 || dom_[size_t(cell)] != 0);
    if (!free) slots_.push_back(std::move(slot));
  }
  levelCell_.clear();
  segmentEnd_.clear();
  for (const std::vector<int>& cells : segments) {
    levelCell_.insert(levelCell_.end(), cells.begin(), cells.end());
    segmentEnd_.push_back(int(levelCell_.size()));
  }
  levels_.clear();
  refused_.assign(levelCell_.size() + 1, 0);
  trailSize_ = 0;
  dead_ = false;
  cellSlots_.assign(cellCount, {});
  dom_.resize(Paired(cellCount));
  state_.assign(slots_.size(), SlotState{});
  queue_.clear();
  queued_.assign(slots_.size(), 0);
  changed_.assign(slots_.size(), ~PlaceMask(0));
  for (size_t s = 0; s < slots_.size(); ++s) {
    const ArchiveLetterBits& b = *slots_[s].words;
    SlotState& st = state_[s];
    st.words.assign(size_t(b.blocks), ~uint64_t(0));
    if (b.words % 64) st.words.back() = (uint64_t(1) << (b.words % 64)) - 1;
    st.index.resize(size_t(b.blocks));
    std::iota(st.index.begin(), st.index.end(), 0);
    st.counts.limit = b.blocks;
    // Every symbol at first: the first revision takes out the words whose
    // letters the cells don't allow, those with another byte included.
    st.applied.assign(Paired(slots_[s].cells.size()), kAnySymbol);
    st.residue.assign(slots_[s].cells.size() * kSymbols, 0);
    for (size_t p = 0; p < slots_[s].cells.size(); ++p)
      if (slots_[s].cells[p] >= 0) cellSlots_[size_t(slots_[s].cells[p])].push_back({int(s), int(p)});
    st.counts.listed = 0;
    st.live = 0;
    st.have.resize(slots_[s].cells.size() * kSymbols + 1);  // the last place's letters are read four at a time too
    queue_.push_back({st.counts.limit, int(s)});
    queued_[s] = 1;
  }
  // The first revision looks at every letter of every cell.
  everyLetter_ = true;
  dead_ = !Propagate();
  everyLetter_ = false;
  trailSize_ = 0;
  checking_ = checkUndos_;
  before_.clear();
  return !dead_;
}

void LetterSetPropagation::PopTo(int level) {
  if (level >= Placed()) return;
  Undo(levels_[size_t(level)].trail);
  levels_.resize(size_t(level));
  if (checking_) [[unlikely]] CheckUndone(size_t(level), "a level popped");
}

bool LetterSetPropagation::Push(char letter) {
  const size_t n = levels_.size();
  if (dead_ || n >= levelCell_.size()) return false;
  const int cell = levelCell_[n];
  if (letter >= 'A' && letter <= 'Z' && cell >= 0) {
    const uint32_t bit = 1u << (letter - 'A');
    // A letter the cell's set already excludes, or one refused over the
    // same levels before it, is refused with nothing placed.
    if (!(dom_[size_t(cell)] & bit) || (refused_[n] & bit)) return false;
    const size_t mark = trailSize_;
    if (checking_) [[unlikely]] before_.push_back(Fingerprint());
    if (!Narrow(cell, bit, -1) || !Propagate()) {
      Undo(mark);
      if (checking_) [[unlikely]] CheckUndone(n, "a letter refused");
      refused_[n] |= bit;
      return false;
    }
    levels_.push_back({mark, letter});
  } else {
    levels_.push_back({trailSize_, letter});
    if (checking_) [[unlikely]] before_.push_back(Fingerprint());
  }
  refused_[n + 1] = 0;
  return true;
}

bool LetterSetPropagation::Narrow(int cell, uint32_t letters, int from) {
  uint32_t& d = dom_[size_t(cell)];
  if (letters == d) return true;
  if (letters == 0) return false;
  Keep(d);
  d = letters;
  for (const auto& [s, p] : cellSlots_[size_t(cell)])
    if (s != from) {
      changed_[size_t(s)] |= PlaceBit(p);
      if (!queued_[size_t(s)]) {
        queued_[size_t(s)] = 1;
        queue_.push_back({Key(s), s});
      }
    }
  return true;
}

bool LetterSetPropagation::Propagate() {
  // The slot with the fewest words left first: the one most likely to run
  // out, and the cheapest to revise. The fixed point is the same in any
  // order.
  bool ok = true;
  while (ok && !queue_.empty()) {
    size_t best = 0;
    // A slot's blocks change only as it is revised: its key stays right.
    for (size_t i = 1; i < queue_.size() && queue_[best].first > 0; ++i)
      if (queue_[i].first < queue_[best].first) best = i;
    const int s = queue_[best].second;
    queue_[best] = queue_.back();
    queue_.pop_back();
    queued_[size_t(s)] = 0;
    ok = Revise(s);
  }
  for (const auto& q : queue_) {
    queued_[size_t(q.second)] = 0;
    changed_[size_t(q.second)] = 0;
  }
  queue_.clear();
  return ok;
}

// The steps of a revision are inlined into it: a call each would cost more
// than some steps do.
#define PX_STEP [[gnu::always_inline]] inline

// A revision's places whose letters lost the word that last held them
// there: for each, the letters (missing) and those a word left was found
// for since.
struct LetterSetPropagation::Lost {
  uint32_t missing[kMaxPlaces], found[kMaxPlaces];
  int open[kMaxPlaces];  // the places with letters missing
  int opens = 0;
  int64_t letters = 0;   // letters missing in all
};

// Narrows the slot's words to its cells' letters, then each cell's letters
// to those some word left still has there.
bool LetterSetPropagation::Revise(int s) {
  SlotState& st = state_[size_t(s)];
  if (st.counts.listed) return ReviseListed(s, false);
  const bool removed = NarrowWords(s);
  if (st.counts.limit == 0) return false;
  // The words left still hold every letter they held.
  if (!removed && !everyLetter_) return true;
  if (ListIfFew(s)) return ReviseListed(s, true);
  Lost lost;
  if (!FindLost(s, lost)) return true;
  // Reading the letters of the words left costs a step a word and place
  // looked at; looking for each letter's word, up to a step a block and
  // letter.
  const int blocks = st.counts.limit;
  const int64_t byRows = lost.letters * blocks;
  int64_t wordsLeft = 0;
  for (int i = 0; i < blocks && wordsLeft * lost.opens <= byRows; ++i)
    wordsLeft += BitCount(st.words[size_t(st.index[size_t(i)])]);
  if (wordsLeft * lost.opens <= byRows) SupportFromWords(s, lost);
  else SupportFromRows(s, lost);
  return DropUnsupported(s, lost);
}

// Takes out the words whose letters the cells no longer allow, looking only
// at the places whose cells narrowed since the slot's last revision. True
// when some word was taken out.
PX_STEP bool LetterSetPropagation::NarrowWords(int s) {
  const Slot& slot = slots_[size_t(s)];
  const ArchiveLetterBits& b = *slot.words;
  SlotState& st = state_[size_t(s)];
  const int* const cells = slot.cells.data();
  uint32_t* const applied = st.applied.data();
  const int limit = st.counts.limit;
  int blocks = limit;
  bool removed = false;
  ChangedPlaces places(changed_[size_t(s)], int(slot.cells.size()));
  for (int p = places.Next(); p >= 0; p = places.Next()) {
    const int cell = cells[p];
    if (cell < 0) continue;
    const uint32_t d = dom_[size_t(cell)], a = applied[p];
    if (d == a) continue;
    Keep(applied[p]);
    applied[p] = d;
    if (const uint32_t out = a & ~d) removed = TakeOutWords(st, b, p, d, out, blocks) || removed;
  }
  if (blocks != limit) {
    Keep(st.counts);
    st.counts.limit = blocks;
  }
  return removed;
}

// Keeps at place p the words with a letter of d (out: the letters just taken
// out there), over the first `blocks` blocks of the index. A block left with
// no word leaves the live ones as it empties, so that the next place reads
// fewer (the set in front stays, in another order, for the limit the trail
// brings back). True when some word was taken out.
PX_STEP bool LetterSetPropagation::TakeOutWords(SlotState& st, const ArchiveLetterBits& b, int p, uint32_t d, uint32_t out,
                                        int& blocks) {
  // Whichever is fewer: the letters kept or those taken out.
  const bool keep = BitCount(d) < BitCount(out);
  const uint64_t flip = keep ? 0 : ~uint64_t(0);
  const uint64_t* rows[kSymbols];
  int uses = 0;
  for (uint32_t u = keep ? d : out; u; u &= u - 1) rows[uses++] = b.Of(p, __builtin_ctz(u));
  // A block's old words go on the trail only if they change, with no
  // branch on it: room for every block first.
  int left = blocks;
  if (trailSize_ + size_t(left) > trail_.size()) trail_.resize(trailSize_ + size_t(left) + trail_.size() + 1024);
  Change* const trail = trail_.data() + trailSize_;
  uint64_t* const words = st.words.data();
  int* const index = st.index.data();
  size_t changes = 0;
  auto narrow = [&](auto with) {
    for (int i = 0; i < left;) {
      const int w = index[i];
      const uint64_t was = words[w];
      const uint64_t v = was & (with(w) ^ flip);
      trail[changes] = {reinterpret_cast<uintptr_t>(&words[w]), was};
      changes += v != was;
      words[w] = v;
      if (v == 0) std::swap(index[i], index[--left]);
      else ++i;
    }
  };
  // One letter (one placed, most often): one row, with no loop over rows.
  if (uses == 1) {
    narrow([row = rows[0]](int w) { return row[w]; });
  } else {
    narrow([&rows, uses](int w) {
      uint64_t m = 0;
      for (int k = 0; k < uses; ++k) m |= rows[k][w];
      return m;
    });
  }
  trailSize_ += changes;
  blocks = left;
  return changes != 0;
}

// With 64 words or fewer left, lists them (see SlotState). True when listed.
PX_STEP bool LetterSetPropagation::ListIfFew(int s) {
  const Slot& slot = slots_[size_t(s)];
  const ArchiveLetterBits& b = *slot.words;
  SlotState& st = state_[size_t(s)];
  const int L = int(slot.cells.size()), blocks = st.counts.limit;
  if (blocks > kListedWords || L > kMaxPlaces) return false;
  const uint64_t* const words = st.words.data();
  const int* const index = st.index.data();
  int n = 0;
  for (int i = 0; i < blocks && n <= kListedWords; ++i) n += BitCount(words[index[i]]);
  if (n > kListedWords) return false;
  // Only places whose letters can still narrow: a cell with one letter
  // keeps it (or is left with none) in the levels under this one.
  uint64_t* const have = st.have.data();
  int places[kMaxPlaces], count = 0;
  for (int p = 0; p < L; ++p) {
    const int cell = slot.cells[size_t(p)];
    if (cell >= 0 && !Single(dom_[size_t(cell)])) {
      places[count++] = p;
      std::fill_n(have + p * kSymbols, kSymbols, 0);
    }
  }
  n = 0;
  for (int i = 0; i < blocks; ++i) {
    const int w = index[i];
    for (uint64_t bits = words[w]; bits; bits &= bits - 1, ++n) {
      const uint8_t* row = b.LettersOf(w * 64 + __builtin_ctzll(bits));
      const uint64_t bit = uint64_t(1) << n;
      for (int k = 0; k < count; ++k) have[places[k] * kSymbols + row[places[k]]] |= bit;
    }
  }
  Keep(st.counts);
  st.counts.listed = 1;
  Keep(st.live);
  st.live = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;  // the first n
  return true;
}

// A letter whose last supporting word is still there keeps its support
// (a look at the slot's own words, not at the archive's tables); else one
// of the same block's words may take its place; the letters left with
// neither are lost. The first revision has no supports yet. True when some
// letter is lost.
PX_STEP bool LetterSetPropagation::FindLost(int s, Lost& lost) {
  const Slot& slot = slots_[size_t(s)];
  const ArchiveLetterBits& b = *slot.words;
  SlotState& st = state_[size_t(s)];
  const int L = std::min(int(slot.cells.size()), kMaxPlaces);
  for (int p = 0; p < L; ++p) {
    lost.missing[p] = 0;
    const int cell = slot.cells[size_t(p)];
    if (cell < 0) continue;
    const uint32_t d = dom_[size_t(cell)];
    if (Single(d)) continue;  // every word left has it
    for (uint32_t u = d; u; u &= u - 1) {
      const int l = __builtin_ctz(u);
      int& x = st.residue[size_t(p * kSymbols + l)];
      const uint64_t held = st.words[size_t(x >> 6)];
      if (!everyLetter_ && (held >> (x & 63) & 1)) continue;
      const uint64_t with = held & b.Of(p, l)[x >> 6];
      if (with) x = (x & ~63) | __builtin_ctzll(with);
      else lost.missing[p] |= 1u << l;
    }
    if (lost.missing[p]) {
      lost.found[p] = 0;
      lost.open[lost.opens++] = p;
      lost.letters += BitCount(lost.missing[p]);
    }
  }
  return lost.opens > 0;
}

// Looks for the lost letters' words by reading the letters of the words
// left, until every lost letter has one.
PX_STEP void LetterSetPropagation::SupportFromWords(int s, Lost& lost) {
  const ArchiveLetterBits& b = *slots_[size_t(s)].words;
  SlotState& st = state_[size_t(s)];
  int placesLeft = lost.opens;
  for (int i = 0; i < st.counts.limit && placesLeft > 0; ++i) {
    const int w = st.index[size_t(i)];
    for (uint64_t bits = st.words[size_t(w)]; bits && placesLeft > 0; bits &= bits - 1) {
      const int x = w * 64 + __builtin_ctzll(bits);
      const uint8_t* row = b.LettersOf(x);
      for (int j = 0; j < lost.opens; ++j) {
        const int p = lost.open[j];
        const uint32_t bit = 1u << row[p];
        if (!(lost.missing[p] & bit) || (lost.found[p] & bit)) continue;
        lost.found[p] |= bit;
        st.residue[size_t(p * kSymbols + row[p])] = x;
        if (lost.found[p] == lost.missing[p]) --placesLeft;
      }
    }
  }
}

// Looks for each lost letter's first word left in the archive's row of that
// letter, block by block.
PX_STEP void LetterSetPropagation::SupportFromRows(int s, Lost& lost) {
  const ArchiveLetterBits& b = *slots_[size_t(s)].words;
  SlotState& st = state_[size_t(s)];
  for (int j = 0; j < lost.opens; ++j) {
    const int p = lost.open[j];
    for (uint32_t u = lost.missing[p]; u; u &= u - 1) {
      const int l = __builtin_ctz(u);
      const uint64_t* bits = b.Of(p, l);
      for (int i = 0; i < st.counts.limit; ++i) {
        const int w = st.index[size_t(i)];
        if (const uint64_t with = st.words[size_t(w)] & bits[w]) {
          st.residue[size_t(p * kSymbols + l)] = w * 64 + __builtin_ctzll(with);
          lost.found[p] |= 1u << l;
          break;
        }
      }
    }
  }
}

// Takes the letters still lost out of their cells. False when a cell is
// left with none.
PX_STEP bool LetterSetPropagation::DropUnsupported(int s, const Lost& lost) {
  const Slot& slot = slots_[size_t(s)];
  SlotState& st = state_[size_t(s)];
  for (int j = 0; j < lost.opens; ++j) {
    const int p = lost.open[j];
    const int cell = slot.cells[size_t(p)];
    const uint32_t d = dom_[size_t(cell)];
    const uint32_t kept = d & ~(lost.missing[p] & ~lost.found[p]);
    if (kept == d) continue;
    if (!Narrow(cell, kept, s)) return false;
    // The letters taken out had no word here: the words stay.
    Keep(st.applied[size_t(p)]);
    st.applied[size_t(p)] = kept;
  }
  return true;
}

// Revise for a slot with its words listed: the words whose letters a cell
// no longer allows leave the list, then each cell keeps the letters the words
// left hold there. removed: words were taken out already.
bool LetterSetPropagation::ReviseListed(int s, bool removed) {
  const Slot& slot = slots_[size_t(s)];
  SlotState& st = state_[size_t(s)];
  const int L = int(slot.cells.size());
  const int* const cells = slot.cells.data();
  const uint32_t* const dom = dom_.data();
  const uint64_t* const have = st.have.data();
  uint32_t* const applied = st.applied.data();
  uint64_t live = st.live;
  ChangedPlaces places(changed_[size_t(s)], L);
  for (int p = places.Next(); p >= 0; p = places.Next()) {
    const int cell = cells[p];
    if (cell < 0) continue;
    const uint32_t d = dom[cell], a = applied[p];
    if (d == a) continue;
    Keep(applied[p]);
    applied[p] = d;
    const uint64_t* const at = have + p * kSymbols;
    // A letter placed keeps its own words: one step, not one a letter out.
    if (Single(d)) {
      live &= at[__builtin_ctz(d)];
    } else {
      uint64_t out = 0;
      for (uint32_t u = a & ~d; u; u &= u - 1) out |= at[__builtin_ctz(u)];
      live &= ~out;
    }
  }
  if (live != st.live) {
    Keep(st.live);
    st.live = live;
    removed = true;
  }
  if (live == 0) return false;
  if (!removed && !everyLetter_) return true;
  // Each cell keeps the letters the words left hold there.
  for (int p = 0; p < L; ++p) {
    const int cell = cells[p];
    if (cell < 0) continue;
    const uint32_t d = dom[cell];
    if (Single(d)) continue;  // every word left has it
    const uint32_t kept = LettersHeldHere(have + p * kSymbols, live, d);
    if (kept == d) continue;
    if (!Narrow(cell, kept, s)) return false;
    Keep(applied[p]);
    applied[p] = kept;
  }
  return true;
}

void LetterSetPropagation::Undo(size_t to) {
  while (trailSize_ > to) {
    const Change& c = trail_[--trailSize_];
    std::memcpy(reinterpret_cast<void*>(c.at), &c.old, sizeof c.old);
  }
}

// The cells' letters and each slot's words, counts and letters applied,
// with the places of the units the trail writes back (a vector that moved
// would take undone writes elsewhere). A slot's supports, and the list of a
// slot no longer listed, are only looked at again once checked or made
// anew: they may stay as they are.
uint64_t LetterSetPropagation::Fingerprint() const {
  uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(dom_.data()));
  h = Mix(h, dom_.size());
  for (const uint32_t d : dom_) h = Mix(h, d);
  for (const SlotState& st : state_) {
    h = Mix(h, reinterpret_cast<uintptr_t>(st.words.data()));
    h = Mix(h, reinterpret_cast<uintptr_t>(st.applied.data()));
    h = Mix(h, reinterpret_cast<uintptr_t>(&st.counts));
    h = Mix(h, st.counts.listed);
    h = Mix(h, uint32_t(st.counts.limit));
    h = Mix(h, st.live);
    for (const uint64_t w : st.words) h = Mix(h, w);
    for (const uint32_t a : st.applied) h = Mix(h, a);
    // The blocks in front, in any order.
    uint64_t front = 0;
    for (int i = 0; i < st.counts.limit; ++i) front += Mix(1, uint64_t(st.index[size_t(i)]));
    h = Mix(h, front);
  }
  return h;
}

void LetterSetPropagation::CheckUndone(size_t level, const char* what) {
  bool paired = dom_.size() % 2 == 0;
  for (const SlotState& st : state_) paired = paired && st.applied.size() % 2 == 0;
  if (!paired) throw std::logic_error("letter-set trail: a 32-bit vector of an odd size");
  const uint64_t before = before_[level];
  before_.resize(level);
  if (Fingerprint() != before) throw std::logic_error(std::string("letter-set trail: ") + what + " left another state");
}

}  // namespace px
