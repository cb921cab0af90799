/*
 * Lets the user choose the folders of the across (X) and down (Y) word archives by a two-letter
 * code, and the kind of each: ordinary, reversed, the grid's own archives, or truncated words.
 * Every choice is written straight into the shared folder data from FD(): codes, kinds and labels.
 * Each one then ends in CompletaCambioCartellaX or CompletaCambioCartellaY, which rebuilds the
 * paths, refreshes the path label and, depending on the program, recounts words and retitles a
 * tab. Box handlers run on every toggle, including ticks set from code, so one tick can run the
 * handlers of the boxes it unticks before its own work finishes. The constructor registers the
 * single instance and runs FormCreate; Inizializza restores the saved ticks and DirArchivi shows
 * the dialog modally.
 */
#include "archive_query/ui/archive_folder_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cctype>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "grid/ui/editor/program_window_links.h"
#include "archive_query/ui/multi_row_tabs.h"
#include "archive_query/ui/processing_window_link.h"
#include "archive_query/ui/start_data_window.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/program_host.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "grid/letter_order_file.h"
#include "grid/user_messages.h"
#include "grid/word_slots.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {

// The live dialog, set by the constructor and cleared by the destructor; DlgDirArch() returns null
// before creation and after destruction.
TDlgDirArch* g_dlgDirArch = nullptr;
constexpr int kHelpContext = 11;

// Kind prefixes stored in ArchiveKindX/Y: ordinary, reversed, and the grid's own archives.
constexpr char kKindOrdinary[] = "N/";
constexpr char kKindReversed[] = "R/";
constexpr char kKindGrid[] = "C/";
// The folder code that replaces the list's code while the grid's own archives are chosen.
constexpr char kGridCode[] = "DS";
// Headings for the words window: by position for the grid's own archives, by length otherwise.
constexpr char kByPosition[] = "Posiz. Parole Posiz. Parole Posiz. Parole";
constexpr char kByLength[] = "Lungh. Parole Lungh. Parole Lungh. Parole";

// The first two characters of a list's text, in capitals.
std::string Code2(const QComboBox* list) {
  // With no current item the text is empty, so the code is empty too.
  return list->currentText().left(2).toUpper().toStdString();
}

// A label of messages: at most 30 characters.
std::string Label30(const std::string& s) { return s.substr(0, 30); }

// The list's code becomes the side's code and label.
void TakeListCode(const QComboBox* list, std::string& code, std::string& label) {
  code = Code2(list);
  label = Label30(code);
}

// Ticks or unticks; the box's click handler runs when the state changes.
void SetBox(QCheckBox* box, bool on) {
  // Comparing first means a box already in the wanted state runs no handler.
  if (box->isChecked() != on) box->setChecked(on);
}

}  // namespace

TDlgDirArch* DlgDirArch() { return g_dlgDirArch; }

