#include "grid/saved_definitions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_text_file.h"
#include "grid/grid_types.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

std::string GridNameOfKind(const std::string& gridName, char kind) {
  if (gridName.size() < 3) return std::string();
  std::string name = gridName;
  name[2] = kind;
  return name;
}

std::string DefinitionsFileNameOf(const std::string& gridName) {
  std::string name = GridNameOfKind(gridName, 'D');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.size() - dot != 4) return name;
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return char(std::tolower(ch)); });
  if (ext == ".pxs") name = name.substr(0, dot) + ".txt";
  return name;
}

bool IsPuzzleName(const std::string& gridName) { return UpperAscii(gridName.substr(0, 3)) == "PXR"; }

std::string SavedDefinitionsFolderOf(const std::string& ddFolder) { return ddFolder + "Def/"; }

std::string SavedDefinitionsFolder() { return SavedDefinitionsFolderOf(FD().DefinitionFilesFolder); }

std::string SavedDefinitionsPath(const std::string& gridName) {
  const std::string name = DefinitionsFileNameOf(gridName);
  return name.empty() ? name : FindFileAnyCase(SavedDefinitionsFolder() + name);
}

std::string DescribedGridPath(const std::string& definitionsPath) { return definitionsPath + ".pxs"; }

bool SameGridCells(const std::string& a, const std::string& b) {
  const auto one = ParseGridText(a);
  const auto other = ParseGridText(b);
  return one && other && one->cols == other->cols && one->cells == other->cells;
}

DefinitionsFor DefinitionsFileFor(const std::string& definitionsPath, const std::string& gridText) {
  if (definitionsPath.empty() || !FileExists(definitionsPath)) return DefinitionsFor::Missing;
  const auto record = ReadWholeFile(FindFileAnyCase(DescribedGridPath(definitionsPath)));
  if (!record) return DefinitionsFor::Unrecorded;
  return SameGridCells(*record, gridText) ? DefinitionsFor::ThisGrid : DefinitionsFor::OtherGrid;
}

std::string DefinitionsOfAnotherGridText(const std::string& definitionsPath, const std::string& sourceGrid) {
  std::string text = Format("Le definizioni del file \"%s\" sono di un altro schema, o di questo com'era prima.\n\r"
                            "Per quelle di questo schema eseguire in Parolix 2:\n\r",
                            definitionsPath.c_str());
  if (!sourceGrid.empty()) text += Format("File > Apri \"%s\", poi ", sourceGrid.c_str());
  return text + "Cerca Definizioni Parole Schema, poi Salva con nome... con lo stesso nome.";
}

namespace {

// The record: the grid's cells and bars, one row a line, without the row
// order keys.
std::string RecordText(const std::string& gridText) {
  const auto rows = ParseGridText(gridText);
  if (!rows) return std::string();
  std::string out;
  for (const std::string& cells : rows->cells) out += cells + char(kEdge) + "\r\n";
  return out + std::string(size_t(rows->cols) + 1, char(kEdge)) + "\r\n";
}

// A free name beside path for a file set aside: "PxD001 (altro schema).txt",
// then " 2", " 3"... where its record's name is free too.
std::string AsideName(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  for (int k = 1;; ++k) {
    const std::string aside =
        folder + stem + " (altro schema" + (k > 1 ? " " + std::to_string(k) : std::string()) + ")" + ext;
    if (!FileExistsAnyCase(aside) && !FileExistsAnyCase(DescribedGridPath(aside))) return aside;
  }
}

// Moves the definitions file and its record to a free name; empty after the
// error message. The record goes first, as a copy: a kill at any point
// leaves no file without the record it had.
std::string SetAside(const std::string& path, const std::function<void()>& step) {
  const std::string aside = AsideName(path);
  const std::string record = FindFileAnyCase(DescribedGridPath(path));
  const auto recorded = ReadWholeFile(record);
  if ((recorded && !WriteFileAtomically(DescribedGridPath(aside), *recorded)) ||
      std::rename(path.c_str(), aside.c_str()) != 0) {
    const int err = errno;
    if (recorded) std::remove(DescribedGridPath(aside).c_str());
    Beep();
    ShowErrorBox(Format("Il file \"%s\" delle definizioni è di un altro schema e non si può conservare come "
                        "\"%s\": ",
                        path.c_str(), aside.c_str()) +
                 IoErrorText(err));
    return std::string();
  }
  if (step) step();
  // The record there described the file just moved.
  if (recorded) {
    std::remove(record.c_str());
    if (step) step();
  }
  return aside;
}

bool WriteOrSay(const std::string& path, const std::string& bytes) {
  if (WriteFileAtomically(path, bytes)) return true;
  Beep();
  ShowErrorBox(FileErrorMessage(path, IoErrorText(errno)));
  return false;
}

}  // namespace

