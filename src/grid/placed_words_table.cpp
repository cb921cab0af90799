/*
 * Keeps the keys of placed words in a store chosen at run time: a SqlPlacedWordStore on PxTParSch
 * by default, or another store installed with SetPlacedWordStore. InsParDataBase, DelParDataBase
 * and DelAllParDataBase turn a word into its key and call that store. The SQL store asks for its
 * connection on each Db call and prepares its three statements on first use. It drops them before
 * Recreate rebuilds the table, and every failing statement throws std::runtime_error.
 */
#include "grid/placed_words_table.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "grid/db_connection.h"
#include "grid/duplicate_list.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "platform/messages.h"

namespace px {
namespace {

// The Italian sentence first, then the engine's text and the statement.
[[noreturn]] void Fail(const std::string& what, const QSqlError& e) {
  throw std::runtime_error(DatabaseErrorText(e.text().toStdString()) + "\n\r" + what);
}

// Runs a prepared statement; a failure throws with the driver's text and the given statement name.
void Exec(QSqlQuery& q, const std::string& what) {
  if (!q.exec()) Fail(what, q.lastError());
}

// The default store is made on the first call to PlacedWords and is kept while other stores are
// installed; installing nullptr closes its connection.
std::unique_ptr<SqlPlacedWordStore>& DefaultStore() {
  static std::unique_ptr<SqlPlacedWordStore> store;
  return store;
}
// The installed store, not owned here. When set, it takes precedence over the default store.
PlacedWordStore* g_store = nullptr;

// Example: "CA?A" fails with length 4 and passes with length 2. A word shorter than length always
// fails.
bool AllLetters(const std::string& word, int length) {
  if (int(word.size()) < length) return false;
  return std::all_of(word.begin(), word.begin() + length,
                     [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

}  // namespace

SqlPlacedWordStore::SqlPlacedWordStore(std::string alias) : alias_(std::move(alias)) {}

QSqlDatabase SqlPlacedWordStore::Db() {
  std::string error;
  // The table is scratch work: a missing SQLite file of its own is created
  // for it, but never the definitions database in place of the user's.
  QSqlDatabase db = OpenConnection(alias_, !IsDefinitionsDatabaseFile(alias_), &error);
  // A connection that does not open throws with the alias and the error text.
  if (!db.isOpen()) throw std::runtime_error("Database " + alias_ + ": " + error);
  return db;
}

void SqlPlacedWordStore::Prepare() {
  QSqlDatabase db = Db();
  // All three statements are prepared on the same connection; a failed prepare throws with its SQL
  // text.
  auto make = [&](const char* sql) {
    auto q = std::make_unique<QSqlQuery>(db);
    if (!q->prepare(QString::fromLatin1(sql))) Fail(sql, q->lastError());
    return q;
  };
  find_ = make("Select Parola From PxTParSch Where Parola = ?");
  add_ = make("Insert Into PxTParSch (Parola) Values (?)");
  remove_ = make("Delete From PxTParSch Where Parola = ?");
}

void SqlPlacedWordStore::Close() {
  find_.reset();
  add_.reset();
  remove_.reset();
  CloseConnection(alias_);
}

void SqlPlacedWordStore::Recreate() {
  // The statements are released before the drop and prepared again afterwards, so they are bound
  // to the new table.
  find_.reset();
  add_.reset();
  remove_.reset();
  QSqlDatabase db = Db();
  QSqlQuery q(db);
  bool exists = false;
  // The table name is compared case-insensitively, so a table that exists under another case is
  // dropped too.
  for (const QString& t : db.tables())
    if (t.compare(QLatin1String(kPlacedWordTable), Qt::CaseInsensitive) == 0) exists = true;
  if (exists && !q.exec(QStringLiteral("Drop Table PxTParSch")))
    Fail("Drop Table PxTParSch", q.lastError());
  if (!q.exec(QStringLiteral("Create Table PxTParSch (Parola VarChar(35) Primary Key)")))
    Fail("Create Table PxTParSch", q.lastError());
  Prepare();
}

bool SqlPlacedWordStore::Contains(const std::string& key) {
  // The first Contains, Remove or Recreate prepares all three statements, so Insert can use add_
  // after its Contains call.
  if (!find_) Prepare();
  find_->bindValue(0, QString::fromLatin1(key.data(), qsizetype(key.size())));
  Exec(*find_, "Select PxTParSch");
  bool found = find_->next();
  // finish releases the result, so the statement can be bound again on the next call.
  find_->finish();
  return found;
}

bool SqlPlacedWordStore::Insert(const std::string& key) {
  if (Contains(key)) return false;
  add_->bindValue(0, QString::fromLatin1(key.data(), qsizetype(key.size())));
  Exec(*add_, "Insert PxTParSch");
  return true;
}

void SqlPlacedWordStore::Remove(const std::string& key) {
  if (!remove_) Prepare();
  remove_->bindValue(0, QString::fromLatin1(key.data(), qsizetype(key.size())));
  Exec(*remove_, "Delete PxTParSch");
}

void SqlPlacedWordStore::RemoveAll() {
  // Deletes every row with a fresh query; the table itself stays.
  QSqlQuery q(Db());
  if (!q.exec(QStringLiteral("Delete From PxTParSch"))) Fail("Delete PxTParSch", q.lastError());
}

PlacedWordStore& PlacedWords() {
  if (g_store) return *g_store;
  auto& d = DefaultStore();
  if (!d) d = std::make_unique<SqlPlacedWordStore>(kPlacedWordsAlias);
  return *d;
}

void SetPlacedWordStore(PlacedWordStore* store) {
  g_store = store;
  if (!store && DefaultStore()) DefaultStore()->Close();
}

void CreatePlacedWordTable() { PlacedWords().Recreate(); }

bool IsReversedArchive(char direction) {
  // A reversed archive is recognised by a "/R/" segment in its folder path. Any direction other
  // than 'O' or 'V' is never reversed.
  if (direction == 'O') return FD().AcrossArchiveFolder.find("/R/") != std::string::npos;
  if (direction == 'V') return FD().DownArchiveFolder.find("/R/") != std::string::npos;
  return false;
}

std::string PlacedWordKey(const std::string& word, int length, char direction) {
  // Example: "CASA" with length 3 and LetXParDup 2 gives "CAS", then "SAC" for a reversed archive,
  // so the key is "SA"; otherwise it is "CA". A negative length gives an empty key.
  std::string w = word.substr(0, std::max(0, length));
  if (IsReversedArchive(direction)) std::reverse(w.begin(), w.end());
  return w.substr(0, GS().LetXParDup);
}

bool InsParDataBase(const std::string& word, int length, int /*messageFlag*/, char direction,
                    int position, DuplicateListSink* sink) {
  // Short words and words with other characters are accepted without being stored, so they never
  // count as duplicates.
  if (length < GS().MinDuplicateLength || !AllLetters(word, length)) return true;
  std::string key = PlacedWordKey(word, length, direction);
  if (PlacedWords().Insert(key)) return true;
  if (IsProgram1() && sink) {
    // The duplicate line shows the whole word, reversed as its key was and decoded to displayed
    // letters.
    std::string held = word.substr(0, length);
    if (IsReversedArchive(direction)) std::reverse(held.begin(), held.end());
    sink->SetDuplicateListText(DuplicateListLine(DecodeWord(held), position));
  }
  return false;
}

void DelParDataBase(std::string word, int start, int length, const std::string& lineText,
                    char direction) {
  if (length < GS().MinDuplicateLength) return;
  // Each pass finds the first "\" again. It takes the line's character at 0-based index start + p
  // - 1; for start 3 and p 1 that is lineText[3]. A "\" in the line stops the loop, since writing
  // it back would find the same place forever.
  for (size_t p = word.find('\\'); p != std::string::npos; p = word.find('\\')) {
    // The 1-based place start + (p + 1) - 1 of the line.
    size_t at = size_t(start) + p - 1;
    if (start < 1 || at >= lineText.size() || lineText[at] == '\\') break;
    word[p] = lineText[at];
  }
  // A word that still holds a non-letter was never stored by InsParDataBase, so nothing is
  // removed.
  if (!AllLetters(word, length)) return;
  PlacedWords().Remove(PlacedWordKey(word, length, direction));
}

void DelAllParDataBase() { PlacedWords().RemoveAll(); }

}  // namespace px
