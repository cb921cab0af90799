#include "archive_query/own_archives_record.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>

#include "archive_query/archive_names.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/settings_file.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

namespace fs = std::filesystem;

constexpr char kCompleteLine[] = "Archivi=Completi";
constexpr char kUnindexedLine[] = "Archivi=Senza indice";
constexpr char kBuildingLine[] = "Archivi=In corso";
constexpr char kJobSeparator = '|';
constexpr char kSchema2Job[] = "Crea archivi per schema 2";
constexpr char kBaseKey[] = "Base=";
constexpr char kVersionKey[] = "Versione=";
// Between the version's id and the fingerprint of its words.
constexpr char kWordsSeparator = '+';

std::string GridText(const OwnArchivesGrid& g, bool keepLetters = true) {
  if (keepLetters) return GridTextBytes(g.cells, g.rows, g.cols, g.bars, g.orderKeys);
  // Letters the job did not keep are open cells of the archives.
  TMatr2020 open = g.cells;
  for (auto& row : open)
    for (Byte& c : row)
      if (IsCodeLetter(char(c))) c = '+';
  return GridTextBytes(open, g.rows, g.cols, g.bars, g.orderKeys);
}

std::string StateLine(OwnArchivesState s) {
  return s == OwnArchivesState::Complete ? kCompleteLine
         : s == OwnArchivesState::Unindexed ? kUnindexedLine
                                             : kBuildingLine;
}

fs::path FolderPath(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(folder), ec);
  return (ec ? fs::path(folder) : p).lexically_normal();
}

std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// The job a state line names ("Archivi=In corso|<job>"), or "".
std::string JobOfStateLine(const std::string& line) {
  const size_t bar = line.find(kJobSeparator);
  return bar == std::string::npos ? std::string() : line.substr(bar + 1);
}

// The record's state line, its bases and the grid text after them.
struct RecordText {
  std::string state, grid;
  std::vector<OwnArchivesBase> bases;  // folders as written (relative to DS)
};
std::optional<RecordText> ReadRecordText(const std::string& perGridFolder) {
  const std::string path = FindFileAnyCase(perGridFolder + kOwnArchivesRecordFile);
  if (!FileExists(path)) return std::nullopt;
  const auto text = ReadWholeFile(path);
  if (!text) return RecordText{};
  RecordText out;
  size_t at = 0;
  auto line = [&](std::string& l) {
    const size_t end = text->find('\n', at);
    l = text->substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    at = end == std::string::npos ? text->size() : end + 1;
  };
  line(out.state);
  while (text->compare(at, sizeof kBaseKey - 1, kBaseKey) == 0) {
    std::string l;
    line(l);
    const size_t bar = l.find('|');
    out.bases.push_back({l.substr(sizeof kBaseKey - 1, bar == std::string::npos ? std::string::npos
                                                                                : bar - (sizeof kBaseKey - 1)),
                         bar == std::string::npos ? std::string() : l.substr(bar + 1)});
  }
  out.grid = text->substr(at);
  return out;
}

void WriteRecord(const std::string& perGridFolder, OwnArchivesState state,
                 const std::vector<OwnArchivesBase>& bases, const std::string& gridText,
                 const std::string& job = {}) {
  const std::string path = perGridFolder + kOwnArchivesRecordFile;
  std::string text = StateLine(state);
  if (state != OwnArchivesState::Complete && !job.empty()) text += kJobSeparator + job;
  text += "\r\n";
  for (const auto& b : bases) text += kBaseKey + b.Folder + "|" + b.Version + "\r\n";
  text += gridText;
  if (!WriteFileAtomically(path, text, true)) throw EInOutError(IoErrorText(errno), path);
}

bool IsLetter(Byte b) { return b >= 'A' && b <= 'Z'; }

// Size, black cells, bars (when known) and row order.
bool SameLayout(const GridTextRows& built, const OwnArchivesGrid& grid) {
  const auto own = ParseGridText(GridText(grid));
  if (!own || built.keys.size() != own->keys.size()) return false;
  // A row without a key ("0" or none) is in the order of the other grid.
  auto keyed = [](char k) { return k != 0 && k != '0'; };
  for (size_t r = 0; r < own->keys.size(); ++r)
    if (keyed(built.keys[r]) && keyed(own->keys[r]) && built.keys[r] != own->keys[r]) return false;
  return SameGridCells(built, *own, grid.compareBars);
}

}  // namespace

