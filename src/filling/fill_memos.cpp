// The memos' life across runs: a memo kept at the end of a run ("Azzera"
// unchecked) serves the next run only when everything its answers depend on
// is the same: the grid's layout and its letters outside the area, the row
// order, the area, the archives and the options that shape the lists.
#include <cstring>
#include <filesystem>
#include <map>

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

// "Precarica": before the search, each cell of the area below its first row
// gets from the down archive the answer to every pattern the search can
// ask there. Those patterns hold the letters that stay put during the run
// (rows processed before the area, letters below it with FlgSuffixVer, fixed
// letters) and the letters of the cells processed before the cell; the
// archive words that agree with the fixed letters, grouped by the others,
// give for each pattern the letters at the cell's place, which is what the
// archive scan of the search gives for it. A full arena ends the preload.
void TCls1::LoadDownWordsIntoTries() {
  char pattern[kWordBuf];
  for (int c = S.ColParzMin; c <= S.ColParzMax; ++c)
    for (int p = S.RigParzMin + 1; p <= S.RigParzMax; ++p) {
      if (job_->Stop && job_->Stop->load(std::memory_order_relaxed)) return;
      const DownCell& d = Down(p, c);
      if (!Fillable(p, c) || d.first || d.len < 2) continue;
      const WordArchive* a = archives_->Down(DownKey(d));
      if (!a) continue;
      DownPattern(p, c, pattern);
      // Places the search fills before reaching (p, c): they vary.
      bool varies[kWordBuf] = {};
      for (int k = 1; k <= d.len; ++k) {
        const int rk = d.rows[size_t(k)];
        const int pos = VORI[rk];
        varies[k - 1] = pos >= S.RigParzMin && pos < p && !(useFixed_ && IsCodeLetter(char(fixed_[rk][c])));
      }
      std::map<std::string, uint32_t> answers;
      std::string key(size_t(d.len), '?');
      for (int64_t r = 1; r <= a->WordCount(); ++r) {
        const char* w = a->RecordData(r);
        bool fits = IsCodeLetter(w[d.place - 1]);
        for (int k = 0; k < d.len && fits; ++k) {
          if (varies[k]) {
            fits = IsCodeLetter(w[k]);
            key[size_t(k)] = w[k];
          } else {
            fits = !IsCodeLetter(pattern[k]) || w[k] == pattern[k];
            key[size_t(k)] = pattern[k];
          }
        }
        if (fits) answers[key] |= 1u << (w[d.place - 1] - 'A');
      }
      for (const auto& [k, letters] : answers)
        if (!letterTrie_->Store(Idx(p, c), k.data(), d.len, letters)) return;
      PollStop();
    }
}

}  // namespace px
