/*
 * Provides the widgets of the letter-pattern archive search. LetterListEdit is a list of single
 * capital letters, and its current row serves as the caret for typing. TDlg2P2 places
 * kPatternLists of these lists side by side in a horizontal scroll area, keeps its from/to length
 * combos in order, shifts or clears all lists, and fills one list from a letter file chosen on its
 * context menu. Pattern() turns the lists into a LetterPattern, and PresetFromGrid copies a word
 * of the current grid into the lists and lengths. TDlg4P2 picks the direction and start cell of a
 * grid word and reports direction clicks through directionChanged.
 */
#include "definitions/ui/pattern_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/slot_patterns.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

// ---------------------------------------------------------------- LetterListEdit

LetterListEdit::LetterListEdit(QWidget* parent) : QListWidget(parent) {
  // With single selection, the current row acts as the caret. Row -1 means the caret is after the
  // last line.
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

std::vector<std::string> LetterListEdit::Lines() const {
  std::vector<std::string> lines;
  for (int k = 0; k < count(); ++k) lines.push_back(item(k)->text().toStdString());
  return lines;
}

void LetterListEdit::SetLines(const std::vector<std::string>& lines) {
  clear();
  // Each line is appended through InsertLine so that it gets the same centred alignment as typed
  // letters.
  for (const std::string& l : lines) InsertLine(count(), QString::fromStdString(l));
  // No current row puts the caret after the last line.
  setCurrentRow(-1);
}

void LetterListEdit::InsertLine(int row, const QString& text) {
  auto* item = new QListWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  insertItem(row, item);
}

void LetterListEdit::keyPressEvent(QKeyEvent* e) {
  const int caret = currentRow() < 0 ? count() : currentRow();
  const QString text = e->text().toUpper();
  if (e->key() == Qt::Key_Backspace) {
    // takeItem hands the item over without deleting it, so it is freed here.
    if (caret > 0) delete takeItem(caret - 1);
    return;
  }
  if (e->key() == Qt::Key_Delete) {
    if (caret < count()) delete takeItem(caret);
    return;
  }
  // Text is upper-cased first, so lower-case keys add capitals. Only ASCII A–Z count as letters.
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') {
    // A letter typed twice is refused: it would only repeat the line.
    if (!findItems(text, Qt::MatchExactly).isEmpty()) Beep();
    else InsertLine(caret, text);
    // The caret moves past the inserted line, so it stays on the line it was on. With 3 lines and
    // the caret at 0, the letter goes to row 0 and the caret moves to row 1. When the insertion
    // lands at the end, the caret returns to -1.
    setCurrentRow(caret + 1 < count() ? caret + 1 : -1);
    // The signal fires for both added and refused letters. TDlg2P2 uses it to move focus on.
    emit letterTyped();
    return;
  }
  // Returning without calling the base leaves the event accepted, so Enter does not reach the
  // dialog's default button.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  // Navigation keys fall through here and move the current row, which is the caret.
  QListWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- TDlg2P2

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  // With autoDefault off, Enter in the dialog does not press these buttons.
  b->setAutoDefault(false);
  return b;
}

QComboBox* LengthCombo(QWidget* parent, const char* name, const char* hint) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setToolTip(QString::fromUtf8(hint));
  for (int L = 1; L <= 35; ++L) c->addItem(QString::number(L));
  // Item i holds length i + 1, so index 4 opens the combo at length 5. MinLength and MaxLength add
  // the 1 back.
  c->setCurrentIndex(4);
  return c;
}

}  // namespace

