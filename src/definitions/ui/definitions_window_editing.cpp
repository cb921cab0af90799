// TFrmDBP2: the current record, the memo, the navigator, the word box and
// the definitions of a grid's words.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <utility>

#include "definitions/definition_lines.h"
#include "definitions/definitions_statistics.h"
#include "definitions/program2_state.h"
#include "definitions/ui/definitions_window.h"
#include "grid/folders.h"
#include "grid/shared_utils.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/temp_folder.h"

namespace px {

namespace {

QString MemoHint(const std::string& word, int lines) {
  return QString("Parola: %1\n\rDefinizioni: %2").arg(QString::fromStdString(word)).arg(lines);
}

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
    lines.push_back(b.text().toStdString());
  // The empty block after a final line break is no line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

}  // namespace

std::string TFrmDBP2::CurrentWord() const {
  QModelIndex i = DBGrid1->currentIndex();
  return i.isValid() && i.row() < words_->rowCount() ? words_->Word(i.row()) : std::string();
}

std::string TFrmDBP2::StateText() const {
  if (!db_.IsOpen()) return "Inactive";
  switch (state_) {
    case EditState::Browse: return "Lettura";
    case EditState::Edit: return "Modifica";
    case EditState::Insert: return "Nuovo Record";
  }
  return {};
}

void TFrmDBP2::ShowState() {
  PStatoDelDB->setText(QString::fromStdString(StateText()));
  const bool browse = state_ == EditState::Browse && db_.IsOpen();
  NavPost->setEnabled(!browse && db_.IsOpen());
  NavCancel->setEnabled(!browse && db_.IsOpen());
  NavEdit->setEnabled(browse && words_->rowCount() > 0);
  NavDelete->setEnabled(browse && words_->rowCount() > 0);
}

void TFrmDBP2::SetEditState(EditState s) {
  // What is typed belongs to the record the memo shows, wherever the grid
  // stands meanwhile.
  if (s == EditState::Browse)
    editingWord_.clear();
  else if (editingWord_.empty())
    editingWord_ = shownWord_;
  state_ = s;
  ShowState();
}

void TFrmDBP2::LoadMemo(const std::string& defPar) {
  loadingMemo_ = true;
  auto lines = DefinitionLines(defPar);
  QStringList list;
  for (const auto& l : lines) list << QString::fromStdString(l);
  DBMemo1->setPlainText(list.join('\n'));
  loadingMemo_ = false;
  // With no record shown there is nothing to type into.
  DBMemo1->setReadOnly(shownWord_.empty());
  Hint(DBMemo1, MemoHint(CurrentWord(), int(lines.size())));
}

void TFrmDBP2::ShowRecordAt(int row) {
  if (newRow_) {
    // The new row itself stays; leaving it without a word cancels it.
    if (row >= 0 && row < words_->rowCount() && words_->Word(row).empty()) return;
    const std::string target = row >= 0 && row < words_->rowCount() ? words_->Word(row) : std::string();
    CancelNewRow(target.empty());
    if (target.empty()) return;
    row = words_->LowerBound(target);
  }
  if (row < 0 || row >= words_->rowCount()) {
    shownWord_.clear();
    LoadMemo({});
    return;
  }
  // A new record's placeholder keeps the memo, and the memo its record.
  if (PlaceholderHeld() && words_->Word(row) != shownWord_) {
    Beep();
    QSignalBlocker quiet(DBGrid1->selectionModel());
    DBGrid1->setCurrentIndex(words_->index(words_->LowerBound(shownWord_), 0));
    HoldPlaceholder();
    return;
  }
  // Any move, also onto the record in edit (Next on the last one), writes
  // what was typed first: reloading the record would drop it.
  if (state_ != EditState::Browse && !PostRecord()) {
    // Refused: the grid goes back to the record in edit.
    QSignalBlocker quiet(DBGrid1->selectionModel());
    DBGrid1->setCurrentIndex(words_->index(words_->LowerBound(editingWord_), 0));
    return;
  }
  {
    QSignalBlocker quiet(DBGrid1->selectionModel());
    DBGrid1->setCurrentIndex(words_->index(row, 0));
  }
  DBGrid1->viewport()->update();
  DBGrid1->scrollTo(words_->index(row, 0));
  bool failed = false;
  auto r = db_.Find(words_->Word(row), &failed);
  if (failed) ReportReadError(words_->Word(row));
  shownWord_ = words_->Word(row);
  LoadMemo(r ? r->DefPar : std::string());
  // Definitions not read are not written over by what is typed instead.
  if (failed) DBMemo1->setReadOnly(true);
  SetEditState(EditState::Browse);
}

void TFrmDBP2::CtrlParInDB(const std::string& word) {
  const std::string w = Upper(word);
  const auto found = Holds(w);
  if (found && *found) {
    ParInArch = w;
    ShowRecordAt(words_->LowerBound(w));
  } else if (found) {
    if (w.size() >= 2) {
      int row = -1;
      for (size_t n = 2; n <= w.size(); ++n) {
        int r = words_->LowerBound(w.substr(0, n));
        if (r < 0 || words_->Word(r).compare(0, n, w, 0, n) != 0) break;
        row = r;
      }
      if (row >= 0) ShowRecordAt(row);
    }
  }
  if (links_.markWordInEditor) links_.markWordInEditor(w);
}

void TFrmDBP2::CtrlParInDB3(const std::string& prefix) {
  if (words_->rowCount() == 0) return;
  if (prefix >= words_->Word(0)) {
    int r = words_->LowerBound(prefix);
    const std::string& found = words_->Word(r);
    if (found >= prefix && found <= prefix + "Z") ShowRecordAt(r);
  } else {
    ShowRecordAt(0);
  }
  Hint(DBMemo1, MemoHint(CurrentWord(), int(MemoLines(DBMemo1).size())));
  if (links_.markWordInEditor) links_.markWordInEditor(prefix);
}

bool TFrmDBP2::GotoTypedWord(bool* failed) {
  const std::string w = Upper(CBParDaIns->currentText().toStdString());
  CBParDaIns->setEditText(QString::fromStdString(w));
  bool readFailed = false;
  if (failed) *failed = false;
  if (w.empty()) return false;
  if (!db_.Contains(w, &readFailed)) {
    if (readFailed) ReportReadError(w);
    if (failed) *failed = readFailed;
    return false;
  }
  ParInArch = w;
  ShowRecordAt(words_->LowerBound(w));
  return true;
}

bool TFrmDBP2::NewRecord(const std::string& word) {
  if (PlaceholderHeld()) {
    Beep();
    HoldPlaceholder();
    return false;
  }
  if (!db_.Insert({word, kDefinitionPlaceholder, QDate::currentDate()})) {
    ShowErrorBox(db_.LastError());
    return false;
  }
  int row = words_->Insert(word);
  ShowRecordAt(row);
  FocusMemo(false);
  HoldPlaceholder();
  return true;
}

void TFrmDBP2::FocusMemo(bool cursorAtEnd) {
  // The keyboard follows the memo also when the call came from another
  // window (the grid editor).
  if (isVisible() && !isActiveWindow()) {
    raise();
    activateWindow();
  }
  DBMemo1->setFocus();
  // A record that still holds only the placeholder gets it typed over.
  if (PlaceholderFirst()) HoldPlaceholder();
  else if (cursorAtEnd) DBMemo1->moveCursor(QTextCursor::End);
}

bool TFrmDBP2::PlaceholderFirst() const {
  return DBMemo1->document()->firstBlock().text() == kDefinitionPlaceholder;
}

void TFrmDBP2::ReportReadError(const std::string& word) {
  FlgBackUp = false;
  const std::string text = LogDefinitionsReadError(word, db_.LastError());
  Beep();
  ShowErrorBox(text);
}

std::optional<bool> TFrmDBP2::Holds(const std::string& word) {
  bool failed = false;
  const bool found = db_.Contains(word, &failed);
  if (!failed) return found;
  ReportReadError(word);
  return std::nullopt;
}

bool TFrmDBP2::PlaceholderHeld() const { return DBMemo1->hasFocus() && PlaceholderFirst(); }

void TFrmDBP2::HoldPlaceholder() {
  // The beeps that keep the memo say why in the status bar.
  StatusBar1->showMessage(QString("Parola %1: scrivere la definizione al posto di \"%2\" "
                                  "oppure eliminare il record (\"Elimina record\")")
                              .arg(QString::fromStdString(shownWord_), kDefinitionPlaceholder));
  QTextCursor c(DBMemo1->document());
  c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  if (c.selectedText().isEmpty()) c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  DBMemo1->setTextCursor(c);
  if (isVisible()) DBMemo1->setFocus();
}

void TFrmDBP2::MemoExit() {
  if (PlaceholderFirst()) {
    HoldPlaceholder();
    Beep();
    return;
  }
  QTextBlock last = DBMemo1->document()->lastBlock();
  if (!last.text().isEmpty() || last.previous().isValid()) {
    if (last.text().isEmpty()) last = last.previous();
    const QString clean = QString::fromStdString(CleanUpTypedLine(last.text().toStdString()));
    if (clean != last.text()) {
      QTextCursor c(last);
      c.select(QTextCursor::BlockUnderCursor);
      c.movePosition(QTextCursor::StartOfBlock);
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      c.insertText(clean);
    }
  }
}

bool TFrmDBP2::PostRecord() {
  if (state_ == EditState::Browse) return true;
  // The new row's word, typed, makes its record, which then waits for its
  // definition; without one the row has nothing to write.
  if (newRow_) {
    if (TakeTypedNewRowWord()) return !PlaceholderFirst();
    CancelNewRow(true);
    return true;
  }
  const std::string word = editingWord_;
  if (word.empty()) {
    SetEditState(EditState::Browse);
    return true;
  }
  if (!PlaceholderFirst()) MemoExit();
  TidyResult t = TidyDefinitionLines(MemoLines(DBMemo1));
  if (t.refused) {
    ShowErrorBox(Format("La parola %s ha più di %d definizioni", word.c_str(), kMaxDefinitionLines));
    return false;
  }
  for (int i = 0; i < t.repeatsRemoved; ++i) Beep();
  const std::string defPar = JoinDefinitionLines(t.lines);
  if (!db_.UpdateDefinitions(word, defPar)) {
    ShowErrorBox(db_.LastError());
    return false;
  }
  LoadMemo(defPar);
  SetEditState(EditState::Browse);
  GridWordDefined(word, !RecordDefinitions(defPar).empty());
  return true;
}

void TFrmDBP2::BeginNewRow() {
  if (!db_.IsOpen()) return;
  if (PlaceholderFirst() && !CurrentWord().empty()) {
    Beep();
    HoldPlaceholder();
    return;
  }
  if (!newRow_) {
    if (state_ != EditState::Browse && !PostRecord()) return;
    wordBeforeNewRow_ = shownWord_.empty() ? CurrentWord() : shownWord_;
    words_->Insert({});
    newRow_ = true;
    shownWord_.clear();
    LoadMemo({});
    SetEditState(EditState::Insert);
  }
  const QModelIndex at = words_->index(words_->LowerBound({}), 0);
  {
    QSignalBlocker quiet(DBGrid1->selectionModel());
    DBGrid1->setCurrentIndex(at);
  }
  DBGrid1->scrollTo(at);
  DBGrid1->setFocus();
  DBGrid1->edit(at);
}

void TFrmDBP2::CancelNewRow(bool backToRecord) {
  if (!newRow_) return;
  newRow_ = false;
  {
    QSignalBlocker quiet(DBGrid1->selectionModel());
    words_->Remove({});
  }
  SetEditState(EditState::Browse);
  // Given up: the table and the memo go back together to the record shown
  // before (the first one when it is gone), never the memo left blank over
  // another record.
  if (backToRecord) ShowRecordAt(words_->LowerBound(wordBeforeNewRow_));
}

bool TFrmDBP2::TakeTypedNewRowWord() {
  if (!newRow_) return false;
  for (auto* editor : DBGrid1->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    if (editor->isHidden() || editor->text().isEmpty()) continue;
    const std::string word = Upper(editor->text().toStdString());
    // Closed without its own commit: the word is taken here, once.
    emit DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    TakeNewRowWord(word);
    return true;
  }
  return false;
}

void TFrmDBP2::NewRowWordFirst() {
  Beep();
  StatusBar1->showMessage("Nuovo record: scrivere prima la parola nella griglia, poi la definizione");
}

void TFrmDBP2::TakeNewRowWord(const std::string& word) {
  CancelNewRow(true);
  const auto found = Holds(word);
  if (!found) return;
  if (*found) {
    Beep();
    ShowErrorBox("Chiave duplicata");
    ShowRecordAt(words_->LowerBound(word));
    return;
  }
  NewRecord(word);
}

void TFrmDBP2::CancelEdit() {
  if (newRow_) {
    CancelNewRow(true);
    return;
  }
  SetEditState(EditState::Browse);
  QModelIndex i = DBGrid1->currentIndex();
  if (i.isValid()) ShowRecordAt(i.row());
}

void TFrmDBP2::InsertTypedWord() {
  if (CBParDaIns->currentText().isEmpty()) return;
  bool failed = false;
  if (GotoTypedWord(&failed)) {
    Beep();
    ShowErrorBox("Chiave duplicata");
    FocusMemo(true);
    return;
  }
  if (failed) return;
  const std::string w = CBParDaIns->currentText().toStdString();
  bool ok = true;
  std::string checked = w;
  CheckWordLetters(checked, ok);
  if (ok) NewRecord(checked);
}

void TFrmDBP2::RecordRemoved(const std::string& word) {
  words_->Remove(word);
  GridWordDefined(word, false);
  // A deleted new record holds the memo no more.
  shownWord_.clear();
  LoadMemo({});
  ShowRecordAt(std::min(words_->LowerBound(word), words_->rowCount() - 1));
}

void TFrmDBP2::DeleteTypedWord() {
  // Nothing typed is no key to look for.
  if (CBParDaIns->currentText().isEmpty()) return;
  bool failed = false;
  if (GotoTypedWord(&failed)) {
    const std::string w = CurrentWord();
    if (db_.Remove(w)) {
      RecordRemoved(w);
    } else {
      ShowErrorBox(db_.LastError());
    }
  } else if (!failed) {
    Beep();
    ShowErrorBox("Chiave non trovata");
  }
}

void TFrmDBP2::InsDataBaseDaSch() {
  const std::string w = Upper(links_.editorWord ? links_.editorWord() : std::string());
  if (w.size() < 2) return;
  const auto found = Holds(w);
  if (!found) return;
  if (*found) {
    ShowRecordAt(words_->LowerBound(w));
    FocusMemo(true);
    return;
  }
  if (AskQuestion("Inserire la definizione di\n\r" + w) == mrYes && NewRecord(w))
    // The closing question box hands the keyboard back to the grid editor
    // after this returns: the memo asks for it again then.
    QTimer::singleShot(0, this, [this] {
      if (PlaceholderFirst()) FocusMemo(false);
    });
}

void TFrmDBP2::FindTextInDefinitions() {
  const std::string text = CBParDaIns->currentText().toStdString();
  if (text.empty()) return;
  if (state_ != EditState::Browse && !PostRecord()) return;
  bool failed = false;
  auto r = db_.FindTextAfter(CurrentWord(), text, &failed);
  if (failed) ReportReadError({});
  if (LBParInsCan->count() > 0) LBParInsCan->setCurrentRow(0);
  if (!r) return;
  ShowRecordAt(words_->LowerBound(r->Parola));
  QTextCursor c = DBMemo1->document()->find(QString::fromStdString(text), 0,
                                            QTextDocument::FindCaseSensitively);
  DBMemo1->setFocus();
  if (!c.isNull()) DBMemo1->setTextCursor(c);
  Beep();
}

void TFrmDBP2::WordBoxEdited(const QString& text) {
  if (CBDefinDB->isChecked()) return;
  // Typed keys other than letters never get here (WordBoxKeyRefused); what
  // does is a paste, taken whole or refused whole, as the word list's paste
  // is: a word is never turned into another one.
  QString clean = text.toUpper();
  bool plain = true;
  for (QChar ch : clean) plain = plain && ch >= 'A' && ch <= 'Z';
  if (!plain) {
    std::string checked = text.toStdString();
    bool ok = true;
    CheckWordLetters(checked, ok);
    if (!ok) {
      QLineEdit* e = CBParDaIns->lineEdit();
      if (e->isUndoAvailable()) e->undo();
      else e->clear();
      return;
    }
    clean = QString::fromStdString(checked);
  }
  if (clean != text) {
    const int pos = CBParDaIns->lineEdit()->cursorPosition();
    CBParDaIns->setEditText(clean);
    CBParDaIns->lineEdit()->setCursorPosition(std::min<int>(pos, clean.size()));
  }
  PageControl1->setCurrentIndex(0);
  if (!clean.isEmpty()) CtrlParInDB3(clean.toStdString());
}

bool TFrmDBP2::WordBoxKeyRefused(const QKeyEvent* k) const {
  if (CBDefinDB->isChecked() || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  const QString t = k->text();
  if (t.size() != 1 || !t[0].isPrint()) return false;  // editing keys, Enter, Backspace
  const QChar ch = t[0].toUpper();
  return ch < 'A' || ch > 'Z';
}

void TFrmDBP2::WordBoxKeyRefusedTold(const QString& key) {
  QLineEdit* e = CBParDaIns->lineEdit();
  Beep();
  const QString text = QString("Carattere \"%1\" non accettato: solo lettere da A a Z").arg(key);
  StatusBar1->showMessage(text);
  if (links_.statusHint) links_.statusHint(text.toStdString());
  QToolTip::showText(e->mapToGlobal(QPoint(0, e->height())), text, e);
}

void TFrmDBP2::WordBoxEnter() {
  const QString text = CBParDaIns->currentText();
  if (CBDefinDB->isChecked() && !text.isEmpty()) {
    FindTextInDefinitions();
    return;
  }
  switch (mode_) {
    case DefinitionsMode::WordListInsert:
    case DefinitionsMode::WordListDelete: AddWordToList(text.toStdString()); break;
    case DefinitionsMode::InsertRecords: InsertTypedWord(); break;
    case DefinitionsMode::DeleteRecords: DeleteTypedWord(); break;
    default: break;
  }
  if (!text.isEmpty() && CBParDaIns->findText(text) < 0) CBParDaIns->addItem(text);
  CBParDaIns->setCurrentIndex(-1);
  CBParDaIns->clearEditText();
}

// ---- the definitions of a grid's words ----

void TFrmDBP2::SetShare() {
  PercParInDB = ShareWithDefinitions(CtrParInDB, CtrParNoInDB);
  ShowShare();
}

void TFrmDBP2::ShowShare() { LPercParInDB->setText(QString::fromStdString(ShareText(PercParInDB))); }

void TFrmDBP2::WriteDefinitionsFile() {
  std::string error;
  if (!WriteGridDefinitionsFile(gridList_, GridDefinitionsTempFile(), FD().DefinitionFilesFolder + kGridDefinitionsFileName,
                                &error))
    ShowErrorBox(error);
}

bool TFrmDBP2::LookupRefused() {
  if (!MICancellaLista->isChecked()) return false;
  const std::string no = NoSuiteTempFolderText(kGridDefinitionsTempName);
  if (no.empty()) return false;
  Beep();
  ShowErrorBox(no);
  return true;
}

bool TFrmDBP2::RunGridLookup() {
  if (state_ != EditState::Browse && !PostRecord()) return false;
  // Nothing is looked up, nor counted, for a file that cannot be written.
  if (LookupRefused()) return false;
  FlgBackUp = true;
  LBParNoDef->clear();
  LBParConDef->clear();
  // With "C&ancella lista" unticked the window only shows what its list
  // holds: nothing is looked up and the definitions file stays as it is.
  if (!MICancellaLista->isChecked()) {
    // The list may be another grid's: its plain count.
    LookupGridWords = -1;
    ShowCount();
    return true;
  }
  LBParInsCan->clear();
  sharedWorkList_.clear();
  LookupGridWords = -1;
  GridLookupResult res = LookUpGridDefinitions({&db_, [this](int r, int c) {
                                                  if (links_.moveEditorCursor) links_.moveEditorCursor(r, c);
                                                  PumpMessages();
                                                }});
  if (res.readError) {
    // The definitions file is not written: the words not read would be
    // written as having no definition.
    ReportReadError(res.readErrorWord);
    for (const auto& w : res.words) LBParInsCan->addItem(QString::fromStdString(w.word));
    ShowCount();
    return false;
  }
  gridList_ = std::move(res.list);
  lookupWords_ = res.words;
  for (LookedUpWord& w : lookupWords_) w.word = QString::fromStdString(w.word).toUpper().toStdString();
  for (const auto& w : res.words) {
    const QString q = QString::fromStdString(w.word);
    LBParInsCan->addItem(q);
    (w.found ? LBParConDef : LBParNoDef)->addItem(q);
  }
  CtrParInDB = res.found;
  CtrParNoInDB = res.notFound;
  SetShare();
  std::string error;
  bool ok = WriteGridDefinitionsFile(gridList_, GridDefinitionsTempFile(),
                                     FD().DefinitionFilesFolder + kGridDefinitionsFileName, &error);
  if (!ok) ShowErrorBox(error);
  else P2().DefinitionsInWorkGrid = GridInWorkKey();
  LookupGridWords = res.gridWords;
  ShowCount();
  if (LBParInsCan->count() > 0) {
    LBParInsCan->setCurrentRow(0);
    CtrlParInDB(LBParInsCan->item(0)->text().toUpper().toStdString());
    if (isVisible()) LBParInsCan->setFocus();
  }
  return ok;
}

void TFrmDBP2::ForgetGridDefinitions() {
  gridList_.Clear();
  lookupWords_.clear();
  LookupGridWords = -1;
}

void TFrmDBP2::ChooseSelectedDefinition() {
  const QString sel = DBMemo1->textCursor().selectedText();
  if (sel.isEmpty() || sel.contains(QChar::ParagraphSeparator) || sel.contains('\n')) return;
  // A new record's placeholder is no definition to give the word.
  if (IsDefinitionPlaceholder(sel.toStdString()) || sel.trimmed().isEmpty()) return;
  if (ParInArch.empty() || ParInArch != CurrentWord()) return;
  if (PageControl1->currentWidget() != TSParConDef || !PageControl1->isTabVisible(2)) return;
  if (AskQuestion("\" " + sel.toStdString() + "\"") == mrYes) {
    // Removing the item selects another word: the chosen one is kept first.
    const std::string word = ParInArch;
    ParInArch.clear();
    gridList_.SetDefinition(word, sel.toStdString());
    QSignalBlocker quiet(LBParConDef);
    delete LBParConDef->takeItem(LBParConDef->currentRow());
  }
  // No list of the grid in work: nothing of another grid is written as its.
  if (!gridList_.Lines().empty()) WriteDefinitionsFile();
}

void TFrmDBP2::ChangeMemoFont(int delta) {
  QFont f = DBMemo1->font();
  f.setPointSize(std::max(4, f.pointSize() + delta));
  DBMemo1->setFont(f);
}

bool TFrmDBP2::MemoEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::FocusOut:
      if (!loadingMemo_) MemoExit();
      break;
    case QEvent::MouseButtonPress:
      for (QListWidget* l : {LBParInsCan, LBParNoDef, LBParConDef}) l->clearSelection();
      break;
    case QEvent::KeyPress:
      // The memo of the new row takes nothing before the row's word.
      if (newRow_ && DBMemo1->isReadOnly() && !static_cast<QKeyEvent*>(e)->text().isEmpty() &&
          static_cast<QKeyEvent*>(e)->text()[0].isPrint())
        NewRowWordFirst();
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
          DBMemo1->textCursor().hasSelection())
        QMetaObject::invokeMethod(this, [this] { ChooseSelectedDefinition(); }, Qt::QueuedConnection);
      break;
    case QEvent::MouseButtonDblClick: {
      QTextCursor c = DBMemo1->cursorForPosition(static_cast<QMouseEvent*>(e)->position().toPoint());
      c.movePosition(QTextCursor::StartOfBlock);
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      DBMemo1->setTextCursor(c);
      ChooseSelectedDefinition();
      return true;
    }
    default:
      break;
  }
  return false;
}

