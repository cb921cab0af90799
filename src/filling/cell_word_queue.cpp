#include "filling/cell_word_queue.h"

namespace px {

void CellWordQueue::Reset(int cells) {
  arena_.Give(held_);
  held_ = 0;
  entries_ = 0;
  cells_.assign(size_t(cells > 0 ? cells : 0), {});
}

int64_t CellWordQueue::Bytes(const std::string& key, const QueueMemoEntry& e) {
  int64_t n = kEntryBytes + int64_t(key.size()) + int64_t(e.word.size());
  for (const auto& t : e.texts) n += int64_t(t.size());
  return n;
}

const QueueMemoEntry* CellWordQueue::Find(int cell, const std::string& key) const {
  if (cell < 0 || size_t(cell) >= cells_.size()) return nullptr;
  const auto& m = cells_[size_t(cell)];
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

bool CellWordQueue::Store(int cell, const std::string& key, const QueueMemoEntry& entry) {
  if (cell < 0 || size_t(cell) >= cells_.size() || entry.texts.size() >= limit_) return false;
  auto& m = cells_[size_t(cell)];
  if (m.count(key)) return false;
  const int64_t n = Bytes(key, entry);
  if (!arena_.Take(n)) return false;
  held_ += n;
  m.emplace(key, entry);
  ++entries_;
  return true;
}

}  // namespace px
