#pragma once
// What the grid editor needs of the grid-group toolbar (TDlgApriGrSch), which
// steps through the grids of an open group file below the editor window. The
// toolbar implements this and registers itself when it is created; until
// then a null toolbar answers.
#include <string>

namespace px {

class GroupToolbarLink {
 public:
  virtual ~GroupToolbarLink() = default;

  virtual void Show() {}
  virtual void Hide() {}
  virtual bool IsVisible() const { return false; }
  virtual int Height() const { return 24; }
  virtual int Width() const { return 0; }
  // Places the toolbar's upper left corner (screen coordinates).
  virtual void MoveTo(int /*left*/, int /*top*/) {}

  // LeggiGrSche: shows record CtrTMR of the open group (sw 0 asks to save
  // the shown grid first).
  virtual void LeggiGrSche(int /*sw*/) {}
  // ChiudiFileGrSch: hides the toolbar and closes the group file.
  virtual void ChiudiFileGrSch();
  // CtrlProgettoEAbil: enables the running program's open, new and run commands.
  virtual void CtrlProgettoEAbil() {}
  // BSchePrec / BScheSuc enabled.
  virtual void SetButtons(bool /*back*/, bool /*next*/) {}
  // The text of the counter box CBCtrTMR.
  virtual void SetCounterText(const std::string& /*text*/) {}
  // While a job runs the toolbar stays hidden and steps to no other grid.
  virtual void SetJobGoing(bool /*going*/) {}
};

GroupToolbarLink& GroupToolbar();
// nullptr goes back to the null toolbar.
void RegisterGroupToolbar(GroupToolbarLink* toolbar);

}  // namespace px
