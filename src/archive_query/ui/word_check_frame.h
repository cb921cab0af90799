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

// The check after a word was placed in the grid (CheckPlacedWords), as the
// grid editor runs it.
std::function<void(bool onlyWhenActive)> WindowPlacementWordCheck(ArchiveReaderSink* activity);

}  // namespace px
