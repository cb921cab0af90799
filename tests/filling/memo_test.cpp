// The run's memos: the arena's count under the cap, the letter trie's
// answers, and runs with a memo on that keep the path of the run without it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "fill_fixture.h"
#include "filling/cell_letter_trie.h"
#include "filling/cell_triple_trie.h"
#include "filling/cell_word_queue.h"
#include "filling/memo_arena.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

// A cap of 100: 60 fits, 41 more would make 101 and is refused, 40 reaches exactly 100, and then
// even 1 is refused. Giving back 70 leaves 30 used while the peak stays at 100. A zero cap refuses
// every size.
TEST(MemoArena, TakesOnlyWithinTheCapAndKeepsThePeak) {
  MemoArena a(100);
  EXPECT_TRUE(a.Take(60));
  EXPECT_FALSE(a.Take(41));
  EXPECT_TRUE(a.Take(40));
  EXPECT_FALSE(a.Take(1));
  a.Give(70);
  EXPECT_EQ(a.Used(), 30);
  EXPECT_EQ(a.Peak(), 100);
  MemoArena none(0);
  EXPECT_FALSE(none.Take(1));
  EXPECT_FALSE(none.Take(-5)) << "a negative size never frees room";
}

// Answers are keyed by cell and by pattern. A Find on anything never stored comes back empty, and
// a stored answer is an optional letter mask, here 0b101.
TEST(CellLetterTrie, AnswersOnlyStoredPatternsOfTheSameCell) {
  MemoArena a(1 << 20);
  CellLetterTrie t(a);
  t.Reset(4);
  EXPECT_FALSE(t.Find(1, "AB??", 4));
  ASSERT_TRUE(t.Store(1, "AB??", 4, 0b101));
  EXPECT_EQ(t.Find(1, "AB??", 4).value_or(99), 0b101u);
  EXPECT_EQ(t.Find(1, "AB\\@", 4).value_or(99), 0b101u) << "every byte not a letter is a free place";
  EXPECT_FALSE(t.Find(2, "AB??", 4)) << "another cell";
  EXPECT_FALSE(t.Find(1, "AB", 2)) << "an inner node is no answer";
  EXPECT_FALSE(t.Find(1, "ABC?", 4));
  // Storing the same cell and pattern again replaces the earlier mask.
  ASSERT_TRUE(t.Store(1, "AB??", 4, 0));
  EXPECT_EQ(t.Find(1, "AB??", 4).value_or(99), 0u) << "an empty set is an answer too";
  EXPECT_FALSE(t.Find(7, "A", 1));
  EXPECT_FALSE(t.Store(-1, "A", 1, 1));
}

// The cap holds exactly five nodes, so a second word that shares only its first letter cannot be
// stored whole.
TEST(CellLetterTrie, ASmallCapIsNeverPassedAndLeavesOnlyWholeAnswers) {
  MemoArena a(5 * CellLetterTrie::kNodeBytes);
  CellLetterTrie t(a);
  t.Reset(2);
  EXPECT_TRUE(t.Store(0, "ABC", 3, 1));   // root + 3
  // "ABC" used the root plus A, B and C, four nodes. "AXY" shares A but needs X and Y, two nodes
  // with one left. The refused store must leave no answer for "AXY" and keep "ABC"'s.
  EXPECT_FALSE(t.Store(0, "AXY", 3, 2));  // one more node, then no room
  EXPECT_LE(a.Used(), a.Cap());
  EXPECT_LE(a.Peak(), a.Cap());
  EXPECT_FALSE(t.Find(0, "AXY", 3));
  EXPECT_EQ(t.Find(0, "ABC", 3).value_or(99), 1u);
  // Reset must give every node back to the arena, so Used returns to zero.
  t.Reset(2);
  EXPECT_EQ(a.Used(), 0) << "a reset gives its nodes back";
}

