// Program 2's chains over the base archives, headless: the step dialogs in
// order, the output list, "Ann&ulla", a refused archive folder and the
// stale index that keeps the program open.
#include <gtest/gtest.h>

#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "base_archive_fixture.h"
#include "definitions/base_archive_chain.h"
#include "definitions/base_archive_files.h"

using namespace px;
using pxtest::BaseArchiveFixture;

namespace {

// Replaces each host callback with a recorder, so a chain runs headless and the tests read back
// its dialogs, step captions and output lines.
class ArchiveChain : public BaseArchiveFixture {
 protected:
  void SetUp() override {
    BaseArchiveFixture::SetUp();
    // Records every dialog's texts and answers no only for the dialog whose caption equals
    // cancelAt, which is how a test cancels one chosen step.
    host.askStep = [this](const ChainStepTexts& t) {
      dialogs.push_back(t);
      return t.caption != cancelAt;
    };
    // Keeps the caption of each step window in order; the step kind is ignored here, though one
    // test installs its own beginStep that acts on it.
    host.beginStep = [this](ArchiveUpkeepStep, const std::string& caption) {
      captions.push_back(caption);
    };
    // Output mirrors the host's list exactly; because clearOutput empties it, a chain that clears
    // at its start leaves only its own lines, as the last test expects.
    host.clearOutput = [this] { output.clear(); };
    host.addOutput = [this](const std::string& line) { output.push_back(line); };
    // The chain asks this before the index update; setting folderAccepted to false makes it skip
    // those steps and end Failed.
    host.checkArchiveFolder = [this] { return folderAccepted; };
  }
  std::vector<std::string> DialogCaptions() const {
    std::vector<std::string> c;
    for (const auto& d : dialogs) c.push_back(d.caption);
    return c;
  }

