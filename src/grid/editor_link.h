#pragma once
// What shared grid code needs of the grid editor window (TFrmSch). The editor
// implements this and registers itself when it is created; until then a null
// editor answers, so that files, messages and engines run without a window.
// Add new operations with a default body.
#include <string>

#include "grid/grid_types.h"

namespace px {

// Where the grid of an editor tab came from, which is where Save writes it.
enum class GridSource { NewGrid, File, GroupRecord, JobFile };

// What an editor tab holds besides its grid: where the grid came from,
// whether it changed since, whether it may be changed.
struct GridDocument {
  GridSource source = GridSource::NewGrid;
  std::string folder;  // a file's folder; a group record's: the group file's
  std::string name;    // the tab's caption
  bool modified = false;
  bool readOnly = false;
  std::string Path() const { return folder + name; }
};

// Where a grid named so comes from when it is no group's record on show: a
// job's file, a new grid (unnamed, a group's start grid or a free grid's
// result: no file of its own) or a file.
GridSource GridSourceOfName(const std::string& name);

class GridEditorLink {
 public:
  virtual ~GridEditorLink() = default;

  virtual bool IsVisible() const { return false; }
  // Shows the editor through the running program's main-window command
  // (MISchemaClick), as the program's own menu does.
  virtual void ShowByMainWindow() {}
  virtual bool IsMinimized() const { return false; }
  virtual void ShowNormal() {}
  // Selects grid cell (row, col), 1-based; (0, 0) selects the string grid's
  // first cell.
  virtual void SelectCell(int /*row*/, int /*col*/) {}
  // The selected grid cell, (0, 0) when none.
  virtual void SelectedCell(int& row, int& col) const {
    row = 0;
    col = 0;
  }

  // The editor's caption and its grid names.
  virtual std::string Caption() const { return caption; }
  virtual void SetCaption(const std::string& c) { caption = c; }
  virtual void SetActiveTabCaption(const std::string& /*c*/) {}

  // Modified state of the active page, with the host's SBSave / MISalva.
  virtual void CtrlProgettoEAbil() {}
  virtual void CtrlProgettoEDisab() {}
  virtual void MarkActivePageUnmodified() {}
  // The user's own grid (the first tab) has unsaved changes; marked so again
  // after a "No" whose command was then cancelled.
  virtual bool UserGridModified() const;
  // The active tab's document, whole. Without an editor: the caption's
  // grid in the grid folder.
  virtual GridDocument ActiveDocument() const;
  virtual void MarkUserGridModified() {}

  // Loading a grid resets the editor's view state (first-click flag, typing
  // direction across, every row redrawn).
  virtual void ResetForLoad() {}
  virtual void AzzeraMSchePrec() {}
  virtual void AzzeraMenuLocale() {}
  // The row list shows the order keys (VORI) after a load; the column order
  // goes back to the natural one.
  virtual void ShowRowOrder() {}
  // The row list shows VORI again, VOR follows it; the column order stays
  // (a quarter turn has just exchanged the two).
  virtual void RefillRowList() {}
  virtual void SalvaTabSheet() {}
  // Brings the tab of the user's own grid forward (the first one).
  virtual void ShowUserTab() {}
  virtual void CtrlSeRigheOrd() {}
  // The grid has just been turned or mirrored by a rotation code: what the
  // clear commands keep of its cells turns with it.
  virtual void TurnWorkCopy(char /*code*/) {}
  virtual void Redraw() {}
  // TrDatiSchema: lays the grid out (sw1 0 slot tables and numbering, 1 slot
  // tables only; sw2 1 font and cell size) with the given VORI and VOR.
  virtual void TrDatiSchema(int /*sw1*/, int /*sw2*/, const TVetB20& /*vori*/,
                            const TVetB20& /*vor*/) {}
  // VisualizzaSchema: shows CurrentGrid.
  virtual void VisualizzaSchema() {}
  // LeggiFileIni: reads the editor settings, among them the archive choices
  // of the archive folder dialog (item indexes and saved box states).
  virtual void LeggiFileIni() {}
  // AbilitaDisabilitaCtrlSchema: "Controlla schema" enabled only with an
  // ascending row order and no "Parole Troncate" box ticked.
  virtual void AbilitaDisabilitaCtrlSchema() {}

  // The word searches' use of the editor.
  virtual bool TypingAcross() const { return true; }
  // MIScorOriz / MIScorVert checked.
  virtual void SetTypingAcross(bool /*across*/) {}
  // Highlights the across / down slot through grid cell (row, col).
  virtual void MostraCasParO(int /*row*/, int /*col*/, double /*Rit*/) {}
  virtual void MostraCasParV(int /*row*/, int /*col*/, double /*Rit*/) {}
  // Writes a word (display letters) at the selected cell in the typing
  // direction, with its undo entry.
  virtual void InsParolaInSch(const std::string& /*word*/) {}
  // Writes a word into the across / down slot through (row, col).
  virtual void MostraCasParOrEIns(int /*row*/, int /*col*/, const std::string& /*word*/,
                                  double /*Rit*/) {}
  virtual void MostraCasParVrEIns(int /*row*/, int /*col*/, const std::string& /*word*/,
                                  double /*Rit*/) {}
  virtual void SalvaSchemaInCodaIncolla() {}
  virtual void AnnullaIncolla() {}
  virtual void MIAggiornaSchClick() {}
  virtual void MICtrlSchemaClick() {}
  // FlgVRecIPMMatrLet: word insertion records its letters.
  virtual void SetRecordInsertedLetters(bool /*on*/) {}
  // CasSelX, CasSelY: the last clicked cell.
  virtual void SetLastClickedCell(int /*row*/, int /*col*/) {}
  virtual void LastClickedCell(int& row, int& col) const {
    row = 0;
    col = 0;
  }

  std::string caption;
  std::string NomeSchema;   // grid name in work
  std::string NomeSchSave;  // name the grid is saved under
  // The word read at the last clicked cell holds no "+", "?", "!" or "@".
  bool FlgParComp = false;
};

GridEditorLink& Editor();
void RegisterEditor(GridEditorLink* editor);

}  // namespace px
