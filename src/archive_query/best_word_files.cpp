#include "archive_query/best_word_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "platform/files.h"

namespace px {

void SortOnTail(std::vector<std::string>& words, int p) {
  const size_t from = size_t(std::max(p, 1) - 1);
  std::stable_sort(words.begin(), words.end(), [from](const std::string& a, const std::string& b) {
    return a.compare(std::min(from, a.size()), std::string::npos, b, std::min(from, b.size()),
                     std::string::npos) < 0;
  });
}

void DeleteAllBestWordFiles(const std::string& perGridFolder) {
  // A file that cannot be deleted stays.
  for (const char* mask : {"FPO*.Dat", "FPV*.Dat", kBestWordGridFile})
    DeleteArchiveFiles(perGridFolder, mask, 0, "XXX", 0, {}, [](const std::string&) {});
}

std::vector<std::string> BestWordFileNames(const std::string& perGridFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(perGridFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (MatchWildcard(file, "FPO*.Dat") || MatchWildcard(file, "FPV*.Dat")) out.push_back(file);
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
std::string GridText(const BestWordGrid& g) {
  return GridTextBytes(g.cells, g.rows, g.cols, g.bars, g.orderKeys);
}
}  // namespace

BestWordGrid BestWordGridInWork() {
  const auto& g = GS();
  return {g.CurrentGrid, GridRows(), GridCols(), BarsOf(g), g.VORI};
}

void RecordBestWordGrid(const std::string& perGridFolder, const BestWordGrid& grid) {
  const std::string path = perGridFolder + kBestWordGridFile;
  if (!WriteFileAtomically(path, GridText(grid))) throw EInOutError(IoErrorText(errno), path);
}

bool BestWordFilesMadeFor(const std::string& perGridFolder, const BestWordGrid& grid) {
  const auto text = ReadWholeFile(FindFileAnyCase(perGridFolder + kBestWordGridFile));
  if (!text) return false;
  const auto made = ParseGridText(*text);
  const auto own = ParseGridText(GridText(grid));
  if (!made || !own || made->keys != own->keys) return false;
  // Letters written since, a word inserted from the files, leave the grid
  // this one: every letter recorded must still stand.
  return SameGridCells(*made, *own, true, [](Byte m, Byte o) { return !(m >= 'A' && m <= 'Z') || o == m; });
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
