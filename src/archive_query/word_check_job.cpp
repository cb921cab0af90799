#include "archive_query/word_check_job.h"

#include "grid/editor_link.h"
#include "grid/user_messages.h"
#include "platform/messages.h"

namespace px {

void ShowWordCheckNotices(const WordCheckJob& job) {
  if (job.grid09Mismatch) ShowGridMismatch("PxSche09.pxs");
  if (!job.missingWords.empty()) {
    // Each report shows its word's cell; the check ends on the cell it
    // began on, which the check has selected again by now.
    int row = 0, col = 0;
    Editor().SelectedCell(row, col);
    struct SelectAgain {
      int row, col;
      ~SelectAgain() { Editor().SelectCell(row, col); }
    } again{row, col};
    for (const MissingWordReport& report : job.missingWords) ShowMissingWordReport(report);
  }
  for (const std::string& text : job.notices) ShowErrorBox(text);
}

}  // namespace px
