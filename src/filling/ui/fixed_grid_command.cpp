// TFrm1P1: the job commands of the "Esegui" menu. The fixed-grid command
// prepares the options dialog, hands the dialog's values to the engine,
// runs it behind the job frame with the statistics window fed by its
// progress, and shows the end messages once the search has unwound.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <optional>

#include "archive_builder/grid_archive_index.h"
#include "archive_builder/grid_step_support.h"
#include "archive_builder/ui/grid_job_frame.h"
#include "archive_query/archive_open.h"
#include "archive_query/grid_check_command.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/own_archives_record.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "archive_query/ui/word_check_frame.h"
#include "archive_query/ui/word_search_commands.h"
#include "archive_query/ui/word_search_context.h"
#include "filling/fill_group_file.h"
#include "filling/fixed_grid_engine.h"
#include "filling/program1_state.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/free_grid_command.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/main_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/activity_log.h"
#include "grid/duplicate_words.h"
#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_group_file.h"
#include "grid/grid_properties.h"
#include "grid/job_errors.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/placed_words_table.h"
#include "grid/shared_utils.h"
#include "grid/settings_file.h"
#include "grid/user_messages.h"
#include "grid/word_slots.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

bool StartsWithText(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The grids a run is to produce when the run fixes them: one for "-3-"; for
// "-2-" with the group check, one per group grid from the one in the editor,
// no more than the number wanted. 0 when the number typed holds, as for "-1-"
// and for "-2-" without the check, which may fill a group grid many times.
int GridsTheRunFixes(int kind, bool groupCheck) {
  if (kind == 3) return 1;
  if (kind != 2 || !groupCheck) return 0;
  const std::string path = FindFileAnyCase(FD().GridFolder + kInputGroupFile);
  const int64_t size = FileExists(path) ? FileSize(path) : 0;
  const int64_t left = std::max<int64_t>(0, size / kGridRecordSize - std::max(0, GetCaptionGridNumber() - 1));
  return int(std::min<int64_t>(left, P1().CtrTMWMax));
}

bool SamePath(const std::string& a, const std::string& b) {
  auto norm = [](std::string s) {
    std::string out;
    for (char c : s)
      if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    return out;
  };
  return norm(a) == norm(b);
}

}  // namespace

FixedGridResult TFrm1P1::RunFillEngine(const FixedGridJob& job) { return Engine->PPx920203(job); }

