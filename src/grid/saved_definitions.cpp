#include "grid/saved_definitions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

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

std::string DescribedGridText(const std::string& gridName, const std::string& gridFolder,
                              const std::string& gridText) {
  if (!IsPuzzleName(gridName)) return gridText;
  // A puzzle's definitions are its solution's.
  const std::string solution = GridNameOfKind(gridName, 'S');
  const auto text = ReadWholeFile(FindFileAnyCase(FoldStandardGridFolder(gridFolder, solution) + solution));
  // A solution of another size or black cells is none of this puzzle's.
  const auto solved = text ? ParseGridText(*text) : std::nullopt;
  const auto puzzle = ParseGridText(gridText);
  if (!solved || !puzzle || !SameGridCells(*solved, *puzzle, false)) return std::string();
  return *text;
}

std::vector<std::string> KeptDefinitionsFiles(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = UpperAscii(NameOf(path));
  const std::size_t dot = name.rfind('.');
  const std::string stem = (dot == std::string::npos ? name : name.substr(0, dot)) + " (ALTRO SCHEMA";
  const std::string ext = ")" + (dot == std::string::npos ? std::string() : name.substr(dot));
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string entry = e.path().filename().string();
    const std::string upper = UpperAscii(entry);
    if (upper.size() < stem.size() + ext.size() || upper.compare(0, stem.size(), stem) != 0 ||
        upper.compare(upper.size() - ext.size(), ext.size(), ext) != 0)
      continue;
    // Nothing, or a blank and a number, between the two.
    const std::string mid = upper.substr(stem.size(), upper.size() - stem.size() - ext.size());
    if (!mid.empty() && (mid.size() < 2 || mid[0] != ' ' ||
                         !std::all_of(mid.begin() + 1, mid.end(), [](unsigned char c) { return std::isdigit(c); })))
      continue;
    if (e.is_regular_file(ec)) out.push_back(folder + entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// What the grid file of a grid name holds in gridFolder (a puzzle's: its
// solution's): the grid a definitions file of that name without a record is
// taken for.
std::optional<std::string> HeldGridText(const std::string& base, const std::string& gridFolder) {
  const std::string held = GridNameOfKind(base, IsPuzzleName(base) ? 'S' : base[2]);
  if (held.empty()) return std::nullopt;
  return ReadWholeFile(FindFileAnyCase(FoldStandardGridFolder(gridFolder, held) + held));
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  const auto x = std::filesystem::canonical(a.empty() ? "." : a, ec1);
  const auto y = std::filesystem::canonical(b.empty() ? "." : b, ec2);
  return !ec1 && !ec2 && x == y;
}

}  // namespace

std::string GridTakenForDefinitionsFile(const std::string& target, const std::string& gridName,
                                        const std::string& gridFolder) {
  // Readers look only in the saved definitions folder.
  if (!SameFolder(FolderOf(target), SavedDefinitionsFolder())) return std::string();
  const std::string name = NameOf(target);
  std::string base = NameOf(gridName);
  if (base.empty() || UpperAscii(DefinitionsFileNameOf(base)) != UpperAscii(name)) {
    // The solution of the name, as the suite names grids.
    base = GridNameOfKind(name, 'S');
    const std::size_t dot = base.rfind('.');
    if (base.empty() || dot == std::string::npos) return std::string();
    base = base.substr(0, dot) + ".pxs";
    if (UpperAscii(DefinitionsFileNameOf(base)) != UpperAscii(name)) return std::string();
  }
  return HeldGridText(base, gridFolder).value_or(std::string());
}

SavedDefinitionsChoice FindSavedDefinitions(const std::string& gridName, const std::string& gridFolder,
                                            const std::string& gridText) {
  SavedDefinitionsChoice choice;
  const std::string base = NameOf(gridName);
  choice.ownPath = SavedDefinitionsPath(base);
  if (choice.ownPath.empty()) return choice;
  const std::string described = DescribedGridText(base, gridFolder, gridText);
  switch (DefinitionsFileFor(choice.ownPath, described)) {
    case DefinitionsFor::ThisGrid:
      choice.path = choice.ownPath;
      return choice;
    case DefinitionsFor::Unrecorded: {
      // Taken, as it always was, for what the grid file of its name holds: a
      // puzzle's solution is what was read for it.
      const auto text = HeldGridText(base, gridFolder);
      if (!described.empty() && text && SameGridCells(*text, described)) {
        choice.path = choice.ownPath;
        return choice;
      }
      choice.otherGrid = true;
      break;
    }
    case DefinitionsFor::OtherGrid:
      choice.otherGrid = true;
      break;
    case DefinitionsFor::Missing:
      break;
  }
  // A file a save kept aside, the newest whose record is this grid: by the
  // number in its name, which a clock set back does not turn.
  int newest = 0;
  for (const std::string& kept : KeptDefinitionsFiles(choice.ownPath)) {
    if (described.empty() || DefinitionsFileFor(kept, described) != DefinitionsFor::ThisGrid) continue;
    if (const int number = KeptFileNumber(kept); number > newest) {
      choice.path = kept;
      newest = number;
    }
  }
  return choice;
}

int KeptFileNumber(const std::string& keptPath) {
  const std::string name = UpperAscii(NameOf(keptPath));
  const std::size_t close = name.rfind(')');
  const std::size_t open = name.rfind("(ALTRO SCHEMA", close);
  if (close == std::string::npos || open == std::string::npos) return 0;
  const std::string mid = name.substr(open + 13, close - open - 13);
  if (mid.empty()) return 1;
  if (mid.size() < 2 || mid.size() > 9 || mid[0] != ' ' ||
      !std::all_of(mid.begin() + 1, mid.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 0;
  return std::stoi(mid.substr(1));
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
// then " 2", " 3"... numbered after every one kept already, so that the
// number tells the newest; where its record's name is free too.
std::string AsideName(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  int last = 0;
  for (const std::string& kept : KeptDefinitionsFiles(path)) last = std::max(last, KeptFileNumber(kept));
  for (int k = last + 1;; ++k) {
    const std::string aside =
        folder + stem + " (altro schema" + (k > 1 ? " " + std::to_string(k) : std::string()) + ")" + ext;
    if (!FileExistsAnyCase(aside) && !FileExistsAnyCase(DescribedGridPath(aside))) return aside;
  }
}

// The record a file set aside takes with it: its own, else the grid it is
// taken for (empty: none known).
std::optional<std::string> RecordOf(const std::string& path, const std::string& takenFor) {
  if (auto recorded = ReadWholeFile(FindFileAnyCase(DescribedGridPath(path)))) return recorded;
  if (takenFor.empty()) return std::nullopt;
  return RecordText(takenFor);
}

// A kept file with the same definitions and the same record as path.
std::string KeptCopyOf(const std::string& path, const std::optional<std::string>& record) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return std::string();
  for (const std::string& kept : KeptDefinitionsFiles(path)) {
    const auto keptRecord = ReadWholeFile(FindFileAnyCase(DescribedGridPath(kept)));
    if (bool(keptRecord) != bool(record) || (record && !SameGridCells(*keptRecord, *record))) continue;
    if (ReadWholeFile(kept) == bytes) return kept;
  }
  return std::string();
}

// Where a file set aside goes: an identical one already kept (already:
// set), else a free name.
std::string AsideTarget(const std::string& path, const std::string& takenFor, bool* already) {
  const std::string copy = KeptCopyOf(path, RecordOf(path, takenFor));
  if (already) *already = !copy.empty();
  return copy.empty() ? AsideName(path) : copy;
}

// Moves the definitions file and its record to a free name, or drops it
// where an identical one is kept; empty after the error message. takenFor:
// the grid a file without record is taken for (empty: none). The record goes
// first, as a copy: a kill at any point leaves no file without the record it
// had.
std::string SetAside(const std::string& path, const std::string& takenFor, const std::function<void()>& step,
                     bool* already) {
  const std::string aside = AsideTarget(path, takenFor, already);
  const std::string record = FindFileAnyCase(DescribedGridPath(path));
  if (*already) {
    // The file first: its record alone describes nothing.
    if (std::remove(path.c_str()) == 0) {
      if (step) step();
      std::remove(record.c_str());
      if (step) step();
      return aside;
    }
  } else {
    const auto recorded = RecordOf(path, takenFor);
    if ((!recorded || WriteFileAtomically(DescribedGridPath(aside), *recorded)) &&
        std::rename(path.c_str(), aside.c_str()) == 0) {
      if (step) step();
      // The record there described the file just moved.
      if (FileExists(record)) {
        std::remove(record.c_str());
        if (step) step();
      }
      return aside;
    }
    const int err = errno;
    if (recorded) std::remove(DescribedGridPath(aside).c_str());
    errno = err;
  }
  const int err = errno;
  Beep();
  ShowErrorBox(Format("Il file \"%s\" delle definizioni non è di questo schema e non si può conservare come "
                      "\"%s\": ",
                      path.c_str(), aside.c_str()) +
               IoErrorText(err));
  return std::string();
}

bool WriteOrSay(const std::string& path, const std::string& bytes) {
  if (WriteFileAtomically(path, bytes)) return true;
  Beep();
  ShowErrorBox(FileErrorMessage(path, IoErrorText(errno)));
  return false;
}

// The record, then the file: a kill in between leaves the record beside no
// file, or beside the same grid's older file.
bool WriteRecorded(const std::string& target, const std::string& bytes, const std::string& gridText,
                   const std::function<void()>& step) {
  MakeDirs(FolderOf(target));
  if (!WriteOrSay(DescribedGridPath(target), RecordText(gridText))) return false;
  if (step) step();
  if (!WriteOrSay(target, bytes)) return false;
  if (step) step();
  return true;
}

}  // namespace

GridDefinitionsSave::GridDefinitionsSave(std::string gridName, std::optional<std::string> before,
                                         std::string lookupFile, std::function<void()> betweenSteps)
    : gridName_(std::move(gridName)),
      before_(std::move(before)),
      lookupFile_(std::move(lookupFile)),
      step_(std::move(betweenSteps)) {}

bool GridDefinitionsSave::Skipped() const {
  return IsPuzzleName(gridName_) || DefinitionsFileNameOf(gridName_).empty() ||
         FD().DefinitionFilesFolder.empty();
}

bool GridDefinitionsSave::BeforeGridWrite(const std::string& toSave) {
  if (Skipped()) return true;
  if (!lookupFile_.empty() && !lookup_) {
    lookup_ = ReadWholeFile(lookupFile_);
    if (!lookup_) {
      Beep();
      ShowErrorBox(FileErrorMessage(lookupFile_, IoErrorText(errno)));
      failed_ = true;
      return false;
    }
  }
  toSave_ = toSave;
  return Settle(toSave);
}

bool GridDefinitionsSave::Settle(const std::string& gridText) {
  if (failed_) return false;
  const std::string found = SavedDefinitionsPath(gridName_);
  const DefinitionsFor now = DefinitionsFileFor(found, gridText);
  // A file without a record is taken, as it always was, for what the grid
  // file holds: while that is this grid it is this grid's.
  const bool held = before_ && SameGridCells(*before_, gridText);
  const std::string heldGrid = before_ && !held ? *before_ : std::string();
  if (now == DefinitionsFor::Unrecorded && held) return true;
  if (!lookup_) {
    // Nothing to write in its place: a file the grid file took for another
    // grid is recorded as that one's, so that no reader takes it for this.
    if (now == DefinitionsFor::Unrecorded && !heldGrid.empty()) {
      if (!WriteOrSay(DescribedGridPath(found), RecordText(heldGrid))) return false;
      if (step_) step_();
    }
    return true;
  }
  if (now != DefinitionsFor::OtherGrid && now != DefinitionsFor::Unrecorded) return true;
  const std::string kept = SetAside(found, heldGrid, step_, &keptBefore_);
  if (kept.empty()) {
    failed_ = true;
    return false;
  }
  found_ = found;
  kept_ = kept;
  setAside_ = now;
  return true;
}

bool GridDefinitionsSave::AfterGridWrite(const std::string& saved) {
  if (Skipped()) return true;
  // The grid settings may have turned the grid as it was written: the lookup
  // is then of another grid.
  if (lookup_ && !SameGridCells(toSave_, saved)) lookup_.reset();
  bool wrote = false;
  if (lookup_ && Settle(saved)) {
    const std::string found = SavedDefinitionsPath(gridName_);
    const std::string target =
        FileExists(found) ? found : SavedDefinitionsFolder() + DefinitionsFileNameOf(gridName_);
    wrote = WriteRecorded(target, *lookup_, saved, step_);
  }
  if (kept_.empty()) return wrote || !lookup_;
  // Told also when the new file could not be written.
  Beep();
  std::string text =
      setAside_ == DefinitionsFor::OtherGrid
          ? Format("Il file \"%s\" delle definizioni era di un altro schema: ", found_.c_str())
          : Format("Il file \"%s\" delle definizioni non diceva di quale schema fosse: ", found_.c_str());
  text += keptBefore_ ? Format("una sua copia uguale è già conservata come \"%s\".", kept_.c_str())
                      : Format("conservato come \"%s\".", kept_.c_str());
  if (wrote)
    text += Format("\n\rLe definizioni di questo schema sono in \"%s\".",
                   SavedDefinitionsPath(gridName_).c_str());
  else
    text += "\n\rPer salvare quelle di questo schema eseguire in Parolix 2:\n\r"
            "Cerca Definizioni Parole Schema, poi Salva con nome... con lo stesso nome.";
  ShowNotice(text);
  kept_.clear();
  return wrote;
}

bool KeepDefinitionsOfSavedGrid(const std::string& gridName, const std::optional<std::string>& before,
                                const std::string& saved, const std::string& lookupFile,
                                const std::function<void()>& betweenSteps) {
  GridDefinitionsSave save(gridName, before, lookupFile, betweenSteps);
  if (!save.BeforeGridWrite(saved)) return false;
  return save.AfterGridWrite(saved);
}

namespace {

// What a file at target is, for the page's save of gridText's definitions: a
// file without record that its grid file takes for that very grid is its.
DefinitionsFor PageSaveTarget(const std::string& found, const std::string& gridText, const std::string& takenFor) {
  const DefinitionsFor now = DefinitionsFileFor(found, gridText);
  if (now == DefinitionsFor::Unrecorded && !takenFor.empty() && SameGridCells(takenFor, gridText))
    return DefinitionsFor::ThisGrid;
  return now;
}

}  // namespace

std::string SaveDefinitionsQuestion(const std::string& target, const std::string& gridText,
                                    const std::string& takenFor) {
  const DefinitionsFor now = PageSaveTarget(FindFileAnyCase(target), gridText, takenFor);
  std::string text = target + "\n\rFile già esistene.\n\r";
  switch (now) {
    case DefinitionsFor::Missing:
      return std::string();
    case DefinitionsFor::ThisGrid:
      return text + "Sostituire il File?";
    case DefinitionsFor::OtherGrid:
      text += "Le sue definizioni sono di un altro schema, o di questo com'era prima.";
      break;
    case DefinitionsFor::Unrecorded:
      text += "Non dice di quale schema siano le sue definizioni.";
      break;
  }
  bool already = false;
  const std::string aside = AsideTarget(FindFileAnyCase(target), takenFor, &already);
  return text +
         (already ? Format("\n\rUna sua copia uguale è già conservata come \"%s\".", aside.c_str())
                  : Format("\n\rSarà conservato come \"%s\".", aside.c_str())) +
         "\n\rSostituire il File?";
}

bool SaveDefinitionsAs(const std::string& from, const std::string& target, const std::string& gridText,
                       const std::string& takenFor) {
  const auto bytes = ReadWholeFile(from);
  if (!bytes) return false;
  const std::string found = FindFileAnyCase(target);
  const DefinitionsFor now = PageSaveTarget(found, gridText, takenFor);
  bool already = false;
  // A file without record keeps, where it goes, the grid its readers took
  // it for: that grid still finds it.
  if ((now == DefinitionsFor::OtherGrid || now == DefinitionsFor::Unrecorded) &&
      SetAside(found, takenFor, {}, &already).empty())
    return false;
  return WriteRecorded(FileExists(found) ? found : target, *bytes, gridText, {});
}

bool RewriteDefinitionsInPlace(const std::string& path, const std::vector<std::string>& lines) {
  return WriteTextLines(path, lines);
}

namespace {

// DefinitionsFileNameOf's form: "D" third and ".txt" ("PxD001.txt"); in
// any case, that of a file found under another case.
bool HasDefinitionsForm(const std::string& name, bool anyCase) {
  if (name.size() < 7) return false;
  const std::string third = name.substr(2, 1), ext = name.substr(name.size() - 4);
  return anyCase ? UpperAscii(third) == "D" && UpperAscii(ext) == ".TXT" : third == "D" && ext == ".txt";
}

// A name a save gives a definitions file: DefinitionsFileNameOf's, or one
// set aside, the name of the file found with " (altro schema N)" before its
// extension ("PxD001 (altro schema 2).txt"). A user's "Modello.txt" or
// "Bidone.TXT" is none.
bool IsWrittenDefinitionsName(const std::string& name) {
  if (HasDefinitionsForm(name, false)) return true;
  if (KeptFileNumber(name) == 0) return false;
  const std::size_t close = name.rfind(')');
  const std::size_t open = UpperAscii(name).rfind(" (ALTRO SCHEMA", close);
  return open != std::string::npos && name.size() - close == 5 &&
         HasDefinitionsForm(name.substr(0, open) + name.substr(close + 1), true);
}

// A record as a save writes it: the cells and bars of a grid, without its
// row order keys (a user's grid file has them).
bool IsRecordText(const std::string& text) { return !text.empty() && RecordText(text) == text; }
constexpr off_t kMaxRecordBytes = off_t(kMaxSide + 1) * (kMaxSide + 3);

}  // namespace

void RemoveKilledDefinitionsWrites(const std::string& defFolder) {
  std::error_code ec;
  std::vector<std::string> names;
  // Every entry, whatever it is: a definitions file that is a link to a
  // drive not mounted, or a FIFO, is not missing.
  std::set<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(defFolder, ec)) {
    names.push_back(e.path().filename().string());
    entries.insert(UpperAscii(names.back()));
  }
  const time_t now = ::time(nullptr);
  for (const std::string& name : names) {
    const std::string path = defFolder + name;
    // A write still running holds its lock and keeps its file.
    if (const std::string target = TemporaryFileTarget(name); !target.empty()) {
      RemoveStaleTempFiles(defFolder + target, 0);
      continue;
    }
    // A record whose file a kill left unwritten (or moved): it describes
    // nothing. One just written by a save still running is left; so is
    // anything not named as a save names a record, or not holding one.
    if (!name.ends_with(".pxs")) continue;
    const std::string file = name.substr(0, name.size() - 4);
    struct stat st;
    if (!IsWrittenDefinitionsName(file) || entries.count(UpperAscii(file)) ||
        ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime <= 10 ||
        st.st_size > kMaxRecordBytes)
      continue;
    if (const auto text = ReadWholeFile(path); text && IsRecordText(*text)) ::unlink(path.c_str());
  }
}

}  // namespace px
