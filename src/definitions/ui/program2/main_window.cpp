/*
 * Builds program 2's main window and runs its life from creation to the end of the run. The
 * constructor makes the menus and tool buttons, the two file dialogs' settings and an
 * application-wide F1 key, then runs FormCreate; FormShow runs later and carries out the start-up
 * checks of the definitions folder and the archives. The enabling methods switch groups of
 * commands off and on around the jobs: DisableCommands and Abilita work as a pair, and the grid
 * commands follow whether a usable grid is loaded. closeEvent lets the program end only once the
 * definitions window, the grids and the archive index allow it, and then quits the whole
 * application.
 */
#include "definitions/ui/program2/main_window.h"

#include <cstdio>

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "archive_builder/ui/help_key.h"
#include "archive_query/archive_open.h"
#include "definitions/base_archive_files.h"
#include "definitions/grid_definitions.h"
#include "definitions/program2_state.h"
#include "definitions/ui/definitions_window.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/help_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/saved_definitions.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/silent_abort.h"
#include "grid/activity_log.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "platform/start_launcher.h"

namespace px {
namespace {

// Set by the constructor and cleared by the destructor, so Frm1P2() returns null before the window
// exists and after it is gone.
TFrm1P2* g_frm1P2 = nullptr;
constexpr char kCaption[] = "Frm1P2 - Parolix 2  -  2018 -";

}  // namespace

TFrm1P2* Frm1P2() { return g_frm1P2; }

TFrm1P2::TFrm1P2(QWidget* parent) : GridMainWindow(parent) {
  setObjectName("Frm1P2");
  setWindowTitle(kCaption);
  g_frm1P2 = this;
  CreateMenus();
  CreateToolButtons();
  StatusBar1 = statusBar();
  StatusBar1->setObjectName("StatusBar1");

  // Each filter is a run of "description|pattern" pairs; the open list has the group-of-grids
  // pattern the save list lacks.
  const char* openFilter =
      "Tutti i file (*.*)|*.*|Tutti gli schemi(*.pxs)|*.pxs|Schemi (PxSche0*.pxs;PxGrSch*.*)|"
      "PxSche0*.pxs;PxGrSch*.*|Schemi di esempio (PxSche*.Esm)|PxSche*.Esm|Tutti gli schemi "
      "(PxS*.*)|PxS*.*|Schemi da risolvere (PxR*.*)|PxR*.*|Gruppo di schemi (PxGrSch*.*)|"
      "PxGrSch*.*|Schemi (PxS7x*.*)|PxS7x*.*|Schemi (PxS8x*.*)|PxS8x*.*|Schemi (PxS9x*.*)|"
      "PxS9x*.*|Schemi (PxSAx*.*)|PxSAx*.*|Schemi (PxSBx*.*)|PxSBx*.*|Schemi (PxSCx*.*)|"
      "PxSCx*.*|Schemi (PxSDx*.*)|PxSDx*.*";
  const char* saveFilter =
      "Tutti i file (*.*)|*.*|Tutti gli schemi(*.pxs)|*.pxs|Schemi (PxSche0*.pxs)|PxSche0*.pxs|"
      "Schemi di esempio (PxSche*.Esm)|PxSche*.Esm|Tutti gli schemi (PxS*.*)|PxS*.*|Schemi da "
      "risolvere (PxR*.*)|PxR*.*|Schemi (PxS7x*.*)|PxS7x*.*|Schemi (PxS8x*.*)|PxS8x*.*|Schemi "
      "(PxS9x*.*)|PxS9x*.*|Schemi (PxSAx*.*)|PxSAx*.*|Schemi (PxSBx*.*)|PxSBx*.*|Schemi "
      "(PxSCx*.*)|PxSCx*.*|Schemi (PxSDx*.*)|PxSDx*.*";
  // Both dialogs start at filter index 2 with "PxSche00.pxs" proposed; ApplyFileDialogState later
  // overwrites the index, and the open dialog's folder, from the editor.
  OpenFileDialog = {openFilter, 2, std::string(), "PxSche00.pxs", "Apri"};
  SaveFileDialog = {saveFilter, 2, std::string(), "PxSche00.pxs", "Salva con nome"};

  // With the ApplicationShortcut context, F1 also works while another of the program's windows has
  // the focus; AnswerHelpKey decides the context and passes it to ShowHelpContext.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::ApplicationShortcut);
  connect(f1, &QShortcut::activated, this,
          [this] { AnswerHelpKey([this](int context) { ShowHelpContext(context); }); });
  // FormCreate comes last because it disables actions and tool buttons and measures the tool bar,
  // all of which the two Create calls above must already have made.
  FormCreate();
}

TFrm1P2::~TFrm1P2() {
  // The host is released only when it is still this window, so a host registered by another window
  // is left in place.
  if (&Host() == this) RegisterHost(nullptr);
  if (g_frm1P2 == this) g_frm1P2 = nullptr;
}

void TFrm1P2::CreateMenus() {
  QMenuBar* bar = menuBar();
  MIFile = bar->addMenu("&File");
  MIFile->setObjectName("MIFile");
  // Each top menu's action carries a number (1 to 4) as its data; the "&?" menu gets none.
  MIFile->menuAction()->setData(1);
  // The number given to each Item is the command's help context, the same numbering the note on
  // contexts 47 and 49 refers to.
  MIDirArchivi = Item(MIFile, "MIDirArchivi", "Car&tella Archivi", 11, "Cartella Archivi Parole");
  MINuovo = Item(MIFile, "MINuovo", "&Nuovo", 1, "Crea Nuovo Schema");
  MINuovo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  MIApri = Item(MIFile, "MIApri", "&Apri", 1, "Apri schema");
  MIApri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  MIChiudiSch = Item(MIFile, "MIChiudiSch", "&Chiudi", 1, "Chiude lo schema");
  MIChiudiSch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  MISalva = Item(MIFile, "MISalva", "&Salva", 1, "Salva schema");
  MISalva->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  MISalvaConNome = Item(MIFile, "MISalvaConNome", "Sa&lva con nome...", 1,
                        "Salva lo schema con un nuovo nome");
  MIFile->addSeparator();
  MIStampa = Item(MIFile, "MIStampa", "Sta&mpa", 1, "Stampa");
  MIImpostaschema = Item(MIFile, "MIImpostaschema", "&Imposta schema...", 16,
                         "Modifica le impostazioni dello schema");
  MIFile->addSeparator();
  MIEsci = Item(MIFile, "MIEsci", "&Esci", 1, "Tornare a Windows");

  MIModifica = bar->addMenu("Modifica");
  MIModifica->setObjectName("MIModifica");
  MIModifica->menuAction()->setData(2);
  MICopia = Item(MIModifica, "MICopia", "&Copia", 21, "Copia lo Schema negli Appunti");

  MIVisualizza = bar->addMenu("Visualizza");
  MIVisualizza->setObjectName("MIVisualizza");
  MIVisualizza->menuAction()->setData(3);
  MISchema = Item(MIVisualizza, "MISchema", "&Schema", 3, "Visualizza Schema");
  MIDatiIniz = Item(MIVisualizza, "MIDatiIniz", "&Dati Iniz.", 3, "Visualizza i dati iniziali");
  MIDatiElab = Item(MIVisualizza, "MIDatiElab", "Dati &Elab.", 3, "Visualizza i Dati Eleborati");
  // Only the three view items are checkable, so their checked state can show which view is on
  // screen; ChiudiFormElabPrec and the chain steps set it by hand.
  for (QAction* a : {MISchema, MIDatiIniz, MIDatiElab}) a->setCheckable(true);

  MIEsegui = bar->addMenu("Esegui");
  MIEsegui->setObjectName("MIEsegui");
  MIEsegui->menuAction()->setData(4);
  MICercaDefParSchema = Item(MIEsegui, "MICercaDefParSchema", "&Cerca Definizioni Parole Schema",
                             41, "Cerca le definizioni delle parole dello schema");
  MIVisualSchePiuDef = Item(MIEsegui, "MIVisualSchePiuDef", "&Visualizza Schema e Definizioni", 42,
                            "Visualizza Schema e Definizioni");
  MIEsegui->addSeparator();
  MICercaParoleInArchivio = Item(MIEsegui, "MICercaParoleInArchivio", "C&erca Parole in Archivio",
                                 461, "Cerca Parole in Archivio");
  MICercaParoleInArchivio->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  MIInserisciParInArchDaLista = Item(MIEsegui, "MIInserisciParInArchDaLista",
                                     "&Inserisci Parole in Archivio", 44,
                                     "Inserisci Parole in Archivio");
  MIInserisciParInArchDaLista->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  MICancellaParInArchDaLista = Item(MIEsegui, "MICancellaParInArchDaLista",
                                    "C&ancella Parole in Archivio", 45,
                                    "Cancella Parole in Archivio");
  MICancellaParInArchDaLista->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  MIEsegui->addSeparator();
  // Help contexts 47 and 49 open the page of the definitions window they show.
  MICercaParEDefinInArch = Item(MIEsegui, "MICercaParEDefinInArch", "Cerca &Definizioni in Archivio",
                                47, "Cerca Definizioni in Archivio");
  MIInserisciParEDefinInArch = Item(MIEsegui, "MIInserisciParEDefinInArch",
                                    "I&nserisci Definizioni in &Archivio", 48,
                                    "Inserisci Definizioni in Archivio");
  MICancellaParEDefinInArch = Item(MIEsegui, "MICancellaParEDefinInArch",
                                   "Ca&ncella Definizioni in Archivio", 49,
                                   "Cancella Definizioni in Archivio");
  MIEsegui->addSeparator();
  MIAggiornaIndiceArchivio = Item(MIEsegui, "MIAggiornaIndiceArchivio", "Aggi&orna Indice Archivio",
                                  410, "Aggiorna Indice Archivio");
  MIEsegui->addSeparator();
  MIRisolviSchema = Item(MIEsegui, "MIRisolviSchema", "Ri&solvi schema", 411, "Risolvi schema");

  N1 = bar->addMenu("&?");
  N1->setObjectName("N1");
  Guidainlinea = Item(N1, "Guidainlinea", "&Guida in linea", 0, "Apre la guida");
  InformazioniSu = Item(N1, "InformazioniSu", "&Informazioni su....", 0,
                        "Mostra il nome e la versione del programma");

  // The commands shared with the other grid programs are connected there; only program 2's own
  // jobs, help and about box are connected here.
  ConnectSharedCommands();
  connect(MICercaDefParSchema, &QAction::triggered, this, [this] { MICercaDefParSchemaClick(); });
  connect(MICercaParEDefinInArch, &QAction::triggered, this,
          [this] { DefinitionsArchiveCommand(DefinitionsMode::Search); });
  connect(MIInserisciParEDefinInArch, &QAction::triggered, this,
          [this] { DefinitionsArchiveCommand(DefinitionsMode::InsertRecords); });
  connect(MICancellaParEDefinInArch, &QAction::triggered, this,
          [this] { DefinitionsArchiveCommand(DefinitionsMode::DeleteRecords); });
  connect(MIInserisciParInArchDaLista, &QAction::triggered, this,
          [this] { MIInserisciParInArchDaListaClick(); });
  connect(MICancellaParInArchDaLista, &QAction::triggered, this,
          [this] { MICancellaParInArchDaListaClick(); });
  connect(MIAggiornaIndiceArchivio, &QAction::triggered, this, [this] { MIAggiornaIndiceArchivioClick(); });
  connect(MIVisualSchePiuDef, &QAction::triggered, this, [this] { VisualizzaSchemaEDefinClick(); });
  connect(MIRisolviSchema, &QAction::triggered, this, [this] { MIRisolviSchemaClick(); });
  connect(MICercaParoleInArchivio, &QAction::triggered, this,
          [this] { MICercaParoleInArchivioClick(); });
  connect(Guidainlinea, &QAction::triggered, this, [this] { GuidainlineaClick(); });
  connect(InformazioniSu, &QAction::triggered, this, [this] { InformazioniSuClick(); });
}

void TFrm1P2::CreateToolButtons() {
  QStyle* st = style();
  SBDirArch = ToolButton(MIDirArchivi, "SBDirArch", "Cartella Archivi Parole",
                         st->standardIcon(QStyle::SP_DirIcon), true);
  SBNuovo = ToolButton(MINuovo, "SBNuovo", "Crea Nuovo Schema", st->standardIcon(QStyle::SP_FileIcon),
                       true);
  SBApri = ToolButton(MIApri, "SBApri", "Apri schema", st->standardIcon(QStyle::SP_DialogOpenButton),
                      true);
  SBSave = ToolButton(MISalva, "SBSave", "Salva schema",
                      st->standardIcon(QStyle::SP_DialogSaveButton), true);
  // The print button has no action behind it: it calls MIStampaClick(false) directly, so it prints
  // without a dialog, unlike the menu item.
  SBStampa = ToolButton(nullptr, "SBStampa", "Stampa", LetterIcon("St"), true);
  connect(SBStampa, &QToolButton::clicked, this, [this] { MIStampaClick(false); });
  SBCopy = ToolButton(MICopia, "SBCopy", "Copia lo Schema negli Appunti", LetterIcon("Cp"), false);
  SBSchema = ToolButton(MISchema, "SBSchema", "Visualizza Schema", LetterIcon("#"), true);
  SBDatiElab = ToolButton(MIDatiElab, "SBDatiElab", "Visualizza i Dati Eleborati", LetterIcon("DE"),
                          true);
  SBCercaDefParSch = ToolButton(MICercaDefParSchema, "SBCercaDefParSch",
                                "Cerca Definizioni Parole Schema", LetterIcon("CD"), true);
  SBVisualSchePiuDef = ToolButton(MIVisualSchePiuDef, "SBVisualSchePiuDef",
                                  "Visualizza Schema e Definizioni", LetterIcon("SD"), true);
  SBCercaParInArc = ToolButton(MICercaParoleInArchivio, "SBCercaParInArc", "Cerca Parole in Archivio",
                               LetterIcon("?"), true);
  SBInsParInArc = ToolButton(MIInserisciParInArchDaLista, "SBInsParInArc",
                             "Inserisci Parole in Archivio", LetterIcon("+"), true);
  SBCancParInArc = ToolButton(MICancellaParInArchDaLista, "SBCancParInArc",
                              "Cancella Parole in Archivio", LetterIcon("-"), true);
  SBEsci = ToolButton(MIEsci, "SBEsci", "Tornare a Windows",
                      st->standardIcon(QStyle::SP_DialogCloseButton), false);

  QToolBar* bar = addToolBar("Comandi");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFloatable(false);
  // The bar is fixed in place, and its width decides the window's width in FormCreate.
  bar->setIconSize(QSize(22, 22));
  for (QToolButton* b : {SBDirArch, SBNuovo, SBApri, SBSave, SBStampa}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBCopy, SBSchema, SBDatiElab}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBCercaDefParSch, SBVisualSchePiuDef, SBCercaParInArc, SBInsParInArc,
                         SBCancParInArc})
    bar->addWidget(b);
  bar->addSeparator();
  bar->addWidget(SBEsci);
}

