#pragma once
// Letter-set propagation over the open cells of a fixed-grid run's area.
// Each open cell keeps the letters that every slot through it can still
// take, given the letters placed and the other cells' letters, to a fixed
// point. A placement that leaves an open cell with no letter has no fill
// under it, so the search can refuse it at once.
//
// Placements come cell by cell, in the order of the segments the search
// fills (one level a cell): level n holds its cell's letter and the state
// after it. Popping levels brings back the state before (a trail of every
// change). Two candidates that share their first letters share those levels,
// and a letter found to leave a cell empty is refused again at once while
// the levels before it stay.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace px {

class WordArchive;

// An archive's words as bit sets: bit w of Of(place, letter) is set when
// word w (from 0) has that letter (0..25) at that place (from 0).
struct ArchiveLetterBits {
  int length = 0;
  int words = 0;
  int blocks = 0;
  struct Unmap { size_t bytes; void operator()(uint64_t* p) const; };
  std::unique_ptr<uint64_t[], Unmap> bits{nullptr, Unmap{0}};  // [(place * 27 + letter) * blocks + block], letter 26: any other byte
  std::vector<uint8_t> letters;  // [w * length + place]: 0..25, 26 for any other byte
  const uint64_t* Of(int place, int letter) const { return bits.get() + size_t(place * 27 + letter) * size_t(blocks); }
  // Word w's letter at a place: 0..25, 26 for any other byte.
  int Letter(int w, int place) const { return letters[size_t(w) * size_t(length) + size_t(place)]; }
  const uint8_t* LettersOf(int w) const { return letters.data() + size_t(w) * size_t(length); }
  // Every word of letters of its length is there (any pair of letters, say):
  // a slot with these words takes out no letter its cells allow.
  bool everyWord = false;
  static std::shared_ptr<const ArchiveLetterBits> Make(const WordArchive& archive, int length);
};

namespace letter_sets {
// The letters of d (bits 0..25) that some word of live has, at[l] holding
// the words with letter l: a step a letter of d, or four letters at once
// (AVX2, only where CanFourAtOnce(); at[0..27] must be readable).
uint32_t LettersHeld(const uint64_t* at, uint64_t live, uint32_t d);
uint32_t LettersHeldFourAtOnce(const uint64_t* at, uint64_t live, uint32_t d);
bool CanFourAtOnce();
}  // namespace letter_sets

class LetterSetPropagation {
 public:
  struct Slot {
    std::shared_ptr<const ArchiveLetterBits> words;
    std::vector<int> cells;  // per place: the open cell, or -1 for a cell it does not constrain
  };
  // domains: each cell's letters before any placement; segments: the cells
  // of each segment, in the search's order. False when no fill exists even
  // before the first placement.
  bool Reset(std::vector<uint32_t> domains, std::vector<Slot> slots, const std::vector<std::vector<int>>& segments);

  int Segments() const { return int(segmentEnd_.size()); }
  // The first level after segment k.
  int SegmentEnd(int k) const { return segmentEnd_[size_t(k)]; }
  int Levels() const { return int(levelCell_.size()); }
  // Levels placed, and the letter each holds ('A'..'Z', 0 for a cell left open).
  int Placed() const { return int(levels_.size()); }
  char Letter(int level) const { return levels_[size_t(level)].letter; }
  void PopTo(int level);
  // Places the letter at level Placed() and propagates. False, with nothing
  // kept, when some open cell is left with no letter.
  bool Push(char letter);
  bool Dead() const { return dead_; }
  uint32_t Domain(int cell) const { return dom_[size_t(cell)]; }
  // From the next Reset, every undo (a level popped, a letter refused) is
  // checked to give back the state as it was, and a fault throws
  // std::logic_error. For tests: each check reads the whole state, which
  // makes a search about ten times slower.
  void CheckUndos(bool on) { checkUndos_ = on; }

