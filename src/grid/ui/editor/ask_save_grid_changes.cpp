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
      GridTextBytes(g.CurrentGrid, GridRows(), GridCols(), g.BarsGrid ? &g.Bars : nullptr, g.VORI);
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
  return GridFileHolds(path, g.CurrentGrid, GridRows(), GridCols(), g.BarsGrid ? &g.Bars : nullptr, g.VORI);
}

int AskSaveGridChanges(int mode) {
  RestoreApplication();
  ShowGridEditorAt(0, 0);
  Beep();
  auto& ed = Editor();
  int answer = AskQuestion("Lo schema \"" + ed.NomeSchSave + "\"\n\r" + "è stato modificato.\n\r" +
                               "Salvare le modifiche apportate?",
                           MsgButtons::YesNoCancel);
  if (answer == mrYes) {
    if (mode == 0) {
      WriteGridGroupRecord();
    } else if (ed.NomeSchSave != "Senza nome.pxs" &&
               ed.NomeSchSave.find("PxGrSch") == std::string::npos) {
      // A save that failed (its message shown) leaves the changes unsaved.
      if (!SaveUserGrid(FD().GridFolder, ed.NomeSchSave)) answer = mrCancel;
    } else if (IsSuiteProgram()) {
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

}  // namespace px
