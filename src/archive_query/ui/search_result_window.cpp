/*
 * Builds and drives the word-search result window: a ranked list, an all-words list, counters and
 * buttons. A search calls BeginSearch, then AddAccepted and ShowListStats while it runs, then
 * ShowResults and EndSearch. Accepted words wait in pendingAccepted_ and enter the ranked list in
 * batches, about every 100 ms and at the end. Key presses on both lists reach eventFilter, which
 * deletes lines or inserts words into the grid through the editor. Closing only hides the window
 * and tells the context.
 */
#include "archive_query/ui/search_result_window.h"

#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QGridLayout>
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
#include <filesystem>

#include "archive_query/archive_file.h"
#include "archive_query/ui/place_beside.h"
#include "archive_query/ui/save_list_file.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/word_search_context.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"
#include "platform/ui/file_dialogs.h"

namespace px {
namespace {

// Builds a captioned box around one right-aligned label and hands the label back through label, so
// the caller can update its text later.
QGroupBox* ValueBox(QWidget* parent, const char* name, const char* caption, QLabel*& label,
                    const char* labelName, const char* text) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  label = new QLabel(text, box);
  label->setObjectName(labelName);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(4, 0, 4, 2);
  l->addWidget(label);
  return box;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFrm12P4::TFrm12P4(WordSearchContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
  setObjectName("Frm12P4");
  setWindowTitle("Frm12P4-Cerca parole per 1 definizione");
  // The window registers as the program's result-window link here, and the destructor drops it, so
  // the link does not outlive the window.
  ProgramLink<SearchResultWindowLink>::Register(this);
  PageControl1 = new QTabWidget(this);
  LBParMigl1 = new QListWidget;
  LBParMigl1->setObjectName("LBParMigl1");
  QFont courier("Courier New");
  courier.setStyleHint(QFont::TypeWriter);
  LBParMigl1->setFont(courier);
  // Extended selection lets several ranked words be chosen at once; InsParoleSelUInSch inserts
  // every selected one.
  LBParMigl1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // One line each in one font: the list need not measure every line.
  LBParMigl1->setUniformItemSizes(true);
  LBParMigl1->setDragEnabled(true);
  LBParMigl1->setDragDropMode(QAbstractItemView::DragOnly);
  LBParTutte = new QListWidget;
  LBParTutte->setObjectName("LBParTutte");
  // The all-words list is always sorted, while the ranked list's sorting is switched off for each
  // search and turned on only by "Ordina righe".
  LBParTutte->setSortingEnabled(true);
  LBParTutte->setUniformItemSizes(true);
  LBParTutte->setDragEnabled(true);
  LBParTutte->setDragDropMode(QAbstractItemView::DragOnly);
  PageControl1->addTab(LBParMigl1, "Parole incrociate");
  PageControl1->addTab(LBParTutte, "Tutte le parole");
  // Both page captions in full.
  PageControl1->setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 4);

  BSalvaSuFile = new QPushButton("&Salva su File", this);
  BSalvaSuFile->setToolTip("Salva le parole in un file");
  BInterrompi = new QPushButton("&Interrompi", this);
  BInterrompi->setToolTip("Interrompe la ricerca delle parole");
  BInterrompi->setEnabled(false);
  BChiudi = new QPushButton("&Chiudi", this);
  BPiu = new QPushButton(QString::fromUtf8("Più ▼"), this);
  BPiu->setToolTip("Mostra/Nascondi Dettagli");