void TFrmDBP2::GridRowClicked(int row) {
  ShowRecordAt(row);
  QLocale loc;
  Hint(DBGrid1, QString("Parola: %1 di %2\n\rLunghezza: %3")
                    .arg(loc.toString(DBGrid1->currentIndex().row() + 1), 6)
                    .arg(loc.toString(words_->rowCount()), 6)
                    .arg(CurrentWord().size()));
  if (links_.markWordInEditor) links_.markWordInEditor(CurrentWord());
  for (QListWidget* l : {LBParInsCan, LBParNoDef}) l->clearSelection();
}

bool TFrmDBP2::GridMouseEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      pressTaken_ = false;
      auto* m = static_cast<QMouseEvent*>(e);
      const QModelIndex at = DBGrid1->indexAt(m->position().toPoint());
      if (!newRow_ || m->button() != Qt::LeftButton || !at.isValid() || words_->Word(at.row()).empty())
        return false;
      // A press on a word gives the new row up, and the words under it move
      // up by one: the view would go on with the word then under the
      // pointer, the next one, highlighted over the record shown. The press
      // is the window's, on the word clicked, with the drag and the clicks
      // after it.
      pressTaken_ = true;
      GridRowClicked(at.row());
      return true;
    }
    case QEvent::MouseMove:
      return pressTaken_ && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton);
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return pressTaken_;
    default:
      return false;
  }
}

