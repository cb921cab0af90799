// The row processing order: the row lists beside the grids, the dragging of
// one number onto another, the three sorts and the enabling of the commands
// that need a given order.
#include "grid/ui/editor/row_order.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "grid/ui/archive_folder_link.h"
#include "grid/program_host.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/shared_utils.h"
#include "grid/word_slots.h"

namespace px {

namespace {



// VORI := the numbers of the list, one per grid row.
void ListToOrderKeys(const QListWidget* list) {
  // Reads at most kMaxSide items. atoi gives 0 for text that is not a number, and each key is
  // clamped to 0..kMaxSide; the entry after the last one read is zeroed.
  auto& g = GS();
  const int n = std::min(list->count(), kMaxSide);
  for (int r = 1; r <= n; ++r) {
    const int k = std::atoi(list->item(r - 1)->text().toLatin1().constData());
    g.VORI[r] = Byte(std::clamp(k, 0, kMaxSide));
  }
  g.VORI[n + 1] = 0;
}

void FillList(QListWidget* list, const TVetB20& keys) {
  list->clear();
  // One two-digit item for each grid row, from keys[1..GridRows()].
  for (int r = 1; r <= GridRows(); ++r) list->addItem(QString::fromStdString(ByteToTwoDigits(keys[r])));
}

// Sorts the list's texts ascending (two digits each, so as numbers).
void SortListAscending(QListWidget* list) {
  // A text sort equals a numeric sort because every item has two digits, e.g. "09" < "10". Only
  // the texts move; the items stay in place.
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  texts.sort();
  for (int i = 0; i < list->count(); ++i) list->item(i)->setText(texts[i]);
}

void ReverseList(QListWidget* list) {
  // Swaps the texts pairwise from both ends toward the middle; a middle item stays put.
  for (int a = 0, b = list->count() - 1; a < b; ++a, --b) {
    const QString t = list->item(a)->text();
    list->item(a)->setText(list->item(b)->text());
    list->item(b)->setText(t);
  }
}


// The list's numbers become the row order of a changed grid, and whatever
// depends on the order follows.
void TakeListOrder(TFrmSch& ed, const QListWidget* list) {
  auto& g = GS();
  // The list becomes VORI and VOR follows it, then the grid is marked changed, redrawn, and the
  // order flags and the commands that depend on them are recomputed.
  ListToOrderKeys(list);
  ApplyRowOrder(g.VOR, g.VORI);
  ed.CtrlProgettoEAbil();
  ed.MIAggiornaSchClick();
  ed.RecomputeRowOrderFlags();
  ed.AbilitaDisabilitaCercaParole();
  ed.AbilitaDisabilitaCtrlSchema();
}

// Drags a number of a row list onto another. The press that starts the drag
// keeps the mouse, so the drop is the release over the same list; the
// pressed number stays selected while the mouse moves.
class RowListDrag : public QObject {
 public:
  // The filter is parented to the list, so it lives as long as the list. It watches the viewport,
  // where the mouse events arrive.
  RowListDrag(TFrmSch& editor, QListWidget* list) : QObject(list), editor_(editor), list_(list) {
    list->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Only the left button starts tracking, and the press is passed on so the list still
        // handles it.
        if (m->button() != Qt::LeftButton) return false;
        pressed_ = ItemAt(m->position().toPoint());
        pressPos_ = m->position().toPoint();
        dragging_ = false;
        if (pressed_ >= 0) editor_.ListBox1MouseDown(list_, pressed_);
        return false;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (pressed_ < 0 || !(m->buttons() & Qt::LeftButton)) return false;
        const QPoint pos = m->position().toPoint();
        // A drag begins once the mouse has moved the platform's start-drag distance (Manhattan)
        // from the press.
        if (!dragging_ &&
            (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance())
          dragging_ = true;
        if (dragging_) {
          const bool accepted = editor_.ListBox1DragOver(list_, list_, ItemAt(pos));
          list_->viewport()->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        }
        // Moves are swallowed while the button is held on an item, so the list does not move its
        // selection during a drag.
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || pressed_ < 0) return false;
        const int dragged = pressed_;
        pressed_ = -1;
        // A release without a drag is a click: the editor moves the focus to the grid, and the
        // list still gets the release.
        if (!dragging_) {
          editor_.ListBox1Click();
          return false;
        }
        dragging_ = false;
        list_->viewport()->unsetCursor();
        // Over no item, the target is -1, which ListBox1DragDrop rejects.
        editor_.ListBox1DragDrop(list_, dragged, ItemAt(m->position().toPoint()));
        editor_.ListBox1EndDrag();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  int ItemAt(const QPoint& pos) const {
    QListWidgetItem* it = list_->itemAt(pos);
    return it ? list_->row(it) : -1;
  }

  TFrmSch& editor_;
  QListWidget* list_;
  int pressed_ = -1;
  QPoint pressPos_;
  bool dragging_ = false;
};

}  // namespace

// ---------------------------------------------------------------- order tests

void IsRowOrderSorted(const TVetB20& order, bool& ascending, bool& descending) {
  // Both flags start true, and each adjacent pair can clear one of them. Equal neighbours clear
  // neither, and a single row leaves both true. E.g. 1,3,2: the pair 1<3 clears descending and the
  // pair 3>2 clears ascending.
  ascending = descending = true;
  for (int r = 1; r < GridRows(); ++r) {
    if (order[r] > order[r + 1]) ascending = false;
    if (order[r] < order[r + 1]) descending = false;
  }
}

bool IsRowOrderChanged(const TVetB20& order) {
  // Changed means any row's key differs from its own row number.
  for (int r = 1; r <= GridRows(); ++r)
    if (order[r] != r) return true;
  return false;
}

int FCtrPuntIntPuntEsc(int row, int col) {
  const auto& g = GS();
  int start, len;
  AcrossWordAt(row, col, start, len);
  // Counts the '!' and '?' cells of the across slot through (row, col).
  int n = 0;
  for (int c = start; c < start + len && c <= kMaxSide; ++c)
    if (g.CurrentGrid[row][c] == '!' || g.CurrentGrid[row][c] == '?') ++n;
  return n;
}

int FCtrLetFis(int row, int col) {
  const auto& g = GS();
  int start, len;
  AcrossWordAt(row, col, start, len);
  int n = 0;
  // Counts code letters from col, not from the slot's start, up to the slot's end.
  for (int c = std::max(col, start); c < start + len && c <= kMaxSide; ++c)
    if (IsCodeLetter(g.CurrentGrid[row][c])) ++n;
  return n;
}

TVetB20 LongestWordRowOrder(int firstRow, int lastRow) {
  const auto& g = GS();
  TVetB20 keys{};
  // Rows outside firstRow..lastRow keep their own number as their key.
  for (int r = 1; r <= GridRows(); ++r) keys[r] = Byte(r);
  struct Record {
    int row, best, letters;
  };
  std::vector<Record> records;
  firstRow = std::max(firstRow, 1);
  lastRow = std::min(lastRow, GridRows());
  for (int r = firstRow; r <= lastRow; ++r) {
    int best = 0, bestCol = 0;
    for (int c = 1; c <= GridCols(); ++c) {
      const Byte cell = g.CurrentGrid[r][c];
      // Only '+' and letter cells are looked at; a slot's value is its length less its '!' and '?'
      // cells.
      if (cell != '+' && !IsCodeLetter(cell)) continue;
      int start, len;
      AcrossWordAt(r, c, start, len);
      const int v = len - FCtrPuntIntPuntEsc(r, c);
      // The strict > keeps the first cell that reaches the best value, so bestCol is the first '+'
      // or letter cell of the leftmost best slot.
      if (v > best) {
        best = v;
        bestCol = c;
      }
    }
    records.push_back({r, best, bestCol > 0 ? FCtrLetFis(r, bestCol) : 0});
  }
  // Best value descending, then letters descending; the stable sort keeps tied rows in row order.
  // E.g. firstRow 2 with rows 2,3,4 at (best, letters) (3,0), (5,1), (5,2) gives keys[4]=2,
  // keys[3]=3, keys[2]=4.
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return a.best != b.best ? a.best > b.best : a.letters > b.letters;
  });
  for (size_t k = 0; k < records.size(); ++k) keys[records[k].row] = Byte(firstRow + int(k));
  return keys;
}