  GroupBox4 = ValueBox(this, "GroupBox4", "Lungh.Par.Oriz.", Label1, "Label1", "0");
  GroupBox3 = ValueBox(this, "GroupBox3", "Tot.parole migl.", Label3, "Label3", "0");
  GroupBox5 = ValueBox(this, "GroupBox5", "Parole Lette", LParLet, "LParLet", "0/0");
  GroupBox6 = ValueBox(this, "GroupBox6", "Cas", LNumCasSch, "LNumCasSch", "V00");
  GroupBox2 = ValueBox(this, "GroupBox2", "Timer", LFTimerMM, "LFTimerMM", "00:00");
  GroupBox1 = ValueBox(this, "GroupBox1", "Heap", LHeap, "LHeap", "0KB");
  LParDup = new QLabel("- - - -", this);
  LParDup->setObjectName("LParDup");
  LParDup->setStyleSheet("color: maroon");

  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  for (QWidget* w : {static_cast<QWidget*>(GroupBox4), static_cast<QWidget*>(GroupBox3),
                     static_cast<QWidget*>(GroupBox5), static_cast<QWidget*>(GroupBox6),
                     static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(GroupBox1)})
    right->addWidget(w);
  right->addWidget(LParDup);
  right->addStretch(1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(BSalvaSuFile, 0, 0);
  buttons->addWidget(BInterrompi, 0, 1);
  buttons->addWidget(BChiudi, 1, 0);
  buttons->addWidget(BPiu, 1, 1);
  auto* top = new QGridLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(PageControl1, 0, 0);
  top->addLayout(right, 0, 1);
  top->addLayout(buttons, 1, 0, 1, 2);
  top->setColumnStretch(0, 1);
  setMinimumSize(188, 186);
  setMaximumHeight(736);
  resize(390, 460);

  PopupMenu1 = new QMenu(this);
  MICopia = PopupMenu1->addAction("&Copia");
  MICopia->setShortcut(QKeySequence("Ctrl+C"));
  MICopia->setEnabled(false);
  MIOrdinaRighe = PopupMenu1->addAction("&Ordina righe");
  for (QListWidget* list : {LBParMigl1, LBParTutte}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& p) { PopupMenu1->popup(list->viewport()->mapToGlobal(p)); });
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { ListDblClick(list); });
    connect(list, &QListWidget::itemClicked, this, [this, list] {
      if (list == LBParMigl1) LBParMigl1Click();
      else UpdateCopy();
    });
  }
  // MICopia is added to the window itself, so Ctrl+C works without opening the popup menu.
  addAction(MICopia);
  connect(MICopia, &QAction::triggered, this, [this] { MICopiaClick(); });
  connect(MIOrdinaRighe, &QAction::triggered, this, [this] { MIOrdinaRigheClick(); });
  connect(BInterrompi, &QPushButton::clicked, this, [this] { BInterrompiClick(); });
  connect(BPiu, &QPushButton::clicked, this, [this] { BPiuClick(); });
  connect(BChiudi, &QPushButton::clicked, this, [this] { BChiudiClick(); });
  connect(BSalvaSuFile, &QPushButton::clicked, this, [this] { BSalvaSuFileClick(); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Before = QDateTime::currentDateTime();
}

TFrm12P4::~TFrm12P4() { ProgramLink<SearchResultWindowLink>::Drop(this); }

void TFrm12P4::BeginSearch(const BestWordSlot& slot) {
  PageControl1->setCurrentIndex(0);
  Before = QDateTime::currentDateTime();
  Timer1->start();
  MICopia->setEnabled(false);
  // With sorting off, ranked words keep their arrival order until "Ordina righe" is chosen.
  LBParMigl1->setSortingEnabled(false);
  pendingAccepted_.clear();
  // An invalid clock makes the first AddAccepted of the run flush at once.
  pendingClock_.invalidate();
  LBParMigl1->clear();
  LBParTutte->clear();
  BInterrompi->setEnabled(true);
  BSalvaSuFile->setEnabled(false);
  PageControl1->setEnabled(false);
  LParDup->setText("- - - -");
  // The definition number is read only for a cell with both coordinates in 0..36; otherwise 0 is
  // shown. For example, direction 'O' with number 12 shows "O12".
  const int n = slot.Row >= 0 && slot.Row <= 36 && slot.Col >= 0 && slot.Col <= 36
                    ? GS().DefinitionNumbers[size_t(slot.Row)][size_t(slot.Col)]
                    : 0;
  LNumCasSch->setText(Q(Format("%c%2d", slot.Direction, n)));
}

void TFrm12P4::ShowListStats(const BestWordSlot& slot, const BestWordStats& s) {
  Label1->setText(Q(Format("%6d", slot.Length)));
  GroupBox4->setTitle(slot.Direction == 'V' ? "Lungh.Par.Vert." : "Lungh.Par.Oriz.");
  LParLet->setText(Q(Format("%6d/%4d", s.WordsRead, s.WordsInArchive)));
  Label3->setText(Q(Format("%6d", s.WordsListed)));
  // A stats update also flushes words buffered for 100 ms or more, so a burst of accepted words
  // appears even when no further AddAccepted arrives.
  if (!pendingAccepted_.isEmpty() && pendingClock_.elapsed() >= 100) FlushAccepted();
  // Shows bytes in use from malloc's arenas plus its mmapped blocks, in KB. For example, 3145728 +
  // 1048576 bytes shows 4096KB.
  const struct mallinfo2 mi = mallinfo2();
  LHeap->setText(Q(Format("%zuKB", (mi.uordblks + mi.hblkhd) / 1024)));
}

void TFrm12P4::AddAccepted(const std::string& word) {
  pendingAccepted_.push_back(Q(word));
  // The list lays out all its lines again whenever it grows and shows its
  // last line: a line a word would make every word cost the whole list.
  if (!pendingClock_.isValid() || pendingClock_.elapsed() >= 100) FlushAccepted();
}

void TFrm12P4::FlushAccepted() {
  // The clock restarts even when nothing is pending, so the next 100 ms is counted from this
  // flush.
  pendingClock_.start();
  if (pendingAccepted_.isEmpty()) return;
  LBParMigl1->addItems(pendingAccepted_);
  pendingAccepted_.clear();
  // Selecting the last row scrolls the list to the newest word.
  LBParMigl1->setCurrentRow(LBParMigl1->count() - 1);
}

void TFrm12P4::ShowResults(const BestWordResult& r, bool noneLines) {
  // Words still buffered are dropped, because the final ranking replaces what was shown during the
  // run.
  pendingAccepted_.clear();
  LBParMigl1->clear();
  QStringList ranked, all;
  // For a stopped run the ranking is left out, but the all-words list is still filled.
  if (!r.Stopped)
    for (const auto& e : r.Ranking) ranked.push_back(Q(DecodeWord(e.Word)));
  LBParMigl1->addItems(ranked);
  if (r.DuplicateSeen) LParDup->setText("Parola duplicata");
  for (const auto& w : r.AllWords) all.push_back(Q(w));
  LBParTutte->addItems(all);
  ShowListStats(r.Slot, r.Stats);
  // The three "nessuna parola." lines are added only when asked for, the run was not stopped and
  // the ranking is empty.
  if (noneLines && !r.Stopped && LBParMigl1->count() == 0)
    for (const char* line : {"Ricerca completata.", "Non è stata individuata", "nessuna parola."})
      LBParMigl1->addItem(QString::fromUtf8(line));
}

void TFrm12P4::EndSearch() {
  // Leftover buffered words go in before the controls are enabled again.
  FlushAccepted();
  BInterrompi->setEnabled(false);
  BSalvaSuFile->setEnabled(true);
  PageControl1->setEnabled(true);
  Timer1->stop();
  // One last tick makes the timer show the full duration of the run.
  Timer1Timer();
  if (LBParMigl1->count() > 0) LBParMigl1->setCurrentRow(0);
  if (isVisible()) LBParMigl1->setFocus();
}

// This only sets the shared engine state to 1; the buttons stay as they are until EndSearch.
void TFrm12P4::BInterrompiClick() { GS().EngineState = 1; }

void TFrm12P4::BPiuClick() {
  // The caption holds the state: "Più ▼" means the details are hidden, so this click shows them.
  // The context flag is cleared when they are shown and set when they are hidden.
  const bool show = BPiu->text() == QString::fromUtf8("Più ▼");
  *ctx_.FlgSoloFrm12P4Frm8P4 = !show;
  BPiu->setText(QString::fromUtf8(show ? "Più ▲" : "Più ▼"));
  // The windows are positioned only when shown, and PlaceBesideOnce moves each of them only the
  // first time.
  if (show) PlaceBesideOnce(*this, {ctx_.Frm9P4.get(), ctx_.Frm11P4.get()});
  for (QWidget* w : {static_cast<QWidget*>(ctx_.Frm9P4.get()), static_cast<QWidget*>(ctx_.Frm11P4.get())})
    if (w) w->setVisible(show);
}

void TFrm12P4::BChiudiClick() {
  hide();
  ctx_.DataWindowClosed();
}

QListWidget* TFrm12P4::ActiveList() const {
  // Page 1 is "Tutte le parole"; any other page index means the ranked list. Saving and copying
  // act on the page in view.
  return PageControl1->currentIndex() == 1 ? LBParTutte : LBParMigl1;
}

void TFrm12P4::BSalvaSuFileClick(const std::string& given) {
  std::string path = given;
  if (path.empty()) {
    // The suggested name is the slot label plus ".Txt", in the data root.
    const QString start = Q(FD().DataRoot + NroParOVSch + ".Txt");
    // The replace question is ours ("File già esistene."), asked once.
    path = ChooseFile(this, QString(), start, "File di testo (*.Txt);;Tutti i file (*.*)", true).toStdString();
    if (path.empty()) return;
  }
  std::vector<std::string> lines;
  QListWidget* list = ActiveList();
  // One line per item, in the list's current display order.
  for (int k = 0; k < list->count(); ++k) lines.push_back(list->item(k)->text().toStdString());
  SaveListAskingToReplace(path, lines);
}

void TFrm12P4::MIOrdinaRigheClick() { LBParMigl1->setSortingEnabled(true); }

void TFrm12P4::MICopiaClick() {
  QListWidgetItem* item = ActiveList()->currentItem();
  if (!item || !item->isSelected()) return;
  // The current item is copied only if it is also selected, with "TListBox:" put before its text.
  QApplication::clipboard()->setText("TListBox:" + item->text());
}

void TFrm12P4::UpdateCopy() {
  QListWidget* list = ActiveList();
  // A current item can remain after Ctrl-click deselects it, so Copy also requires the item to be
  // selected.
  MICopia->setEnabled(list->currentItem() && list->currentItem()->isSelected());
}

void TFrm12P4::LBParMigl1Click() {
  UpdateCopy();
  const int row = LBParMigl1->currentRow();
  if (row >= 0)
    LBParMigl1->setToolTip(Q("Riga " + std::to_string(row + 1) + "\n\rDoppio clic per inserire" +
                             "\n\rla parola nello schema."));
}

void TFrm12P4::ListDblClick(QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  if (!item) return;
  Editor().InsParolaInSch(item->text().toStdString());
  FlgDoppioClick = true;
}

void TFrm12P4::ListKeyDown(QListWidget* list, int key) {
  if (key != Qt::Key_Delete) return;
  const int row = list->currentRow();
  // Delete removes only a current line that is selected; row >= 0 guarantees a current item.
  if (row < 0 || !list->currentItem()->isSelected()) return;
  delete list->takeItem(row);
  // The selection stays on the same row, or moves to the new last row. For example, deleting row 4
  // of 5 selects row 3.
  if (list->count() > 0) list->setCurrentRow(std::min(row, list->count() - 1));
}

void TFrm12P4::LBParMigl1EnterKey() {
  QListWidgetItem* item = LBParMigl1->currentItem();
  if (!item || LBParMigl1->count() == 0) return;
  // Enter inserts the current word without recording letters, then InsParoleSelUInSch inserts all
  // selected words with recording on.
  Editor().SetRecordInsertedLetters(false);
  const std::string word = item->text().toStdString();
  Editor().InsParolaInSch(word);
  InsParoleSelUInSch(word);
}

void TFrm12P4::InsParoleSelUInSch(const std::string& /*SParola*/) {
  GridEditorLink& editor = Editor();
  editor.SetRecordInsertedLetters(true);
  std::vector<std::string> words;
  for (int k = 0; k < LBParMigl1->count(); ++k)
    if (LBParMigl1->item(k)->isSelected()) words.push_back(LBParMigl1->item(k)->text().toStdString());
  if (words.empty()) return;
  try {
    // The selected words overwrite this fixed file in the work folder on each insert.
    WriteTextFile(FD().WorkFolder + "FPFMS0000.txt", words);
  } catch (const EInOutError&) {
    // The list on disk is only a record of the insert.
  }
  // An insertion whose check ended on a box does not stop the others: the
  // least word is still the one left in the grid.
  auto insert = [&](const std::string& w) {
    try {
      editor.InsParolaInSch(w);
    } catch (const SilentAbort&) {
    }
  };
  // The least word is judged by its encoded letter code, not by its displayed text. For example,
  // encodings 5, 2 and 9 make the second word the least.
  std::string least = words.back();
  for (const std::string& w : words) {
    insert(w);
    if (EncodeWord(least) > EncodeWord(w)) least = w;
  }
  // Inserting the least word again last makes it the one left in the grid.
  insert(least);
}

void TFrm12P4::Timer1Timer() {
  const qint64 secs = Before.secsTo(QDateTime::currentDateTime());
  // Minutes wrap at 60, so 3725 seconds shows "02:05".
  LFTimerMM->setText(Q(Format("%02lld:%02lld", (long long)(secs / 60 % 60), (long long)(secs % 60))));
}

// Closing accepts the event but only hides the window, like "Chiudi", so its lists and counters
// survive until the next search.
void TFrm12P4::closeEvent(QCloseEvent* e) {
  e->accept();
  hide();
  ctx_.DataWindowClosed();
}

bool TFrm12P4::eventFilter(QObject* watched, QEvent* e) {
  auto* list = qobject_cast<QListWidget*>(watched);
  if (list && e->type() == QEvent::KeyPress) {
    // Delete is handled on key press, while Return and Enter are handled on key release.
    ListKeyDown(list, static_cast<QKeyEvent*>(e)->key());
  } else if (list && e->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (list == LBParMigl1) LBParMigl1EnterKey();
      else if (list->count() > 0 && list->currentItem())
        Editor().InsParolaInSch(list->currentItem()->text().toStdString());
    }
  } else if (list && e->type() == QEvent::FocusIn) {
    UpdateCopy();
  }
  // The base filter returns false, so no event is consumed and the lists still handle every key
  // themselves.
  return QWidget::eventFilter(watched, e);
}

}  // namespace px
