/*
 * Runs the word searches behind their menu commands: the one-definition search, the n-definitions
 * grid fill, and the second best-words search. Each command prepares its dialogs and windows,
 * checks the archive folders and base indexes, and checks the grid against the archives. It then
 * fills a job with settings, folders, the shared engine state and callbacks into the result and
 * statistics windows, runs the engine, and shows its notices and errors. CommandFrame keeps the
 * host's button and run commands in step across every return path, and Quietly limits a silent
 * abort to the single step it wraps.
 */
#include "archive_query/ui/word_search_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <chrono>

#include "archive_query/archive_file.h"
#include "archive_query/archive_open.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_query/grid_check_command.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/ui/word_check_frame.h"
#include "archive_query/n_definition_fill.h"
#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/word_search_windows.h"
#include "grid/file_errors.h"
#include "grid/job_errors.h"
#include "grid/activity_log.h"
#include "grid/duplicate_words.h"
#include "grid/grid_properties.h"
#include "grid/inserted_letters.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/program_host.h"
#include "grid/user_messages.h"
#include "grid/word_slots.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// Runs f; a silent abort ends it without a further word.
template <typename F>
void Quietly(F&& f) {
  // Only SilentAbort is caught; any other exception goes on to the caller.
  try {
    f();
  } catch (const SilentAbort&) {
  }
}

// Whatever happens, the run commands come back and the button is released.
struct CommandFrame {
  WordSearchHostLinks& h;
  std::function<void(bool)> button;
  bool runCommandsOff = false;
  // Presses the button on construction; the destructor releases it on any return or exception.
  CommandFrame(WordSearchHostLinks& links, std::function<void(bool)> b) : h(links), button(std::move(b)) {
    if (button) button(true);
  }
  // Records that the run commands were switched off so the destructor switches them back on;
  // without this call they are never touched.
  void DisableRunCommands() {
    runCommandsOff = true;
    if (h.SetRunCommandsEnabled) h.SetRunCommandsEnabled(false);
    if (h.EnableDataWindowsCommand) h.EnableDataWindowsCommand(true);
  }
  ~CommandFrame() {
    if (runCommandsOff && h.SetRunCommandsEnabled) h.SetRunCommandsEnabled(true);
    if (button) button(false);
  }
};

// Copies the five folder and code settings the search reads into one BestWordFolders.
BestWordFolders SearchFolders() {
  BestWordFolders f;
  f.Across = FD().AcrossArchiveFolder;
  f.Down = FD().DownArchiveFolder;
  f.PerGrid = FD().PerGridFolder;
  f.CodeX = FD().ArchiveCodeX;
  f.CodeY = FD().ArchiveCodeY;
  return f;
}

bool ArchiveFoldersPass() {
  // Short-circuits: the down folder is not checked once the across folder fails.
  return CheckArchiveFolder(FD().AcrossArchiveFolder, 'X', "CNR", "[Disattiv. Parole troncate]", "D") &&
         CheckArchiveFolder(FD().DownArchiveFolder, 'Y', "CNR", "[Disattiv. Parole troncate]", "D");
}

// The base archives are read through their index, as the fill reads them:
// an index that misses the words merged since, or a folder half made, would
// find no letter for the slot, box after box. Asked first, with what to run.
bool BaseIndexesReady() {
  const auto& f = FD();
  std::vector<std::string> folders;
  // Only folders whose code is not "DS" and whose kind is "N/" are asked; a down folder equal to
  // the across folder is asked once.
  if (f.ArchiveCodeX != "DS" && f.ArchiveKindX == "N/") folders.push_back(f.AcrossArchiveFolder);
  if (f.ArchiveCodeY != "DS" && f.ArchiveKindY == "N/" && f.DownArchiveFolder != f.AcrossArchiveFolder)
    folders.push_back(f.DownArchiveFolder);
  for (const std::string& folder : folders) {
    try {
      // The loop stops at the first stale folder or file error, so at most one box is shown and
      // the result is false.
      if (StaleBaseIndexLength(folder) == 0) continue;
      Beep();
      ShowPlainMessage(StaleBaseIndexText(folder));
    } catch (const EInOutError& e) {
      ShowFileError(e.path, e.text, 0, 0);
    }
    return false;
  }
  return true;
}

