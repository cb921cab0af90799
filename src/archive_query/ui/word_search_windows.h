#pragma once
// The word-search windows of a context, made and shown together: what the
// programs and the search commands use of them as a set.
namespace px {

struct WordSearchContext;

// Creates the six windows (hidden).
void CreateWordSearchWindows(WordSearchContext& ctx);
// Puts the statistics window and the letter-count picture beside the result
// list the first time they are shown, not over it.
void PlaceDetailWindows(WordSearchContext& ctx);
// MIDatiElabClick for jobs 6 and 28: shows or hides the job's data windows.
void ShowWordSearchDataWindows(WordSearchContext& ctx, bool show);

}  // namespace px
