#include "grid/ui/editor/ask_save_grid_changes.h"

#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "grid/saved_definitions.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/program_host.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"

namespace px {

bool SaveUserGrid(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  const auto& g = GS();
  const std::string toSave =
      GridTextBytes(g.CurrentGrid, GridRows(), GridCols(), BarsOf(g), g.VORI);
  GridDefinitionsSave definitions(name, ReadWholeFile(FindFileAnyCase(path)),
                                  Host().DefinitionsLookedUpFor(toSave));
  // The definitions that the new grid file would leave to be taken for it
  // are settled first; the grid is saved whatever becomes of them (a
  // failure there has said so).
  definitions.BeforeGridWrite(toSave);
  if (!SaveGridText(folder, name, true, GS().VORI)) return false;
  if (const auto after = ReadWholeFile(path)) definitions.AfterGridWrite(*after);
  return true;
}

bool ShownGridHeldByFile(const std::string& path) {
  const auto& g = GS();
  return GridFileHolds(path, g.CurrentGrid, GridRows(), GridCols(), BarsOf(g), g.VORI);
}

bool SaveShownGroupRecord() {
  if (const int bars = BarCellCount(GS()); bars > 0) {
    Beep();
    ShowNotice("Lo schema \"" + Editor().Caption() + "\" ha " + std::to_string(bars) +
               " caselle con filetti,\n\rma un gruppo di schemi non può tenere filetti:\n\r" +
               GroupState().browsedPath + " non è stato modificato.\n\r" +
               "Per tenere i filetti salvare lo schema da solo con \"Salva con nome...\".");
    return false;
  }
  WriteGridGroupRecord();
  return true;
}

void RefuseJobFileSave(const std::string& path) {
  Beep();
  ShowNotice("\"" + path + "\" è uno schema di lavoro dei programmi,\n\r" +
             "aperto in sola lettura: \"Salva\" non lo sovrascrive.\n\r" +
             "Per tenerlo usare \"Salva con nome...\" con un altro nome.");
}

int AskSaveGridChanges(int mode) {
  RestoreApplication();
  auto& ed = Editor();
  // Never the second tab's grid under the first's name: the question is
  // about the grid it names, shown while it is asked.
  if (mode != kAskActiveTab) ed.ShowUserTab();
  ShowGridEditorAt(0, 0);
  Beep();
  int answer = AskQuestion("Lo schema \"" + ed.NomeSchSave + "\"\n\r" + "è stato modificato.\n\r" +
                               "Salvare le modifiche apportate?",
                           MsgButtons::YesNoCancel);
  if (answer == mrYes) {
    // Written where the shown document came from, and nowhere else.
    const GridDocument doc = ed.ActiveDocument();
    if (mode == 0) {
      // The group's record on screen (the group toolbar's question).
      if (!SaveShownGroupRecord()) answer = mrCancel;
    } else if (doc.source == GridSource::File) {
      // A save that failed (its message shown) leaves the changes unsaved.
      if (!SaveUserGrid(doc.folder, ed.NomeSchSave)) answer = mrCancel;
    } else if (IsSuiteProgram()) {
      // A new grid, a group record asked about outside the group's steps,
      // a job's file: saved only under a name the user gives.
      answer = Host().MISalvaConNomeClick();
    } else {
      // No program of the suite to save it: nothing was saved.
      answer = mrCancel;
    }
  }
  if (answer != mrCancel) ed.MarkActivePageUnmodified();
  Pause(0.6);
  return answer;
}

int SettleUserGridChanges(int mode) {
  if (!Editor().UserGridModified()) return 0;
  return AskSaveGridChanges(mode);
}

void KeepDiscardedChanges(int answer) {
  if (answer == mrNo) Editor().MarkUserGridModified();
}

}  // namespace px