// The checks of the grid before a search: its words against the archives
// (sub-words in program 4) and, while the check's question is active, the
// letters of every cell. False when the search must not run.
bool GridReadyForSearch(ArchiveReaderSink* activity) {
  const bool dsX = FD().ArchiveCodeX == "DS", dsY = FD().ArchiveCodeY == "DS";
  if (dsX != dsY) return true;  // the search itself reports the folders
  bool ok = true;
  // Three layers: Quietly swallows a silent abort, RunShowingJobErrors wraps the job errors, and
  // RunWordCheck shows the gathered notices. The lambda clears ok to stop the search.
  Quietly([&] { RunShowingJobErrors([&] { RunWordCheck(activity, [&](WordCheckJob& job) {
    auto& w = WordCheck();
    // Reset before the check so that only this check can clear it.
    w.GridWordsOk = true;
    CheckGridWords(w.GridCheck, dsX, GS().CurrentGrid, false, !IsProgram4(), job);
    if (!w.GridWordsOk) {
      Editor().MIAggiornaSchClick();
      ok = false;
      return;
    }
    // The cell check runs only while WordCheckActive is non-zero; AllBlackGrid is passed for both
    // of its grid arguments.
    if (w.CellCheck.WordCheckActive != 0) {
      const TMatr2020 black = AllBlackGrid();
      CheckCellWords(w.CellCheck, true, GS().CurrentGrid, black, black, false, true, true, false,
                     job);
      if (GS().EngineState == 0) ok = false;
    }
  }); }); });
  // Runs even when a silent abort ended the checks early.
  if (WordCheck().GridCheck.GridChanged && IsProgram4()) Editor().CtrlProgettoEAbil();
  // A zero EngineState also fails the search, whether it was set inside the checks or before them.
  if (GS().EngineState == 0) ok = false;
  return ok;
}

void ShowSearchDataWindows(WordSearchContext& ctx) {
  // Only the one-definition program shows the data windows; the host command is switched off while
  // they are shown and back on afterwards.
  if (*ctx.Prog != TProg::Px930903_) return;
  if (ctx.Host.SetDataWindowsCommand) ctx.Host.SetDataWindowsCommand(false);
  ShowWordSearchDataWindows(ctx, true);
  if (ctx.Host.SetDataWindowsCommand) ctx.Host.SetDataWindowsCommand(true);
}

}  // namespace

// Maps each error kind to its box, all inside Quietly; None shows nothing and NoSlot only beeps. A
// Job error with Boxes uses the list form, otherwise its text with row and column.
void ShowBestWordError(const BestWordError& e) {
  Quietly([&] {
    switch (e.kind) {
      case BestWordError::None:
        break;
      case BestWordError::NoSlot:
        Beep();
        break;
      case BestWordError::WordAllQuestion:
        ShowWordAllQuestion(e.Row, e.Col, e.Word);
        break;
      case BestWordError::FoldersIncompatible:
        ShowFoldersIncompatible(0);
        break;
      case BestWordError::CellMustBeQuestionOrLetter:
        ShowCellMustBeQuestionOrLetter(e.Row, e.Col, e.Char);
        break;
      case BestWordError::FileError:
        ShowFileError(e.Path, e.Text, 0, 0);
        break;
      case BestWordError::Other:
        Beep();
        ShowErrorBox(e.Text);
        break;
      case BestWordError::Job:
        ShowJobError(e.Boxes.empty() ? JobError(e.Text, e.Row, e.Col) : JobError(e.Boxes));
        break;
    }
  });
}