void TFrm1P1::MIElabSchemaFissoClick() {
  auto& p1 = P1();
  auto& g = GS();
  TFrmSch* editor = FrmSch();
  TDlg1P1* dlg = Dlg1P1();
  TFrm5P1* stats = Frm5P1();
  TFrm6P1* start = Frm6P1();
  if (!editor || !dlg || !stats || !start) return;
  if (p1.Prog != TProg::Px920203_) ChiudiFormElabPrec();
  p1.Prog = TProg::Px920203_;
  p1.TipoElab = 0;
  SBRun->setChecked(true);

  // Only the start-data window and the statistics window are shown.
  p1.FlgSoloFrm6P1 = true;
  MIDatiIniz->setChecked(true);
  MIDatiInizClick();
  MIDatiIniz->setChecked(false);
  MIDatiInizClick();
  MIDatiElab->setChecked(false);
  SBDatiElab->setChecked(false);
  MIDatiElabClick();
  // The start data beside the statistics, whose figures they would hide.
  if (start->isVisible() && stats->isVisible()) PlaceStartData(*stats, *start);
  p1.FlgSoloFrm6P1 = false;
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  MIDatiIniz->setChecked(true);
  MIDatiElab->setChecked(true);
  start->SECtrTMWMax->setEnabled(!dlg->RBTE3->isChecked());
  ShowCaptionWithoutShare();
  // The run fills the grid of the first tab: the dialog shows its rows,
  // columns and area, and the area chosen is not undone by closing the
  // second tab afterwards.
  if (!editor->ChiudiTabSheet2()) {
    SBRun->setChecked(false);
    return;
  }
  editor->TrDatiSchema(0, 1, g.VORI, g.VOR);
  ShowGridEditorAt(0, 0);
  AppendActivityLog("Parolix 1 - .Elabora Schema Fisso");
  stats->CBParDup->clear();
  stats->CBParDup->setEditText(QString());

  const auto& f = FD();
  TDlg1P1::Preparation prep;
  const TS& s = g.GridExtent;
  prep.RigMax = s.RigMax;
  prep.ColMax = s.ColMax;
  prep.RigParzMin = s.RigParzMin > 0 ? s.RigParzMin : 1;
  prep.RigParzMax = s.RigParzMax > 0 ? s.RigParzMax : s.RigMax;
  prep.ColParzMin = s.ColParzMin > 0 ? s.ColParzMin : 1;
  prep.ColParzMax = s.ColParzMax > 0 ? s.ColParzMax : s.ColMax;
  prep.GroupOpened = StartsWithText(editor->Caption(), "PxGrSch") && p1.FlgApriGrSch;
  prep.DownCodeOwn = f.ArchiveCodeY == "DS";
  prep.AnyCodeOwn = f.ArchiveCodeX == "DS" || f.ArchiveCodeY == "DS";
  dlg->Prepare(prep);
  if (prep.AnyCodeOwn) WarnArchiveChanged("PxVetFFO.Dat");

  // The dialog's OK is enabled on every way in.
  dlg->OKBtn->setEnabled(true);
  if (!RunDialog(*dlg)) {
    MIDatiIniz->setChecked(false);
    start->hide();
    stats->hide();
    MIDatiElab->setChecked(false);
    SBDatiElab->setChecked(false);
    SBRun->setChecked(false);
    start->SECtrTMWMax->setEnabled(true);
    return;
  }
  p1.TipoElab = dlg->TipoElab();
  // "Schemi elaborati": the number typed, or the count the run fixes itself.
  p1.GridsToFill = GridsTheRunFixes(p1.TipoElab, dlg->CBCtrlGrSch->isChecked());
  stats->SECtrTMWMax->setEnabled(p1.GridsToFill == 0);
  stats->SECtrTMWMax->setVisible(p1.GridsToFill == 0);
  stats->LblCtrTMWMax->setVisible(p1.GridsToFill > 0);
  stats->LblCtrTMWMax->setText(QString::number(p1.GridsToFill));
  p1.FlgGr3ParFix = false;
  g.GridExtent.ColParzMin = Byte(dlg->Number(dlg->CBColParzMin));
  g.GridExtent.ColParzMax = Byte(dlg->Number(dlg->CBColParzMax));
  g.GridExtent.RigParzMin = Byte(dlg->Number(dlg->CBRigParzMin));
  g.GridExtent.RigParzMax = Byte(dlg->Number(dlg->CBRigParzMax));
  p1.SRMP = dlg->Number(dlg->CBSRMP) - 1;
  p1.ScRigParzMin = dlg->Number(dlg->CBScRigParzMin);

  start->hide();
  const bool ctrlParDup = GridProps().CtrlParDup;
  RunJob([&] {
    stats->Disabilita();
    struct Restore {
      TFrm1P1* m;
      TFrm5P1* stats;
      bool ctrlParDup;
      ~Restore() {
        stats->Abilita();
        m->SBRun->setChecked(false);
        if (P1().TipoElab == 1 && GroupState().TotSche > 0)
          if (TFrmSch* editor = FrmSch()) editor->MarkActivePageUnmodified();
        m->SaveFollowsGridFile();
        if (ctrlParDup) stats->BCtrlParDup->setEnabled(true);
        m->SaveFreeGridChoice();
      }
    } restore{this, stats, ctrlParDup};
    CheckRowOrderMatchesArchive(f.DownArchiveFolder);
    if (ctrlParDup) stats->BCtrlParDup->setEnabled(false);
    // A single grid saved under a group-like name keeps its extension in the caption.
    const std::string caption = editor->Caption();
    if (dlg->RBTE2->isChecked() &&
        (!StartsWithText(caption, "PxGrSch") || caption.find('.') != std::string::npos)) {
      ShowGridNotProcessable();
      return;
    }
    // The group toolbar shows again with the commands, after the run.
    RunFixedGrid();
  });
  SBRun->setChecked(false);
  start->SECtrTMWMax->setEnabled(true);
}

