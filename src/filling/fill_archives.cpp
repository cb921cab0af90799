/*
 * Loads and holds the archives a fixed-grid run reads, together with per-letter word counts from
 * the start table, and answers lookups by key and sort place. The constructor picks the base or
 * grid-own files from the folders. It reads each across key at every sort place it needs and takes
 * its counts from the start table group. Each down key is loaded once and sorted at place 1 in
 * memory when it is not already. Lookups return null or zero for keys and places that are out of
 * range or were not loaded.
 */
#include "filling/fill_archives.h"

#include <algorithm>
#include <cstring>

#include "archive_query/archive_names.h"
#include "filling/fill_job.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

std::shared_ptr<const WordArchive> Load(const std::string& path, int length) {
  auto a = LoadWordArchive(path, length);
  // A cut archive would also make its start table look wrong: the archive is
  // named first.
  if (!a->Whole()) throw EInOutError("Invalid file format", path);
  return a;
}

// The archive's words sorted at place 1, as a new archive in memory.
std::shared_ptr<const WordArchive> SortedAtOne(const WordArchive& a) {
  // When the archive is already sorted, the returned pointer aliases it without owning it, so the
  // caller must keep the original alive; the down loop does this through keep_.
  if (a.SortedAt(1)) return std::shared_ptr<const WordArchive>(std::shared_ptr<const WordArchive>{}, &a);
  const int L = a.Length();
  std::vector<const char*> words;
  for (int64_t r = 1; r <= a.WordCount(); ++r) words.push_back(a.RecordData(r));
  std::sort(words.begin(), words.end(),
            [L](const char* x, const char* y) { return std::memcmp(x, y, size_t(L)) < 0; });
  // Record 0 and, when present, the high sentinel are kept around the sorted words, so the copy
  // has the same record layout as the original.
  std::string bytes(a.RecordData(0), size_t(L));
  for (const char* w : words) bytes.append(w, size_t(L));
  if (a.HasHighSentinel()) bytes.append(a.RecordData(a.WordCount() + 1), size_t(L));
  return std::make_shared<const WordArchive>(a.Path(), std::move(bytes), L);
}

}  // namespace

RunArchives::RunArchives(const FixedGridFolders& f, const std::vector<Slot>& across,
                         const std::vector<Slot>& down)
    : own_(f.OwnArchives), across_(kMaxKey + 1), down_(kMaxKey + 1), counts_(kMaxKey + 1) {
  const std::string& ds = f.PerGridFolder;
  start_ = own_ ? CachedStartTable(ds + kGridAcrossStartTableFile, StartTableKind::GridAcross)
                : CachedStartTable(f.AcrossFolder + kBaseStartTableFile, StartTableKind::Base);
  std::vector<std::shared_ptr<const WordArchive>> keep;
  for (const Slot& s : across) {
    // A key already loaded at place 1 is not read again, and keys out of range are skipped rather
    // than refused.
    if (s.key < 1 || s.key > kMaxKey || across_[size_t(s.key)][1]) continue;
    // Base archives of lengths 1 and 2 exist only at place 1, and a 12-letter word still loads
    // only places 1 to 9.
    const int places = !own_ && s.len <= 2 ? 1 : std::min(s.len, kMaxSortPlace);
    for (int p = 1; p <= places; ++p) {
      const std::string path = own_ ? ds + GridAcrossArchiveName(s.key, p) : f.AcrossFolder + BaseArchiveName(s.len, p);
      // A grid's slot of free cells has no archive of its own.
      if (own_ && s.len <= 2 && !FileExistsAnyCase(path)) continue;
      auto a = Load(path, s.len);
      const int32_t* g = start_->Group(s.key, p);
      CheckIndexFits(g, a->WordCount(), own_ ? ds + kGridAcrossStartTableFile : f.AcrossFolder + kBaseStartTableFile);
      // The words with letter c at place p are the difference of consecutive end values: if letter
      // c-1 ends at 120 and letter c at 150, counts_ gets 30.
      for (int c = 0; c < 26; ++c)
        counts_[size_t(s.key)][size_t(p)][size_t(c)] = StartEnd(g, c) - StartEnd(g, c - 1);
      across_[size_t(s.key)][size_t(p)] = std::move(a);
    }
  }
  for (const Slot& s : down) {
    if (s.key < 1 || s.key > kMaxKey || down_[size_t(s.key)] || s.len < 1) continue;
    if (own_ && s.len == 1) continue;  // one-letter down words keep the cell's letters
    const std::string path = own_ ? ds + GridDownArchiveName(s.key) : f.DownFolder + BaseArchiveName(s.len, 1);
    auto a = Load(path, s.len);
    auto sorted = SortedAtOne(*a);
    // Kept because the sorted copy may point into this archive without owning it.
    keep_.push_back(a);
    down_[size_t(s.key)] = sorted;
  }
}

void RunArchives::CheckIndexFits(const int32_t* group, int64_t words, const std::string& table) {
  if (!StartGroupFits(group, words)) throw EInOutError("File non valido", table);
}

const WordArchive* RunArchives::Across(int key, int p) const {
  if (key < 1 || key > kMaxKey) return nullptr;
  if (p < 1 || p > kMaxSortPlace) return nullptr;
  // Base keys 1 and 2 are lengths stored only at place 1, so any place maps there.
  if (!own_ && key <= 2) p = 1;
  return across_[size_t(key)][size_t(p)].get();
}

std::shared_ptr<const ArchiveLetterBits> RunArchives::LetterBits(const WordArchive& archive, int length) const {
  auto& b = letterBits_[&archive];
  // Cached by archive address; a request with another length rebuilds the entry.
  if (!b || b->length != length) b = ArchiveLetterBits::Make(archive, length);
  return b;
}

const WordArchive* RunArchives::Down(int key) const {
  if (key < 1 || key > kMaxKey) return nullptr;
  return down_[size_t(key)].get();
}

int64_t RunArchives::CountLetterWords(int key, int place, int c) const {
  if (key < 1 || key > kMaxKey || place < 1 || place > kMaxSortPlace || c < 0 || c > 25) return 0;
  return counts_[size_t(key)][size_t(place)][size_t(c)];
}

}  // namespace px
