// The trial of across words at one segment: the letters the down words allow
// on the row, the candidate list of the segment, the candidate loop with its
// fit check, the placed-word control and the completed grid.
#include <algorithm>
#include <cstring>

#include "archive_query/disk_activity_mark.h"
#include "filling/fixed_grid_engine.h"
#include "grid/grid_text_file.h"

namespace px {

// Letters allowed on the row from the current column on, for the cells whose
// letter above changed since their set was made.
void TCls1::RicerLettParVerSuRig() {
  if (Rig <= S.RigParzMin || FlgIndRig) return;
  const int row = VOR[Rig];
  char pattern[kWordBuf];
  for (int c = std::max(Col, 1); c <= S.ColParzMax; ++c) {
    const DownCell& d = Down(Rig, c);
    if (d.first || !Fillable(Rig, c)) continue;
    const int r = d.prevRow;
    DownPattern(Rig, c, pattern);
    // The letter above unchanged keeps the set, unless another known letter
    // of the down word changed: with rows in another order than top to
    // bottom, the cell processed just before is not the only one known.
    std::array<char, kWordBuf>& made = setPattern_[size_t(Idx(Rig, c))];
    if (r && VMatr[r][c] == VMatr1[r][c] && !d.prevQuestion && std::memcmp(made.data(), pattern, d.len) == 0) {
      VMatr1[row][c] = '0';
      continue;
    }
    VMatr1[row][c] = '0';
    std::memcpy(made.data(), pattern, d.len);
    // A pattern no down word matches leaves the cell without letters: every
    // candidate fails there and the search goes back.
    if (UseLetterTrie()) {
      ++progress_.LetterTrieQueries;
      if (auto m = letterTrie_->Find(Idx(Rig, c), pattern, d.len)) {
        ++progress_.LetterTrieHits;
        rep_->SetLetters(row, c, *m);
        ApplySpecialGrids(row, c);
        continue;
      }
    }
    if (markActivity_) job_->Activity->SetDiskActivityMark("HDR");
    rep_->SetFromDownPattern(row, c, DownKey(d), d.len, pattern, d.place);
    if (markActivity_) job_->Activity->SetDiskActivityMark("=_=");
    if (UseLetterTrie() && EngineState != 0 && !letterTrie_->Store(Idx(Rig, c), pattern, d.len, rep_->Letters(row, c))) {
      progress_.LetterTrieCapCell[0] = Rig;
      progress_.LetterTrieCapCell[1] = c;
    }
    ApplySpecialGrids(row, c);
  }
}

void TCls1::TrGruppoParoleOriz() {
  CasVuotaColSup = Col;
  FlgFineArch = false;
  RigMaxParz1 = std::max(RigMaxParz1, Rig);
  if (RigMaxParz == Rig) RigIndSuRig = 99;
  if (Rig > RigMaxParz) {
    RigIndSuRig = 99;
    RigMaxParz = Rig;
    progress_.DeepestPosition = std::max(progress_.DeepestPosition, Rig);
    SaveDeepestGrid();
  }
  LunParOr = Len(Rig, Col);
  InizParOr = Start(Rig, Col);
  FineParOriz = InizParOr + LunParOr - 1;
  Col = InizParOr;
  LunParParOr3 = Place3(Rig, InizParOr);

  std::memcpy(ParParOriz.data(), kDigitFiller, size_t(kWordBuf - 1));
  ParParOriz[kWordBuf - 1] = 0;
  FlgTuttePiu = true;
  bool lowestKey = false;
  for (int c = InizParOr; c <= FineParOriz; ++c) {
    const Byte ch = CellAt(Rig, c);
    char& slot = ParParOriz[size_t(c - InizParOr)];
    if (ch == '+' || c > S.ColParzMax) {
      slot = '@';
    } else {
      slot = char(ch);
      if (c >= S.ColParzMin) FlgTuttePiu = false;
    }
  }
  const int n = AcrossNumber(Rig, InizParOr);
  if (FlgTuttePiu) VInsParDB[size_t(n)] = false;
  // A word tried before and not cleared since: the search came back to it.
  backStep_.MarkTried(Rig, InizParOr, !FlgTuttePiu);
  ParParOriz2 = ParParOriz;
  const bool fromList = Rig > S.RigParzMin + opt_.SRMP;
  if (FlgTuttePiu && fromList && LunParOr > 1 && (Rig == 1 || !Black(Rig - 1, Col))) {
    // Start just before the smallest word the letters allow.
    const int row = VOR[Rig];
    for (int j = 1; j <= LunParParOr3; ++j) {
      const uint32_t m = rep_->Letters(row, InizParOr + j - 1);
      ParParOriz[size_t(j - 1)] = m ? char('A' + __builtin_ctz(m)) : '$';
    }
    char& last = ParParOriz[size_t(LunParParOr3 - 1)];
    if (IsCodeLetter(last)) last = char(last - 1);
    lowestKey = true;
  }
  ParParOriz1 = ParParOriz;
  ReachCol = InizParOr + LunParOr - 1;
  FlgParTrov = true;
  if (fromList && (RigPrec == Rig - 1 || FlgTuttePiu)) {
    MarkCrossingPoints(Rig, InizParOr, LunParOr);
    VerifyArgs a;
    a.Pos = Rig;
    a.GridRow = VOR[Rig];
    a.S = InizParOr;
    a.L = LunParOr;
    a.M = LunParParOr3;
    a.P = PosNelRec;
    a.Key = AcrossKey(Rig, InizParOr);
    a.OwnArchives = Own();
    a.ColParzMin = S.ColParzMin;
    a.ColParzMax = S.ColParzMax;
    a.FlgPrefixOr = opt_.FlgPrefixOr;
    a.Mask = &CrossingMask;
    a.Word = ParParOriz.data();
    a.ReachCol = ReachCol;
    VerifyResult v = VerifyWithMemo(a);
    ReachCol = a.ReachCol;
    CtrParTot = v.CtrParTot;
    FlgParTrov = v.FlgParTrov;
    progress_.VerifyPos = Rig;
    progress_.VerifyStart = InizParOr;
    progress_.VerifyLength = LunParOr;
    progress_.VerifyKept = CtrParTot;
    progress_.VerifyRead = rangeWords_;
    std::memcpy(progress_.VerifyWord, ParParOriz.data(), size_t(LunParOr));
  }
  if (fromList && LunParOr > 1 && !rep_->QueueEmpty(Rig, InizParOr)) {
    const int mark = rep_->TakeHeaderMark(Rig, InizParOr);
    if (mark >= 0) ReachCol = mark;
  }
  TrCtrlParolOriz(lowestKey);
}

// The verification, or the answer a memo kept: the cell word queue (its key
// holds all the verification reads, so a hit gives what it would give) or
// the letter-triple trie.
VerifyResult TCls1::VerifyWithMemo(VerifyArgs& a) {
  const int cell = Idx(a.Pos, a.S);
  const bool queue = UseCellQueue() && cellQueue_->Awake(cell);
  // Sort place, last place, archive key and reach (each below 256), the
  // crossing columns as bits, the pattern and the letters of its cells.
  char keyBytes[4 + 5 + kWordBuf + 4 * kWordBuf] = {};
  size_t keyLen = 0;
  uint32_t hash = 0;
  if (queue) {
    for (int v : {a.P, a.M, a.Key, a.ReachCol}) keyBytes[keyLen++] = char(uint8_t(v));
    for (size_t j = 0; j < a.Mask->size(); ++j)
      if ((*a.Mask)[j]) keyBytes[keyLen + j / 8] = char(keyBytes[keyLen + j / 8] | (1 << (j % 8)));
    keyLen += 5;
    std::memcpy(keyBytes + keyLen, a.Word, size_t(a.L));
    keyLen += size_t(a.L);
    for (int c = a.S; c < a.S + a.L; ++c, keyLen += 4) {
      const uint32_t m = rep_->Letters(a.GridRow, c);
      std::memcpy(keyBytes + keyLen, &m, 4);
    }
  }
  const std::string_view key(keyBytes, keyLen);
  if (queue) {
    ++progress_.CellQueueQueries;
    QueueMemoView e;
    const bool hit = cellQueue_->Find(cell, key, e, &hash);
    cellQueue_->Count(cell, hit);
    if (hit) {
      ++progress_.CellQueueHits;
      rep_->LoadQueueTexts(a.Pos, a.S, e.width, e.texts, e.count);
      std::memcpy(a.Word, e.word, size_t(e.width));
      a.ReachCol = e.ReachCol;
      return VerifyResult{e.CtrParTot, e.FlgParTrov};
    }
  }
  VerifyResult v;
  if (!LookupTriples(a, v)) {
    if (markActivity_) job_->Activity->SetDiskActivityMark("HDS");
    v = rep_->Verify(a);
    if (markActivity_) job_->Activity->SetDiskActivityMark("_-_");
    StoreTriples(a, v);
  }
  if (!queue || EngineState == 0) return v;  // nothing is kept once a stop came
  queueTexts_.clear();
  const size_t n = rep_->CopyQueueTexts(a.Pos, a.S, a.L, cellQueue_->Limit(), queueTexts_);
  if (n >= cellQueue_->Limit()) return v;
  const QueueMemoView e{queueTexts_.data(), n, a.L, a.Word, a.ReachCol, v.CtrParTot, v.FlgParTrov};
  if (!cellQueue_->Store(cell, key, e, hash)) {
    progress_.CellQueueCapCell[0] = a.Pos;
    progress_.CellQueueCapCell[1] = a.S;
  }
  return v;
}

// The three crossing places of a segment checked at exactly three columns,
// with the letters their cells allow now.
bool TCls1::TripleQuery(const VerifyArgs& a, CellTripleTrie::Query& q) const {
  if (!FlgCtrlLet) return false;
  int k = 0;
  for (int c = a.S; c <= std::min(a.S + a.L - 1, 36); ++c) {
    if (!(*a.Mask)[size_t(c)]) continue;
    if (k == 3) return false;
    q.place[k] = c - a.S + 1;
    q.letters[k] = rep_->Letters(a.GridRow, c);
    ++k;
  }
  q.cell = Idx(a.Pos, a.S);
  q.length = a.L;
  return k == 3;
}

// The list rebuilt from the letter-triple trie when it knows every triple
// the crossing cells allow: the words in the order the verification gives
// them, between the cell's header and terminator. The reach starts at the
// last crossing column (a column, not a place in the word) and grows over
// the letters of the words that fit their cells.
bool TCls1::LookupTriples(VerifyArgs& a, VerifyResult& v) {
  CellTripleTrie::Query q;
  if (!UseTripleTrie() || !TripleQuery(a, q) || !tripleTrie_->HasRoot(q.cell)) return false;
  ++progress_.TripleTrieQueries;
  std::vector<const std::string*> words;
  if (!tripleTrie_->Lookup(q, words)) return false;
  ++progress_.TripleTrieHits;
  const int lastCol = std::min(a.S + a.L - 1, a.ColParzMax);
  int reach = a.S + q.place[2] - 1;
  for (const std::string* w : words)
    for (int c = reach; c <= lastCol; ++c) {
      const char ch = (*w)[size_t(c - a.S)];
      if (!IsCodeLetter(ch) || !rep_->Allows(a.GridRow, c, ch)) break;
      reach = std::max(reach, c);
    }
  // Word order; texts of a segment that starts left of the area compare
  // from its first place inside the area, then the places before it.
  const int F = a.S < a.ColParzMin ? a.ColParzMin - a.S + 1 : 1;
  const size_t W = size_t(F > 1 ? a.M : a.L);
  auto rotated = [&](const std::string& t) { return F > 1 ? t.substr(size_t(F - 1), W - size_t(F - 1)) + t.substr(0, size_t(F - 1)) : t.substr(0, W); };
  std::stable_sort(words.begin(), words.end(),
                   [&](const std::string* x, const std::string* y) { return rotated(*x) < rotated(*y); });
  std::vector<std::string> texts;
  texts.reserve(words.size() + 2);
  std::string header = tripleTrie_->Header(q.cell);
  if (!header.empty()) {
    if (a.L > 1 && header.size() >= 2 && header[1] != ' ') header[1] = char(64 + reach);
    texts.push_back(header);
  }
  for (const std::string* w : words) texts.push_back(*w);
  if (!tripleTrie_->Terminator(q.cell).empty()) texts.push_back(tripleTrie_->Terminator(q.cell));
  rep_->LoadQueue(a.Pos, a.S, texts);
  a.ReachCol = reach;
  v.CtrParTot = words.size();
  v.FlgParTrov = !words.empty();
  return true;
}

void TCls1::StoreTriples(const VerifyArgs& a, const VerifyResult& v) {
  CellTripleTrie::Query q;
  if (!UseTripleTrie() || EngineState == 0 || !TripleQuery(a, q)) return;
  const uint64_t most = opt_.TripleTrieOnlyEmpty ? 0 : 65535;
  if (v.CtrParTot > most || tripleTrie_->Nodes() >= CellTripleTrie::kMaxNodes) return;
  if (!tripleTrie_->Store(q, rep_->CopyQueue(a.Pos, a.S))) {
    progress_.TripleTrieCapCell[0] = a.Pos;
    progress_.TripleTrieCapCell[1] = a.S;
  }
}

// The sort place with the fewest words, the crossing columns the
// verification checks, and whether three of them could be chosen.
void TCls1::MarkCrossingPoints(int rigX, int start, int len) {
  CrossingMask.fill(false);
  PosNelRec = 1;
  std::array<int, 37> n{};
  std::array<int64_t, 37> words{};
  int count = 0;
  int64_t best = 0;
  const int row = VOR[rigX];
  if (len > 1) {
    const int last = std::min({len, RunArchives::kMaxSortPlace, S.ColParzMax - start + 1});
    const int first = start < S.ColParzMin ? S.ColParzMin - start + 1 : 1;
    best = INT64_MAX;
    for (int k = first; k <= last; ++k) {
      int64_t total = 0;
      uint32_t m = rep_->Letters(row, start + k - 1);
      for (int c = 0; c < 26; ++c)
        if (m & (1u << c)) {
          total += archives_->CountLetterWords(AcrossKey(rigX, start), k, c);
          ++n[size_t(k)];
        }
      words[size_t(k)] = total;
      if (total < best && n[size_t(k)] > 0) {
        best = total;
        PosNelRec = k;
      }
    }
    if (best == INT64_MAX) best = 0;
    if (opt_.FlgPrefixOr) PosNelRec = 1;
    rangeWords_ = uint64_t(words[size_t(PosNelRec)]);
    CrossingMask[size_t(start + PosNelRec - 1)] = true;
    count = 1;
    for (int j = 1; j <= 4 && count < 3; ++j)
      for (int k = first; k <= last && count < 3; ++k)
        if (n[size_t(k)] == j) {
          CrossingMask[size_t(start + k - 1)] = true;
          if (k != PosNelRec) ++count;
        }
  }
  auto markArea = [&]() {
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) CrossingMask[size_t(c)] = true;
  };
  if (count == 3 && len > 2 && best >= 1 && best <= 9999) {
    FlgCtrlLet = true;
  } else {
    FlgCtrlLet = false;
    markArea();
  }
  if (!opt_.FlgCtrlTot && rigX == RigMaxParz && rigX > 1) {
    // The deepest row checks every crossing when its word covers more than
    // one word of the row above.
    int c = start;
    while (c < cols_ && Black(rigX - 1, c)) ++c;
    int e = len + start - 1;
    while (e > 1 && Black(rigX - 1, e)) --e;
    if (c < Start(rigX - 1, e)) {
      FlgCtrlLet = false;
      markArea();
      PosNelRec = 1;
    }
  }
}

