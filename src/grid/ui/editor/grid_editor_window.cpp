#include "grid/ui/editor/grid_editor_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "grid/ui/editor/program_window_links.h"
#include "grid/black_cell_circuit.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/program_host.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/database_check.h"
#include "grid/placed_words_table.h"
#include "grid/shared_utils.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/caption_width.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

TFrmSch* g_frmSch = nullptr;

constexpr int kHelpContext = 31;
constexpr int kMenuHelpContext = 311;
constexpr int kMinWidth = 162;  // the narrowest the window may be made

// Grids that may be looked at but not edited.

}  // namespace

TFrmSch* FrmSch() { return g_frmSch; }

TFrmSch::TFrmSch(const std::string& startArgument, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrmSch"));
  caption = "FrmSch";
  setWindowTitle(QStringLiteral("FrmSch"));
  CreateControls();
  CreateMenus();
  WireCommands();
  g_frmSch = this;
  RegisterEditor(this);
  FormCreate(startArgument);
}

TFrmSch::~TFrmSch() {
  FormDestroy();
  if (g_frmSch == this) g_frmSch = nullptr;
  if (&Editor() == this) RegisterEditor(nullptr);
}

// ---------------------------------------------------------------- controls

QWidget* TFrmSch::CreateTabSheet(TStringGrid*& grid, QListWidget*& list) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  grid = new TStringGrid(this, page);
  row->addWidget(grid, 1);

  list = new QListWidget(page);
  list->setFixedWidth(36);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setUniformItemSizes(true);
  list->setSpacing(0);
  list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  QFont lf = list->font();
  lf.setUnderline(true);
  list->setFont(lf);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
    if (!PopupMenu2->actions().isEmpty()) PopupMenu2->popup(list->mapToGlobal(pos));
  });
  // The list starts level with the grid's first row, below the grid's frame.
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, grid->frameWidth(), 0, 0);
  column->setSpacing(0);
  column->addWidget(list, 1);
  row->addLayout(column);
  // The room a small grid leaves at the window's minimum width (PlaceSpareRoom).
  row->addStretch(0);

  connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& pos) {
    PopupMenu1Popup();
    PopupMenu1->popup(grid->viewport()->mapToGlobal(pos));
  });
  return page;
}

void TFrmSch::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = CreateTabSheet(StringGrid1, ListBox1);
  TabSheet2 = CreateTabSheet(StringGrid2, ListBox2);
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox1->setToolTip(QString::fromUtf8(
      "Trascina il numero di riga su un altro numero per modificare l'ordine di "
      "elaborazione delle righe."));
  PageControl1->addTab(TabSheet1, QStringLiteral("Nome schema 1"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Nome schema 2"));
  PageControl1->setTabVisible(1, false);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (!switchingTabs_) PageControl1Change();
  });
  layout->addWidget(PageControl1, 1);

  Image = new QLabel(TabSheet1);
  Image->setObjectName(QStringLiteral("Image"));
  Image->hide();

  StatusBar1 = new TStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  layout->addWidget(StatusBar1);

  setMinimumSize(kMinWidth, 150);
  SenderSG = StringGrid1;
  SenderLB = ListBox1;
  SenderTS = TabSheet1;
}

