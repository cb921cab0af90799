// The memos' life across runs: a memo kept at the end of a run ("Azzera"
// unchecked) serves the next run only when everything its answers depend on
// is the same: the grid's layout and its letters outside the area, the row
// order, the area, the archives and the options that shape the lists.
#include <filesystem>

#include "archive_query/archive_names.h"
#include "filling/fixed_grid_engine.h"

namespace px {
namespace {

std::string FileStamp(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  const auto time = std::filesystem::last_write_time(path, ec);
  return path + ":" + std::to_string(ec ? 0 : size) + ":" +
         std::to_string(ec ? 0 : time.time_since_epoch().count()) + ";";
}

}  // namespace

std::string TCls1::MemoTag(const FixedGridInput& in) const {
  std::string tag;
  auto add = [&](const void* p, size_t n) { tag.append(static_cast<const char*>(p), n); };
  add(&in.Extent, sizeof in.Extent);
  add(in.VOR.data(), in.VOR.size());
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c) {
      const Byte ch = in.Grid[r][c];
      const int p = VORI[r];
      const bool inArea = p >= S.RigParzMin && p <= S.RigParzMax && c >= S.ColParzMin && c <= S.ColParzMax;
      tag += ch == kBlack || ch == '?' || !inArea ? char(ch) : '.';
      if (in.BarsGrid) tag += char(in.Bars[r][c]);
    }
  if (in.UseVowelPattern) add(in.VowelPattern.data(), sizeof in.VowelPattern);
  if (in.UseFixedLetters) add(in.FixedLetters.data(), sizeof in.FixedLetters);
  const FixedGridFolders& f = job_->Folders;
  if (f.OwnArchives) {
    tag += FileStamp(f.PerGridFolder + kGridAcrossStartTableFile);
    tag += FileStamp(f.PerGridFolder + kCellLetterTableFile);
  } else {
    tag += FileStamp(f.AcrossFolder + kBaseStartTableFile);
    tag += FileStamp(f.DownFolder + kBaseStartTableFile);
  }
  const bool flags[] = {opt_.FlgPrefixOr, opt_.FlgSuffixVer, opt_.FlgCtrlTot};
  add(flags, sizeof flags);
  add(&opt_.SRMP, sizeof opt_.SRMP);
  return tag;
}

void TCls1::OpenMemos(const std::string& tag) {
  const bool same = tag == memoTag_;
  memoTag_ = tag;
  const bool live = job_->Live != nullptr;
  auto drop = [](auto& memo) {
    if (!memo) return;
    memo->Reset(0);  // gives its bytes back to the arena
    memo.reset();
  };
  if (!same) {
    drop(letterTrie_);
    drop(cellQueue_);
    drop(tripleTrie_);
  }
  if (!(opt_.MemoLetterTrie || live)) drop(letterTrie_);
  if (!(opt_.MemoCellQueue || live)) drop(cellQueue_);
  if (!(opt_.MemoTripleTrie || live)) drop(tripleTrie_);
  if (!letterTrie_ && !cellQueue_ && !tripleTrie_) arena_ = MemoArena(opt_.HeapLimitBytes);
  arena_.SetCap(opt_.HeapLimitBytes);
  arena_.ResetPeak();
  const int cells = (rows_ + 2) * stride_;
  if ((opt_.MemoLetterTrie || live) && !letterTrie_) {
    letterTrie_ = std::make_unique<CellLetterTrie>(arena_);
    letterTrie_->Reset(cells);
  }
  if ((opt_.MemoTripleTrie || live) && !tripleTrie_) {
    tripleTrie_ = std::make_unique<CellTripleTrie>(arena_);
    tripleTrie_->Reset(cells);
  }
  if ((opt_.MemoCellQueue || live) && !cellQueue_) {
    cellQueue_ = std::make_unique<CellWordQueue>(arena_, size_t(10000 / (rows_ * cols_)));
    cellQueue_->Reset(cells);
  }
}

void TCls1::CloseMemos(bool dropAll) {
  auto drop = [](auto& memo) {
    if (!memo) return;
    memo->Reset(0);
    memo.reset();
  };
  if (dropAll || !opt_.KeepLetterTrie) drop(letterTrie_);
  if (dropAll || !opt_.KeepCellQueue) drop(cellQueue_);
  if (dropAll || !opt_.KeepTripleTrie) drop(tripleTrie_);
  if (!letterTrie_ && !cellQueue_ && !tripleTrie_) memoTag_.clear();
}

}  // namespace px
