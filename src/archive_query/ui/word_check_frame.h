#pragma once
// The word check as a window runs it: the question box on a word that fits
// no crossing (AskDisableWordCheckNoMatch), the empty-cell dialog
// TDlgMostraAncora, and program 1's main window as the disk-activity mark
// (activity; none in the other programs).
#include <functional>

#include "archive_query/word_check_job.h"

namespace px {

WordCheckJob WindowWordCheckJob(ArchiveReaderSink* activity);

// Runs check with the window's job and shows the notices it gathered once
// it has returned, also when it ended with an error (which goes on up).
void RunWordCheck(ArchiveReaderSink* activity, const std::function<void(WordCheckJob&)>& check);

// Gives the grid editor its archive commands: the grid check of "Controlla
// schema" and the check after a word was placed, with the program's
// disk-activity mark (program 1's main window, or none).
void InstallEditorArchiveCommands(ArchiveReaderSink* activity);

}  // namespace px