bool KeepDefinitionsOfSavedGrid(const std::string& gridName, const std::optional<std::string>& before,
                                const std::string& saved, const std::string& lookupFile,
                                const std::function<void()>& betweenSteps) {
  if (IsPuzzleName(gridName) || DefinitionsFileNameOf(gridName).empty() || FD().DefinitionFilesFolder.empty())
    return true;
  std::optional<std::string> lookup;
  if (!lookupFile.empty()) {
    lookup = ReadWholeFile(lookupFile);
    if (!lookup) {
      Beep();
      ShowErrorBox(FileErrorMessage(lookupFile, IoErrorText(errno)));
      return false;
    }
  }
  const std::string found = SavedDefinitionsPath(gridName);
  const DefinitionsFor now = DefinitionsFileFor(found, saved);
  // A file without a record is taken, as it always was, for what the grid
  // file held: when that was another grid, the readers would take it for
  // this one's.
  const bool held = before && SameGridCells(*before, saved);
  const bool aside = (now == DefinitionsFor::OtherGrid && lookup) || (now == DefinitionsFor::Unrecorded && !held);
  std::string kept;
  if (aside) {
    kept = SetAside(found, betweenSteps);
    if (kept.empty()) return false;
  }
  std::string target = SavedDefinitionsFolder() + DefinitionsFileNameOf(gridName);
  if (!aside && FileExists(found)) target = found;
  bool wrote = false;
  if (lookup) {
    MakeDirs(SavedDefinitionsFolder());
    // The record first: a kill in between leaves it beside no file, or
    // beside the same grid's older file.
    wrote = WriteOrSay(DescribedGridPath(target), RecordText(saved));
    if (wrote && betweenSteps) betweenSteps();
    wrote = wrote && WriteOrSay(target, *lookup);
    if (wrote && betweenSteps) betweenSteps();
  }
  if (!aside) return wrote || !lookup;
  // Told also when the new file could not be written.
  Beep();
  std::string text = now == DefinitionsFor::OtherGrid
                         ? Format("Il file \"%s\" delle definizioni era di un altro schema: conservato come \"%s\".",
                                  found.c_str(), kept.c_str())
                         : Format("Il file \"%s\" delle definizioni non dice di quale schema sia e il file salvato "
                                  "conteneva un altro schema: conservato come \"%s\".",
                                  found.c_str(), kept.c_str());
  if (wrote)
    text += Format("\n\rLe definizioni di questo schema sono in \"%s\".", target.c_str());
  else
    text += "\n\rPer salvare quelle di questo schema eseguire in Parolix 2:\n\r"
            "Cerca Definizioni Parole Schema, poi Salva con nome... con lo stesso nome.";
  ShowNotice(text);
  return wrote || !lookup;
}

bool CopyDefinitionsFile(const std::string& from, const std::string& target) {
  const std::string record = FindFileAnyCase(DescribedGridPath(target));
  if (FileExists(record) && std::remove(record.c_str()) != 0) return false;
  try {
    CopyFileBlocks(from, target);
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

}  // namespace px
