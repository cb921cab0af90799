#pragma once
// Program 1's "Elabora Schema libero": the free grid's windows made with the
// program's others, its command, its "Dati Elab." view and "Schema Succ.".
namespace px {

class Program1Windows;

// Creates TDlg1P3, TDlg2P3 and TFrm3P3 (TFrm3P3 reads and, at the end,
// writes its settings in "PAROLIX1.Ini") and installs them in the main window.
void InstallFreeGrid(Program1Windows& windows);

}  // namespace px