// The queue is built with a limit of 3 entries per list. The view's fields are, in order: texts,
// count, width, word, ReachCol, CtrParTot and FlgParTrov.
TEST(CellWordQueue, KeepsShortListsUnderTheCapAndAnswersByKey) {
  MemoArena a(int64_t(4) << 20);
  CellWordQueue q(a, 3);
  q.Reset(2);
  const std::string texts = "?ABCABCD]   ";
  const char word[] = "ABC@";
  QueueMemoView e{texts.data(), 3, 4, word, 7, 12, true};
  // Three entries equal the limit, so this store is refused; two are kept.
  EXPECT_FALSE(q.Store(0, "k", e)) << "a list of `limit` entries is not kept";
  e.count = 2;
  ASSERT_TRUE(q.Store(0, "k", e));
  QueueMemoView hit;
  ASSERT_TRUE(q.Find(0, "k", hit));
  // Two entries of width 4 read back as the first 8 bytes of texts.
  EXPECT_EQ(std::string(hit.texts, hit.count * size_t(hit.width)), texts.substr(0, 8));
  EXPECT_EQ(std::string(hit.word, size_t(hit.width)), "ABC@");
  EXPECT_EQ(hit.ReachCol, 7);
  EXPECT_EQ(hit.CtrParTot, 12u);
  EXPECT_TRUE(hit.FlgParTrov);
  // A lookup misses on either a different key or a different cell.
  EXPECT_FALSE(q.Find(0, "j", hit));
  EXPECT_FALSE(q.Find(1, "k", hit));
  // What it holds is charged whole: its first block and its table.
  EXPECT_EQ(a.Used(), q.Bytes());
  // Even one small entry charges at least the first block.
  EXPECT_GE(q.Bytes(), int64_t(CellWordQueue::kFirstBlockBytes));
  q.Reset(2);
  EXPECT_EQ(a.Used(), 0);
  EXPECT_FALSE(q.Find(0, "k", hit));
}

// Many entries: every one is found again with its own list, across blocks
// and table growth, and a cap stops the stores without passing it.
TEST(CellWordQueue, ManyEntriesAcrossBlocksUnderACap) {
  // The cap is two blocks plus 1 MiB, so the stores must run out of room well before 200000.
  MemoArena a(int64_t(2) * int64_t(CellWordQueue::kBlockBytes) + (int64_t(1) << 20));
  CellWordQueue q(a, 100);
  const char word[10] = {};
  int stored = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string key = "key" + std::to_string(i);
    // Each list has i % 7 + 1 entries of width 10, all one letter. For example, i = 9 gives 3
    // entries, 30 bytes of 'J'.
    const std::string texts(size_t(10 * (i % 7 + 1)), char('A' + i % 26));
    const QueueMemoView e{texts.data(), size_t(i % 7 + 1), 10, word, i % 30, uint64_t(i), i % 2 == 0};
    // Keys are spread over 50 cells. The first refused store ends the loop, so stored counts an
    // unbroken run of successes.
    if (!q.Store(i % 50, key, e)) break;
    ++stored;
  }
  EXPECT_GT(stored, 1000);
  EXPECT_LT(stored, 200000) << "the cap ends the stores";
  EXPECT_LE(a.Peak(), a.Cap());
  EXPECT_EQ(q.Entries(), uint64_t(stored));
  // Every 97th stored entry is checked for its own count, counter and first letter.
  for (int i = 0; i < stored; i += 97) {
    QueueMemoView hit;
    ASSERT_TRUE(q.Find(i % 50, "key" + std::to_string(i), hit)) << i;
    EXPECT_EQ(hit.count, size_t(i % 7 + 1));
    EXPECT_EQ(hit.CtrParTot, uint64_t(i));
    EXPECT_EQ(hit.texts[0], char('A' + i % 26));
    EXPECT_FALSE(q.Find(i % 50 + 1, "key" + std::to_string(i), hit)) << "another cell";
  }
}

