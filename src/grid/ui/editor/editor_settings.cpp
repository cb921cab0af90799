// The grid editor's settings: its own keys and the archive folder dialog's
// choices in the running program's settings file, and the copy of the
// archive choices into the other programs' files.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "grid/ui/archive_folder_link.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/folders.h"
#include "grid/settings_file.h"
#include "grid/ui/editor/program_window_links.h"
#include "platform/files.h"

namespace px {

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Writes the values in one rewrite of the file; a file that cannot be read
// or written is reported once.
void WriteValues(const std::string& file, const Values& values) {
  SettingsFile ini(file);
  if (!ini.Loaded()) return;
  for (const auto& [key, value] : values) ini.SetValue(key, value);
  ini.Save();
}

const std::pair<const char*, DirArchBox> kAcrossBoxes[] = {
    {"CBParInvX", DirArchBox::CBParInvX},
    {"CBParSchX", DirArchBox::CBParSchX},
    {"CBParTroncX", DirArchBox::CBParTroncX}};
const std::pair<const char*, DirArchBox> kDownBoxes[] = {
    {"CBParInvY", DirArchBox::CBParInvY},
    {"CBParSchY", DirArchBox::CBParSchY},
    {"CBParTroncY", DirArchBox::CBParTroncY}};

bool& SavedState(ArchiveFolderLink& d, DirArchBox box) {
  switch (box) {
    case DirArchBox::CBParInvX: return d.SaveCBParInvX;
    case DirArchBox::CBParSchX: return d.SaveCBParSchX;
    case DirArchBox::CBParTroncX: return d.SaveCBParTroncX;
    case DirArchBox::CBParInvY: return d.SaveCBParInvY;
    case DirArchBox::CBParSchY: return d.SaveCBParSchY;
    case DirArchBox::CBParTroncY: return d.SaveCBParTroncY;
  }
  return d.SaveCBParInvX;
}

// An item index read from the settings: a number that names an item of the
// code lists (the lists hold the same codes); anything else keeps the list's
// own choice.
bool ValidItemIndex(const std::string& text, int& index) {
  if (!ParseSettingsNumber(text, index) || index < 0) return false;
  const int count = DirArch().ItemCountX();
  return count <= 0 || index < count;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void TFrmSch::LeggiFileIni() {
  const std::string file = EditorSettingsFile();
  InitialDir.clear();
  FilterIndex = 1;
  InitialSch.clear();
  // A missing file is reported once, by this load; the defaults then hold.
  const SettingsFile ini(file);
  if (!ini.Loaded()) return;
  std::string dir = ini.Value("InitialDir");
  std::replace(dir.begin(), dir.end(), '\\', '/');
  if (!dir.empty() && dir.back() != '/') dir += '/';
  InitialDir = dir;
  int number;
  if (ParseSettingsNumber(ini.Value("FilterIndex"), number)) FilterIndex = std::max(1, number);
  InitialSch = ini.Value("InitialSch");

  auto& d = DirArch();
  if (ValidItemIndex(ini.Value("CBDX"), number)) d.SetItemIndexX(number);
  for (const auto& [key, box] : kAcrossBoxes)
    SavedState(d, box) = ParseSettingsNumber(ini.Value(key), number) && number != 0;
  if (ValidItemIndex(ini.Value("CBDY"), number)) d.SetItemIndexY(number);
  for (const auto& [key, box] : kDownBoxes)
    SavedState(d, box) = ParseSettingsNumber(ini.Value(key), number) && number != 0;

  if (IsProgram4() && ParseSettingsNumber(ini.Value("EMaxScheLXL"), number) &&
      number >= 3 && number <= kMaxSide)
    TruncatedWordsDialog().SetEMaxScheLXL(number);
}

void TFrmSch::ScriviFileIni() {
  const auto& d = DirArch();
  Values values;
  // Without codes in the lists there is no choice to keep: the file keeps
  // the last one.
  if (d.ItemIndexX() >= 0) values.emplace_back("CBDX", std::to_string(d.ItemIndexX()));
  for (const auto& [key, box] : kAcrossBoxes) values.emplace_back(key, d.Ticked(box) ? "1" : "0");
  if (d.ItemIndexY() >= 0) values.emplace_back("CBDY", std::to_string(d.ItemIndexY()));
  for (const auto& [key, box] : kDownBoxes) values.emplace_back(key, d.Ticked(box) ? "1" : "0");
  if (IsProgram2()) {
    // The next start opens the user's grid (the first tab) where it came
    // from. A group's record, or a new grid never saved, is no grid to open:
    // the start grid stays the last one that has a file.
    const GridDocument& user = Docs[0];
    const bool file = user.source == GridSource::File || user.source == GridSource::JobFile;
    values.emplace_back("InitialDir", user.source == GridSource::File ? user.folder : FD().GridFolder);
    values.emplace_back("FilterIndex", std::to_string(FilterIndex));
    if (file && !user.name.empty()) values.emplace_back("InitialSch", user.name);
  }
  if (IsProgram4()) {
    const std::string side = TruncatedWordsDialog().EMaxScheLXLText();
    if (!side.empty()) values.emplace_back("EMaxScheLXL", side);
  }
  WriteValues(EditorSettingsFile(), values);
}

void TFrmSch::PAggiornaCBDXCBDYInTuttiFileIni() {
  const auto& d = DirArch();
  Values x, xy;
  if (d.ItemIndexX() >= 0) x.emplace_back("CBDX", std::to_string(d.ItemIndexX()));
  xy = x;
  if (d.ItemIndexY() >= 0) xy.emplace_back("CBDY", std::to_string(d.ItemIndexY()));
  // Program 2's down folder follows its across folder: it takes no CBDY.
  if (IsProgram1()) {
    WriteValues("PAROLIX2.Ini", x);
    WriteValues("PAROLIX4.Ini", xy);
  } else if (IsProgram2()) {
    WriteValues("PAROLIX1.Ini", xy);
    WriteValues("PAROLIX4.Ini", xy);
  } else if (IsProgram4()) {
    WriteValues("PAROLIX1.Ini", xy);
    WriteValues("PAROLIX2.Ini", x);
  }
}

}  // namespace px
