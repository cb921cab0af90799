/*
 * Builds the WordCheckJob the windows use, wraps a check's run so that its gathered notices are
 * shown even when it throws, and installs the grid editor's two archive commands on top of that
 * wrapper.
 */
#include "archive_query/ui/word_check_frame.h"

#include "archive_query/grid_check_command.h"
#include "archive_query/ui/show_again_dialog.h"
#include "grid/ui/editor/archive_commands.h"
#include "grid/user_messages.h"

namespace px {

WordCheckJob WindowWordCheckJob(ArchiveReaderSink* activity) {
  WordCheckJob job;
  job.activity = activity;
  // AskDisableWordCheckNoMatch updates checkOn through its reference; the lambda returns true when
  // the user turned the check off.
  job.askDisableCheck = [](const UnfitWord& w) {
    bool checkOn = true;
    AskDisableWordCheckNoMatch(w.row, w.col, w.pattern, w.length, checkOn);
    return !checkOn;
  };
  job.emptyCellWarning = &ShowEmptyCellWarning;
  return job;
}

void RunWordCheck(ArchiveReaderSink* activity, const std::function<void(WordCheckJob&)>& check) {
  WordCheckJob job = WindowWordCheckJob(activity);
  // Notices are shown before the exception is rethrown, so an aborted check still reports what it
  // gathered.
  try {
    check(job);
  } catch (...) {
    ShowWordCheckNotices(job);
    throw;
  }
  ShowWordCheckNotices(job);
}

void InstallEditorArchiveCommands(ArchiveReaderSink* activity) {
  auto& commands = ArchiveCommands();
  commands.CheckGrid = [activity] {
    bool goOn = false;
    // goOn is captured by reference and carries the check's result out of RunWordCheck.
    RunWordCheck(activity, [&](WordCheckJob& job) { goOn = CheckGridAgainstArchives(job); });
    return goOn;
  };
  commands.CheckPlacedWords = [activity](bool onlyWhenActive) {
    RunWordCheck(activity, [&](WordCheckJob& job) { CheckPlacedWords(onlyWhenActive, job); });
  };
}

}  // namespace px
