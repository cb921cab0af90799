/*
 * Builds the two windows of the search for n definitions. TDlg10P4 lists the grid's incomplete
 * across and down slots as labels such as "O07" and lets the user copy up to kMaxNDefinitionSlots
 * of them into LBNCOV, the ordered list to process; clicking a label selects its slot in the
 * editor. LBNCOV is read from kSlotListFile in the work folder when the dialog is built, or filled
 * with six default labels, and is written back when the dialog is destroyed. TFrm13P4 shows one
 * page of candidate words per chosen label, refreshed through ShowSlotCandidates and
 * CandidateTaken, with a taken counter, a reached position and an elapsed time.
 */
#include "archive_query/ui/n_definition_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_search.h"
#include "archive_query/n_definition_fill.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/editor_link.h"
#include "grid/engine_slot_tables.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/program_host.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A single list filling the group box, carrying the given object name and tooltip.
QListWidget* LabelList(const char* name, const char* hint, QGroupBox* box) {
  auto* l = new QListWidget(box);
  l->setObjectName(name);
  l->setToolTip(hint);
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(4, 2, 4, 4);
  lay->addWidget(l);
  return l;
}

bool HasLabel(const QListWidget* list, const QString& label) {
  return !list->findItems(label, Qt::MatchExactly).isEmpty();
}

// Deletes every exact match; deleting a QListWidgetItem also takes it out of its list.
void RemoveLabel(QListWidget* list, const QString& label) {
  for (QListWidgetItem* item : list->findItems(label, Qt::MatchExactly)) delete item;
}

// The slot is complete: no "+", "?" or "!" in its cells.
bool SlotComplete(const BestWordSlot& s) {
  // Cells run 1..Length; Cell gives each one's row and column, read in the current grid.
  for (int i = 1; i <= s.Length; ++i) {
    int r, c;
    s.Cell(i, r, c);
    if (!IsCodeLetter(char(GS().CurrentGrid[r][c]))) return false;
  }
  return true;
}

// Used by Load when no saved list can be read.
const char* const kDefaultLabels[] = {"O31", "V12", "O29", "V19", "O27", "O25"};

}  // namespace

// Registers itself as the NDefinitionDialogLink at once and drops the registration in the
// destructor. The two source lists only drag out and copy on double click; clicks in any of the
// three lists show the label's slot in the editor.
TDlg10P4::TDlg10P4(WordSearchContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
  setObjectName("Dlg10P4");
  setWindowTitle("Dlg10P4-Cerca parole per n definizioni ");
  ProgramLink<NDefinitionDialogLink>::Register(this);
  GBOrizz = new QGroupBox("N.ro cas.orizz.li", this);
  LBNCOriz = LabelList("LBNCOriz", "Caselle Orizzontali dello Schema", GBOrizz);
  GBVert = new QGroupBox("N.ro cas.vert.li", this);
  LBNCVert = LabelList("LBNCVert", "Caselle Verticali dello Schema", GBVert);
  GroupBox1 = new QGroupBox("N.ro cas.", this);
  LBNCOV = LabelList("LBNCOV", "Caselle orizzontali e verticali da elaborare", GroupBox1);
  for (QListWidget* l : {LBNCOriz, LBNCVert}) {
    l->setDragEnabled(true);
    l->setDragDropMode(QAbstractItemView::DragOnly);
    l->installEventFilter(this);
    connect(l, &QListWidget::itemDoubleClicked, this, [this, l] { CopyLabel(l); });
    connect(l, &QListWidget::itemClicked, this, [this, l] { ListClick(l); });
  }
  // Drops arrive at the viewport, so the filter there handles drag and drop, while the filter on
  // the list itself receives its key presses.
  LBNCOV->setAcceptDrops(true);
  LBNCOV->viewport()->installEventFilter(this);
  LBNCOV->installEventFilter(this);
  connect(LBNCOV, &QListWidget::itemClicked, this, [this] { ListClick(LBNCOV); });
  BCopyCasOr = new QPushButton(">", this);
  BCopyCasOr->setToolTip("Trasferisce la Casella");
  BCopyCasVer = new QPushButton("<", this);
  BCopyCasVer->setToolTip("Trasferisce la Casella");
  for (QPushButton* b : {BCopyCasOr, BCopyCasVer}) b->setFixedWidth(32);
  connect(BCopyCasOr, &QPushButton::clicked, this, [this] { CopyLabel(LBNCOriz); });
  connect(BCopyCasVer, &QPushButton::clicked, this, [this] { CopyLabel(LBNCVert); });
  CBParCasuali = new QCheckBox("Parole casuali", this);
  CBParCasuali->setToolTip("Le Parole sono scelte dalla lista in modo casuale");
  // Random choice of words starts ticked.
  CBParCasuali->setChecked(true);
  PopupMenu1 = new QMenu(this);
  Cancellalista = PopupMenu1->addAction("&Cancella lista");
  LBNCOV->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LBNCOV, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(LBNCOV->viewport()->mapToGlobal(p)); });
  connect(Cancellalista, &QAction::triggered, this, [this] { CancellalistaClick(); });

  OKBtn = new QPushButton("&OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("An&nulla", this);
  HelpBtn = new QPushButton("&?", this);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    // The context's own help callback wins when set; context 47 either way.
    if (ctx_.Host.ShowHelp) ctx_.Host.ShowHelp(47);
    else Host().ShowHelpContext(47);
  });

  // ">" takes an across label to the chosen list, "<" a down one.
  auto column = [](QPushButton* b) {
    auto* l = new QVBoxLayout;
    l->addStretch(1);
    l->addWidget(b);
    l->addStretch(1);
    return l;
  };
  auto* lists = new QHBoxLayout;
  lists->addWidget(GBOrizz);
  lists->addLayout(column(BCopyCasOr));
  lists->addWidget(GroupBox1);
  lists->addLayout(column(BCopyCasVer));
  lists->addWidget(GBVert);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CBParCasuali);
  buttons->addStretch(1);
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addLayout(lists);
  top->addLayout(buttons);
  resize(470, 300);
  // Runs last, once LBNCOV exists.
  Load();
}

