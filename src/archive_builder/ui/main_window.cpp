/*
 * Builds and drives the main window of program 4: its menus, a tool bar whose buttons are made
 * from the menu items, a five-second beep timer and an application-wide F1. Commands are switched
 * as groups by the job state (SetJobRunningCommands, SetJobIdleCommands), by whether a grid is
 * loaded (DisableGridCommands, EnableGridCommands) and by the grid's row order
 * (ApplyRowOrderCommands), which chooses between the one-definition search and schema 3. Closing
 * first stops a running job, and the window refuses to close while the grid's index is stale. The
 * last window built is reached through Frm1P4.
 */
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/window_order.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/help_key.h"
#include "archive_builder/ui/job_dialog.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/help_window.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/row_order.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/folders.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/grid_state.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/activity_log.h"
#include "platform/start_launcher.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/process.h"

namespace px {
namespace {

// Set by the constructor and cleared by the destructor only while it still names this window.
TFrm1P4* g_frm1P4 = nullptr;
constexpr char kCaption[] = "Frm1P4 - Parolix 4  -  2018 -";

}  // namespace

TFrm1P4* Frm1P4() { return g_frm1P4; }

TFrm1P4::TFrm1P4(QWidget* parent) : GridMainWindow(parent) {
  setObjectName("Frm1P4");
  setWindowTitle(kCaption);
  g_frm1P4 = this;
  windowOrder_ = new WindowOrder(this);
  CreateMenus();
  CreateToolButtons();
  StatusBar1 = statusBar();
  StatusBar1->setObjectName("StatusBar1");
  Timer1 = new QTimer(this);
  // Beeps every 5000 ms for as long as SetBeepTimer keeps the timer running.
  Timer1->setInterval(5000);
  connect(Timer1, &QTimer::timeout, this, [] { Beep(); });

  // Each filter is a run of description|pattern pairs joined by "|".
  const char* openFilter =
      "Tutti i file (*.*)|*.*|Schemi (PxSche0*.pxs;PxGrSch*.*)|PxSche0*.pxs;PxGrSch*.*|"
      "Schemi di esempio (PxSche*.Esm)|PxSche*.Esm|Tutti gli schemi (*.pxs;PxGrSch*.*)|"
      "*.pxs;PxGrSch*.*|Gruppo di schemi (PxGrSch*.*)|PxGrSch*.*|Schemi (PxS7x*.*)|PxS7x*.*|"
      "Schemi (PxS8x*.*)|PxS8x*.*|Schemi (PxS9x*.*)|PxS9x*.*|Schemi (PxSAx*.*)|PxSAx*.*|"
      "Schemi (PxSBx*.*)|PxSBx*.*|Schemi (PxSCx*.*)|PxSCx*.*|Schemi (PxSDx*.*)|PxSDx*.*";
  const char* saveFilter =
      "Tutti i file (*.*)|*.*|Schemi (PxSche0*.pxs)|PxSche0*.pxs|Schemi di esempio "
      "(PxSche*.Esm)|PxSche*.Esm|Tutti gli schemi (PxS*.*)|PxS*.*|Schemi (PxS7x*.*)|PxS7x*.*|"
      "Schemi (PxS8x*.*)|PxS8x*.*|Schemi (PxS9x*.*)|PxS9x*.*|Schemi (PxSAx*.*)|PxSAx*.*|"
      "Schemi (PxSBx*.*)|PxSBx*.*|Schemi (PxSCx*.*)|PxSCx*.*|Schemi (PxSDx*.*)|PxSDx*.*";
  OpenFileDialog = {openFilter, 4, std::string(), "PxSche00.pxs", "Apri"};
  SaveFileDialog = {saveFilter, 2, std::string(), "PxSche00.pxs", "Salva con nome"};

  // F1: the highlighted menu item's page, else the first page (a dialog
  // answers F1 itself while it is modal).
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // Application-wide, so F1 reaches AnswerHelpKey while any of the program's windows is active,
  // not only this one.
  f1->setContext(Qt::ApplicationShortcut);
  connect(f1, &QShortcut::activated, this,
          [this] { AnswerHelpKey([this](int context) { ShowHelpContext(context); }); });
  // Runs last, once every menu item and button it switches off exists.
  FormCreate();
}

TFrm1P4::~TFrm1P4() {
  // FormDestroy may already have run from closeEvent; the flag stops the end log line and the
  // launcher start from happening twice.
  if (!destroyed_) FormDestroy();
  // Unregisters as host only when the registered host is this window.
  if (&Host() == this) RegisterHost(nullptr);
  if (g_frm1P4 == this) g_frm1P4 = nullptr;
}

void TFrm1P4::CreateMenus() {
  QMenuBar* bar = menuBar();
  MIFile = bar->addMenu("&File");
  MIFile->setObjectName("MIFile");
  // The menu's own action carries a number in its data, which AnswerHelpKey reads as a help page
  // when the action is highlighted.
  MIFile->menuAction()->setData(1);
  MIFile->menuAction()->setStatusTip("Comandi per la gestione dello schema");
  MIDirArchivi = Item(MIFile, "MIDirArchivi", "Car&tella archivi", 11,
                      "Seleziona la cartella degli archivi");
  MINuovo = Item(MIFile, "MINuovo", "&Nuovo", 12, "Crea un nuovo schema");
  MIApri = Item(MIFile, "MIApri", "&Apri", 1, "Apre uno schema esistente");
  MIChiudiSch = Item(MIFile, "MIChiudiSch", "&Chiudi", 0, "Chiude lo schema");
  // Ctrl+F4 triggers the close-grid item.
  MIChiudiSch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  MISalva = Item(MIFile, "MISalva", "&Salva", 1, "Salva lo schema corrente");
  MISalvaConNome = Item(MIFile, "MISalvaConNome", "Sa&lva con nome...", 1,
                        "Salva lo schema corrente con un nuovo nome");
  MIFile->addSeparator();
  MIStampa = Item(MIFile, "MIStampa", "&Stampa", 0, "");
  MIImpostaschema = Item(MIFile, "MIImpostaschema", "&Imposta schema...", 17,
                         "Modifica  le impostazioni dello schema");
  MIFile->addSeparator();
  // The stop command; it starts disabled and is turned on only by SetJobRunningCommands.
  MIChiudi = Item(MIFile, "MIChiudi", "&Termina elaboraz.", 1, "Chiude l'elaborazione in corso");
  MIEsci = Item(MIFile, "MIEsci", "&Esci", 1, "Esce dall'applicazione");

  MIModifica = bar->addMenu("&Modifica");
  MIModifica->setObjectName("MIModifica");
  MIModifica->menuAction()->setData(2);
  MIModifica->menuAction()->setStatusTip("Comandi per lo spostamento dello schema");
  MICopia = Item(MIModifica, "MICopia", "&Copia", 21, "Copia lo schema selezionato negli appunti");

  MIVisualizza = bar->addMenu("&Visualizza");
  MIVisualizza->setObjectName("MIVisualizza");
  MIVisualizza->menuAction()->setData(3);
  MIVisualizza->menuAction()->setStatusTip("Comandi per la visualizzazione delle finestre");
  MISchema = Item(MIVisualizza, "MISchema", "&Schema", 31, "Visualizza lo schema corrente");
  MIDatiIniz = Item(MIVisualizza, "MIDatiIniz", "&Dati Iniz.", 3,
                    "Visualizza i dati immessi dall'utente");
  MIDatiElab = Item(MIVisualizza, "MIDatiElab", "Dati &Elab.", 3,
                    "Visualizza i dati prodotti dall'elaborazione in corso");
  // Checkable, so the view items keep the ticked state that ChiudiFormElabPrec and AbilitaDatiElab
  // set.
  for (QAction* a : {MISchema, MIDatiIniz, MIDatiElab}) a->setCheckable(true);

  MIEsegui = bar->addMenu("&Esegui");
  MIEsegui->setObjectName("MIEsegui");
  MIEsegui->menuAction()->setData(4);
  MIEsegui->menuAction()->setStatusTip("Comandi per l'esecuzione ");
  MICreaArcSch1 = Item(MIEsegui, "MICreaArcSch1", "&Crea archivi per schema 1", 41,
                       "Crea gli archivi delle parole dello schema");
  MICreaArcSch2 = Item(MIEsegui, "MICreaArcSch2", "Crea &archivi per schema 2", 42,
                       "Crea gli archivi dello schema raggruppando i file delle parole troncate");
  MICreaArcSch3 = Item(MIEsegui, "MICreaArcSch3", "Crea archivi per schema 3", 43,
                       "Crea gli archivi dello schema secondo l'ordine delle righe.");
  MICreaArcParTronc = Item(MIEsegui, "MICreaArcParTronc", "Cr&ea Archivi parole troncate", 45,
                           "Data una lunghezza fissa si creano gli archivi troncando le parole dei file");
  MICreaIndArcSch = Item(MIEsegui, "MICreaIndArcSch", "Crea &indice archivi per schema", 44,
                         "Crea l'indice degli archivi dello schema");
  MIEsegui->addSeparator();
  MICercaParX1Def = Item(MIEsegui, "MICercaParX1Def", "Cerca parole per &1 definizione", 46,
                         "Cerca, per una sola definizione dello schema, le parole migliori ");
  MICercaParMigl2 = Item(MIEsegui, "MICercaParMigl2", "Cerca Parole &Migliori 2", 48,
                         "Cerca, per ogni definizione dello schema, le parole migliori");

  N1 = bar->addMenu("&?");
  N1->setObjectName("N1");
  N1->menuAction()->setStatusTip("Comandi per la visualizzazione della guida");
  Guidainlinea = Item(N1, "Guidainlinea", "&Guida in linea", 0, "Apre la guida");
  Informazionisu = Item(N1, "Informazionisu", "&Informazioni su...", 0,
                        "Mostra il nome e la versione del programma");

  ConnectSharedCommands();
  connect(MIChiudi, &QAction::triggered, this, [this] { MIChiudiClick(); });
  // The row-order commands are refreshed each time the Esegui menu opens, not only when the editor
  // reports a change.
  connect(MIEsegui, &QMenu::aboutToShow, this, [this] { MIEseguiClick(); });
  connect(MICreaArcSch1, &QAction::triggered, this, [this] { MICreaArcSch1Click(); });
  connect(MICreaArcSch2, &QAction::triggered, this, [this] { MICreaArcSch2Click(); });
  connect(MICreaArcSch3, &QAction::triggered, this, [this] { MICreaArcSch3Click(); });
  connect(MICreaArcParTronc, &QAction::triggered, this, [this] { MICreaArcParTroncClick(); });
  connect(MICreaIndArcSch, &QAction::triggered, this, [this] { MICreaIndArcSchClick(); });
  connect(MICercaParX1Def, &QAction::triggered, this, [this] { MICercaParX1DefClick(); });
  connect(MICercaParMigl2, &QAction::triggered, this, [this] { MICercaParMigl2Click(); });
  connect(Guidainlinea, &QAction::triggered, this, [this] { GuidainlineaClick(); });
  connect(Informazionisu, &QAction::triggered, this, [this] { InformazionisuClick(); });
}

void TFrm1P4::CreateToolButtons() {
  QStyle* st = style();
  SBDirArch = ToolButton(MIDirArchivi, "SBDirArch", "Cartella archivi",
                         st->standardIcon(QStyle::SP_DirIcon), true);
  SBNuovo = ToolButton(MINuovo, "SBNuovo", "Nuovo schema", st->standardIcon(QStyle::SP_FileIcon),
                       true);
  SBApri = ToolButton(MIApri, "SBApri", "Apri schema", st->standardIcon(QStyle::SP_DialogOpenButton),
                      true);
  SBSave = ToolButton(MISalva, "SBSave", "Salva schema",
                      st->standardIcon(QStyle::SP_DialogSaveButton), true);
  // The print button has no menu action, so its click calls MIStampaClick(false) itself.
  SBStampa = ToolButton(nullptr, "SBStampa", "Stampa Schema", LetterIcon("St"), true);
  connect(SBStampa, &QToolButton::clicked, this, [this] { MIStampaClick(false); });
  SBCopy = ToolButton(MICopia, "SBCopy", "Copia lo schema negli appunti", LetterIcon("Cp"), false);
  SBSchema = ToolButton(MISchema, "SBSchema", "Visualizza Schema", LetterIcon("#"), true);
  SBDatiElab = ToolButton(MIDatiElab, "SBDatiElab", "Visualizza i dati eleborati", LetterIcon("DE"),
                          true);
  SBCreaArcSch1 = ToolButton(MICreaArcSch1, "SBCreaArcSch1", "Crea archivi per schema 1.",
                             LetterIcon("1"), true);
  SBCreaArcSch2 = ToolButton(MICreaArcSch2, "SBCreaArcSch2",
                             "Crea archivi per schema 2 (piazza del cruciverba).", LetterIcon("2"),
                             true);
  SBCreaArcSch3 = ToolButton(MICreaArcSch3, "SBCreaArcSch3",
                             "Crea Archivi per Schema 3 (Righe Schema non Ordinate)",
                             LetterIcon("3"), true);
  SBCercaParX1Def = ToolButton(MICercaParX1Def, "SBCercaParX1Def",
                               "Permette di selezionare 1 parola da inserire nella piazza. ",
                               LetterIcon("P1"), true);
  SBChiudi = ToolButton(MIChiudi, "SBChiudi", "Chiudere l'elaborazione in corso",
                        st->standardIcon(QStyle::SP_BrowserStop), false);
  SBEsci = ToolButton(MIEsci, "SBEsci", "Tornare a Windows",
                      st->standardIcon(QStyle::SP_DialogCloseButton), false);

  QToolBar* bar = addToolBar("Comandi");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(22, 22));
  for (QToolButton* b : {SBDirArch, SBNuovo, SBApri, SBSave, SBStampa}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBCopy, SBSchema, SBDatiElab}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBCreaArcSch1, SBCreaArcSch2, SBCreaArcSch3, SBCercaParX1Def})
    bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBChiudi, SBEsci}) bar->addWidget(b);
  // The three schema buttons: at most one down (a job holds its own down).
  for (QToolButton* b : {SBCreaArcSch1, SBCreaArcSch2, SBCreaArcSch3})
    connect(b, &QToolButton::toggled, this, [this, b](bool down) {
      // Only a press matters: unchecking the other buttons fires toggled(false) for them, which
      // returns here, so the handler never recurses.
      if (!down) return;
      for (QToolButton* other : {SBCreaArcSch1, SBCreaArcSch2, SBCreaArcSch3})
        if (other != b) other->setChecked(false);
    });
}

