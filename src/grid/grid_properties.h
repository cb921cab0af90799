#pragma once
// The settings of the grid properties dialog that engines read without a
// window. The grid kind is GS().BarsGrid; the letters compared and the
// minimum length of the duplicate-word check are GS().LetXParDup and
// GS().MinDuplicateLength. The dialog keeps all of them in step with its
// controls.

namespace px {

struct GridProperties {
  // "&Ctrl Parole Duplicate": duplicates are tested only while it is ticked.
  bool CtrlParDup = true;
};

GridProperties& GridProps();
void ResetGridProperties();

}  // namespace px