void TFrm1P2::FormCreate() {
  // The definitions in work left by the previous run go.
  std::remove(GridDefinitionsTempFile().c_str());
  SetSaveEnabled(false);
  MIStampa->setEnabled(false);
  SBStampa->setEnabled(false);
  MIDatiElab->setEnabled(false);
  SBDatiElab->setEnabled(false);
  MIVisualSchePiuDef->setEnabled(false);
  SBVisualSchePiuDef->setEnabled(false);
  // The window is at least as wide as the tool bar plus 8 pixels and never below 412: a bar hint
  // of 500 gives 508, one of 300 gives 412. This relies on CreateToolButtons having named the bar
  // "ToolBar1"; without it findChild would return null.
  const int width = std::max(412, findChild<QToolBar*>("ToolBar1")->sizeHint().width() + 8);
  setMinimumWidth(322);
  resize(width, 130);
  // Only the width can be changed by the user; the height stays that of the menu bar, tool bar and
  // status bar.
  setFixedHeight(sizeHint().height());
}

void TFrm1P2::FormShow() {
  TFrmSch* editor = FrmSch();
  // With no editor or with a grid not found or empty, the menus and buttons that act on a grid
  // stay off; otherwise the grid view is shown and the lock follows the kind of grid.
  if (!editor || editor->FlgSchNotFound || editor->FlgSchEmpty) {
    DisableGridCommands();
  } else {
    MISchemaClick();
    LockFollowsGrid();
  }
  if (TDlgDirArch* d = DlgDirArch()) d->Inizializza();
  // What kills left half-written in the definitions folder and beside the
  // archives' flags.
  RemoveKilledDefinitionsWrites(SavedDefinitionsFolder());
  RemoveKilledLengthFlagsWrites(BaseArchiveFoldersOf(FD()));
  // The index check needs the leftovers above already removed and the archive folder dialog
  // initialised, since it reads the archives' flags and may offer to finish an unfinished word
  // list.
  CheckArchiveIndexAtStart();
  ApplyFileDialogState();
  // Prog is compared against later (for instance by a chain's beginStep) to decide whether the
  // previous job's windows must close first.
  P2().Prog = TProg::PxU97401_;
  AppendActivityLog("Parolix 2 - Inizio");
}

