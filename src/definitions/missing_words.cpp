/*
 * Checks each stored word of the definitions table against the base archive of its length and
 * collects those the archives lack. BaseArchiveWords loads the archives of lengths shortest..35 up
 * front, Holds bisects one of them, and the scan function drives the database scan and stops on
 * request.
 */
#include "definitions/missing_words.h"

#include <algorithm>

#include "archive_query/archive_file.h"
#include "archive_query/job_archives.h"
#include "grid/letter_code.h"

namespace px {

BaseArchiveWords::BaseArchiveWords(const std::string& folder, int shortest) {
  // Every archive is read before a scan, so a damaged one is reported
  // before any word is counted or listed.
  for (int L = std::max(1, shortest); L <= 35; ++L) archives_[L] = JobBaseArchive(folder, L, 1);
}

BaseArchiveWords::~BaseArchiveWords() = default;

bool BaseArchiveWords::Holds(const std::string& word) const {
  const int L = int(word.size());
  if (L < 1 || L > 35) return false;
  const WordArchive* a = archives_[L].get();
  // A null or empty archive holds no word.
  if (!a || a->WordCount() == 0) return false;
  const std::string key = EncodeWord(word);
  // LowerBoundRecord over records 1..WordCount gives the first record not below key, or one past
  // the end; the word is held only if that record exists and equals the key.
  int64_t at = LowerBoundRecord(*a, 1, a->WordCount(), 0, key.data(), L);
  return at <= a->WordCount() && a->Record(at) == key;
}

MissingWordsResult StoredWordsMissingFromArchive(DefinitionsDatabase& db, const std::string& folder,
                                                 const std::function<bool()>& stop) {
  MissingWordsResult res;
  const BaseArchiveWords archive(folder, 3);
  bool stopped = false;
  bool ok = db.Scan([&](const DefinitionRecord& r) {
    const int L = int(r.Parola.size());
    // Words of 1 or 2 letters or over 35 are never listed, matching archives loaded from length 3.
    if (L > 2 && L <= 35 && !archive.Holds(r.Parola)) res.words.push_back(r.Parola);
    if (stop && stop()) {
      stopped = true;
      return false;
    }
    return true;
  });
  res.readError = !ok;
  // The result is complete only when the scan reached the end without a read error and was not
  // stopped.
  res.completed = ok && !stopped;
  return res;
}

}  // namespace px
