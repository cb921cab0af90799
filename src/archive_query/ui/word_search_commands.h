#pragma once
// The commands that start the word searches, shared by programs 1 and 4:
// "Cerca parole per 1 definizione", "Cerca parole per n definizioni" and
// "Cerca Parole Migliori 2". Each is the job's frame: it asks, checks,
// runs the headless engine and shows afterwards what the engine returned.
#include <string>

#include "archive_query/best_word_search.h"
#include "archive_query/best_words2.h"

namespace px {

struct WordSearchContext;

// One search with the settings given, with the result window's updates and
// the checks that come before it (the grid's words against the archives).
// Returns the engine's result.
BestWordResult RunBestWordSearch(WordSearchContext& ctx, const BestWordSettings& settings,
                                 bool stepByStep, bool nDefinitions = false);

// Shows what a search returned as its error, as the specified message.
void ShowBestWordError(const BestWordError& e);

// TFrm1P1 / TFrm1P4.MICercaParX1DefClick. accept: 1 "&OK" and -1 "Annulla"
// without showing the dialog (tests); 0 shows it.
void MICercaParX1DefClick(WordSearchContext& ctx, int accept = 0);

// TFrm1P1.MICercaParXNDefClick; seed: the random pick's seed (0 takes the
// clock). Returns the fill's result.
struct NDefinitionResult;
void MICercaParXNDefClick(WordSearchContext& ctx, int accept = 0, uint32_t seed = 0);

// "Cerca Parole Migliori 2" with the percent chosen: the grid in the editor
// must be "PxSche00.pxs", "PxSche02.pxs" of the grid folder must have its
// black cells. Messages are shown after the job. view: receives each word's
// lines (TFrm3P4) and the down counts (TFrm6P4) as the job goes.
struct BestWords2View {
  std::function<void()> Clear;
  std::function<void(const std::vector<std::string>&)> ShowWord;
  std::function<void(const std::string&)> ShowPass;  // Label14
  std::function<void(const std::array<std::array<int64_t, 9>, 36>&)> ShowDownCounts;
};
void SearchBestWords2Command(int percent, const BestWords2View& view);

}  // namespace px
