#pragma once
// Program 2's chains that change the base archives: a word list into or out
// of the archives followed by the index update, and the index update alone.
// Each step is announced in the shared step dialog (TDlg4P4) and runs its
// engine; the chain stops at "Ann&ulla" or at an engine's error. The windows
// are the host's: the chain only says what to show and when.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "definitions/archive_upkeep_job.h"
#include "definitions/base_archive_files.h"
#include "definitions/base_archive_update.h"

namespace px {

// The texts program 2 writes into TDlg4P4 for one step.
struct ChainStepTexts {
  std::string caption;
  std::string group1, label1;  // GroupBox1 caption and Label1
  std::string group2, label2;  // GroupBox2 caption and Label2
  std::string label3, label4;  // the step before and the step after
  int helpContext = 0;         // 0: the help button opens nothing
};

enum class WordListChange { Insert, Delete };

// Dialog [step/2] of a word-list chain (step 1 or 2).
ChainStepTexts WordListStepTexts(WordListChange change, int step, size_t wordCount,
                                  const BaseArchiveFolders& folders);
// Dialog [step/3] of the index update (step 1..3).
ChainStepTexts IndexStepTexts(int step, const BaseArchiveFolders& folders);

// What the main window of program 2 does around the chain's steps.
struct ArchiveChainHost {
  // TDlg4P4 shown modally with these texts: true for "&Avanti".
  std::function<bool(const ChainStepTexts&)> askStep;
  // Before an engine runs: the progress window's caption, Prog, DisableCommands.
  std::function<void(ArchiveUpkeepStep step, const std::string& caption)> beginStep;
  // After it, also after an error: Abilita.
  std::function<void()> endStep;
  // The output window TFrm14P4: clear its list, add a line, show it.
  std::function<void()> clearOutput;
  std::function<void(const std::string&)> addOutput;
  // CheckArchiveFolder of the across folder for the index update; false
  // when it refused (it has shown its message).
  std::function<bool()> checkArchiveFolder;
  // Shows what an engine reported, after the engine has returned.
  std::function<void(const ArchiveUpkeepMessage&)> show;
  // PumpMessagesBetweenSteps.
  std::function<void()> betweenSteps;
};

// Program 2's state that the chains change: the main window refuses to
// close while ArchiveIndexStale is set.
struct ArchiveChainState {
  bool ArchiveIndexStale = false;
  WordListRun run;  // what step 1/2 left for step 2/2
};

enum class ChainEnd { Finished, Cancelled, Failed };

// MIInserisciParInArchDaListaClick / MICancellaParInArchDaListaClick from
// the step dialog [1/2] on (the definitions window has given the list).
ChainEnd RunWordListChain(WordListChange change, const std::vector<std::string>& words,
                          const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                          ArchiveChainState& state);
// The merge that a kill, a stop or a failure left unfinished; a record
// whose lengths were all merged is forgotten here, and nullopt returned. So
// is one made on base archives made anew since (another version): told
// through the sink and in the activity log.
std::optional<PendingWordList> UnfinishedWordList(const BaseArchiveFolders& folders,
                                                  const ArchiveMessageSink& told = {});
// The user chose not to finish it: it is no longer offered.
void ForgetUnfinishedWordList(const BaseArchiveFolders& folders);
// Finishes it from the work files of its step 1/2: step 2/2 over the
// lengths left, then the index update, as the chain goes on after its
// dialog [2/2].
ChainEnd RunPendingWordListChain(const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                                 ArchiveChainState& state);

// MIAggiornaIndiceArchivioClick from the step dialog [1/3] on.
ChainEnd RunIndexUpdateChain(const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                             ArchiveChainState& state);

}  // namespace px
