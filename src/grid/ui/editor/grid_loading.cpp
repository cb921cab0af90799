// The grid editor: the start grid, grid and group files opened or dropped.
#include "grid/ui/editor/grid_editor_window.h"


#include "grid/ui/editor/program_window_links.h"
#include "grid/program_host.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {
// ---------------------------------------------------------------- loading

void TFrmSch::LoadStartGrid(bool askToSave) {
  auto& f = FD();
  const std::string path = f.GridFolder + NomeSchema;
  const std::string found = FindFileAnyCase(path);
  if (NomeSchema.empty() || !FileExists(found)) {
    ShowFileError(path, "File not found", 0, 0);
    FlgSchNotFound = true;
    return;
  }
  if (FileSize(found) == 0) {
    ShowFileError(path, "File empty", 0, 0);
    FlgSchEmpty = true;
    return;
  }
  // A Cancel keeps the changed grid on screen instead of loading over it.
  if (askToSave && !UserGridChangesSettled(1)) return;
  if (NomeSchema != kInputGroupFile) {
    if (OpenGridFile(f.GridFolder, NomeSchema)) Redraw();
  } else {
    OpenGroupFile(InitialDir + kInputGroupFile);
  }
}

void TFrmSch::PCaricaSchemaDaFile() {
  auto& g = GS();
  if (Caption() == "PxSche00.pxs") {
    // Into its side matrix only: the grid in work keeps its row order and
    // bars for the question to save it, and for Annulla.
    KeepGridInWork keep;
    TVetB20 keys{}, order{};
    TMatr2020 bars{};
    LoadGridText(FD().GridFolder, "PxSche0A.pxs", g.SecondGrid, keys, order, bars,
                 {.foldFolder = true, .setSize = false});
  }
  LoadStartGrid(true);
}

bool TFrmSch::OpenGridFile(const std::string& folder, const std::string& name) {
  auto& g = GS();
  if (!LoadGridText(folder, name, g.CurrentGrid, g.VORI, g.VOR, g.Bars,
                    {.storeInTab = true, .asOpened = true}))
    return false;
  SetCaption(name);
  SetActiveTabCaption(name);
  NomeSchSave = Caption();
  TrDatiSchema(0, 1, g.VORI, g.VOR);
  return true;
}

void TFrmSch::OpenGroupFile(const std::string& path) {
  // The name comes before the first grid is read: it captions grid 1, and
  // the free-grid command tells the input group from the output by it.
  const std::string keptName = NomeSchemaNoExt;
  const int keptCount = NrSchemi;
  NomeSchemaNoExt = WithoutExtension(NameOf(path));
  NrSchemi = 2;
  int count = 0;
  try {
    OpenGridGroup(path, count);
  } catch (const SilentAbort&) {
    // A file that cannot be opened (its message shown) leaves the editor on
    // what it showed: a save then never goes into the group in view.
    NomeSchemaNoExt = keptName;
    NrSchemi = keptCount;
    throw;
  }
  auto& bar = GroupToolbar();
  if (count > 0) {
    GroupState().CtrTMR = 0;
    bar.SetButtons(false, count >= 2);
    bar.LeggiGrSche(1);
    bar.Show();
  } else {
    bar.CtrlProgettoEAbil();
    CloseBrowsedGroup();
  }
}

void TFrmSch::CaricaPxGrSchDaFile(const std::string& path) {
  OpenGroupFile(path);
  GroupToolbar().SetCounterText("1");
  // Program 1 empties its n-definition list.
  if (IsProgram1() && GroupState().TotSche > 0) NDefinitionDialog().ClearNDefinitionList();
  Host().ReleaseOpenButton();
}

void TFrmSch::FormDropFiles(const std::vector<std::string>& paths) {
  // A job's grid is never given up for a dropped file, nor saved over it.
  if (paths.empty() || jobGoing_) return;
  const std::string path = paths.front();
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  const bool group = OpensAsGridGroup(path, ".*");
  const bool single = MatchFileMask(name, "*.pxs") || MatchFileMask(name, "*.Esm");
  // Another file leaves the grid's folder and name as they were, so that a
  // later save cannot write the grid over the dropped file.
  if (!group && !single) return;
  // The dropped file takes the place of the user's grid, in the first tab,
  // as one opened does.
  if (!ChiudiTabSheet2() || !UserGridChangesSettled(1)) return;
  auto& g = GS();
  FD().GridFolder = folder;
  NomeSchema = name;
  try {
    if (group) {
      OpenGroupFile(path);
    } else {
      GroupToolbar().ChiudiFileGrSch();
      NrSchemi = 1;
      if (!OpenGridFile(folder, name)) return;
    }
    TrDatiSchema(0, 1, g.VORI, g.VOR);
    MIAggiornaSchClick();
    Redraw();
  } catch (const SilentAbort&) {
    // The file's error has been shown; the drop ends here.
  }
}

}  // namespace px
