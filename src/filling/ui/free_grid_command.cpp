// TFrm1P1's free-grid command: it prepares the grid (the single grid or the
// last grid of "PxGrSchI.pxs", whichever has the black cells of
// "PxSche05.pxs"), fills in the options dialog, and runs the free grid behind
// the job frame with its progress window shown.
#include "filling/ui/free_grid_command.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "grid/ui/archive_folder_link.h"
#include "grid/ui/editor/program_window_links.h"
#include "filling/program1_state.h"
#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/free_grid_proposal_dialog.h"
#include "filling/ui/free_grid_run.h"
#include "filling/ui/main_window.h"
#include "grid/activity_log.h"
#include "grid/editor_at_cell.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/program_host.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/paste_undo.h"
#include "filling/fill_group_file.h"
#include "filling/free_grid_black_cells.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/application_title.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct FreeGridWindows {
  TFrm1P1& main;
  TDlg1P3& options;
  TDlg2P3& proposal;
  TFrm3P3& progress;
};

// The black cells of grid, "?" counted as black, against those of the grid
// of "PxSche05.pxs".
bool FitsPiazza(const TMatr2020& grid, const TMatr2020& piazza) {
  bool mismatch = false;
  CheckSameBlackCells(FreeCellsAsBlack(grid), piazza, mismatch, 0, "PxSche05.pxs");
  return !mismatch;
}

// Whether the other free-grid file can take the grid's place: it is there
// and its grid (the group's first) fits "PxSche05.pxs". Read aside: the grid
// in work stays as it is.
bool OtherGridFits(const std::string& name, const TFrmSch& editor, const TMatr2020& piazza) {
  if (!FileExistsAnyCase(FD().GridFolder + name)) return false;
  TMatr2020 grid{};
  if (name == kInputGroupFile) {
    const auto first = ReadDecodedGroupRecord(FindFileAnyCase(editor.InitialDir + kInputGroupFile), 0);
    if (!first) return false;
    grid = first->grid;
  } else {
    try {
      KeepGridInWork keep;
      TVetB20 keys{}, order{};
      TMatr2020 bars{};
      if (!LoadGridText(FD().GridFolder, name, grid, keys, order, bars, GridLoadOptions{})) return false;
    } catch (const SilentAbort&) {
      return false;
    }
  }
  return FitsPiazza(grid, piazza);
}

// The first cell whose black differs between the grid ("?" counted black)
// and "PxSche05.pxs", as the user reads it.
std::string PiazzaDifference(const TMatr2020& grid, const TMatr2020& piazza) {
  const TMatr2020 g = FreeCellsAsBlack(grid);
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c)
      if ((g[r][c] == kBlack) != (piazza[r][c] == kBlack))
        return CellTag(r, c) + (piazza[r][c] == kBlack
                                    ? " nera in PxSche05.pxs,\n\rlibera nello schema in elaborazione."
                                    : " nera o \"?\" nello schema in elaborazione,\n\rlibera in PxSche05.pxs.");
  return {};
}

// What to do when the grid does not fit "PxSche05.pxs": open its file again
// when the file fits (the editor shows another grid, such as a run's last
// attempt), else prepare this grid in program 4.
std::string PiazzaRemedy(const std::string& name, const TFrmSch& editor, const TMatr2020& piazza) {
  if (!name.empty() && OtherGridFits(name, editor, piazza))
    return "Riaprire " + name + ": scegliere File, quindi Apri.";
  return "Per elaborare questo schema: salvarlo\n\r"
         "come PxSche04.pxs e come PxSche00.pxs,\n\r"
         "aprire PxSche04.pxs in Parolix 4 ed\n\r"
         "eseguire \"Crea archivi per schema 2\".";
}

// The other free-grid file in place of the grid, after the question to save
// a changed grid; false, with the grid's name as it was, when the grid
// stayed (Annulla at the question). A file error, once told, ends the
// command with the grid's name as it was too.
bool LoadOtherFreeGrid(TFrmSch& editor, const std::string& other, const std::string& name) {
  const std::string caption = editor.Caption();
  editor.NomeSchema = other;
  try {
    editor.PCaricaSchemaDaFile();
  } catch (const SilentAbort&) {
    if (editor.Caption() == caption) editor.NomeSchema = name;
    throw;
  }
  if (editor.Caption() != caption) return true;
  editor.NomeSchema = name;
  return false;
}