namespace {

// A flags file that cannot be read holds no one: the index steps would
// fail on it too.
bool BaseIndexStaleOnDisk() {
  try {
    // Any stale length counts: a result of zero means the index matches the archives.
    return StaleBaseIndexLength(FD().AcrossArchiveFolder) > 0;
  } catch (const EInOutError&) {
    return false;
  }
}

}  // namespace

void TFrm1P2::closeEvent(QCloseEvent* e) {
  // The definitions window on screen keeps its own rule of "&Chiudi": a
  // new record's placeholder is never left as the word's definition.
  if (FrmDBP2 && FrmDBP2->isVisible() && !FrmDBP2->MayLeave()) {
    e->ignore();
    return;
  }
  // The grid of the archives beside the user's goes first; then the user's
  // grid is asked about by its own name.
  TFrmSch* editor = FrmSch();
  // The editor's second sheet is asked first; when it refuses, UserGridChangesSettled is not
  // called at all because of the short-circuit.
  if ((editor && !editor->ChiudiTabSheet2()) || !UserGridChangesSettled(1)) {
    e->ignore();
    return;
  }
  // A running archive chain stops at its next check, since ChainJob's stopRequested tests for
  // zero; this happens before the index check, so it holds even if the close is then refused.
  GS().EngineState = 0;
  // The flags on disk say it, not the program's copy: the base may have
  // been made anew (or its index updated) by another program meanwhile.
  P2().Archives.ArchiveIndexStale = BaseIndexStaleOnDisk();
  if (P2().Archives.ArchiveIndexStale) {
    // The other programs would read the archives through a stale index: the
    // program stays until "Aggiorna Indice Archivio" has run.
    Beep();
    ShowNotice("Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio\"");
    e->ignore();
    return;
  }
  e->accept();
  // The flag keeps the shutdown, the launcher and the end log line to one time only, even if a
  // later close event is accepted again.
  if (!destroyed_) {
    destroyed_ = true;
    // The end-of-run backup and its boxes come before the launcher, which
    // would otherwise open over them.
    if (FrmDBP2) FrmDBP2->Shutdown();
    // The launcher starts only when the program folder is known and holds EXE/Parolix, whatever
    // the case of its letters.
    if (!FD().ProgramFolder.empty() && FileExistsAnyCase(FD().ProgramFolder + "EXE/Parolix"))
      StartLauncher();
    AppendActivityLog("Parolix 2 - Fine");
  }
  // The program ends with its main window, whatever else is shown.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TFrm1P2::changeEvent(QEvent* e) {
  // The flag is kept in step with every state change, so MainWindowMinimized can answer without
  // asking the window.
  if (e->type() == QEvent::WindowStateChange) StatoFrm1P2Minimized = isMinimized();
  QMainWindow::changeEvent(e);
}