void TCls1::TrCtrlParolOriz(bool lowestKey) {
  ColMaxPar1 = Start(Rig, Col);
  const int n = AcrossNumber(Rig, InizParOr);
  if (VInsParDB[size_t(n)]) {
    RemovePlacedWords(Rig, InizParOr);
    VInsParDB[size_t(n)] = false;
  }
  const bool fromList = Rig > S.RigParzMin + opt_.SRMP;
  // The compared span of the list keys: the word's places inside the area,
  // the order of a list of a word that starts left of it (also when it ends
  // on the area's first column, ordered by that one letter).
  int from = 1, to = LunParOr;
  if (InizParOr < S.ColParzMin && FineParOriz >= S.ColParzMin && !opt_.FlgPrefixOr)
    from = S.ColParzMin - InizParOr + 1;
  if (FineParOriz > S.ColParzMax) to = S.ColParzMax - InizParOr + 1;
  do {
    Col = std::max(Start(Rig, Col), int(S.ColParzMin));
    if (fromList) {
      // The words below the lowest word the letters allow are passed over
      // untried: each fails where it first falls below it, which the back
      // step must know as a column the failure reached.
      int passed = 0;
      if (rep_->QueueEmpty(Rig, InizParOr) ||
          !rep_->Take(Rig, InizParOr, LunParOr, ParParOriz1.data(), from, to, ParParOriz.data(),
                      lowestKey ? &passed : nullptr))
        FlgParTrov = false;
      lowestKey = false;
      if (passed > 0) ColMaxPar1 = std::max(ColMaxPar1, std::min(InizParOr + passed - 2, int(S.ColParzMax)));
    } else {
      ReadNextArchiveWord(Col);
      ParParOriz = ParParOriz1;
    }
    if (!FlgParTrov) {
      std::memcpy(ParParOriz.data(), kEndMarker, size_t(kWordBuf - 1));
      FlgFineArch = true;
    }
    for (int c = std::max(InizParOr, int(S.ColParzMin)); c <= FineParOriz; ++c) {
      Cell(Rig, c) = c > S.ColParzMax ? 'Z' : Byte(ParParOriz[size_t(c - InizParOr)]);
      if (c <= S.ColParzMax) Touched(Rig, c);
    }
    if (++progress_.Placements == job_->MaxPlacements) {
      EngineState = 0;
      stopRequested_ = true;
    }
    if (trace_) trace_->Trial(Rig, InizParOr, ParParOriz.data(), LunParOr);
    TrLetParParVert();
    Col = Col - 1;
    const bool fitted = FlgParVert && !FlgFineArch;
    const bool areaEnd = AtAreaEnd();
    if (FlgParVert && !FlgFineArch && !areaEnd && PruningOn() &&
        !AreaStillFillable()) {
      // No fill under it.
      FlgParVert = false;
      ++progress_.Pruned;
    }
    bool groupGrid = false;
    if (FlgParVert && !FlgFineArch && areaEnd) {
      if (runKind_ != FillRunKind::SingleGrid) {
        groupGrid = true;
        // A group run counts the grid, may write it, and looks for the next
        // (with the group check, the search of this grid ends here).
        HandleGroupCompletion();
        FlgParVert = false;
      } else if (!CompletedGridValid()) {
        FlgParVert = false;
      }
    }
    if (FlgParVert && DupControl() && !InsertPlacedWords()) FlgParVert = false;
    if (trace_) trace_->Fit(FlgParVert, Col);
    // Refused, not for the letters above it, but for the words around it
    // (no fill under it, a word twice, the grid's check) or to look for the
    // next grid: the reason may lie in any word placed before it. The
    // windows, made for a word that fails on the letters above it, would
    // pass over fills: the row's back steps go word by word.
    if (fitted && !FlgParVert) {
      backStep_.MarkResumed(Rig, InizParOr);
      backStep_.DependOnEveryWord(Rig, S.RigParzMin);
      if (groupGrid) backStep_.AfterGrid(Rig);
    }
    ParParOriz1 = ParParOriz;
    // A failure at Col frees the next cell: the next read skips every word
    // that shares the letters up to Col.
    if (!FlgFineArch && Col < S.ColParzMax && Col + 1 <= FineParOriz && Col + 1 >= 1) {
      const Byte next = CellAt(Rig, Col + 1);
      if (next != kBlack && next != '?' && next != '\\') {
        CarBarRig[size_t(Col + 1)] = char(next);
        Cell(Rig, Col + 1) = '\\';
        const int k = Col + 2 - InizParOr;
        if (k >= 1 && k <= LunParOr) ParParOriz1[size_t(k - 1)] = '\\';
      }
    }
    if ((progress_.Placements & 1023) == 0) PollStop();
  } while (!FlgFineArch && !FlgParVert && !FlgFineElab && !groupGridDone_ && EngineState != 0);
}

