// Program 2's archive chains from its menus: the word list from the
// definitions window, the step dialogs answered in order, the progress and
// output windows, "Ann&ulla", a failing step, and the stale index found at
// start.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_query/archive_folder_check.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/own_archives_record.h"
#include "archive_query/default_archives.h"
#include "definitions/base_archive_chain.h"
#include "definitions/base_archive_files.h"
#include "definitions/base_archive_update.h"
#include "definitions/ui/base_archive_progress_window.h"
#include "definitions/ui/word_list_window.h"
#include "grid/letter_code.h"
#include "program2_fixture.h"

namespace pxtest {
namespace {

std::vector<std::string> ListOf(const QListWidget* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
  return items;
}

class Program2Chains : public Program2 {
 protected:
  // Base archives of a few words in the across folder, then the start.
  void StartWithArchives() {
    px::InstallLetterOrder(px::kBuiltInLetterOrder);
    px::ForgetCachedArchives();
    px::DefaultArchiveFolders d;
    d.archiveFolder = data + "Dati/N/D1/";
    d.perGridFolder = data + "Dati/C/DS/";
    d.truncatedFolder = data + "Dati/N/G1/";
    px::BuildDefaultArchives({"CASA", "CANE", "MARE", "SOLE", "LUNA", "ALBERO", "TAVOLO"}, d);
    Start();
    main().answerStep = [this](const px::ChainStepTexts& t) {
      asked.push_back(t.caption);
      // The word list is in sight while the first step asks.
      listed.push_back(main().Frm9P2->isVisible() ? main().Frm9P2->LBParole->count() : -1);
      return t.caption != cancelAt;
    };
  }
  std::set<std::string> Archived() {
    px::ForgetCachedArchives();
    std::vector<std::vector<std::string>> byLength;
    CheckArchiveFolder(px::FD().AcrossArchiveFolder, byLength, !px::P2().Archives.ArchiveIndexStale);
    std::set<std::string> all;
    for (const auto& words : byLength) all.insert(words.begin(), words.end());
    return all;
  }
  // The word-list command with these words typed into the definitions
  // window; advance: "A&vanti" (else its close box).
  void WordList(QAction* command, const std::vector<std::string>& words, bool advance = true) {
    main().editWordList = [words, advance](px::TFrmDBP2& w) {
      w.LBParInsCan->clear();
      for (const auto& word : words) w.AddWordToList(word);
      return advance;
    };
    command->trigger();
  }
  std::vector<std::string> Output() const {
    std::vector<std::string> lines;
    for (int i = 0; i < px::Frm14P4()->LineCount(); ++i) lines.push_back(px::Frm14P4()->LineAt(i));
    return lines;
  }

  // A list whose merge stopped after mergesBefore archives, as a kill
  // leaves it (its record and work files in DW).
  void StopBetweenLengths(const std::vector<std::string>& list, int mergesBefore) {
    px::ArchiveUpkeepJob job;
    job.folders = px::BaseArchiveFoldersOf(px::FD());
    job.syncToDisk = false;
    px::WordListRun run;
    ASSERT_EQ(px::PrepareArchiveWordList(job, list, run), px::ArchiveUpkeepEnd::Done);
    int merges = 0;
    job.stopRequested = [&merges, mergesBefore] { return merges++ == mergesBefore; };
    ASSERT_EQ(px::InsertWordListIntoArchive(job, run).end, px::ArchiveUpkeepEnd::Stopped);
  }