BestWordResult RunBestWordSearch(WordSearchContext& ctx, const BestWordSettings& settings,
                                 bool stepByStep, bool nDefinitions) {
  auto& g = GS();
  g.EngineState = 64;
  *ctx.FlgSoloFrm12P4Frm8P4 = true;
  TFrm12P4& f12 = *ctx.Frm12P4;
  // A 'V' direction takes the column ColRif from row RigIPV; any other value takes the row RigRif
  // from column ColIPO.
  const BestWordSlot slot = settings.DirPar == 'V' ? SlotThrough('V', settings.RigIPV, settings.ColRif)
                                                   : SlotThrough('O', settings.RigRif, settings.ColIPO);
  f12.BeginSearch(slot);
  GridEditorLink& ed = Editor();
  // Only the n-definitions fill moves the editor's selection to the slot, and only for a slot of
  // length above 0.
  if (nDefinitions && slot.Length > 0) {
    ed.SelectCell(slot.Row, slot.Col);
    ed.SetLastClickedCell(slot.Row, slot.Col);
  }
  BestWordResult result;
  result.Slot = slot;
  // When the checks fail, the result window is closed with EndSearch and the result comes back
  // with Stopped set and the slot filled in.
  if (!GridReadyForSearch(ctx.Host.ArchiveActivity)) {
    result.Stopped = true;
    f12.EndSearch();
    return result;
  }
  ed.VisualizzaSchema();
  ShowSearchDataWindows(ctx);

  BestWordJob job;
  job.Settings = settings;
  job.Folders = SearchFolders();
  job.State = &g.EngineState;
  job.InsertedLetters = &InsertedLetterTable();
  // Shared with CandidateWordCheck; after the run this function shows the notices the candidate
  // checks gathered.
  auto check = std::make_shared<WordCheckJob>(WindowWordCheckJob(ctx.Host.ArchiveActivity));
  job.CandidateCheck = CandidateWordCheck(settings.Level, check);
  // The callbacks capture locals by reference, so they may only run during ctx.Engine.Run below.
  job.Progress = [&](const BestWordStats& s) { f12.ShowListStats(slot, s); };
  job.Accepted = [&](const std::string& w) { f12.AddAccepted(w); };
  // Step by step: each ranked word waits for the user; the stop ends the
  // display at the next word.
  if (stepByStep)
    job.Shown = [&](const RankedWord& e) {
      ctx.Frm9P4->ShowCandidateStats(e);
      ctx.Frm11P4->DrawLetterCounts(e.Word, e.Counts);
      // Pumps messages so both windows show the word before the box blocks.
      PumpMessagesNow();
      ShowMessage(MsgKind::Notice, "Attenzione", "Aspetto!!", MsgButtons::Ok);
      Pause(0.5);
      // A stop clicked after OK counts before the next word.
      PumpMessagesNow();
    };
  // Replaces the whole result, including the Slot set above.
  result = ctx.Engine.Run(job);
  ShowWordCheckNotices(*check);
  ShowSearchDataWindows(ctx);
  ShowBestWordError(result.Error);
  // A warning is shown after the error, in its own box.
  if (result.Warning.kind != BestWordError::None) ShowBestWordError(result.Warning);

  f12.ShowResults(result, *ctx.Prog == TProg::Px930903_);
  // "Parola 2" keeps the last word shown; "Parola 1" and the picture the best.
  if (result.LastShown) ctx.Frm9P4->ShowCandidateStats(*result.LastShown);
  ctx.Frm9P4->ShowBestWordStats(result.Stats);
  ctx.Frm11P4->DrawLetterCounts(result.Stats.BestWord, result.Stats.BestCounts);
  f12.EndSearch();
  NumberGridDefinitions(g.VORI);
  ed.VisualizzaSchema();
  if (*ctx.Prog == TProg::Px930903_) Beep();
  // Kept in the context after the windows are updated.
  ctx.Last = result;
  return result;
}

