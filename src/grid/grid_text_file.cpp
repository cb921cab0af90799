#include "grid/grid_text_file.h"

#include <vector>

#include "grid/editor_link.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

constexpr size_t kMaxLine = 36;
constexpr size_t kMaxLines = 36;

// Cells other than letters and "+" under a bar. Letters and "+" keep the
// folding every grid file uses; "?", "!" and black cells take bytes of their
// own here so that they come back as they were.
struct ExtraFold {
  Byte cell;
  Byte stored[3];  // bar codes 1, 2, 3
};
constexpr ExtraFold kExtra[] = {
    {'?', {181, 182, 183}},
    {'!', {184, 185, 186}},
    {kBlack, {187, 188, 189}},
};

}  // namespace

GridImportSettings& ImpSche() {
  static GridImportSettings s;
  return s;
}

int Base36Value(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
  if (ch >= '1' && ch <= '9') return ch - '0';
  return 0;
}

int OrderKeyIndex(char ch) {
  for (int i = 0; i < 36; ++i)
    if (OrderKeyDigits[i] == ch) return i;
  return -1;
}

bool IsFoldedBarChar(Byte s) {
  return s == '*' || s == '=' || (s >= 'a' && s <= 'z') || (s >= 128 && s <= 189) || s == 247;
}

Byte FCarDaSalvar(int row, int col, Byte c) {
  Byte code = GS().Bars[row][col];
  if (code < '1' || code > '3') return c;
  int k = code - '1';
  if (c == '+') return Byte("*\xF7="[k]);
  if (c == kEdge && code == '3') return c;
  for (const auto& e : kExtra)
    if (e.cell == c) return e.stored[k];
  static constexpr int kOffset[3] = {32, 63, 89};
  return Byte(c + kOffset[k]);
}

Byte FCarDaVisual(int row, int col, Byte s, TMatr2020& bars) {
  bars[row][col] = '0';
  if (s >= 'a' && s <= 'z') { bars[row][col] = '1'; return Byte(s - 32); }
  if (s >= 128 && s <= 153) { bars[row][col] = '2'; return Byte(s - 63); }
  if (s >= 154 && s <= 179) { bars[row][col] = '3'; return Byte(s - 89); }
  if (s == '*') { bars[row][col] = '1'; return '+'; }
  if (s == 247) { bars[row][col] = '2'; return '+'; }
  if (s == '=') { bars[row][col] = '3'; return '+'; }
  for (const auto& e : kExtra)
    for (int k = 0; k < 3; ++k)
      if (e.stored[k] == s) { bars[row][col] = Byte('1' + k); return e.cell; }
  return s;
}

std::string FoldStandardGridFolder(const std::string& folder, const std::string& name) {
  if (name.rfind("PxSche", 0) != 0 && name.rfind("PxGrSchI", 0) != 0 &&
      name.rfind("PxGrSchO", 0) != 0)
    return folder;
  auto p = folder.find("Schemi");
  if (p == std::string::npos) return folder;
  return folder.substr(0, std::min(folder.size(), p + 7));
}

bool SaveGridText(const std::string& folder, const std::string& nameIn, bool userSave,
                  const TVetB20& orderKeys) {
  auto& g = GS();
  if (userSave && ImpSche().CBSalva && ImpSche().CtrlImpostazSchema) ImpSche().CtrlImpostazSchema(1);
  if (nameIn == "PxSche0A.pxs") g.SecondGrid = g.CurrentGrid;
  std::string name = nameIn.empty() ? "PxSche00.pxs" : nameIn;
  const TS& e = g.GridExtent;
  std::string out;
  auto endLine = [&](std::string& line, Byte key) {
    line += char(kEdge);
    if (line.size() < kMaxLine) line += OrderKeyDigits[key <= 35 ? key : 0];
    out += line;
    out += "\r\n";
  };
  for (int r = 1; r <= e.RigMax; ++r) {
    std::string line;
    for (int c = 1; c <= e.ColMax; ++c) {
      Byte ch = Byte(DecodeLetter(char(g.CurrentGrid[r][c])));
      if (g.BarsGrid) ch = FCarDaSalvar(r, c, ch);
      line += char(ch);
    }
    endLine(line, orderKeys[r]);
  }
  std::string bottom(e.ColMax, char(kEdge));
  endLine(bottom, 0);
  if (!WriteFileAtomically(folder + name, out)) return false;
  if (userSave) Editor().CtrlProgettoEDisab();
  return true;
}