// ---------------------------------------------------------------- enabling

void TFrm1P2::DisableCommands() {
  // The button's state is saved before it is switched off, so that Abilita can put it back as it
  // was instead of turning it on; an Abilita with no DisableCommands before it restores the last
  // saved state, false at start.
  SBVisualSchePiuDefEraAbilit = SBVisualSchePiuDef->isEnabled();
  for (QAction* a : {MIApri, MIDirArchivi, MINuovo, MICercaDefParSchema, MIVisualSchePiuDef,
                     MIInserisciParInArchDaLista, MICancellaParInArchDaLista,
                     MICercaParoleInArchivio, MICercaParEDefinInArch, MIInserisciParEDefinInArch,
                     MICancellaParEDefinInArch, MIAggiornaIndiceArchivio})
    a->setEnabled(false);
  // The whole "Esegui" menu goes off as well, not just its items, so it cannot be opened during a
  // job.
  MIEsegui->menuAction()->setEnabled(false);
  for (QToolButton* b : {SBApri, SBDirArch, SBCercaDefParSch, SBVisualSchePiuDef, SBNuovo,
                         SBCercaParInArc, SBInsParInArc, SBCancParInArc})
    b->setEnabled(false);
}

void TFrm1P2::Abilita() {
  for (QAction* a : {MIApri, MIDirArchivi, MINuovo, MICercaDefParSchema, MIVisualSchePiuDef,
                     MIInserisciParInArchDaLista, MICancellaParInArchDaLista,
                     MICercaParoleInArchivio, MICercaParEDefinInArch, MIInserisciParEDefinInArch,
                     MICancellaParEDefinInArch, MIAggiornaIndiceArchivio})
    a->setEnabled(true);
  MIEsegui->menuAction()->setEnabled(true);
  for (QToolButton* b : {SBApri, SBDirArch, SBCercaDefParSch, SBNuovo, SBCercaParInArc,
                         SBInsParInArc, SBCancParInArc})
    b->setEnabled(true);
  // This button is left out of the loop above and gets back only the state saved by
  // DisableCommands.
  SBVisualSchePiuDef->setEnabled(SBVisualSchePiuDefEraAbilit);
}