// The grid in work against "PxSche05.pxs", the grid the per-grid archives
// were made from. On a mismatch the other free-grid file takes its place,
// after the question to save a changed grid, only when it fits; otherwise
// the run is refused here with the grid, its name and the question left
// alone: nothing is asked that would write or drop a grid the run refuses.
bool PrepareFreeGridFromSingle(FreeGridWindows& w, TFrmSch& editor) {
  if (!FileExistsAnyCase(FD().GridFolder + "PxSche05.pxs")) return true;
  TMatr2020 piazza{};
  {
    KeepGridInWork keep;
    TVetB20 keys{}, order{};
    TMatr2020 bars{};
    LoadGridText(FD().GridFolder, "PxSche05.pxs", piazza, keys, order, bars, GridLoadOptions{});
  }
  if (FitsPiazza(GS().CurrentGrid, piazza)) return true;
  const std::string name = editor.NomeSchema;
  const std::string other = name == kInputGroupFile ? "PxSche00.pxs" : name == "PxSche00.pxs" ? kInputGroupFile : "";
  const bool otherFits = !other.empty() && OtherGridFits(other, editor, piazza);
  Beep();
  if (otherFits) {
    // The message's advice is what follows: the other file opens.
    ShowGridMismatch("PxSche05.pxs");
    if (LoadOtherFreeGrid(editor, other, name) && FitsPiazza(GS().CurrentGrid, piazza)) {
      WriteIniValue("PAROLIX1.Ini", "SchElabSchLib", other);
      return true;
    }
  }
  // What differs and what to do, in the box and beside the grey OK.
  const std::string difference = PiazzaDifference(GS().CurrentGrid, piazza);
  const std::string remedy = PiazzaRemedy(editor.NomeSchema, editor, piazza);
  if (!otherFits) {
    ShowGridEditorAt(0, 0);
    ShowNotice(GridMismatchText("PxSche05.pxs", name) + "\n\r" + difference +
               "\n\rPxSche05.pxs è lo schema preparato da Parolix 4\n\r"
               "con \"Crea archivi per schema 2\".\n\r"
               "- - - - - - - - - - - - - - - - - - - - - - \n\r" + remedy);
  }
  Beep();
  w.main.SBRun2->setEnabled(false);
  std::string why = "OK non disponibile:\n\r" + GridMismatchText("PxSche05.pxs", editor.NomeSchema) + "\n\r" +
                    difference + "\n\r" + remedy;
  for (size_t at; (at = why.find("\n\r")) != std::string::npos;) why.replace(at, 2, "\n");
  w.options.SetRefusal(why);
  WriteIniValue("PAROLIX1.Ini", "SchElabSchLib", "Nessuno");
  // Rows out of order keep Save as it was: an unsaved row drag is still the
  // user's to save.
  return false;
}

// A grid with a cell still to fill: "?" or "+". A group of complete
// fillings (a "-1-" run's) is no free grid.
bool HasOpenCell(const TMatr2020& grid, const TS& e) {
  for (int r = 1; r <= e.RigMax; ++r)
    for (int c = 1; c <= e.ColMax; ++c)
      if (grid[r][c] == '?' || grid[r][c] == '+') return true;
  return false;
}

