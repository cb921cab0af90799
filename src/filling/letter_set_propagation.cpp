#include "filling/letter_set_propagation.h"

#include <algorithm>
#include <numeric>
#include <new>

#include <sys/mman.h>

#include "archive_query/archive_file.h"

namespace px {

namespace {
// Letters 0..25, and 26 for any other byte (a word with one can't fill an
// open cell).
constexpr int kSymbols = 27;
constexpr uint32_t kAnySymbol = (1u << kSymbols) - 1;
bool Single(uint32_t m) { return (m & (m - 1)) == 0; }
}  // namespace

std::shared_ptr<const ArchiveLetterBits> ArchiveLetterBits::Make(const WordArchive& archive, int length) {
  auto b = std::make_shared<ArchiveLetterBits>();
  b->length = length;
  b->words = int(archive.WordCount());
  b->blocks = (b->words + 63) / 64;
  const size_t bytes = std::max<size_t>(size_t(length) * kSymbols * size_t(b->blocks) * 8, 8);
  void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  b->bits = std::unique_ptr<uint64_t[], Unmap>(static_cast<uint64_t*>(m), Unmap{bytes});
  b->archive = &archive;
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

int ArchiveLetterBits::Letter(int w, int place) const {
  if (place >= archive->Length()) return 26;
  const char ch = archive->RecordData(w + 1)[place];
  return ch >= 'A' && ch <= 'Z' ? ch - 'A' : 26;
}

bool LetterSetPropagation::Reset(std::vector<uint32_t> domains, std::vector<Slot> slots,
                                 std::vector<std::vector<int>> segments) {
  dom_ = std::move(domains);
  slots_ = std::move(slots);
  segments_ = std::move(segments);
  frames_.clear();
  trail_.clear();
  dead_ = false;
  cellSlots_.assign(dom_.size(), {});
  state_.assign(slots_.size(), SlotState{});
  queue_.clear();
  queued_.assign(slots_.size(), 0);
  for (size_t s = 0; s < slots_.size(); ++s) {
    const ArchiveLetterBits& b = *slots_[s].words;
    SlotState& st = state_[s];
    st.words.assign(size_t(b.blocks), ~uint64_t(0));
    if (b.words % 64) st.words.back() = (uint64_t(1) << (b.words % 64)) - 1;
    st.index.resize(size_t(b.blocks));
    std::iota(st.index.begin(), st.index.end(), 0);
    st.limit = b.blocks;
    // Every symbol at first: the first revision takes out the words whose
    // letters the cells don't allow, those with another byte included.
    st.applied.assign(slots_[s].cells.size(), kAnySymbol);
    st.residue.assign(slots_[s].cells.size() * kSymbols, 0);
    for (size_t p = 0; p < slots_[s].cells.size(); ++p)
      if (slots_[s].cells[p] >= 0) cellSlots_[size_t(slots_[s].cells[p])].push_back({int(s), int(p)});
    queue_.push_back(int(s));
    queued_[s] = 1;
  }
  dead_ = !Propagate();
  trail_.clear();
  return !dead_;
}

void LetterSetPropagation::PopTo(int depth) {
  if (depth >= Depth()) return;
  Undo(frames_[size_t(depth)].trail);
  frames_.resize(size_t(depth));
}

bool LetterSetPropagation::Push(const std::string& letters) {
  if (dead_ || Depth() >= Segments()) return false;
  const std::vector<int>& cells = segments_[frames_.size()];
  frames_.push_back({trail_.size(), letters});
  bool ok = true;
  for (size_t i = 0; i < cells.size() && i < letters.size() && ok; ++i) {
    const char ch = letters[i];
    if (ch < 'A' || ch > 'Z' || cells[i] < 0) continue;
    ok = Narrow(cells[i], dom_[size_t(cells[i])] & (1u << (ch - 'A')), -1);
  }
  if (ok) ok = Propagate();
  if (!ok) {
    Undo(frames_.back().trail);
    frames_.pop_back();
  }
  return ok;
}

bool LetterSetPropagation::Narrow(int cell, uint32_t letters, int from) {
  uint32_t& d = dom_[size_t(cell)];
  if (letters == d) return true;
  if (letters == 0) return false;
  trail_.push_back({kDomain, cell, 0, d});
  d = letters;
  for (const auto& [s, p] : cellSlots_[size_t(cell)])
    if (s != from && !queued_[size_t(s)]) {
      queued_[size_t(s)] = 1;
      queue_.push_back(s);
    }
  return true;
}

bool LetterSetPropagation::Propagate() {
  // First in, first out: a slot is revised once the slots queued before it
  // have narrowed its cells, not once per change.
  bool ok = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    const int s = queue_[i];
    queued_[size_t(s)] = 0;
    if (ok && !Revise(s)) ok = false;
  }
  queue_.clear();
  return ok;
}

void LetterSetPropagation::SetWord(int s, int block, uint64_t value) {
  uint64_t& w = state_[size_t(s)].words[size_t(block)];
  trail_.push_back({kWord, s, block, w});
  w = value;
}

// Narrows the slot's words to its cells' letters, then each cell's letters
// to those some word left still has there.
bool LetterSetPropagation::Revise(int s) {
  const Slot& slot = slots_[size_t(s)];
  const ArchiveLetterBits& b = *slot.words;
  SlotState& st = state_[size_t(s)];
  const int L = int(slot.cells.size());
  bool changed = false;
  for (int p = 0; p < L; ++p) {
    const int cell = slot.cells[size_t(p)];
    if (cell < 0) continue;
    const uint32_t d = dom_[size_t(cell)], a = st.applied[size_t(p)];
    if (d == a) continue;
    trail_.push_back({kApplied, s, p, a});
    st.applied[size_t(p)] = d;
    const uint32_t removed = a & ~d;
    if (!removed) continue;
    // Whichever is fewer: the letters kept or those taken out.
    const bool keep = __builtin_popcount(d) < __builtin_popcount(removed);
    const uint32_t use = keep ? d : removed;
    for (int i = 0; i < st.limit; ++i) {
      const int w = st.index[size_t(i)];
      uint64_t m = 0;
      for (uint32_t u = use; u; u &= u - 1) m |= b.Of(p, __builtin_ctz(u))[w];
      const uint64_t v = keep ? (st.words[size_t(w)] & m) : (st.words[size_t(w)] & ~m);
      if (v != st.words[size_t(w)]) {
        SetWord(s, w, v);
        changed = true;
      }
    }
  }
  if (changed) {
    int lim = st.limit;
    for (int i = lim - 1; i >= 0; --i)
      if (st.words[size_t(st.index[size_t(i)])] == 0) std::swap(st.index[size_t(i)], st.index[size_t(--lim)]);
    if (lim != st.limit) {
      trail_.push_back({kLimit, s, 0, uint64_t(st.limit)});
      st.limit = lim;
    }
  }
  if (st.limit == 0) return false;

  // Reading the letters of the words left costs a step a word and open
  // place; looking for each letter's word, up to a step a block and letter.
  int64_t live = 0, open = 0, letters = 0;
  for (int p = 0; p < L; ++p) {
    const int cell = slot.cells[size_t(p)];
    if (cell < 0 || Single(dom_[size_t(cell)])) continue;
    ++open;
    letters += __builtin_popcount(dom_[size_t(cell)]);
  }
  if (open == 0) return true;
  for (int i = 0; i < st.limit && live * open <= letters * st.limit; ++i)
    live += __builtin_popcountll(st.words[size_t(st.index[size_t(i)])]);
  const bool few = live * open <= letters * st.limit;
  uint32_t support[64] = {};
  if (few) {
    for (int i = 0; i < st.limit; ++i) {
      const int w = st.index[size_t(i)];
      for (uint64_t bits = st.words[size_t(w)]; bits; bits &= bits - 1) {
        const int word = w * 64 + __builtin_ctzll(bits);
        for (int p = 0; p < L && p < 64; ++p) support[p] |= 1u << b.Letter(word, p);
      }
    }
  }
  for (int p = 0; p < L; ++p) {
    const int cell = slot.cells[size_t(p)];
    if (cell < 0) continue;
    const uint32_t d = dom_[size_t(cell)];
    if (Single(d)) continue;  // every word left has it
    uint32_t kept;
    if (few) {
      kept = d & support[p];
    } else {
      kept = 0;
      for (uint32_t u = d; u; u &= u - 1) {
        const int l = __builtin_ctz(u);
        const uint64_t* bits = b.Of(p, l);
        int& r = st.residue[size_t(p * kSymbols + l)];
        if (st.words[size_t(r)] & bits[r]) {
          kept |= 1u << l;
          continue;
        }
        for (int i = 0; i < st.limit; ++i) {
          const int w = st.index[size_t(i)];
          if (st.words[size_t(w)] & bits[w]) {
            r = w;
            kept |= 1u << l;
            break;
          }
        }
      }
    }
    if (kept == d) continue;
    if (!Narrow(cell, kept, s)) return false;
    // The letters taken out had no word here: the words stay.
    trail_.push_back({kApplied, s, p, st.applied[size_t(p)]});
    st.applied[size_t(p)] = kept;
  }
  return true;
}

void LetterSetPropagation::Undo(size_t to) {
  while (trail_.size() > to) {
    const Change& c = trail_.back();
    switch (c.kind) {
      case kWord: state_[size_t(c.a)].words[size_t(c.b)] = c.old; break;
      case kLimit: state_[size_t(c.a)].limit = int(c.old); break;
      case kDomain: dom_[size_t(c.a)] = uint32_t(c.old); break;
      case kApplied: state_[size_t(c.a)].applied[size_t(c.b)] = uint32_t(c.old); break;
    }
    trail_.pop_back();
  }
}

}  // namespace px