TDlg2P2::TDlg2P2(QWidget* parent)
    : TOKBottomDlg("Dlg2P2", "Dlg2P2  - Cerca Parole in Archivio", "&Cerca", 462, parent) {
  QVBoxLayout* top = Body();

  ScrollBox1 = new QScrollArea(Bevel1);
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* strip = new QWidget(ScrollBox1);
  auto* sl = new QHBoxLayout(strip);
  sl->setSpacing(2);
  sl->setContentsMargins(2, 2, 2, 2);
  for (int k = 0; k < kPatternLists; ++k) {
    auto* panel = new QWidget(strip);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(1);
    // The number is padded to width 2, so captions read " 1" … "24" and keep their width.
    auto* caption = new QLabel(QString("%1").arg(k + 1, 2), panel);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    auto* list = new LetterListEdit(panel);
    list->setObjectName(QString("Memo%1").arg(k + 1, 2, 10, QChar('0')));
    if (k < 12) list->setToolTip(QString("Lettere posizione %1").arg(k + 1));
    list->setFixedWidth(34);
    list->setMinimumHeight(200);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& p) { ListContextMenu(list, p); });
    // When "Successivo" is ticked, a typed letter moves focus to the next position's list. The
    // last list keeps focus.
    connect(list, &LetterListEdit::letterTyped, this, [this, k] {
      if (CBSucc->isChecked() && k + 1 < kPatternLists) {
        Memo[size_t(k + 1)]->setFocus();
        ScrollBox1->ensureWidgetVisible(Memo[size_t(k + 1)]);
      }
    });
    pl->addWidget(caption);
    pl->addWidget(list, 1);
    sl->addWidget(panel);
    Memo[size_t(k)] = list;
  }
  ScrollBox1->setWidget(strip);
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setMinimumHeight(250);
  // All 24 lists in view on a usual screen; a narrower window scrolls.
  ScrollBox1->setMinimumWidth(std::min(strip->sizeHint().width() + 4, 900));
  top->addWidget(ScrollBox1, 1);

  auto* row = new QHBoxLayout;
  auto* lengths = new QGroupBox(" Lunghezza parole da:", this);
  lengths->setObjectName("Panel26");
  auto* ll = new QHBoxLayout(lengths);
  CBLRecLDa = LengthCombo(lengths, "CBLRecLDa", "Lunghezza parola più piccola");
  CBLRecLA = LengthCombo(lengths, "CBLRecLA", "Lunghezza parola più grande");
  ll->addWidget(CBLRecLDa);
  ll->addWidget(new QLabel("a:", lengths));
  ll->addWidget(CBLRecLA);
  ll->addStretch();
  row->addWidget(lengths);
  connect(CBLRecLDa, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Raising "from" above "to" pushes "to" up. The reverse handler then sees nothing to correct,
    // so the chain stops.
    if (i > CBLRecLA->currentIndex()) CBLRecLA->setCurrentIndex(i);
  });
  connect(CBLRecLA, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Lowering "to" below "from" pulls "from" down.
    if (i < CBLRecLDa->currentIndex()) CBLRecLDa->setCurrentIndex(i);
  });

  auto* tools = new QVBoxLayout;
  CBSucc = new QCheckBox("Successivo", this);
  CBSucc->setObjectName("CBSucc");
  CBSucc->setToolTip("Scrive un carattere per colonna");
  CBSucc->setChecked(true);
  BCancLet = Button(this, "BCancLet", "Cancella lettere", "Cancella tutte le lettere delle colonne");
  tools->addWidget(CBSucc);
  tools->addWidget(BCancLet);
  row->addLayout(tools);
  auto* shifts = new QVBoxLayout;
  const char* shiftHint = "Sposta tutte le lettere della parola di una posizione.";
  BSpostaInd = Button(this, "BSpostaInd", "Sposta SX", shiftHint);
  BSpostaAv = Button(this, "BSpostaAv", "Sposta Dx", shiftHint);
  shifts->addWidget(BSpostaInd);
  shifts->addWidget(BSpostaAv);
  row->addLayout(shifts);
  row->addStretch();
  top->addLayout(row);
  connect(BCancLet, &QPushButton::clicked, this, [this] { BCancLetClick(); });
  connect(BSpostaInd, &QPushButton::clicked, this, [this] { BSpostaIndClick(); });
  connect(BSpostaAv, &QPushButton::clicked, this, [this] { BSpostaAvClick(); });

  Panel25 = new QLabel(this);
  Panel25->setObjectName("Panel25");
  Panel25->setFrameShape(QFrame::StyledPanel);
  Panel25->setFrameShadow(QFrame::Sunken);
  Panel25->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(Panel25);


  PopupMenu1 = new QMenu(this);
  const std::pair<const char*, const char*> files[] = {{"Solo Vocali", "PxSoloVoc.Txt"},
                                                       {"Solo Conson.", "PxSoloCons.Txt"},
                                                       {"Vocali e Cons.", "PxVocECons.Txt"}};
  for (const auto& [caption, file] : files) {
    const std::string name = file;
    // The action uses SenderM at the moment it is triggered, which is the list the menu last
    // opened on.
    PopupMenu1->addAction(caption, this, [this, name] { LoadLetterFile(SenderM, name); });
  }
  PopupMenu1->addAction("Cancella Lista", this, [this] {
    if (SenderM) SenderM->clear();
  });
  resize(sizeHint().width(), 440);
}

