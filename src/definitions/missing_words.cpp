#include "definitions/missing_words.h"

#include <array>
#include <memory>

#include "archive_query/archive_file.h"
#include "archive_query/job_archives.h"
#include "grid/letter_code.h"

namespace px {

MissingWordsResult StoredWordsMissingFromArchive(DefinitionsDatabase& db, const std::string& folder,
                                                 const std::function<bool()>& stop) {
  MissingWordsResult res;
  // Every archive is read before the scan, so a damaged one is reported
  // before any word is listed.
  std::array<std::shared_ptr<const WordArchive>, 36> archives{};
  for (int L = 3; L <= 35; ++L) archives[L] = JobBaseArchive(folder, L, 1);
  bool stopped = false;
  bool ok = db.Scan([&](const DefinitionRecord& r) {
    const int L = int(r.Parola.size());
    if (L > 2 && L <= 35) {
      bool found = false;
      if (const WordArchive* a = archives[L].get(); a && a->WordCount() > 0) {
        const std::string key = EncodeWord(r.Parola);
        int64_t at = LowerBoundRecord(*a, 1, a->WordCount(), 0, key.data(), L);
        found = at <= a->WordCount() && a->Record(at) == key;
      }
      if (!found) res.words.push_back(r.Parola);
    }
    if (stop && stop()) {
      stopped = true;
      return false;
    }
    return true;
  });
  res.readError = !ok;
  res.completed = ok && !stopped;
  return res;
}

}  // namespace px