// Fit check: every cell of the word, from its first cell inside the area,
// holds a letter its down word allows.
void TCls1::TrLetParParVert() {
  const int row = VOR[Rig];
  const int end = std::min(FineParOriz, int(S.ColParzMax));
  int c = Col;
  do {
    const char ch = char(CellAt(Rig, c));
    if (IsCodeLetter(ch) && rep_->Allows(row, c, ch)) {
      FlgParVert = true;
      ColMaxPar1 = std::max(ColMaxPar1, c);
    } else {
      FlgParVert = false;
    }
    ++c;
  } while (FlgParVert && c <= end);
  Col = c;
  if (RowMaxCol[size_t(Rig)] < ColMaxPar1) RowMaxCol[size_t(Rig)] = ColMaxPar1;
  CtrlRigColMaxParz();
}

// The next archive word above the key on the compared span, from the
// segment's read cursor (the first rows of the area read the archive
// directly).
void TCls1::ReadNextArchiveWord(int col) {
  const int L = LunParOr;
  // The word's places inside the area, as the list's reads compare them:
  // the archive sorted at the first of them keeps words of the same letters
  // there together, and a word is not tried again for letters outside.
  int from = 1;
  if (InizParOr < S.ColParzMin && S.ColParzMin <= InizParOr + L - 1 && !opt_.FlgPrefixOr)
    from = S.ColParzMin - InizParOr + 1;
  const int count = std::min(L, S.ColParzMax - InizParOr + 1) - from + 1;
  char* word = ParParOriz1.data();
  const int line = Rig - S.RigParzMin + 1;
  int& cursor = VMatFilPos[size_t(line * stride_ + col)];
  FlgParTrov = true;
  if (from == 1 && (L == 1 || (L == 2 && !Own()))) {
    // Every letter and every pair of letters, in order.
    auto plain = [](char c) { return c == '+' ? '@' : c; };
    if (L == 1) {
      const char c = plain(word[0]);
      if (c >= 'Z') FlgParTrov = false;
      else word[0] = char(std::max(c, '@') + 1);
      return;
    }
    char a = plain(word[0]), b = plain(word[1]);
    if (a < 'A') {
      a = 'A';
      b = 'A';
    } else if (b >= 'Z') {
      ++a;
      b = 'A';
    } else if (b < 'A') {
      b = 'A';
    } else {
      ++b;
    }
    if (a > 'Z') {
      FlgParTrov = false;
      return;
    }
    word[0] = a;
    word[1] = b;
    return;
  }
  const WordArchive* a = archives_->Across(AcrossKey(Rig, InizParOr), from);
  if (!a && from > RunArchives::kMaxSortPlace) {
    // No archive is sorted that far into the word: the word of the least
    // span above the key, from the one sorted at place 1.
    const WordArchive* all = archives_->Across(AcrossKey(Rig, InizParOr), 1);
    const char* next = nullptr;
    for (int64_t r = 1; all && r <= all->WordCount(); ++r) {
      const char* t = all->RecordData(r) + from - 1;
      if (std::memcmp(t, word + from - 1, size_t(count)) > 0 &&
          (!next || std::memcmp(t, next + from - 1, size_t(count)) < 0))
        next = all->RecordData(r);
    }
    if (next) std::memcpy(word, next, size_t(L));
    else FlgParTrov = false;
    cursor = 1;
    return;
  }
  const int64_t n = a ? a->WordCount() : 0;
  int64_t r = std::max(cursor, 1);
  while (r <= n && std::memcmp(a->RecordData(r) + from - 1, word + from - 1, size_t(count)) <= 0) ++r;
  if (r <= n) {
    std::memcpy(word, a->RecordData(r), size_t(L));
    cursor = int(r + 1);
  } else {
    FlgParTrov = false;
    cursor = 1;
  }
}

