// TFrmDBP2: the three word lists, the word list's file load and its menu,
// the files that keep the list and the typed words between runs, and the
// stored words missing from the archive.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QTableView>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QByteArrayView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "archive_query/ui/show_again_dialog.h"
#include "definitions/missing_words.h"
#include "definitions/ui/definitions_window.h"
#include "grid/folders.h"
#include "grid/job_errors.h"
#include "grid/shared_utils.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// Reverses a word of 2 characters or more that begins with a letter.
std::string ReverseWord(std::string w) {
  // Only words that begin with a capital A..Z are reversed, so "CASA" gives "ASAC", while "casa"
  // and "A" are returned as they are.
  if (w.size() >= 2 && w[0] >= 'A' && w[0] <= 'Z') std::reverse(w.begin(), w.end());
  return w;
}

// An archive counts as reversed when its folder path contains a "/R/" segment.
bool ReversedArchive() { return FD().AcrossArchiveFolder.find("/R/") != std::string::npos; }

}  // namespace

std::vector<std::string> TFrmDBP2::ListWords(const QListWidget* list) const {
  std::vector<std::string> words;
  for (int i = 0; i < list->count(); ++i) words.push_back(list->item(i)->text().toStdString());
  return words;
}

// The folder is created before its path is returned, so a file dialog opens in it rather than in
// the current folder.
std::string TFrmDBP2::WordListFileFolder() const {
  // A dialog given a folder that is not there opens in the current one.
  MakeDirs(FD().FolderDI);
  return FD().FolderDI;
}

// In lookup mode, once the grid's word total is known, the counter shows defined words over that
// total, for example "12/40"; otherwise it shows the list's length.
void TFrmDBP2::ShowCount() {
  if (GridLookupMode() && LookupGridWords >= 0)
    LCtrR->setText(QString("%1/%2").arg(CtrParInDB).arg(LookupGridWords));
  else
    LCtrR->setText(QString::number(LBParInsCan->count()));
}

// Every looked-up entry for the word whose flag differs is flipped, and each flip moves one unit
// between CtrParInDB and CtrParNoInDB. If nothing flipped, the lists are left alone. For example,
// "CASA" becoming defined adds 1 to CtrParInDB, turns "casa" into "CASA" in the main list and
// removes "casa" from the undefined list.
void TFrmDBP2::GridWordDefined(const std::string& word, bool defined) {
  if (!GridLookupMode() || LookupGridWords < 0) return;
  bool changed = false;
  for (LookedUpWord& w : lookupWords_) {
    if (w.word != word || w.found == defined) continue;
    w.found = defined;
    CtrParInDB += defined ? 1 : -1;
    CtrParNoInDB += defined ? -1 : 1;
    changed = true;
  }
  if (!changed) return;
  // The lists show it as the lookup would now: in capitals once defined, in
  // small letters and among the words without one while missing.
  const QString upper = QString::fromStdString(word), lower = upper.toLower();
  for (int i = 0; i < LBParInsCan->count(); ++i)
    if (LBParInsCan->item(i)->text().toUpper() == upper)
      LBParInsCan->item(i)->setText(defined ? upper : lower);
  // Blocking signals keeps the row removal from firing currentRowChanged, which would run
  // ListSelectionChanged and a database check.
  QSignalBlocker quiet(LBParNoDef);
  if (defined) {
    for (auto* item : LBParNoDef->findItems(lower, Qt::MatchExactly))
      delete LBParNoDef->takeItem(LBParNoDef->row(item));
  } else if (LBParNoDef->findItems(lower, Qt::MatchExactly).isEmpty()) {
    LBParNoDef->addItem(lower);
  }
  SetShare();
  ShowCount();
}

// Counts a word as defined only if its record exists and has at least one definition; if the
// lookup itself fails, the counts are not changed.
void TFrmDBP2::GridWordStored(const std::string& word) {
  if (!GridLookupMode() || LookupGridWords < 0) return;
  bool failed = false;
  const auto record = db_.Find(word, &failed);
  if (!failed) GridWordDefined(word, record && !RecordDefinitions(record->DefPar).empty());
}

// Removes only the first exact match; the match is case-sensitive.
void TFrmDBP2::RemoveFrom(QListWidget* list, const QString& text) {
  auto found = list->findItems(text, Qt::MatchExactly);
  if (!found.isEmpty()) delete list->takeItem(list->row(found.first()));
}

