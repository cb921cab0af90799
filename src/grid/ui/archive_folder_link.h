#pragma once
// What the grid editor and the programs' commands need of the archive folder
// dialog (TDlgDirArch): its kind boxes, its code lists' item indexes and its
// saved states. The dialog registers itself when it is created; until then a
// plain store answers, which keeps the boxes' click handlers (folder changes,
// word counts) out of the editor's work when no dialog exists, as in the
// editor's own tests. The codes, kinds and folders themselves are in FD()
// (grid/folders.h).
#include <array>
#include <string>

namespace px {

// The six kind boxes, named after their controls.
enum class DirArchBox { CBParInvX, CBParTroncX, CBParSchX, CBParInvY, CBParTroncY, CBParSchY };

class ArchiveFolderLink {
 public:
  virtual ~ArchiveFolderLink() = default;

  virtual bool Ticked(DirArchBox box) const { return ticked_[int(box)]; }
  // Ticks or unticks a box; when its state changes its click handler runs,
  // as for a click.
  virtual void SetTicked(DirArchBox box, bool on) { ticked_[int(box)] = on; }

  // Item indexes of the code lists CBDX and CBDY (-1: none). Setting one
  // from code does not run the list's change handler.
  virtual int ItemIndexX() const { return indexX_; }
  virtual int ItemIndexY() const { return indexY_; }
  virtual void SetItemIndexX(int i) { indexX_ = i; }
  virtual void SetItemIndexY(int i) { indexY_ = i; }
  virtual int ItemCountX() const { return 0; }
  // The text CBDX shows.
  virtual std::string ItemTextX() const { return std::string(); }
  // The change handlers, as when the user chooses an item.
  virtual void CBDXChange() {}
  virtual void CBDYChange() {}
  // The main window's command "Cartella archivi": shows the dialog.
  virtual void DirArchivi() {}

  // Saved states of the six boxes, read from the running program's settings
  // by the editor and applied by Inizializza.
  bool SaveCBParInvX = false;
  bool SaveCBParTroncX = false;
  bool SaveCBParSchX = false;
  bool SaveCBParInvY = false;
  bool SaveCBParTroncY = false;
  bool SaveCBParSchY = false;
  // Program 2: "TabDefPar" of "PAROLIX2.Ini", the definitions table.
  std::string DefinitionsTableName;

 private:
  std::array<bool, 6> ticked_{};
  int indexX_ = 0;
  int indexY_ = 0;
};

ArchiveFolderLink& DirArch();
// nullptr goes back to the plain store.
void RegisterDirArch(ArchiveFolderLink* dialog);

}  // namespace px