// The last grid of "PxGrSchI.pxs" in place of the single grid when their
// black cells agree and it has cells to fill. A missing or empty group
// leaves the single grid.
void PrepareFreeGridFromGroup(TFrmSch& editor) {
  auto& g = GS();
  const std::string path = editor.InitialDir + kInputGroupFile;
  std::error_code ec;
  if (!FileExistsAnyCase(path) || std::filesystem::file_size(FindFileAnyCase(path), ec) < size_t(kGridRecordSize))
    return;
  const TS extent = g.GridExtent;
  const TMatr2020 kept = g.CurrentGrid, keptBars = g.Bars;
  const bool keptBarsGrid = g.BarsGrid;
  const TVetB20 vori = g.VORI, vor = g.VOR;
  const bool modified = editor.ActiveDocument().modified;
  const WorkCopy work = editor.VMatrWk;
  const ClearMarks marks = editor.CurrentClearMarks();
  int count = 0;
  OpenGridGroup(path, count);
  if (count <= 0) return;
  GroupState().CtrTMR = count - 1;
  SeekGridGroupRecord(count - 1);
  try {
    LoadGridGroupRecord();
  } catch (const SilentAbort&) {
    // A last record that holds no grid (its message shown) leaves the single grid.
    CloseBrowsedGroup();
    return;
  }
  bool mismatch = false;
  CheckSameBlackCells(g.CurrentGrid, kept, mismatch, 0, "PxGrSchI.pxs");
  mismatch = mismatch || !HasOpenCell(g.CurrentGrid, g.GridExtent);
  g.GridExtent = extent;
  // The single grid stays whole: its cells, row order and bars, the row
  // list that shows the order and the mark of its changes; the group takes
  // its place only through the question to save them.
  g.CurrentGrid = kept;
  g.Bars = keptBars;
  g.BarsGrid = keptBarsGrid;
  g.VORI = vori;
  g.VOR = vor;
  CloseBrowsedGroup();
  // What its clear commands took out can still be brought back.
  editor.VMatrWk = work;
  editor.ShowClearMarks(marks);
  editor.ShowRowOrder();
  if (modified) editor.CtrlProgettoEAbil();
  if (mismatch || !LoadOtherFreeGrid(editor, kInputGroupFile, "PxSche00.pxs")) return;
  WriteIniValue("PAROLIX1.Ini", "SchElabSchLib", "PxGrSchI.pxs");
}

// The grid in the editor as the run found it, with its unsaved changes: a
// run that keeps no grid of its own gives it back, so that Save and Esci's
// question still offer what the user changed and never an attempt.
struct UserGridBeforeRun {
  GridSnapshot grid;
  std::string caption, name, folder, initialDir;
  bool changed = false;  // unsaved changes of a single grid
};

UserGridBeforeRun KeepUserGrid(TFrmSch& editor) {
  UserGridBeforeRun u;
  u.grid = TakeGridSnapshot();
  u.grid.work = editor.VMatrWk;
  u.grid.marks = editor.CurrentClearMarks();
  u.caption = editor.Caption();
  u.name = editor.NomeSchema;
  u.folder = FD().GridFolder;
  u.initialDir = editor.InitialDir;
  // A group record is saved into its group, which the run reads on: only a
  // single grid is given back.
  u.changed = editor.UserGridModified() && editor.NrSchemi <= 1 && !editor.GroupCaption();
  return u;
}

void GiveBackUserGrid(const UserGridBeforeRun& u, TFrm1P1& m, TFrmSch& editor) {
  // A refusal showed its special grid in the second tab, beside this one.
  if (editor.ActiveTab() != 0 && editor.PageControl1->isTabVisible(0)) editor.PageControl1->setCurrentIndex(0);
  auto& g = GS();
  RestoreGridSnapshot(u.grid);
  FD().GridFolder = u.folder;
  editor.InitialDir = u.initialDir;
  editor.NrSchemi = 1;
  editor.SetCaption(u.caption);
  editor.SetActiveTabCaption(u.caption);
  editor.NomeSchema = u.name;
  editor.TrDatiSchema(0, 1, g.VORI, g.VOR);
  editor.VMatrWk = u.grid.work;
  editor.ShowClearMarks(u.grid.marks);
  editor.ShowRowOrder();
  editor.VisualizzaSchema();
  editor.SalvaTabSheet();
  m.SyncFileDialogsWithGrid();
  editor.CtrlProgettoEAbil();
}