  std::vector<std::string> asked;
  std::vector<int> listed;
  std::string cancelAt;
};

TEST_F(Program2Chains, WordsGoInAndOutAndTheIndexFollows) {
  StartWithArchives();
  auto& m = main();
  EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  const std::string version = px::BaseArchivesVersion(px::FD().AcrossArchiveFolder);
  WordList(m.MIInserisciParInArchDaLista, {"PRATO", "CASA"});
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;  // no message
  // Other words: the grid's archives made from the old ones are out of date.
  EXPECT_NE(px::BaseArchivesVersion(px::FD().AcrossArchiveFolder), version);
  EXPECT_EQ(asked, (std::vector<std::string>{"Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]",
                                             "Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]"}));
  EXPECT_EQ(listed, (std::vector<int>{2, -1}));
  EXPECT_FALSE(main().Frm9P2->isVisible());
  EXPECT_EQ(px::Dlg4P4()->Label1->Caption(), px::FD().WorkFolder);
  EXPECT_EQ(px::Dlg4P4()->Label2->Caption(), px::FD().AcrossArchiveFolder);
  EXPECT_EQ(Output(), (std::vector<std::string>{
                          "FrmDBP2-Crea Lista Parole da Inserire\\Cancellare",
                          "Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]",
                          "Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]",
                          "Dlg4P4-Aggiorna Indice Archivio [1/3]",
                          "Dlg4P4-Aggiorna Indice Archivio [2/3]",
                          "Dlg4P4-Aggiorna Indice Archivio [3/3]",
                          "Elaborazione terminata con successo."}));
  EXPECT_TRUE(px::Frm14P4()->BChiudi->isEnabled());
  EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  EXPECT_TRUE(Archived().count("PRATO"));
  EXPECT_TRUE(m.MIApri->isEnabled());
  EXPECT_EQ(px::P2().Prog, px::TProg::Px940306_);
  EXPECT_TRUE(m.Frm4P2->isVisible());
  // The words are shorter than 10 letters: step 3/3 has no file to count,
  // and its page is in front all the same.
  EXPECT_EQ(m.Frm4P2->PageControl1->tabText(m.Frm4P2->PageControl1->currentIndex()), "Frm5P2[3/3]");
  EXPECT_EQ(m.Frm4P2->windowTitle(), "Frm5P2-Aggiorna Indice Archivio");
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - .Crea Lista Parole da Inserire"),
            std::string::npos);

  // Cancelled at [2/2]: the archives stay as they were.
  asked.clear();
  cancelAt = "Dlg4P4-Cancella Parole in Archivio da Lista [2/2]";
  WordList(m.MICancellaParInArchDaLista, {"PRATO"});
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(Archived().count("PRATO"));
  EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  EXPECT_TRUE(m.MIApri->isEnabled());

  // The close box of the definitions window ends the command at once.
  asked.clear();
  cancelAt.clear();
  WordList(m.MICancellaParInArchDaLista, {"PRATO"}, false);
  EXPECT_TRUE(asked.empty());

  WordList(m.MICancellaParInArchDaLista, {"PRATO"});
  EXPECT_FALSE(Archived().count("PRATO"));
  EXPECT_TRUE(Archived().count("CASA"));
}

// Empty lines of a word list (a loaded file's) are no words: the list in
// sight and the first step count only the words.
TEST_F(Program2Chains, EmptyLinesOfTheListAreNoWords) {
  StartWithArchives();
  std::vector<std::string> shown;
  std::string shownCount, stepCount;
  main().answerStep = [&](const px::ChainStepTexts& t) {
    shown = ListOf(main().Frm9P2->LBParole);
    shownCount = main().Frm9P2->LCtrParole->text().toStdString();
    stepCount = t.label1;
    return false;
  };
  for (const auto& list : {std::vector<std::string>{"", "PRATO", " "}, std::vector<std::string>{""}}) {
    main().editWordList = [&list](px::TFrmDBP2& w) {
      w.LBParInsCan->clear();
      for (const auto& line : list) w.LBParInsCan->addItem(QString::fromStdString(line));
      return true;
    };
    main().MIInserisciParInArchDaLista->trigger();
    const size_t words = list.size() == 1 ? 0 : 1;
    EXPECT_EQ(shown.size(), words);
    EXPECT_EQ(shownCount, "Parole: " + std::to_string(words));
    EXPECT_EQ(stepCount, std::to_string(words));
  }
}

// A chain that fails at its merge shows its own lines and no success line,
// never those of the job before it; "Fine" answers Space and Return.
TEST_F(Program2Chains, AChainThatFailsAtItsMergeShowsItsOwnLines) {
  StartWithArchives();
  auto& m = main();
  px::TFrm14P4* out = px::Frm14P4();
  WordList(m.MIInserisciParInArchDaLista, {"PRATO"});
  ASSERT_EQ(Output().back(), "Elaborazione terminata con successo.");
  ASSERT_TRUE(out->isVisible());
  EXPECT_EQ(out->focusWidget(), out->BChiudi);
  QTest::keyClick(out->focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(out->isVisible());

  // Again, and left open without "Fine"; the next list cannot write its
  // merged archive.
  WordList(m.MIInserisciParInArchDaLista, {"PRATI"});
  ASSERT_TRUE(out->isVisible());
  px::MakeDirs(px::FD().WorkFolder + px::InsertedArchiveWorkName(6, 1) + "/in the way/");
  boxes.boxes.clear();
  WordList(m.MIInserisciParInArchDaLista, {"TAVOLA"});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find(px::InsertedArchiveWorkName(6, 1)), std::string::npos);
  EXPECT_EQ(Output(), (std::vector<std::string>{
                          "FrmDBP2-Crea Lista Parole da Inserire\\Cancellare",
                          "Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]",
                          "Passo non riuscito: Dlg4P4-Inserisci Parole in Archivio da Lista [2/2]"}));
  EXPECT_TRUE(out->isVisible());
  EXPECT_TRUE(out->BChiudi->isEnabled());
  // Each line shows whole.
  const QFontMetrics fm = out->LBNomeElab->fontMetrics();
  for (int i = 0; i < out->LineCount(); ++i)
    EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(out->LineAt(i))),
              out->LBNomeElab->viewport()->width())
        << out->LineAt(i);
  EXPECT_FALSE(Archived().count("TAVOLA"));
  // No archive changed: no flag was set.
  EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  // Return from the list presses "Fine" too.
  QTest::keyClick(out->LBNomeElab, Qt::Key_Return);
  EXPECT_FALSE(out->isVisible());
}