// A cell whose lookups miss rests for a while, longer after each poor window;
// a window that hits often keeps it awake; other cells go on.
TEST(CellWordQueue, ACellThatRarelyHitsRests) {
  // The limit of 100 plays no part here; only the hit counting is tested.
  MemoArena a(int64_t(4) << 20);
  CellWordQueue q(a, 100);
  q.Reset(3);
  // One window is 256 lookups, each checked awake, with the first `hits` of them counted as hits.
  auto window = [&](int cell, uint32_t hits) {
    for (uint32_t i = 0; i < 256; ++i) {
      EXPECT_TRUE(q.Awake(cell));
      q.Count(cell, i < hits);
    }
  };
  // This counts the Awake calls that answer false until the cell wakes, then records one miss as
  // the first lookup of the next window.
  auto resting = [&](int cell) {
    int n = 0;
    while (!q.Awake(cell)) ++n;
    q.Count(cell, false);
    return n;
  };
  // 64 of 256 is a quarter, enough to stay awake; 63 falls below it.
  window(0, 64);  // a quarter: awake
  window(1, 63);  // less: rests
  // Cell 0 and the untouched cell 2 stay awake while cell 1 rests.
  EXPECT_TRUE(q.Awake(0));
  q.Count(0, true);
  EXPECT_TRUE(q.Awake(2));
  // The first rest lasts 512 calls.
  EXPECT_EQ(resting(1), 512);
  // These 255 misses, plus the one counted inside resting, make a second poor window of 256.
  for (uint32_t i = 1; i < 256; ++i) {
    EXPECT_TRUE(q.Awake(1));
    q.Count(1, false);
  }
  EXPECT_EQ(resting(1), 1024) << "a second poor window in a row rests twice as long";
  // A window of 200 hits in 256 keeps cell 1 awake through it and after it.
  window(1, 200);
  EXPECT_TRUE(q.Awake(1)) << "a good window ends the rests";
}

// Each strictly increasing triple a < b < c of places 1..n must get its own number, running from 1
// up to Elements(n) with no gaps.
TEST(CellTripleTrie, NumbersEveryPositionTripleOnce) {
  for (int n : {3, 4, 9}) {
    std::set<int> seen;
    for (int a = 1; a <= n; ++a)
      for (int b = a + 1; b <= n; ++b)
        for (int c = b + 1; c <= n; ++c) seen.insert(CellTripleTrie::TripleIndex(n, a, b, c));
    EXPECT_EQ(int(seen.size()), CellTripleTrie::Elements(n));
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), CellTripleTrie::Elements(n));
  }
  // For n = 4 there are four triples. (2,3,4) is numbered 1 and (1,3,4) is numbered 4.
  EXPECT_EQ(CellTripleTrie::TripleIndex(4, 2, 3, 4), 1);
  EXPECT_EQ(CellTripleTrie::TripleIndex(4, 1, 3, 4), 4);
  // 84 is the count of triples among nine places, 9 * 8 * 7 / 6.
  EXPECT_EQ(CellTripleTrie::Elements(16), 84) << "places past the ninth are not told apart";
  // A triple not in increasing order gets 0.
  EXPECT_EQ(CellTripleTrie::TripleIndex(4, 3, 2, 4), 0);
}

namespace {
// Letters become a mask with bit 0 for A. For example, "AO" gives bits 0 and 14.
uint32_t Bits(const char* letters) {
  uint32_t m = 0;
  for (const char* p = letters; *p; ++p) m |= 1u << (*p - 'A');
  return m;
}
// The query is for cell 1, a 4-letter slot and places 1, 2 and 4, with one letter set per place.
CellTripleTrie::Query Q(const char* s1, const char* s2, const char* s3) {
  CellTripleTrie::Query q;
  q.cell = 1;
  q.length = 4;
  q.place[0] = 1;
  q.place[1] = 2;
  q.place[2] = 4;
  q.letters[0] = Bits(s1);
  q.letters[1] = Bits(s2);
  q.letters[2] = Bits(s3);
  return q;
}
// The lookup hands back pointers to stored words; these are copied out for comparison.
std::vector<std::string> Texts(const std::vector<const std::string*>& ws) {
  std::vector<std::string> out;
  for (auto* w : ws) out.push_back(*w);
  return out;
}
}  // namespace

