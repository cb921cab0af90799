/*
 * TFrm1P1 is program 1's main window: it builds the menus and tool bar, ties each item to its
 * handler, and switches groups of commands on and off as grids open and jobs run. Three flags
 * decide the writing commands together in ApplyWriteCommands: runGoing_ (a job is running),
 * saveWanted_ (the grid has changed) and gridOpen_. RunJob wraps every job between
 * DisableRunCommands and EnableRunCommands and counts nested jobs in jobDepth_. A close asked for
 * during a job sets the stop flags and is repeated once the outermost job has unwound. The host
 * methods at the end pass the engine's reports on to the statistics window, Frm5P1.
 */
#include "filling/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "archive_builder/ui/help_key.h"
#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_query/ui/word_search_context.h"
#include "filling/fixed_grid_engine.h"
#include "filling/program1_state.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/activity_log.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/settings_file.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/help_window.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/application_title.h"
#include "platform/process.h"
#include "platform/silent_abort.h"
#include "platform/start_launcher.h"

namespace px {
namespace {

// The window last constructed, returned by Frm1P1(); the destructor clears it only while it still
// points here.
TFrm1P1* g_frm1P1 = nullptr;
// The plain title, also set again by ShowCaptionWithoutShare.
constexpr char kCaption[] = "Frm1P1 - Parolix 1  -  2018  -";

}  // namespace

TFrm1P1* Frm1P1() { return g_frm1P1; }

// FormCreate must come last: it disables items made by CreateMenus and reads the size hint of
// "ToolBar1", which only exists once CreateToolButtons has run.
TFrm1P1::TFrm1P1(QWidget* parent) : GridMainWindow(parent) {
  setObjectName("Frm1P1");
  setWindowTitle(kCaption);
  g_frm1P1 = this;
  Engine = std::make_unique<TCls1>();
  CreateMenus();
  CreateToolButtons();
  StatusBar1 = statusBar();
  StatusBar1->setObjectName("StatusBar1");
  // Status tips are shown in this label, which stretches across the bar (factor 1) and is two text
  // lines tall, so long hints wrap instead of being cut off.
  HintLine = new QLabel(StatusBar1);
  HintLine->setObjectName("HintLine");
  HintLine->setWordWrap(true);
  HintLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  HintLine->setContentsMargins(4, 0, 4, 0);
  HintLine->setMinimumHeight(2 * HintLine->fontMetrics().lineSpacing());
  StatusBar1->addWidget(HintLine, 1);
  // Timer1 beeps every 5 seconds while SetBeepTimer(true) has started it. Timer2 redraws the grid
  // editor once a second, but only while the editor exists, is visible and is not minimized.
  Timer1 = new QTimer(this);
  Timer1->setInterval(5000);
  connect(Timer1, &QTimer::timeout, this, [] { Beep(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, [] {
    if (TFrmSch* e = FrmSch(); e && e->isVisible() && !e->IsMinimized()) e->VisualizzaSchema();
  });

  // Each filter is a list of description|pattern pairs joined by "|". The open and save dialogs
  // differ only in their lists, their starting filter index, and the caption.
  const char* openFilter =
      "Tutti i file (*.*)|*.*|File di testo (*.Txt)|*.Txt|"
      "Schemi (PxSche0*.pxs;PxGrSch*.*)|PxSche0*.pxs;PxGrSch*.*|"
      "Schemi di esempio (PxSche*.Esm)|PxSche*.Esm|Tutti gli schemi (*.pxs;PxGrSch*.*)|"
      "*.pxs;PxGrSch*.*|Gruppo di schemi (PxGrSch*.*)|PxGrSch*.*|"
      "Schemi (PxS7x*.Txt)|PxS7x*.Txt|Schemi (PxS8x*.Txt)|PxS8x*.Txt|"
      "Schemi (PxS9x*.Txt)|PxS9x*.Txt|Schemi (PxSAx*.Txt)|PxSAx*.Txt|"
      "Schemi (PxSBx*.Txt)|PxSBx*.Txt|Schemi (PxSCx*.Txt)|PxSCx*.Txt|"
      "Schemi (PxSDx*.Txt)|PxSDx*.Txt";
  const char* saveFilter =
      "Tutti i file (*.*)|*.*|Tutti gli schemi (PxS*.*)|PxS*.*|"
      "Schemi (PxSche0*.pxs)|PxSche0*.pxs|Schemi di esempio (PxSche*.Esm)|PxSche*.Esm|"
      "Schemi (PxS7x*.Txt)|PxS7x*.Txt|Schemi (PxS8x*.Txt)|PxS8x*.Txt|"
      "Schemi (PxS9x*.Txt)|PxS9x*.Txt|Schemi (PxSAx*.Txt)|PxSAx*.Txt|"
      "Schemi (PxSBx*.Txt)|PxSBx*.Txt|Schemi (PxSCx*.Txt)|PxSCx*.Txt|"
      "Schemi (PxSDx*.Txt)|PxSDx*.Txt";
  // The starting folder stays empty until SyncFileDialogsWithGrid copies in the editor's folder.
  OpenFileDialog = {openFilter, 5, std::string(), "PxSche00.pxs", "Apri"};
  SaveFileDialog = {saveFilter, 2, std::string(), "PxSche00.pxs", "Salva con nome"};

  // F1: the highlighted menu item's page, else the first page (a dialog
  // answers F1 itself while it is modal).
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // With an application-wide context, F1 answers in any window of the program, not only while the
  // main window has focus.
  f1->setContext(Qt::ApplicationShortcut);
  connect(f1, &QShortcut::activated, this,
          [this] { AnswerHelpKey([this](int context) { ShowHelpContext(context); }); });
  FormCreate();
}

// FormDestroy may already have run from closeEvent; destroyed_ keeps the "Fine" log line and the
// launcher start to a single time. The host is unregistered only if this window is still the
// registered one.
TFrm1P1::~TFrm1P1() {
  if (!destroyed_) FormDestroy();
  if (&Host() == this) RegisterHost(nullptr);
  if (g_frm1P1 == this) g_frm1P1 = nullptr;
}

void TFrm1P1::CreateMenus() {
  QMenuBar* bar = menuBar();
  MIFile = bar->addMenu("&File");
  MIFile->setObjectName("MIFile");
  // Each top menu stores a number as its data, as the items do in Item's fourth argument; F1 looks
  // up that number while the item is highlighted.
  MIFile->menuAction()->setData(1);
  MIFile->menuAction()->setStatusTip("Comandi per la gestione dello schema");
  MIDirArchivi = Item(MIFile, "MIDirArchivi", "Car&tella archivi", 11,
                                "Seleziona la cartella degli archivi");
  MINuovo = Item(MIFile, "MINuovo", "&Nuovo", 12, "Crea un nuovo schema");
  MINuovo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  MIApri = Item(MIFile, "MIApri", "&Apri", 1, "Apre uno schema esistente");
  MIApri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  MIChiudiSch = Item(MIFile, "MIChiudiSch", "&Chiudi", 0, "Chiude lo schema");
  MIChiudiSch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  MISalva = Item(MIFile, "MISalva", "&Salva", 1, "Salva lo schema corrente");
  MISalva->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  MISalvaConNome = Item(MIFile, "MISalvaConNome", "Sa&lva con nome...", 1,
                                  "Salva lo schema corrente con un nuovo nome");
  MISalvaConNome->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  MIFile->addSeparator();
  MIStampa = Item(MIFile, "MIStampa", "Sta&mpa", 1, "Stampa lo schema");
  MIRotazione = MIFile->addMenu("&Rotazione");
  MIRotazione->setObjectName("MIRotazione");
  MIRotazione->menuAction()->setData(18);
  MIRotazione->menuAction()->setStatusTip("Ruota o ribalta lo schema");
  MIN90PianoOrario = Item(MIRotazione, "MIN90PianoOrario", "90° &Piano(Orario)", 18,
                                    "Ruota lo schema di 90° in senso orario");
  MIN90PianoAntiorario = Item(MIRotazione, "MIN90PianoAntiorario",
                                        "90° Pi&ano(Antiorario)", 18,
                                        "Ruota lo schema di 90° in senso antiorario");
  MIN90Piano180AsseY = Item(MIRotazione, "MIN90Piano180AsseY",
                                      "90° Pia&no(Orario) + 180° Asse Y", 18,
                                      "Ruota lo schema di 90° e lo ribalta sull'asse Y");
  MIN180AsseX = Item(MIRotazione, "MIN180AsseX", "180° Asse &X", 18,
                               "Ribalta lo schema sull'asse X");
  MIN180AsseY = Item(MIRotazione, "MIN180AsseY", "180° Asse &Y", 18,
                               "Ribalta lo schema sull'asse Y");
  MIN180AsseX180AsseY = Item(MIRotazione, "MIN180AsseX180AsseY",
                                       "180° &Asse X + 180° Asse Y", 18,
                                       "Ribalta lo schema sui due assi");
  MIImpostaschema = Item(MIFile, "MIImpostaschema", "&Imposta schema...", 19,
                                   "Modifica  le impostazioni dello schema");
  MIFile->addSeparator();
  MIChiudi = Item(MIFile, "MIChiudi", "&Termina elaboraz.", 1,
                            "Chiude l'elaborazione in corso");
  MIEsci = Item(MIFile, "MIEsci", "&Esci", 1, "Esce dall'applicazione");

  MIModifica = bar->addMenu("&Modifica");
  MIModifica->setObjectName("MIModifica");
  MIModifica->menuAction()->setData(2);
  MIModifica->menuAction()->setStatusTip("Comandi per lo spostamento dello schema");
  MICopia = Item(MIModifica, "MICopia", "&Copia", 21,
                           "Copia lo schema selezionato negli appunti");

  MIVisualizza = bar->addMenu("&Visualizza");
  MIVisualizza->setObjectName("MIVisualizza");
  MIVisualizza->menuAction()->setData(3);
  MIVisualizza->menuAction()->setStatusTip("Comandi per la visualizzazione delle finestre");
  MISchema = Item(MIVisualizza, "MISchema", "&Schema", 31, "Visualizza lo schema corrente");
  MIDatiIniz = Item(MIVisualizza, "MIDatiIniz", "&Dati Iniz", 3,
                              "Visualizza i dati iniziali dell'elaborazione");
  MIMatrLet = Item(MIVisualizza, "MIMatrLet", "&MatrLet", 3,
                             "Visualizza la matrice delle lettere");
  MIDatiElab = Item(MIVisualizza, "MIDatiElab", "Dati &Elab.", 3,
                              "Visualizza i dati prodotti dall'elaborazione in corso");
  MISchemaSucc = Item(MIVisualizza, "MISchemaSucc", "S&chema Succ.", 35,
                                "Passa allo schema successivo");
  // These four items are checkable, so the menu shows whether their windows are shown.
  for (QAction* a : {MISchema, MIDatiIniz, MIMatrLet, MIDatiElab}) a->setCheckable(true);

  MIEsegui = bar->addMenu("&Esegui");
  MIEsegui->setObjectName("MIEsegui");
  MIEsegui->menuAction()->setData(4);
  MIEsegui->menuAction()->setStatusTip("Comandi per l'esecuzione ");
  MIElabSchemaFisso = Item(MIEsegui, "MIElabSchemaFisso", "&Elabora Schema fisso", 41,
                                     "Riempie lo schema con le parole degli archivi");
  MIElaboraSchemaLibero = Item(MIEsegui, "MIElaboraSchemaLibero",
                                         "&Elabora Schema libero", 42,
                                         "Sostituisce le parole troncate con parole intere");
  MIEsegui->addSeparator();
  MICercaParX1Def = Item(MIEsegui, "MICercaParX1Def", "Cerca parole per &1 definizione",
                                   46, "Cerca, per una sola definizione dello schema, le parole migliori");
  MICercaParXNDef = Item(MIEsegui, "MICercaParXNDef", "Cerca parole per &n definizioni ",
                                   47, "Cerca le parole per più definizioni dello schema");

  N1 = bar->addMenu("&?");
  N1->setObjectName("N1");
  N1->menuAction()->setStatusTip("Comandi per la visualizzazione della guida");
  Guidainlinea = Item(N1, "Guidainlinea", "&Guida in linea", 0, "Apre la guida");
  Informazionisu = Item(N1, "Informazionisu", "&Informazioni su...", 0,
                                  "Mostra il nome e la versione del programma");

  ConnectSharedCommands();
  // Each rotation item passes its own one-character code to RotateGrid; this table is the only
  // place the codes are paired with the items.
  const std::pair<QAction*, char> turns[] = {{MIN180AsseX, '1'},         {MIN180AsseY, '2'},
                                             {MIN180AsseX180AsseY, '3'}, {MIN90Piano180AsseY, '4'},
                                             {MIN90PianoOrario, '6'},    {MIN90PianoAntiorario, '7'}};
  // The lambda captures `code = code` because a structured binding cannot be captured by name
  // before C++20.
  for (const auto& [item, code] : turns)
    connect(item, &QAction::triggered, this, [this, code = code] { RotateGrid(code); });
  connect(MIChiudi, &QAction::triggered, this, [this] { MIChiudiClick(); });
  ConnectCheckable(MIMatrLet, [this] { MIMatrLetClick(); });
  connect(MISchemaSucc, &QAction::triggered, this, [this] { MISchemaSuccClick(); });
  connect(MIElabSchemaFisso, &QAction::triggered, this, [this] { MIElabSchemaFissoClick(); });
  connect(MIElaboraSchemaLibero, &QAction::triggered, this, [this] { MIElabSchemaLiberoClick(); });
  connect(MICercaParX1Def, &QAction::triggered, this, [this] { MICercaParX1DefClick(); });
  connect(MICercaParXNDef, &QAction::triggered, this, [this] { MICercaParXNDefClick(); });
  connect(Guidainlinea, &QAction::triggered, this, [this] { GuidainlineaClick(); });
  connect(Informazionisu, &QAction::triggered, this, [this] { InformazionisuClick(); });
}

void TFrm1P1::CreateToolButtons() {
  QStyle* st = style();
  SBApri = ToolButton(MIApri, "SBApri", "Apri schema",
                             st->standardIcon(QStyle::SP_DialogOpenButton), true);
  SBSave = ToolButton(MISalva, "SBSave", "Salva schema",
                             st->standardIcon(QStyle::SP_DialogSaveButton), true);
  // The print button has no menu action behind it, so it calls MIStampaClick(false) itself.
  SBStampa = ToolButton(nullptr, "SBStampa", "Stampa Schema", LetterIcon("St"), true);
  connect(SBStampa, &QToolButton::clicked, this, [this] { MIStampaClick(false); });
  SBDirArch = ToolButton(MIDirArchivi, "SBDirArch", "Cartella Archivi Parole ",
                                st->standardIcon(QStyle::SP_DirIcon), true);
  SBNuovo = ToolButton(MINuovo, "SBNuovo", "Nuovo schema",
                              st->standardIcon(QStyle::SP_FileIcon), true);
  SBCopy = ToolButton(MICopia, "SBCopy", "Copia lo schema negli appunti",
                             LetterIcon("Cp"), false);
  SBSchema = ToolButton(MISchema, "SBSchema", "Visualizza Schema", LetterIcon("#"), true);
  SBDatiElab = ToolButton(MIDatiElab, "SBDatiElab", "Visualizza i dati eleborati",
                                 LetterIcon("DE"), true);
  SBRun = ToolButton(MIElabSchemaFisso, "SBRun",
                            "Inserisce tutte le parole intere/ troncate nello schema/piazza del "
                            "cruciverba.",
                            st->standardIcon(QStyle::SP_MediaPlay), true);
  SBRun2 = ToolButton(MIElaboraSchemaLibero, "SBRun2",
                             "Sostituisce tutte le parole troncate della piazza con le relative "
                             "parole intere. ",
                             st->standardIcon(QStyle::SP_MediaSeekForward), true);
  SBCercaParX1Def = ToolButton(MICercaParX1Def, "SBCercaParX1Def",
                                      "Permette di chiudere il cruciverba inserendo 1 nuova parola.",
                                      LetterIcon("P1"), true);
  SBCercaParXNDef = ToolButton(MICercaParXNDef, "SBCercaParXNDef",
                                      "Permette di chiudere il cruciverba inserendo n nuove parole.",
                                      LetterIcon("Pn"), true);
  SBChiudi = ToolButton(MIChiudi, "SBChiudi", "Chiudere l'elaborazione in corso",
                               st->standardIcon(QStyle::SP_BrowserStop), false);
  SBEsci = ToolButton(MIEsci, "SBEsci", "Tornare a Windows",
                             st->standardIcon(QStyle::SP_DialogCloseButton), false);

  QToolBar* bar = addToolBar("Comandi");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(22, 22));
  // Tool bar groups, left to right: file commands, clipboard and views, the four jobs, then stop
  // and exit.
  for (QToolButton* b : {SBApri, SBSave, SBStampa, SBDirArch, SBNuovo}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBCopy, SBSchema, SBDatiElab}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBRun, SBRun2, SBCercaParX1Def, SBCercaParXNDef}) bar->addWidget(b);
  bar->addSeparator();
  for (QToolButton* b : {SBChiudi, SBEsci}) bar->addWidget(b);
}

