// TFrm1P2: the job commands of the "Esegui" menu that drive the definitions
// window.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "definitions/program2_state.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/ui/program2/main_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/user_messages.h"
#include "grid/activity_log.h"

namespace px {

// Switching to a different job first closes the previous job's data window through
// ChiudiFormElabPrec; running the same job again keeps its window open. Prog is set only after
// that close.
void TFrm1P2::BeginJob(TProg prog) {
  if (P2().Prog != prog) ChiudiFormElabPrec();
  P2().Prog = prog;
}

// Needs both the definitions window and the editor, and stops if the window refuses a lookup. It
// turns "Dati Elab." on and checked, and it enables the "Visualizza schema e definizioni" button.
// The window's links call it again through rerunLookup.
void TFrm1P2::MICercaDefParSchemaClick() {
  TFrmDBP2* w = FrmDBP2;
  TFrmSch* editor = FrmSch();
  if (!w || !editor || w->LookupRefused()) return;
  BeginJob(TProg::Px940105_);
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  SBDatiElab->setChecked(true);
  MIDatiElab->setChecked(true);
  SBVisualSchePiuDef->setEnabled(true);
  AppendActivityLog("Parolix 2 - .Cerca definiz. parole schema");
  w->SetMode(DefinitionsMode::GridLookup, editor->Caption());
  editor->update();
  w->show();
  w->raise();
  // Commands are switched off before RunGridLookup starts, so no other menu job can begin while
  // the lookup runs.
  DisableCommands();
  w->RunGridLookup();
}

// Every mode runs as job PxU975C_. Only insert and delete write an activity log line. Focus goes
// to BChiudi so that the window can be closed at once.
void TFrm1P2::DefinitionsArchiveCommand(DefinitionsMode mode) {
  TFrmDBP2* w = FrmDBP2;
  if (!w) return;
  BeginJob(TProg::PxU975C_);
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  SBDatiElab->setChecked(true);
  MIDatiElab->setChecked(true);
  if (mode == DefinitionsMode::InsertRecords)
    AppendActivityLog("Parolix 2 - .Inserisci Definizioni in Archivio");
  else if (mode == DefinitionsMode::DeleteRecords)
    AppendActivityLog("Parolix 2 - .Cancella Definizioni in Archivio");
  w->SetMode(mode);
  w->show();
  w->raise();
  w->BChiudi->setFocus();
  DisableCommands();
}


}  // namespace px