namespace {

// Reads a companion grid of the grid folder (the grid in work is kept);
// false, after its message, when it cannot be read (read then false) or its
// black cells differ from the grid's.
bool ReadCompanionGrid(const std::string& name, TMatr2020& cells, TVetB20& keys, bool* read = nullptr) {
  if (read) *read = false;
  try {
    KeepGridInWork keep;
    TVetB20 order{};
    TMatr2020 bars{};
    LoadGridText(FD().GridFolder, name, cells, keys, order, bars, {.setSize = false});
  } catch (const SilentAbort&) {
    return false;
  }
  if (read) *read = true;
  bool differ = false;
  CheckSameBlackCells(GS().CurrentGrid, cells, differ, 1, name);
  return !differ;
}

// The duplicate check of a grid before the search, with its messages;
// false when the grid holds a word twice.
bool NoDuplicateWords(const TMatr2020& grid, DuplicateListSink* sink) {
  auto& g = GS();
  const auto numbers = g.DefinitionNumbers;
  NumberGridDefinitions(g.VORI);
  int first = 0, second = 0;
  bool duplicate = false;
  ShowDuplicateReports(CheckDuplicateWords("PxSche00.pxs", grid, first, second, duplicate, 1, 0, 0, g.VORI, sink),
                       sink);
  g.DefinitionNumbers = numbers;
  DelAllParDataBase();
  return !duplicate;
}

// "Flg&LetFisse": the letters of "PxSche07.pxs" go into the grid, which must
// then hold no word twice, only archive words, and words whose letters fit
// the crossing words through the fixed letters. False, after the messages,
// when the search must not run.
bool FixedLettersFit(const TMatr2020& grid07, TMatr2020& grid, ArchiveReaderSink* activity,
                     DuplicateListSink* sink) {
  auto& g = GS();
  const TMatr2020 kept = g.CurrentGrid;
  bool ok = true;
  try {
    CheckGrid00Against07(grid07, grid);
  } catch (const SilentAbort&) {
    return false;
  }
  if (GridProps().CtrlParDup && !NoDuplicateWords(grid, sink)) return false;
  g.CurrentGrid = grid;  // the word checks read the grid in work
  RunShowingJobErrors([&] {
    RunWordCheck(activity, [&](WordCheckJob& job) {
      auto& w = WordCheck();
      w.GridWordsOk = true;
      CheckGridWords(w.GridCheck, false, grid, false, true, job);
      if (!w.GridWordsOk) {
        ok = false;
        return;
      }
      CheckCellWords(w.CellCheck, false, grid, AllBlackGrid(), grid07, false, true, false, true, job);
      ok = w.CellCheck.AllWordsFit;
    });
  });
  g.CurrentGrid = kept;
  return ok && g.EngineState != 0;
}

// "Imposta schema" with "Apri" for a grid a group run reads: the grid goes
// through the dialog's opening settings as an opened grid does.
void ApplyOpenSettings(FixedGridInput& in) {
  auto& imp = ImpSche();
  if (!imp.CBApri || !imp.CtrlImpostazSchema) return;
  auto& g = GS();
  const TMatr2020 grid = g.CurrentGrid;
  const TS extent = g.GridExtent;
  const TVetB20 vor = g.VOR, vori = g.VORI;
  g.CurrentGrid = in.Grid;
  g.GridExtent = in.Extent;
  g.VOR = in.VOR;
  g.VORI.fill(0);
  for (int p = 1; p <= in.Extent.RigMax; ++p) g.VORI[in.VOR[p]] = Byte(p);
  if (imp.CtrlImpostazSchema(0)) {
    in.Grid = g.CurrentGrid;
    // A turn may exchange rows and columns: the area follows the grid.
    const TS& t = g.GridExtent;
    in.Extent.RigMax = t.RigMax;
    in.Extent.ColMax = t.ColMax;
    in.Extent.RigParzMax = std::min(in.Extent.RigParzMax, t.RigMax);
    in.Extent.ColParzMax = std::min(in.Extent.ColParzMax, t.ColMax);
    in.Extent.RigParzMin = std::min(in.Extent.RigParzMin, in.Extent.RigParzMax);
    in.Extent.ColParzMin = std::min(in.Extent.ColParzMin, in.Extent.ColParzMax);
    for (int r = 1; r <= t.RigMax; ++r)
      if (g.VORI[r] >= 1 && g.VORI[r] <= t.RigMax) in.VOR[g.VORI[r]] = Byte(r);
  }
  g.CurrentGrid = grid;
  g.GridExtent = extent;
  g.VOR = vor;
  g.VORI = vori;
}

}  // namespace

// A run: the start, the job from the windows, the checks before the
// search, the search with the windows following it, the end.
void TFrm1P1::RunFixedGrid() {
  if (!BeginFixedRun()) return;
  FixedGridJob job = FixedJobFromWindows();
  bool runSearch = ChecksBeforeSearch(job);
  FixedGridResult result;
  result.Outcome = FillOutcome::Refused;
  result.Grid = GS().CurrentGrid;
  // A grid the engine would refuse at once is refused before the question
  // to save it: a run that will not go on asks nothing.
  if (runSearch) {
    result.Message = Engine->RefusalBeforeRun(job);
    runSearch = result.Message.empty();
  }
  if (runSearch && !GridChangesSettledBeforeRun()) {
    // Annulla: nothing runs and nothing is written.
    Frm5P1()->Timer1->stop();
    Timer2->stop();
    return;
  }
  // The piazza grid is recorded by every run that goes on, also one that
  // its checks refused.
  if (!CopyPiazzaGrid()) runSearch = false;
  if (runSearch) result = SearchFollowedByWindows(job);
  EndFixedRun(result, runSearch);
}

