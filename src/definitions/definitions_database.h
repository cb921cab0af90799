#pragma once
// The definitions table (by default "PxDefPar"): one record per word with
// its definitions, one per line (CR LF between lines), and the day the record
// was made. Reached through the connection definition PxAlias1_18 (an SQLite
// file "PxDBDefPar.mdb" in the database folder unless the settings name
// another driver). Every statement is prepared with bound values; the table
// name, which cannot be bound, must be a plain identifier.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "grid/db_connection.h"

namespace px {

// The first line of a record made by the definitions window.
inline constexpr char kDefinitionPlaceholder[] = "<Inserire definiz.>";

struct DefinitionRecord {
  std::string Parola;  // A..Z, at most 35 letters
  std::string DefPar;  // UTF-8, lines separated by CR LF
  QDate Data;
};

// Lines of a DefPar text (CR LF or LF), as a memo counts them: a last empty
// line after a final line break is not a line.
std::vector<std::string> DefinitionLines(const std::string& defPar);
std::string JoinDefinitionLines(const std::vector<std::string>& lines);
// The lines of a DefPar text that are definitions: a blank line, and the
// placeholder a new record starts with, define nothing. A word whose record
// has none is a word without a definition.
std::vector<std::string> RecordDefinitions(const std::string& defPar);
// Whether a text is the placeholder, blanks around it aside.
bool IsDefinitionPlaceholder(const std::string& text);

// A record that could not be read (word: the one asked for, empty for a
// scan): the Italian sentence, then dbError (LastError: its own sentence and
// the engine's text). The text goes to the activity log here; the caller
// shows it.
std::string LogDefinitionsReadError(const std::string& word, const std::string& dbError);

class DefinitionsDatabase {
 public:
  explicit DefinitionsDatabase(std::string alias = "PxAlias1_18");
  ~DefinitionsDatabase();
  DefinitionsDatabase(const DefinitionsDatabase&) = delete;
  DefinitionsDatabase& operator=(const DefinitionsDatabase&) = delete;

  // Opens the table named tableName (empty: "PxDefPar"). A missing SQLite
  // file, or a missing table, is created only with createIfMissing (a new
  // database being made); the user's file is used as it is. Any failure (no file, a damaged file, a file locked by another
  // program, a table name that is no identifier) returns false with the
  // engine's message in LastError().
  bool Open(const std::string& tableName, bool createIfMissing = false);
  // Opens the table of an SQLite file named directly (the set-up tool),
  // creating file and table when missing.
  bool OpenSqliteFile(const std::string& file, const std::string& tableName = {});
  void Close();
  bool IsOpen() const { return open_; }
  const std::string& TableName() const { return table_; }
  const std::string& LastError() const { return error_; }
  // The SQLite file of the connection (empty for a server database).
  std::string DatabaseFile() const;

  // Exact find. nullopt when absent or on an error (then *failed is true).
  std::optional<DefinitionRecord> Find(const std::string& word, bool* failed = nullptr);
  bool Contains(const std::string& word, bool* failed = nullptr);
  // The first stored word not below `from`, or nullopt.
  std::optional<std::string> FirstWordFrom(const std::string& from);
  // The first record after `after` whose text holds `text` (exact, letter
  // case kept), or nullopt.
  std::optional<DefinitionRecord> FindTextAfter(const std::string& after, const std::string& text,
                                                bool* failed = nullptr);
  // Every word in key order (those read before an error, *failed then set).
  std::vector<std::string> Words(bool* failed = nullptr);
  // The words whose record holds a new record's placeholder and no
  // definition (left by a program ended while the record was being made).
  std::vector<std::string> PlaceholderOnlyWords(bool* failed = nullptr);
  int64_t Count();

  // Record operations; false with LastError() on failure ("Chiave duplicata"
  // when Insert meets an existing key).
  bool Insert(const DefinitionRecord& record);
  bool UpdateDefinitions(const std::string& word, const std::string& defPar);
  // A new key for a record ("Chiave duplicata" when it is taken).
  bool Rename(const std::string& word, const std::string& newWord);
  bool Remove(const std::string& word);
  // The words this object took out of the table (removed, or renamed away):
  // the backup at program end tells them from words lost otherwise.
  const std::set<std::string>& RemovedWords() const { return removed_; }
  // Inserts many records in one transaction (the set-up tool).
  bool InsertMany(const std::vector<DefinitionRecord>& records);

  // Each record's word and number of definition lines (as
  // DefinitionLines counts them, a new record's placeholder aside), read
  // forward only in the table's own order and counted in place, until visit
  // returns false; placeholderOnly: the record holds the placeholder and no
  // definition. False on a database error.
  bool CountRecordLines(const std::function<bool(const QString& word, int64_t lines, bool placeholderOnly)>& visit);

  // Calls visit for each record in key order until it returns false.
  // Returns false on a database error.
  bool Scan(const std::function<bool(const DefinitionRecord&)>& visit);

 private:
  bool Attach(bool createTable);
  bool TableReadable(const QSqlDatabase& db, bool createTable);
  bool Prepare(std::unique_ptr<QSqlQuery>& q, const QString& sql);
  bool Fail(const QSqlQuery& q);
  // The words sql selects (one value bound when not null); with a second
  // column, the record's text, only those whose record has no definition.
  std::vector<std::string> SelectWords(const QString& sql, const QString& bound, bool* failed);
  // The first record the bound query gives; a failed read told (Fail) and
  // set in *failed.
  std::optional<DefinitionRecord> FirstRecord(QSqlQuery& q, bool* failed);
  QString T() const;

  std::string alias_;
  std::string table_;
  std::string error_;
  bool open_ = false;
  bool sqlite_ = true;
  std::set<std::string> removed_;
  std::unique_ptr<QSqlQuery> find_, from_, text_, insert_, update_, remove_, rename_;
};

}  // namespace px
