/*
 * Wraps one named Qt SQL connection holding the definitions table. Open or OpenSqliteFile makes
 * the connection, then Attach checks that the table can be read and prepares the seven statements
 * the per-record calls reuse by binding values, running, and calling finish. Close drops them and,
 * once opened, the connection. Every query method first checks open_, and each failure leaves the
 * engine's text in error_ through Fail. Free functions split, filter and join DefPar lines and log
 * read errors.
 */
#include "definitions/definitions_database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "grid/activity_log.h"
#include "grid/db_connection.h"
#include "platform/files.h"

namespace px {

namespace {

// The table name is pasted into SQL text, so only names of 1 to 64 characters pass, made of
// letters, underscore, and digits after the first character: "PxDefPar" passes, while "1x" and
// "a-b" do not.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The column order Parola, DefPar, Data matches every SELECT that feeds this.
DefinitionRecord ReadRecord(const QSqlQuery& q) {
  DefinitionRecord r;
  r.Parola = q.value(0).toString().toStdString();
  r.DefPar = q.value(1).toString().toStdString();
  r.Data = q.value(2).toDate();
  return r;
}

// LIKE pattern that matches `text` anywhere, its own wildcards escaped with '!'.
QString ContainsPattern(const std::string& text) {
  // "50%" becomes "%50!%%"; the '!' matches the ESCAPE '!' in the prepared LIKE.
  QString p = "%";
  for (QChar c : Q(text)) {
    if (c == '%' || c == '_' || c == '!') p += '!';
    p += c;
  }
  return p + "%";
}

}  // namespace

std::vector<std::string> DefinitionLines(const std::string& defPar) { return SplitLines(defPar); }

bool IsDefinitionPlaceholder(const std::string& text) {
  return QString::fromStdString(text).trimmed() == kDefinitionPlaceholder;
}

// Both tests trim, so lines of blanks only and the placeholder with blanks around it are dropped;
// every other line is kept with its own text.
std::vector<std::string> RecordDefinitions(const std::string& defPar) {
  std::vector<std::string> defs;
  for (std::string& line : DefinitionLines(defPar))
    if (!QString::fromStdString(line).trimmed().isEmpty() && !IsDefinitionPlaceholder(line))
      defs.push_back(std::move(line));
  return defs;
}

// "A" and "B" give "A\r\nB"; no lines give an empty text.
std::string JoinDefinitionLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

std::string LogDefinitionsReadError(const std::string& word, const std::string& dbError) {
  std::string text = "Errore di lettura del DB Definiz.";
  if (!word.empty()) text += " Parola: " + word;
  text += "\n\r" + dbError;
  std::string line = text;
  // The log gets one line, because each "\n\r" becomes " - ", as in "... Parola: CASA - <engine
  // text>"; the returned text keeps its breaks for display.
  for (size_t k; (k = line.find("\n\r")) != std::string::npos;) line.replace(k, 2, " - ");
  AppendActivityLog("Parolix 2 - " + line);
  return text;
}

DefinitionsDatabase::DefinitionsDatabase(std::string alias) : alias_(std::move(alias)) {}

DefinitionsDatabase::~DefinitionsDatabase() { Close(); }

QString DefinitionsDatabase::T() const { return Q(table_); }

// Returns false so callers can end with return Fail(q).
bool DefinitionsDatabase::Fail(const QSqlQuery& q) {
  error_ = DatabaseErrorText(q.lastError().text().toStdString());
  return false;
}

// Each statement is tied to the connection named alias_ and made forward-only, which is all the
// single-pass reads here need.
bool DefinitionsDatabase::Prepare(std::unique_ptr<QSqlQuery>& q, const QString& sql) {
  q = std::make_unique<QSqlQuery>(QSqlDatabase::database(Q(alias_), false));
  if (!q->prepare(sql)) return Fail(*q);
  q->setForwardOnly(true);
  return true;
}

bool DefinitionsDatabase::Open(const std::string& tableName, bool createIfMissing) {
  // Closing first makes a reopen drop the old statements and connection; table_ is checked before
  // anything is connected.
  Close();
  table_ = tableName.empty() ? kDefaultDefinitionsTable : tableName;
  if (!IsIdentifier(table_)) {
    error_ = "Nome di tabella non valido: " + table_;
    return false;
  }
  std::string error;
  QSqlDatabase db = OpenConnection(alias_, createIfMissing, &error);
  if (!db.isOpen()) {
    error_ = error;
    return false;
  }
  // The local handle is released before Attach, so no copy of the connection outlives this call.
  db = QSqlDatabase();
  return Attach(createIfMissing);
}

bool DefinitionsDatabase::OpenSqliteFile(const std::string& file, const std::string& tableName) {
  Close();
  table_ = tableName.empty() ? kDefaultDefinitionsTable : tableName;
  if (!IsIdentifier(table_)) {
    error_ = "Nome di tabella non valido: " + table_;
    return false;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Q(alias_));
  db.setDatabaseName(Q(file));
  bool opened = db.open();
  if (!opened) error_ = DatabaseErrorText(db.lastError().text().toStdString());
  db = QSqlDatabase();
  // A connection that did not open is removed again, leaving the alias free for a later try.
  if (!opened) {
    CloseConnection(alias_);
    return false;
  }
  return Attach(true);
}

bool DefinitionsDatabase::TableReadable(const QSqlDatabase& db, bool createTable) {
  QSqlQuery q(db);
  // A locked SQLite file is retried for up to 1000 ms before the read fails.
  if (sqlite_) q.exec("PRAGMA busy_timeout = 1000");
  // Only a database being made gets the table: a user's file without it is
  // the wrong file, told as such, never filled with an empty table. A
  // damaged or locked file fails on this first read.
  if (createTable && !db.tables().contains(T(), Qt::CaseInsensitive) &&
      (!q.exec("SELECT 1") || !q.exec("CREATE TABLE " + T() +
                                      " (Parola VARCHAR(35) NOT NULL PRIMARY KEY,"
                                      " DefPar TEXT, Data DATE)")))
    return Fail(q);
  // The count only tests that the table reads; its value is not used.
  if (!q.exec("SELECT count(*) FROM " + T())) return Fail(q);
  return true;
}

bool DefinitionsDatabase::Attach(bool createTable) {
  bool ok;
  {
    QSqlDatabase db = QSqlDatabase::database(Q(alias_), false);
    sqlite_ = db.driverName() == "QSQLITE";
    ok = TableReadable(db, createTable);
  }
  if (!ok) {
    CloseConnection(alias_);
    return false;
  }
  const QString cols = "SELECT Parola, DefPar, Data FROM " + T();
  // SQLite tests with instr, which is exact and case-sensitive with no wildcards, so the text is
  // bound as is; other drivers get LIKE with a pattern from ContainsPattern.
  QString textTest = sqlite_ ? "instr(DefPar, ?) > 0" : "DefPar LIKE ? ESCAPE '!'";
  // && stops at the first statement that fails to prepare, leaving that statement's error in
  // error_.
  ok = Prepare(find_, cols + " WHERE Parola = ?") &&
            Prepare(from_, "SELECT Parola FROM " + T() + " WHERE Parola >= ? ORDER BY Parola") &&
            Prepare(text_, cols + " WHERE Parola > ? AND " + textTest + " ORDER BY Parola") &&
            Prepare(insert_, "INSERT INTO " + T() + " (Parola, DefPar, Data) VALUES (?, ?, ?)") &&
            Prepare(update_, "UPDATE " + T() + " SET DefPar = ? WHERE Parola = ?") &&
            Prepare(remove_, "DELETE FROM " + T() + " WHERE Parola = ?") &&
            Prepare(rename_, "UPDATE " + T() + " SET Parola = ? WHERE Parola = ?");
  if (!ok) {
    Close();
    return false;
  }
  open_ = true;
  return true;
}

void DefinitionsDatabase::Close() {
  find_.reset();
  from_.reset();
  text_.reset();
  insert_.reset();
  update_.reset();
  remove_.reset();
  rename_.reset();
  // open_ guards the connection close, so Close may be called twice, as happens when the
  // destructor runs after Close.
  if (open_) CloseConnection(alias_);
  open_ = false;
}

std::string DefinitionsDatabase::DatabaseFile() const {
  // A closed connection is not registered, so the file is read from the stored connection
  // definition instead; callers can therefore ask for the file after Close.
  if (!QSqlDatabase::contains(Q(alias_))) {
    ConnectionDefinition d = ReadConnectionDefinition(alias_);
    return d.Driver == "QSQLITE" ? d.Database : std::string();
  }
  QSqlDatabase db = QSqlDatabase::database(Q(alias_), false);
  return db.driverName() == "QSQLITE" ? db.databaseName().toStdString() : std::string();
}

std::optional<DefinitionRecord> DefinitionsDatabase::Find(const std::string& word, bool* failed) {
  // *failed is cleared first; a closed database gives nullopt with *failed false, just like an
  // absent word.
  if (failed) *failed = false;
  if (!open_) return std::nullopt;
  find_->addBindValue(Q(word));
  return FirstRecord(*find_, failed);
}

// Only the first row is read, and lastError tells a row-fetch error apart from no row. finish
// releases the result so the prepared statement can be bound and run again.
std::optional<DefinitionRecord> DefinitionsDatabase::FirstRecord(QSqlQuery& q, bool* failed) {
  if (!q.exec()) {
    Fail(q);
    if (failed) *failed = true;
    return std::nullopt;
  }
  std::optional<DefinitionRecord> r;
  if (q.next()) r = ReadRecord(q);
  else if (q.lastError().isValid()) {
    Fail(q);
    if (failed) *failed = true;
  }
  q.finish();
  return r;
}

bool DefinitionsDatabase::Contains(const std::string& word, bool* failed) {
  return Find(word, failed).has_value();
}

std::optional<std::string> DefinitionsDatabase::FirstWordFrom(const std::string& from) {
  if (!open_) return std::nullopt;
  // ">=" returns from itself when it is stored: from "CAS" gives "CASA" if no stored word lies
  // between. A failure gives nullopt with error_ set and no flag.
  from_->addBindValue(Q(from));
  if (!from_->exec()) {
    Fail(*from_);
    return std::nullopt;
  }
  std::optional<std::string> r;
  if (from_->next()) r = from_->value(0).toString().toStdString();
  from_->finish();
  return r;
}

std::optional<DefinitionRecord> DefinitionsDatabase::FindTextAfter(const std::string& after,
                                                                   const std::string& text,
                                                                   bool* failed) {
  if (failed) *failed = false;
  // Empty text matches nothing here. Values are bound in placeholder order: after first, then the
  // text. Passing the last word found as after walks forward through the matches.
  if (!open_ || text.empty()) return std::nullopt;
  text_->addBindValue(Q(after));
  text_->addBindValue(sqlite_ ? Q(text) : ContainsPattern(text));
  return FirstRecord(*text_, failed);
}

std::vector<std::string> DefinitionsDatabase::SelectWords(const QString& sql, const QString& bound,
                                                          bool* failed) {
  std::vector<std::string> words;
  if (failed) *failed = false;
  if (!open_) return words;
  // Builds a one-off statement per call, unlike the prepared members; words read before a failure
  // are still returned.
  QSqlQuery q(QSqlDatabase::database(Q(alias_), false));
  q.setForwardOnly(true);
  bool ok = q.prepare(sql);
  if (ok) {
    if (!bound.isNull()) q.addBindValue(bound);
    ok = q.exec();
  }
  if (ok) {
    // A second column is the record's text: only records without a
    // definition are taken.
    const bool undefinedOnly = q.record().count() > 1;
    while (q.next())
      if (!undefinedOnly || RecordDefinitions(q.value(1).toString().toStdString()).empty())
        words.push_back(q.value(0).toString().toStdString());
    ok = !q.lastError().isValid();
  }
  if (!ok) {
    Fail(q);
    if (failed) *failed = true;
  }
  return words;
}

std::vector<std::string> DefinitionsDatabase::PlaceholderOnlyWords(bool* failed) {
  // The LIKE only narrows the rows to those holding the placeholder; SelectWords then keeps those
  // without a definition.
  return SelectWords("SELECT Parola, DefPar FROM " + T() + " WHERE DefPar LIKE ? ORDER BY Parola",
                     QString("%") + kDefinitionPlaceholder + "%", failed);
}

std::vector<std::string> DefinitionsDatabase::Words(bool* failed) {
  return SelectWords("SELECT Parola FROM " + T() + " ORDER BY Parola", QString(), failed);
}

// A closed database and a failed count both give 0; only LastError tells them apart.
int64_t DefinitionsDatabase::Count() {
  if (!open_) return 0;
  QSqlQuery q(QSqlDatabase::database(Q(alias_), false));
  if (!q.exec("SELECT count(*) FROM " + T()) || !q.next()) {
    Fail(q);
    return 0;
  }
  return q.value(0).toLongLong();
}

bool DefinitionsDatabase::Insert(const DefinitionRecord& record) {
  if (!open_) return false;
  bool failed = false;
  // The key is checked first so a duplicate gives "Chiave duplicata" rather than the engine's
  // text; a failed check returns false with its own error.
  if (Contains(record.Parola, &failed) || failed) {
    if (!failed) error_ = "Chiave duplicata";
    return false;
  }
  insert_->addBindValue(Q(record.Parola));
  insert_->addBindValue(Q(record.DefPar));
  // A record without a valid date is stored with today's date.
  insert_->addBindValue(record.Data.isValid() ? QVariant(record.Data) : QVariant(QDate::currentDate()));
  if (!insert_->exec()) return Fail(*insert_);
  insert_->finish();
  return true;
}

bool DefinitionsDatabase::UpdateDefinitions(const std::string& word, const std::string& defPar) {
  if (!open_) return false;
  // Bound in placeholder order: DefPar, then Parola.
  update_->addBindValue(Q(defPar));
  update_->addBindValue(Q(word));
  if (!update_->exec()) return Fail(*update_);
  // Zero rows changed means the word is absent, reported as "Chiave non trovata".
  bool hit = update_->numRowsAffected() > 0;
  update_->finish();
  if (!hit) error_ = "Chiave non trovata";
  return hit;
}

bool DefinitionsDatabase::Rename(const std::string& word, const std::string& newWord) {
  if (!open_) return false;
  bool failed = false;
  if (Contains(newWord, &failed) || failed) {
    if (!failed) error_ = "Chiave duplicata";
    return false;
  }
  rename_->addBindValue(Q(newWord));
  rename_->addBindValue(Q(word));
  if (!rename_->exec()) return Fail(*rename_);
  bool hit = rename_->numRowsAffected() > 0;
  rename_->finish();
  // The old key is remembered so the program-end backup does not take it for a lost word.
  if (hit) removed_.insert(word);
  if (!hit) error_ = "Chiave non trovata";
  return hit;
}

bool DefinitionsDatabase::Remove(const std::string& word) {
  if (!open_) return false;
  remove_->addBindValue(Q(word));
  if (!remove_->exec()) return Fail(*remove_);
  bool hit = remove_->numRowsAffected() > 0;
  remove_->finish();
  if (hit) removed_.insert(word);
  if (!hit) error_ = "Chiave non trovata";
  return hit;
}

bool DefinitionsDatabase::InsertMany(const std::vector<DefinitionRecord>& records) {
  if (!open_) return false;
  QSqlDatabase db = QSqlDatabase::database(Q(alias_), false);
  if (!db.transaction()) {
    error_ = DatabaseErrorText(db.lastError().text().toStdString());
    return false;
  }
  // There is no duplicate check here, so a taken key fails at exec. Any failure rolls back the
  // whole transaction: with three records and the second failing, none is stored.
  for (const auto& r : records) {
    insert_->addBindValue(Q(r.Parola));
    insert_->addBindValue(Q(r.DefPar));
    insert_->addBindValue(r.Data.isValid() ? QVariant(r.Data) : QVariant(QDate::currentDate()));
    if (!insert_->exec()) {
      Fail(*insert_);
      db.rollback();
      return false;
    }
  }
  insert_->finish();
  if (!db.commit()) {
    error_ = DatabaseErrorText(db.lastError().text().toStdString());
    db.rollback();
    return false;
  }
  return true;
}

bool DefinitionsDatabase::CountRecordLines(const std::function<bool(const QString&, int64_t, bool)>& visit) {
  if (!open_) return false;
  QSqlQuery q(QSqlDatabase::database(Q(alias_), false));
  q.setForwardOnly(true);
  if (!q.exec("SELECT Parola, DefPar FROM " + T())) return Fail(q);
  while (q.next()) {
    const QString defs = q.value(1).toString();
    // A line per line break, and one more for a last line that has none.
    int64_t lines = defs.count(QLatin1Char('\n'));
    if (!defs.isEmpty() && !defs.endsWith(QLatin1Char('\n'))) ++lines;
    bool placeholderOnly = false;
    // Rare: looked at line by line only when the placeholder is there.
    if (defs.contains(QLatin1String(kDefinitionPlaceholder))) {
      const std::string text = defs.toStdString();
      for (const std::string& line : DefinitionLines(text))
        if (IsDefinitionPlaceholder(line)) --lines;
      placeholderOnly = RecordDefinitions(text).empty();
    }
    // A false return from visit stops the read without an error.
    if (!visit(q.value(0).toString(), lines, placeholderOnly)) break;
  }
  // An error while stepping ends the loop just as the last row would; it is reported here.
  if (q.lastError().isValid()) return Fail(q);
  return true;
}

bool DefinitionsDatabase::Scan(const std::function<bool(const DefinitionRecord&)>& visit) {
  if (!open_) return false;
  QSqlQuery q(QSqlDatabase::database(Q(alias_), false));
  q.setForwardOnly(true);
  if (!q.exec("SELECT Parola, DefPar, Data FROM " + T() + " ORDER BY Parola")) return Fail(q);
  while (q.next())
    if (!visit(ReadRecord(q))) break;
  if (q.lastError().isValid()) return Fail(q);
  return true;
}

}  // namespace px
