#include "archive_query/word_check_job.h"

#include "grid/user_messages.h"
#include "platform/messages.h"

namespace px {

void ShowWordCheckNotices(const WordCheckJob& job) {
  if (job.grid09Mismatch) ShowGridMismatch("PxSche09.pxs");
  for (const MissingWordReport& report : job.missingWords) ShowMissingWordReport(report);
  for (const std::string& text : job.notices) ShowErrorBox(text);
}

}  // namespace px