void TFrm1P4::FormCreate() {
  // Start state: nothing to save, no job to stop, no data of a job yet.
  SetSaveEnabled(false);
  MIChiudi->setEnabled(false);
  SBChiudi->setEnabled(false);
  MIDatiElab->setEnabled(false);
  SBDatiElab->setEnabled(false);
  MICercaParMigl2->setEnabled(false);
  // Schema 3 follows the loaded grid's name and row order from the start.
  UpdateCreaArcSch3();
  // A bar of commands: as wide as its tool buttons need (at least the
  // original's 441 pixels), as high as its menu, buttons and status line.
  const int width = std::max(441, findChild<QToolBar*>("ToolBar1")->sizeHint().width() + 8);
  setMinimumWidth(279);
  // The width is the larger of 441 and the tool bar's hint plus 8: a hint of 500 gives 508, and a
  // hint of 420 gives 441.
  resize(width, 130);
  // The height is fixed at the layout's hint, so the window can be resized only sideways.
  setFixedHeight(sizeHint().height());
}

void TFrm1P4::FormShow() {
  TFrmSch* editor = FrmSch();
  // Without a usable grid every grid command goes off; with one, the schema view opens as if it
  // had been chosen from the menu.
  if (!editor || editor->FlgSchNotFound || editor->FlgSchEmpty) DisableGridCommands();
  else MISchemaClick();
  if (TDlgDirArch* d = DlgDirArch()) d->Inizializza();
  // The commands that need a row order follow the start grid's.
  ApplyRowOrderCommands();
  ApplyGridDialogFolder();
  P4().Prog = TProg::PxU97401_;
  if (editor) editor->TrovaPrimaCasVuota();
  // The start is logged here and the end in FormDestroy.
  AppendActivityLog("Parolix 4 - Inizio");
}