// The trial ends at the last cell of the window of the area's last row with
// a cell to fill: rows after it (black or "?" inside the area) take no word,
// and a grid completed there must still be checked, counted and searched on
// from. A window may reach past the area's right edge, where no trial goes:
// its last cell is then the last open one of the area, or a completed grid
// would pass unchecked.
bool TCls1::AtAreaEnd() const {
  if (Rig != lastRowToFill_) return false;
  int last = VetColMax[size_t(Rig)];
  if (last > S.ColParzMax) {
    last = S.ColParzMax;
    while (last > S.ColParzMin && !Fillable(Rig, last)) --last;
  }
  return Col == last;
}

bool TCls1::CompletedGridValid() {
  TMatr2020 g = VMatr;
  RestoreRightOfArea(g);
  std::pair<std::string, int> duplicate{std::string(), 0};
  const bool valid = GridWordsValid(g, &duplicate);
  // A word found twice is a duplicate the placed words would refuse.
  if (!valid && !duplicate.first.empty() && job_->DuplicateRefused)
    job_->DuplicateRefused(duplicate.first, duplicate.second);
  return valid;
}

// The across word just fitted and the down words it completes enter the
// placed-word store; a word already there refuses the candidate.
bool TCls1::InsertPlacedWords() {
  const int n = AcrossNumber(Rig, InizParOr);
  // A word that crosses the area's edge is not all the search's own and
  // does not enter; the down words it completes inside the area do, or a
  // down word under it could repeat a word placed before.
  const bool inside = InizParOr >= S.ColParzMin && FineParOriz <= S.ColParzMax;
  // A word counts by its first LetXParDup letters; one shorter than the
  // least duplicate length may repeat.
  auto put = [&](int slot, int number, const std::string& w, int length) {
    if (length < opt_.MinDuplicateLength) return true;
    int& count = placed_[w];
    if (count > 0) {
      if (job_->DuplicateRefused) job_->DuplicateRefused(w, number);
      return false;
    }
    ++count;
    slotWord_[size_t(slot)] = w;
    ++placedSlots_;
    return true;
  };
  std::string w(ParParOriz.data(), size_t(std::min(LunParOr, opt_.LetXParDup)));
  if (inside && !put(n, AcrossFileNo(Rig, InizParOr), w, LunParOr)) return false;
  VInsParDB[size_t(n)] = true;
  for (int d = std::max(InizParOr, int(S.ColParzMin)); d <= std::min(FineParOriz, int(S.ColParzMax)); ++d) {
    const DownCell& dc = Down(Rig, d);
    if (dc.len < 2 || !DupEntryCell(dc)) continue;
    // The word counts by its first letters as the grid reads it, top to
    // bottom, whatever order its archive keeps them in.
    std::string v;
    bool inArea = true;
    for (int k = 0; k < std::min<int>(dc.len, opt_.LetXParDup); ++k) {
      const int rk = dc.top + k;
      v += char(VMatr[rk][d]);
      inArea = inArea && VORI[rk] >= S.RigParzMin && VORI[rk] <= S.RigParzMax;
    }
    bool letters = true;
    for (char ch : v) letters = letters && IsCodeLetter(ch);
    if (!inArea || !letters) continue;
    if (!put(acrossSlots_ + dc.number, dc.fileNo, v, dc.len)) {
      RemovePlacedWords(Rig, InizParOr);
      VInsParDB[size_t(n)] = false;
      return false;
    }
  }
  return true;
}

