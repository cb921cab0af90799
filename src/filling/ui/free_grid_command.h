#pragma once
// Program 1's "Elabora Schema libero": the free grid's windows made with the
// program's others, its command, its "Dati Elab." view and "Schema Succ.".
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace px {

class TFrm1P1;
class TFrmSch;

// Creates TDlg1P3, TDlg2P3 and TFrm3P3 (TFrm3P3 reads and, at the end,
// writes its settings in "PAROLIX1.Ini") and installs them in the main
// window; the program keeps the windows returned as long as its others.
std::vector<std::unique_ptr<QWidget>> InstallFreeGrid(TFrm1P1& m);

// A run stopped on special grids that disagree with the grid shows them in
// the editor: `first` (none when empty) in the first tab, `second` in the
// second, a tab of its own.
void ShowSpecialGrids(TFrm1P1& m, TFrmSch& editor, std::string first, std::string second);

}  // namespace px
