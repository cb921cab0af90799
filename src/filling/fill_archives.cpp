#include "filling/fill_archives.h"

#include <algorithm>

#include "archive_query/archive_names.h"

namespace px {

RunArchives::RunArchives(const std::string& acrossFolder, const std::string& downFolder,
                         const std::array<bool, 36>& acrossLengths,
                         const std::array<bool, 36>& downLengths) {
  start_ = CachedStartTable(acrossFolder + kBaseStartTableFile, StartTableKind::Base);
  for (int L = 1; L <= 35; ++L) {
    if (acrossLengths[size_t(L)]) {
      int places = L <= 2 ? 1 : std::min(L, kMaxSortPlace);
      for (int p = 1; p <= places; ++p)
        across_[size_t(L)][size_t(p)] = LoadWordArchive(acrossFolder + BaseArchiveName(L, p), L);
    }
    if (downLengths[size_t(L)])
      down_[size_t(L)] = LoadWordArchive(downFolder + BaseArchiveName(L, 1), L);
  }
}

const WordArchive* RunArchives::Across(int length, int p) const {
  if (length < 1 || length > 35) return nullptr;
  if (length <= 2) p = 1;
  if (p < 1 || p > kMaxSortPlace) return nullptr;
  return across_[size_t(length)][size_t(p)].get();
}

const WordArchive* RunArchives::Down(int length) const {
  if (length < 1 || length > 35) return nullptr;
  return down_[size_t(length)].get();
}

int64_t RunArchives::CountLetterWords(int length, int place, int c) const {
  if (length < 1 || length > 99 || place < 1 || place > 35) return 0;
  const int32_t* g = start_->Group(length, place);
  return StartEnd(g, c) - StartEnd(g, c - 1);
}

}  // namespace px