bool SameFolder(const std::string& a, const std::string& b) {
  auto strip = [](fs::path p) { return p.has_filename() ? p : p.parent_path(); };
  return strip(FolderPath(a)) == strip(FolderPath(b));
}

std::string RecordedBaseFolder(const std::string& folder, const std::string& perGridFolder) {
  const fs::path rel = FolderPath(folder).lexically_relative(FolderPath(perGridFolder));
  return WithSlash(rel.empty() ? folder : rel.generic_string());
}

std::string ResolvedBaseFolder(const std::string& recorded, const std::string& perGridFolder) {
  const fs::path p(recorded);
  return WithSlash(p.is_absolute() ? recorded : (fs::path(perGridFolder) / p).lexically_normal().generic_string());
}

bool OwnArchivesRecord::HoldsLetters(const OwnArchivesGrid& grid) const {
  const auto own = ParseGridText(GridText(grid));
  if (!Grid || !own || Grid->keys.size() != own->keys.size()) return false;
  // A fixed letter of the archives is in all their words of that cell.
  return SameGridCells(*Grid, *own, false, [](Byte built, Byte mine) { return !IsLetter(built) || built == mine; });
}

bool OwnArchivesRecord::Serves(const OwnArchivesGrid& grid) const {
  return Grid && SameLayout(*Grid, grid) && HoldsLetters(grid);
}

void RecordOwnArchivesBuilding(const std::string& perGridFolder, const OwnArchivesGrid& grid,
                               const OwnArchivesBuild& build) {
  std::vector<OwnArchivesBase> bases;
  auto add = [&](const OwnArchivesBase& b) {
    for (const auto& k : bases)
      if (k.Folder == b.Folder) return;
    bases.push_back(b);
  };
  for (const std::string& folder : build.BaseFolders) {
    if (folder.empty()) continue;
    if (SameFolder(folder, perGridFolder)) {
      // Archives remade from themselves come from the bases they came from.
      if (const auto old = ReadRecordText(perGridFolder))
        for (const auto& b : old->bases) add(b);
      continue;
    }
    add({RecordedBaseFolder(folder, perGridFolder), BaseArchivesVersion(folder)});
  }
  WriteRecord(perGridFolder, OwnArchivesState::Building, bases, GridText(grid, build.KeepLetters), build.Job);
}

void RecordOwnArchivesState(const std::string& perGridFolder, bool complete) {
  const auto text = ReadRecordText(perGridFolder);
  if (!text || !ParseGridText(text->grid)) return;
  // Whole without their index: the job that built them stays named, since
  // only it makes the index of some grids (schema 2's piazza).
  WriteRecord(perGridFolder, complete ? OwnArchivesState::Complete : OwnArchivesState::Unindexed, text->bases,
              text->grid, JobOfStateLine(text->state));
}

void RecordOwnArchivesIndexing(const std::string& perGridFolder, const OwnArchivesGrid& grid) {
  const auto text = ReadRecordText(perGridFolder);
  if (text && ParseGridText(text->grid))
    WriteRecord(perGridFolder, OwnArchivesState::Unindexed, text->bases, text->grid, JobOfStateLine(text->state));
  else
    WriteRecord(perGridFolder, OwnArchivesState::Unindexed, {}, GridText(grid, false));
}

OwnArchivesRecord ReadOwnArchivesRecord(const std::string& perGridFolder) {
  OwnArchivesRecord out;
  const auto text = ReadRecordText(perGridFolder);
  if (!text) return out;
  // A record that cannot be read says no more than a job under way.
  const std::string state = text->state.substr(0, text->state.find(kJobSeparator));
  out.State = text->state == kCompleteLine ? OwnArchivesState::Complete
              : state == kUnindexedLine    ? OwnArchivesState::Unindexed
                                           : OwnArchivesState::Building;
  out.Grid = ParseGridText(text->grid);
  if (!out.Grid) out.State = OwnArchivesState::Building;
  if (out.State != OwnArchivesState::Complete) out.Job = JobOfStateLine(text->state);
  for (const auto& b : text->bases) out.Bases.push_back({ResolvedBaseFolder(b.Folder, perGridFolder), b.Version});
  return out;
}

std::string BaseArchivesVersionId(const std::string& baseFolder) {
  const std::string path = FindFileAnyCase(baseFolder + kBaseArchivesVersionFile);
  return FileExists(path) ? ReadIniValueAt(path, "Versione") : std::string();
}

