#include "grid/grid_group_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "grid/editor_link.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {
namespace {
GridGroupState g_group;

// CurrentGrid with its frame and edge marks made sure, so that a reader can
// always find the grid's size in the record.
TMatr2020 MakeGroupRecord() {
  auto& g = GS();
  TMatr2020 rec = g.CurrentGrid;
  int rows = GridRows();
  int cols = GridCols();
  for (int r = 0; r < kMatrixSide; ++r) rec[r][0] = kBlack;
  for (int r = 1; r <= rows; ++r) rec[r][cols + 1] = kEdge;
  for (int c = 1; c <= cols + 1; ++c) rec[rows + 1][c] = kEdge;
  return rec;
}

void CheckIo(bool ok, const std::string& path, const char* text) {
  if (!ok) throw EInOutError(text, path);
}
}  // namespace

GridGroupState& GroupState() { return g_group; }

void CloseBrowsedGroup() {
  if (g_group.browsed) std::fclose(g_group.browsed);
  g_group.browsed = nullptr;
}

void CloseGridGroups() {
  CloseBrowsedGroup();
  if (g_group.output) std::fclose(g_group.output);
  if (g_group.error) std::fclose(g_group.error);
  g_group.output = g_group.error = nullptr;
}

void OpenGridGroup(const std::string& pathIn, int& count) {
  std::string path = FindFileAnyCase(pathIn);
  // The group in view stays open until the new one has shown itself usable.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return ShowFileError(pathIn, IoErrorText(errno), 0, 1);
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  if (size < kGridRecordSize) {
    std::fclose(f);
    return ShowFileError(pathIn, size < 0 ? "Invalid filename" : "File empty", 0, 1);
  }
  std::rewind(f);
  CloseBrowsedGroup();
  g_group.browsed = f;
  g_group.browsedPath = path;
  count = int(size / kGridRecordSize);
  g_group.TotSche = count;
  if (g_group.InitCBCtrTMR) g_group.InitCBCtrTMR();
}

bool SeekGridGroupRecord(int n) {
  if (!g_group.browsed || n < 0) return false;
  std::fseek(g_group.browsed, 0, SEEK_END);
  long records = std::ftell(g_group.browsed) / kGridRecordSize;
  if (n >= records) return false;
  return std::fseek(g_group.browsed, long(n) * kGridRecordSize, SEEK_SET) == 0;
}

bool DecodeGridRecord(const TMatr2020& record) {
  // ColMax from the "|" of row 1, RigMax from the first row whose column 1
  // holds "|"; both must lie inside the frame and leave a cell.
  int colMax = 0;
  for (int c = 1; c < kMatrixSide; ++c)
    if (record[1][c] == kEdge) { colMax = c - 1; break; }
  if (colMax < 1) return false;
  int rigMax = 0;
  for (int r = 2; r < kMatrixSide; ++r)
    if (record[r][1] == kEdge) { rigMax = r - 1; break; }
  if (rigMax < 1) return false;
  auto& g = GS();
  g.VORI.fill(0);
  g.CurrentGrid = record;
  for (int r = 1; r <= rigMax; ++r) {
    Byte k = g.CurrentGrid[r][0];
    if (k == kBlack) {
      g.VORI[r] = Byte(r);
    } else {
      g.VORI[r] = Byte(Base36Value(char(k)));
      g.CurrentGrid[r][0] = kBlack;
    }
  }
  g.GridExtent.RigMax = Byte(rigMax);
  g.GridExtent.ColMax = Byte(colMax + 1);  // counted with its "|", as the text reader does
  return true;
}

void LoadGridGroupRecord() {
  auto& g = GS();
  TMatr2020 rec;
  if (!g_group.browsed) throw EInOutError("I/O error 103", g_group.browsedPath);
  CheckIo(std::fread(&rec, 1, sizeof rec, g_group.browsed) == sizeof rec, g_group.browsedPath,
          "Read beyond end of file");
  if (!DecodeGridRecord(rec)) ShowFileError(g_group.browsedPath, "Invalid file format", 0, 1);
  // Bars are not stored: a grid of a group is a grid with black cells. The
  // row order and the frame are in place before the open settings see the grid.
  ApplyLoadedRowOrder(g.VOR, g.VORI, true);
  for (auto& row : g.Bars) row.fill('0');
  const TS& e = g.GridExtent;
  for (int k = 0; k < kMatrixSide; ++k) {
    g.Bars[e.RigMax + 1][k] = '3';
    g.Bars[k][e.ColMax + 1] = '3';
  }
  g.BarsGrid = false;
  ComputeFilledBounds(1);
  auto& ed = Editor();
  ed.CtrlProgettoEDisab();
  if (ImpSche().CBApri && ImpSche().CtrlImpostazSchema && ImpSche().CtrlImpostazSchema(0))
    ed.CtrlProgettoEAbil();
  ed.AzzeraMenuLocale();
  ed.ShowRowOrder();
}

void WriteGridGroupRecord() {
  int n = g_group.CtrTMR + g_group.PiuOMenoUno;
  if (!g_group.browsed) throw EInOutError("I/O error 103", g_group.browsedPath);
  // In place only: a record number past the end would leave a hole of zeros.
  CheckIo(std::fseek(g_group.browsed, 0, SEEK_END) == 0, g_group.browsedPath, "I/O error 103");
  long records = std::ftell(g_group.browsed) / kGridRecordSize;
  CheckIo(n >= 0 && n < records &&
              std::fseek(g_group.browsed, long(n) * kGridRecordSize, SEEK_SET) == 0,
          g_group.browsedPath, "Read beyond end of file");
  TMatr2020 rec = MakeGroupRecord();
  CheckIo(std::fwrite(&rec, 1, kGridRecordSize, g_group.browsed) == kGridRecordSize &&
              std::fflush(g_group.browsed) == 0,
          g_group.browsedPath, "I/O error 103");
  Editor().CtrlProgettoEDisab();
}

namespace {
void CreateGroup(std::FILE*& f, long& count, const char* name) {
  if (f) std::fclose(f);
  std::string path = FD().GridFolder + name;
  f = std::fopen(path.c_str(), "w+b");
  count = 0;
  CheckIo(f != nullptr, path, "Invalid filename");
}

void AppendGroup(std::FILE* f, long& count, const char* name, bool beep) {
  std::string path = FD().GridFolder + name;
  CheckIo(f != nullptr, path, "I/O error 103");
  TMatr2020 rec = MakeGroupRecord();
  CheckIo(std::fwrite(&rec, 1, kGridRecordSize, f) == kGridRecordSize &&
              std::fflush(f) == 0,
          path, "I/O error 103");
  ++count;
  if (beep) Beep();
}
}  // namespace

void CreateOutputGridGroup() { CreateGroup(g_group.output, g_group.outputCount, kOutputGroupFile); }
void CreateErrorGridGroup() { CreateGroup(g_group.error, g_group.errorCount, kErrorGroupFile); }
void AppendOutputGrid(bool beep) { AppendGroup(g_group.output, g_group.outputCount, kOutputGroupFile, beep); }
void AppendErrorGrid(bool beep) { AppendGroup(g_group.error, g_group.errorCount, kErrorGroupFile, beep); }

}  // namespace px