// Returns false, leaving the lists untouched, when Holds cannot answer. A found word is listed in
// capitals (and in the defined list while that tab is visible); a missing word is listed in small
// letters in both the main list and the undefined list.
bool TFrmDBP2::CtrlParDB(const std::string& word, bool& found) {
  const auto held = Holds(word);
  if (!held) return false;
  const bool hit = *held;
  found = hit;
  const QString q = QString::fromStdString(word);
  if (!hit) {
    LBParInsCan->addItem(q.toLower());
    LBParNoDef->addItem(q.toLower());
  } else {
    if (PageControl1->isTabVisible(2)) LBParConDef->addItem(q);
    LBParInsCan->addItem(q);
  }
  return true;
}

// Returns false only when the database check fails; that word then goes neither into the list nor
// into sharedWorkList_.
bool TFrmDBP2::TakeListWord(std::string w) {
  if (ReversedArchive()) w = ReverseWord(w);
  if (!MICtrlParInDB->isChecked())
    LBParInsCan->addItem(QString::fromStdString(w));
  else if (!CtrlParDB(w, FlgParInDB))
    return false;
  sharedWorkList_.push_back(w);
  return true;
}

// CheckWordLetters clears ok to reject the word, and a rejected word is dropped without any
// message.
void TFrmDBP2::AddWordToList(const std::string& word) {
  if (word.empty()) return;
  std::string w = CutToStrP(word);
  bool ok = true;
  CheckWordLetters(w, ok);
  if (!ok) return;
  TakeListWord(w);
  if (!MIOrdina->isChecked()) LBParInsCan->setCurrentRow(LBParInsCan->count() - 1);
  ShowCount();
}

// The button's text acts as a stop flag: the load runs while it reads "Interrompi", and each pass
// that pumps events checks whether it has changed. A failed read shows the system error text
// together with the path.
void TFrmDBP2::LoadWordListFile(const std::string& path) {
  auto lines = ReadTextLines(path);
  if (!lines) {
    ShowErrorBox(IoErrorText(errno) + "\n\r" + path);
    return;
  }
  loadRunning_ = true;
  BLoadDaFile->setText("Interrompi");
  if (MICancellaLista->isChecked()) {
    LBParInsCan->clear();
    sharedWorkList_.clear();
  }
  CtrR = 0;
  bool dontShowAgain = false;
  // A word list made on Linux is UTF-8; one that is not (the suite's own
  // files) is in its code page.
  const bool utf8 = std::all_of(lines->begin(), lines->end(), [](const std::string& raw) {
    return QByteArrayView(raw.data(), qsizetype(raw.size())).isValidUtf8();
  });
  // The byte-order mark is removed only from the first line, and only for a file taken as UTF-8.
  if (utf8 && !lines->empty() && lines->front().rfind("\xEF\xBB\xBF", 0) == 0) lines->front().erase(0, 3);
  for (const auto& raw : *lines) {
    // CtrR counts only accepted words, so while it stays on a multiple of 500 (for example 0,
    // before the first word is taken) each rejected line pumps events again.
    if (CtrR % 500 == 0) {
      ShowCount();
      PumpMessagesNow();
      if (BLoadDaFile->text() != "Interrompi") break;
    }
    std::string line = utf8 ? raw : Cp1252ToUtf8(raw);
    // The length is counted in characters rather than bytes, so an accented letter stored as two
    // UTF-8 bytes counts as one.
    const int length = int(QString::fromStdString(line).size());
    if (length > kMaxWord) {
      // Each word over the limit is reported until the user ticks "don't show again" in the
      // dialog; when a message responder is installed, the notice is shown for every such word.
      if (!dontShowAgain) {
        Beep();
        const std::string text =
            Format("La parola \"%s\"\n\rdi %d supera le %d lettere", line.c_str(), length, kMaxWord);
        if (MessageResponderInstalled()) {
          ShowMessage(MsgKind::Notice, "Informazione", text, MsgButtons::Ok);
        } else {
          TDlgMostraAncora dlg(this);
          dlg.Label1->setText(QString::fromStdString(text).replace("\n\r", "\n"));
          dlg.exec();
          dontShowAgain = dlg.CBMostraAncora->isChecked();
        }
      }
      continue;
    }
    bool ok = true;
    CheckWordLetters(line, ok);
    if (!ok) continue;
    // A word that could not be checked ends the load (the error is told once).
    if (!TakeListWord(line)) break;
    ++CtrR;
  }
  loadRunning_ = false;
  BLoadDaFile->setText("Carica da &file");
  ShowCount();
  // The first word is selected and checked against the database, and the final beep tells the user
  // the load has ended.
  if (LBParInsCan->count() > 0) {
    LBParInsCan->setCurrentRow(0);
    CtrlParInDB(LBParInsCan->item(0)->text().toUpper().toStdString());
  }
  Beep();
}