void MIElabSchemaLiberoClick(FreeGridWindows& w) {
  TFrm1P1& m = w.main;
  TDlg1P3& dlg = w.options;
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  auto& p1 = P1();
  const auto& f = FD();
  if (p1.Prog != TProg::Px960404_) m.ChiudiFormElabPrec();
  p1.Prog = TProg::Px960404_;
  m.SBRun2->setChecked(true);
  m.SBDatiElab->setEnabled(true);
  m.MIDatiElab->setEnabled(true);
  DirArch().SetTicked(DirArchBox::CBParSchX, false);
  DirArch().SetTicked(DirArchBox::CBParSchY, false);

  dlg.GroupBox1->setTitle("Perc.FileIX");
  dlg.GroupBox2->setTitle("Perc.FileIY");
  dlg.GroupBox3->setTitle("Perc.FileO");
  dlg.Label1->SetCaption(f.AcrossArchiveFolder);
  dlg.Label2->SetCaption(f.DownArchiveFolder);
  dlg.Label3->SetCaption(f.PerGridFolder);
  dlg.Label4->setText("Vinc.Input..: Elabora Schema fisso.");
  dlg.Label5->setText("Vinc.Output: Cerca parole per 1/n definiz.");
  dlg.CBFlgLetFis->setChecked(false);
  // Usable on every way in: a check below may disable it for this showing.
  dlg.SetRefusal("");

  // A grid refused there is not given up for the group either.
  const bool fits = !(editor->NomeSchema == "PxSche00.pxs" || StartsWith(editor->NomeSchema, "PxGrSchI")) ||
                    PrepareFreeGridFromSingle(w, *editor);
  if (fits && editor->NomeSchema == "PxSche00.pxs") PrepareFreeGridFromGroup(*editor);

  // The group of the grid in work: none for a single grid, whatever group
  // was open before.
  const int total = editor->GroupCaption() && GroupState().browsed ? GroupState().TotSche : 0;
  dlg.InitCBCtrTMR(total);
  dlg.CBCtrTMR->setCurrentIndex(std::clamp(GetCaptionGridNumber() - 1, 0, dlg.CBCtrTMR->count() - 1));
  m.ShowCaptionWithoutShare();
  ShowGridEditorAt(0, 0);
  dlg.CtrlTipoSchema(editor->Caption());
  const int wanted = w.progress.SENumSchRisMax->value();
  dlg.RBSchema->setText(QString("%1 schemi da 1 schema incom.").arg(wanted));
  dlg.RBGrSche->setText(QString("%1 schemi dai %2 schemi incom.").arg(wanted).arg(total));
  // The n-definition search's chosen slots belong to the grid before the run.
  NDefinitionDialog().ClearNDefinitionList();
  if (StartsWith(editor->NomeSchema, "PxGrSchI")) dlg.RBGrSche->setChecked(true);
  AppendActivityLog("Parolix 1 - .Elabora Schema Libero");
  WarnArchiveChanged("PxVetFFM.Dat");

  const bool ok = m.runDialog ? m.runDialog(dlg) : dlg.exec() == QDialog::Accepted;
  if (!ok) {
    m.MIDatiIniz->setChecked(false);
    m.MIDatiElab->setChecked(false);
    m.SBDatiElab->setChecked(false);
    m.SBRun2->setChecked(false);
    return;
  }
  if (!CheckArchiveFolder(f.AcrossArchiveFolder, 'X', "NR", "[Disattiv. Parole troncate e Parole schema]", "D") ||
      !CheckArchiveFolder(f.DownArchiveFolder, 'Y', "NR", "[Disattiv. Parole troncate e Parole schema]", "D")) {
    m.SBRun2->setChecked(false);
    return;
  }
  const bool flgLetFis = dlg.CBFlgLetFis->isChecked();
  m.RunJob([&] {
    // The run reads the group from its file: a record changed on screen is
    // saved into it first, as before a fixed run, or nothing runs.
    if (!editor->ChiudiTabSheet2() || !m.GroupRecordChangesSettled()) {
      m.MIDatiIniz->setChecked(false);
      m.MIDatiElab->setChecked(false);
      m.SBDatiElab->setChecked(false);
      m.SBRun2->setChecked(false);
      return;
    }
    const UserGridBeforeRun user = KeepUserGrid(*editor);
    struct Restore {
      TFrm1P1& m;
      TFrmSch* editor;
      const UserGridBeforeRun& user;
      ~Restore() {
        m.SBRun->setChecked(false);
        m.SBRun2->setChecked(false);
        // A grid changed and not saved comes back with its changes, unless
        // the output group took its place after the question to save it.
        if (user.changed && !StartsWith(editor->Caption(), "PxGrSchO")) {
          GiveBackUserGrid(user, m, *editor);
          return;
        }
        // Otherwise Save is off: what the editor shows now is an attempt,
        // a solution or a stored grid, never a change of the user's grid,
        // so neither Save nor the question of File > Apri may write it over
        // the grid the run started from.
        editor->MarkActivePageUnmodified();
      }
    } restore{m, editor, user};
    if (dlg.RBSchema->isEnabled() && dlg.RBSchema->isChecked()) w.progress.SENumSchRisMax->setEnabled(false);
    if (dlg.RBGrSche->isEnabled() && dlg.RBGrSche->isChecked()) w.progress.SENumSchRisMax->setEnabled(true);
    const std::string caption = editor->Caption();
    if (caption != "PxSche00.pxs" && !StartsWith(caption, "PxGrSchI") && !StartsWith(caption, "PxGrSchO")) {
      ShowGridNotProcessable();
      throw SilentAbort();
    }
    editor->NrSchemi = 1;
    m.MIDatiElab->setEnabled(true);
    m.SBDatiElab->setEnabled(true);
    m.MIDatiElab->setChecked(false);
    m.SBDatiElab->setChecked(false);
    m.MIDatiElabClick();
    editor->FlgElabIntUt = false;
    FreeGridCommandLinks links;
    links.Options = &dlg;
    links.Proposal = &w.proposal;
    links.Progress = &w.progress;
    links.FlgBreak = &P1().FlgBreak;
    links.Activity = &m;
    links.Seed = m.FreeGridSeedForTests;
    links.ShowGridEditor = [&m] { m.MISchemaClick(); };
    links.SaveAs = [&m] { m.MISalvaConNomeClick(); };
    links.EnableNextGrid = [&m](bool on) { m.MISchemaSucc->setEnabled(on); };
    links.EnableSave = [editor] { editor->CtrlProgettoEAbil(); };
    links.ShowSpecialGrids = [&m, editor](const std::string& first, const std::string& second) {
      ShowSpecialGrids(m, *editor, first, second);
    };
    links.OpenOutputGroup = [&m, editor, &user] {
      // The results take the place of a changed grid only after the
      // question to save it, with the grid shown; Annulla keeps the grid.
      // An empty group is only told: it takes no grid's place.
      std::error_code ec;
      const std::string output = FindFileAnyCase(editor->InitialDir + kOutputGroupFile);
      if (user.changed && std::filesystem::file_size(output, ec) >= size_t(kGridRecordSize) && !ec) {
        GiveBackUserGrid(user, m, *editor);
        if (AskSaveGridChanges(1) == mrCancel) return;
      }
      editor->NomeSchemaNoExt = "PxGrSchO";
      editor->CaricaPxGrSchDaFile(editor->InitialDir + kOutputGroupFile);
    };
    const FreeGridCommandResult r = ElaborateFreeGridFromWindows(links, flgLetFis);
    if (r.Interrupted) editor->FlgElabIntUt = true;
    // The caption shows a share only while a run goes on, however it ended.
    m.ShowCaptionWithoutShare();
    m.SBDatiElab->setChecked(true);
    m.MIDatiElab->setChecked(true);
    m.MIDatiElabClick();
    // A run that stopped on a grid of the group before its first attempt
    // leaves that grid under its caption: it shows again as its record holds
    // it, the toolbar on it, so that a change saved later goes into it.
    const auto& group = GroupState();
    const int number = GetCaptionGridNumber();
    if (editor->GroupCaption() && StartsWith(editor->Caption(), "PxGrSchI") && group.browsed && number >= 1 &&
        number <= group.TotSche) {
      GroupState().CtrTMR = number - 1;
      editor->NrSchemi = 2;
      auto& bar = GroupToolbar();
      bar.SetCounterText(Format("%d di %d", number, group.TotSche));
      bar.SetButtons(number > 1, number < group.TotSche);
      try {
        bar.LeggiGrSche(1);
      } catch (const SilentAbort&) {
        // A record that holds no grid was told; the editor keeps what it shows.
      }
    }
    // The group toolbar shows again with the commands, after the run.
    editor->SalvaTabSheet();
  });
}

}  // namespace