void ResetColumnOrder() {
  auto& g = GS();
  g.ColumnOrder.fill(0);
  // Identity order over the grid's columns; every entry past them stays 0.
  for (int c = 1; c <= GridCols(); ++c) g.ColumnOrder[c] = Byte(c);
}

void ResetRowOrder() {
  auto& g = GS();
  g.VOR.fill(0);
  // VOR becomes the identity order and VORI a copy of it. The list and commands are updated only
  // when the editor exists.
  for (int k = 1; k <= GridRows(); ++k) g.VOR[k] = Byte(k);
  g.VORI = g.VOR;
  TFrmSch* ed = FrmSch();
  if (!ed) return;
  FillList(ed->ListBox1, g.VORI);
  ed->RecomputeRowOrderFlags();
  ed->AbilitaDisabilitaCercaParole();
  ed->AbilitaDisabilitaCtrlSchema();
}

void WireRowLists(TFrmSch& ed) {
  // Adds the three sort items to PopupMenu2, parented to the editor, and a drag helper to each row
  // list.
  auto item = [&ed](QAction*& a, const char* name, const char* text) {
    a = new QAction(QString::fromUtf8(text), &ed);
    a->setObjectName(QString::fromUtf8(name));
    ed.PopupMenu2->addAction(a);
  };
  item(ed.MIOrdinaRigheSchCres, "MIOrdinaRigheSchCres", "&Ordina Righe Schema Cres.");
  item(ed.MIOrdinaRigheSchDecr, "MIOrdinaRigheSchDecr", "Ordina &Righe Schema Decr.");
  item(ed.MIOrdRigSchLunParDecr, "MIOrdRigSchLunParDecr",
       "Ordina Righe Sch. per &Lung. Parole Decr.");
  QObject::connect(ed.MIOrdinaRigheSchCres, &QAction::triggered, &ed,
                   [&ed] { ed.MIOrdinaRigheSchCresClick(); });
  QObject::connect(ed.MIOrdinaRigheSchDecr, &QAction::triggered, &ed,
                   [&ed] { ed.MIOrdinaRigheSchDecrClick(); });
  QObject::connect(ed.MIOrdRigSchLunParDecr, &QAction::triggered, &ed,
                   [&ed] { ed.MIOrdRigSchLunParDecrClick(); });
  new RowListDrag(ed, ed.ListBox1);
  new RowListDrag(ed, ed.ListBox2);
}