// MatchFixedString compares without regard to case, so "casa" also finds "CASA" in either list.
void TFrmDBP2::CercaParInListBox(const std::string& word) {
  for (QListWidget* l : {LBParInsCan, LBParConDef}) {
    auto found = l->findItems(QString::fromStdString(word), Qt::MatchFixedString);
    if (!found.isEmpty()) l->setCurrentItem(found.first());
  }
}

// Opens the definition of the selected word from the main list or the undefined list. An existing
// record is opened; a missing one is created. The word may then leave the lists. While a
// placeholder is held, the call only beeps.
void TFrmDBP2::EditListedWordDefinition(QListWidget* sender) {
  if (sender != LBParInsCan && sender != LBParNoDef) return;
  if (PlaceholderHeld()) {
    Beep();
    HoldPlaceholder();
    return;
  }
  // With no selection, the first row is used; an empty list makes the call return.
  int index = std::max(0, sender->currentRow());
  if (!sender->item(index)) return;
  const QString listed = sender->item(index)->text();
  // The count takes the word as found once a definition of it is written
  // (GridWordDefined), not when its record is opened.
  const QString word = listed.toUpper();
  CBParDaIns->setEditText(word);
  const bool found = GotoTypedWord();
  // The lists' selections move below, but the record opened stays the
  // memo's: a selection shown would put another word's record under what
  // the user types next.
  QSignalBlocker quietList(LBParInsCan), quietNoDef(LBParNoDef), quietConDef(LBParConDef);
  if (found) {
    Beep();
  } else {
    // Both selections keep the same row index, limited to the last row, before any row is removed
    // below.
    LBParInsCan->setCurrentRow(std::min(index, LBParInsCan->count() - 1));
    LBParNoDef->setCurrentRow(std::min(index, LBParNoDef->count() - 1));
    if (!NewRecord(word.toStdString())) return;
    if (GridLookupMode() && sender == LBParInsCan) LBParConDef->addItem(word);
  }
  // With "Cancella righe" checked, a word taken from the main list also leaves the other two
  // lists. A word taken from the undefined list always leaves it, along with its small-letter copy
  // in the main list.
  if (sender == LBParInsCan && MICancellaRighe->isChecked()) {
    delete LBParInsCan->takeItem(index);
    ShowCount();
    RemoveFrom(LBParNoDef, word.toLower());
    RemoveFrom(LBParConDef, word);
  } else if (sender == LBParNoDef) {
    delete LBParNoDef->takeItem(index);
    RemoveFrom(LBParInsCan, word.toLower());
  }
  FocusMemo(found);
}

// Removing from the main list also drops one matching entry from sharedWorkList_ and from the
// other lists. The selection stays at the same index, limited to the end: removing row 4 of 5
// selects row 3.
void TFrmDBP2::RemoveListedWord(QListWidget* list) {
  int index = list->currentRow();
  if (index < 0) return;
  const QString text = list->item(index)->text();
  delete list->takeItem(index);
  if (list == LBParInsCan) {
    auto it = std::find(sharedWorkList_.begin(), sharedWorkList_.end(), text.toStdString());
    if (it != sharedWorkList_.end()) sharedWorkList_.erase(it);
    RemoveFrom(LBParNoDef, text.toLower());
    RemoveFrom(LBParConDef, text);
  } else {
    RemoveFrom(LBParInsCan, text);
  }
  ShowCount();
  if (list->count() > 0) list->setCurrentRow(std::min(index, list->count() - 1));
}

// The defined list only gets a database check. The other lists also get a hint with the word, its
// length and, when editorWordPlace finds it, its number and direction in the scheme.
void TFrmDBP2::ListSelectionChanged(QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  if (!item) return;
  const std::string word = item->text().toUpper().toStdString();
  CtrlParInDB(word);
  if (list == LBParConDef) return;
  int number = 0;
  char direction = 'O';
  QString hint = QString("Parola: %1\n\rLunghezza: %2").arg(QString::fromStdString(word)).arg(word.size());
  if (links_.editorWordPlace && links_.editorWordPlace(word, number, direction))
    hint += QString("\n\rPos.Sche.: %1 %2").arg(number).arg(QChar(direction));
  Hint(list, hint);
}

