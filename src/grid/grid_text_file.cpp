#include "grid/grid_text_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "grid/editor_link.h"
#include "grid/inserted_letters.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"
#include "platform/program_state.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

constexpr size_t kMaxLine = 36;
constexpr size_t kMaxLines = 36;  // 35 rows and the bottom edge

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

GridImportSettings& ImpSche() { return UnitState<GridImportSettings>(); }

bool IsFoldedBarChar(Byte s) {
  // 128..179 are letters under a bar, 181..189 the other cells (kExtra);
  // 180 is neither.
  return s == '*' || s == '=' || (s >= 'a' && s <= 'z') || (s >= 128 && s <= 179) ||
         (s >= 181 && s <= 189) || s == 247;
}

Byte FCarDaSalvar(int row, int col, Byte c) { return FCarDaSalvarCode(GS().Bars[row][col], c); }

Byte FCarDaSalvarCode(Byte code, Byte c) {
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

bool IsJobGridName(const std::string& name) {
  static constexpr const char* kJobGrids[] = {"PxSche09.pxs", "PxSche07.pxs", "PxSche05.pxs", "PxSche0B.pxs",
                                              "PxSche0C.pxs"};
  const std::string n = name.substr(0, 30);
  for (const char* job : kJobGrids)
    if (n == job) return true;
  return false;
}

GridSource GridSourceOfName(const std::string& name) {
  if (IsJobGridName(name)) return GridSource::JobFile;
  if (name.empty() || name == "Senza nome.pxs" || name.rfind("PxGrSch", 0) == 0) return GridSource::NewGrid;
  return GridSource::File;
}

// The null editor's document: the caption's grid in the grid folder (here,
// beside the names of the jobs' files).
GridDocument GridEditorLink::ActiveDocument() const {
  GridDocument d;
  // The name the grid is saved under (the question names it).
  d.name = NomeSchSave.empty() ? Caption() : NomeSchSave;
  d.folder = FD().GridFolder;
  d.source = GridSourceOfName(d.name);
  d.readOnly = d.source == GridSource::JobFile;
  d.modified = UserGridModified();
  return d;
}

std::string FoldStandardGridFolder(const std::string& folder, const std::string& name) {
  if (name.rfind("PxSche", 0) != 0 && name.rfind("PxGrSchI", 0) != 0 &&
      name.rfind("PxGrSchO", 0) != 0)
    return folder;
  // "Schemi" as a whole folder name: a folder such as "Schemino/" is left alone.
  auto p = folder.find("Schemi/");
  if (p == std::string::npos) return folder;
  return folder.substr(0, p + 7);
}

std::string JobGridFolder(const std::string& folder, const std::string& name) {
  const std::string own = FoldStandardGridFolder(folder, name);
  const std::string& schemi = FD().SchemiFolder;
  if (FileExistsAnyCase(own + name) || schemi.empty() || !FileExistsAnyCase(schemi + name)) return own;
  return schemi;
}

std::string GridTextBytes(const TMatr2020& grid, int rows, int cols, const TMatr2020* bars,
                          const TVetB20& orderKeys) {
  std::string out;
  auto endLine = [&](std::string& line, Byte key) {
    line += char(kEdge);
    // A 35-column line is full with its edge mark: no room for the key.
    if (line.size() < kMaxLine) line += OrderKeyDigits[key <= 35 ? key : 0];
    out += line;
    out += "\r\n";
  };
  for (int r = 1; r <= rows; ++r) {
    std::string line;
    for (int c = 1; c <= cols; ++c) {
      Byte ch = Byte(DecodeLetter(char(grid[r][c])));
      if (bars) ch = FCarDaSalvarCode((*bars)[r][c], ch);
      line += char(ch);
    }
    endLine(line, orderKeys[r]);
  }
  std::string bottom(static_cast<size_t>(cols), char(kEdge));
  endLine(bottom, 0);
  return out;
}

bool SaveGridText(const std::string& folder, const std::string& nameIn, bool userSave,
                  const TVetB20& orderKeys) {
  auto& g = GS();
  if (userSave && ImpSche().CBSalva && ImpSche().CtrlImpostazSchema) ImpSche().CtrlImpostazSchema(1);
  if (nameIn == "PxSche0A.pxs") g.SecondGrid = g.CurrentGrid;
  std::string name = nameIn.empty() ? "PxSche00.pxs" : nameIn;
  const std::string out =
      GridTextBytes(g.CurrentGrid, GridRows(), GridCols(), BarsOf(g), orderKeys);
  const std::string path = folder + name;
  if (!WriteFileAtomically(path, out)) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return false;
  }
  if (userSave) Editor().CtrlProgettoEDisab();
  return true;
}