// ---------------------------------------------------------------- the editor's side

void TFrmSch::PTrOrdRigheSchema() {
  RefillRowList();
  ResetColumnOrder();
}

void TFrmSch::RefillRowList() {
  auto& g = GS();
  // The list is filled from VORI before VOR is rebuilt from it, so the list and both order arrays
  // agree.
  FillList(SenderLB, g.VORI);
  RowListMetrics();
  ApplyRowOrder(g.VOR, g.VORI);
  RecomputeRowOrderFlags();
  AbilitaDisabilitaCtrlSchema();
}

void TFrmSch::RecomputeRowOrderFlags() { IsRowOrderSorted(GS().VORI, FlgOrdCres, FlgOrdDecr); }

void TFrmSch::ListBox1MouseDown(QListWidget* list, int item) {
  // Selects the pressed item, so it stays marked while it is dragged.
  if (item >= 0 && item < list->count()) list->setCurrentRow(item);
}

bool TFrmSch::ListBox1DragOver(QObject* source, QListWidget* list, int item) const {
  // Accepts only a list widget as the source and only over an existing item.
  return qobject_cast<QListWidget*>(source) != nullptr && item >= 0 && item < list->count();
}

void TFrmSch::ListBox1DragDrop(QListWidget* list, int dragged, int target) {
  if (dragged < 0 || dragged >= list->count() || target < 0 || target >= list->count()) return;
  // A number dropped on itself changes nothing.
  if (dragged == target) return;
  // The two numbers swap places; they are not moved. E.g. 01 02 03 with item 0 dropped on item 2
  // gives 03 02 01.
  QListWidgetItem* a = list->item(dragged);
  QListWidgetItem* b = list->item(target);
  const QString t = a->text();
  a->setText(b->text());
  b->setText(t);
  TakeListOrder(*this, list);
}