// The run's start state; false, after its message, when the grid in the
// editor is not one the run may fill.
bool TFrm1P1::BeginFixedRun() {
  auto& p1 = P1();
  auto& g = GS();
  const auto& f = FD();
  TFrmSch* editor = FrmSch();
  TFrm5P1* stats = Frm5P1();
  g.EngineState = 64;
  p1.FlgBreak = false;
  stats->Timer1->start();
  if (Dlg1P1()->RBBassa->isChecked()) Timer2->start();
  if (p1.FlgPrimoGiro) stats->Before = QDateTime::currentDateTime();

  // Kinds 1 and 3 fill the grid of the program's own "Schemi" folder.
  const std::string caption = editor->Caption();
  if (p1.TipoElab != 2 && !SamePath(f.GridFolder + caption, f.SchemiFolder + "PxSche00.pxs")) {
    stats->Timer1->stop();
    Timer2->stop();
    ShowGridToProcessNotProcessable(caption, "PxSche00.pxs");
    return false;
  }
  p1.CtrSchElab = 0;
  p1.CtrParSost = p1.CtrParSostPrec = p1.CtrParSostMin = 0;
  // Many fillings go into a group of grids, which keeps no bars: refused
  // before anything is written or asked.
  if (p1.TipoElab != 3 && GridHasBars(g.Bars, g.BarsGrid, g.GridExtent)) {
    stats->Timer1->stop();
    Timer2->stop();
    ShowGridEditorAt(0, 0);
    Beep();
    ShowErrorBox(BarsGridGroupRunText(caption));
    return false;
  }
  editor->FlgElabIntUt = false;
  editor->FlgSelectCell = false;
  stats->Inizializza2();
  return true;
}

// The grid, folders, options and production as the windows set them.
FixedGridJob TFrm1P1::FixedJobFromWindows() {
  auto& p1 = P1();
  auto& g = GS();
  const auto& f = FD();
  TDlg1P1* dlg = Dlg1P1();
  TFrm5P1* stats = Frm5P1();
  FixedGridJob job;
  job.Input.Grid = g.CurrentGrid;
  job.Input.Bars = g.Bars;
  job.Input.BarsGrid = g.BarsGrid;
  job.Input.Extent = g.GridExtent;
  job.Input.VOR = g.VOR;
  job.Folders.AcrossFolder = f.AcrossArchiveFolder;
  job.Folders.DownFolder = f.DownArchiveFolder;
  job.Folders.PerGridFolder = f.PerGridFolder;
  job.Folders.GridFolder = f.GridFolder;
  job.Folders.OwnArchives = f.ArchiveCodeX == "DS" && f.ArchiveCodeY == "DS";
  FixedGridOptions& o = job.Options;
  o.FlgPrefixOr = dlg->CBFlgPrefixOr->isChecked();
  o.FlgPrefixVer = dlg->CBFlgPrefixVer->isChecked();
  o.FlgSuffixVer = dlg->CBFlgSuffixVer->isChecked();
  o.FlgCtrlTot = dlg->CBFlgCtrlTot->isChecked();
  o.FlgCtrlGrSch = dlg->CBCtrlGrSch->isChecked();
  o.FlgCtrlParDup = GridProps().CtrlParDup;
  o.SRMP = p1.SRMP;
  o.MinDuplicateLength = g.MinDuplicateLength;
  o.LetXParDup = g.LetXParDup;
  // The engine preloads only a trie that starts the run empty: a trie kept
  // from the last run is dropped, and so preloaded, when the grid or the
  // area changed.
  o.PreloadLetterTries = stats->CBAbilita1->isChecked() && stats->CBPrecarica->isChecked();
  o.MemoLetterTrie = stats->CBAbilita1->isChecked();
  o.MemoCellQueue = stats->CBAbilita2->isChecked();
  o.MemoTripleTrie = stats->CBAbilita3->isChecked();
  o.TripleTrieOnlyEmpty = stats->CBZero->isChecked();
  o.KeepLetterTrie = o.MemoLetterTrie && !stats->CBAzzera1->isChecked();
  o.KeepCellQueue = o.MemoCellQueue && !stats->CBAzzera2->isChecked();
  o.KeepTripleTrie = o.MemoTripleTrie && !stats->CBAzzera3->isChecked();
  o.HeapLimitBytes = p1.HeapLimitBytes;
  FixedGridProduction& prod = job.Production;
  prod.Kind = FillRunKind(p1.TipoElab >= 1 && p1.TipoElab <= 3 ? p1.TipoElab : 3);
  prod.GridsWanted = p1.CtrTMWMax;
  prod.GridsPerMinute = dlg->Number(dlg->CBSchElabAlMin);
  prod.FirstRecord = std::max(0, GetCaptionGridNumber() - 1);
  prod.Clock = FillClockForTests;
  if (prod.Kind == FillRunKind::GridGroup) prod.OpenTransform = ApplyOpenSettings;
  job.MaxPlacements = MaxPlacementsForTests;
  job.Activity = this;
  // A candidate the placed words refused shows in the duplicate list.
  job.DuplicateRefused = [this](const std::string& word, int number) {
    SetDuplicateListText(Format("%-22s %2s", DecodeWord(word).c_str(), ByteToTwoDigits(number).c_str()));
  };

  return job;
}