 private:
  // Every change the trail keeps is one aligned 8-byte unit, undone by
  // writing back the 8 bytes it held. A 32-bit value goes with the other
  // half of its unit: the values are kept in pairs (a vector of an even
  // size, or a pair of fields), and the trail is undone from its end, so
  // the other half gets back its own older value, when it changed, from
  // the entry made before.
  struct alignas(8) Counts {
    uint32_t listed = 0;  // the words are listed (few left)
    int32_t limit = 0;    // blocks not empty
  };
  static_assert(sizeof(Counts) == 8 && alignof(Counts) == 8, "a slot's counts are one unit of the trail");
  static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 8, "a vector's pair 2k, 2k + 1 is one unit of the trail");
  // Places of a slot as the bits of one word (a slot of more places is
  // looked at whole).
  using PlaceMask = uint64_t;
  struct SlotState {
    std::vector<uint64_t> words;   // the words still possible
    std::vector<int> index;        // blocks, those not empty first
    std::vector<uint32_t> applied; // per place (paired): the letters words was narrowed to
    std::vector<int> residue;      // per place and letter: a word that last held it there
    // Few words left (up to 64): they are listed, word i with bit i of live
    // while it is still there, and bit i of have[place * 27 + letter] when it
    // has that letter there (made only for the places whose cell had more
    // than one letter then). The bit sets stay as they were when the list
    // was made.
    Counts counts;
    uint64_t live = 0;
    std::vector<uint64_t> have;
  };
  // One change to undo: the unit's address (the vectors it points into
  // keep their place through a run) and what it held before.
  struct Change {
    uintptr_t at;
    uint64_t old;
  };
  void Keep(uintptr_t at, uint64_t old) {
    if (trailSize_ == trail_.size()) trail_.resize(trail_.size() * 2 + 1024);
    trail_[trailSize_++] = {at, old};
  }
  template <class T>
    requires(sizeof(T) == 8)
  void Keep(T& v) {
    static_assert(alignof(T) == 8 && std::is_trivially_copyable_v<T>, "one unit of the trail");
    uint64_t old;
    std::memcpy(&old, &v, sizeof old);
    Keep(reinterpret_cast<uintptr_t>(&v), old);
  }
  // v is one of a pair (see Counts): the pair is kept.
  void Keep(uint32_t& v) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(&v) & ~uintptr_t(7);
    uint64_t old;
    std::memcpy(&old, reinterpret_cast<const void*>(at), sizeof old);
    Keep(at, old);
  }
  struct Lost;
  bool Propagate();
  bool Revise(int s);
  bool NarrowWords(int s);
  bool TakeOutWords(SlotState& st, const ArchiveLetterBits& b, int p, uint32_t d, uint32_t out, int& blocks);
  bool ListIfFew(int s);
  bool FindLost(int s, Lost& lost);
  void SupportFromWords(int s, Lost& lost);
  void SupportFromRows(int s, Lost& lost);
  bool DropUnsupported(int s, const Lost& lost);
  bool ReviseListed(int s, bool removed);
  // The queue's key for a slot: its blocks of words left, none once listed.
  int Key(int s) const { return state_[size_t(s)].counts.listed ? 0 : state_[size_t(s)].counts.limit; }
  bool Narrow(int cell, uint32_t letters, int from);
  void Undo(size_t to);
  // What an undo must give back, and where the trail's units lie.
  [[gnu::cold]] uint64_t Fingerprint() const;
  // Compares the state with the one saved before level (and drops it).
  [[gnu::cold]] void CheckUndone(size_t level, const char* what);

  std::vector<uint32_t> dom_;  // per cell (paired: see Counts)
  std::vector<Slot> slots_;
  std::vector<SlotState> state_;
  std::vector<int> levelCell_;   // per level: its open cell
  std::vector<int> segmentEnd_;
  std::vector<std::vector<std::pair<int, int>>> cellSlots_;  // per cell: (slot, place)
  std::vector<std::pair<int, int>> queue_;  // (words' blocks left, slot)
  std::vector<uint8_t> queued_;
  // Per slot, while it waits in the queue: bit p for a place whose cell
  // narrowed since its last revision (a slot of 64 places or more looks at
  // them all). Every other place's cell still holds the letters it was
  // revised with.
  std::vector<PlaceMask> changed_;
  std::vector<Change> trail_;  // the first trailSize_ hold the changes
  size_t trailSize_ = 0;
  struct Level {
    size_t trail;
    char letter;
  };
  std::vector<Level> levels_;
  // Per level: letters that left a cell empty over the levels now before it.
  std::vector<uint32_t> refused_;
  bool dead_ = false;
  bool everyLetter_ = false;
  bool checkUndos_ = false;
  bool checking_ = false;
  // While checking: per level, the state before it (and before a letter
  // tried at the level after the last).
  std::vector<uint64_t> before_;
};

}  // namespace px