void TFrm1P4::FormDestroy() {
  // Set first, so that the destructor knows this cleanup has been done.
  destroyed_ = true;
  AppendActivityLog("Parolix 4 - Fine");
  // The launcher is started when it is installed beside the program.
  if (!FD().ProgramFolder.empty() &&
      FileExistsAnyCase(FD().ProgramFolder + "EXE/Parolix"))
    StartLauncher();
}

void TFrm1P4::closeEvent(QCloseEvent* e) {
  if (JobRunning()) {
    // Stop the job first; the window closes once it has unwound.
    GS().EngineState = 0;
    P4().FlgBreak = true;
    // closeAfterJob_ remembers that a close was asked for, while this close event itself is
    // refused.
    closeAfterJob_ = true;
    e->ignore();
    return;
  }
  TFrmSch* editor = FrmSch();
  // The editor is asked first; the user's unsaved grid changes are checked only when it lets its
  // sheet close, so a refusal by the editor skips that question.
  const bool kept = (editor && !editor->ChiudiTabSheet2()) || !UserGridChangesSettled(1);
  if (!kept) {
    // The user did not hold the close, so the stop flags are set as the stop command sets them.
    GS().EngineState = 0;
    P4().FlgBreak = true;
  }
  // The grid's archives are newer than their index: the program stays
  // until the index is made, whatever the answer on saving was.
  if (P4().GridIndexStale) {
    Beep();
    ShowNotice("Indice archivio non aggiornato!\n\rEseguire \"Crea Indice Archivi per Schema\"");
  }
  if (kept || P4().GridIndexStale) {
    e->ignore();
    return;
  }
  e->accept();
  // Cleanup runs while the window still exists; the quit below is queued with a zero delay, so it
  // runs only after this close event returns.
  FormDestroy();
  // The program ends with its main window, whatever else is shown.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TFrm1P4::changeEvent(QEvent* e) {
  // The minimized state is kept for MainWindowMinimized.
  if (e->type() == QEvent::WindowStateChange) StatoFrm1P4Minimized = isMinimized();
  QMainWindow::changeEvent(e);
}

