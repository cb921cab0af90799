#pragma once
// Per place of the words of an archive and per letter, the records that have
// that letter there, as bit sets over the record numbers (bit r of block
// r / 64 is record r). The fast fill representation and the free grid's word
// matcher read archives through it.
#include <cstdint>
#include <vector>

#include "archive_query/archive_file.h"
#include "grid/grid_types.h"
#include "grid/letter_code.h"

namespace px {

// Bits set in x, inline (the portable build has no popcount instruction and
// would call the library for it).
inline int BitCount(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  return int((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
inline int BitCount(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return int((x * 0x0101010101010101u) >> 56);
}

class ColumnBits {
 public:
  void Build(const WordArchive& a) {
    length_ = a.Length();
    blocks_ = size_t((a.WordCount() + 1) / 64 + 1);
    bits_.assign(size_t(length_) * 26 * blocks_, 0);
    for (int64_t r = 1; r <= a.WordCount(); ++r) {
      const char* w = a.RecordData(r);
      for (int k = 0; k < length_; ++k)
        if (IsCodeLetter(w[k])) bits_[(size_t(k) * 26 + size_t(w[k] - 'A')) * blocks_ + size_t(r >> 6)] |= 1ull << (r & 63);
    }
  }
  // The rows to read for "the letter at place k + 1 is among `letters`":
  // those letters' rows, or the other letters' rows (the union then
  // inverted), whichever are fewer. Made once per verification, read per
  // block of 64 records.
  struct Load {
    const uint64_t* rows[13];
    int n = 0;
    bool invert = false;
    uint64_t At(int64_t block) const {
      uint64_t m = 0;
      for (int i = 0; i < n; ++i) m |= rows[i][block];
      return invert ? ~m : m;
    }
  };
  Load For(int k, uint32_t letters) const {
    Load l;
    uint32_t set = letters & kEveryCodeLetter;
    l.invert = BitCount(set) > 13;
    if (l.invert) set = ~set & kEveryCodeLetter;
    for (; set; set &= set - 1)
      l.rows[l.n++] = &bits_[(size_t(k) * 26 + size_t(__builtin_ctz(set))) * blocks_];
    return l;
  }
  // The blocks of the records with letter c (0 for A) at place k + 1.
  const uint64_t* Row(int k, int c) const { return bits_.data() + (size_t(k) * 26 + size_t(c)) * blocks_; }
  size_t Blocks() const { return blocks_; }

 private:
  int length_ = 0;
  size_t blocks_ = 0;
  std::vector<uint64_t> bits_;
};

}  // namespace px