// The list's first and last strings are kept as the cell's header and terminator. The words
// between are filed under their letters at places 1, 2 and 4: CASA under C,A,A, CARO under C,A,O
// and COSA under C,O,A.
TEST(CellTripleTrie, AnswersOnlyWhenEveryTripleIsKnown) {
  MemoArena a(1 << 20);
  CellTripleTrie t(a);
  t.Reset(3);
  std::vector<const std::string*> out;
  EXPECT_FALSE(t.HasRoot(1));
  const std::vector<std::string> list = {"????", "CASA", "CARO", "COSA", "]]]]"};
  ASSERT_TRUE(t.Store(Q("C", "AO", "AO"), list));
  EXPECT_EQ(t.Header(1), "????");
  EXPECT_EQ(t.Terminator(1), "]]]]");
  ASSERT_TRUE(t.Lookup(Q("C", "AO", "AO"), out));
  EXPECT_EQ(Texts(out), (std::vector<std::string>{"CASA", "CARO", "COSA"})) << "element by element, in letter order of the triples";
  // Narrowing place 2 to O and place 4 to A leaves only the triple C,O,A.
  ASSERT_TRUE(t.Lookup(Q("C", "O", "A"), out));
  EXPECT_EQ(Texts(out), (std::vector<std::string>{"COSA"}));
  ASSERT_TRUE(t.Lookup(Q("C", "O", "O"), out)) << "a known triple without words";
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(t.Lookup(Q("C", "", "A"), out)) << "an empty letter set: complete, no words";
  EXPECT_FALSE(t.Lookup(Q("C", "AB", "A"), out)) << "triple C B A was never stored";
  EXPECT_TRUE(out.empty());
  // Moving the third place from 4 to 3 asks about a position triple that was never stored.
  CellTripleTrie::Query other = Q("C", "A", "A");
  other.place[2] = 3;
  EXPECT_FALSE(t.Lookup(other, out)) << "another position triple";
  // A known element is never changed.
  ASSERT_TRUE(t.Store(Q("C", "A", "A"), {"CXSA", "CAZA"}));
  ASSERT_TRUE(t.Lookup(Q("C", "A", "A"), out));
  EXPECT_EQ(Texts(out), (std::vector<std::string>{"CASA"}));
  t.Reset(3);
  EXPECT_EQ(a.Used(), 0);
  EXPECT_EQ(t.Nodes(), 0u);
}

// Caps run from none at all, through a few nodes, to room for more. Store's result is not checked;
// only the cap and the answers that survive are.
TEST(CellTripleTrie, ASmallCapIsNeverPassedAndLeavesOnlyWholeAnswers) {
  for (int64_t cap : {int64_t(0), int64_t(200), int64_t(3 * CellTripleTrie::kNodeBytes + 40), int64_t(2048)}) {
    SCOPED_TRACE(cap);
    MemoArena a(cap);
    CellTripleTrie t(a);
    t.Reset(3);
    std::vector<std::string> list = {"????"};
    for (char x = 'A'; x <= 'Z'; ++x) list.push_back(std::string("C") + x + "S" + x);
    list.push_back("]]]]");
    // All 26 x 26 letter pairs are stored. Each word CxSx falls under the single triple C,x,x.
    t.Store(Q("C", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), list);
    EXPECT_LE(a.Peak(), cap);
    std::vector<const std::string*> out;
    for (char x = 'A'; x <= 'Z'; ++x)
      if (t.Lookup(Q("C", std::string(1, x).c_str(), std::string(1, x).c_str()), out))
        EXPECT_EQ(Texts(out), (std::vector<std::string>{std::string("C") + x + "S" + x}));
  }
}

