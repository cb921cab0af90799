// TFrm1P2: "Visualizza Schema e Definizioni" and the printer's page.
#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "definitions/program2_state.h"
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/puzzle_page_window.h"
#include "grid/activity_log.h"

namespace px {

// A high-resolution QPrinter stands for the default printer. Its isValid result enables or
// disables all three print controls. The options dialog gets the printer's page width and height,
// or 0 by 0 when there is no printer.
void TFrm1P2::CercaDimPagStampa() {
  if (!Frm3P2) return;
  QPrinter printer(QPrinter::HighResolution);
  const bool ok = printer.isValid();
  for (QAction* a : {MIStampa}) a->setEnabled(ok);
  SBStampa->setEnabled(ok);
  Frm3P2->BStampa->setEnabled(ok);
  TDlg1P2* dlg = Frm3P2->OptionsDialog();
  if (ok) dlg->SetPrinterPage(printer.width(), printer.height());
  else dlg->SetPrinterPage(0, 0);
}

void TFrm1P2::VisualizzaSchemaEDefinClick() {
  if (!Frm3P2) return;
  BeginJob(TProg::Px940111_);
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  AppendActivityLog("Parolix 2 - .Visualizza schema e definiz.");
  // The commands come back whatever the layout does.
  struct Restore {
    TFrm1P2* m;
    ~Restore() {
      m->Abilita();
      m->SBVisualSchePiuDef->setChecked(false);
    }
  } restore{this};
  CercaDimPagStampa();
  SBVisualSchePiuDef->setChecked(true);
  DisableCommands();
  // If TrDatiScheda fails, "Dati Elab." stays unchecked and the flag below stays unset. Restore
  // still runs.
  if (!Frm3P2->TrDatiScheda()) return;
  MIDatiElab->setChecked(true);
  SBDatiElab->setChecked(true);
  MIVisualSchePiuDef->setEnabled(false);
  SBVisualSchePiuDefEraAbilit = true;
}

}  // namespace px