// The cell of a down word at which it enters the placed words: the one of
// its first LetXParDup cells (top to bottom) that the run fills last, so
// that those letters are all known there.
bool TCls1::DupEntryCell(const DownCell& dc) const {
  const int row = dc.rows[dc.place];
  const int k = std::min<int>(dc.len, opt_.LetXParDup);
  if (row < dc.top || row >= dc.top + k) return false;
  for (int j = dc.top; j < dc.top + k; ++j)
    if (VORI[j] > VORI[row]) return false;
  return true;
}

// Takes out what the across word starting at (pos, start) and the down words
// completed on its cells placed.
void TCls1::RemovePlacedWords(int pos, int start) {
  if (placedSlots_ == 0) return;
  auto take = [&](int slot) {
    std::string& word = slotWord_[size_t(slot)];
    if (word.empty()) return;
    auto w = placed_.find(word);
    if (w != placed_.end() && --w->second <= 0) placed_.erase(w);
    word.clear();
    --placedSlots_;
  };
  take(AcrossNumber(pos, start));
  for (int d = start; d <= End(pos, start); ++d) {
    const DownCell& dc = Down(pos, d);
    if (DupEntryCell(dc)) take(acrossSlots_ + dc.number);
  }
}

// The furthest partial fill survives a stop: at each new deepest row the
// grid goes to "PxSchePz.pxs" of the grid folder. A failed write costs the
// run nothing.
void TCls1::SaveDeepestGrid() {
  if (job_->Folders.GridFolder.empty()) return;
  WriteFileAtomically(job_->Folders.GridFolder + kDeepestGridFile,
                      GridTextBytes(VMatr, rows_, cols_, barsGrid_ ? &bars_ : nullptr, VORI));
}

