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
  // Records of a block whose letter at place k + 1 is among `letters`.
  uint64_t Fits(int k, uint32_t letters, int64_t block) const {
    const int n = __builtin_popcount(letters);
    const bool complement = n > 13;
    uint32_t set = complement ? ~letters & kEveryCodeLetter : letters;
    uint64_t m = 0;
    while (set) {
      const int c = __builtin_ctz(set);
      set &= set - 1;
      m |= bits_[(size_t(k) * 26 + size_t(c)) * blocks_ + size_t(block)];
    }
    return complement ? ~m : m;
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
