#include "archive_query/word_check_job.h"

#include "platform/messages.h"

namespace px {

void ShowWordCheckNotices(const WordCheckJob& job) {
  for (const std::string& text : job.notices) ShowErrorBox(text);
}

}  // namespace px
