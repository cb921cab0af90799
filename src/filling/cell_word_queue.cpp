/*
 * Keeps each cell's verified candidate lists in bump-allocated blocks, found through an
 * open-addressed table with linear probing. Store appends one record (header, pattern, key, texts)
 * and puts its reference in the table; Find probes from the key's hash and returns pointers into
 * the record. Blocks and table are charged to the arena before they are allocated and given back
 * on Reset. Count keeps each cell's hit rate, and Awake reads it to decide when to skip the memo.
 */
#include "filling/cell_word_queue.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace px {

void CellWordQueue::FreeBlock::operator()(char* p) const { std::free(p); }

void CellWordQueue::Reset(int cells) {
  gates_.assign(size_t(std::max(cells, 0)), Gate{});
  // The arena is repaid the whole charge before the blocks and table that carry it are freed.
  arena_.Give(held_);
  held_ = 0;
  entries_ = 0;
  blocks_.clear();
  blocks_.shrink_to_fit();
  used_ = blockSize_ = 0;
  UnmapTable(table_, tableSize_);
  table_ = nullptr;
  tableSize_ = 0;
}

void CellWordQueue::Count(int cell, bool hit) {
  if (size_t(cell) >= gates_.size()) return;
  Gate& g = gates_[size_t(cell)];
  ++g.queries;
  g.hits += hit ? 1 : 0;
  if (g.queries < kWindow) return;
  // Hit rate under a quarter. Each poor window in a row doubles the rest: 512, 1024, … up to 256
  // << 8 = 65536 verifications.
  if (g.hits * 4 < g.queries) {
    if (g.strikes < kMaxStrikes) ++g.strikes;
    g.rest = kWindow << g.strikes;
  } else {
    g.strikes = 0;
  }
  g.queries = g.hits = 0;
}

CellWordQueue::Slot* CellWordQueue::MapTable(size_t slots) {
  const size_t bytes = slots * sizeof(Slot);
  // calloc keeps small tables zeroed, so every slot starts with ref 0, meaning empty.
  if (bytes < kBlockBytes) return static_cast<Slot*>(std::calloc(slots, sizeof(Slot)));
  // Mapped with a block to spare, then trimmed to a block-aligned span.
  void* raw = mmap(nullptr, bytes + kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  // Rounds up to a kBlockBytes boundary; the unused head and tail of the mapping are unmapped.
  // Example: start 4 KiB past a boundary leaves a head of 2 MiB − 4 KiB and a tail of 4 KiB.
  const uintptr_t aligned = (start + kBlockBytes - 1) & ~uintptr_t(kBlockBytes - 1);
  if (aligned > start) munmap(raw, aligned - start);
  if (const size_t tail = start + bytes + kBlockBytes - (aligned + bytes)) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<Slot*>(aligned);
}

void CellWordQueue::UnmapTable(Slot* table, size_t slots) {
  if (!table) return;
  const size_t bytes = slots * sizeof(Slot);
  // The same slot count picks the same branch as MapTable, so calloc memory goes to free and
  // mapped memory to munmap.
  if (bytes < kBlockBytes) std::free(table);
  else munmap(table, bytes);
}

uint64_t CellWordQueue::Hash(int cell, std::string_view key) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(uint32_t(cell)) * 0xFF51AFD7ED558CCDull;
  size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, key.data() + i, 8);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
  }
  uint64_t w = 0;
  // Copies the 0..7 leftover bytes into a zeroed word. Mixing in the length keeps keys apart that
  // differ only by trailing zero bytes.
  std::memcpy(&w, key.data() + i, key.size() - i);
  h = (h ^ w ^ key.size()) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 32);
}

bool CellWordQueue::Matches(const char* at, int cell, std::string_view key) const {
  Head h;
  std::memcpy(&h, at, sizeof h);
  // A record is laid out as Head, then the pattern (width bytes), then the key, then count texts
  // of width bytes.
  return h.cell == uint32_t(cell) && h.keyLen == key.size() &&
         std::memcmp(at + sizeof h + h.width, key.data(), key.size()) == 0;
}

bool CellWordQueue::Find(int cell, std::string_view key, QueueMemoView& out, uint32_t* hashOut) const {
  // Setting bit 0 makes the hash nonzero, so Store can read 0 as "compute it".
  const uint32_t hash = uint32_t(Hash(cell, key)) | 1u;
  if (hashOut) *hashOut = hash;
  if (tableSize_ == 0) return false;
  const size_t mask = tableSize_ - 1;
  // The probe always ends because Store keeps the table at most half full.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = table_[i];
    if (s.ref == 0) return false;
    if (s.hash != hash) continue;
    const char* at = At(s.ref);
    if (!Matches(at, cell, key)) continue;
    Head h;
    std::memcpy(&h, at, sizeof h);
    out.word = at + sizeof h;
    out.texts = out.word + h.width + h.keyLen;
    out.count = h.count;
    out.width = h.width;
    out.ReachCol = h.reach;
    out.CtrParTot = h.ctr;
    out.FlgParTrov = h.found != 0;
    return true;
  }
}