void TFrmSch::CreateMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

  auto item = [this](QAction*& a, const char* name, const char* text, bool checkable = false,
                     QKeySequence key = QKeySequence()) {
    a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(QString::fromUtf8(name));
    a->setCheckable(checkable);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    PopupMenu1->addAction(a);
  };
  item(MIScorOriz, "MIScorOriz", "&Orizzontale", true);
  item(MIScorVert, "MIScorVert", "&Verticale", true);
  auto* direction = new QActionGroup(this);
  direction->addAction(MIScorOriz);
  direction->addAction(MIScorVert);
  direction->setExclusive(true);
  MIScorOriz->setChecked(true);
  PopupMenu1->addSeparator();
  item(MIIncolla, "MIIncolla", "&Incolla", false, QKeySequence(Qt::CTRL | Qt::Key_V));
  item(MIAnnullaIncolla, "MIAnnullaIncolla", "Annulla incolla", false,
       QKeySequence(Qt::CTRL | Qt::Key_Z));
  MIAnnullaIncolla->setEnabled(false);
  PopupMenu1->addSeparator();
  item(MIZoomPiu, "MIZoomPiu", "&Zoom +", false, QKeySequence(Qt::CTRL | Qt::Key_Insert));
  item(MIZoomMeno, "MIZoomMeno", "Z&oom -", false, QKeySequence(Qt::CTRL | Qt::Key_Delete));
  item(MIDimEffettive, "MIDimEffettive", "Dimensioni effettive");
  item(MIAColori, "MIAColori", "A &Colori", true);
  PopupMenu1->addSeparator();
  item(MIElimCasNere, "MIElimCasNere", "&Elimina caselle nere", true);
  item(MIElimLetCas, "MIElimLetCas", "Eli&mina lettere", true);
  item(MIElimVocCas, "MIElimVocCas", "Elimi&na vocali", true);
  item(MIElimConsCas, "MIElimConsCas", "Elimin&a consonanti", true);
  item(MISostPIConPiu, "MISostPIConPiu", "Elimina tutti i '?'");
  item(MISostPiuConPI, "MISostPiuConPI", "Inserisci tutti i '?'");
  item(MISostPEConPI, "MISostPEConPI", "Sostituisci '!' con '?'", true);
  PopupMenu1->addSeparator();
  item(MIAggiornaSch, "MIAggiornaSch", "Aggio&rna schema");
  item(MIBloccaSch, "MIBloccaSch", "&Blocca schema", true);
  item(MICtrlSchema, "MICtrlSchema", "Controlla schema", false, QKeySequence(Qt::CTRL | Qt::Key_X));
  PopupMenu1->addSeparator();
  item(MIProprietaSch, "MIProprietaSch", "&Proprietà schema");
  item(MIRuotaSch, "MIRuotaSch", "&Ruota schema", false, QKeySequence(Qt::CTRL | Qt::Key_R));

  // F1 is the program's one application-wide key: a second F1 shortcut here
  // would make the key ambiguous, and Qt would fire neither. The key asks
  // the window in front for its page (the pop-up menu's own while it is open).
  setProperty("helpContext", kHelpContext);
  PopupMenu1->setProperty("helpContext", kMenuHelpContext);

  connect(MIScorOriz, &QAction::triggered, this, [this] { UpdateHint(); });
  connect(MIScorVert, &QAction::triggered, this, [this] { UpdateHint(); });
  connect(MIIncolla, &QAction::triggered, this, [this] {
    if (!RefuseReadOnlyChange()) MIIncollaClick();
  });
  // The pop-up shows "&Incolla" disabled without text on the clipboard; its
  // Ctrl+V stays alive outside the pop-up, as a clipboard another program
  // fills tells nobody (the paste itself does nothing without text).
  connect(PopupMenu1, &QMenu::aboutToHide, this, [this] { MIIncolla->setEnabled(true); });
  connect(MIAnnullaIncolla, &QAction::triggered, this, [this] {
    if (!RefuseReadOnlyChange()) AnnullaIncolla();
  });
  connect(MIZoomPiu, &QAction::triggered, this, [this] { MIZoomPiuClick(); });
  connect(MIZoomMeno, &QAction::triggered, this, [this] { MIZoomMenoClick(); });
  connect(MIDimEffettive, &QAction::triggered, this, [this] { MIDimEffettiveClick(); });
  connect(MIAColori, &QAction::triggered, this, [this] { ApplyColours(); });
  connect(MIAggiornaSch, &QAction::triggered, this, [this] { MIAggiornaSchClick(); });
  connect(MIBloccaSch, &QAction::triggered, this, [this] { FlgSchLock = MIBloccaSch->isChecked(); });
}

// ---------------------------------------------------------------- creation

void TFrmSch::FormCreate(const std::string& startArgument) {
  auto& f = FD();
  LeggiFileIni();
  f.GridFolder = InitialDir;
  f.PreviousGridFolder = InitialDir;
  NomeSchema = InitialSch;
  SenderSG = StringGrid1;
  SenderLB = ListBox1;
  SenderTS = TabSheet1;
  if (!startArgument.empty()) {
    f.GridFolder = FolderOf(startArgument);
    NomeSchema = NameOf(startArgument);
  }
  StatoFrmSch = wsMinimized;
  FontColor = ColorVoc = ColorPiu = ColorPI = ColorPE = QColor(Qt::black);
  CasSelX = CasSelY = 1;
  FlgScheReadOnly = false;
  FlgSchLock = false;

  // The installation may carry its own black-cell picture; a plain black
  // fill looks the same.
  FBitMapCN = QPixmap();
  const std::string picture = FindFileAnyCase(f.IconFolder + "PxCasNer.BMP");
  if (!f.IconFolder.empty() && FileExists(picture)) FBitMapCN.load(QString::fromStdString(picture));
  if (FBitMapCN.isNull()) {
    FBitMapCN = QPixmap(1, 1);
    FBitMapCN.fill(Qt::black);
  }

  NrSchemi = 1;
  GS().LetXParDup = 35;
  try {
    LoadStartGrid(true);
  } catch (const SilentAbort&) {
    // Reported where it happened; the editor starts with the grid it has.
  }

  Cls2 = std::make_unique<TCls2>();
  if (IsSuiteProgram()) Host().SetOpenDialogFolder(f.GridFolder);
  SetCarPE.reset();
  if (IsProgram4()) SetCarPE.set('!');
  RestoreSetCarSch();
  // The start-up database check, which follows, reports a database that
  // cannot be used; the editor itself still opens.
  try {
    CreatePlacedWordTable();
  } catch (const std::exception& e) {
    NotePlacedWordTableFailure(e.what());
  }
}

