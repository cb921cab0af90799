/*
 * Shows a separate window that collects the words of a pattern search. The caller runs a search by
 * calling BeginSearch, then AddWord and ShowCounters as words arrive, then EndSearch. The stop
 * button only sets FlgInterrompi, which the search loop must poll. Between searches, the list can
 * be sorted, copied to the clipboard, trimmed with Delete, saved to a file, or fed by dragging
 * from other lists.
 */
#include "definitions/ui/pattern_result_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive_query/ui/save_list_file.h"
#include "definitions/letter_pattern_search.h"
#include "grid/folders.h"
#include "grid/ui/main_window_support.h"
#include "platform/messages.h"

namespace px {

// Qt::Window makes this a top-level window even when it has a parent.
TFrm6P2::TFrm6P2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm6P2");
  setWindowTitle("Frm6P2 -Lista Parole-");
  auto* top = new QVBoxLayout(this);

  auto* counters = new QGroupBox(" Parole Trovate:", this);
  auto* cl = new QHBoxLayout(counters);
  LParTrov = new QLabel("00", counters);
  LParTrov->setObjectName("LParTrov");
  LCtrR = new QLabel("00", counters);
  LCtrR->setObjectName("LCtrR");
  LParTrov->setToolTip("Parole trovate");
  LCtrR->setToolTip("Parole lette");
  cl->addStretch();
  cl->addWidget(LParTrov);
  cl->addWidget(new QLabel("\\", counters));
  cl->addWidget(LCtrR);
  cl->addStretch();
  top->addWidget(counters);

  Panel1 = new QWidget(this);
  auto* pl = new QVBoxLayout(Panel1);
  pl->setContentsMargins(0, 0, 0, 0);
  ListBox1 = new QListWidget(Panel1);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSortingEnabled(true);
  QFont courier("Courier New");
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPixelSize(12);
  ListBox1->setFont(courier);
  ListBox1->setDragEnabled(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragDrop);
  ListBox1->setDefaultDropAction(Qt::CopyAction);
  // Drag and drop events arrive at the viewport and key presses at the list, so both are filtered.
  ListBox1->viewport()->installEventFilter(this);
  ListBox1->installEventFilter(this);
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = new QMenu(this);
  MICopia = PopupMenu1->addAction("&Copia");
  MICopia->setObjectName("MICopia");
  MICopia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // The shortcut is attached to the list and works only while the list or its children have focus.
  MICopia->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The action stays disabled until ListBox1Click finds a current item.
  MICopia->setEnabled(false);
  ListBox1->addAction(MICopia);
  connect(MICopia, &QAction::triggered, this, [this] { MICopiaClick(); });
  connect(ListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(p)); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  pl->addWidget(ListBox1);
  top->addWidget(Panel1, 1);

  auto* buttons = new QHBoxLayout;
  BInterrompi = new QPushButton("Int&errompi", this);
  BInterrompi->setObjectName("BInterrompi");
  BInterrompi->setEnabled(false);
  BSalvaSuFile = new QPushButton("&Salva su File", this);
  BSalvaSuFile->setObjectName("BSalvaSuFile");
  BSalvaSuFile->setToolTip("Salva le parole in un file");
  BChiudi = new QPushButton("&Chiudi", this);
  BChiudi->setObjectName("BChiudi");
  for (QPushButton* b : {BInterrompi, BSalvaSuFile, BChiudi}) buttons->addWidget(b);
  top->addLayout(buttons);
  connect(BInterrompi, &QPushButton::clicked, this, [this] { BInterrompiClick(); });
  connect(BSalvaSuFile, &QPushButton::clicked, this, [this] { BSalvaSuFileClick(); });
  connect(BChiudi, &QPushButton::clicked, this, [this] { BChiudiClick(); });
  resize(300, 420);
}