namespace {

// The job that builds the grid's own archives for the grid in work, as
// fits the archives in place: rows of theirs in another order than the
// grid's (a group record saved without its order, say) are schema 3's, which
// the advice of schema 1 would have the user throw away.
std::string ArchivesInPlaceAdvice(const GridJobGrid& grid) {
  const auto inPlace = OwnArchivesLayout(FD().PerGridFolder, FD().GridFolder);
  return BuildOwnArchivesAdviceFor(grid.VOR, grid.Extent.RigMax, true, inPlace && inPlace->RowsReordered());
}

// A run on the grid's own archives: folder DS must hold the whole archives
// of this grid, made from the base archives in place, with their index.
// False after the message that says why not; other09 then tells that
// archives of an older version were built for "PxSche09.pxs", another grid.
bool OwnArchivesReady(bool& other09) {
  auto& g = GS();
  other09 = false;
  const GridJobGrid grid = ProgramGridJobContext({}, nullptr).Grid;
  const OwnArchivesAnswer built = AskOwnArchivesOfGridInWork(FrmSch()->Caption(), true);
  if (built.FromGrid09) {
    // Archives without a record: "PxSche09.pxs" is compared as it always was.
    TMatr2020 grid09{};
    TVetB20 keys09{};
    bool read = false;
    bool differ = !ReadCompanionGrid("PxSche09.pxs", grid09, keys09, &read);
    // The grid's own archives hold their words in another row order: the box
    // names the job that builds them for this one.
    if (!differ) CheckGridRowOrder09(keys09, g.VORI, differ, ArchivesInPlaceAdvice(grid));
    if (!differ) CheckGridContent00(g.CurrentGrid, grid09, differ, "PxSche09.pxs");
    other09 = read && differ;
    if (differ) return false;
  }
  if (built.Whole()) return true;
  Beep();
  if (built.Verdict == OwnArchivesVerdict::Unindexed) {
    // A schema job refused or stopped part way leaves archives no index can
    // be made of: the box names the job that builds them.
    const std::string missing = FirstMissingIndexInput(grid, FD().PerGridFolder);
    if (!missing.empty()) {
      ShowNotice("Indice archivio non aggiornato!\n\r" + MissingOwnArchivesText(grid, missing, true));
      return false;
    }
    // Without a record the answer advises the job that builds them, which
    // always works; here they are seen to be all there: the index is enough.
    if (built.FromGrid09) {
      ShowNotice("Indice archivio non aggiornato!\n\rEseguire \"Crea Indice Archivi per Schema\"");
      return false;
    }
  }
  ShowNotice(built.Text);
  return false;
}

// The base archives' index ("PxTabInd.IDX") misses the words merged since
// it was made: the fill would never find them. The free grid refuses alike.
bool BaseIndexCurrent(const std::string& baseFolder) {
  try {
    if (StaleBaseIndexLength(baseFolder) == 0) return true;
    Beep();
    ShowPlainMessage(StaleBaseIndexText(baseFolder));
  } catch (const EInOutError& e) {
    ShowFileError(e.path, e.text, 0, 0);
  }
  return false;
}

}  // namespace

// The checks before the search, with their messages; the special grids
// they read go into the job. False when the search must not run.
bool TFrm1P1::ChecksBeforeSearch(FixedGridJob& job) {
  auto& g = GS();
  const auto& f = FD();
  TDlg1P1* dlg = Dlg1P1();
  // The grid as drawn must hold no word twice.
  if (GridProps().CtrlParDup && !NoDuplicateWords(g.CurrentGrid, this)) return false;
  if ((f.ArchiveCodeX == "DS") != (f.ArchiveCodeY == "DS")) {
    ShowFoldersIncompatible(0);
    return false;
  }
  bool other09 = false;
  if (job.Folders.OwnArchives && !OwnArchivesReady(other09)) {
    // The grid the archives were built for shows beside the grid in work.
    if (other09) ShowSpecialGrids(*this, *FrmSch(), "", "PxSche09.pxs");
    return false;
  }
  if (!job.Folders.OwnArchives && !BaseIndexCurrent(job.Folders.AcrossFolder)) return false;
  if (dlg->RBFlgVocCons->isChecked()) {
    TVetB20 keys{};
    if (!ReadCompanionGrid("PxSche03.pxs", job.Input.VowelPattern, keys)) return false;
    for (auto& row : job.Input.VowelPattern)
      for (Byte& c : row)
        if (IsCodeLetter(char(c))) c = Byte(DecodeLetter(char(c)));
    job.Input.UseVowelPattern = true;
  }
  if (dlg->RBFlgLetFis->isChecked()) {
    TVetB20 keys{};
    if (!ReadCompanionGrid("PxSche07.pxs", job.Input.FixedLetters, keys) ||
        !FixedLettersFit(job.Input.FixedLetters, job.Input.Grid, this, this))
      return false;
    job.Input.UseFixedLetters = true;
  }
  return true;
}

// The grid the run starts from with changes not in its file: the question
// to save them comes first, once the checks have passed, so that no run
// takes the user's edit away unasked. Sì saves them (a group record into
// its group, which a "-2-" run reads), No runs without saving; false for
// Annulla or a save that failed.
bool TFrm1P1::GridChangesSettledBeforeRun() {
  TFrmSch* editor = FrmSch();
  if (editor->NrSchemi > 1) return GroupRecordChangesSettled();
  if (ShownGridHeldByFile(editor->ActiveDocument().Path())) return true;
  return AskSaveGridChanges(1) != mrCancel;
}