void TFrm1P2::DisableGridCommands() {
  // Turning off a menu's action makes its whole menu unreachable, whatever state its own items are
  // in.
  for (QMenu* m : {MIModifica, MIVisualizza, MIEsegui}) m->menuAction()->setEnabled(false);
  for (QToolButton* b : {SBCercaDefParSch, SBVisualSchePiuDef, SBSchema, SBCopy})
    b->setEnabled(false);
  for (QAction* a : {MISalva, MISalvaConNome, MIImpostaschema}) a->setEnabled(false);
}

void TFrm1P2::EnableGridCommands(bool showDataView) {
  for (QMenu* m : {MIModifica, MIVisualizza, MIEsegui}) m->menuAction()->setEnabled(true);
  for (QToolButton* b : {SBCercaDefParSch, SBSchema, SBCopy}) b->setEnabled(true);
  for (QAction* a : {MISalva, MISalvaConNome, MIImpostaschema}) a->setEnabled(true);
  // The "Dati Elab." button is turned on only on request, and "Visualizza Schema e Definizioni"
  // not at all: those follow their own jobs.
  if (showDataView) SBDatiElab->setEnabled(true);
}

void TFrm1P2::ChiudiFormElabPrec() {
  // The handler runs with the menu item checked and the button unchecked; both are then disabled,
  // so the data view stays shut until a job turns them on again, as the chain steps and the
  // word-list commands do.
  SBDatiElab->setChecked(false);
  MIDatiElab->setChecked(true);
  MIDatiElabClick();
  SBDatiElab->setEnabled(false);
  MIDatiElab->setEnabled(false);
}