// ---------------------------------------------------------------- enabling

void TFrm1P4::SetJobRunningCommands() {
  // Every command that could start a job, or load a grid or folder, goes off while a job runs;
  // print, save and copy are left as they are.
  for (QAction* a : {MIApri, MIDirArchivi, MINuovo, MICreaArcSch1, MICreaArcSch2, MICreaArcSch3,
                     MICreaIndArcSch, MICreaArcParTronc, MICercaParX1Def, MICercaParMigl2})
    a->setEnabled(false);
  // The Esegui menu title goes off too, so ApplyRowOrderCommands cannot turn the schema-3 or
  // search buttons on during the job.
  MIEsegui->menuAction()->setEnabled(false);
  for (QToolButton* b : {SBApri, SBDirArch, SBNuovo, SBCreaArcSch1, SBCreaArcSch2, SBCreaArcSch3,
                         SBCercaParX1Def, SBDatiElab})
    b->setEnabled(false);
  MIDatiElab->setChecked(false);
  // The stop item and button are on only from this call until SetJobIdleCommands.
  MIChiudi->setEnabled(true);
  SBChiudi->setEnabled(true);
}

void TFrm1P4::SetJobIdleCommands() {
  // MICreaArcSch3 and MICercaParX1Def are not in this list: ApplyRowOrderCommands below decides
  // them and their buttons from the row order.
  for (QAction* a : {MIApri, MIDirArchivi, MINuovo, MICreaArcSch1, MICreaArcSch2,
                     MICreaIndArcSch, MICreaArcParTronc, MICercaParMigl2, MIDatiElab})
    a->setEnabled(true);
  // Turned on before ApplyRowOrderCommands, which keeps the schema-3 and search buttons off while
  // this menu is off.
  MIEsegui->menuAction()->setEnabled(true);
  for (QToolButton* b : {SBApri, SBDirArch, SBNuovo, SBCreaArcSch1, SBCreaArcSch2, SBDatiElab})
    b->setEnabled(true);
  ApplyRowOrderCommands();
  MIChiudi->setEnabled(false);
  SBChiudi->setEnabled(false);
  RestoreApplication();
}