void ApplyLoadedRowOrder(TVetB20& order, TVetB20& keys, bool sizeCounted) {
  auto& e = GS().GridExtent;
  if (sizeCounted && e.ColMax > 0) --e.ColMax;
  int n = e.RigMax;
  if (n + 1 < kMatrixSide) keys[n + 1] = 0;
  bool seen[kMatrixSide] = {};
  bool perm = true;
  for (int r = 1; r <= n; ++r) {
    int k = keys[r];
    if (k < 1 || k > n || seen[k]) { perm = false; break; }
    seen[k] = true;
  }
  if (!perm)
    for (int r = 1; r <= n; ++r) keys[r] = Byte(r);
  order.fill(0);
  for (int r = 1; r <= n; ++r) order[keys[r]] = Byte(r);
}

void LoadGridText(const std::string& folder, const std::string& nameIn, TMatr2020& grid,
                  TVetB20& orderKeys, TVetB20& order, bool storeInTab, bool foldFolder,
                  bool asOpened, bool setSize, TMatr2020& bars) {
  auto& g = GS();
  auto& ed = Editor();
  for (auto& row : bars) row.fill('0');
  ed.SelectCell(0, 0);
  ed.ResetForLoad();
  ed.AzzeraMSchePrec();
  orderKeys.fill(0);

  std::string name = nameIn.empty() ? "PxSche00.pxs" : nameIn;
  std::string dir = foldFolder ? FoldStandardGridFolder(folder, name) : folder;
  std::string path = dir + name;
  auto text = ReadWholeFile(path);
  if (!text) ShowFileError(path, "File not found", 0, 1);

  std::vector<std::string> lines = SplitLines(*text);
  if (lines.size() > kMaxLines ||
      (!lines.empty() && lines[0].find(char(kEdge)) == std::string::npos)) {
    ShowFileError(path, "Invalid file format", 0, 0);
    return;
  }

  // Read into a work copy: the grid changes only when the file is a grid.
  TMatr2020 work = grid;
  TMatr2020 workBars = bars;
  TVetB20 keys{};
  TS ext = g.GridExtent;
  bool anyBars = false, anyBlack = false;
  for (const auto& l : lines)
    for (size_t k = 0; k < std::min(l.size(), kMaxLine); ++k) {
      Byte s = Byte(l[k]);
      if (IsFoldedBarChar(s)) anyBars = true;
      if (s == kBlack) anyBlack = true;
    }
  bool barsGrid = anyBars ? true : anyBlack ? false : g.BarsGrid;

  int read = 0;
  for (size_t i = 1; i <= lines.size() && i <= kMaxLines; ++i) {
    std::string line = lines[i - 1].substr(0, kMaxLine);
    if (line.empty() && i == lines.size()) break;  // trailing blank line
    if (line.find(char(kEdge)) == std::string::npos) {
      g.BarsGrid = barsGrid;
      FD().GridFolder = FD().PreviousGridFolder;
      ed.NomeSchema = ed.Caption();
      Beep();
      break;
    }
    work[i].fill(' ');
    char key;
    if (line.back() == char(kEdge)) {
      key = OrderKeyDigits[i <= 35 ? i : 0];
    } else {
      key = line.back();
      line.pop_back();
    }
    for (size_t c = 0; c < line.size() && c + 1 < kMatrixSide; ++c) {
      Byte s = Byte(line[c]);
      Byte cell = barsGrid ? FCarDaVisual(int(i), int(c + 1), s, workBars) : s;
      work[i][c + 1] = Byte(EncodeLetter(char(cell)));
    }
    if (setSize) {
      ext.ColMax = Byte(line.size());
      ext.RigMax = Byte(i - 1);
    }
    keys[i] = Byte(Base36Value(key));
    read = int(i);
  }
  if (read == 0) {
    ed.NomeSchema = ed.Caption();
    Beep();
  } else {
    grid = work;
    bars = workBars;
    orderKeys = keys;
    g.GridExtent = ext;
    g.BarsGrid = barsGrid;
  }
  bool sized = setSize && read > 0;

  // The row order comes first so that the filled part is computed over the
  // rows in their new order.
  ApplyLoadedRowOrder(order, orderKeys, sized);
  ComputeFilledBounds(setSize ? 1 : 0);
  if (asOpened) {
    ed.CtrlProgettoEDisab();
    if (ImpSche().CBApri) {
      ed.SetCaption(name);
      ed.SetActiveTabCaption(name);
      if (ImpSche().CtrlImpostazSchema && ImpSche().CtrlImpostazSchema(0)) ed.CtrlProgettoEAbil();
    }
  }
  ed.CopyGridToWork();
  ed.AzzeraMenuLocale();
  ed.ShowRowOrder();
  for (int k = 0; k < kMatrixSide; ++k) {
    grid[0][k] = kBlack;
    grid[k][0] = kBlack;
  }
  const TS& e = g.GridExtent;
  for (int k = 0; k < kMatrixSide; ++k) {
    bars[e.RigMax + 1][k] = '3';
    bars[k][e.ColMax + 1] = '3';
  }
  if (storeInTab) ed.SalvaTabSheet();
  ed.CtrlSeRigheOrd();
}

}  // namespace px