void TFrm1P1::FormCreate() {
  // A new window starts with FlgPrimoGiro set, and with save, stop, the data view and "Schema
  // Succ." disabled.
  P1().FlgPrimoGiro = true;
  SetSaveEnabled(false);
  for (QAction* a : {MIChiudi, MIDatiElab, MISchemaSucc}) a->setEnabled(false);
  SBChiudi->setEnabled(false);
  SBDatiElab->setEnabled(false);
  // The free grid's own button waits for a grid prepared by a fixed run.
  if (ReadIniValue("PAROLIX1.Ini", "SchElabSchLib") == "Nessuno") SBRun2->setEnabled(false);
  // A bar of commands: as wide as its tool buttons, as high as its menu,
  // buttons and status line.
  const int width = std::max(391, findChild<QToolBar*>("ToolBar1")->sizeHint().width() + 8);
  resize(width, 130);
  setFixedHeight(sizeHint().height());
  setMinimumWidth(297);
}

void TFrm1P1::FormShow() {
  TFrmSch* editor = FrmSch();
  // Without an editor, or when the editor found no grid or an empty one, the grid commands go off;
  // otherwise MISchemaClick shows the grid.
  if (!editor || editor->FlgSchNotFound || editor->FlgSchEmpty) DisableGridCommands();
  else MISchemaClick();
  if (TDlg5P2* d = Dlg5P2()) d->LeggiValDlg5P2();
  if (TDlg1P1* d = Dlg1P1()) d->LeggiValDlg1P1();
  if (TFrm5P1* w = Frm5P1()) w->Inizializza();
  if (TFrm6P1* w = Frm6P1()) w->Inizializza();
  if (TDlgDirArch* d = DlgDirArch()) d->Inizializza();
  // The open and save dialogs start in the editor's folder and filter.
  SyncFileDialogsWithGrid();
  P1().Prog = TProg::Px920203_;
  AppendActivityLog("Parolix 1 - Inizio");
}