bool TFrm1P1::GroupRecordChangesSettled() {
  TFrmSch* editor = FrmSch();
  if (!editor || editor->NrSchemi <= 1 || !editor->UserGridModified()) return true;
  // The record written is the one the caption names, on screen.
  auto& group = GroupState();
  group.PiuOMenoUno = std::max(0, GetCaptionGridNumber() - 1) - group.CtrTMR;
  const int answer = AskSaveGridChanges(0);
  group.PiuOMenoUno = 0;
  return answer != mrCancel;
}

namespace {

// Whether record `index` of the group file holds the grid in work: its
// cells and row order. Unknown (nullopt) when the file cannot be read.
std::optional<bool> ShownGridHeldByRecord(const std::string& path, int index) {
  const auto record = ReadDecodedGroupRecord(path, index);
  if (!record) return std::nullopt;
  const auto& g = GS();
  if (record->rows != GridRows()) return false;
  for (int r = 1; r <= record->rows; ++r) {
    if (record->vori[r] != g.VORI[r]) return false;
    for (int c = 1; c <= record->cols; ++c)
      if (record->grid[r][c] != g.CurrentGrid[r][c]) return false;
  }
  return true;
}

}  // namespace

// Save and Esci's question follow whether the grid shown differs from its
// file (a group record from its record), however the run ended and
// whatever was answered.
void TFrm1P1::SaveFollowsGridFile() {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  std::optional<bool> held;
  if (editor->NrSchemi > 1 || editor->GroupCaption()) {
    const auto& group = GroupState();
    if (group.browsed && StartsWithText(editor->Caption(), "PxGrSchI"))
      held = ShownGridHeldByRecord(group.browsedPath, GetCaptionGridNumber() - 1);
  } else {
    held = ShownGridHeldByFile(editor->ActiveDocument().Path());
  }
  if (!held) return;
  if (*held) editor->MarkActivePageUnmodified();
  else editor->CtrlProgettoEAbil();
}

// The search, with the windows following it: the statistics, the editor at
// the chosen frequency, the letter matrix, the memo switches and the
// number of grids read at each report, the stop.
FixedGridResult TFrm1P1::SearchFollowedByWindows(FixedGridJob& job) {
  auto& p1 = P1();
  auto& g = GS();
  TFrmSch* editor = FrmSch();
  TDlg1P1* dlg = Dlg1P1();
  TFrm5P1* stats = Frm5P1();
  TFrm4P1* matrix = Frm4P1();
  if (p1.TipoElab == 1) {
    const std::string name = Format("PxGrSchM[%4d]", 0);
    editor->SetCaption(name);
    editor->SetActiveTabCaption(name);
    editor->NomeSchSave = name;
  }
  std::atomic<bool> stop{false};
  FixedGridLiveSwitches live;
  job.Stop = &stop;
  job.Live = &live;
  const TMatr2020 given = g.CurrentGrid;
  auto readSwitches = [&] {
    live.MemoLetterTrie = stats->CBAbilita1->isChecked();
    live.MemoCellQueue = stats->CBAbilita2->isChecked();
    live.MemoTripleTrie = stats->CBAbilita3->isChecked();
    live.FlgCtrlParDup = GridProps().CtrlParDup;
    live.GridsWanted = p1.CtrTMWMax;
  };
  readSwitches();
  // The windows' switches taken again; a stop asked for there ends the run.
  auto poll = [&] {
    readSwitches();
    if (g.EngineState != 64 || p1.FlgBreak) stop = true;
  };
  // Step by step ("/1"): after each step a beep and the box, then a pause;
  // a stop chosen meanwhile ends the search there.
  if (p1.StepByStep)
    job.StepByStep = [&] {
      Beep();
      ShowMessage(MsgKind::Notice, "Step by step", "[Px920203] Aspetto(5)...", MsgButtons::Ok);
      Pause(0.5);
      poll();
    };
  QElapsedTimer lastRedraw;
  lastRedraw.start();
  job.Progress = [&](const FillProgress& progress) {
    p1.CtrParSost = progress.Placements;
    p1.CtrSchElab = progress.GridsWritten;
    p1.LetterTrieNodes = progress.LetterTrieNodes;
    if (!stats->StatoFrm5P1Minimized) {
      stats->StampaStatist(progress);
      stats->ShowMemoNodes(progress);
    }
    // The grid in the editor follows the run at the chosen frequency.
    const bool redraw = dlg->RBAlta->isChecked() ||
                        (dlg->RBMedia->isChecked() && lastRedraw.elapsed() >= 100) ||
                        lastRedraw.elapsed() >= 1000;
    if (redraw && !MainWindowMinimized()) {
      lastRedraw.restart();
      g.CurrentGrid = progress.Grid;
      if (editor->isVisible() && !editor->IsMinimized()) editor->VisualizzaSchema();
    }
    if (matrix && !matrix->StatoFrm4P1Minimized)
      matrix->ShowLines(progress.LetterMatrix, progress.Rig, progress.Col, progress.SortPlace);
    PumpMessagesNow();
    poll();
  };
  job.GridWritten = [&](int written, const TMatr2020&) {
    p1.CtrSchElab = written;
    const std::string name = Format("PxGrSchM[%4d]", written);
    editor->SetCaption(name);
    editor->SetActiveTabCaption(name);
    editor->NomeSchSave = name;
    if (dlg->RBSoundOn->isChecked()) Beep();
  };
  FixedGridResult result = RunFillEngine(job);
  // A run that did not fill the grid leaves it as it was given; many
  // fillings leave the last grid written (kept in the group file), or,
  // stopped by the user after writing some, the grid the search was on.
  const bool shown = result.Outcome == FillOutcome::Filled && p1.TipoElab != 2;
  g.CurrentGrid = shown ? result.Grid : given;
  if (p1.TipoElab == 1 && result.Outcome == FillOutcome::Stopped && result.GridsWritten > 0)
    g.CurrentGrid = result.GridAtEnd;
  return result;
}