// Returns true only for Delete, Enter and Insert, which are consumed; every other event goes on to
// the list. Tab selects the first row when none is selected; on an empty list it checks
// CurrentWord instead.
bool TFrmDBP2::ListEvent(QListWidget* list, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Delete) {
      RemoveListedWord(list);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Insert) {
      EditListedWordDefinition(list);
      return true;
    }
    if (k->key() == Qt::Key_Tab && list == LBParInsCan) {
      if (list->currentRow() < 0 && list->count() > 0)
        list->setCurrentRow(0);
      else if (list->count() == 0)
        CtrlParInDB(CurrentWord());
    }
  } else if (e->type() == QEvent::KeyRelease && list == LBParInsCan) {
    // Once per key, not per repeat while it is held.
    if (!static_cast<QKeyEvent*>(e)->isAutoRepeat() && links_.showEditorWord) links_.showEditorWord();
  } else if (e->type() == QEvent::MouseButtonPress && list == LBParInsCan) {
    auto* m = static_cast<QMouseEvent*>(e);
    QListWidgetItem* item = list->itemAt(m->position().toPoint());
    if (m->button() == Qt::LeftButton && item && links_.showWordInEditor)
      links_.showWordInEditor(item->text().toUpper().toStdString());
  } else if (e->type() == QEvent::FocusOut) {
    if (list == LBParInsCan) Hint(list, "Parole con e senza definizioni");
  } else if (e->type() == QEvent::FocusIn) {
    if (list != LBParInsCan && list->currentRow() < 0 && list->count() > 0) list->setCurrentRow(0);
  }
  return false;
}

// Only a list with a current item can be dragged from. The grid accepts drops only from the main
// list, the main list refuses its own items, and the memo and combo box accept any list. A drop on
// a read-only memo is accepted but changes nothing.
bool TFrmDBP2::DropEvent(QObject* target, QEvent* e) {
  if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop)
    return false;
  auto* d = static_cast<QDropEvent*>(e);
  auto* source = qobject_cast<QListWidget*>(d->source());
  const bool ontoList = target == LBParInsCan->viewport();
  const bool ontoGrid = target == DBGrid1->viewport();
  bool accepted = source && source->currentItem() &&
                  (ontoGrid ? source == LBParInsCan : !(ontoList && source == LBParInsCan));
  if (!accepted) {
    d->ignore();
    return true;
  }
  d->acceptProposedAction();
  if (e->type() != QEvent::Drop) return true;
  const QString word = source->currentItem()->text();
  if (ontoList) {
    AddWordToList(word.toStdString());
  } else if (ontoGrid) {
    EditListedWordDefinition(LBParInsCan);
  } else if (target == DBMemo1->viewport()) {
    if (DBMemo1->isReadOnly()) return true;
    DBMemo1->appendPlainText(word);
  } else {
    const QString text = MITrascEAggiun->isChecked() ? CBParDaIns->currentText() + word.toUpper()
                                                     : word.toUpper();
    CBParDaIns->setEditText(text);
    CtrlParInDB(text.toStdString());
  }
  return true;
}