void TDlg2P2::ListContextMenu(LetterListEdit* list, const QPoint& p) {
  // SenderM must be set before popup, because every menu action acts on it.
  SenderM = list;
  PopupMenu1->popup(list->viewport()->mapToGlobal(p));
}

int TDlg2P2::MinLength() const { return CBLRecLDa->currentIndex() + 1; }
int TDlg2P2::MaxLength() const { return CBLRecLA->currentIndex() + 1; }

void TDlg2P2::SetLengths(int lo, int hi) {
  // Both values are clamped to 1..35. If lo > hi, the "from" handler raises "to". For example, (8,
  // 5) ends as 8..8.
  CBLRecLA->setCurrentIndex(std::clamp(hi, 1, 35) - 1);
  CBLRecLDa->setCurrentIndex(std::clamp(lo, 1, 35) - 1);
}

void TDlg2P2::SetLengthsEnabled(bool enabled) {
  CBLRecLDa->setEnabled(enabled);
  CBLRecLA->setEnabled(enabled);
}

LetterPattern TDlg2P2::Pattern() const {
  LetterPattern p;
  for (int k = 0; k < kPatternLists; ++k) {
    const auto lines = Memo[size_t(k)]->Lines();
    // List k fills rows[k + 1], so the rows are numbered from 1 and rows[0] is left as
    // LetterPattern makes it.
    p.rows[size_t(k + 1)] = PatternRowFromLines(lines);
  }
  return p;
}

void TDlg2P2::BCancLetClick() {
  for (LetterListEdit* m : Memo) m->clear();
  // Focus moves only while the dialog is shown. The strip also scrolls back to the first position.
  if (isVisible()) Memo[0]->setFocus();
  ScrollBox1->horizontalScrollBar()->setValue(0);
}

void TDlg2P2::BSpostaAvClick() {
  // The loop runs from the last list down so that each copy reads a list not yet overwritten. The
  // last list's letters are dropped, and the first list is cleared.
  for (int k = kPatternLists - 1; k >= 1; --k) Memo[size_t(k)]->SetLines(Memo[size_t(k - 1)]->Lines());
  Memo[0]->clear();
}

void TDlg2P2::BSpostaIndClick() {
  // The loop runs forward for the same reason. The first list's letters are dropped, and the last
  // list is cleared.
  for (int k = 0; k + 1 < kPatternLists; ++k) Memo[size_t(k)]->SetLines(Memo[size_t(k + 1)]->Lines());
  Memo[kPatternLists - 1]->clear();
}

void TDlg2P2::LoadLetterFile(LetterListEdit* list, const std::string& fileName) {
  if (!list) return;
  // The file is looked up in the grid's archive folder without regard to letter case.
  const std::string path = FindFileAnyCase(FD().PerGridFolder + fileName);
  auto lines = ReadTextLines(path);
  if (!lines) {
    // errno is the one left by the failed read. The list keeps its old lines.
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return;
  }
  std::vector<std::string> letters;
  for (const std::string& l : *lines)
    if (!l.empty()) letters.push_back(l);
  list->SetLines(letters);
}