void ApplyLoadedRowOrder(TVetB20& order, TVetB20& keys, bool sizeCounted) {
  auto& e = GS().GridExtent;
  if (sizeCounted && e.ColMax > 0) --e.ColMax;
  int n = std::min<int>(e.RigMax, kMaxSide);
  keys[n + 1] = 0;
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

bool IsPlainCellChar(Byte s) {
  return (s >= 'A' && s <= 'Z') || s == '+' || s == '?' || s == '!' || s == kBlack;
}

std::optional<GridTextRows> ParseGridText(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  // A CR that ends the file ends its last line as well.
  if (!text.empty() && text.back() == '\r' && !lines.empty()) lines.back().pop_back();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() < 2 || lines.size() > kMaxLines) return std::nullopt;

  GridTextRows out;
  // The bottom edge gives the width: one "|" more than the cells, then at
  // most the key "0".
  const std::string& bottom = lines.back();
  const size_t edges = bottom.find_first_not_of(char(kEdge));
  const size_t width = edges == std::string::npos ? bottom.size() : edges;
  if (width < 2 || width > size_t(kMaxSide) + 1 || bottom.size() > width + 1) return std::nullopt;
  out.cols = int(width) - 1;

  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    const size_t bar = l.find(char(kEdge));
    if (bar != size_t(out.cols) || l.size() > bar + 2) return std::nullopt;
    std::string cells = l.substr(0, bar);
    for (char ch : cells) {
      const Byte b = Byte(ch);
      if (IsFoldedBarChar(b)) out.anyBars = true;
      else if (b == kBlack) out.anyBlack = true;
      else if (!IsPlainCellChar(b)) return std::nullopt;
    }
    out.cells.push_back(std::move(cells));
    out.keys.push_back(l.size() > bar + 1 ? l[bar + 1] : char(0));
  }
  return out;
}

bool SameGridText(const std::string& a, const std::string& b) {
  const auto one = ParseGridText(a);
  const auto other = ParseGridText(b);
  return one && other && one->cols == other->cols && one->cells == other->cells && one->keys == other->keys;
}

bool SameGridCells(const GridTextRows& a, const GridTextRows& b, bool compareBars,
                   const std::function<bool(Byte, Byte)>& sameCell) {
  if (a.cols != b.cols || a.cells.size() != b.cells.size()) return false;
  TMatr2020 aBars{}, bBars{};
  for (size_t r = 0; r < a.cells.size(); ++r)
    for (size_t c = 0; c < a.cells[r].size() && c < b.cells[r].size(); ++c) {
      const int row = int(r) + 1, col = int(c) + 1;
      const Byte x = FCarDaVisual(row, col, Byte(a.cells[r][c]), aBars);
      const Byte y = FCarDaVisual(row, col, Byte(b.cells[r][c]), bBars);
      if ((x == kBlack) != (y == kBlack)) return false;
      if (compareBars && aBars[row][col] != bBars[row][col]) return false;
      if (sameCell && !sameCell(x, y)) return false;
    }
  return true;
}

bool GridFileHolds(const std::string& path, const TMatr2020& grid, int rows, int cols,
                   const TMatr2020* bars, const TVetB20& orderKeys) {
  const auto text = ReadWholeFile(FindFileAnyCase(path));
  return text && SameGridText(*text, GridTextBytes(grid, rows, cols, bars, orderKeys));
}

