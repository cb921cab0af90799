/*
 * Checks the special grids of the grid folder against their content rules, and a companion grid
 * against the grid in work, selecting the first offending cell in the editor and showing its
 * message. It also checks archive folder names and the row order against the down archive. It
 * warns when the across archive's length flags are set, and it deletes archive files whose names
 * fit a mask. Sizes come from GridRows and GridCols, and the row order from GS().VORI.
 */
#include "grid/grid_content_rules.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "grid/editor_link.h"
#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {


bool IsFree(Byte ch) { return ch == '+' || ch == '?' || IsCodeLetter(ch); }

bool SameName(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

// Descending processing order of the rows: no VORI entry smaller than the next.
void RowOrderFlags(bool& ascending, bool& descending) {
  const auto& g = GS();
  // Each adjacent pair can only clear a flag, so a single row or equal neighbours leave both true.
  // VORI 1,3,2 clears ascending at 3 > 2 and descending at 1 < 3.
  ascending = descending = true;
  for (int r = 1; r < GridRows(); ++r) {
    if (g.VORI[r] > g.VORI[r + 1]) ascending = false;
    if (g.VORI[r] < g.VORI[r + 1]) descending = false;
  }
}

}  // namespace

LengthFlagsByLength ReadLengthFlagsFile(const std::string& path) {
  // Flag k comes from byte k-1. Index 0 stays 0, bytes after the 35th are ignored, and both error
  // paths return all zeros.
  LengthFlagsByLength flags{};
  auto bytes = ReadWholeFile(path);
  if (!bytes) {
    ShowFileError(path, "File not found", 0, 1);
    return flags;
  }
  if (bytes->size() < 35) {
    ShowFileError(path, "Read beyond end of file", 0, 1);
    return flags;
  }
  for (int k = 1; k <= 35; ++k) flags[k] = Byte((*bytes)[k - 1]);
  return flags;
}

void CheckSpecialGridContent(const TMatr2020& grid, bool& ok, const std::string& name,
                             const std::string& code) {
  ok = true;
  auto ruleApplies = [&](const char* special) {
    // special + 6 skips "PxSche", so "PxSche03.pxs" compares code with "03". The name matches in
    // any case, but the code must match exactly.
    return SameName(name, special) && code != std::string(special + 6, 2);
  };
  const bool r03 = ruleApplies("PxSche03.pxs"), r04 = ruleApplies("PxSche04.pxs"),
             r07 = ruleApplies("PxSche07.pxs"), r0A = ruleApplies("PxSche0A.pxs");
  auto& ed = Editor();
  // Each cell is selected before its test, so a breaking cell stays selected when the function
  // returns. Only a full pass clears the selection to 0, 0.
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      ed.SelectCell(r, c);
      const Byte cell = grid[r][c];
      // The rules test the decoded letter in capitals: PxSche03 rejects C to Z while A and B pass,
      // and PxSche04 rejects any letter. Other bytes pass both rules.
      const char shown = char(std::toupper(static_cast<unsigned char>(DecodeLetter(char(cell)))));
      if (r03 && shown >= 'C' && shown <= 'Z') {
        ShowOnlyCharsAllowed(r, c, char(cell), "B", "A");
      } else if (r04 && shown >= 'A' && shown <= 'Z') {
        ShowNoLettersAllowed(r, c, char(cell));
      } else if (r07 && !IsFree(cell) && cell != kBlack) {
        ShowCharMustBeReplaced(r, c, char(cell), "PxSche07.pxs", '?');
      } else if (r0A && cell != '+' && cell != '?' && cell != kBlack) {
        ShowOnlyCharsAllowed(r, c, char(cell), "+", "?");
      } else {
        continue;
      }
      ok = false;
      return;
    }
  ed.SelectCell(0, 0);
}

void CheckSameBlackCells(const TMatr2020& a, const TMatr2020& b, bool& mismatch, int report,
                         const std::string& name) {
  mismatch = false;
  // All cells are scanned, and the message, when asked for, comes once at the end. Only blackness
  // is compared, so two different letters agree.
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c)
      if ((a[r][c] == kBlack) != (b[r][c] == kBlack)) mismatch = true;
  if (mismatch && report == 1) ShowGridMismatch(name);
}

void CheckGridRowOrder09(const TVetB20& keysA, const TVetB20& keysB, bool& mismatch,
                         const std::string& advice) {
  mismatch = false;
  // A zero key on either side is skipped. keysA[3] 2 against keysB[3] 5 gives the message once and
  // stops the scan.
  for (int r = 1; r <= kMaxSide; ++r)
    if (keysA[r] != 0 && keysB[r] != 0 && keysA[r] != keysB[r]) {
      mismatch = true;
      ShowRowOrderMismatch("PxSche09.pxs", advice);
      return;
    }
}