void TDlg2P2::PresetFromGrid(bool across, int row, int col) {
  // A cell outside the grid leaves the dialog unchanged.
  if (row < 1 || col < 1 || row > GridRows() || col > GridCols()) return;
  int first, length;
  if (across) AcrossWordAt(row, col, first, length);
  else DownWordAt(row, col, first, length);
  // A length of 0 means there is no word through that cell, and the dialog is left untouched.
  if (length == 0) return;
  SetLengths(length, length);
  BCancLetClick();
  // Letters past kPatternLists are ignored. A cell without an A–Z code leaves its list empty after
  // BCancLetClick.
  for (int k = 0; k < length && k < kPatternLists; ++k) {
    // An across word keeps the row and steps the column from first. A down word keeps the column
    // and steps the row.
    const char cell = char(across ? GS().CurrentGrid[row][first + k] : GS().CurrentGrid[first + k][col]);
    if (cell >= 'A' && cell <= 'Z') Memo[size_t(k)]->SetLines({std::string(1, DecodeLetter(cell))});
  }
}

void TDlg2P2::showEvent(QShowEvent* e) {
  TOKBottomDlg::showEvent(e);
  // Each showing starts at the first position, with the strip scrolled fully left.
  Memo[0]->setFocus();
  ScrollBox1->horizontalScrollBar()->setValue(0);
}

void TDlg2P2::done(int r) {
  TOKBottomDlg::done(r);
  // done runs for both accept and reject, so closed is called however the dialog ends.
  if (closed) closed();
}

// ---------------------------------------------------------------- TDlg4P2

TDlg4P2::TDlg4P2(QWidget* parent)
    : TOKBottomDlg("Dlg4P2", "Dlg4P2 - Cerca Parole in Archivio", "&OK", 461, parent) {
  QVBoxLayout* top = Body();
  auto* row = new QHBoxLayout;
  auto* kind = new QGroupBox("Parole Schema", this);
  auto* kl = new QVBoxLayout(kind);
  RBParOr = new QRadioButton("Parole Orizz.", kind);
  RBParOr->setObjectName("RBParOr");
  RBParVr = new QRadioButton("Parole Vert.", kind);
  RBParVr->setObjectName("RBParVr");
  RBParOr->setChecked(true);
  kl->addWidget(RBParOr);
  kl->addWidget(RBParVr);
  row->addWidget(kind);
  auto* start = new QGroupBox("Posiz.iniz.parole", this);
  auto* sl = new QHBoxLayout(start);
  CBRigIP = new QComboBox(start);
  CBRigIP->setObjectName("CBRigIP");
  CBColIP = new QComboBox(start);
  CBColIP->setObjectName("CBColIP");
  sl->addWidget(new QLabel("Rig.:", start));
  sl->addWidget(CBRigIP);
  sl->addWidget(new QLabel("Col.:", start));
  sl->addWidget(CBColIP);
  row->addWidget(start);
  top->addLayout(row);
  // clicked fires only on user clicks, so setChecked calls from code do not call directionChanged.
  connect(RBParOr, &QRadioButton::clicked, this, [this] {
    if (directionChanged) directionChanged(true);
  });
  connect(RBParVr, &QRadioButton::clicked, this, [this] {
    if (directionChanged) directionChanged(false);
  });

}

void TDlg4P2::Fill(const std::vector<int>& rowsInOrder, int cols, int row, int col) {
  CBRigIP->clear();
  CBColIP->clear();
  for (int r : rowsInOrder) CBRigIP->addItem(QString::number(r));
  for (int c = 1; c <= cols; ++c) CBColIP->addItem(QString::number(c));
  // The rows are not in numeric order, so the row is found by its text. If the row is not listed,
  // findText gives -1 and the first entry is selected.
  CBRigIP->setCurrentIndex(std::max(0, CBRigIP->findText(QString::number(row))));
  // Column 0 or less selects the first column. With cols = 0 the range is 0..0, so the empty combo
  // gets index 0.
  CBColIP->setCurrentIndex(std::clamp(col - 1, 0, std::max(0, cols - 1)));
}

// The value comes from the text, not the index, because the rows may be listed out of order. An
// empty combo gives 0.
int TDlg4P2::Row() const { return CBRigIP->currentText().toInt(); }
int TDlg4P2::Col() const { return CBColIP->currentText().toInt(); }
bool TDlg4P2::Across() const { return RBParOr->isChecked(); }

}  // namespace px