TEST_F(Program2Chains, AStaleIndexIsSaidAtStartAndClearedOnlyByTheWholeUpdate) {
  px::LengthFlags flags{};
  flags[4] = 1;  // length 5
  StartWithArchives();
  px::BaseArchiveFolders f = px::BaseArchiveFoldersOf(px::FD());
  px::MarkLengthsChanged(f, flags, false);
  windows.reset();
  boxes.boxes.clear();
  Start();
  main().answerStep = [this](const px::ChainStepTexts& t) {
    asked.push_back(t.caption);
    return t.caption != cancelAt;
  };
  ASSERT_TRUE(px::P2().Archives.ArchiveIndexStale);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.last().text.find("Indice archivio non aggiornato!"), std::string::npos);

  cancelAt = "Dlg4P4-Aggiorna Indice Archivio [2/3]";
  main().MIAggiornaIndiceArchivio->trigger();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(px::P2().Archives.ArchiveIndexStale);
  EXPECT_TRUE(main().MIApri->isEnabled());

  cancelAt.clear();
  main().MIAggiornaIndiceArchivio->trigger();
  EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  Archived();

  // A failing step (the flags file gone): its message, the chain ends, the
  // commands come back.
  fs::remove(px::FD().AcrossArchiveFolder + "PxVetFFO.Dat");
  boxes.boxes.clear();
  WordList(main().MIInserisciParInArchDaLista, {"PRATO"});
  EXPECT_FALSE(boxes.boxes.empty());
  EXPECT_NE(px::Frm14P4()->LineAt(px::Frm14P4()->LineCount() - 1), "Elaborazione terminata con successo.");
  EXPECT_TRUE(main().MIApri->isEnabled());
}

// A list whose merge stopped between two lengths, as a kill leaves it: the
// next start asks to finish it; "No" keeps it (and the stale index is
// said), "Sì" finishes it with the index once the window is up. Before a new
// list the question comes again.
TEST_F(Program2Chains, AListLeftUnfinishedIsToldAtTheNextStartAndFinished) {
  StartWithArchives();
  const px::BaseArchiveFolders f = px::BaseArchiveFoldersOf(px::FD());
  auto stopBetweenLengths = [this](const std::vector<std::string>& list, int mergesBefore) {
    StopBetweenLengths(list, mergesBefore);
  };
  windows.reset();
  // The five positions of length 5 merged, none of length 6.
  stopBetweenLengths({"PRATO", "BOSCO", "TAVOLA"}, 5);

  boxes.boxes.clear();
  boxes.answers = {px::mrNo};
  Start();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].kind, px::MsgKind::Question);
  EXPECT_NE(boxes.boxes[0].text.find("Lunghezze parole completate: 5\n\rLunghezze parole da completare: 6\n\r"),
            std::string::npos)
      << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[1].text.find("Indice archivio non aggiornato!"), std::string::npos);
  EXPECT_TRUE(px::UnfinishedWordList(f));

  windows.reset();
  boxes.boxes.clear();
  boxes.answers = {px::mrYes};
  Start();
  main().answerStep = [](const px::ChainStepTexts&) { return true; };
  for (int i = 0; i < 20 && px::UnfinishedWordList(f); ++i) QTest::qWait(5);
  ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.last().text;
  EXPECT_EQ(Output().front(), "Completa lista interrotta (file di lavoro della lista)");
  EXPECT_EQ(Output().back(), "Elaborazione terminata con successo.");
  EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  EXPECT_TRUE(main().MIApri->isEnabled());
  auto words = Archived();
  for (const char* w : {"PRATO", "BOSCO", "TAVOLA"}) EXPECT_TRUE(words.count(w)) << w;

  // Stopped again; the next list finishes it first, then goes in itself.
  stopBetweenLengths({"PRATI", "CAMINO"}, 5);
  boxes.boxes.clear();
  boxes.answers = {px::mrYes};
  WordList(main().MIInserisciParInArchDaLista, {"FIUME"});
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes[0].text.find("poi si prosegue con la nuova lista"), std::string::npos);
  EXPECT_EQ(Output().back(), "Elaborazione terminata con successo.");
  words = Archived();
  for (const char* w : {"PRATI", "CAMINO", "FIUME"}) EXPECT_TRUE(words.count(w)) << w;
  EXPECT_FALSE(px::UnfinishedWordList(f));
}