void TFrmSch::FormDestroy() {
  // Program 4 starts every time with the ordinary archives: its kinds are
  // saved unticked.
  if (IsProgram4())
    for (DirArchBox box : {DirArchBox::CBParInvX, DirArchBox::CBParSchX, DirArchBox::CBParTroncX,
                           DirArchBox::CBParInvY, DirArchBox::CBParSchY, DirArchBox::CBParTroncY})
      DirArch().SetTicked(box, false);
  ScriviFileIni();
  PAggiornaCBDXCBDYInTuttiFileIni();
}

void TFrmSch::RestoreSetCarSch() {
  SetCarSch.reset();
  SetCarSch.set('+');
  SetCarSch.set('?');
  for (int c = 'A'; c <= 'Z'; ++c) SetCarSch.set(size_t(c));
  SetCarSch.set(kBlack);
  SetCarSch |= SetCarPE;
}

// ---------------------------------------------------------------- modified state

int TFrmSch::ActiveTab() const { return SenderTS == TabSheet2 ? 1 : 0; }

void TFrmSch::CtrlProgettoEAbil() {
  NomeSchSave = Caption();
  Docs[size_t(ActiveTab())].modified = true;
  ShowSaveState();
}

void TFrmSch::CtrlProgettoEDisab() {
  Docs[size_t(ActiveTab())].modified = false;
  ShowSaveState();
}

void TFrmSch::MarkActivePageUnmodified() { CtrlProgettoEDisab(); }

void TFrmSch::ShowSaveState() {
  if (IsSuiteProgram()) Host().SetSaveEnabled(ActiveDocument().modified);
}

bool TFrmSch::UserGridModified() const {
  return PageControl1->isTabVisible(0) && Docs[0].modified;
}

void TFrmSch::MarkUserGridModified() {
  if (!PageControl1->isTabVisible(0)) return;
  Docs[0].modified = true;
  ShowSaveState();
}

void TFrmSch::NameActiveDocument(const std::string& caption, const std::string& folder) {
  GridDocument& d = Docs[size_t(ActiveTab())];
  d.name = caption;
  d.folder = folder;
  d.source = GridSourceOfName(caption);
  if (d.source == GridSource::JobFile) {
    d.folder = FoldStandardGridFolder(folder, caption);
  } else if (NrSchemi > 1 && GroupCaption()) {
    d.source = GridSource::GroupRecord;
    d.folder = FolderOf(GroupState().browsedPath);
  }
  d.readOnly = d.source == GridSource::JobFile;
  FlgScheReadOnly = jobGoing_ || d.readOnly;
}

bool TFrmSch::RefuseReadOnlyChange() {
  if (!FlgScheReadOnly) return false;
  Beep();
  return true;
}

bool TFrmSch::SBSaveEnabled() const { return IsSuiteProgram() && Host().SaveEnabled(); }

// ---------------------------------------------------------------- run state

// While a job runs nothing the user reaches changes the grid or writes it:
// keys, clicks, the pop-up commands, drops and the group toolbar wait for
// Abilita, whatever the job lays out or shows meanwhile.
void TFrmSch::Disabilita() {
  jobGoing_ = true;
  FlgScheReadOnly = true;
  for (QAction* a : {MIElimCasNere, MISostPIConPiu, MIElimLetCas, MIElimVocCas, MIElimConsCas,
                     MIAggiornaSch, MIBloccaSch, MISostPEConPI, MISostPiuConPI, MIIncolla,
                     MIAnnullaIncolla, MIRuotaSch})
    a->setEnabled(false);
  ListBox1->setEnabled(false);
  ListBox2->setEnabled(false);
  GroupToolbar().SetJobGoing(true);
}

