#include "archive_query/own_archives_record.h"

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

constexpr char kCompleteLine[] = "Archivi=Completi";
constexpr char kBuildingLine[] = "Archivi=In corso";

std::string GridText(const OwnArchivesGrid& g) {
  return GridTextBytes(g.cells, g.rows, g.cols, g.bars, g.orderKeys);
}

void WriteRecord(const std::string& perGridFolder, bool complete, const std::string& gridText) {
  const std::string path = perGridFolder + kOwnArchivesRecordFile;
  const std::string text = std::string(complete ? kCompleteLine : kBuildingLine) + "\r\n" + gridText;
  if (!WriteFileAtomically(path, text, true)) throw EInOutError(IoErrorText(errno), path);
}

// The record's state line and the grid text after it.
struct RecordText {
  std::string state, grid;
};
std::optional<RecordText> ReadRecordText(const std::string& perGridFolder) {
  const std::string path = FindFileAnyCase(perGridFolder + kOwnArchivesRecordFile);
  if (!FileExists(path)) return std::nullopt;
  const auto text = ReadWholeFile(path);
  if (!text) return RecordText{};
  const size_t end = text->find('\n');
  RecordText out;
  out.state = text->substr(0, end);
  if (!out.state.empty() && out.state.back() == '\r') out.state.pop_back();
  if (end != std::string::npos) out.grid = text->substr(end + 1);
  return out;
}

}  // namespace

bool OwnArchivesRecord::Serves(const OwnArchivesGrid& grid) const {
  const auto own = ParseGridText(GridText(grid));
  if (!Grid || !own || Grid->keys.size() != own->keys.size()) return false;
  // A row without a key ("0" or none) is in the order of the other grid.
  auto keyed = [](char k) { return k != 0 && k != '0'; };
  for (size_t r = 0; r < own->keys.size(); ++r)
    if (keyed(Grid->keys[r]) && keyed(own->keys[r]) && Grid->keys[r] != own->keys[r]) return false;
  return SameGridCells(*Grid, *own, grid.compareBars);
}

void RecordOwnArchivesBuilding(const std::string& perGridFolder, const OwnArchivesGrid& grid) {
  WriteRecord(perGridFolder, false, GridText(grid));
}

void RecordOwnArchivesState(const std::string& perGridFolder, bool complete) {
  const auto text = ReadRecordText(perGridFolder);
  if (!text || !ParseGridText(text->grid)) return;
  WriteRecord(perGridFolder, complete, text->grid);
}

OwnArchivesRecord ReadOwnArchivesRecord(const std::string& perGridFolder) {
  OwnArchivesRecord out;
  const auto text = ReadRecordText(perGridFolder);
  if (!text) return out;
  // A record that cannot be read says no more than a job under way.
  out.State = text->state == kCompleteLine ? OwnArchivesState::Complete : OwnArchivesState::Building;
  out.Grid = ParseGridText(text->grid);
  if (!out.Grid) out.State = OwnArchivesState::Building;
  return out;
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
  return std::string(inProgram1 ? "In Parolix 4 eseguire" : "Eseguire") + " \"Crea archivi per schema 3\".";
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

}  // namespace px