// A list on record whose work files are gone: the question says so and
// what can be done; "No" keeps it (asked again), "Sì" drops it; before a
// new list "No" runs nothing and "Sì" goes on with the new list; nothing
// sets a flag, so Esci is not held by a stale index.
TEST_F(Program2Chains, AListWhoseWorkFilesAreGoneIsToldWithWhatCanBeDone) {
  StartWithArchives();
  windows.reset();
  const px::BaseArchiveFolders f = px::BaseArchiveFoldersOf(px::FD());
  px::PendingWordList record;
  record.lengths[4] = record.lengths[5] = 1;  // lengths 5 and 6
  record.done[4] = 1;
  auto writeRecord = [&] { px::WritePendingWordList(f.work, record, false); };
  writeRecord();
  const std::string missing = f.work + px::WordListWorkFileName(6, 1);
  ASSERT_FALSE(fs::exists(missing));
  const std::string head =
      "L'inserimento di una lista di parole nell'archivio si è interrotto prima della fine.\n\r"
      "Lunghezze parole completate: 5\n\rLunghezze parole da completare: 6\n\r\n\r"
      "Mancano i file di lavoro della lista: " + missing + " e altri 5.\n\r"
      "Senza di essi non si può completare. \"Inserisci Parole in Archivio\" eseguito di nuovo con "
      "la stessa lista mette in archivio le parole che mancano (quelle già inserite non si "
      "ripetono).\n\r\n\r";

  // The completion itself refuses and changes nothing.
  px::ArchiveChainState state;
  px::ArchiveUpkeepJob job;
  job.folders = f;
  EXPECT_EQ(px::RunPendingWordListChain(job, {}, state), px::ChainEnd::Failed);
  EXPECT_FALSE(state.ArchiveIndexStale);
  const px::LengthFlags flags = px::ReadLengthFlags(f.across + px::kLengthFlagsFile);
  EXPECT_TRUE(std::none_of(flags.begin(), flags.end(), [](px::Byte b) { return b != 0; }));

  for (int answer : {px::mrNo, px::mrYes}) {
    windows.reset();
    boxes.boxes.clear();
    boxes.answers = {answer};
    Start();
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.last().text;  // no stale index after it
    EXPECT_EQ(boxes.boxes[0].text,
              head + "Dimenticare ora la lista interrotta?\n\rSì: la domanda non si ripete; "
                     "l'archivio resta com'è.\n\rNo: l'archivio resta com'è; la domanda si ripete "
                     "al prossimo avvio e prima di un'altra lista.");
    EXPECT_EQ(px::UnfinishedWordList(f).has_value(), answer == px::mrNo);
    EXPECT_FALSE(px::P2().Archives.ArchiveIndexStale);
  }
  // Asked no more.
  windows.reset();
  boxes.boxes.clear();
  Start();
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last().text;

  // Before a new list.
  main().answerStep = [this](const px::ChainStepTexts& t) {
    asked.push_back(t.caption);
    return true;
  };
  writeRecord();
  boxes.answers = {px::mrNo};
  WordList(main().MIInserisciParInArchDaLista, {"PRATO"});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, head + "Proseguire con la nuova lista?\n\rSì: la lista interrotta si "
                                        "dimentica e si prosegue con la nuova lista.\n\rNo o Annulla: "
                                        "non si prosegue; l'archivio resta com'è e la domanda si ripete "
                                        "prima di un'altra lista.");
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(px::UnfinishedWordList(f));
  boxes.boxes.clear();
  boxes.answers = {px::mrYes};
  WordList(main().MIInserisciParInArchDaLista, {"PRATO"});
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(Output().back(), "Elaborazione terminata con successo.");
  EXPECT_TRUE(Archived().count("PRATO"));
  EXPECT_FALSE(px::UnfinishedWordList(f));
}