void TFrm1P4::DisableGridCommands() {
  for (QMenu* m : {MIModifica, MIVisualizza, MIEsegui}) m->menuAction()->setEnabled(false);
  // The buttons of the "Esegui" menu's jobs go off with the menu.
  for (QToolButton* b : {SBCercaParX1Def, SBSchema, SBCopy, SBDatiElab, SBCreaArcSch1, SBCreaArcSch2,
                         SBCreaArcSch3})
    b->setEnabled(false);
  // Open, New and the archive folder stay available, so that another grid can be loaded.
  for (QAction* a : {MISalva, MISalvaConNome, MIImpostaschema}) a->setEnabled(false);
}

void TFrm1P4::EnableGridCommands(bool showDataView) {
  // The Esegui menu must be on before ApplyRowOrderCommands, or the schema-3 and search buttons
  // would stay off.
  for (QMenu* m : {MIModifica, MIVisualizza, MIEsegui}) m->menuAction()->setEnabled(true);
  for (QToolButton* b : {SBSchema, SBCopy, SBCreaArcSch1, SBCreaArcSch2}) b->setEnabled(true);
  for (QAction* a : {MISalvaConNome, MIImpostaschema}) a->setEnabled(true);
  ApplyRowOrderCommands();
  // The Save item copies the Save button's current state.
  MISalva->setEnabled(SBSave->isEnabled());
  SBDatiElab->setEnabled(showDataView);
  MIDatiElab->setEnabled(showDataView);
}

