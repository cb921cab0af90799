/*
 * Scans an archive once to find, at its sort position, the first and last record of each letter
 * and of each letter pair, and caches the result per thread by the archive's address.
 */
#include "archive_query/key_runs.h"

#include <algorithm>
#include <unordered_map>

#include "grid/grid_types.h"

namespace px {

ArchiveKeyRuns::ArchiveKeyRuns(const WordArchive& a) : place(a.SortPosition() - 1) {
  // An empty run has first at WordCount + 1, above last at 0, so widen's min takes the first
  // record met.
  const Run none{int32_t(a.WordCount() + 1), 0};
  std::fill(std::begin(letters), std::end(letters), none);
  const bool paired = place + 1 < a.Length();
  if (paired) pairs.assign(26 * 26, none);
  auto widen = [](Run& run, int32_t r) {
    run.first = std::min(run.first, r);
    run.second = r;
  };
  for (int64_t r = 1; r <= a.WordCount(); ++r) {
    const char* w = a.RecordData(r) + place;
    if (!IsCodeLetter(w[0])) continue;
    widen(letters[w[0] - 'A'], int32_t(r));
    if (paired && IsCodeLetter(w[1])) widen(pairs[size_t(w[0] - 'A') * 26 + size_t(w[1] - 'A')], int32_t(r));
  }
}

const ArchiveKeyRuns& ArchiveKeyRuns::Of(const std::shared_ptr<const WordArchive>& a) {
  struct Entry {
    std::weak_ptr<const WordArchive> archive;
    std::unique_ptr<ArchiveKeyRuns> runs;
  };
  thread_local std::unordered_map<const WordArchive*, Entry> cache;
  auto it = cache.find(a.get());
  // A live entry at the archive's address is the archive's own.
  if (it != cache.end() && !it->second.archive.expired()) return *it->second.runs;
  // Expired entries are swept before adding, so a new archive at a freed address replaces the
  // stale entry and the cache keeps only live archives.
  std::erase_if(cache, [](const auto& e) { return e.second.archive.expired(); });
  Entry& e = cache[a.get()];
  e.archive = a;
  e.runs = std::make_unique<ArchiveKeyRuns>(*a);
  return *e.runs;
}

}  // namespace px