// The table doubles at half full; the old one is given back once the new one
// holds its slots.
bool CellWordQueue::Grow() {
  const size_t size = tableSize_ == 0 ? 1024 : tableSize_ * 2;
  const int64_t bytes = int64_t(size * sizeof(Slot));
  // Charged first; if the mapping fails, the charge is given back.
  if (!arena_.Take(bytes)) return false;
  Slot* next = MapTable(size);
  if (!next) {
    arena_.Give(bytes);
    return false;
  }
  held_ += bytes;
  for (size_t k = 0; k < tableSize_; ++k) {
    const Slot& s = table_[k];
    if (s.ref == 0) continue;
    // Reinserts using the stored hash, so no key is hashed again.
    size_t i = s.hash & (size - 1);
    while (next[i].ref != 0) i = (i + 1) & (size - 1);
    next[i] = s;
  }
  const int64_t old = int64_t(tableSize_ * sizeof(Slot));
  UnmapTable(table_, tableSize_);
  table_ = next;
  tableSize_ = size;
  arena_.Give(old);
  held_ -= old;
  return true;
}

bool CellWordQueue::Store(int cell, std::string_view key, const QueueMemoView& e, uint32_t hash) {
  if (e.count >= limit_ || e.count > 0xFFFF || key.size() > 0xFF || e.width <= 0 || e.width > 0xFF ||
      cell < 0 || cell > 0xFFFF || e.CtrParTot > 0xFFFFFFFFu || e.ReachCol < -128 || e.ReachCol > 127)
    return false;
  // Keeps entries at most half the table size. With 1024 slots, the 513th entry gives 1026 > 1024
  // and the table grows to 2048. An empty table grows to 1024.
  if ((entries_ + 1) * 2 > tableSize_ && !Grow()) return false;
  const size_t w = size_t(e.width);
  // Padded to 8 bytes. The Head is 12 bytes, so width 5, key 10 and 3 texts give 42, rounded up to
  // 48.
  const size_t bytes = (sizeof(Head) + w + key.size() + e.count * w + 7) & ~size_t(7);
  // A ref addresses a single block, so a record may not span two.
  if (bytes > kBlockBytes) return false;
  if (used_ + bytes > blockSize_) {
    size_t size = blockSize_ == 0 ? kFirstBlockBytes : std::min(blockSize_ * 2, kBlockBytes);
    while (size < bytes) size *= 2;
    // Each block uses kBlockBytes of the 32-bit ref space, so at most 2046 blocks are made and
    // every ref plus 1 stays below 2^32.
    if (blocks_.size() >= 0xFFFFFFFFu / kBlockBytes - 1 || !arena_.Take(int64_t(size))) return false;
    char* block = static_cast<char*>(size == kBlockBytes ? std::aligned_alloc(kBlockBytes, kBlockBytes) : std::malloc(size));
    if (!block) {
      arena_.Give(int64_t(size));
      return false;
    }
    if (size == kBlockBytes) madvise(block, kBlockBytes, MADV_HUGEPAGE);
    held_ += int64_t(size);
    blocks_.emplace_back(block);
    used_ = 0;
    blockSize_ = size;
  }
  // The +1 keeps ref 0 free to mean empty. When a new block is made, the tail left in the previous
  // block is never used again.
  const uint32_t ref = uint32_t((blocks_.size() - 1) * kBlockBytes + used_ + 1);
  char* at = blocks_.back().get() + used_;
  used_ += bytes;
  const Head h{uint32_t(e.CtrParTot), uint16_t(cell), uint16_t(e.count), uint8_t(key.size()), uint8_t(e.width),
               int8_t(e.ReachCol), uint8_t(e.FlgParTrov ? 1 : 0)};
  std::memcpy(at, &h, sizeof h);
  std::memcpy(at + sizeof h, e.word, w);
  std::memcpy(at + sizeof h + w, key.data(), key.size());
  std::memcpy(at + sizeof h + w + key.size(), e.texts, e.count * w);
  if (hash == 0) hash = uint32_t(Hash(cell, key)) | 1u;
  const size_t mask = tableSize_ - 1;
  size_t i = hash & mask;
  while (table_[i].ref != 0) i = (i + 1) & mask;
  table_[i] = Slot{hash, ref};
  ++entries_;
  return true;
}

}  // namespace px