void MICercaParX1DefClick(WordSearchContext& ctx, int accept) {
  auto& h = ctx.Host;
  // Closes the previous processing window before switching the program mode.
  if (h.ChiudiFormElabPrec) h.ChiudiFormElabPrec();
  *ctx.Prog = TProg::Px930903_;
  ctx.Frm12P4->setWindowTitle("Frm12P4-Cerca parole per 1 definizione");
  TDlg7P4& d = *ctx.Dlg7P4;
  d.setWindowTitle("Dlg7P4-Cerca parole per 1 definizione");
  // In program 4 all four archive-folder check boxes are cleared, when the folder dialog exists.
  if (IsProgram4())
    if (TDlgDirArch* dir = DlgDirArch())
      for (QCheckBox* b : {dir->CBParTroncX, dir->CBParTroncY, dir->CBParSchX, dir->CBParSchY})
        b->setChecked(false);
  d.GroupBox1->setTitle("Perc.FileIX");
  d.GroupBox2->setTitle("Perc.FileIY");
  d.GroupBox3->setTitle("Perc.FileO");
  d.Label1->setText(QString::fromStdString(FD().AcrossArchiveFolder));
  d.Label2->setText(QString::fromStdString(FD().DownArchiveFolder));
  d.Label3->setText(QString::fromStdString(FD().PerGridFolder));
  d.RBMedio->setChecked(true);
  if (IsProgram4()) d.RBBasso->setChecked(true);
  GridEditorLink& ed = Editor();
  const bool across = ed.TypingAcross();
  d.RBParOr->setChecked(across);
  d.RBParVr->setChecked(!across);
  // Created before the dialog runs, so its destructor releases the button on the early returns
  // below too.
  CommandFrame frame(h, h.SetOneDefinitionButton);
  Quietly([] { ShowGridEditorAt(0, 0); });
  d.PageControl1->setCurrentIndex(0);
  d.PageControl1->setTabVisible(1, across);
  d.PageControl1->setTabVisible(2, !across);
  AppendActivityLog(IsProgram4() ? "Parolix 4 - .Cerca parole per 1 definizione"
                                 : "Parolix 1 - .Cerca Parole per 1 Definizione");
  int row = 0, col = 0;
  Editor().SelectedCell(row, col);
  d.Prefill(row, col);
  // accept > 0 proceeds without showing the dialog, accept < 0 quits, and 0 shows it and uses the
  // user's answer.
  const int answer = accept > 0 ? QDialog::Accepted : accept < 0 ? QDialog::Rejected : d.exec();
  if (answer != QDialog::Accepted) return;
  d.OKBtnEnter();
  // The folders are checked before the indexes, and a failure of either ends the command silently
  // here.
  if (!ArchiveFoldersPass() || !BaseIndexesReady()) return;
  const bool stepByStep = d.CBPassoPasso->isChecked();
  if (stepByStep && h.SetDataWindowsCommand) h.SetDataWindowsCommand(true);
  BestWordSettings s = d.Settings();
  s.CheckDuplicates = GridProps().CtrlParDup;
  s.MinDuplicateLength = ReadMinDuplicateLength();
  // Same slot rule as RunBestWordSearch, so the label and start shown match the slot searched.
  const BestWordSlot slot =
      s.DirPar == 'V' ? SlotThrough('V', s.RigIPV, s.ColRif) : SlotThrough('O', s.RigRif, s.ColIPO);
  ctx.Frm12P4->NroParOVSch = SlotLabel(slot);
  d.ShowSlotStart(slot);
  auto search = [&] {
    // A single cell is no word of the grid: it has no definition (the grid
    // numbers none there) and no slot to search.
    if (slot.Length < 2) {
      Beep();
      return;
    }
    // Held for the whole search and released when the lambda returns.
    BangCellsAsQuestion bang;
    RunBestWordSearch(ctx, s, stepByStep);
  };
  // With RunJob the host runs the search; otherwise the run commands are switched off here and the
  // search runs inline, and the frame switches them back on at the end.
  if (h.RunJob) {
    h.RunJob(search);
  } else {
    frame.DisableRunCommands();
    search();
  }
  // Whole: the candidates' checks painted their letters and numbering.
  ed.Redraw();
}

