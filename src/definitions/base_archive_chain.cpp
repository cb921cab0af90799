#include "definitions/base_archive_chain.h"

#include <algorithm>
#include <cstdio>

#include "archive_query/own_archives_record.h"
#include "definitions/base_archive_files.h"
#include "definitions/base_index_rebuild.h"
#include "grid/activity_log.h"
#include "platform/files.h"

namespace px {

namespace {

const char kWordListInput[] = "Vinc.Input...: Crea Lista Parole da Inserire\\Cancellare";
const char kWordListWindowLine[] = "FrmDBP2-Crea Lista Parole da Inserire\\Cancellare";
const char kIndexCaption[] = "Frm5P2-Aggiorna Indice Archivio";
const char kFinished[] = "Elaborazione terminata con successo.";
// In place of the success line when the index steps did not all run.
const char kIndexNotRun[] = "Indice archivio non aggiornato: eseguire \"Aggiorna Indice Archivio\"";
const char kStepFailed[] = "Passo non riuscito: ";
// The first line of the merge of a list that an earlier run left unfinished.
const char kResumedLine[] = "Completa lista interrotta (file di lavoro della lista)";

// "Inserisci" or "Cancella".
const char* Verb(WordListChange change) {
  return change == WordListChange::Insert ? "Inserisci" : "Cancella";
}

std::string WordListDialogCaption(WordListChange change, int step) {
  return std::string("Dlg4P4-") + Verb(change) + " Parole in Archivio da Lista [" +
         std::to_string(step) + "/2]";
}

std::string IndexDialogCaption(int step) {
  return "Dlg4P4-Aggiorna Indice Archivio [" + std::to_string(step) + "/3]";
}

// Runs one engine between beginStep and endStep, with its messages held
// back until it has returned.
template <class Engine>
auto RunStep(const ArchiveUpkeepJob& job, const ArchiveChainHost& host, ArchiveUpkeepStep step,
             const std::string& caption, Engine engine) {
  std::vector<ArchiveUpkeepMessage> held;
  ArchiveUpkeepJob inner = job;
  inner.message = [&held](const ArchiveUpkeepMessage& m) { held.push_back(m); };
  if (host.beginStep) host.beginStep(step, caption);
  auto result = engine(inner);
  if (host.endStep) host.endStep();
  for (const auto& m : held) {
    if (host.show) host.show(m);
    if (job.message) job.message(m);
  }
  return result;
}

// A merge cut short leaves the positions of a length with different words:
// said after every job that merges or indexes, so that it is never passed
// over.
void TellUnevenLengths(const ArchiveUpkeepJob& job, const ArchiveChainHost& host) {
  TellUnevenArchiveLengths(job.folders.across, [&](const ArchiveUpkeepMessage& m) {
    if (host.show) host.show(m);
    if (job.message) job.message(m);
  });
}

bool Ask(const ArchiveChainHost& host, const ChainStepTexts& texts) {
  return !host.askStep || host.askStep(texts);
}

void Between(const ArchiveChainHost& host) {
  if (host.betweenSteps) host.betweenSteps();
}

void Output(const ArchiveChainHost& host, const std::string& line) {
  if (host.addOutput) host.addOutput(line);
}

// The output list of a word-list chain that failed at its step [step/2]:
// this chain's lines up to the step, the step named as failed, never the
// lines of an earlier job.
void FailedListStep(const ArchiveChainHost& host, WordListChange change, int step,
                    const ArchiveChainState& state, bool resumed = false) {
  if (host.clearOutput) host.clearOutput();
  if (resumed) {
    Output(host, kResumedLine);
  } else {
    Output(host, kWordListWindowLine);
    if (step == 2) Output(host, WordListDialogCaption(change, 1));
  }
  Output(host, kStepFailed + WordListDialogCaption(change, step));
  if (state.ArchiveIndexStale) Output(host, kIndexNotRun);
}

// The three index steps; false when one of them failed or was stopped.
bool RunIndexSteps(const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                   ArchiveChainState& state, const std::function<bool(int step)>& before) {
  using Rebuild = IndexRebuildOutcome (*)(const ArchiveUpkeepJob&);
  const Rebuild steps[] = {RebuildArchiveStartTable, RebuildCellLetterTable,
                           RebuildPositionLetterCountTable};
  const ArchiveUpkeepStep kinds[] = {ArchiveUpkeepStep::StartTable,
                                     ArchiveUpkeepStep::CellLetterTable,
                                     ArchiveUpkeepStep::PositionCountTable};
  for (int k = 0; k < 3; ++k) {
    if (!before(k + 1)) return false;
    auto out = RunStep(job, host, kinds[k], kIndexCaption,
                       [&](const ArchiveUpkeepJob& j) { return steps[k](j); });
    if (out.end != ArchiveUpkeepEnd::Done) return false;
    if (out.indexCurrent) state.ArchiveIndexStale = false;
  }
  return true;
}

// Step 2/2 and the index update after it. resumed: the merge of a list that
// an earlier run left unfinished, without the step 1/2 of this run.
ChainEnd MergeAndIndex(WordListChange change, const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                       ArchiveChainState& state, bool resumed) {
  const std::string verb = Verb(change);
  const auto step = change == WordListChange::Insert ? ArchiveUpkeepStep::InsertList
                                                     : ArchiveUpkeepStep::DeleteList;
  auto merged = RunStep(job, host, step, "Frm4P2-" + verb + " Parole in Archivio da Lista",
                        [&](const ArchiveUpkeepJob& j) {
                          return change == WordListChange::Insert
                                     ? InsertWordListIntoArchive(j, state.run)
                                     : DeleteWordListFromArchive(j, state.run);
                        });
  state.ArchiveIndexStale |= merged.indexStale;
  // A stop leaves the list half merged: no success is said, and the next
  // start asks to finish it.
  if (merged.end != ArchiveUpkeepEnd::Done) {
    FailedListStep(host, change, 2, state, resumed);
    TellUnevenLengths(job, host);
    return ChainEnd::Failed;
  }

  if (host.clearOutput) host.clearOutput();
  if (resumed) {
    Output(host, kResumedLine);
  } else {
    Output(host, kWordListWindowLine);
    Output(host, WordListDialogCaption(change, 1));
  }
  Output(host, WordListDialogCaption(change, 2));

  // UpdateArchiveIndexes: no step dialogs. A refused archive folder skips
  // the index steps and the index stays stale.
  Between(host);
  bool refused = false;
  int reached = 0;
  bool indexed = RunIndexSteps(job, host, state, [&](int k) {
    if (k > 1) Between(host);
    reached = k;
    Output(host, IndexDialogCaption(k));
    refused = k == 1 && host.checkArchiveFolder && !host.checkArchiveFolder();
    return !refused;
  });
  // Success is said only when every step ran; otherwise the step is named.
  TellUnevenLengths(job, host);
  if (!indexed) {
    if (!refused) Output(host, kStepFailed + IndexDialogCaption(reached));
    Output(host, kIndexNotRun);
    return ChainEnd::Failed;
  }
  Output(host, kFinished);
  return ChainEnd::Finished;
}

}  // namespace

ChainStepTexts WordListStepTexts(WordListChange change, int step, size_t wordCount,
                                  const BaseArchiveFolders& folders) {
  ChainStepTexts t;
  t.caption = WordListDialogCaption(change, step);
  if (step == 1) {
    t.group1 = change == WordListChange::Insert ? "Parole da inserire" : "Parole da cancellare";
    t.label1 = std::to_string(wordCount);
    t.group2 = "Perc.FileO";
    t.label2 = folders.work;
    t.label3 = kWordListInput;
    t.label4 = "Vinc.Output.: " + WordListDialogCaption(change, 2).substr(7);
    t.helpContext = change == WordListChange::Insert ? 44 : 45;
  } else {
    t.group1 = "Perc.FileI";
    t.label1 = folders.work;
    t.group2 = "Perc.FileO";
    t.label2 = folders.across;
    t.label3 = "Vinc.Input...: " + WordListDialogCaption(change, 1).substr(7);
    t.label4 = "Vinc.Output.: Aggiorna Indice Archivio";
  }
  return t;
}

ChainStepTexts IndexStepTexts(int step, const BaseArchiveFolders& folders) {
  static const char* const kInput[] = {"Vinc.Input...: Ins\\Can Parole in Archivio da Lista",
                                       "Vinc.Input...: Px931004", "Vinc.Input...: Px931211"};
  static const char* const kOutput[] = {"Vinc.Output.: Px931211", "Vinc.Output.: Px940306",
                                        "Vinc.Output.: Nessuno "};
  ChainStepTexts t;
  t.caption = IndexDialogCaption(step);
  t.group1 = "Perc.FileI";
  t.label1 = folders.across;
  t.group2 = "Perc.FileO";
  t.label2 = folders.across;
  t.label3 = kInput[step - 1];
  t.label4 = kOutput[step - 1];
  t.helpContext = step == 1 ? 410 : 0;
  return t;
}

ChainEnd RunWordListChain(WordListChange change, const std::vector<std::string>& words,
                          const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                          ArchiveChainState& state) {
  const std::string verb = Verb(change);
  if (!Ask(host, WordListStepTexts(change, 1, words.size(), job.folders)))
    return ChainEnd::Cancelled;
  auto prepared = RunStep(job, host, ArchiveUpkeepStep::PrepareList,
                          "Frm7P2-" + verb + " Parole in Archivio da Lista",
                          [&](const ArchiveUpkeepJob& j) {
                            return PrepareArchiveWordList(j, words, state.run);
                          });
  if (prepared != ArchiveUpkeepEnd::Done) {
    FailedListStep(host, change, 1, state);
    return ChainEnd::Failed;
  }
  Between(host);

  if (!Ask(host, WordListStepTexts(change, 2, words.size(), job.folders)))
    return ChainEnd::Cancelled;
  return MergeAndIndex(change, job, host, state, false);
}

std::optional<PendingWordList> UnfinishedWordList(const BaseArchiveFolders& folders,
                                                  const ArchiveMessageSink& told) {
  auto pending = ReadPendingWordList(folders.work);
  if (!pending) return std::nullopt;
  if (!pending->MadeOn(BaseArchivesVersionId(folders.across))) {
    // The archives were made anew (pxmkarchives, the lay-out) after the
    // list stopped: its work files hold the old archives' words, and what
    // it merged is gone with them.
    ForgetUnfinishedWordList(folders);
    const std::string text = OtherBaseWordListText(pending->deletion, folders.across);
    AppendActivityLog("Parolix 2 - " + text);
    if (told) told({ArchiveUpkeepMessage::Kind::Notice, text, {}});
    return std::nullopt;
  }
  const LengthFlags left = pending->Remaining();
  if (std::none_of(left.begin(), left.end(), [](Byte f) { return f != 0; })) {
    // Killed after its last length, before the record went: nothing is left.
    ForgetUnfinishedWordList(folders);
    return std::nullopt;
  }
  return pending;
}

void ForgetUnfinishedWordList(const BaseArchiveFolders& folders) {
  std::remove(FindFileAnyCase(folders.work + kPendingWordListFile).c_str());
}

ChainEnd RunPendingWordListChain(const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                                 ArchiveChainState& state) {
  auto pending = UnfinishedWordList(job.folders, host.show);
  if (!pending) return ChainEnd::Finished;
  const WordListChange change = pending->deletion ? WordListChange::Delete : WordListChange::Insert;
  if (!pending->missingWorkFiles.empty()) {
    // Nothing is merged from part of a list: the archives stay as they are.
    const ArchiveUpkeepMessage m{ArchiveUpkeepMessage::Kind::FileError, "File not found",
                                 pending->missingWorkFiles.front()};
    if (host.show) host.show(m);
    if (job.message) job.message(m);
    FailedListStep(host, change, 2, state, true);
    return ChainEnd::Failed;
  }
  state.run = WordListRun{};
  state.run.lengths = pending->Remaining();
  return MergeAndIndex(change, job, host, state, true);
}

ChainEnd RunIndexUpdateChain(const ArchiveUpkeepJob& job, const ArchiveChainHost& host,
                             ArchiveChainState& state) {
  bool cancelled = false;
  bool done = RunIndexSteps(job, host, state, [&](int k) {
    if (k > 1) Between(host);
    if (!Ask(host, IndexStepTexts(k, job.folders))) return !(cancelled = true);
    return k > 1 || !host.checkArchiveFolder || host.checkArchiveFolder();
  });
  if (!cancelled) TellUnevenLengths(job, host);
  if (done) return ChainEnd::Finished;
  return cancelled ? ChainEnd::Cancelled : ChainEnd::Failed;
}

}  // namespace px