bool TFrmDBP2::eventFilter(QObject* watched, QEvent* e) {
  if (watched == DBGrid1->viewport() && GridMouseEvent(e)) return true;
  if (e->type() == QEvent::Enter) {
    if (auto* w = qobject_cast<QWidget*>(watched)) {
      const QString hint = w->statusTip().isEmpty() ? w->toolTip() : w->statusTip();
      StatusBar1->showMessage(hint);
      if (links_.statusHint) links_.statusHint(hint.toStdString());
    }
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrlOnly = (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (ctrlOnly && (watched == DBMemo1 || watched == DBGrid1 || watched == LBParInsCan) &&
        (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus)) {
      ChangeMemoFont(k->key() == Qt::Key_Plus ? 2 : -2);
      return true;
    }
    // Delete, with or without Ctrl, on a row of the words: the navigator's
    // "Elimina record", with its question.
    const auto others = k->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
    if (watched == DBGrid1 && k->key() == Qt::Key_Delete && others == Qt::NoModifier) {
      if (NavDelete->isEnabled()) NavDelete->click();
      return true;
    }
  }
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop)
    return DropEvent(watched, e);
  if (watched == DBMemo1 || watched == DBMemo1->viewport()) return MemoEvent(e);
  if (auto* list = qobject_cast<QListWidget*>(watched)) return ListEvent(list, e);
  // Mouse presses reach the word list's viewport, not the list.
  if (watched == LBParInsCan->viewport() && e->type() == QEvent::MouseButtonPress)
    return ListEvent(LBParInsCan, e);
  // The display sends the box's keys to the combo box, which hands them to
  // its line edit directly; a key sent to the line edit comes up to the
  // combo box too, since the line edit ignores its release.
  const bool wordBox = watched == CBParDaIns || watched == CBParDaIns->lineEdit();
  if (wordBox && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (WordBoxKeyRefused(k)) {
      WordBoxKeyRefusedTold(k->text());
      return true;
    }
    // Enter acts on its release, and only when the box saw it pressed: the
    // release of the Enter that closed a message box is not the user's.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat())
      wordBoxEnterPressed_ = true;
  }
  if (wordBox && e->type() == QEvent::FocusOut) wordBoxEnterPressed_ = false;
  if (watched == CBParDaIns->lineEdit() && e->type() == QEvent::MouseButtonDblClick) {
    // Beside Enter: the text search, or the mode's action.
    QMetaObject::invokeMethod(this, [this] { WordBoxEnter(); }, Qt::QueuedConnection);
    return false;
  }
  if (watched == CBParDaIns && e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat() &&
        std::exchange(wordBoxEnterPressed_, false))
      WordBoxEnter();
    // Delete removes the history entry chosen in the box, nothing else.
    const int chosen = CBParDaIns->currentIndex();
    if (k->key() == Qt::Key_Delete && chosen >= 0 && CBParDaIns->itemText(chosen) == CBParDaIns->currentText()) {
      CBParDaIns->removeItem(chosen);
      CBParDaIns->setCurrentIndex(-1);
      CBParDaIns->clearEditText();
    }
  }
  // Entering the box positions the table; the focus coming back with the
  // window (a message box closed, another window left) is no entering: the
  // box would look up again the word whose failure the box just told.
  if (watched == CBParDaIns && e->type() == QEvent::FocusIn && !CBDefinDB->isChecked() &&
      !CBParDaIns->currentText().isEmpty()) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
      CtrlParInDB3(CBParDaIns->currentText().toStdString());
  }
  return QWidget::eventFilter(watched, e);
}

