/*
 * Merges sorted word archives with a heap of per-input block cursors, comparing records on the
 * rotated key of KeyLess. MergeSortedArchives starts a temporary-archive counter that MergeGroup
 * shares with its recursive calls. MergeGroup merges directly when the inputs fit the open-file
 * allowance, and otherwise first merges groups of that size into temporary archives of the work
 * folder. MergeOpen writes the low sentinel, each distinct kept word in key order, then a high
 * sentinel taken from the first input that has one or from the options.
 */
#include "archive_builder/archive_merge.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "archive_builder/grid_job_context.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// One input: its block scan and the record in hand.
struct Cursor {
  std::unique_ptr<ArchiveBlockScanner> scan;
  // records points into the block the scanner returned last; at is the index of the record in hand
  // within its count.
  const char* records = nullptr;
  int64_t count = 0, at = 0;
  // Moves within the block and asks the scanner for the next block at its end; false means the
  // input is spent, and Current is then no longer valid.
  bool Advance() {
    if (++at < count) return true;
    at = 0;
    return scan->Next(records, count);
  }
  const char* Current() const { return records + at * scan->Length(); }
};

// Key order at sort position p: letters p..L, then 1..p-1, bytes unsigned.
struct KeyLess {
  int length, p;
  int Compare(const char* a, const char* b) const {
    // Example with L=5, p=3: bytes 3..5 are compared first, and bytes 1..2 only when those tie;
    // p=1 compares the whole record in one call.
    int k = std::memcmp(a + p - 1, b + p - 1, size_t(length - p + 1));
    if (k == 0 && p > 1) k = std::memcmp(a, b, size_t(p - 1));
    return k;
  }
};

MergeCounts MergeGroup(const std::vector<std::string>& inputs, const MergeOptions& o,
                       ArchiveWriter& out, int& nextTemp);

MergeCounts MergeOpen(const std::vector<std::string>& inputs, const MergeOptions& o,
                      ArchiveWriter& out) {
  const int L = o.Length;
  // A sort position outside 1..L is clamped, so 0 acts as 1 and L+1 as L.
  const KeyLess less{L, std::clamp(o.SortPosition, 1, L)};
  std::vector<Cursor> cursors(inputs.size());
  std::string high;
  // The heap holds the inputs that still have words; the smallest key on
  // top, the earlier input first among equal keys.
  std::vector<int> heap;
  MergeCounts n;
  for (size_t j = 0; j < inputs.size(); ++j) {
    Cursor& c = cursors[j];
    c.scan = std::make_unique<ArchiveBlockScanner>(inputs[j], L);
    // An input with no block of words stays out of the heap from the start.
    if (c.scan->Next(c.records, c.count)) heap.push_back(int(j));
  }
  // The std heap functions keep the largest element on top, so ordering by "comes after" brings
  // the smallest key, and among ties the lower input index, to the front.
  auto above = [&](int a, int b) {  // a comes after b
    const int k = less.Compare(cursors[size_t(a)].Current(), cursors[size_t(b)].Current());
    return k > 0 || (k == 0 && a > b);
  };
  std::make_heap(heap.begin(), heap.end(), above);
  out.AppendLowSentinel();
  std::string last;
  int64_t sincePoll = 0;
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), above);
    const int j = heap.back();
    Cursor& c = cursors[size_t(j)];
    const std::string_view word(c.Current(), size_t(L));
    ++n.Read;
    // Equal words arrive one after another, so comparing with the last word written drops repeats;
    // a word that Keep rejects is not remembered, but each repeat of it meets Keep again.
    if (word == last || (o.Keep && !o.Keep(word))) {
      ++n.Discarded;
    } else {
      out.Append(word);
      last.assign(word);
      ++n.Written;
    }
    if (c.Advance())
      std::push_heap(heap.begin(), heap.end(), above);
    else
      heap.pop_back();
    // The stop test runs once every 4096 records read.
    if (++sincePoll == 4096) {
      sincePoll = 0;
      if (o.Stop && o.Stop()) throw GridJobStopped();
    }
  }
  // The first input that reports a high sentinel supplies it; the rest are ignored.
  for (const Cursor& c : cursors)
    if (high.empty()) high = c.scan->HighSentinel();
  if (high.empty()) high = o.HighSentinel;
  // With no inputs, the options' sentinel must have length L, and otherwise the error names no
  // file.
  if (int(high.size()) != L) throw EInOutError("Invalid file format", inputs.empty() ? "" : inputs[0]);
  out.Append(high);
  return n;
}

MergeCounts MergeGroup(const std::vector<std::string>& inputs, const MergeOptions& o,
                       ArchiveWriter& out, int& nextTemp) {
  // At least two inputs are opened at once, so each level cuts the count. Example: 600 inputs with
  // 256 allowed give groups of 256, 256 and 88 in three temporary archives, then one merge of
  // those three.
  const size_t most = size_t(std::max(2, o.MaxOpenInputs > 0 ? o.MaxOpenInputs : DefaultMaxOpenInputs()));
  if (inputs.size() <= most) return MergeOpen(inputs, o, out);
  // Too many to open at once: each group goes to a temporary archive first.
  MergeOptions inner = o;
  // Keep applies only in the final merge, so the temporary archives hold every distinct word.
  inner.Keep = nullptr;
  std::vector<std::string> temps;
  MergeCounts n;
  // The temporary archives are removed whether the function returns or throws.
  struct Cleanup {
    std::vector<std::string>* files;
    ~Cleanup() {
      for (const auto& f : *files) std::remove(f.c_str());
    }
  } cleanup{&temps};
  for (size_t first = 0; first < inputs.size(); first += most) {
    const std::vector<std::string> group(inputs.begin() + long(first),
                                         inputs.begin() + long(std::min(inputs.size(), first + most)));
    // One counter serves every level of a merge, so a merge makes at most 35 temporary archives in
    // all.
    if (nextTemp > 35) throw EMyException("Troppi file di appoggio per la fusione degli archivi.");
    temps.push_back(o.WorkFolder + MergeTempFileName(nextTemp++));
    ArchiveWriter temp(temps.back(), o.Length);
    // Each group fits the allowance, so this call merges it directly.
    n.Read += MergeGroup(group, inner, temp, nextTemp).Read;
    temp.Commit();
  }
  MergeCounts last = MergeGroup(temps, o, out, nextTemp);
  n.Written = last.Written;
  // Discarded covers every word read from the original inputs and not written: repeats within a
  // group, repeats across groups and words that Keep rejected.
  n.Discarded = n.Read - n.Written;
  return n;
}

}  // namespace

int DefaultMaxOpenInputs() {
  rlimit lim{};
  // A failed query or an unlimited limit gives 256; otherwise a soft limit of 1024 gives 512, and
  // the result stays between 2 and 4096.
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return 256;
  // The rest of the program keeps its files and windows open meanwhile.
  return int(std::max<rlim_t>(2, std::min<rlim_t>(lim.rlim_cur / 2, 4096)));
}

MergeCounts MergeSortedArchives(const std::vector<std::string>& inputs, const MergeOptions& options,
                                ArchiveWriter& out) {
  // Temporary archive numbers start at 1 for each call.
  int nextTemp = 1;
  return MergeGroup(inputs, options, out, nextTemp);
}

}  // namespace px