// ---- clearing and restoring ----

void TCls1::ClearCell(int row, int c) {
  // A cell still "+" holds nothing to undo: its segment's word was taken
  // out, its list freed and its read cursor reset when it became "+".
  if (CellAt(row, c) == '+') return;
  // A window widened over a word that starts left of the area reaches cells
  // the run never writes: their letters, typed or "+", stay, and the word's
  // cell on the area's first column undoes the word.
  if (c < S.ColParzMin && !opt_.FlgPrefixOr) return;
  backStep_.Cleared(row, Start(row, c));
  // A word from left of the area goes at its first cell inside it.
  const int start = Start(row, c);
  if (c == start || (c == S.ColParzMin && start < c)) {
    RemovePlacedWords(row, start);
    VInsParDB[size_t(AcrossNumber(row, start))] = false;
  }
  if (c >= S.ColParzMin) {
    Cell(row, c) = '+';
    if (c <= S.ColParzMax) Touched(row, c);
  }
  rep_->FreeQueue(row, Start(row, c));
  if (row <= S.RigParzMin + opt_.SRMP && row >= S.RigParzMin)
    VMatFilPos[size_t((row - S.RigParzMin + 1) * stride_ + c)] = 1;
}

void TCls1::AzzeraMatrice(int r1, int r2) {
  for (int row = std::min(r2, rows_); row >= r1; --row)
    for (int c = std::max(VetColMin[size_t(row)], 1); c <= std::min(VetColMax[size_t(row)], cols_); ++c)
      if (Fillable(row, c)) ClearCell(row, c);
}