// The special grids of a failed first check, in the editor's tabs. A grid
// with changes not yet saved keeps the first tab: the grid meant for it
// then takes the second, in place of the other.
void ShowSpecialGrids(TFrm1P1& m, TFrmSch& editor, std::string first, std::string second) {
  auto& g = GS();
  if (!first.empty() && editor.UserGridModified()) {
    second = first;
    first.clear();
  }
  auto show = [&](const std::string& name) {
    if (!FileExistsAnyCase(FD().GridFolder + name)) return false;
    // A file that is no grid was reported and left the editor as it was.
    try {
      if (!LoadGridText(FD().GridFolder, name, g.CurrentGrid, g.VORI, g.VOR, g.Bars, {.storeInTab = true}))
        return false;
    } catch (const SilentAbort&) {
      return false;
    }
    editor.SetCaption(name);
    editor.SetActiveTabCaption(name);
    editor.NomeSchema = name;
    editor.NomeSchSave = name;
    editor.TrDatiSchema(0, 1, g.VORI, g.VOR);
    editor.VisualizzaSchema();
    editor.SalvaTabSheet();
    return true;
  };
  if (!first.empty()) show(first);
  if (second.empty() || !FileExistsAnyCase(FD().GridFolder + second)) return;
  // Both tabs hold a grid: neither is given up for the special grid.
  if (editor.PageControl1->isTabVisible(0) && editor.PageControl1->isTabVisible(1)) return;
  editor.NuovoTabSheet();
  if (!show(second)) editor.ChiudiTabSheet2();
}