// After the search: the browser follows a group replaced by a "-2-" run,
// a "-1-" run opens its group, the counters, the closing sequence.
void TFrm1P1::EndFixedRun(const FixedGridResult& result, bool searched) {
  auto& p1 = P1();
  TFrmSch* editor = FrmSch();
  Timer2->stop();
  // A run over the group replaced its file whole: the group browser reads
  // the new file, or a grid saved from it would go into the old one and be lost.
  if (p1.TipoElab == 2 && result.GridsWritten > 0 && GroupState().browsed &&
      SamePath(GroupState().browsedPath, result.GroupFile)) {
    try {
      editor->CaricaPxGrSchDaFile(result.GroupFile);
    } catch (const SilentAbort&) {
    }
  }
  const bool stopped = result.Outcome == FillOutcome::Stopped || p1.FlgBreak;
  if (searched && p1.TipoElab == 1) ShowProducedGroup(result, stopped);
  p1.CtrSchElab = result.GridsWritten;
  p1.CtrParSost = result.Counters.Placements;
  // What the letter trie keeps for the next run ("Azzera" unchecked and a
  // clean end); a later "Precarica" needs it empty.
  if (searched) p1.LetterTrieNodes = result.LetterTrieNodesLeft;
  p1.FlgPrimoGiro = false;
  ShowRunEnd(result, stopped);
}

// The end of many fillings: "PxGrSchI.pxs" opens in the group browser at its
// first grid, and "PxSche00.pxs" keeps the last grid written (the grid in
// the editor when the user stopped the run). A run that wrote no grid left
// the old group in place: nothing of it is shown as this run's.
void TFrm1P1::ShowProducedGroup(const FixedGridResult& r, bool stopped) {
  TFrmSch* editor = FrmSch();
  auto& g = GS();
  editor->NomeSchemaNoExt = "PxGrSchI";
  int count = 0;
  if (r.GridsWritten > 0) {
    try {
      OpenGridGroup(FD().GridFolder + kInputGroupFile, count);  // where the run wrote it
    } catch (const SilentAbort&) {
      count = 0;
    }
  }
  auto& bar = GroupToolbar();
  if (count <= 0) {
    CloseBrowsedGroup();
    editor->SetCaption("PxSche00.pxs");
    editor->SetActiveTabCaption("PxSche00.pxs");
    editor->NomeSchSave = "PxSche00.pxs";
    return;
  }
  editor->NrSchemi = 2;
  bar.SetButtons(false, count != 1);
  if (stopped) SaveGridText(FD().GridFolder, "PxSche00.pxs", false, g.VORI);
  auto& gs = GroupState();
  gs.CtrTMR = count - 1;
  bar.LeggiGrSche(1);
  if (!stopped) SaveGridText(FD().GridFolder, "PxSche00.pxs", false, g.VORI);
  gs.CtrTMR = 0;
  bar.LeggiGrSche(1);
  bar.Show();
}

