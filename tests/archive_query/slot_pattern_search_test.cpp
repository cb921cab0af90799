// The bisection of the slot-pattern search against a linear scan of the same
// archive, and its failure paths.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "archive_query/archive_writer.h"
#include "archive_query/index_tables.h"
#include "platform/files.h"
#include "archive_query/job_archives.h"
#include "archive_query/slot_pattern_search.h"
#include "archive_query/disk_activity_mark.h"
#include "grid/job_errors.h"
#include "platform/silent_abort.h"
#include "search_fixture.h"

using namespace px;

namespace {

struct Result {
  bool found = false;
  int32_t record = 0;
  Byte sortPosition = 0, spanLength = 0;
};

Result Find(const std::string& pattern, int spanEnd = 0, bool bisect = true, bool report = false,
            ArchiveReaderSink* activity = nullptr) {
  Result r;
  const int L = int(pattern.size());
  const SlotHits h = FindArchiveWords({.pattern = pattern,
                                       .length = L,
                                       .spanEnd = spanEnd ? spanEnd : L,
                                       .report = report,
                                       .folder = FD().AcrossArchiveFolder,
                                       .bisect = bisect,
                                       .activity = activity});
  r = {h.found, h.recordNumber, h.sortPosition, h.spanLength};
  return r;
}

struct SlotPatternSearch : pxtest::SearchFixture {
  // The answer of a plain scan of the archive sorted at the pattern's first
  // fixed letter: whether a word holds the span (the fixed letters from
  // there to the first free place) or, without bisection, every fixed
  // letter; and the first record whose span is not below the pattern's.
  Result Linear(const std::string& pattern, bool bisect, int spanEnd = 0) {
    const int L = int(pattern.size());
    int sp = 1;
    while (pattern[size_t(sp - 1)] == '?') ++sp;
    int end = spanEnd ? spanEnd : L;
    int keyEnd = sp;
    while (keyEnd < end && pattern[size_t(keyEnd)] != '?') ++keyEnd;
    const std::string span = pattern.substr(size_t(sp - 1), size_t(keyEnd - sp + 1));
    auto a = Archive(L, L <= 2 ? 1 : sp);
    Result r;
    r.sortPosition = Byte(sp);
    r.record = int32_t(a->WordCount() + 1);
    for (int64_t i = a->WordCount(); i >= 1; --i) {
      std::string_view w = a->Record(i);
      int cmp = std::memcmp(w.data() + sp - 1, span.data(), span.size());
      if (cmp >= 0) r.record = int32_t(i);
      if (cmp != 0) continue;
      bool all = true;
      for (int k = 0; k < L; ++k)
        if (pattern[size_t(k)] != '?' && pattern[size_t(k)] != w[size_t(k)]) all = false;
      if (bisect || all) r.found = true;
    }
    return r;
  }
};

TEST_F(SlotPatternSearch, AgreesWithALinearScan) {
  auto words = pxtest::RandomWords(3000, 3, 9, 7);
  BuildArchives(words);
  pxtest::MessageRecorder rec;
  std::mt19937 rng(11);
  std::vector<std::string> patterns;
  // Words of the list with one to four letters kept, words with every letter
  // kept, and patterns that match nothing.
  for (int i = 0; i < 400; ++i) {
    std::string w = words[rng() % words.size()];
    std::string p(w.size(), '?');
    int keep = 1 + int(rng() % 4);
    for (int k = 0; k < keep; ++k) {
      size_t at = rng() % w.size();
      p[at] = w[at];
    }
    patterns.push_back(p);
  }
  for (int i = 0; i < 100; ++i) {
    std::string p = words[rng() % words.size()];
    p[rng() % p.size()] = "FHJKVWXY"[rng() % 8];
    patterns.push_back(p);
  }
  for (int L = 3; L <= 9; ++L) {
    auto a = Archive(L, 1);
    patterns.push_back(std::string(a->Record(1)));                 // first word
    patterns.push_back(std::string(a->Record(a->WordCount())));    // last word
    patterns.push_back(std::string(size_t(L - 1), '?') + "Z");     // no word ends in Z
  }
  ArchiveJob job;
  for (const auto& p : patterns)
    for (bool bisect : {true, false}) {
      SCOPED_TRACE(p + (bisect ? " bisect" : " full"));
      Result got = Find(p, 0, bisect);
      Result want = Linear(p, bisect);
      EXPECT_EQ(got.found, want.found);
      EXPECT_EQ(got.record, want.record);
      EXPECT_EQ(got.sortPosition, want.sortPosition);
    }
  EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(SlotPatternSearch, ShortSlotsAcceptEveryLetter) {
  BuildArchives(pxtest::RandomWords(50, 3, 5, 3));
  pxtest::MessageRecorder rec;
  for (char c = 'A'; c <= 'Z'; ++c) {
    Result one = Find(std::string(1, c));
    EXPECT_TRUE(one.found) << c;
    EXPECT_EQ(one.record, c - 'A' + 1);
  }
  for (const char* p : {"AA", "ZZ", "?Q", "M?", "QU"}) {
    Result got = Find(p);
    Result want = Linear(p, true);
    EXPECT_TRUE(got.found) << p;
    EXPECT_EQ(got.record, want.record) << p;
  }
  EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(SlotPatternSearch, SpanEndsAtTheFirstFreePlaceOrWhereTheCallerSays) {
  BuildArchives({"CASA", "CASO", "BACO", "PANE", "RANA", "MARE"});
  // ?A? is searched at sort position 2 on the letter A alone.
  Result r = Find("?A??");
  EXPECT_EQ(r.sortPosition, 2);
  EXPECT_EQ(r.spanLength, 2);
  EXPECT_TRUE(r.found);
  // A span cut at place 2: any word beginning CA fits, whatever follows.
  Result cut = Find("CAXX", 2);
  EXPECT_TRUE(cut.found);
  EXPECT_EQ(cut.record, Linear("CA??", true).record);
  EXPECT_EQ(cut.spanLength, 3);
  // The full-pattern test looks past the span: CA?X is no word.
  EXPECT_TRUE(Find("CA?O", 0, true).found);
  EXPECT_TRUE(Find("CA?X", 0, true).found);
  EXPECT_FALSE(Find("CA?X", 0, false).found);
  EXPECT_TRUE(Find("CA?O", 0, false).found);
}

TEST_F(SlotPatternSearch, AMissingWordIsReportedAndCanEndTheJob) {
  BuildArchives({"CASA", "CASO", "PANE"});
  pxtest::MessageRecorder rec;
  GS().EngineState = 64;
  Result r = Find("CAXA", 0, true, true);
  EXPECT_FALSE(r.found);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().title, "Errore!!");
  EXPECT_EQ(rec.last().text,
            "Rig= 1 Col= 1 - Lung Parola= 4\n\rParola non presente in archivio:\n\r"
            "Parola.....: CAXA\n\rParolaMin.: CASO\n\rParolaMax: PANE\n\r");
  EXPECT_EQ(GS().EngineState, 0);

  EXPECT_THROW(FindArchiveWords({.pattern = "CAXA",
                                 .length = 4,
                                 .spanEnd = 4,
                                 .report = true,
                                 .folder = FD().AcrossArchiveFolder,
                                 .abortIfMissing = true}),
               SilentAbort);
}

TEST_F(SlotPatternSearch, AFirstLetterBeyondTheSortPositionsIsFoundByAScan) {
  std::string longWord = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 letters: positions 1..24 only
  BuildArchives({longWord, "ZYXWVUTSRQPONMLKJIHGFEDCBA", "CASA"});
  pxtest::MessageRecorder rec;
  std::string p(26, '?');
  p[24] = 'Y';
  Result r = Find(p);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.sortPosition, 1);
  EXPECT_EQ(r.record, Linear(longWord, true).record);
  p[24] = 'Q';
  EXPECT_FALSE(Find(p).found);
  EXPECT_TRUE(rec.boxes.empty());
}

// Every failure of a search ends the job with an error that the job's frame
// shows once the search has returned: no box while it runs, then the boxes
// of the error, in order, and the job ends with EngineState 0. A damaged
// archive or start table is a file error, never a missing word: each is
// checked when it is read into memory.
TEST_F(SlotPatternSearch, AFailedSearchUnwindsAndItsFrameShowsTheError) {
  BuildArchives({"CASA", "CASO", "PANE", "RANA"});
  const std::string table = folder + kBaseStartTableFile;
  // Stored ends of the letters B and C of length 4 at position 1.
  auto setEnds = [&](int32_t endB, int32_t endC) {
    ArchiveStartTable t = ArchiveStartTable::Read(table, StartTableKind::Base);
    t.Group(4, 1)[1] = endB;
    t.Group(4, 1)[2] = endC;
    t.Write(table);
  };
  const std::string fileError = "File non valido: \n\r";
  struct Case {
    const char* name;
    const char* file;  // replaced by bytes (none: removed); no file: the table is changed
    std::optional<std::string> bytes;
    int32_t endB, endC;
    const char* pattern;
    Byte mode;
    std::vector<std::string> boxes;  // title + "|" + text
  } cases[] = {
      {"no fixed letter", nullptr, "", 0, 0, "????", kModeAcross,
       {"Errore!!|[R= 1 C= 1] Sort File [1÷24]  5"}},
      {"start table end before the previous letter's", nullptr, "", 2, 0, "CASA", kModeAcross,
       {"Errore|Err.In TabInd", "Errore!!|" + fileError + folder + kBaseStartTableFile}},
      {"start table end past the archive", nullptr, "", 0, 999, "CASA", kModeAcross,
       {"Errore!!|" + fileError + folder + kBaseStartTableFile}},
      {"unknown mode", nullptr, "", 0, 0, "CASA", 3,
       {"Informazione|Errore in Px920601.", "Informazione|Errore in Px920601."}},
      {"two records swapped", "FParT041.Dat", "@@@@CASOCASAPANE]]]]", 0, 0, "CASA", kModeAcross,
       {"Errore!!|" + fileError + folder + "FParT041.Dat"}},
      {"a sentinel inside a block", "FParT041.Dat", "@@@@CASA]]]]CASOPANE]]]]", 0, 0, "PANE",
       kModeAcross, {"Errore!!|" + fileError + folder + "FParT041.Dat"}},
      {"a byte that is no letter", "FParT041.Dat", "@@@@CASACA5OPANE]]]]", 0, 0, "CASO",
       kModeAcross, {"Errore!!|" + fileError + folder + "FParT041.Dat"}},
      {"sorted at 1, named at 2", "FParT042.Dat", "@@@@CASACASOPANE]]]]", 0, 0, "?A??",
       kModeAcross, {"Errore!!|" + fileError + folder + "FParT042.Dat"}},
      {"an empty one-letter archive", "FParT011.Dat", "", 0, 0, "A", kModeAcross,
       {"Errore!!|" + fileError + folder + "FParT011.Dat"}},
      {"a missing short archive", "FParT041.Dat", std::nullopt, 0, 0, "CASA", kModeAcross,
       {"Errore!!|File non trovato: \n\r" + folder + "FParT041.Dat"}},
  };
  const std::string goodTable = pxtest::ReadFile(table);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.file ? folder + c.file : table;
    const std::string good = pxtest::ReadFile(path);
    if (!c.file)
      setEnds(c.endB, c.endC);
    else if (!c.bytes)
      std::remove(path.c_str());
    else
      pxtest::WriteFile(path, *c.bytes);
    pxtest::MessageRecorder rec;
    GS().EngineState = 64;
    const int L = int(std::strlen(c.pattern));
    auto search = [&] {
      FindArchiveWords({.pattern = c.pattern,
                        .length = L,
                        .spanEnd = L,
                        .mode = c.mode,
                        .report = true,
                        .folder = FD().AcrossArchiveFolder});
    };
    EXPECT_THROW(search(), JobError);
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(GS().EngineState, 0);
    GS().EngineState = 64;
    EXPECT_THROW(RunShowingJobErrors(search), SilentAbort);
    EXPECT_EQ(GS().EngineState, 0);
    std::vector<std::string> shown;
    for (const auto& b : rec.boxes) shown.push_back(b.title + "|" + b.text);
    EXPECT_EQ(shown, c.boxes);
    pxtest::WriteFile(path, good);
    pxtest::WriteFile(table, goodTable);
  }
  pxtest::MessageRecorder rec;
  EXPECT_TRUE(Find("CASO").found);
  EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(SlotPatternSearch, GridArchivesAreFoundByTheWordNumber) {
  // The grid's own archives of across word 3: "FParO031.Dat" and "FParO032.Dat".
  std::vector<std::string> words = {"LUNA", "MARE", "MELA", "MOLO"};
  ASSERT_TRUE(MakeDirs(ds));
  ArchiveStartTable table(StartTableKind::GridAcross);
  for (int p = 1; p <= 2; ++p) {
    auto sorted = words;
    SortWordsByKey(sorted, p);
    WriteWordArchive(ds + GridAcrossArchiveName(3, p), 4, sorted, "]]]]", false);
    auto a = LoadWordArchive(ds + GridAcrossArchiveName(3, p), 4);
    BuildStartGroup(*a, p, table.Group(3, p));
  }
  table.Write(ds + kGridAcrossStartTableFile);
  GS().DefinitionNumbers[2][4] = 3;  // across word 3 starts at row 2, column 5
  auto find = [&](std::string_view pattern) {
    return FindArchiveWords({.row = 2,
                             .col = 5,
                             .pattern = pattern,
                             .length = 4,
                             .spanEnd = 4,
                             .wordStart = 5,
                             .ownArchives = true,
                             .folder = folder});
  };
  SlotHits h = find("?E??");
  EXPECT_TRUE(h.found);
  EXPECT_EQ(h.sortPosition, 2);
  EXPECT_EQ(h.recordNumber, 2);  // MARE, LUNA, MELA, MOLO at position 2: ARE.., UNA.., ELA.., OLO..
  h = find("?A??");
  EXPECT_TRUE(h.found);
  EXPECT_EQ(h.recordNumber, 1);
}

TEST_F(SlotPatternSearch, AGridDownArchiveSortedElsewhereIsScanned) {
  // Down word 1 starts at (1, 1); its writer sorted its archive at place 2.
  ASSERT_TRUE(MakeDirs(ds));
  WriteWordArchive(ds + GridDownArchiveName(1), 3, {"ZAB", "BAC", "CBA"}, "]]]", false);
  ArchiveStartTable table(StartTableKind::GridDown);
  BuildStartGroup(*LoadWordArchive(ds + GridDownArchiveName(1), 3), 2, table.Group(1));
  table.Write(ds + kGridDownStartTableFile);
  GS().DownDefinitionNumbers[1][1] = 1;
  auto found = [&](std::string_view pattern) {
    return FindArchiveWords({.pattern = pattern,
                             .length = 3,
                             .spanEnd = 3,
                             .ownArchives = true,
                             .mode = kModeDownGrid,
                             .folder = folder,
                             .direction = 'V'})
        .found;
  };
  for (const char* pattern : {"B?C", "?A?", "C??"}) EXPECT_TRUE(found(pattern)) << pattern;
  EXPECT_FALSE(found("B?Z"));
}

struct StatisticsWindow : ArchiveReaderSink {
  std::vector<std::string> marks;
  bool MoreButtonUp() const override { return true; }
  void SetDiskActivityMark(const std::string& mark) override { marks.push_back(mark); }
};

TEST_F(SlotPatternSearch, Program1ShowsTheDiskActivity) {
  BuildArchives({"CASA"});
  StatisticsWindow window;
  Find("CASA", 0, true, false, &window);
  EXPECT_TRUE(window.marks.empty());  // only program 1 has the window
  FD().RunningExeName = "PAROLIX1.EXE";
  Find("CASA", 0, true, false, &window);
  EXPECT_EQ(window.marks, (std::vector<std::string>{"HDR", "=_="}));
}

}  // namespace