void CheckGridContent00(const TMatr2020& work, const TMatr2020& other, bool& mismatch,
                        const std::string& name) {
  mismatch = false;
  if (!SameName(name, "PxSche09.pxs")) return;
  const auto& g = GS();
  auto& ed = Editor();
  for (int i = 1; i <= GridRows(); ++i)
    for (int c = 1; c <= GridCols(); ++c) {
      ed.SelectCell(i, c);
      const Byte w = work[i][c], o = other[i][c];
      // A letter the archives were built with is in their words: another
      // letter, or an open cell, there is another grid.
      bool bad = (IsFree(o) && !IsFree(w) && w != '\\') ||
                 (!IsFree(o) && IsFree(w) && g.DownSlotTable[i][c].MinPos == i) ||
                 (IsCodeLetter(o) && w != o && w != '\\');
      // The first test catches a free companion cell that the work grid fills with something other
      // than '\\'. The second catches a filled companion cell left free in the work grid on the
      // row named as its down slot's MinPos.
      if (!bad) continue;
      mismatch = true;
      ShowCharMustBeReplaced(i, c, char(w), "PxSche00.pxs", char(o));
      return;
    }
}

void CheckGrid00Against07(const TMatr2020& grid07, TMatr2020& grid00) {
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      Byte& cell = grid00[r][c];
      const Byte letter = grid07[r][c];
      // A '?' in grid00 and any non-letter of grid07 are skipped. A grid00 cell without a letter
      // takes grid07's letter, and two different letters are reported, leaving grid00 unchanged.
      if (cell == '?' || !IsCodeLetter(letter)) continue;
      if (!IsCodeLetter(cell)) cell = letter;
      else if (cell != letter) ShowCellsDiffer00And07(r, c, char(letter), char(cell));
    }
  Editor().VisualizzaSchema();
}

bool CheckArchiveFolder(const std::string& folder, char axis, const std::string& kinds,
                        const std::string& suggestion, const std::string& firsts) {
  // For ".../Dati/N/D1/" the characters from the end are '/', '1', 'D', '/', 'N'. So n-5 gives the
  // kind N and n-3 the code's initial D; a folder under five characters fails.
  const size_t n = folder.size();
  if (n >= 5 && kinds.find(folder[n - 5]) != std::string::npos &&
      firsts.find(folder[n - 3]) != std::string::npos)
    return true;
  Beep();
  ShowNotice("Dati " + std::string(1, axis) + ") " + folder + "\n\r" +
             "Cartella degli archivi errata.\n\r" + "Eseguire Cartella archivi per\n\r" +
             "selezionare una nuova cartella\n\r" + "Suggerimento: " + suggestion);
  return false;
}

bool CheckRowOrderMatchesArchive(const std::string& downFolder) {
  if (downFolder.find("/DS/") != std::string::npos) return true;
  bool ascending, descending;
  RowOrderFlags(ascending, descending);
  if (ascending) return true;
  if (descending) {
    // "Parole Invertite" of Dati Y: the down folder holds reversed words.
    if (FD().ArchiveKindY == "R/" || downFolder.find("/R/") != std::string::npos) return true;
    Beep();
    ShowNotice("Y: " + downFolder + "\n\r" + "Le righe dello schema sono ordinate(decr).\n\r" +
               "Eseguire Cartella archivi per selezionare\n\r" + "\"Parole Invertite\" di Dati Y");
    // Every rejection throws, so a call that returns always gives true.
    throw SilentAbort();
  }
  Beep();
  ShowNotice("Y: " + downFolder + "\n\r" + "Le righe dello schema non sono ordinate.\n\r" +
             "Eseguire Cartella archivi per\n\r" + "selezionare \"Parole schema\" di Dati Y\n\r" +
             "oppure Ordinare le righe.");
  throw SilentAbort();
}

bool WarnArchiveChanged(const std::string& flagsFileName) {
  const LengthFlagsByLength flags = ReadLengthFlagsFile(FD().AcrossArchiveFolder + flagsFileName);
  const auto& e = GS().GridExtent;
  // Lengths go from the larger side, capped at kMaxSide, down to 1. A side of 7 reads flags 7..1
  // and ignores 8..35.
  for (int n = std::min<int>(std::max(e.RigMax, e.ColMax), kMaxSide); n >= 1; --n)
    if (flags[n] != 0) {
      Beep();
      ShowNotice(
          "Sono state inserite/cancellate delle Parole\n\rnell'Archivio delle Parole. \n\r"
          "Eseguire Parolix 4 per creare di nuovo\n\rl'Archivio delle Parole relativo allo "
          "Schema\n\rin elaborazione\n\r");
      return true;
    }
  return false;
}

