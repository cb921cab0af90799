#pragma once
// Stored words that the across word archive lacks ("&Cerca" of the
// definitions window): each stored word of 3 letters or more is looked up in
// the base archive of its length (sort position 1) by bisection.
#include <functional>
#include <string>
#include <vector>

#include "definitions/definitions_database.h"

namespace px {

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