void TFrm1P4::ApplyGridDialogFolder() {
  if (TFrmSch* editor = FrmSch()) {
    // Copied only when an editor exists; otherwise the dialogs keep their settings.
    OpenFileDialog.InitialDir = editor->InitialDir;
    OpenFileDialog.FilterIndex = editor->FilterIndex;
    SaveFileDialog.FilterIndex = editor->FilterIndex;
  }
}

void TFrm1P4::ChiudiFormElabPrec() {
  SBDatiElab->setChecked(false);
  // MIDatiElabClick is called with the item ticked and the button up, the same state that
  // AbilitaDatiElab leaves; afterwards both commands go off.
  MIDatiElab->setChecked(true);
  MIDatiElabClick();
  SBDatiElab->setEnabled(false);
  MIDatiElab->setEnabled(false);
}

void TFrm1P4::AbilitaDatiElab() {
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  MIDatiElab->setChecked(true);
  SBDatiElab->setChecked(false);
}

// ---------------------------------------------------------------- instance

// ---------------------------------------------------------------- other commands

void TFrm1P4::MIEseguiClick() { ApplyRowOrderCommands(); }

void TFrm1P4::MIChiudiClick() {
  // The stop command only clears EngineState and sets FlgBreak, and waits for nothing.
  GS().EngineState = 0;
  P4().FlgBreak = true;
}

void TFrm1P4::MIEsciClick() {
  // The editor can refuse to close its sheet, and then the program stays open.
  if (TFrmSch* editor = FrmSch(); editor && !editor->ChiudiTabSheet2()) return;
  close();
  // Cleared after close(), which closeEvent may itself have refused.
  GS().EngineState = 0;
}

std::string TFrm1P4::HelpUrl(int context) {
  // Every help context of this program resolves within "Pxhelp04.html" through HelpPageUrl.
  return HelpPageUrl("Pxhelp04.html", context);
}

void TFrm1P4::ShowHelpContext(int context) { ShowHelpUrl(HelpUrl(context)); }

void TFrm1P4::GuidainlineaClick() { ShowHelpContext(0); }

void TFrm1P4::InformazionisuClick() {
  // The about box is shown only when one exists.
  if (TAboutBox* box = AboutBox()) box->exec();
}

// ---------------------------------------------------------------- host

void TFrm1P4::SetBeepTimer(bool enabled) {
  // Once started, the timer repeats the beep every five seconds until it is stopped.
  if (enabled) Timer1->start();
  else Timer1->stop();
}

bool TFrm1P4::MainWindowMinimized() const { return StatoFrm1P4Minimized; }

// The editor reports every change of the row order: the search and schema 3
// follow the order as the "Esegui" menu sets them (whatever the editor asks).
void TFrm1P4::SetWordSearchEnabled(bool /*enabled*/) {
  // While a job runs, the commands keep the state SetJobRunningCommands gave them; the value
  // passed in is ignored.
  if (!JobRunning()) ApplyRowOrderCommands();
}

void TFrm1P4::EnableCreaArcSch3() {
  if (!JobRunning()) ApplyRowOrderCommands();
}

// The one-definition search needs the row order unchanged.
bool TFrm1P4::WordSearchAllowed() const { return !IsRowOrderChanged(GS().VORI); }

bool TFrm1P4::Schema3Allowed() const {
  const TFrmSch* editor = FrmSch();
  // The exact opposite of WordSearchAllowed, plus the grid name: reordered rows on "PxSche00.pxs"
  // allow schema 3 and forbid the search; reordered rows on another grid, or no editor, allow
  // neither; unchanged rows allow only the search.
  return IsRowOrderChanged(GS().VORI) && editor && editor->Caption() == "PxSche00.pxs";
}

void TFrm1P4::UpdateCreaArcSch3() {
  // Menu item and button alike: only "PxSche00.pxs" with its rows reordered.
  const bool on = Schema3Allowed();
  MICreaArcSch3->setEnabled(on);
  // The button also needs the Esegui menu on, so it stays off after DisableGridCommands.
  SBCreaArcSch3->setEnabled(on && MIEsegui->menuAction()->isEnabled());
}

void TFrm1P4::ApplyRowOrderCommands() {
  UpdateCreaArcSch3();
  const bool search = WordSearchAllowed();
  MICercaParX1Def->setEnabled(search);
  // No grid (the "Esegui" menu off): the button stays off with it.
  SBCercaParX1Def->setEnabled(search && MIEsegui->menuAction()->isEnabled());
}

}  // namespace px