bool MatchWildcard(const std::string& name, const std::string& mask) {
  // Iterative match with one backtrack point for the last "*".
  size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
  auto eq = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && eq(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string::npos) {
      // The last '*' swallows one more character and the match retries. "ABXC" against "A*C" tries
      // C at B, then at X, then matches, ending with n 4 and m 3.
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Trailing stars match nothing, so "*" accepts an empty name.
  return m == mask.size();
}

bool IsArchiveFileName(const std::string& name) {
  if (name.size() != 12 || name[8] != '.') return false;
  for (size_t k = 0; k < name.size(); ++k)
    if (k != 8 && !std::isalnum(static_cast<unsigned char>(name[k]))) return false;
  return true;
}

void DeleteArchiveFiles(const std::string& folder, const std::string& mask, int length,
                        const std::string& kind, int kept, const LengthFlagsByLength& flags,
                        const std::function<void(const std::string&)>& onFailure) {
  namespace fs = std::filesystem;
  const size_t p1 = mask.find('?');
  const size_t p2 = mask.find("??");
  // A length outside 1..kMaxSide counts as unflagged, so FPA and FPG then delete nothing. Kinds
  // other than the three never delete.
  const bool flagged = length >= 1 && length <= kMaxSide && flags[length] != 0;
  std::vector<std::string> names;
  std::error_code ec;
  // A folder error ends the listing quietly, and nothing is deleted. folder must end in '/', as
  // names are appended to it.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!IsArchiveFileName(name) || !MatchWildcard(name, mask)) continue;
    // Only a file: a folder, a FIFO or a link under such a name is no
    // archive the suite wrote.
    struct stat st;
    if (::lstat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    bool remove = kind == "XXX";
    if ((kind == "FPA" || kind == "FPG") && flagged && p1 != std::string::npos &&
        p2 != std::string::npos && p2 < name.size()) {
      // With kept 2 and length 9, FPA removes a name when a + b is 7, and FPG when it is at least
      // 7. A character without an order key keeps the file.
      int a = OrderKeyIndex(name[p1]), b = OrderKeyIndex(name[p2]);
      if (a >= 0 && b >= 0)
        remove = kind == "FPA" ? a + kept + b == length : a + kept + b >= length;
    }
    if (!remove) continue;
    std::error_code rec;
    if (!fs::remove(folder + name, rec) || rec) {
      const std::string text = Format("File \"%s\" non cancellato", name.c_str());
      if (onFailure) {
        onFailure(text);
        continue;
      }
      Beep();
      ShowErrorBox(text);
    }
  }
}

void ShowGridInEditor(const std::string& caption, const TMatr2020& grid, int layoutMode,
                      const TVetB20& workVori, const TVetB20& workVor, const TVetB20& ownVor,
                      const TVetB20& ownVori, int colMax, int rigMax) {
  auto& g = GS();
  auto& ed = Editor();
  const std::string oldCaption = ed.Caption();
  ed.SetCaption(caption);
  ed.SetActiveTabCaption(caption);
  // The grid and bars are copied by value before the shown grid and the work bars replace them.
  const TMatr2020 keptGrid = g.CurrentGrid;
  const TMatr2020 keptBars = g.Bars;
  g.CurrentGrid = grid;
  g.Bars = g.WorkBars;
  ed.TrDatiSchema(layoutMode, 1, workVori, workVor);
  ed.VisualizzaSchema();
  // Painted now: the pause lets no message through.
  PumpMessagesNow();
  Pause(0.9);
  g.CurrentGrid = keptGrid;
  g.Bars = keptBars;
  // The size comes from rigMax and colMax, not from a copy taken here.
  g.GridExtent.RigMax = Byte(rigMax);
  g.GridExtent.ColMax = Byte(colMax);
  ed.SetCaption(oldCaption);
  ed.SetActiveTabCaption(oldCaption);
  g.UsedLengthFlags.fill(0);
  ed.TrDatiSchema(layoutMode, 1, ownVori, ownVor);
  ed.VisualizzaSchema();
}

bool CopyPiazzaGrid() {
  const auto& f = FD();
  const std::string from = FindFileAnyCase(f.GridFolder + "PxSche04.pxs");
  const bool present = FileExists(from);
  const std::optional<std::string> bytes = present ? ReadWholeFile(from) : std::nullopt;
  // A piazza grid that is present but unreadable reports errno's text and gives false. An absent
  // one writes nothing and gives true.
  if (present && !bytes) {
    ShowFileError(from, IoErrorText(errno), 0, 0);
    return false;
  }
  if (bytes && !WriteFileAtomically(f.GridFolder + "PxSche0B.pxs", *bytes)) {
    ShowFileError(f.GridFolder + "PxSche0B.pxs", IoErrorText(errno), 0, 0);
    return false;
  }
  return true;
}

}  // namespace px
