// TFrm1P2: the archive search by letter pattern ("C&erca Parole in
// Archivio") and solving a puzzle on screen ("Ri&solvi schema").
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

#include "archive_query/archive_open.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/own_archives_record.h"
#include "definitions/letter_pattern_search.h"
#include "definitions/program2_state.h"
#include "definitions/ui/pattern_dialogs.h"
#include "definitions/ui/pattern_result_window.h"
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/solve_window.h"
#include "grid/activity_log.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/slot_patterns.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// The grid's own archives must be the open grid's, whole and made from the
// base archives in place: folder DS says. Archives of an older version were
// built for "PxSche09.pxs", which shows in the editor for a moment (the
// shared message names a mismatch); the editor's cell stays where it was.
// nullopt: refused, the message shown; false: another grid's, "PxSche09.pxs"
// to show beside.
std::optional<bool> GridMatchesItsArchives(TFrmSch& editor) {
  const OwnArchivesAnswer built = AskOwnArchivesOfGridInWork(editor.Caption(), true, false);
  if (!built.FromGrid09) {
    if (built.Whole()) return true;
    Beep();
    ShowNotice(built.Text);
    return std::nullopt;
  }
  int row, col;
  editor.SelectedCell(row, col);
  std::optional<bool> match;
  try {
    match = !Grid09BlackCellsDiffer(true, 1);
  } catch (const SilentAbort&) {
  }
  editor.SelectCell(row, col);
  if (match && *match && !built.Whole()) {
    Beep();
    ShowNotice(built.Text);
    return std::nullopt;
  }
  return match;
}

// The grid the archives were made for, in the editor's other tab, so that
// the user sees which grid to search.
void ShowGridOfItsArchives(TFrmSch& editor) {
  if (editor.PageControl1->isTabVisible(0) && editor.PageControl1->isTabVisible(1)) return;
  editor.NuovoTabSheet();
  auto& g = GS();
  try {
    LoadGridText(JobGridFolder(FD().GridFolder, "PxSche09.pxs"), "PxSche09.pxs", g.CurrentGrid, g.VORI, g.VOR, g.Bars,
                 {.storeInTab = true, .foldFolder = true});
  } catch (const SilentAbort&) {
    return;
  }
  editor.SetCaption("PxSche09.pxs");
  editor.SetActiveTabCaption("PxSche09.pxs");
  editor.TrDatiSchema(0, 1, g.VORI, g.VOR);
  editor.VisualizzaSchema();
}

bool GridOwnArchivesAcross() {
  std::string code = FD().ArchiveCodeX;
  for (char& ch : code) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return code == "DS";
}

}  // namespace

void TFrm1P2::MICercaParoleInArchivioClick() {
  TDlg2P2* dlg = Dlg2P2;
  TFrm6P2* res = Frm6P2;
  TFrmSch* editor = FrmSch();
  if (!dlg || !res) return;
  dlg->Panel25->setText(QString::fromStdString(FD().AcrossArchiveFolder));
  AppendActivityLog("Parolix 2 - .Cerca Parole in Archivio");
  const bool own = GridOwnArchivesAcross();
  GridWordArchive word;
  if (!own) {
    BeginJob(TProg::Px921101_);
    dlg->SetLengthsEnabled(true);
    if (editor && editor->isVisible()) {
      int row, col;
      editor->SelectedCell(row, col);
      dlg->PresetFromGrid(editor->TypingAcross(), row, col);
    }
    if (dlg->exec() != QDialog::Accepted) return;
  } else {
    if (!Dlg4P2 || !editor) return;
    // The search is on the user's grid, in the first tab: the word's place
    // is taken from it, and it is the grid checked against the archives.
    if (!editor->ChiudiTabSheet2()) return;
    std::vector<int> rows;
    for (int k = 1; k <= GridRows(); ++k) rows.push_back(GS().VOR[size_t(k)]);
    int row, col;
    editor->SelectedCell(row, col);
    Dlg4P2->Fill(rows, GridCols(), row, col);
    if (Dlg4P2->exec() != QDialog::Accepted) return;
    const bool across = Dlg4P2->Across();
    word = GridWordArchiveOf(across, Dlg4P2->Row(), Dlg4P2->Col());
    if (word.length == 0) {
      Beep();
      ShowNotice("Casella nera: nessuna parola da cercare.");
      return;
    }
    dlg->PresetFromGrid(across, Dlg4P2->Row(), Dlg4P2->Col());
    BeginJob(TProg::Px921101_);
    SBDatiElab->setEnabled(true);
    MIDatiElab->setEnabled(true);
    dlg->SetLengthsEnabled(false);
    if (dlg->exec() != QDialog::Accepted) return;
    const std::optional<bool> match = GridMatchesItsArchives(*editor);
    if (!match) return;
    if (!*match) {
      ShowGridOfItsArchives(*editor);
      return;
    }
  }
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  SBDatiElab->setChecked(true);
  MIDatiElab->setChecked(true);
  res->ArchiveCode = FD().ArchiveCodeX;
  res->show();
  res->raise();
  DisableCommands();
  res->BeginSearch();

  PatternSearchJob job;
  job.pattern = dlg->Pattern();
  job.minLength = dlg->MinLength();
  job.maxLength = dlg->MaxLength();
  job.folder = FD().AcrossArchiveFolder;
  if (own) job.gridWord = &word;
  job.stop = [res] {
    PumpMessages();
    return res->FlgInterrompi;
  };
  job.found = [res](const std::string& w) { res->AddWord(w); };
  job.progress = [res](int64_t read, int64_t found) { res->ShowCounters(read, found, true); };
  const PatternSearchResult r = SearchArchiveByPattern(job);
  res->EndSearch(r.read, r.found);
  Abilita();
  if (!r.error.empty()) ShowErrorBox(r.error);
}

void TFrm1P2::MIRisolviSchemaClick() {
  TFrmSch* editor = FrmSch();
  const std::string caption = editor ? editor->Caption() : std::string();
  if (caption.rfind("PxR", 0) != 0) {
    ShowGridToProcessNotProcessable(caption, "PxR*.*");
    return;
  }
  LockGridToSolve();
  if (!Frm8P2 || !Frm8P2->LeggiDefOrizVert(caption)) return;
  DisableCommands();
  AppendActivityLog("Parolix 2 - .Risolvi Schema");
}

}  // namespace px