void TFrm6P2::BeginSearch() {
  // Sorted once at the end: sorting on every word slows a long search.
  ListBox1->setSortingEnabled(false);
  ListBox1->clear();
  MICopia->setEnabled(false);
  LParTrov->setText("00");
  LCtrR->setText("00");
  FlgInterrompi = false;
  BInterrompi->setEnabled(true);
  BSalvaSuFile->setEnabled(false);
  // Disabling Panel1 blocks deleting, copying and dragging while the list is still filling.
  Panel1->setEnabled(false);
}

void TFrm6P2::AddWord(const std::string& word) { ListBox1->addItem(QString::fromStdString(word)); }

void TFrm6P2::ShowCounters(int64_t read, int64_t found, bool selectLast) {
  LParTrov->setText(QString::number(found));
  LCtrR->setText(QString::number(read));
  // selectLast keeps the newest word in view as the search runs.
  if (selectLast && ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TFrm6P2::EndSearch(int64_t read, int64_t found) {
  BInterrompi->setEnabled(false);
  BSalvaSuFile->setEnabled(true);
  Panel1->setEnabled(true);
  ListBox1->setSortingEnabled(true);
  // Sorting is switched back on and applied once, then the first word is selected.
  ListBox1->sortItems();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  ShowCounters(read, found, false);
  Beep();
}

std::vector<std::string> TFrm6P2::Words() const {
  std::vector<std::string> words;
  for (int k = 0; k < ListBox1->count(); ++k) words.push_back(ListBox1->item(k)->text().toStdString());
  return words;
}

// This only sets the flag. The search stops only when its loop reads FlgInterrompi.
void TFrm6P2::BInterrompiClick() { FlgInterrompi = true; }

std::string TFrm6P2::ProposedFileName() const {
  // The proposed name is built from ArchiveCode and the found count as shown in LParTrov.
  return PatternResultFileName(ArchiveCode, LParTrov->text().toStdString());
}

void TFrm6P2::BSalvaSuFileClick(const std::string& given) {
  std::string path = given;
  // An empty path opens the save dialog in FD().FolderDI. Cancelling it saves nothing.
  if (path.empty()) {
    FileDialogSettings d{"File di testo (*.Txt)|*.Txt|Tutti i file (*.*)|*.*", 1, FD().FolderDI,
                         ProposedFileName(), "Salva su File"};
    path = ExecFileDialog(this, d, true);
    if (path.empty()) return;
  }
  SaveListAskingToReplace(path, Words());
}

void TFrm6P2::BChiudiClick() {
  // hide() sends no close event, so closed is called here directly. closeEvent covers the
  // title-bar close.
  hide();
  if (closed) closed();
}

void TFrm6P2::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (closed) closed();
}

void TFrm6P2::ListBox1Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  MICopia->setEnabled(item != nullptr);
  if (!item) return;
  // The tooltip shows the 1-based position and the word's length. For example, "APE" in row 2
  // gives "3; l=3".
  ListBox1->setToolTip(
      QString("%1; l=%2").arg(ListBox1->currentRow() + 1).arg(item->text().size()));
}

void TFrm6P2::MICopiaClick() {
  if (QListWidgetItem* item = ListBox1->currentItem())
    QApplication::clipboard()->setText(item->text());
}

bool TFrm6P2::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ListBox1 && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    // Deleting the item removes it from the list, and deleting null does nothing. The key is
    // consumed either way.
    delete ListBox1->currentItem();
    return true;
  }
  if (watched != ListBox1->viewport()) return false;
  if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop)
    return false;
  auto* d = static_cast<QDropEvent*>(e);
  // The drop source must be a QListWidget with a current item.
  auto* source = qobject_cast<QListWidget*>(d->source());
  // Words come from the other lists of the program; this list's own drags
  // do not land on it.
  if (!source || source == ListBox1 || !source->currentItem()) {
    d->ignore();
    return true;
  }
  // Enter, move and drop events are all accepted, so the cursor shows a copy.
  d->setDropAction(Qt::CopyAction);
  d->accept();
  // The drop adds the source's current item text, not the drag's data. Duplicates are allowed.
  if (e->type() == QEvent::Drop) ListBox1->addItem(source->currentItem()->text());
  return true;
}

}  // namespace px