void TFrmDBP2::WireEditing() {
  connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loadingMemo_ && state_ == EditState::Browse && db_.IsOpen() && !shownWord_.empty())
      SetEditState(EditState::Edit);
  });
  connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { GridRowClicked(i.row()); });
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (now.isValid() && (!before.isValid() || now.row() != before.row())) ShowRecordAt(now.row());
          });
  // A word typed in the new row makes its record, as Enter does; without
  // one a move starts from the record shown before the row.
  connect(NavFirst, &QToolButton::clicked, this, [this] {
    if (TakeTypedNewRowWord()) return;
    CancelNewRow(true);
    ShowRecordAt(0);
  });
  connect(NavLast, &QToolButton::clicked, this, [this] {
    if (TakeTypedNewRowWord()) return;
    CancelNewRow(true);
    ShowRecordAt(words_->rowCount() - 1);
  });
  connect(NavPrior, &QToolButton::clicked, this, [this] {
    if (TakeTypedNewRowWord()) return;
    CancelNewRow(true);
    ShowRecordAt(std::max(0, DBGrid1->currentIndex().row() - 1));
  });
  connect(NavNext, &QToolButton::clicked, this, [this] {
    if (TakeTypedNewRowWord()) return;
    CancelNewRow(true);
    ShowRecordAt(std::min(words_->rowCount() - 1, DBGrid1->currentIndex().row() + 1));
  });
  // The new row lives while its word is typed: its editor closed without a
  // word (Escape, Enter on nothing, a click elsewhere) gives it up. A word
  // typed reaches TakeNewRowWord first, both being queued.
  connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          // An editor opened again meanwhile keeps the row; so does a click
          // in the memo, which waits, empty, for the row's word.
          const QWidget* f = QApplication::focusWidget();
          if (!newRow_ || (f && f->parentWidget() == DBGrid1->viewport())) return;
          if (f == DBMemo1) {
            NewRowWordFirst();
            return;
          }
          CancelNewRow(true);
        },
        Qt::QueuedConnection);
  });
  connect(NavInsert, &QToolButton::clicked, this, [this] {
    if (CBParDaIns->currentText().isEmpty()) {
      BeginNewRow();
      return;
    }
    DBGrid1->setFocus();
    InsertTypedWord();
    CBParDaIns->clearEditText();
  });
  connect(NavDelete, &QToolButton::clicked, this, [this] {
    const std::string w = CurrentWord();
    if (w.empty() || AskQuestion("Eliminare il record " + w + "?") != mrYes) return;
    if (!db_.Remove(w)) {
      ShowErrorBox(db_.LastError());
      return;
    }
    RecordRemoved(w);
  });
  connect(NavEdit, &QToolButton::clicked, this, [this] {
    SetEditState(EditState::Edit);
    DBMemo1->setFocus();
  });
  connect(NavPost, &QToolButton::clicked, this, [this] { PostRecord(); });
  connect(NavCancel, &QToolButton::clicked, this, [this] { CancelEdit(); });
  connect(CBParDaIns->lineEdit(), &QLineEdit::textEdited, this, &TFrmDBP2::WordBoxEdited);
  connect(BInsParInLista, &QPushButton::clicked, this, &TFrmDBP2::WordBoxEnter);
  connect(CBParDaIns, &QComboBox::activated, this,
          [this](int index) { Hint(CBParDaIns, QString::number(index)); });
}

}  // namespace px