void TFrmSch::Abilita() {
  jobGoing_ = false;
  GroupToolbar().SetJobGoing(false);
  CtrlSeBloccSchema(Caption());
  for (QAction* a : {MISostPIConPiu, MIElimLetCas, MIElimVocCas, MIElimConsCas, MIAggiornaSch,
                     MIBloccaSch, MISostPEConPI, MISostPiuConPI, MIIncolla, MIRuotaSch})
    a->setEnabled(true);
  MIAnnullaIncolla->setEnabled(!PasteUndo.Empty());
  MIElimCasNere->setEnabled(!FlgSchLock);
  // What a clear command in force leaves off stays off.
  ShowClearMarks(CurrentClearMarks());
  ListBox1->setEnabled(true);
  ListBox2->setEnabled(true);
  // A read-only grid keeps its row order.
  SenderLB->setEnabled(!FlgScheReadOnly);
  UpdateGroupToolbarVisibility();
}

void TFrmSch::CtrlSeBloccSchema(const std::string& name) {
  FlgScheReadOnly = jobGoing_ || IsJobGridName(name) || ActiveDocument().readOnly;
  SenderLB->setEnabled(!FlgScheReadOnly);
}

void TFrmSch::AzzeraMenuLocale() {
  // A grid just loaded has nothing cleared.
  VMatrWk = WorkCopy();
  MISostPIConPiu->setChecked(false);
  ShowClearMarks(ClearMarks());
  // Undo entries belong to the grid they were taken from.
  CancElemCodaIncolla();
}

// ---------------------------------------------------------------- link

bool TFrmSch::IsVisible() const { return isVisible(); }
bool TFrmSch::IsMinimized() const { return isMinimized(); }
void TFrmSch::ShowByMainWindow() { Host().MISchemaClick(); }

void TFrmSch::ShowNormal() {
  showNormal();
  raise();
}

void TFrmSch::SelectCell(int row, int col) {
  if (row <= 0 || col <= 0) SenderSG->Select(0, 0);
  else SenderSG->Select(row - 1, col - 1);
}

void TFrmSch::SelectedCell(int& row, int& col) const {
  row = SenderSG->Row() + 1;
  col = SenderSG->Col() + 1;
}

std::string TFrmSch::Caption() const { return caption; }

void TFrmSch::SetCaption(const std::string& c) {
  caption = c;
  setWindowTitle(QString::fromStdString(c));
  FitMinimumWidth();
}

void TFrmSch::SetActiveTabCaption(const std::string& c) {
  // Whoever gives the tab a grid has set the grid folder it came from.
  NameActiveDocument(c, FD().GridFolder);
  PageControl1->setTabText(ActiveTab(), QString::fromStdString(c));
  FitMinimumWidth();
}

void TFrmSch::FitMinimumWidth() {
  const int title = CaptionWidth(this);
  const int tabs = PageControl1->tabBar()->sizeHint().width() + 4;
  const int toolbar = GroupCaption() ? GroupToolbar().Width() : 0;
  const int w = std::max({kMinWidth, title, tabs, toolbar});
  if (w == minimumWidth()) return;
  const bool held = width() <= minimumWidth();
  // A window widened for them keeps its cells as they were laid out; one
  // held at the old minimum follows the new one.
  const std::string was = ArrivoDa;
  ArrivoDa = "TrDatiSchema";
  setMinimumWidth(w);
  if (held && width() > w) resize(std::max(w, sizeHint().width()), height());
  ArrivoDa = was;
  PlaceSpareRoom();
}

void TFrmSch::PlaceSpareRoom() {
  // At the minimum width the room a small grid leaves goes right of the row
  // list, outside the grid; a window made wider gives its room to the grid,
  // whose cells grow.
  const bool held = width() <= minimumWidth();
  for (QWidget* page : {TabSheet1, TabSheet2})
    if (auto* row = qobject_cast<QHBoxLayout*>(page->layout()); row && row->stretch(0) != (held ? 0 : 1)) {
      row->setStretch(0, held ? 0 : 1);
      row->setStretch(2, held ? 1 : 0);
    }
}

void TFrmSch::ResetForLoad() {
  FlgPrimoClic = true;
  MIScorOriz->setChecked(true);
  CancElemCodaIncolla();
}

void TFrmSch::ShowRowOrder() { PTrOrdRigheSchema(); }

void TFrmSch::Redraw() {
  AzzeraMSchePrec();
  VisualizzaSchema();
  SenderSG->viewport()->update();
}

}  // namespace px