TDlg10P4::~TDlg10P4() {
  ProgramLink<NDefinitionDialogLink>::Drop(this);
  // Writes the list after dropping the registration.
  Save();
}

void TDlg10P4::ClearNDefinitionList() { LBNCOV->clear(); }

void TDlg10P4::Load() {
  LBNCOV->clear();
  // FindFileAnyCase lets the saved list be found whatever the case of its name on disk.
  const std::string path = FindFileAnyCase(FD().WorkFolder + kSlotListFile);
  // With no work folder, or when the file cannot be read, the default labels are used; a file that
  // reads but holds only empty lines leaves the list empty.
  if (!FD().WorkFolder.empty())
    if (auto lines = ReadTextLines(path)) {
      for (const auto& l : *lines)
        if (!l.empty()) LBNCOV->addItem(Q(l));
      return;
    }
  for (const char* l : kDefaultLabels) LBNCOV->addItem(l);
}

void TDlg10P4::Save() const {
  // Without a work folder nothing is written.
  if (FD().WorkFolder.empty()) return;
  try {
    // The labels go out in list order, which is the order of processing.
    WriteTextFile(FD().WorkFolder + kSlotListFile, Labels());
  } catch (const EInOutError&) {
    // The list is a convenience; a folder that cannot be written keeps the old one.
  }
}

std::vector<std::string> TDlg10P4::Labels() const {
  std::vector<std::string> out;
  for (int k = 0; k < LBNCOV->count(); ++k) out.push_back(LBNCOV->item(k)->text().toStdString());
  return out;
}

// Walks the numbered cells from 1 and stops at the first with row or column 0. For each direction
// only a slot longer than two cells that starts at this cell counts; its label is the direction
// letter and the two-digit cell number, so cell 7 across gives "O07". A complete slot is not
// listed and is removed from LBNCOV, so the chosen list keeps only slots still to fill.
void TDlg10P4::CaricaLBNCOrizVert() {
  LBNCOriz->clear();
  LBNCVert->clear();
  const auto& g = GS();
  for (int n = 1; n <= kMaxNumberedCells; ++n) {
    const TNodo cell = g.NumberedCells[size_t(n)];
    if (cell.Rig == 0 || cell.Col == 0) break;
    for (const char dir : {'O', 'V'}) {
      const BestWordSlot s = SlotThrough(dir, cell.Rig, cell.Col);
      if (s.Length <= 2 || s.Row != cell.Rig || s.Col != cell.Col) continue;
      const QString label = Q(Format("%c%02d", dir, n));
      if (SlotComplete(s)) RemoveLabel(LBNCOV, label);
      else (dir == 'O' ? LBNCOriz : LBNCVert)->addItem(label);
    }
  }
  // The first label of each non-empty list is preselected.
  for (QListWidget* l : {LBNCOriz, LBNCVert})
    if (l->count() > 0) l->setCurrentRow(0);
}