// Only the first two characters are tested, so "A1 extra" passes while "A-" and a one-character
// line fail. The cast to unsigned char keeps std::isalnum defined for bytes above 127.
bool IsArchiveCodeLine(const std::string& line) {
  if (line.size() < 2) return false;
  for (int i = 0; i < 2; ++i)
    if (!std::isalnum(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

TDlgDirArch::TDlgDirArch(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgDirArch");
  setWindowTitle("Cartella  Archivi Parole");

  GroupBox3 = new QGroupBox("Dati X (Orizzontali)", this);
  CBDX = new QComboBox(GroupBox3);
  CBDX->setToolTip("Seleziona la cartella dell'archivio delle parole orizzontali");
  CBParInvX = new QCheckBox("&Parole Invertite", GroupBox3);
  CBParTroncX = new QCheckBox("Parole Troncate", GroupBox3);
  CBParTroncX->setToolTip(
      "Seleziona l'archivio delle parole troncate relativo alla piazza del cruciverba");
  CBParSchX = new QCheckBox("Parole Schema", GroupBox3);
  CBParSchX->setToolTip("Seleziona l'archivio delle parole relativo allo schema corrente");

  GroupBox2 = new QGroupBox("Dati Y (Verticali)", this);
  CBDY = new QComboBox(GroupBox2);
  CBDY->setToolTip("Seleziona la cartella dell'archivio delle parole verticali");
  CBParInvY = new QCheckBox("Parole Invertite", GroupBox2);
  CBParTroncY = new QCheckBox("Parole Troncate", GroupBox2);
  CBParTroncY->setToolTip(CBParTroncX->toolTip());
  CBParSchY = new QCheckBox("Parole Schema", GroupBox2);
  CBParSchY->setToolTip(CBParSchX->toolTip());

  // The reversed and truncated boxes start disabled; FormCreate enables the truncated ones in
  // program 4.
  for (QCheckBox* b : {CBParInvX, CBParTroncX, CBParInvY, CBParTroncY}) b->setEnabled(false);

  GroupBox1 = new QGroupBox("Percorso", this);
  LPercFileX = new QLabel(GroupBox1);
  LPercFileY = new QLabel(GroupBox1);
  for (QLabel* l : {LPercFileX, LPercFileY}) {
    l->setFixedWidth(360);
    l->setMouseTracking(true);
    // The event filter gives each label its full text as a tooltip, since a fixed width of 360 can
    // cut a long path.
    l->installEventFilter(this);
  }

  auto boxLayout = [](QGroupBox* g, QComboBox* list, QCheckBox* a, QCheckBox* b, QCheckBox* c) {
    auto* l = new QVBoxLayout(g);
    l->addWidget(list);
    l->addWidget(a);
    l->addWidget(b);
    l->addWidget(c);
  };
  boxLayout(GroupBox3, CBDX, CBParInvX, CBParTroncX, CBParSchX);
  boxLayout(GroupBox2, CBDY, CBParInvY, CBParTroncY, CBParSchY);
  auto* pl = new QVBoxLayout(GroupBox1);
  pl->addWidget(LPercFileX);
  pl->addWidget(LPercFileY);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  auto* inner = new QVBoxLayout(Bevel1);
  auto* both = new QHBoxLayout;
  both->addWidget(GroupBox3);
  both->addWidget(GroupBox2);
  inner->addLayout(both);
  inner->addWidget(GroupBox1);

  OKBtn = new QPushButton("&OK", this);
  CancelBtn = new QPushButton("Ann&ulla", this);
  HelpBtn = new QPushButton("&?", this);
  OKBtn->setDefault(true);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(Bevel1);
  top->addLayout(buttons);

  // OK and Cancel only close the dialog; the choices are already in force (see DirArchivi).
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  // A choice in a list runs its handler; an index set from code does not.
  connect(CBDX, &QComboBox::activated, this, [this] { CBDXChange(); });
  connect(CBDY, &QComboBox::activated, this, [this] { CBDYChange(); });
  // A box ticked from code runs its handler as a click does: the handlers
  // rely on this chain.
  connect(CBParInvX, &QCheckBox::toggled, this, [this] { CBParInvXClick(); });
  connect(CBParInvY, &QCheckBox::toggled, this, [this] { CBParInvYClick(); });
  connect(CBParSchX, &QCheckBox::toggled, this, [this] { CBParSchXClick(); });
  connect(CBParSchY, &QCheckBox::toggled, this, [this] { CBParSchYClick(); });
  connect(CBParTroncX, &QCheckBox::toggled, this, [this] { CBParTroncXClick(); });
  connect(CBParTroncY, &QCheckBox::toggled, this, [this] { CBParTroncYClick(); });

  g_dlgDirArch = this;
  RegisterDirArch(this);
  FormCreate();
}

// Clearing only when this is the registered instance keeps a newer dialog's registration when an
// older one is destroyed.
TDlgDirArch::~TDlgDirArch() {
  if (g_dlgDirArch == this) {
    g_dlgDirArch = nullptr;
    RegisterDirArch(nullptr);
  }
}

// Both lists get the same items in the same order, so index i names the same code on each side,
// which lets program 2 copy the across index to the down list. Blank lines are skipped silently;
// any other line that fails the test is dropped, and one error is shown for the whole file.
void TDlgDirArch::LoadArchiveCodes() {
  const std::string path = FD().PerGridFolder + kArchiveChoiceFile;
  auto lines = ReadTextLines(path);
  if (!lines) {
    // Reported, and the dialog opens with empty lists.
    ShowFileError(path, "File not found", 0, 0);
    return;
  }
  bool refused = false;
  QStringList items;
  for (const auto& line : *lines) {
    if (IsArchiveCodeLine(line)) items << QString::fromStdString(Cp1252ToUtf8(line));
    else if (line.find_first_not_of(" \t") != std::string::npos) refused = true;
  }
  // A code that is not two letters or digits could name a folder outside
  // the data root: such lines are not offered.
  if (refused) ShowFileError(path, "Invalid file format", 0, 0);
  CBDX->addItems(items);
  CBDY->addItems(items);
}

// Both kinds are reset to ordinary before the first path build. The paths are built again once the
// codes are read, and programs outside the suite keep whatever codes FD already holds.
void TDlgDirArch::FormCreate() {
  auto& f = FD();
  f.ArchiveKindX = kKindOrdinary;
  f.ArchiveKindY = kKindOrdinary;
  InitDataPaths();
  if (IsSuiteProgram()) {
    LoadArchiveCodes();
    // setCurrentIndex does not emit activated, so CBDXChange does not run here; the codes are
    // taken directly below, and an empty list gives an empty code.
    CBDX->setCurrentIndex(CBDX->count() > 0 ? 0 : -1);
    CBDY->setCurrentIndex(CBDY->count() > 0 ? 0 : -1);
    f.ArchiveCodeX = Code2(CBDX);
    f.ArchiveCodeY = Code2(CBDY);
    if (IsProgram2()) DefinitionsTableName = ReadIniValue("PAROLIX2.Ini", "TabDefPar");
    if (IsProgram4()) {
      CBParTroncX->setEnabled(true);
      CBParTroncY->setEnabled(true);
    }
  }
  InitDataPaths();
  // Their files' errors are reported by the readers; the dialog still opens.
  try {
    // A reader's SilentAbort is caught so that the constructor still finishes.
    ReadPosSortMax();
  } catch (const SilentAbort&) {
  }
  try {
    LoadLetterOrder();
  } catch (const SilentAbort&) {
  }
}

// The change handlers reapply both folders before the saved ticks return. Each SetBox that changes
// a box runs its handler, so the last tick wins: if both SaveCBParSchX and SaveCBParTroncX are
// true, the truncated tick unticks the grid box again.
void TDlgDirArch::Inizializza() {
  Editor().LeggiFileIni();
  CBDXChange();
  CBDYChange();
  SetBox(CBParInvX, SaveCBParInvX);
  SetBox(CBParSchX, SaveCBParSchX);
  SetBox(CBParTroncX, SaveCBParTroncX);
  SetBox(CBParInvY, SaveCBParInvY);
  SetBox(CBParSchY, SaveCBParSchY);
  SetBox(CBParTroncY, SaveCBParTroncY);
  if (TFrm3P1* w = Frm3P1()) w->ShowPage(0);
}

// exec shows the dialog modally; the labels are refreshed first from the current paths.
void TDlgDirArch::DirArchivi() {
  if (IsProgram2()) DownSideOff();  // program 2 works on the across folder only
  LPercFileX->setText(QString::fromStdString(FD().AcrossArchiveFolder));
  LPercFileY->setText(QString::fromStdString(FD().DownArchiveFolder));
  exec();  // every change is already in force, whatever the answer
}

// The list's index becomes -1 without running CBDYChange, so ArchiveCodeY keeps its value until a
// handler reads the list again.
void TDlgDirArch::DownSideOff() {
  for (QWidget* w : std::initializer_list<QWidget*>{CBDY, CBParInvY, CBParSchY, CBParTroncY}) w->setEnabled(false);
  CBDY->setCurrentIndex(-1);
}

// The ticked boxes' handlers run again so that the reversed kind, the "DS" code or the 'G' code is
// laid over the new list code. Each handler ends in CompletaCambioCartellaX, so the paths may be
// rebuilt several times; the final call leaves them matching the finished state.
void TDlgDirArch::CBDXChange() {
  auto& f = FD();
  TakeListCode(CBDX, f.ArchiveCodeX, f.ArchiveLabelX);
  if (CBParInvX->isChecked()) CBParInvXClick();
  if (CBParSchX->isChecked()) CBParSchXClick();
  if (CBParTroncX->isChecked()) CBParTroncXClick();
  CompletaCambioCartellaX();
  if (IsProgram2()) {
    // The down folder follows the across folder.
    CBDY->setCurrentIndex(CBDX->currentIndex());
    CBDYChange();
  }
}

void TDlgDirArch::CBDYChange() {
  auto& f = FD();
  TakeListCode(CBDY, f.ArchiveCodeY, f.ArchiveLabelY);
  if (CBParInvY->isChecked()) CBParInvYClick();
  if (CBParSchY->isChecked()) CBParSchYClick();
  if (CBParTroncY->isChecked()) CBParTroncYClick();
  CompletaCambioCartellaY();
}

// Programs 1 and 2 count the across words and retitle tab 0, and program 1 also shows both folders
// in the processing window. Program 4 skips the count for codes beginning with 'G', the truncated
// folders. Here any SilentAbort from LoadLetterOrder reaches the caller, unlike in FormCreate.
void TDlgDirArch::CompletaCambioCartellaX() {
  const auto& f = FD();
  InitDataPaths();
  LPercFileX->setText(QString::fromStdString(f.AcrossArchiveFolder));
  TFrm3P1* w = Frm3P1();
  const QString caption = QString::fromStdString(Format("Dati X(Orizzon.): %s", f.ArchiveCodeX.c_str()));
  if (IsProgram1() || IsProgram2()) {
    CountArchiveWords('O');
    if (w) w->ShowPage(0);
    if (IsProgram1()) ProcessingWindow().ShowArchiveFolders(f.AcrossArchiveFolder, f.DownArchiveFolder);
    if (w) w->PageControl1->setTabText(0, caption);
  } else if (IsProgram4()) {
    // Truncated-word folders are not counted here.
    if (f.ArchiveCodeX.empty() || f.ArchiveCodeX[0] != 'G') {
      CountArchiveWords('O');
      if (w) w->PageControl1->setTabText(0, caption);
    }
    if (w) w->ShowPage(0);
  }
  LoadLetterOrder();
}

// Only programs 1 and 4 count down words; in program 1 the processing window is updated even when
// there is no Frm3P1.
void TDlgDirArch::CompletaCambioCartellaY() {
  const auto& f = FD();
  InitDataPaths();
  LPercFileY->setText(QString::fromStdString(f.DownArchiveFolder));
  TFrm3P1* w = Frm3P1();
  const QString caption =
      QString::fromStdString(Format("Dati Y(Verticali): %s", f.ArchiveCodeY.c_str()));
  if (IsProgram1()) {
    CountArchiveWords('V');
    if (w) w->ShowPage(1);
    ProcessingWindow().ShowArchiveFolders(f.AcrossArchiveFolder, f.DownArchiveFolder);
    if (w) w->PageControl1->setTabText(1, caption);
  } else if (IsProgram4()) {
    if (f.ArchiveCodeY.empty() || f.ArchiveCodeY[0] != 'G') {
      CountArchiveWords('V');
      if (w) w->PageControl1->setTabText(1, caption);
    }
    if (w) w->ShowPage(1);
  }
}

// The kind changes only while the box is enabled. If the recount leaves AQ().FolderWithoutWords
// set, the box is unticked, which runs this handler once more with the ordinary kind; that second
// pass stops because SetBox then finds the box already unticked.
void TDlgDirArch::CBParInvXClick() {
  if (CBParInvX->isEnabled()) FD().ArchiveKindX = CBParInvX->isChecked() ? kKindReversed : kKindOrdinary;
  CompletaCambioCartellaX();
  if (AQ().FolderWithoutWords) SetBox(CBParInvX, false);
}

void TDlgDirArch::CBParInvYClick() {
  if (CBParInvY->isEnabled()) FD().ArchiveKindY = CBParInvY->isChecked() ? kKindReversed : kKindOrdinary;
  CompletaCambioCartellaY();
  if (AQ().FolderWithoutWords) SetBox(CBParInvY, false);
}

// The list code is taken again first, so unticking restores the folder's own code. Ticking unticks
// the truncated and reversed boxes, whose handlers run at once, then sets "DS" and the grid kind
// and locks the list.
void TDlgDirArch::CBParSchXClick() {
  auto& f = FD();
  TakeListCode(CBDX, f.ArchiveCodeX, f.ArchiveLabelX);
  CBDX->setEnabled(true);
  TFrm3P1* w = Frm3P1();
  if (CBParSchX->isChecked()) {
    SetBox(CBParTroncX, false);
    CBDX->setEnabled(false);
    f.ArchiveCodeX = kGridCode;
    f.ArchiveKindX = kKindGrid;
    SetBox(CBParInvX, false);
    if (IsProgram2()) DefinitionsWindow().SetDefinitionSearchEnabled(false);
    if (w) w->LIntColX->setText(kByPosition);
    f.ArchiveLabelX = Label30(CBParSchX->text().toStdString());
    // The across numbering checks the words (and fills the across word
    // list); the editor keeps showing its own definition numbers, which the
    // slot numbers would overwrite at other cells once the rows are reordered.
    const auto shown = GS().DefinitionNumbers;
    NumberAcrossSlots(1, GS().VORI, 0);
    GS().DefinitionNumbers = shown;
  } else {
    // Unticked, the kind follows the reversed box again.
    f.ArchiveKindX = CBParInvX->isChecked() ? kKindReversed : kKindOrdinary;
    if (IsProgram2()) DefinitionsWindow().SetDefinitionSearchEnabled(true);
    if (w) w->LIntColX->setText(kByLength);
  }
  CompletaCambioCartellaX();
  // When the down box already matches, setChecked would emit no toggle, so its handler is called
  // directly to rebuild the down side as well.
  if (IsProgram2()) {
    // The down folder follows.
    if (CBParSchY->isChecked() != CBParSchX->isChecked()) CBParSchY->setChecked(CBParSchX->isChecked());
    else CBParSchYClick();
  }
}

// Mirrors CBParSchXClick for the down side, without the definition-search switch.
void TDlgDirArch::CBParSchYClick() {
  auto& f = FD();
  TakeListCode(CBDY, f.ArchiveCodeY, f.ArchiveLabelY);
  CBDY->setEnabled(true);
  TFrm3P1* w = Frm3P1();
  if (CBParSchY->isChecked()) {
    SetBox(CBParTroncY, false);
    CBDY->setEnabled(false);
    f.ArchiveCodeY = kGridCode;
    f.ArchiveKindY = kKindGrid;
    SetBox(CBParInvY, false);
    if (w) w->LIntColY->setText(kByPosition);
    f.ArchiveLabelY = Label30(CBParSchY->text().toStdString());
    // The down numbering checks the words; the editor keeps showing its own
    // definition numbers.
    const auto shown = GS().DefinitionNumbers;
    NumberDownSlots(1, GS().VORI, GS().VOR, 0);
    GS().DefinitionNumbers = shown;
  } else {
    f.ArchiveKindY = CBParInvY->isChecked() ? kKindReversed : kKindOrdinary;
    if (w) w->LIntColY->setText(kByLength);
  }
  CompletaCambioCartellaY();
  // In program 2 the down list only follows the across list.
  if (IsProgram2()) CBDY->setEnabled(false);
}

// The code is the list code with its first character replaced by 'G', e.g. "AB" becomes "GB"; that
// 'G' is what CompletaCambioCartellaX tests to skip the count. The kind is left as it is.
// Unticking the grid box first runs its handler, which re-enables the list.
void TDlgDirArch::CBParTroncXClick() {
  auto& f = FD();
  TakeListCode(CBDX, f.ArchiveCodeX, f.ArchiveLabelX);
  if (CBParTroncX->isChecked()) {
    SetBox(CBParSchX, false);
    f.ArchiveCodeX = Code2(CBDX);
    if (!f.ArchiveCodeX.empty()) f.ArchiveCodeX[0] = 'G';
    f.ArchiveLabelX = Label30(CBParTroncX->text().toStdString());
  }
  CompletaCambioCartellaX();
  Editor().AbilitaDisabilitaCtrlSchema();
}

// Mirrors CBParTroncXClick for the down side.
void TDlgDirArch::CBParTroncYClick() {
  auto& f = FD();
  TakeListCode(CBDY, f.ArchiveCodeY, f.ArchiveLabelY);
  if (CBParTroncY->isChecked()) {
    SetBox(CBParSchY, false);
    f.ArchiveCodeY = Code2(CBDY);
    if (!f.ArchiveCodeY.empty()) f.ArchiveCodeY[0] = 'G';
    f.ArchiveLabelY = Label30(CBParTroncY->text().toStdString());
  }
  CompletaCambioCartellaY();
  Editor().AbilitaDisabilitaCtrlSchema();
}

void TDlgDirArch::LPercFileXMouseMove() { LPercFileX->setToolTip(LPercFileX->text()); }
void TDlgDirArch::LPercFileYMouseMove() { LPercFileY->setToolTip(LPercFileY->text()); }

// The event still goes on to the base filter, so the labels handle it as usual.
bool TDlgDirArch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    if (watched == LPercFileX) LPercFileXMouseMove();
    else if (watched == LPercFileY) LPercFileYMouseMove();
  }
  return QDialog::eventFilter(watched, event);
}

void TDlgDirArch::HelpBtnClick() { Host().ShowHelpContext(kHelpContext); }

QCheckBox* TDlgDirArch::Box(DirArchBox box) const {
  switch (box) {
    case DirArchBox::CBParInvX: return CBParInvX;
    case DirArchBox::CBParTroncX: return CBParTroncX;
    case DirArchBox::CBParSchX: return CBParSchX;
    case DirArchBox::CBParInvY: return CBParInvY;
    case DirArchBox::CBParTroncY: return CBParTroncY;
    case DirArchBox::CBParSchY: return CBParSchY;
  }
  // Reached only for a value outside the enumeration.
  return CBParInvX;
}

bool TDlgDirArch::Ticked(DirArchBox box) const { return Box(box)->isChecked(); }
void TDlgDirArch::SetTicked(DirArchBox box, bool on) { SetBox(Box(box), on); }
int TDlgDirArch::ItemIndexX() const { return CBDX->currentIndex(); }
int TDlgDirArch::ItemIndexY() const { return CBDY->currentIndex(); }
// An index at or past the count becomes -1, meaning no selection; the change handler does not run.
void TDlgDirArch::SetItemIndexX(int i) { CBDX->setCurrentIndex(i < CBDX->count() ? i : -1); }
void TDlgDirArch::SetItemIndexY(int i) { CBDY->setCurrentIndex(i < CBDY->count() ? i : -1); }
int TDlgDirArch::ItemCountX() const { return CBDX->count(); }
std::string TDlgDirArch::ItemTextX() const { return CBDX->currentText().toStdString(); }

}  // namespace px