void TFrm1P1::ShowRunEnd(const FixedGridResult& r, bool stopped) {
  auto& p1 = P1();
  auto& g = GS();
  TFrmSch* editor = FrmSch();
  TFrm5P1* stats = Frm5P1();
  RestoreApplication();
  // The editor comes up, redrawn whole below; it is not hidden and shown
  // again, which would place it anew and move it from where it stands.
  if (editor->isVisible()) editor->raise();
  NumberGridDefinitions(g.VORI);
  editor->AzzeraMSchePrec();
  editor->VisualizzaSchema();
  stats->ShowRunEndFigures(stopped);
  // The caption shows a share only while a run goes on, however it ended:
  // the statistics keep it.
  ShowCaptionWithoutShare();
  // The duplicates of the final grid, with their messages, however the run
  // ended: a grid refused for a word it holds twice says so once more here.
  int first = 0, second = 0;
  bool duplicate = false;
  ShowDuplicateReports(CheckDuplicateWords(editor->NomeSchema, g.CurrentGrid, first, second, duplicate, 1, 0, 0,
                                           g.VORI, this),
                       this);
  if (GridProps().CtrlParDup) DelAllParDataBase();
  // The memos' labels count what the run leaves of them.
  FillProgress left = r.Counters;
  left.LetterTrieNodes = r.LetterTrieNodesLeft;
  left.CellQueueNodes = r.CellQueueNodesLeft;
  left.TripleTrieNodes = r.TripleTrieNodesLeft;
  stats->ShowMemoNodes(left);
  // The last report may be older than the end: a complete fill stands at
  // the last cell of the area, the deepest position it reached.
  FillProgress end = r.Counters;
  if (r.Outcome == FillOutcome::Filled && !stopped && p1.TipoElab == 3) {
    const TS& area = g.GridExtent;
    end.Rig = end.RigMaxParz = area.RigParzMax;
    end.Col = end.RowMaxColDeepest = area.ColParzMax;
  }
  stats->StampaStatist(end);
  if (!stats->DetailsShown()) {
    stats->BPiu->setText(QString::fromUtf8("Più ▲"));
    stats->StampaStatist(end);
    stats->BPiu->setText(QString::fromUtf8("Più ▼"));
  }

  // The five-second beep sounds while the end messages wait.
  Timer1->start();
  if (!r.RefusedRecords.empty()) ShowBadGroupRecords(FD().GridFolder + kInputGroupFile, r.RefusedRecords, 0);
  if (!r.OtherGridRecords.empty()) {
    Beep();
    ShowNotice("Schemi del gruppo non elaborati.\n\r" +
               OtherGridArchivesText(FD().PerGridFolder,
                                     std::string(kInputGroupFile) + ", " + GroupRecordList(r.OtherGridRecords),
                                     ArchivesInPlaceAdvice(ProgramGridJobContext({}, nullptr).Grid)));
  }
  if (r.Outcome == FillOutcome::Filled && !stopped && p1.TipoElab == 3) {
    // The grid changed: it counts as unsaved until the user saves it.
    editor->CtrlProgettoEAbil();
    ShowGridEditorAt(0, 0);
    Beep();
    if (ShowMessage(MsgKind::Notice, "Informazione", "Salva schema elaborato!", MsgButtons::YesNo) == mrYes)
      SaveUserGrid(editor->ActiveDocument().folder, editor->Caption());
  } else if (r.Outcome == FillOutcome::NoSolution && p1.CtrSchElab == 0) {
    ShowGridEditorAt(0, 0);
    Beep();
    ShowNotice("Nessuna soluzione per questo schema!");
  } else if ((r.Outcome == FillOutcome::Error || r.Outcome == FillOutcome::Refused) &&
             !r.Message.empty()) {
    // A failed run says why; it never marks the grid saved.
    Beep();
    ShowErrorBox(r.Message);
  }
  if (!r.BackupFile.empty()) ShowNotice(ReplacedGroupText(r));
  editor->AzzeraMenuLocale();
  Timer1->stop();
  Timer1->start();
  ShowNotice(editor->FlgElabIntUt || stopped ? "Elaborazione Interrotta dall'Utente."
                                             : "Elaborazione Terminata.");
  Timer1->stop();
  Beep();
}

void TFrm1P1::SaveFreeGridChoice() {
  const auto& link = DirArch();
  if (!link.Ticked(DirArchBox::CBParSchX) || !link.Ticked(DirArchBox::CBParSchY)) return;
  WriteIniValue("PAROLIX1.Ini", "SchElabSchLib", "Nessuno");
  TFrmSch* editor = FrmSch();
  const std::string caption = editor ? editor->Caption() : std::string();
  if (P1().CtrSchElab <= 0) return;
  if (StartsWithText(caption, "PxGrSch")) {
    WriteIniValue("PAROLIX1.Ini", "SchElabSchLib", "PxGrSchI.pxs");
    SBRun2->setEnabled(true);
  }
  if (caption.substr(0, 12) == "PxSche00.pxs") {
    WriteIniValue("PAROLIX1.Ini", "SchElabSchLib", "PxSche00.pxs");
    SBRun2->setEnabled(true);
  }
}

void TFrm1P1::MIElabSchemaLiberoClick() {
  if (FreeGridCommand) {
    FreeGridCommand();
    return;
  }
  AppendActivityLog("Parolix 1 - .Elabora Schema Libero");
  Beep();
  ShowNotice("\"Elabora Schema libero\" non è ancora disponibile in questa versione di Parolix 1.");
  SBRun2->setChecked(false);
}

void TFrm1P1::MICercaParX1DefClick() {
  if (WordSearch) px::MICercaParX1DefClick(*WordSearch);
  SBCercaParX1Def->setChecked(false);
}

void TFrm1P1::MICercaParXNDefClick() {
  if (WordSearch) px::MICercaParXNDefClick(*WordSearch, 0, 0);
  SBCercaParXNDef->setChecked(false);
}

}  // namespace px
