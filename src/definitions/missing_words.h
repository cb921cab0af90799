#pragma once
// Stored words that the across word archive lacks ("&Cerca" of the
// definitions window): each stored word of 3 letters or more is looked up in
// the base archive of its length (sort position 1) by bisection.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/definitions_database.h"

namespace px {

class WordArchive;

// The base archives of a folder (sort position 1), each read once, asked
// word by word by bisection in the archive of the word's length. Throws
// EInOutError on an archive that cannot be read; a missing one holds no
// word.
class BaseArchiveWords {
 public:
  BaseArchiveWords(const std::string& folder, int shortest);
  ~BaseArchiveWords();
  bool Holds(const std::string& word) const;

 private:
  std::array<std::shared_ptr<const WordArchive>, 36> archives_{};
};

struct MissingWordsResult {
  std::vector<std::string> words;  // in key order
  bool completed = false;          // the scan reached the end of the table
  bool readError = false;
};

// stop() is asked after each record. A missing archive of a length counts
// its words as missing. Throws EInOutError on an archive that cannot be
// read, before the scan starts.
MissingWordsResult StoredWordsMissingFromArchive(DefinitionsDatabase& db, const std::string& folder,
                                                 const std::function<bool()>& stop = {});

}  // namespace px
