#pragma once
// The table of placed words PxTParSch: the words placed in the grid in work,
// keyed by their first LetXParDup letters, so that a second placement of the
// same word is found with one keyed lookup. The grid editor, the duplicate
// check and program 1's filling engine use it through the three operations
// InsParDataBase, DelParDataBase and DelAllParDataBase.
#include <memory>
#include <string>
#include <unordered_set>

#include <QSqlQuery>

#include "grid/duplicate_list.h"

namespace px {

inline constexpr char kPlacedWordTable[] = "PxTParSch";

// Where the keys are kept. The programs use the database table; an engine
// can be measured with the in-memory store.
class PlacedWordStore {
 public:
  virtual ~PlacedWordStore() = default;
  // Drops the table when it exists and creates it empty.
  virtual void Recreate() = 0;
  // Adds key; false (and nothing changed) when it is already there.
  virtual bool Insert(const std::string& key) = 0;
  virtual bool Contains(const std::string& key) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual void RemoveAll() = 0;
};

// PxTParSch in the database of a connection definition (PxAlias2_18 by
// default). Database failures throw std::runtime_error with the driver's
// text; they reach the application's error report.
class SqlPlacedWordStore : public PlacedWordStore {
 public:
  explicit SqlPlacedWordStore(std::string alias);
  void Recreate() override;
  bool Insert(const std::string& key) override;
  bool Contains(const std::string& key) override;
  void Remove(const std::string& key) override;
  void RemoveAll() override;
  // Drops the prepared statements and closes the connection.
  void Close();

 private:
  QSqlDatabase Db();
  void Prepare();
  std::string alias_;
  std::unique_ptr<QSqlQuery> find_, add_, remove_;
};

class MemoryPlacedWordStore : public PlacedWordStore {
 public:
  void Recreate() override { keys_.clear(); }
  bool Insert(const std::string& key) override { return keys_.insert(key).second; }
  bool Contains(const std::string& key) override { return keys_.count(key) != 0; }
  void Remove(const std::string& key) override { keys_.erase(key); }
  void RemoveAll() override { keys_.clear(); }

 private:
  std::unordered_set<std::string> keys_;
};

// The store in use (by default the database table of PxAlias2_18).
PlacedWordStore& PlacedWords();
// Installs another store; nullptr goes back to the database table.
void SetPlacedWordStore(PlacedWordStore* store);

// Drop (when present) and create PxTParSch, as the editor's creation and each
// fixed-grid run do.
void CreatePlacedWordTable();

// True when the words of direction 'O' (across) or 'V' (down) come from a
// reversed archive folder (kind R): they are stored and compared reversed.
bool IsReversedArchive(char direction);

// The key of a word: its first `length` letters (internal code), reversed
// when the word belongs to a reversed archive (direction 'O' with an across
// folder of kind R, 'V' with a down folder of kind R), cut to LetXParDup.
std::string PlacedWordKey(const std::string& word, int length, char direction);

// Adds the key of word; false when it is already placed (program 1 then shows
// the "%-22s %2s" line of the word and position on the duplicate list of
// sink). Words shorter than the minimum length or holding a character other
// than A..Z in their first `length` places are accepted and not stored.
bool InsParDataBase(const std::string& word, int length, int messageFlag, char direction,
                    int position, DuplicateListSink* sink = nullptr);
// Removes the key of word. Each "\" in word is first replaced by the
// character of lineText (the row or column the word lies in) at place
// start + p - 1, p being the place of the "\" in the word.
void DelParDataBase(std::string word, int start, int length, const std::string& lineText,
                    char direction);
void DelAllParDataBase();

}  // namespace px