  ArchiveChainHost host;
  // Shared by the runs within one test, so an index left stale by one chain is seen by the next.
  ArchiveChainState state;
  std::vector<ChainStepTexts> dialogs;
  std::vector<std::string> captions, output;
  std::string cancelAt;
  bool folderAccepted = true;
};

TEST_F(ArchiveChain, AnInsertionRunsItsStepsAndTheIndexUpdateToTheEnd) {
  EXPECT_EQ(RunWordListChain(WordListChange::Insert, {"QQQQQQQ", "RRRRRRRRRRRR"}, job, host, state),
            ChainEnd::Finished);
  EXPECT_FALSE(state.ArchiveIndexStale);
  // Only the two insertion steps ask; the index update that follows runs without dialogs, yet
  // still shows up in output below.
  EXPECT_EQ(DialogCaptions(), (std::vector<std::string>{
                                  "Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]",
                                  "Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]"}));
  const ChainStepTexts& first = dialogs[0];
  EXPECT_EQ(first.group1, "Parole da inserire");
  // label1 holds the list's word count, two here.
  EXPECT_EQ(first.label1, "2");
  EXPECT_EQ(first.label2, F.work);
  // label4 names the step that consumes this one's output.
  EXPECT_EQ(first.label4, "Vinc.Output.: Inserisci Parole in Archivio da Lista [2/2]");
  EXPECT_EQ(first.helpContext, 44);
  // A heading line, then one line per step, including the three dialog-free index steps, and the
  // success line last.
  EXPECT_EQ(output, (std::vector<std::string>{
                        "FrmDBP2-Crea Lista Parole da Inserire\\Cancellare",
                        "Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]",
                        "Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]",
                        "Dlg4P4-Aggiorna Indice Archivio [1/3]",
                        "Dlg4P4-Aggiorna Indice Archivio [2/3]",
                        "Dlg4P4-Aggiorna Indice Archivio [3/3]",
                        "Elaborazione terminata con successo."}));
  // The list step's window comes first, then the merge window (Frm4P2), and the index window last.
  EXPECT_EQ(captions.front(), "Frm7P2-Inserisci Parole in Archivio da Lista");
  EXPECT_EQ(captions[1], "Frm4P2-Inserisci Parole in Archivio da Lista");
  EXPECT_EQ(captions.back(), "Frm5P2-Aggiorna Indice Archivio");
  // Every other program reads the words from here on.
  auto words = Archived(true);
  EXPECT_TRUE(words.count("QQQQQQQ") && words.count("RRRRRRRRRRRR"));
}

TEST_F(ArchiveChain, PositionsLeftWithDifferentWordsAreToldUntilTheSameListMendsThem) {
  std::vector<ArchiveUpkeepMessage> shown;
  host.show = [&shown](const ArchiveUpkeepMessage& m) { shown.push_back(m); };
  const std::vector<std::string> list = {"QQQQQQQ", "RRRRRRRRRRRR"};
  // A merge cut short: position 3 of length 7 kept its old words.
  const std::string old73 = pxtest::ReadFile(Archive(7, 3));
  ASSERT_EQ(RunWordListChain(WordListChange::Insert, list, job, host, state), ChainEnd::Finished);
  EXPECT_TRUE(shown.empty());
  // Putting the old file back after a finished chain mimics a merge that stopped partway: position
  // 3 of length 7 now differs from the other positions.
  pxtest::WriteFile(Archive(7, 3), old73);
  EXPECT_EQ(UnevenArchiveLengths(F.across), std::vector<int>{7});
  // Expects exactly one Notice naming length 7 and advising a rerun of the insertion, then clears
  // shown so the next check starts from nothing.
  auto toldLength7 = [&shown] {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ArchiveUpkeepMessage::Kind::Notice);
    EXPECT_NE(shown[0].text.find("Lunghezze parole: 7\n\r"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("di nuovo \"Inserisci Parole in Archivio\""), std::string::npos);
    shown.clear();
  };
  // The index update and the next start say so.
  EXPECT_EQ(RunIndexUpdateChain(job, host, state), ChainEnd::Finished);
  toldLength7();
  // The start-up check takes its own message sink, which here feeds the same list.
  CheckBaseArchiveIndex(F, [&shown](const ArchiveUpkeepMessage& m) { shown.push_back(m); });
  toldLength7();
  // The same list again completes the length, and nothing more is said.
  EXPECT_EQ(RunWordListChain(WordListChange::Insert, list, job, host, state), ChainEnd::Finished);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(UnevenArchiveLengths(F.across).empty());
  EXPECT_TRUE(Archived(true).count("QQQQQQQ"));
}

TEST_F(ArchiveChain, CancellingTheSecondDialogLeavesTheWorkFilesAndTheArchives) {
  cancelAt = "Dlg4P4-Cancella Parole in Archivio da Lista [2/2]";
  // Snapshot used to prove the cancelled deletion left the archive byte for byte unchanged.
  const std::string before = pxtest::ReadFile(Archive(7, 1));
  EXPECT_EQ(RunWordListChain(WordListChange::Delete, {"QQQQQQQ"}, job, host, state),
            ChainEnd::Cancelled);
  // The work file prepared by the first step is still present after the cancel.
  EXPECT_TRUE(FileExists(F.work + WordListWorkFileName(7, 1)));
  EXPECT_EQ(pxtest::ReadFile(Archive(7, 1)), before);
  EXPECT_FALSE(state.ArchiveIndexStale);
  // No length was marked as changed, since no archive was touched.
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), LengthFlags{});
}

TEST_F(ArchiveChain, ARefusedFolderKeepsTheIndexStaleUntilTheIndexUpdateEnds) {
  folderAccepted = false;
  // The skipped index steps are named; no success is said.
  EXPECT_EQ(RunWordListChain(WordListChange::Insert, {"QQQQQQQ"}, job, host, state),
            ChainEnd::Failed);
  EXPECT_TRUE(state.ArchiveIndexStale);
  EXPECT_EQ(output.back(), "Indice archivio non aggiornato: eseguire \"Aggiorna Indice Archivio\"");
  // The line before the stale warning names the first index step, the one that never ran.
  EXPECT_EQ(output[output.size() - 2], "Dlg4P4-Aggiorna Indice Archivio [1/3]");

  folderAccepted = true;
  // Cancelling the second index dialog must keep the index stale even with the folder accepted.
  cancelAt = "Dlg4P4-Aggiorna Indice Archivio [2/3]";
  EXPECT_EQ(RunIndexUpdateChain(job, host, state), ChainEnd::Cancelled);
  EXPECT_TRUE(state.ArchiveIndexStale);
  // The cancelled dialog still carried its input constraint.
  EXPECT_EQ(dialogs.back().label3, "Vinc.Input...: Px931004");

  cancelAt.clear();
  dialogs.clear();
  // Run on its own, the index update asks three dialogs, starting with help context 410; its last
  // step feeds nothing further.
  EXPECT_EQ(RunIndexUpdateChain(job, host, state), ChainEnd::Finished);
  EXPECT_FALSE(state.ArchiveIndexStale);
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].helpContext, 410);
  EXPECT_EQ(dialogs[2].label4, "Vinc.Output.: Nessuno ");
  // Checks the folder, expecting its tables to be current after the rebuild.
  Archived(true);
}