// Before a new list, "Annulla" to finishing the list left unfinished, Esc
// and the box's close button stop the command and keep the record; only
// "No" drops it.
TEST_F(Program2Chains, AnnullaEscOrCloseBeforeANewListKeepTheUnfinishedList) {
  StartWithArchives();
  const px::BaseArchiveFolders f = px::BaseArchiveFoldersOf(px::FD());
  windows.reset();
  StopBetweenLengths({"PRATO", "BOSCO", "TAVOLA"}, 5);
  boxes.answers = {px::mrNo};  // kept at the start
  Start();
  ASSERT_TRUE(px::P2().Archives.ArchiveIndexStale);
  main().answerStep = [this](const px::ChainStepTexts& t) {
    asked.push_back(t.caption);
    return true;
  };
  const std::vector<std::function<void()>> answers = {
      [this] { boxes.answers = {px::mrCancel}; },
      [] {
        px::SetMessageResponder({});
        WhenDialogShows([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
      },
      [] {
        px::SetMessageResponder({});
        WhenDialogShows([](QDialog* d) { d->close(); });
      },
  };
  for (size_t k = 0; k < answers.size(); ++k) {
    SCOPED_TRACE(k);
    boxes.boxes.clear();
    answers[k]();
    WordList(main().MIInserisciParInArchDaLista, {"FIUME"});
    boxes.Install();
    if (k == 0) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].buttons, px::MsgButtons::YesNoCancel);
      EXPECT_NE(boxes.boxes[0].text.find("\n\rAnnulla: non si prosegue; l'archivio resta com'è e la domanda "
                                         "si ripete prima di un'altra lista."),
                std::string::npos)
          << boxes.boxes[0].text;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(px::UnfinishedWordList(f));
    EXPECT_FALSE(Archived().count("FIUME"));
    EXPECT_TRUE(main().MIApri->isEnabled());
  }
  // "No": the new list goes in, the record is dropped.
  boxes.boxes.clear();
  boxes.answers = {px::mrNo};
  WordList(main().MIInserisciParInArchDaLista, {"FIUME"});
  EXPECT_FALSE(px::UnfinishedWordList(f));
  EXPECT_TRUE(Archived().count("FIUME"));
}

// The record of an unfinished list names the base it was merged into: after
// the base archives are made anew, it is refused with a line (a notice and
// the log) at the start and before a new list, never completed into the
// new archives.
TEST_F(Program2Chains, AnUnfinishedListOnArchivesMadeAnewIsRefused) {
  StartWithArchives();
  const px::BaseArchiveFolders f = px::BaseArchiveFoldersOf(px::FD());
  windows.reset();
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart);
    StopBetweenLengths({"PRATO", "BOSCO", "TAVOLA"}, 5);
    ASSERT_TRUE(px::ReadPendingWordList(f.work));
    EXPECT_EQ(px::ReadPendingWordList(f.work)->nextVersion, px::BaseArchivesVersionId(f.across));
    // Made anew, as pxmkarchives or the lay-out makes them.
    px::DefaultArchiveFolders d;
    d.archiveFolder = f.across;
    d.perGridFolder = data + "Dati/C/DS/";
    px::BuildDefaultArchives({"CASA", "CANE", "MARE"}, d);
    px::ForgetCachedArchives();
    boxes.boxes.clear();
    boxes.answers = {px::mrYes};
    if (atStart) {
      Start();
    } else {
      main().answerStep = [](const px::ChainStepTexts&) { return true; };
      WordList(main().MIInserisciParInArchDaLista, {"FIUME"});
    }
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes[0].kind, px::MsgKind::Notice);
    EXPECT_NE(boxes.boxes[0].text.find("Gli archivi base in\n\r" + f.across +
                                       "\n\rsono stati creati di nuovo dopo l'interruzione: la lista "
                                       "interrotta non si può completare"),
              std::string::npos)
        << boxes.boxes[0].text;
    for (const auto& b : boxes.boxes) EXPECT_EQ(b.kind == px::MsgKind::Question, false) << b.text;
    EXPECT_FALSE(px::ReadPendingWordList(f.work));
    EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("sono stati creati di nuovo dopo l'interruzione"),
              std::string::npos);
    const auto words = Archived();
    for (const char* w : {"PRATO", "BOSCO", "TAVOLA"}) EXPECT_FALSE(words.count(w)) << w;
    EXPECT_EQ(words.count("FIUME"), atStart ? 0u : 1u);
  }
}

