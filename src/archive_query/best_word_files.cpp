#include "archive_query/best_word_files.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "grid/grid_content_rules.h"

namespace px {

void SortOnTail(std::vector<std::string>& words, int p) {
  const size_t from = size_t(std::max(p, 1) - 1);
  std::stable_sort(words.begin(), words.end(), [from](const std::string& a, const std::string& b) {
    return a.compare(std::min(from, a.size()), std::string::npos, b, std::min(from, b.size()),
                     std::string::npos) < 0;
  });
}

namespace {

// Deletes the files of the folder that match one of the masks; a file that
// cannot be deleted stays.
void DeleteMatching(const std::string& folder, std::initializer_list<std::string> masks) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    std::error_code ignored;
    for (const std::string& mask : masks)
      if (MatchWildcard(file, mask)) {
        fs::remove(it->path(), ignored);
        break;
      }
  }
}

}  // namespace

void DeleteAllBestWordFiles(const std::string& perGridFolder) {
  DeleteMatching(perGridFolder, {"FPO*.Dat", "FPV*.Dat"});
}

void WriteBestWordFiles(const BestWordSlot& slot, std::vector<std::string> words,
                        const std::string& perGridFolder, const std::string& sentinelFolder) {
  const int L = slot.Length;
  if (L < 1 || L > 35) return;
  const std::string high = ReadHighSentinel(sentinelFolder, L);
  const int positions = slot.Direction == 'O' ? std::min(L, 24) : 1;
  for (int p = 1; p <= positions; ++p) {
    SortOnTail(words, p);
    WriteWordArchive(perGridFolder + BestWordsFileName(slot.Direction, slot.Row, slot.Col, p), L,
                     words, high, false);
  }
}

}  // namespace px