void MICercaParXNDefClick(WordSearchContext& ctx, int accept, uint32_t seed) {
  auto& h = ctx.Host;
  if (h.ChiudiFormElabPrec) h.ChiudiFormElabPrec();
  *ctx.Prog = TProg::PxU0392_;
  // The frame comes first, so every return below releases the n-definitions button.
  CommandFrame frame(h, h.SetNDefinitionsButton);
  if (TDlgDirArch* dir = DlgDirArch())
    for (QCheckBox* b : {dir->CBParSchX, dir->CBParSchY}) b->setChecked(false);
  ctx.Frm12P4->setWindowTitle("Frm12P4-Cerca parole per n definizioni");
  Quietly([] { ShowGridEditorAt(0, 0); });
  NumberGridDefinitions(GS().VORI);
  TDlg10P4& d = *ctx.Dlg10P4;
  d.CaricaLBNCOrizVert();
  d.CtrlSeLBNCOVInLBNCOrizLBNCVert();
  ctx.Dlg7P4->RBMedio->setChecked(true);
  AppendActivityLog("Parolix 1 - .Cerca Parole per n Definizioni");
  const int answer = accept > 0 ? QDialog::Accepted : accept < 0 ? QDialog::Rejected : d.exec();
  // The dialog's answer, the folders and the indexes are all required before anything starts.
  if (answer != QDialog::Accepted || !ArchiveFoldersPass() || !BaseIndexesReady()) return;
  // Switched off before the label check, so the beep return below still gets them back through the
  // frame.
  frame.DisableRunCommands();
  const std::vector<std::string> labels = d.Labels();
  if (labels.empty()) {
    Beep();
    return;
  }
  TFrm13P4& f13 = *ctx.Frm13P4;
  TFrm12P4& f12 = *ctx.Frm12P4;
  // Start time and timer are set before the data windows and the grid check, and stopped on the
  // early return below.
  f13.Before = QDateTime::currentDateTime();
  f13.InitFrm13P4(labels);
  f13.Timer1->start();
  auto& g = GS();
  g.EngineState = 64;
  if (h.SetDataWindowsCommand) h.SetDataWindowsCommand(false);
  ShowWordSearchDataWindows(ctx, true);
  if (h.SetDataWindowsCommand) h.SetDataWindowsCommand(true);
  if (!GridReadyForSearch(h.ArchiveActivity)) {
    f13.Timer1->stop();
    return;
  }

  NDefinitionJob job;
  job.Labels = labels;
  job.Settings.Level = ctx.Dlg7P4->Level();
  job.Settings.SavePar = ctx.Dlg7P4->CBSavePar->isChecked() ? '1' : '0';
  job.Folders = SearchFolders();
  job.State = &g.EngineState;
  job.InsertedLetters = &InsertedLetterTable();
  auto check = std::make_shared<WordCheckJob>(WindowWordCheckJob(h.ArchiveActivity));
  job.CandidateCheck = CandidateWordCheck(job.Settings.Level, check);
  job.RandomPick = d.CBParCasuali->isChecked();
  // A non-zero seed repeats the same random picks; 0 takes the steady clock's tick count.
  job.Seed = seed != 0 ? seed
                       : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
  GridEditorLink& ed = Editor();
  // On the editor's screen each word is written and taken back by the
  // editor, with its undo entries; a hidden editor leaves it to the fill.
  if (ed.IsVisible()) {
    job.Place = [&ed](const BestWordSlot& s, const std::string& w) {
      ed.SalvaSchemaInCodaIncolla();
      if (s.Direction == 'O') ed.MostraCasParOrEIns(s.Row, s.Col, DecodeWord(w), 0.01);
      else ed.MostraCasParVrEIns(s.Row, s.Col, DecodeWord(w), 0.01);
    };
    job.Undo = [&ed] { ed.AnnullaIncolla(); };
  }
  // The slot of the last Starting call; Progress reports against it.
  BestWordSlot current;
  // Each slot's search starts the result window's label and clock afresh.
  job.Starting = [&](const BestWordSlot& s) {
    current = s;
    f12.BeginSearch(s);
  };
  job.Searched = [&](const BestWordResult& r) {
    current = r.Slot;
    f12.ShowResults(r, false);
    if (r.LastShown) ctx.Frm9P4->ShowCandidateStats(*r.LastShown);
    ctx.Frm9P4->ShowBestWordStats(r.Stats);
  };
  job.Progress = [&](const BestWordStats& s) { f12.ShowListStats(current, s); };
  job.Candidates = [&](int depth, const std::vector<std::string>& w) { f13.ShowSlotCandidates(depth, w); };
  job.Taken = [&](int depth, const std::string& w, int, int taken) { f13.CandidateTaken(depth, w, taken); };
  job.Reached = [&](int reached, int slotCount) { f13.ShowReached(reached, slotCount); };
  NDefinitionResult result;
  {
    BangCellsAsQuestion bang;
    result = FillGridForNDefinitions(job);
  }
  ShowWordCheckNotices(*check);
  f13.Timer1->stop();
  f13.Timer1Timer();
  f12.EndSearch();
  NumberGridDefinitions(g.VORI);
  ed.VisualizzaSchema();
  Beep();
  ShowBestWordError(result.Error);
  // NoSolution gets its own notice after any error box.
  if (result.NoSolution) Quietly([] { ShowNotice("Nessuna soluzione per questo schema!"); });
  Quietly([&ed] { ed.MICtrlSchemaClick(); });
  // The beep timer runs only while the closing notice is shown.
  if (h.SetBeepTimer) h.SetBeepTimer(true);
  Quietly([] { ShowNotice("Elaborazione terminata."); });
  if (h.SetBeepTimer) h.SetBeepTimer(false);
}