void TFrmSch::ListBox1EndDrag() { CtrlSeRigheOrd(); }

void TFrmSch::ListBox1Click() { SenderSG->setFocus(); }

void TFrmSch::MIOrdinaRigheSchCresClick() {
  SortListAscending(SenderLB);
  TakeListOrder(*this, SenderLB);
  CtrlSeRigheOrd();
}

void TFrmSch::MIOrdinaRigheSchDecrClick() {
  // A descending order is the ascending sort reversed.
  SortListAscending(SenderLB);
  ReverseList(SenderLB);
  TakeListOrder(*this, SenderLB);
  CtrlSeRigheOrd();
}

void TFrmSch::MIOrdRigSchLunParDecrClick() {
  // VORI and the modified flag are kept from before the ascending sort, which goes through
  // TakeListOrder and marks the grid changed.
  const TVetB20 VORIPrec = GS().VORI;
  const bool wasModified = ActiveDocument().modified;
  MIOrdinaRigheSchCresClick();
  // Only the partial row range then gets its longest-word keys, written over the sorted list.
  PCercaParLunMaxInRigaSche();
  PTrDopoOrdRigSchMod(VORIPrec, wasModified);
  AbilitaDisabilitaCercaParole();
  CtrlSeRigheOrd();
}

void TFrmSch::PCercaParLunMaxInRigaSche() {
  const auto& e = GS().GridExtent;
  const TVetB20 keys = LongestWordRowOrder(e.RigParzMin, e.RigParzMax);
  // Only rows RigParzMin..RigParzMax that have a list item are rewritten.
  for (int r = e.RigParzMin; r <= e.RigParzMax && r <= SenderLB->count(); ++r)
    SenderLB->item(r - 1)->setText(QString::fromStdString(ByteToTwoDigits(keys[r])));
}

void TFrmSch::PTrDopoOrdRigSchMod(const TVetB20& VORIPrec, bool wasModified) {
  auto& g = GS();
  ListToOrderKeys(SenderLB);
  bool changed = false;
  // Any row whose key differs from the one saved before the sorts counts as a change.
  for (int r = 1; r <= GridRows(); ++r)
    if (g.VORI[r] != VORIPrec[r]) changed = true;
  ApplyRowOrder(g.VOR, g.VORI);
  if (changed) {
    CtrlProgettoEAbil();
  } else {
    // The ascending sort before may have marked the grid modified.
    Docs[size_t(ActiveTab())].modified = wasModified;
    ShowSaveState();
  }
  MIAggiornaSchClick();
  RecomputeRowOrderFlags();
  AbilitaDisabilitaCercaParole();
  AbilitaDisabilitaCtrlSchema();
}

void TFrmSch::AbilitaDisabilitaCtrlSchema() {
  const auto& d = DirArch();
  // On only when the order is ascending and neither truncated-word box is ticked.
  MICtrlSchema->setEnabled(FlgOrdCres && !d.Ticked(DirArchBox::CBParTroncX) &&
                           !d.Ticked(DirArchBox::CBParTroncY));
}

void TFrmSch::AbilitaDisabilitaCercaParole() {
  // Only program 4 has the word-search command, which follows the ascending flag.
  if (IsProgram4()) Host().SetWordSearchEnabled(FlgOrdCres);
}

void TFrmSch::CtrlSeRigheOrd() {
  if (!IsProgram4()) return;
  // In program 4 the word search goes on whatever the order. This runs after the sorts and drags,
  // so the search ends enabled even when AbilitaDisabilitaCercaParole turned it off.
  Host().SetWordSearchEnabled(true);
  // The archive-creation command is offered only when the order differs from the identity and the
  // caption is "PxSche00.pxs".
  if (IsRowOrderChanged(GS().VORI) && Caption() == "PxSche00.pxs") Host().EnableCreaArcSch3();
}

}  // namespace px