// Goes backwards so that takeItem does not shift the rows still to check. A label starting with
// "V" is looked for in the down list, every other one in the across list; one that is missing
// there beeps and is removed.
void TDlg10P4::CtrlSeLBNCOVInLBNCOrizLBNCVert() {
  for (int k = LBNCOV->count() - 1; k >= 0; --k) {
    const QString label = LBNCOV->item(k)->text();
    const QListWidget* in = label.startsWith('V') ? LBNCVert : LBNCOriz;
    if (!HasLabel(in, label)) {
      Beep();
      delete LBNCOV->takeItem(k);
    }
  }
}

// With no current item it only beeps. A label is added only while the list is below
// kMaxNDefinitionSlots and does not hold it yet; a full list or a duplicate beeps. Either way
// ListClick then shows the source's slot in the editor.
void TDlg10P4::CopyLabel(QListWidget* from) {
  QListWidgetItem* item = from->currentItem();
  if (!item) {
    Beep();
    return;
  }
  const QString label = item->text();
  if (LBNCOV->count() < kMaxNDefinitionSlots && !HasLabel(LBNCOV, label)) LBNCOV->addItem(label);
  else Beep();
  ListClick(from);
}

// Only Delete acts; the same row, or the new last one, is then selected.
void TDlg10P4::LBNCOVKeyDown(int key) {
  if (key != Qt::Key_Delete) return;
  const int row = LBNCOV->currentRow();
  if (row < 0) return;
  delete LBNCOV->takeItem(row);
  if (LBNCOV->count() > 0) LBNCOV->setCurrentRow(std::min(row, LBNCOV->count() - 1));
}

void TDlg10P4::CancellalistaClick() { LBNCOV->clear(); }

// In the source lists the tooltip becomes the 1-based row, so the third row shows "3". A label
// with no slot (Length 0) stops here. The slot's first cell is selected and recorded as last
// clicked; only the two source lists also highlight the slot in their direction.
void TDlg10P4::ListClick(QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  if (!item) return;
  if (list != LBNCOV) list->setToolTip(QString::number(list->currentRow() + 1));
  const BestWordSlot s = SlotOfLabel(item->text().toStdString());
  if (s.Length == 0) return;
  Editor().SelectCell(s.Row, s.Col);
  Editor().SetLastClickedCell(s.Row, s.Col);
  if (list == LBNCOriz) Editor().MostraCasParO(s.Row, s.Col, 0.01);
  else if (list == LBNCVert) Editor().MostraCasParV(s.Row, s.Col, 0.01);
}

// When both lists have items the across list ends with the focus, since its setFocus comes last.
void TDlg10P4::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (LBNCVert->count() > 0) LBNCVert->setFocus();
  if (LBNCOriz->count() > 0) LBNCOriz->setFocus();
}

// Drags over LBNCOV's viewport are accepted only from another QListWidget, so LBNCOV cannot take
// its own items. Returning true keeps the view's own drop handling out, so a drop adds the item
// only once, through CopyLabel with its limit and duplicate checks, using the source's current
// item.
bool TDlg10P4::eventFilter(QObject* watched, QEvent* e) {
  if (watched == LBNCOV->viewport()) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      auto* src = qobject_cast<QListWidget*>(d->source());
      if (src && src != LBNCOV) d->acceptProposedAction();
      else d->ignore();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      if (auto* src = qobject_cast<QListWidget*>(d->source()); src && src != LBNCOV) {
        d->acceptProposedAction();
        CopyLabel(src);
      }
      return true;
    }
  }
  // Delete pressed in LBNCOV removes the current label; Insert released in a source list copies
  // its current label. These events still go on to the base filter.
  if (e->type() == QEvent::KeyPress && watched == LBNCOV)
    LBNCOVKeyDown(static_cast<QKeyEvent*>(e)->key());
  if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert)
    if (watched == LBNCOriz || watched == LBNCVert) CopyLabel(static_cast<QListWidget*>(watched));
  return QDialog::eventFilter(watched, e);
}

// Clears the host's start-data flag on every close, OK or cancel.
void TDlg10P4::done(int r) {
  Host().SetStartDataChecked(false);
  QDialog::done(r);
}