namespace {
struct MemoFill : FillFixture {};

struct MemoSwitches {
  bool letterTrie, cellQueue, tripleTrie, tripleOnlyEmpty;
};
// The five sets are: each memo alone with the empty-only switch on, the triple trie alone without
// it, and all three together without it.
const MemoSwitches kMemoSets[] = {{true, false, false, true},  {false, true, false, true},
                                  {false, false, true, true},  {false, false, true, false},
                                  {true, true, true, false}};

// With the letter trie and the cell queue on, both engines take the path of
// the run without memos. A letter-triple trie answer may reach further than
// the verification it replaces, so the back steps may go less far: both
// engines still keep one trace, and an unbounded run ends with the same grid.
void ExpectSamePathWithMemo(FixedGridJob job, int64_t cap, size_t limit) {
  // A reference run with no memos gives the trace and result that every memo run is compared
  // against.
  TraceRecorder off;
  job.Trace = &off;
  std::atomic<bool> stopOff{false};
  off.limit = limit;
  off.stop = &stopOff;
  job.Stop = &stopOff;
  FixedGridResult r0 = TCls1(FillEngineKind::Reference).PPx920203(job);
  for (const MemoSwitches& m : kMemoSets) {
    std::string fastTrace;
    // Fast runs first so that its trace is recorded before the reference run is compared with it.
    for (auto kind : {FillEngineKind::Fast, FillEngineKind::Reference}) {
      SCOPED_TRACE(std::string(kind == FillEngineKind::Fast ? "fast" : "reference") + " trie " +
                   std::to_string(m.letterTrie) + " queue " + std::to_string(m.cellQueue) + " triples " +
                   std::to_string(m.tripleTrie) + (m.tripleOnlyEmpty ? " empty only" : ""));
      FixedGridJob on = job;
      on.Options.MemoLetterTrie = m.letterTrie;
      on.Options.MemoCellQueue = m.cellQueue;
      on.Options.MemoTripleTrie = m.tripleTrie;
      on.Options.TripleTrieOnlyEmpty = m.tripleOnlyEmpty;
      on.Options.HeapLimitBytes = cap;
      TraceRecorder tr;
      std::atomic<bool> stop{false};
      tr.limit = limit;
      tr.stop = &stop;
      on.Trace = &tr;
      on.Stop = &stop;
      FixedGridResult r = TCls1(kind).PPx920203(on);
      if (kind == FillEngineKind::Fast) fastTrace = tr.text;
      else EXPECT_EQ(tr.text, fastTrace);
      if (!m.tripleTrie) EXPECT_EQ(tr.text, off.text);
      // With the triple trie on, the grid and outcome are compared only on unbounded runs, where
      // limit is 0.
      if (!m.tripleTrie || limit == 0) {
        EXPECT_EQ(int(r.Outcome), int(r0.Outcome));
        EXPECT_EQ(r.Grid, r0.Grid);
      }
      EXPECT_LE(r.Counters.MemoBytesPeak, cap);
      // Hits are demanded only with at least 1 MiB of room and over 1000 steps. Triple hits are
      // also not demanded under the empty-only switch.
      if (cap >= (1 << 20) && r.Counters.Steps > 1000) {
        // A real grid repeats patterns and lists: the memos must answer.
        if (m.letterTrie) EXPECT_GT(r.Counters.LetterTrieHits, 0u);
        if (m.cellQueue) EXPECT_GT(r.Counters.CellQueueHits, 0u);
        if (m.tripleTrie && !m.tripleOnlyEmpty) EXPECT_GT(r.Counters.TripleTrieHits, 0u);
      }
    }
  }
}
}  // namespace

TEST_F(MemoFill, MemosKeepThePathOfTheRunWithoutThem) {
  // Ten three-letter words, among them the rows and columns of one filled 3 x 3 square.
  const std::vector<std::string> square = {"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABD", "XYZ", "AEI", "BDF"};
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> positions;
  };
  const std::vector<Case> cases = {
      {"open 3x3", {"+++", "+++", "+++"}, {}},
      {"rows processed 3, 1, 2", {"+++", "+++", "+++"}, {3, 1, 2}},
      {"black centre", {"+++", "+#+", "+++"}, {}},
  };
  Words(square);
  for (const auto& tc : cases)
    for (int64_t cap : {int64_t(1) << 20, int64_t(3) * CellLetterTrie::kNodeBytes, int64_t(0)}) {
      SCOPED_TRACE(std::string(tc.name) + " cap " + std::to_string(cap));
      // A limit of 0 leaves the runs unbounded, so the grids are compared for every switch set.
      ExpectSamePathWithMemo(Job(GridFromRows(tc.rows, tc.positions)), cap, 0);
    }
}