bool LoadGridText(const std::string& folder, const std::string& nameIn, TMatr2020& grid,
                  TVetB20& orderKeys, TVetB20& order, TMatr2020& bars,
                  const GridLoadOptions& options) {
  const auto [storeInTab, foldFolder, asOpened, setSize] = options;
  auto& g = GS();
  auto& ed = Editor();
  std::string name = nameIn.empty() ? "PxSche00.pxs" : nameIn;
  std::string dir = foldFolder ? FoldStandardGridFolder(folder, name) : folder;
  std::string path = dir + name;
  auto text = ReadWholeFile(path);
  if (!text) ShowFileError(path, IoErrorText(errno), 0, 1);

  // Nothing changes until the file has shown itself to be a whole grid.
  if (text->find_first_not_of("\r\n") == std::string::npos) {
    ed.NomeSchema = ed.Caption();
    Beep();
    return false;
  }
  const std::optional<GridTextRows> rows = ParseGridText(*text);
  if (!rows) {
    ShowFileError(path, "Invalid file format", 0, 0);
    if (!FD().PreviousGridFolder.empty()) FD().GridFolder = FD().PreviousGridFolder;
    ed.NomeSchema = ed.Caption();
    return false;
  }

  // The grid kind follows the cells of the whole file (not the row keys): a
  // folded bar character means bars, else a black cell means black cells,
  // else the kind in force stays.
  const bool barsGrid = rows->anyBars ? true : rows->anyBlack ? false : g.BarsGrid;

  TMatr2020 work = grid;
  TMatr2020 workBars;
  for (auto& row : workBars) row.fill('0');
  TVetB20 keys{};
  const int n = int(rows->cells.size()) + 1;  // the rows and the bottom edge
  const int colsCounted = rows->cols + 1;     // the cells and the "|"
  for (int i = 1; i <= n; ++i) {
    const bool edgeLine = i == n;
    const std::string line =
        (edgeLine ? std::string() : rows->cells[size_t(i - 1)]) + std::string(edgeLine ? colsCounted : 1, char(kEdge));
    const char key = edgeLine ? '0' : rows->keys[size_t(i - 1)];
    work[i].fill(' ');
    for (size_t c = 0; c < line.size(); ++c) {
      Byte s = Byte(line[c]);
      Byte cell = barsGrid ? FCarDaVisual(i, int(c + 1), s, workBars) : s;
      work[i][c + 1] = Byte(EncodeLetter(char(cell)));
    }
    // A line without a key takes its own row number.
    keys[i] = Byte(Base36Value(key ? key : OrderKeyDigits[i <= 35 ? i : 0]));
  }

  ed.SelectCell(0, 0);
  ed.ResetForLoad();
  // The letters a search accepts beside the written ones belong to the grid
  // in work: a companion grid read for a comparison keeps them.
  if (&grid == &g.CurrentGrid) ClearInsertedLetters();
  ed.AzzeraMSchePrec();
  grid = work;
  bars = workBars;
  orderKeys = keys;
  g.BarsGrid = barsGrid;
  if (setSize) {
    g.GridExtent.RigMax = Byte(n - 1);
    g.GridExtent.ColMax = Byte(colsCounted);
  }
  // The row order comes first so that the filled part is computed over the
  // rows in their new order.
  ApplyLoadedRowOrder(order, orderKeys, setSize);
  const TS& e = g.GridExtent;
  for (int k = 0; k < kMatrixSide; ++k) {
    grid[0][k] = kBlack;
    grid[k][0] = kBlack;
    bars[std::min(e.RigMax + 1, kMatrixSide - 1)][k] = '3';
    bars[k][std::min(e.ColMax + 1, kMatrixSide - 1)] = '3';
  }
  ComputeFilledBounds(setSize ? 1 : 0);
  if (asOpened) {
    ed.CtrlProgettoEDisab();
    if (ImpSche().CBApri) {
      ed.SetCaption(name);
      ed.SetActiveTabCaption(name);
      if (ImpSche().CtrlImpostazSchema && ImpSche().CtrlImpostazSchema(0)) ed.CtrlProgettoEAbil();
    }
  }
  ed.AzzeraMenuLocale();
  ed.ShowRowOrder();
  if (storeInTab) ed.SalvaTabSheet();
  ed.CtrlSeRigheOrd();
  return true;
}

KeepGridInWork::KeepGridInWork()
    : extent(GS().GridExtent), vori(GS().VORI), vor(GS().VOR), barsGrid(GS().BarsGrid) {}

KeepGridInWork::~KeepGridInWork() {
  auto& g = GS();
  g.GridExtent = extent;
  g.VORI = vori;
  g.VOR = vor;
  g.BarsGrid = barsGrid;
  // The load listed the companion's rows in the editor: list the rows of the
  // grid in work again.
  try {
    Editor().ShowRowOrder();
  } catch (...) {
  }
}

}  // namespace px