void TFrm1P1::FormDestroy() {
  destroyed_ = true;
  AppendActivityLog("Parolix 1 - Fine");
  // The launcher is started when it is installed beside the program.
  if (!FD().ProgramFolder.empty() && FileExistsAnyCase(FD().ProgramFolder + "EXE/Parolix"))
    StartLauncher();
}

void TFrm1P1::closeEvent(QCloseEvent* e) {
  // Closing during a job is refused for now. The stop flags end the engine, and closeAfterJob_
  // makes RunJob's finish call close() again once jobDepth_ returns to 0.
  if (JobRunning()) {
    // The job stops first; the window closes once it has unwound.
    GS().EngineState = 0;
    P1().FlgBreak = true;
    closeAfterJob_ = true;
    e->ignore();
    return;
  }
  // A job's grid beside the user's goes first; then the user's grid is
  // asked about by its own name.
  TFrmSch* editor = FrmSch();
  // Thanks to the short-circuit, the question about the user's grid comes only after the job
  // grid's tab has closed. A refusal at either step cancels the close.
  if ((editor && !editor->ChiudiTabSheet2()) || !UserGridChangesSettled(1)) {
    e->ignore();
    return;
  }
  // The stop flags are set here too, so any engine loop still polling them ends.
  GS().EngineState = 0;
  P1().FlgBreak = true;
  e->accept();
  // Running FormDestroy here sets destroyed_, so the destructor skips it.
  FormDestroy();
  // The program ends with its main window, whatever else is shown.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

bool TFrm1P1::event(QEvent* e) {
  // The hints go to the wrapping line, not to the bar's one-line message.
  if (e->type() == QEvent::StatusTip) {
    // Returning true consumes the event, so the tip never reaches the status bar's single-line
    // message.
    HintLine->setText(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return GridMainWindow::event(e);
}

void TFrm1P1::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) {
    const bool minimized = isMinimized();
    // A helper window counts as minimized when the main window is minimized or when the helper
    // itself is hidden.
    if (TFrm5P1* w = Frm5P1()) w->StatoFrm5P1Minimized = minimized || !w->isVisible();
    if (TFrm4P1* w = Frm4P1()) w->StatoFrm4P1Minimized = minimized || !w->isVisible();
  }
  QMainWindow::changeEvent(e);
}

// ---------------------------------------------------------------- command groups

// The running state: besides the jobs, every command that writes a grid or
// a group (Salva, Salva con nome, Apri, Nuovo, Chiudi with its question, the
// group toolbar, the editor's own changes and drops) is off until
// EnableRunCommands, whatever the job shows or lays out meanwhile.
void TFrm1P1::DisableRunCommands() {
  // runGoing_ is set before ApplyWriteCommands, so Salva, Salva con nome and Chiudi go off however
  // saveWanted_ and gridOpen_ stand.
  runGoing_ = true;
  ApplyWriteCommands();
  if (TFrmSch* editor = FrmSch()) editor->Disabilita();
  // The start-data item is unchecked at the start of each job.
  MIDatiIniz->setChecked(false);
  for (QAction* a : {MIApri, MINuovo, MIDirArchivi, MIElabSchemaFisso, MIElaboraSchemaLibero,
                     MICercaParX1Def, MICercaParXNDef})
    a->setEnabled(false);
  for (QMenu* m : {MIRotazione, MIEsegui}) m->menuAction()->setEnabled(false);
  for (QToolButton* b : {SBApri, SBNuovo, SBDirArch, SBRun, SBRun2, SBCercaParX1Def, SBCercaParXNDef})
    b->setEnabled(false);
  if (TFrm6P1* w = Frm6P1()) w->SEHeapMax->setEnabled(false);
  // While a job runs, the stop command is the only one of the run commands left enabled.
  MIChiudi->setEnabled(true);
  SBChiudi->setEnabled(true);
}

void TFrm1P1::EnableRunCommands() {
  const TFrmSch* editor = FrmSch();
  // After a job, Apri, Nuovo and the rotations come back only if the editor's grid is not locked;
  // having no editor counts as unlocked.
  const bool unlocked = !editor || !editor->FlgSchLock;
  for (QAction* a : {MIApri, MINuovo}) a->setEnabled(unlocked);
  MIRotazione->menuAction()->setEnabled(unlocked);
  for (QToolButton* b : {SBApri, SBNuovo}) b->setEnabled(unlocked);
  for (QAction* a : {MIDirArchivi, MIElabSchemaFisso, MIElaboraSchemaLibero, MICercaParX1Def,
                     MICercaParXNDef})
    a->setEnabled(true);
  MIEsegui->menuAction()->setEnabled(true);
  for (QToolButton* b : {SBDirArch, SBRun, SBRun2, SBCercaParX1Def, SBCercaParXNDef})
    b->setEnabled(true);
  if (TFrm6P1* w = Frm6P1()) w->SEHeapMax->setEnabled(true);
  MIChiudi->setEnabled(false);
  SBChiudi->setEnabled(false);
  // runGoing_ is cleared before ApplyWriteCommands, so the writing commands return as saveWanted_
  // and gridOpen_ now say.
  runGoing_ = false;
  ApplyWriteCommands();
  // The group toolbar comes back here, once the run is over.
  if (TFrmSch* editor = FrmSch()) editor->Abilita();
}

void TFrm1P1::ApplyWriteCommands() {
  // Example: while running, all three are off. When idle with an open grid that has not changed,
  // Salva is off while Salva con nome and Chiudi are on.
  const bool idle = !runGoing_;
  GridMainWindow::SetSaveEnabled(idle && saveWanted_);
  MISalvaConNome->setEnabled(idle && gridOpen_);
  MIChiudiSch->setEnabled(idle);
}

// Clearing gridOpen_ keeps Salva con nome off at every later ApplyWriteCommands, until
// EnableGridCommands sets it again.
void TFrm1P1::DisableGridCommands() {
  for (QMenu* m : {MIEsegui, MIModifica, MIVisualizza}) m->menuAction()->setEnabled(false);
  for (QToolButton* b : {SBRun, SBSchema, SBCopy, SBDatiElab}) b->setEnabled(false);
  for (QAction* a : {MISalva, MISalvaConNome, MIImpostaschema}) a->setEnabled(false);
  gridOpen_ = false;
}

void TFrm1P1::EnableGridCommands(bool showDataView) {
  for (QMenu* m : {MIEsegui, MIModifica, MIVisualizza}) m->menuAction()->setEnabled(true);
  for (QToolButton* b : {SBRun, SBSchema, SBCopy}) b->setEnabled(true);
  MIImpostaschema->setEnabled(true);
  gridOpen_ = true;
  ApplyWriteCommands();
  // The data view is switched on only on request and is never switched off here;
  // ChiudiFormElabPrec does that.
  if (showDataView) {
    SBDatiElab->setEnabled(true);
    MIDatiElab->setEnabled(true);
  }
}

// SBDatiElab is left unchecked and MIDatiElab checked before MIDatiElabClick runs. Both are then
// disabled until EnableGridCommands(true).
void TFrm1P1::ChiudiFormElabPrec() {
  SBDatiElab->setChecked(false);
  MIDatiElab->setChecked(true);
  MIDatiElabClick();
  SBDatiElab->setEnabled(false);
  MIDatiElab->setEnabled(false);
}

void TFrm1P1::SyncFileDialogsWithGrid() {
  if (TFrmSch* editor = FrmSch()) {
    OpenFileDialog.InitialDir = editor->InitialDir;
    OpenFileDialog.FilterIndex = editor->FilterIndex;
    SaveFileDialog.FilterIndex = editor->FilterIndex;
  }
}

void TFrm1P1::SetMainCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void TFrm1P1::ShowCaptionWithoutShare() {
  SetMainCaption(kCaption);
  SetApplicationTitle("Parolix1");
}

// Jobs can nest, and jobDepth_ counts them. A SilentAbort is swallowed like a normal end. Any
// other exception still runs finish and is then rethrown, so the commands always come back.
void TFrm1P1::RunJob(const std::function<void()>& job) {
  DisableRunCommands();
  ++jobDepth_;
  auto finish = [this] {
    --jobDepth_;
    EnableRunCommands();
    if (jobDepth_ == 0 && closeAfterJob_) {
      closeAfterJob_ = false;
      // The delayed close runs from the event loop, after the job's call stack has unwound, and
      // only for the outermost job.
      QTimer::singleShot(0, this, [this] { close(); });
    }
  };
  try {
    job();
  } catch (const SilentAbort&) {
  } catch (...) {
    finish();
    throw;
  }
  finish();
}


// ---------------------------------------------------------------- other commands

void TFrm1P1::MIChiudiClick() {
  // Stop command: EngineState 0 and FlgBreak end the engine, and FlgElabIntUt tells the editor
  // that the user interrupted the run.
  GS().EngineState = 0;
  P1().FlgBreak = true;
  if (TFrmSch* editor = FrmSch()) editor->FlgElabIntUt = true;
}

void TFrm1P1::MIEsciClick() {
  // During a job the close stops it first; the second tab's question, which
  // would save what the job shows, waits for the close after it.
  if (!JobRunning())
    if (TFrmSch* editor = FrmSch(); editor && !editor->ChiudiTabSheet2()) return;
  close();
}

// Help contexts turn into pages of "Pxhelp01.html"; context 0 is the guide's first page.
std::string TFrm1P1::HelpUrl(int context) { return HelpPageUrl("Pxhelp01.html", context); }

void TFrm1P1::ShowHelpContext(int context) { ShowHelpUrl(HelpUrl(context)); }

void TFrm1P1::GuidainlineaClick() { ShowHelpContext(0); }

void TFrm1P1::InformazionisuClick() {
  if (TAboutBox* box = AboutBox()) RunDialog(*box);
}

// When the runDialog hook is set, it replaces the modal exec. Either way the result is true only
// for an accepted dialog.
bool TFrm1P1::RunDialog(QDialog& d) {
  if (runDialog) return runDialog(d);
  return d.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- host


void TFrm1P1::EnableRunCommands(bool enabled) {
  // The group toolbar gives the commands back only to an idle program.
  if (enabled && runGoing_) return;
  for (QAction* a : {MIApri, MINuovo}) a->setEnabled(enabled);
  MIEsegui->menuAction()->setEnabled(enabled);
  for (QToolButton* b : {SBApri, SBRun, SBNuovo}) b->setEnabled(enabled);
}

void TFrm1P1::SetSaveEnabled(bool enabled) {
  // The wish to save is kept even during a job, so Salva comes back when the job ends if the grid
  // changed meanwhile.
  saveWanted_ = enabled;
  ApplyWriteCommands();
}

void TFrm1P1::ReleaseOpenButton() {
  SBApri->setChecked(false);
  // The open button is released, but enabled again only when no job is running.
  SBApri->setEnabled(!runGoing_);
}


void TFrm1P1::SetBeepTimer(bool enabled) {
  if (enabled) Timer1->start();
  else Timer1->stop();
}

void TFrm1P1::ClearDuplicateList() {
  if (TFrm5P1* w = Frm5P1()) {
    w->CBParDup->clear();
    // The edit text is cleared as well as the items, so no old line stays on display.
    w->CBParDup->setEditText(QString());
  }
}

void TFrm1P1::AddDuplicateListLine(const std::string& line) {
  if (TFrm5P1* w = Frm5P1()) {
    w->CBParDup->addItem(QString::fromStdString(line));
    // After each addition the list is sorted and its first item selected, so the combo shows the
    // line that sorts first, not the newest one.
    w->CBParDup->model()->sort(0);
    w->CBParDup->setCurrentIndex(0);
  }
}

void TFrm1P1::SetDuplicateListText(const std::string& line) {
  if (TFrm5P1* w = Frm5P1()) w->CBParDup->setEditText(QString::fromStdString(line));
}

void TFrm1P1::SetDiskActivityMark(const std::string& mark) {
  if (TFrm5P1* w = Frm5P1()) w->ShowDiskActivityMark(mark);
}

bool TFrm1P1::MoreButtonUp() const {
  const TFrm5P1* w = Frm5P1();
  // False when the statistics window does not exist; otherwise true only while its details are
  // shown.
  return w && w->DetailsShown();
}

bool TFrm1P1::MainWindowMinimized() const { return isMinimized(); }


}  // namespace px