std::string BaseArchivesVersion(const std::string& baseFolder) {
  const std::string id = BaseArchivesVersionId(baseFolder);
  if (id.empty()) return id;
  // The words themselves: an older copy of the archives put back over the
  // folder keeps the newer version file, but not its words. The size of
  // each length's archive (its number of words) tells them apart without
  // reading them; a clock or a copy that keeps the old dates cannot fool it.
  uint64_t hash = 1469598103934665603ull;
  for (int L = 1; L <= 35; ++L) {
    const int64_t size = FileSize(FindFileAnyCase(baseFolder + BaseArchiveName(L, 1)));
    for (int k = 0; k < 8; ++k) {
      hash ^= uint64_t(size) >> (8 * k) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  char words[24];
  std::snprintf(words, sizeof words, "%016llx", static_cast<unsigned long long>(hash));
  return id + kWordsSeparator + words;
}

bool SameBaseArchivesVersion(const std::string& recorded, const std::string& now) {
  if (recorded == now) return true;
  // Recorded before the words were part of it: the id alone.
  return recorded.find(kWordsSeparator) == std::string::npos && recorded == now.substr(0, now.find(kWordsSeparator));
}

std::string NewBaseArchivesVersionId() {
  // Time and chance: a folder built anew never takes an old folder's version.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::random_device rd;
  char id[64];
  std::snprintf(id, sizeof id, "%llx-%08x",
                static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                rd());
  return id;
}

void MarkBaseArchivesChanged(const std::string& baseFolder, const std::string& id) {
  const std::string path = baseFolder + kBaseArchivesVersionFile;
  if (!WriteFileAtomically(path, std::string(kVersionKey) + (id.empty() ? NewBaseArchivesVersionId() : id) + "\r\n",
                           true))
    throw EInOutError(IoErrorText(errno), path);
}

std::string OtherGridArchivesText(const std::string& perGridFolder, const std::string& gridName,
                                  const std::string& advice) {
  return "Gli archivi dello schema in " + perGridFolder + "\n\r" +
         "sono stati creati per un altro schema:\n\r" +
         "caselle nere, filetti o ordine delle righe\n\r" + "diversi da " + gridName + ".\n\r" + advice;
}

bool OwnArchivesRecord::RowsReordered() const {
  if (!Grid) return false;
  for (size_t r = 0; r < Grid->keys.size(); ++r) {
    const char k = Grid->keys[r];
    if (k != 0 && k != '0' && Base36Value(k) != int(r) + 1) return true;
  }
  return false;
}

std::string BuildOwnArchivesAdviceFor(const TVetB20& vor, int rows, bool inProgram1, bool archivesReordered) {
  bool ascending = !archivesReordered;
  for (int k = 1; k <= std::min<int>(rows, kMaxSide); ++k) ascending &= vor[k] == k;
  // The grid's own archives are of no use: rows in order are built afresh
  // from the base archives, which schema 1 reads only with "Parole Schema"
  // unticked; schema 3 sets the folders it needs by itself.
  if (ascending)
    return std::string(inProgram1 ? "In Parolix 4, dal menu" : "Dal menu") +
           " File|Cartella archivi deselezionare\n\r"
           "'Parole Schema' sia in Dati X sia in Dati Y,\n\r"
           "quindi eseguire \"Crea archivi per schema 1\".";
  return RunJobAdvice("Crea archivi per schema 3", inProgram1);
}

std::string RunJobAdvice(const std::string& job, bool inProgram1) {
  return std::string(inProgram1 ? "In Parolix 4 eseguire" : "Eseguire") + " \"" + job + "\".";
}

std::optional<OwnArchivesRecord> OwnArchivesLayout(const std::string& perGridFolder,
                                                   const std::string& gridFolder) {
  OwnArchivesRecord record = ReadOwnArchivesRecord(perGridFolder);
  if (record.State != OwnArchivesState::Unrecorded) return record;
  if (gridFolder.empty()) return std::nullopt;
  const auto text = ReadWholeFile(FindFileAnyCase(gridFolder + "PxSche09.pxs"));
  if (!text) return std::nullopt;
  record.Grid = ParseGridText(*text);
  if (!record.Grid) return std::nullopt;
  record.State = OwnArchivesState::Complete;
  return record;
}

namespace {

// What makes the index. Without a record nothing says the archives are all
// there (the index job refuses those that are not): the job that builds
// them, which always works. Schema 2's archives are of the piazza, which
// the index job does not take: schema 2 makes its own index.
std::string IndexAdvice(const OwnArchivesQuestion& q, const OwnArchivesRecord& record, bool fromGrid09) {
  if (fromGrid09) return q.Advice;
  if (record.Job == kSchema2Job) return RunJobAdvice(record.Job, q.InProgram1);
  return "Eseguire \"Crea Indice Archivi per Schema\"";
}

}  // namespace

OwnArchivesAnswer AskOwnArchives(const OwnArchivesQuestion& q, const OwnArchivesGrid& grid) {
  OwnArchivesAnswer a;
  const std::string& ds = q.PerGridFolder;
  auto no = [&](OwnArchivesVerdict v, std::string text) {
    a.Verdict = v;
    a.Text = std::move(text);
    return a;
  };
  const std::string advice = "\n\r" + q.Advice;
  const std::optional<OwnArchivesRecord> record = OwnArchivesLayout(ds, q.GridFolder);
  a.FromGrid09 = ReadOwnArchivesRecord(ds).State == OwnArchivesState::Unrecorded;
  if (!record)
    return no(OwnArchivesVerdict::NotRecorded,
              "Non si sa per quale schema sono stati creati\n\rgli archivi dello schema in " + ds +
                  ":\n\rmancano " + ds + kOwnArchivesRecordFile + "\n\re " + q.GridFolder + "PxSche09.pxs." + advice);
  if (!record->Grid)
    return no(OwnArchivesVerdict::Unreadable, "File non valido: " + ds + kOwnArchivesRecordFile + advice);
  // The layout first: the same one with other fixed letters has its own message.
  if (!SameLayout(*record->Grid, grid))
    return no(OwnArchivesVerdict::OtherGrid, OtherGridArchivesText(ds, q.GridName, q.Advice));
  if (!record->HoldsLetters(grid))
    return no(OwnArchivesVerdict::OtherLetters, "Gli archivi dello schema in " + ds +
                                                    "\n\rsono stati creati tenendo fisse lettere\n\r"
                                                    "che non sono in " + q.GridName + "." + advice);
  if (record->State == OwnArchivesState::Building) {
    // The job that was cut is the one to run again. Schema 1's advice is the
    // one asked with: it weighs the rows' order (schema 1 refuses rows out
    // of order) and names the folders schema 1 reads.
    const bool named = record->Job.empty() || record->Job == "Crea archivi per schema 1";
    return no(OwnArchivesVerdict::Building, "Gli archivi dello schema in " + ds +
                                                "\n\rnon sono completi: la loro creazione\n\r"
                                                "è in corso o si è interrotta." +
                                                (named ? advice : "\n\r" + RunJobAdvice(record->Job, q.InProgram1)));
  }
  for (const OwnArchivesBase& b : record->Bases)
    if (!SameBaseArchivesVersion(b.Version, BaseArchivesVersion(b.Folder)))
      return no(OwnArchivesVerdict::BaseChanged, "Gli archivi base in " + b.Folder +
                                                     "\n\rsono cambiati dopo la creazione\n\r"
                                                     "degli archivi dello schema in " + ds + "." + advice);
  const bool indexMissing =
      a.FromGrid09 ? FileExistsAnyCase(q.Program1Settings) &&
                         ReadIniValueAt(FindFileAnyCase(q.Program1Settings), "Indice_archivi_per_schema_creato") ==
                             "False"
                   : record->State != OwnArchivesState::Complete;
  if (q.NeedIndex && indexMissing)
    return no(OwnArchivesVerdict::Unindexed, "Indice archivio non aggiornato!\n\r" + IndexAdvice(q, *record, a.FromGrid09));
  return a;
}

OwnArchivesAnswer AskOwnArchivesOfGridInWork(const std::string& gridName, bool inProgram1, bool needIndex) {
  const auto& g = GS();
  const auto& f = FD();
  OwnArchivesQuestion q;
  q.PerGridFolder = f.PerGridFolder;
  q.GridFolder = JobGridFolder(f.GridFolder, "PxSche09.pxs");
  q.Program1Settings = SettingsFolder() + "PAROLIX1.Ini";
  q.GridName = gridName;
  // Archives of rows in another order are schema 3's: its advice, not schema 1's.
  const auto inPlace = OwnArchivesLayout(q.PerGridFolder, q.GridFolder);
  q.Advice = BuildOwnArchivesAdviceFor(g.VOR, g.GridExtent.RigMax, inProgram1, inPlace && inPlace->RowsReordered());
  q.NeedIndex = needIndex;
  q.InProgram1 = inProgram1;
  return AskOwnArchives(q, {g.CurrentGrid, g.GridExtent.RigMax, g.GridExtent.ColMax, BarsOf(g), g.VORI});
}

}  // namespace px