// Lists are drag sources only, and the window filters the events of the four drop targets, whose
// drops DropEvent handles.
void TFrmDBP2::WireLists() {
  for (QListWidget* l : {LBParInsCan, LBParNoDef, LBParConDef}) {
    l->setDragEnabled(true);
    l->setDragDropMode(QAbstractItemView::DragOnly);
    l->setDefaultDropAction(Qt::CopyAction);
  }
  for (QWidget* t : {static_cast<QWidget*>(LBParInsCan->viewport()), DBGrid1->viewport(),
                     DBMemo1->viewport(), static_cast<QWidget*>(CBParDaIns->lineEdit())}) {
    t->setAcceptDrops(true);
    t->installEventFilter(this);
  }
  for (QListWidget* l : {LBParInsCan, LBParNoDef, LBParConDef}) {
    connect(l, &QListWidget::currentRowChanged, this, [this, l](int) { ListSelectionChanged(l); });
    connect(l, &QListWidget::itemDoubleClicked, this, [this, l] { EditListedWordDefinition(l); });
  }
  // A tab change selects the first row of the list shown when that list has no selection.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    auto* l = qobject_cast<QListWidget*>(PageControl1->currentWidget());
    if (!l) l = LBParInsCan;
    if (l->currentRow() < 0 && l->count() > 0) l->setCurrentRow(0);
  });
  connect(MICopia, &QAction::triggered, this, [this] {
    if (auto* i = LBParInsCan->currentItem()) QApplication::clipboard()->setText(i->text());
  });
  // The pasted text is cut to kMaxWord characters and added after the letter check only, without
  // reversal or a database check.
  connect(MIIncolla, &QAction::triggered, this, [this] {
    std::string w = QApplication::clipboard()->text().left(kMaxWord).toStdString();
    if (w.empty()) return;
    bool ok = true;
    CheckWordLetters(w, ok);
    if (ok) {
      LBParInsCan->addItem(QString::fromStdString(w));
      ShowCount();
    }
  });
  connect(MIOrdina, &QAction::triggered, this, [this] { LBParInsCan->sortItems(); });
  // The word is put in capitals before it is reversed, so a small-letter entry is reversed too,
  // and the result is then checked against the database.
  connect(MIInverti, &QAction::triggered, this, [this] {
    QListWidgetItem* i = LBParInsCan->currentItem();
    if (!i) return;
    const std::string r = ReverseWord(i->text().toUpper().toStdString());
    i->setText(QString::fromStdString(r));
    CtrlParInDB(r);
  });
}

// Both files are in code page 1252. Empty history lines are skipped, and the edit text is cleared
// afterwards so no history entry starts out selected.
void TFrmDBP2::LoadWindowFiles() {
  if (auto lines = ReadTextLines(FD().WorkFolder + "PxLista.Txt")) {
    for (const auto& l : *lines) LBParInsCan->addItem(QString::fromStdString(Cp1252ToUtf8(l)));
  }
  if (auto lines = ReadTextLines(FD().FolderDI + "PxNewPar.Txt")) {
    for (const auto& l : *lines)
      if (!l.empty()) CBParDaIns->addItem(QString::fromStdString(Cp1252ToUtf8(l)));
  }
  CBParDaIns->setCurrentIndex(-1);
  CBParDaIns->clearEditText();
  ShowCount();
}

// With "Cancella lista" checked, an empty list file is written, so the list starts empty next
// time; a file whose folder is empty is not written.
void TFrmDBP2::SaveWindowFiles() {
  std::vector<std::string> list;
  if (!MICancellaLista->isChecked())
    for (const auto& w : ListWords(LBParInsCan)) list.push_back(Utf8ToCp1252(w));
  std::vector<std::string> history;
  for (int i = 0; i < CBParDaIns->count(); ++i)
    history.push_back(Utf8ToCp1252(CBParDaIns->itemText(i).toStdString()));
  if (!FD().WorkFolder.empty()) WriteTextLines(FD().WorkFolder + "PxLista.Txt", list);
  if (!FD().FolderDI.empty()) WriteTextLines(FD().FolderDI + "PxNewPar.Txt", history);
}

// The list is cleared before the scan. The callback pumps events and returns StopRequested to end
// the scan early. If reading throws, the scan state is reset and the list stays empty; otherwise
// each missing word goes through AddWordToList.
void TFrmDBP2::SearchMissingWords() {
  if (state_ != EditState::Browse && !PostRecord()) return;
  FlgBackUp = true;
  LBParInsCan->clear();
  sharedWorkList_.clear();
  SetScanRunning(true);
  MissingWordsResult res;
  const bool read = ArchivesRead([&] {
    res = StoredWordsMissingFromArchive(db_, FD().AcrossArchiveFolder, [this] {
      PumpMessages();
      return StopRequested;
    });
  });
  if (!read) {
    SetScanRunning(false);
    return;
  }
  StopRequested = false;
  SetScanRunning(false);
  if (res.readError) ReportReadError({});
  for (const auto& w : res.words) AddWordToList(w);
  if (LBParInsCan->count() > 0) LBParInsCan->setCurrentRow(0);
  ShowCount();
  RestoreApplication();
}

// Shows and absorbs only EInOutError and JobError; any other exception passes on to the caller.
bool TFrmDBP2::ArchivesRead(const std::function<void()>& read) {
  try {
    read();
    return true;
  } catch (const EInOutError& e) {
    ShowErrorBox(e.text + "\n\r" + e.path);
  } catch (const JobError& e) {
    ShowJobError(e);
  }
  return false;
}

}  // namespace px