void TFrm1P2::ApplyFileDialogState() {
  if (TFrmSch* editor = FrmSch()) {
    // The save dialog takes only the filter index, so its folder stays as it was.
    OpenFileDialog.InitialDir = editor->InitialDir;
    OpenFileDialog.FilterIndex = editor->FilterIndex;
    SaveFileDialog.FilterIndex = editor->FilterIndex;
  }
}

// ---------------------------------------------------------------- instance

// ---------------------------------------------------------------- other commands

void TFrm1P2::MIEsciClick() {
  // The editor's second sheet is asked here first; close() then goes through closeEvent and all of
  // its checks.
  if (TFrmSch* editor = FrmSch(); editor && !editor->ChiudiTabSheet2()) return;
  close();
}

std::string TFrm1P2::HelpUrl(int context) {
  // Every context points into the same page, "Pxhelp02.html", at that context's anchor; context 0
  // is the general help.
  return HelpPageUrl("Pxhelp02.html", context);
}

void TFrm1P2::ShowHelpContext(int context) { ShowHelpUrl(HelpUrl(context)); }

void TFrm1P2::GuidainlineaClick() { ShowHelpContext(0); }

void TFrm1P2::InformazioniSuClick() {
  // With no about box available the command does nothing.
  if (TAboutBox* box = AboutBox()) box->exec();
}

// ---------------------------------------------------------------- host

bool TFrm1P2::MainWindowMinimized() const { return StatoFrm1P2Minimized; }

}  // namespace px