TEST_F(ArchiveChain, AFailedIndexStepIsNamedAndNoSuccessIsSaid) {
  // This replacement also stops caption recording; deleting the cell-letter table as that step
  // begins makes index step 2 of 3 fail.
  host.beginStep = [this](ArchiveUpkeepStep step, const std::string&) {
    if (step == ArchiveUpkeepStep::CellLetterTable)
      std::remove((F.across + kCellLetterTableFile).c_str());
  };
  EXPECT_EQ(RunWordListChain(WordListChange::Insert, {"QQQQQQQ"}, job, host, state),
            ChainEnd::Failed);
  EXPECT_TRUE(state.ArchiveIndexStale);
  ASSERT_GE(output.size(), 2u);
  EXPECT_EQ(output[output.size() - 2], "Passo non riuscito: Dlg4P4-Aggiorna Indice Archivio [2/3]");
}

TEST_F(ArchiveChain, AnEngineErrorIsShownAfterItsStepAndEndsTheChain) {
  // Without the length flags file the merge cannot proceed, and the engine reports "File not
  // found".
  std::remove((F.across + kLengthFlagsFile).c_str());
  int ended = 0;
  std::vector<ArchiveUpkeepMessage> shown;
  host.endStep = [&] { ++ended; };
  host.show = [&](const ArchiveUpkeepMessage& m) {
    // Two steps, list creation and merge, have ended before the error is shown, so the message
    // follows its step.
    EXPECT_EQ(ended, 2);  // the merge had returned
    shown.push_back(m);
  };
  EXPECT_EQ(RunWordListChain(WordListChange::Insert, {"QQQQQQQ"}, job, host, state),
            ChainEnd::Failed);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "File not found");
  // The chain's own lines, the failed step named, no success.
  EXPECT_EQ(output, (std::vector<std::string>{
                        "FrmDBP2-Crea Lista Parole da Inserire\\Cancellare",
                        "Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]",
                        "Passo non riuscito: Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]"}));
}

// A stop during the merge: no success is said, the list stays on record
// and its completion, without dialogs, merges the lengths left and updates
// the index.
TEST_F(ArchiveChain, AStoppedMergeIsNoSuccessAndItsCompletionEndsTheJob) {
  int files = 0;
  job.stopRequested = [&files, this] {
    // Counting starts only while a merge window (caption beginning Frm4P2) is open, thanks to
    // short-circuiting; files++ == 3 is true on the fourth such query, so the stop lands inside
    // length 5, which has five positions.
    return !captions.empty() && captions.back().rfind("Frm4P2", 0) == 0 && files++ == 3;
  };
  const std::vector<std::string> list = {"QQQQQ", "QQQQQQQ"};
  EXPECT_EQ(RunWordListChain(WordListChange::Insert, list, job, host, state), ChainEnd::Failed);
  EXPECT_EQ(output.back(), "Indice archivio non aggiornato: eseguire \"Aggiorna Indice Archivio\"");
  EXPECT_EQ(output[output.size() - 2], "Passo non riuscito: Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]");
  auto pending = UnfinishedWordList(F);
  ASSERT_TRUE(pending);
  // The stop came before length 5 was finished, so both lengths remain on record.
  EXPECT_EQ(pending->Remaining(), pxtest::FlagsOf({5, 7}));

  job.stopRequested = {};
  dialogs.clear();
  // The completion runs with no dialogs and carries on into the index update.
  EXPECT_EQ(RunPendingWordListChain(job, host, state), ChainEnd::Finished);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_FALSE(state.ArchiveIndexStale);
  // The completion writes its own heading in place of the list step, then the merge, the index
  // steps and the success line.
  EXPECT_EQ(output, (std::vector<std::string>{
                        "Completa lista interrotta (file di lavoro della lista)",
                        "Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]",
                        "Dlg4P4-Aggiorna Indice Archivio [1/3]",
                        "Dlg4P4-Aggiorna Indice Archivio [2/3]",
                        "Dlg4P4-Aggiorna Indice Archivio [3/3]",
                        "Elaborazione terminata con successo."}));
  auto words = Archived(true);
  EXPECT_TRUE(words.count("QQQQQ") && words.count("QQQQQQQ"));
  // A finished completion leaves no unfinished list on record.
  EXPECT_FALSE(UnfinishedWordList(F));
}

}  // namespace