void SearchBestWords2Command(int percent, const BestWords2View& view) {
  auto& g = GS();
  g.EngineState = 64;
  // Runs only on the grid named "PxSche00.pxs"; any other caption gets the not-processable box.
  if (Editor().Caption() != "PxSche00.pxs") {
    Quietly([] { ShowGridToProcessNotProcessable(Editor().Caption(), "PxSche00.pxs"); });
    return;
  }
  if (view.Clear) view.Clear();
  BestWords2Job job;
  // Kept within 1..99: 0 becomes 1 and 150 becomes 99.
  job.Percent = std::clamp(percent, 1, 99);
  // Exact mode follows the across archive code alone.
  job.ExactMode = FD().ArchiveCodeX == "DS";
  job.DownFolder = FD().DownArchiveFolder;
  job.PerGridFolder = FD().PerGridFolder;
  job.State = &g.EngineState;
  bool loaded = false;
  Quietly([&] {
    // The row order and the size of the grid in work stay as they are.
    const TS extent = g.GridExtent;
    const TVetB20 vor = g.VOR, vori = g.VORI;
    TVetB20 keys{}, order{};
    TMatr2020 bars{};
    job.Pattern = g.CurrentGrid;
    LoadGridText(FD().GridFolder, "PxSche02.pxs", job.Pattern, keys, order, bars, {.foldFolder = true, .setSize = false});
    g.GridExtent = extent;
    g.VOR = vor;
    g.VORI = vori;
    bool mismatch = false;
    CheckSameBlackCells(g.CurrentGrid, job.Pattern, mismatch, 1, "PxSche02.pxs");
    // A black-cell mismatch sets EngineState to 0, which the job reads through State; the search
    // is still started.
    if (mismatch) g.EngineState = 0;
    loaded = true;
  });
  // False when a silent abort ended the load.
  if (!loaded) return;
  job.Pass = [&](int t, int64_t budget, int64_t kept) {
    // Three right-aligned fields: t = 3, budget 1200 and kept 45 give "  3   1200     45".
    if (view.ShowPass) view.ShowPass(Format("%3d %6lld %6lld", t, (long long)budget, (long long)kept));
  };
  job.WordDone = [&](const BestWords2Word& w) {
    if (view.ShowWord) view.ShowWord(BestWords2ViewLines(w));
  };
  BestWords2Result result;
  // I/O errors, job errors and silent aborts each end the command without down counts or messages;
  // other exceptions go on up.
  try {
    result = SearchBestWords2(job);
  } catch (const EInOutError& e) {
    Quietly([&] { ShowInOutError(e, 0); });
    return;
  } catch (const JobError& e) {
    ShowJobError(e);
    return;
  } catch (const SilentAbort&) {
    return;
  }
  if (view.ShowDownCounts) view.ShowDownCounts(result.DownCounts);
  Beep();
  // Each message comes after the beep, one box per message; a message with row and column moves
  // the editor to that cell first.
  for (const auto& m : result.Messages) {
    // The word's cell is in view, selected, before its box.
    if (m.Row > 0 && m.Col > 0) Quietly([&] { ShowGridEditorAt(m.Row, m.Col); });
    Beep();
    ShowMessage(MsgKind::Error, m.Title, m.Text, MsgButtons::Ok);
  }
}

}  // namespace px