TEST(FixedDefaultArchivesMemo, MemosKeepThePathOnARealGrid) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  FillRunner runner{folder, {}};
  const std::vector<std::string> rows = {"+++++#+++++", "+++++#+++++", "++#+++++#++", "+++++#+++++",
                                         "+++#+++#+++"};
  for (bool ctrlTot : {true, false})
    for (int64_t cap : {int64_t(64) << 20, int64_t(4096)}) {
      SCOPED_TRACE(std::string(ctrlTot ? "FlgCtrlTot on" : "FlgCtrlTot off") + " cap " + std::to_string(cap));
      FixedGridJob job = runner.Job(GridFromRows(rows));
      job.Options.FlgCtrlTot = ctrlTot;
      ExpectSamePathWithMemo(job, cap, 4000);
    }
}

TEST(FixedDefaultArchivesMemo, TheTripleTrieChangesTheWorkNotTheGrid) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  FillRunner runner{folder, {}};
  FixedGridJob job = runner.Job(GridFromRows({"++++###++", "++#+#+++#", "+++++++++", "+#+++++++",
                                              "+++++##++", "+#+++++++", "+##+#++#+", "++++++#++",
                                              "++++#++#+"}));
  // The search as the options alone make it: the letter-set pruning would
  // leave the memo little to answer.
  job.Options.Pruning = false;
  // The run without the triple trie must fill the grid, so that both switch settings have a grid
  // to match.
  const FixedGridResult off = TCls1().PPx920203(job);
  ASSERT_EQ(int(off.Outcome), int(FillOutcome::Filled));
  for (bool onlyEmpty : {true, false}) {
    FixedGridJob on = job;
    on.Options.MemoTripleTrie = true;
    on.Options.TripleTrieOnlyEmpty = onlyEmpty;
    const FixedGridResult r = TCls1().PPx920203(on);
    EXPECT_EQ(int(r.Outcome), int(FillOutcome::Filled));
    EXPECT_EQ(r.Grid, off.Grid);
    // Over a thousand hits show the trie really answered in this search.
    EXPECT_GT(r.Counters.TripleTrieHits, 1000u);
    EXPECT_GE(r.Counters.Steps, off.Counters.Steps) << "its reach sends the back steps no further";
  }
}

TEST(FixedDefaultArchivesMemo, KeptMemosServeTheNextRunOnlyOnTheSameGrid) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  FillRunner runner{folder, {}};
  FixedGridJob job = runner.Job(GridFromRows({"+++++#+++++", "+++++#+++++", "++#+++++#++", "+++++#+++++"}));
  job.MaxPlacements = 3000;
  job.Options.MemoLetterTrie = job.Options.MemoCellQueue = job.Options.MemoTripleTrie = true;
  job.Options.TripleTrieOnlyEmpty = false;
  job.Options.KeepLetterTrie = job.Options.KeepCellQueue = job.Options.KeepTripleTrie = true;
  // One engine object runs twice, so the memos it keeps from the first run serve the second.
  TCls1 engine;
  TraceRecorder first, second, moved;
  job.Trace = &first;
  const FixedGridResult r1 = engine.PPx920203(job);
  job.Trace = &second;
  const FixedGridResult r2 = engine.PPx920203(job);
  EXPECT_EQ(second.text, first.text) << "a kept memo changes no step";
  // The second run finds in the kept trie what the first run had to store, so it hits more and
  // adds no nodes.
  EXPECT_GT(r2.Counters.LetterTrieHits, r1.Counters.LetterTrieHits);
  EXPECT_GT(r2.Counters.LetterTrieNodes, 0u);
  EXPECT_EQ(r2.Counters.LetterTrieNodes, r1.Counters.LetterTrieNodes) << "nothing new to store";
  EXPECT_GE(r2.Counters.MemoBytesPeak, r1.Counters.MemoBytes);
  // Another area: the kept memos go, the run starts them anew.
  job.Input.Extent.ColParzMax = 10;
  job.Trace = &moved;
  const FixedGridResult r3 = engine.PPx920203(job);
  job.Options.KeepLetterTrie = job.Options.KeepCellQueue = job.Options.KeepTripleTrie = false;
  const FixedGridResult r4 = TCls1().PPx920203(job);
  // The run with kept memos on the changed area must match a fresh engine's run without them, hit
  // for hit and node for node.
  EXPECT_EQ(r3.Counters.LetterTrieHits, r4.Counters.LetterTrieHits);
  EXPECT_EQ(r3.Counters.LetterTrieNodes, r4.Counters.LetterTrieNodes);
}