// Ten fixed pages, one list each; TabSheet holds the same widgets as LBParOV. Before marks the
// start that Timer1Timer measures from, every 10 seconds once the timer runs.
TFrm13P4::TFrm13P4(WordSearchContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), ctx_(context) {
  setObjectName("Frm13P4");
  setWindowTitle("Frm13P4-Cerca parole per n definizione");
  PageControl1 = new QTabWidget(this);
  PageControl1->tabBar()->setUsesScrollButtons(true);
  for (int k = 0; k < 10; ++k) {
    LBParOV[size_t(k)] = new QListWidget;
    LBParOV[size_t(k)]->setObjectName(Q(Format("LBParOV%02d", k + 1)));
    TabSheet[size_t(k)] = LBParOV[size_t(k)];
    PageControl1->addTab(LBParOV[size_t(k)], Q(Format("OV%02d", k + 1)));
  }
  OKBtn = new QPushButton("&Chiudi", this);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, [this] { close(); });
  auto box = [this](const char* caption, QLabel*& label, const char* name, const char* text) {
    auto* g = new QGroupBox(caption, this);
    label = new QLabel(text, g);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 0, 4, 2);
    l->addWidget(label);
    return g;
  };
  auto* panel = new QHBoxLayout;
  panel->addWidget(box("Timer", LFTimerMM, "LFTimerMM", "00:00.00"));
  panel->addWidget(box("Parole sost.", LCtrPSInSch, "LCtrPSInSch", "00"));
  panel->addWidget(box("Pos", LPosMax, "LPosMax", "00/00"));
  panel->addStretch(1);
  panel->addWidget(OKBtn);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(PageControl1);
  top->addLayout(panel);
  Timer1 = new QTimer(this);
  Timer1->setInterval(10000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Before = QDateTime::currentDateTime();
  resize(380, 360);
}

// Labels are kept; pages past their count are hidden and labels beyond the tenth get no page.
// Example: {"O03", "V12"} shows pages "1) O03" and "2) V12". Both counters go back to zero.
void TFrm13P4::InitFrm13P4(const std::vector<std::string>& labels) {
  labels_ = labels;
  for (int k = 0; k < 10; ++k) {
    LBParOV[size_t(k)]->clear();
    const bool used = k < int(labels.size());
    PageControl1->setTabVisible(k, used);
    if (used) PageControl1->setTabText(k, Q(std::to_string(k + 1) + ") " + labels[size_t(k)]));
  }
  LCtrPSInSch->setText("00");
  LPosMax->setText("00/00");
}

// depth is 0-based; an out-of-range depth is ignored, otherwise its page becomes current and its
// list is replaced.
void TFrm13P4::ShowSlotCandidates(int depth, const std::vector<std::string>& words) {
  if (depth < 0 || depth >= 10) return;
  PageControl1->setCurrentIndex(depth);
  QListWidget* l = LBParOV[size_t(depth)];
  l->clear();
  for (const auto& w : words) l->addItem(Q(w));
}

void TFrm13P4::CandidateTaken(int depth, const std::string& word, int taken) {
  // The counter is updated even when depth or word is then rejected.
  LCtrPSInSch->setText(QString::number(taken));
  if (depth < 0 || depth >= 10 || word.empty()) return;
  PageControl1->setCurrentIndex(depth);
  QListWidget* l = LBParOV[size_t(depth)];
  // Only the first exact match is removed.
  for (QListWidgetItem* item : l->findItems(Q(word), Qt::MatchExactly)) {
    delete item;
    break;
  }
}

void TFrm13P4::ShowReached(int reached, int slotCount) {
  // For example "3/6".
  LPosMax->setText(Q(Format("%d/%d", reached, slotCount)));
}

// Elapsed time since Before as hours:minutes.seconds, whole seconds truncated: 3725 s gives
// "01:02.05".
void TFrm13P4::Timer1Timer() {
  const qint64 ms = Before.msecsTo(QDateTime::currentDateTime());
  const qint64 s = ms / 1000;
  LFTimerMM->setText(Q(Format("%02lld:%02lld.%02lld", (long long)(s / 3600), (long long)(s / 60 % 60),
                              (long long)(s % 60))));
}

// The window is only hidden, not destroyed, and the context is told that it closed.
void TFrm13P4::closeEvent(QCloseEvent* e) {
  e->accept();
  hide();
  ctx_.DataWindowClosed();
}

}  // namespace px
