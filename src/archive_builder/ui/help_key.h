#pragma once
// F1: which help page the user means. The highlighted menu item first (or an
// open pop-up menu's own page, property "helpContext"); then
// the focused control or the window around it, when it carries the dynamic
// property "helpContext"; then the open OK/Cancel dialog (TOKBottomDlg), as
// its "&?" button would (in a modal one the dialog itself answers F1); else
// the first page.
#include <functional>

namespace px {

void AnswerHelpKey(const std::function<void(int context)>& showHelp);

}  // namespace px
