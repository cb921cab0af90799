/*
 * Saves lines to a text file, asking before replacing an existing one. It returns false when the
 * user declines, or when the write throws EInOutError, whose message is shown first.
 */
#include "archive_query/ui/save_list_file.h"

#include <filesystem>

#include "archive_query/archive_file.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

bool SaveListAskingToReplace(const std::string& path, const std::vector<std::string>& lines) {
  if (std::filesystem::exists(path)) {
    Beep();
    if (AskQuestion(path + "\n\r" + "File già esistene.\n\r" + "Sostituire il File?",
                    MsgButtons::YesNo) != mrYes)
      return false;
  }
  try {
    WriteTextFile(path, lines);
  } catch (const EInOutError& e) {
    ShowInOutError(e, 0);
    return false;
  }
  return true;
}

}  // namespace px