std::vector<std::unique_ptr<QWidget>> InstallFreeGrid(TFrm1P1& m) {
  auto options = std::make_unique<TDlg1P3>();
  auto proposal = std::make_unique<TDlg2P3>();
  auto progress = std::make_unique<TFrm3P3>();
  progress->settingsPath = SettingsFolder() + "PAROLIX1.Ini";
  progress->Inizializza(progress->settingsPath);
  // "N.ro Schema": the group browser takes the chosen grid and loads it
  // into the editor, as a choice in its own list does.
  options->onCounterChange = [dlg = options.get()](int index) {
    TDlgApriGrSch* browser = DlgApriGrSch();
    // Only while a group is open in the browser (a single grid in the
    // editor leaves nothing to choose from).
    const auto& group = GroupState();
    if (!browser || !group.browsed || group.TotSche <= 0 || index < 0 || index >= browser->CBCtrTMR->count())
      return;
    browser->CBCtrTMR->setCurrentIndex(index);
    try {
      browser->CBCtrTMRChange(browser->CBCtrTMR);
    } catch (const SilentAbort&) {
      // A record that holds no grid was reported; the editor keeps its grid.
    }
    // The counter names the record shown, which the run starts from: a
    // record kept (Annulla to the question, a record refused) brings it back.
    const int shown = GetCaptionGridNumber() - 1;
    if (shown >= 0 && shown < dlg->CBCtrTMR->count()) dlg->CBCtrTMR->setCurrentIndex(shown);
  };
  progress->onNextGrid = [] { GS().EngineState = 13; };
  progress->onOpenErrorGroup = [] {
    if (TFrmSch* editor = FrmSch()) editor->CaricaPxGrSchDaFile(editor->InitialDir + kErrorGroupFile);
  };
  // The share in the caption is that of a run going on: a tick between
  // runs reads the counters of the last one.
  progress->onProgressPercent = [&m, p = progress.get()](int percent) {
    if (!p->Running()) return;
    m.SetMainCaption(Format("Frm1P1 - Parolix 1 (%d%s)", percent, "%"));
    SetApplicationTitle(QString::fromStdString(Format("(%d%s)Parolix1", percent, "%")));
  };
  progress->onClose = [&m] {
    m.SBDatiElab->setChecked(false);
    m.MIDatiElab->setChecked(false);
  };
  auto w = std::make_shared<FreeGridWindows>(FreeGridWindows{m, *options, *proposal, *progress});
  m.FreeGridCommand = [w] { MIElabSchemaLiberoClick(*w); };
  m.FreeGridDataWindows = [w] { return std::vector<QWidget*>{&w->progress}; };
  m.FreeGridNextGrid = [] { GS().EngineState = 13; };
  std::vector<std::unique_ptr<QWidget>> made;
  made.push_back(std::move(options));
  made.push_back(std::move(proposal));
  made.push_back(std::move(progress));
  return made;
}

}  // namespace px