// A base folder left half made (the tool that makes it killed) lacks its
// mark: program 2's start says to run that tool again, not that a word
// list stopped.
TEST_F(Program2Chains, AHalfMadeBaseFolderIsToldAtStart) {
  StartWithArchives();
  windows.reset();
  const std::string across = px::FD().AcrossArchiveFolder;
  // Length 5's first position holds one word less, as a build cut short
  // leaves it, and the mark is gone.
  const std::string archive = across + px::BaseArchiveName(5, 2);
  const std::string bytes = ReadFile(archive);
  WriteFile(archive, bytes.substr(0, bytes.size() - 5));
  fs::remove(across + "PxTabInd.IDX");
  boxes.boxes.clear();
  Start();
  ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.last().text;
  EXPECT_EQ(boxes.boxes[0].kind, px::MsgKind::Error);
  EXPECT_EQ(boxes.boxes[0].text, px::HalfBuiltBaseArchivesText(across));
  EXPECT_NE(boxes.boxes[0].text.find("Eseguire di nuovo pxmkarchives"), std::string::npos);
}

TEST_F(Program2Chains, AShortFlagsFileAtStartIsReportedAfterTheBackupsPutBack) {
  StartWithArchives();
  windows.reset();
  const std::string across = px::FD().AcrossArchiveFolder;
  // A backup left beside a whole archive, and a flags file cut short.
  fs::copy_file(across + px::BaseArchiveName(4, 1), across + px::BaseArchiveBackupName(4, 1));
  WriteFile(across + "PxVetFFO.Dat", std::string(10, '\0'));
  boxes.boxes.clear();
  Start();
  bool backupSaid = false, flagsSaid = false;
  for (const auto& b : boxes.boxes) {
    backupSaid |= b.text.find(px::BaseArchiveBackupName(4, 1) + "\" cancellato.") != std::string::npos;
    flagsSaid |= b.text == "Read beyond end of file: \n\r" + across + "PxVetFFO.Dat";
  }
  EXPECT_TRUE(backupSaid);
  EXPECT_TRUE(flagsSaid);
  EXPECT_FALSE(fs::exists(across + px::BaseArchiveBackupName(4, 1)));

  // No flags file at all says nothing until an index job needs it.
  windows.reset();
  fs::remove(across + "PxVetFFO.Dat");
  boxes.boxes.clear();
  Start();
  for (const auto& b : boxes.boxes) EXPECT_EQ(b.text.find("PxVetFFO"), std::string::npos) << b.text;
}

// Pictures of the step dialog, the progress window and the output list of
// an insertion under a real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb
// xvfb-run ... (skipped otherwise).
TEST_F(Program2Chains, Screenshot) {
  const char* out = std::getenv("PX_SCREENSHOT");
  if (!out) GTEST_SKIP();
  StartWithArchives();
  main().answerStep = [out](const px::ChainStepTexts& t) {
    px::TDlg4P4* d = px::Dlg4P4();
    d->show();
    QTest::qWait(300);
    d->grab().save(QString(out) + "/p2_step_" + QString::number(t.caption.back() == ']' ? t.caption[t.caption.size() - 4] - '0' : 0) + ".png");
    d->hide();
    return true;
  };
  WordList(main().MIInserisciParInArchDaLista, {"PRATO", "CASA"});
  main().Frm4P2->move(0, 0);
  px::Frm14P4()->move(500, 0);
  QTest::qWait(300);
  main().Frm4P2->grab().save(QString(out) + "/p2_progress.png");
  px::Frm14P4()->grab().save(QString(out) + "/p2_output.png");
}

}  // namespace
}  // namespace pxtest