void TCls1::AzzeraMatrice3(int r1, int c1) {
  for (int c = std::max(c1, 1); c <= VetColMax[size_t(Rig)] && c <= S.ColParzMax; ++c)
    if (Fillable(r1, c)) ClearCell(r1, c);
}

void TCls1::AzzeraVettCol(int rigIn, int colIn) {
  OpenWindows(rigIn);
  for (int p = rigIn; p <= rows_; ++p)
    for (int c = colIn; c <= cols_; ++c) VMatr1[VOR[p]][c] = '0';
}

// Each row's window from its first to its last cell to fill in the area.
void TCls1::OpenWindows(int from) {
  for (int p = from; p <= rows_; ++p) {
    int lo = S.ColParzMin;
    while (lo < S.ColParzMax && !Fillable(p, lo)) ++lo;
    int hi = S.ColParzMax;
    while (hi > S.ColParzMin && !Fillable(p, hi)) --hi;
    if (hi < lo) {
      lo = S.ColParzMin;
      hi = S.ColParzMax;
    }
    VetColMin[size_t(p)] = lo;
    VetColMax[size_t(p)] = hi;
  }
}

void TCls1::SalvaRigPrecMat() {
  for (int c = 1; c <= cols_; ++c) {
    const int r = Down(Rig, c).prevRow;
    if (r) VMatr1[r][c] = VMatr[r][c];
  }
}

void TCls1::CtrlCarBarRig() {
  if (Rig <= 1) return;
  for (int c = 1; c <= cols_; ++c)
    if (CellAt(Rig - 1, c) == '\\') Cell(Rig - 1, c) = Byte(CarBarRig[size_t(c)]);
}

// Cells outside the area are never released: the run does not change them.
void TCls1::Release(int pos, int col) {
  if (col < S.ColParzMin || col > S.ColParzMax || pos < S.RigParzMin || pos > S.RigParzMax) return;
  const Byte ch = CellAt(pos, col);
  if (!IsCodeLetter(char(ch))) return;
  CarBarRig[size_t(col)] = char(ch);
  Cell(pos, col) = '\\';
}

}  // namespace px
