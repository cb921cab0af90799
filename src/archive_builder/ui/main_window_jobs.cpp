// TFrm1P4: the job commands of the "Esegui" menu and their common frame.
// Each command fills and shows its parameter dialog, checks the archive
// folders and runs its steps through RunJobStep; the steps' engines are
// called from main_window_engines.cpp.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <optional>
#include <vector>

#include "archive_builder/program4_checks.h"
#include "archive_builder/program4_state.h"
#include "archive_builder/schema1_job.h"
#include "archive_builder/ui/best_words2_dialog.h"
#include "archive_query/ui/word_search_commands.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/settings_file.h"
#include "grid/activity_log.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// Folder checks of the jobs: the kind letters and code letters each accepts.
bool PlainOrOwn(const std::string& folder, char axis, const char* suggestion) {
  return CheckArchiveFolder(folder, axis, "CNR", suggestion, "D");
}
bool Plain(const std::string& folder, char axis) {
  return CheckArchiveFolder(folder, axis, "NR", "[Disattiv. Parole troncate e Parole schema]", "D");
}
bool Truncated(const std::string& folder, char axis) {
  return CheckArchiveFolder(folder, axis, "NR", "[Attivare Parole troncate]", "G");
}
bool Own(const std::string& folder, char axis) {
  return CheckArchiveFolder(folder, axis, "C", "[Attivare Parole Schema]", "D");
}

void Tick(DirArchBox box, bool on) { DirArch().SetTicked(box, on); }

std::string Blank(const std::string& folder) { return " " + folder; }

// Files as they were, to be put back.
class FilesKept {
 public:
  explicit FilesKept(std::vector<std::string> paths) {
    for (auto& path : paths) {
      auto bytes = ReadWholeFile(path);
      files_.emplace_back(std::move(path), std::move(bytes));
    }
  }
  void Restore() const {
    for (const auto& [path, bytes] : files_)
      if (bytes)
        WriteFileAtomically(path, *bytes);
      else
        std::remove(path.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> files_;
};

// Schema 2 stopped after it began writing: what it changed, and what to do.
std::string Schema2StoppedText(bool namesOnly) {
  return std::string("\"Crea archivi per schema 2\" interrotta.\n\r") + "Sono stati riscritti " +
         (namesOnly ? "PxSche05.pxs, PxSche0B.pxs e PxSche0C.pxs;\n\r"
                    : "PxSche00.pxs, PxSche05.pxs, PxSche09.pxs,\n\rPxSche0B.pxs e PxSche0C.pxs, "
                      "e Parolix 1 è impostato\n\rsugli archivi dello schema;\n\r") +
         "gli archivi dello schema non sono completi\n\re Parolix 1 non li userà.\n\r"
         "Rimediato a quanto segnalato, eseguire di nuovo\n\r\"Crea archivi per schema 2\".";
}

}  // namespace

bool TFrm1P4::RunJobStep(const std::function<void()>& engine) {
  SetJobRunningCommands();
  AbilitaDatiElab();
  ++jobDepth_;
  GS().EngineState = 64;
  bool completed = true;
  auto finish = [this] {
    --jobDepth_;
    SetJobIdleCommands();
    if (jobDepth_ == 0 && closeAfterJob_) {
      closeAfterJob_ = false;
      QTimer::singleShot(0, this, [this] { close(); });
    }
  };
  try {
    engine();
  } catch (const SilentAbort&) {
    completed = false;
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return completed && !P4().FlgBreak;
}

void TFrm1P4::BeginJobCommand(int prog, QToolButton* button) {
  if (ProgValue(P4().Prog) != prog) ChiudiFormElabPrec();
  P4().Prog = ProgFromValue(prog);
  // A refusal or stop of an earlier job is not this job's.
  P4().FlgBreak = false;
  if (button) button->setChecked(true);
}

void TFrm1P4::ReleaseJobButton(QToolButton* button) {
  if (button) button->setChecked(false);
}

void TFrm1P4::JobNotAvailable(const std::string& jobName) {
  GS().EngineState = 0;
  P4().FlgBreak = true;
  ShowNotice("\"" + jobName + "\"\n\rnon è ancora disponibile in questa versione di Parolix 4.\n\r"
             "Nessun archivio è stato creato o modificato.");
}

bool TFrm1P4::GridSavedForJob(const std::string& gridName) {
  TFrmSch* editor = FrmSch();
  // Another grid in the editor: the job refuses it with its own message.
  if (!editor || editor->Caption() != gridName) return true;
  auto& g = GS();
  auto held = [&] {
    return GridFileHolds(FD().GridFolder + gridName, g.CurrentGrid, GridRows(), GridCols(),
                         BarsOf(g), g.VORI);
  };
  if (held()) return true;
  const int answer = AskSaveGridChanges(1);
  if (answer == mrYes && held()) return true;
  // The changes stay in the editor, still to be saved.
  editor->CtrlProgettoEAbil();
  if (answer == mrNo) {
    Beep();
    ShowNotice(GridNotSavedText(gridName));
  }
  return false;
}

// ---------------------------------------------------------------- schema 1

void TFrm1P4::MICreaArcSch1Click() {
  const auto& f = FD();
  BeginJobCommand(16, SBCreaArcSch1);
  Tick(DirArchBox::CBParTroncX, false);
  Tick(DirArchBox::CBParTroncY, false);
  P4().FlgBreak = false;
  TDlg5P4* d5 = Dlg5P4();
  TDlg6P4* d6 = Dlg6P4();
  d5->SetCaption("Dlg5P4-Crea Archivi per Schema 1 [1/7]");
  d5->Label1->SetCaption(f.AcrossArchiveFolder);
  d5->Label2->SetCaption(f.PerGridFolder);
  d5->Label3->setText("Vinc.Input...: Nessuno ");
  d5->Label4->setText("Vinc.Output.: Crea Archivi per Schema 1 [2/7]");
  d5->CBFlgVocCons->setChecked(false);
  d5->CBPassoPasso->setChecked(false);
  AppendActivityLog("Parolix 4 - .Crea Archivi per Schema 1");
  if (d5->exec() != QDialog::Accepted ||
      !PlainOrOwn(f.AcrossArchiveFolder, 'X', "[Disattiv. Parole troncate]") ||
      !PlainOrOwn(f.DownArchiveFolder, 'Y', "[Disattiv. Parole troncate]") ||
      !GridSavedForJob(kWorkGridFile)) {
    ReleaseJobButton(SBCreaArcSch1);
    return;
  }
  GridJobOptions o;
  o.VowelConsonant = d5->CBFlgVocCons->isChecked();
  o.StepByStep1 = d5->CBPassoPasso->isChecked();
  if (!RunJobStep([&] { RunSchema1FirstStep(o); })) {
    ReleaseJobButton(SBCreaArcSch1);
    return;
  }

  d6->SetCaption("Dlg6P4-Crea Archivi per Schema 1 [2/7]");
  d6->Label1->SetCaption(f.AcrossArchiveFolder);
  d6->Label2->SetCaption(f.PerGridFolder);
  d6->Label5->SetCaption(f.WorkFolder);
  d6->Label3->setText("Vinc.Input...: Crea Archivi per Schema 1 [1/7]");
  d6->Label4->setText("Vinc.Output.: Parolix 1");
  d6->CBPassoPasso->setChecked(false);
  d6->CBLetFis->setEnabled(true);
  d6->CBLetFis->setChecked(false);
  if (d6->exec() != QDialog::Accepted) {
    ReleaseJobButton(SBCreaArcSch1);
    return;
  }
  o.FixedLetters = d6->CBLetFis->isChecked();
  // Every later step goes step by step as the user chose in the dialog shown.
  o.StepByStep2 = o.StepByStepOther = d6->CBPassoPasso->isChecked();
  ChiudiFormElabPrec();
  if (TFrmSch* editor = FrmSch()) editor->SetCaption("PxSche00.pxs");
  if (o.FixedLetters) SaveGridText(f.GridFolder, "PxSche07.pxs", false, GS().VORI);
  // Steps 2 to 7, the index, "PxSche09.pxs", the keys of "PAROLIX1.Ini" and
  // the length flags of DS: each only when every step before succeeded.
  RunJobStep([&] { RunSchema1RemainingSteps(o); });
  Frm14P4()->BChiudi->setEnabled(true);
  SetJobIdleCommands();
  ReleaseJobButton(SBCreaArcSch1);
}

// ---------------------------------------------------------------- schema 2

void TFrm1P4::MICreaArcSch2Click() {
  const auto& f = FD();
  auto& g = GS();
  BeginJobCommand(21, SBCreaArcSch2);
  Tick(DirArchBox::CBParTroncX, true);
  Tick(DirArchBox::CBParTroncY, true);
  TDlg1P4* d = Dlg1P4();
  d->SetCaption("Dlg1P4-Crea Archivi per Schema 2");
  d->Label1->SetCaption(Blank(f.AcrossArchiveFolder));
  d->Label2->SetCaption(Blank(f.DownArchiveFolder));
  d->Label3->SetCaption(Blank(f.PerGridFolder));
  d->Label7->SetCaption(Blank(f.WorkFolder));
  d->Label4->setText("Vinc.Input....: Creare la Piazza del Cruciverba");
  d->Label5->setText("Vinc.Output.: Crea Archivi per Schema 1");
  d->Label6->setText(QString::fromStdString(Format("%s %d ", "Max Lung. Parole:", 35)));
  d->Label8->setText(QString::fromStdString(Format("%s %d ", "Max Gruppo FileI:", 30)));
  d->CBSoloNomiFile->setChecked(false);
  d->CBSoloNomiFileLMax->setChecked(false);
  d->CBFlgLetFis->setChecked(true);

  AppendActivityLog("Parolix 4 - .Crea Archivi per Schema 2");
  if (d->exec() != QDialog::Accepted) {
    ReleaseJobButton(SBCreaArcSch2);
    return;
  }
  const bool onlyNames = d->CBSoloNomiFile->isChecked();
  const bool onlyNamesMax = d->CBSoloNomiFileLMax->isChecked();
  const bool fixed = d->CBFlgLetFis->isChecked();
  if (!onlyNames && !onlyNamesMax &&
      (!Truncated(f.AcrossArchiveFolder, 'X') || !Truncated(f.DownArchiveFolder, 'Y'))) {
    ReleaseJobButton(SBCreaArcSch2);
    return;
  }
  // The grids written before the job's checks come back as they were when
  // it stops before it begins its work.
  const FilesKept kept({f.GridFolder + "PxSche0C.pxs", f.GridFolder + "PxSche07.pxs"});
  schema2Writing_ = false;
  if (TFrmSch* editor = FrmSch()) {
    editor->ChiudiTabSheet2();
    // The words are checked as the editor shows them, before "Salva" could
    // keep a word that makes the job refuse.
    bool wordsOk = true;
    if (fixed && editor->Caption() == kPiazzaGridFile)
      RunJobStep([&] { wordsOk = FixedWordsAreBaseWords(); });
    if (!wordsOk || !GridSavedForJob(kPiazzaGridFile)) {
      ReleaseJobButton(SBCreaArcSch2);
      return;
    }
    // The grid as the job reads it, "!" cells taken as "?": written once the
    // job starts from the saved grid.
    const TMatr2020 saved = g.CurrentGrid;
    TMatr2020 bangs = saved;
    editor->TrSostCar1ConCar2InSch('!', '?', g.CurrentGrid, bangs, 0);
    Pause(0.5);
    SaveGridText(f.GridFolder, "PxSche0C.pxs", false, g.VORI);
    g.CurrentGrid = saved;
    editor->VisualizzaSchema();
    if (fixed) SaveGridText(f.GridFolder, "PxSche07.pxs", false, g.VORI);
    // The sort marks the grid modified only when it changed the order: the
    // job then asks to save it, and the piazza keeps the order.
    if (d->CBOrdRigSchLunParDecr->isChecked()) editor->MIOrdRigSchLunParDecrClick();
  }
  bool ok = true;
  if (!fixed) CheckSpecialGridContent(g.CurrentGrid, ok, "PxSche0Z.pxs", "0Z");
  if (ok && RunJobStep([&] { BuildSchema2Archives(onlyNames, onlyNamesMax, fixed); }) &&
      g.EngineState == 64) {
    RunSchema3AfterSchema2(onlyNames || onlyNamesMax);
  } else if (!schema2Writing_) {
    kept.Restore();
  } else {
    Beep();
    ShowNotice(Schema2StoppedText(onlyNames || onlyNamesMax));
  }
  SetJobIdleCommands();
  ReleaseJobButton(SBCreaArcSch2);
}

void TFrm1P4::RunSchema3AfterSchema2(bool namesOnly) {
  const auto& f = FD();
  TFrm14P4* out = Frm14P4();
  out->StartJob();
  out->AddLine("Dlg1P4-Crea Archivi per Schema 2 [1/1]");
  Tick(DirArchBox::CBParTroncX, false);
  Tick(DirArchBox::CBParTroncY, false);
  Tick(DirArchBox::CBParSchX, true);
  Tick(DirArchBox::CBParSchY, true);
  if (TFrmSch* editor = FrmSch()) {
    // Caption and tab name the grid shown.
    editor->OpenGridFile(f.GridFolder, "PxSche00.pxs");
    editor->NomeSchema = "PxSche00.pxs";
    if (!editor->FlgOrdCres && !namesOnly) {
      AppendActivityLog("Parolix 4 - .Crea Archivi per Schema 3");
      out->AddLine("Frm1P4-Crea archivi per Schema 3 [1/1]");
      if (!RunJobStep([&] { BuildGridArchivesMethod3(); })) {
        out->BChiudi->setEnabled(true);
        return;
      }
    }
  }
  // A names-only run wrote the lists of file names and left no archives to
  // index: program 1's key stays False until a schema job makes them.
  if (!namesOnly) RebuildGridArchiveIndex();
  if (namesOnly || !P4().FlgBreak) out->EndJob();
  out->BChiudi->setEnabled(true);
}

// ---------------------------------------------------------------- schema 3

// Schema 3's row sort of the filled part. An order it changed is saved
// with the grid first, as the archives are built for the order of the saved
// grid: No takes the sort back, Cancel ends the job (false).
bool TFrm1P4::SortRowsForSchema3(TFrmSch& editor) {
  auto& g = GS();
  const TVetB20 before = g.VORI;
  const bool wasModified = editor.ActiveDocument().modified;
  editor.MIOrdRigSchLunParDecrClick();
  if (g.VORI == before) return true;
  const int answer = AskSaveGridChanges(1);
  if (answer == mrYes) return true;
  // No, and Annulla that ends the job: the grid as it was before the sort,
  // with its own mark.
  g.VORI = before;
  editor.RefillRowList();
  editor.MIAggiornaSchClick();
  if (wasModified) editor.CtrlProgettoEAbil();
  else editor.MarkActivePageUnmodified();
  return answer != mrCancel;
}

void TFrm1P4::MICreaArcSch3Click() {
  // Its button starts nothing the "Esegui" menu forbids.
  if (!Schema3Allowed()) {
    ReleaseJobButton(SBCreaArcSch3);
    return;
  }
  const auto& f = FD();
  auto& g = GS();
  BeginJobCommand(33, SBCreaArcSch3);
  Tick(DirArchBox::CBParTroncX, false);
  Tick(DirArchBox::CBParTroncY, false);
  Tick(DirArchBox::CBParSchX, false);
  Tick(DirArchBox::CBParSchY, true);
  g.EngineState = 48;
  if (TFrmSch* editor = FrmSch()) editor->TrDatiSchema(1, 0, g.VORI, g.VOR);
  AppendActivityLog("Parolix 4 - .Crea Archivi per Schema 3");
  TDlg4P4* d = Dlg4P4();
  d->Prepare({"Dlg4P4-Crea Archivi per Schema 3", "Perc.FileI", f.AcrossArchiveFolder, "Perc.FileO",
              f.DownArchiveFolder, "Vinc.Input..: Righe Schema non Ordinate",
              "Vinc.Output.: Crea Archivi per Schema 1"});
  d->CBOrdRigSchLunParDecr->setChecked(false);
  if (d->exec() == QDialog::Accepted && Plain(f.AcrossArchiveFolder, 'X') &&
      Own(f.DownArchiveFolder, 'Y')) {
    TFrmSch* editor = FrmSch();
    if (!GridSavedForJob(kWorkGridFile) ||
        (editor && editor->Caption() == "PxSche00.pxs" && d->CBOrdRigSchLunParDecr->isChecked() &&
         !SortRowsForSchema3(*editor))) {
      MIEsegui->menuAction()->setEnabled(true);
      SetJobIdleCommands();
      ReleaseJobButton(SBCreaArcSch3);
      return;
    }
    const bool acrossOwn = DirArch().Ticked(DirArchBox::CBParSchX);
    if (RunJobStep([&] {
          BuildGridArchivesMethod3();
          if (!acrossOwn) BuildGridArchivesMethod3Across();
        })) {
      TFrm14P4* out = Frm14P4();
      out->StartJob();
      out->AddLine("Dlg4P4-Crea Archivi per Schema 3 [1/1]");
      RebuildGridArchiveIndex();
      if (!P4().FlgBreak) {
        out->EndJob();
        Tick(DirArchBox::CBParSchX, true);
        CopyGridFile("PxSche00.pxs", "PxSche09.pxs");
        WriteGridArchiveKeys(SettingsFolder() + "PAROLIX1.Ini");
        ClearLengthFlagsFile();
      }
      out->BChiudi->setEnabled(true);
    }
  }
  MIEsegui->menuAction()->setEnabled(true);
  SetJobIdleCommands();
  ReleaseJobButton(SBCreaArcSch3);
}

// ---------------------------------------------------------------- truncated words

void TFrm1P4::MICreaArcParTroncClick() {
  const auto& f = FD();
  BeginJobCommand(22, nullptr);
  Tick(DirArchBox::CBParTroncX, false);
  Tick(DirArchBox::CBParTroncY, true);
  Tick(DirArchBox::CBParSchX, false);
  Tick(DirArchBox::CBParSchY, false);
  TDlg2P4* d = Dlg2P4();
  PrepareTruncatedWordsJob();
  if (d->exec() != QDialog::Accepted || !Plain(f.AcrossArchiveFolder, 'X') || !Truncated(f.DownArchiveFolder, 'Y') ||
      !CheckInvertedWordsSetting(DirArch().Ticked(DirArchBox::CBParInvX),
                                 DirArch().Ticked(DirArchBox::CBParInvY)) ||
      !CheckArchiveFolderNumbers(f.AcrossArchiveFolder, f.DownArchiveFolder))
    return;
  RunJobStep([&] {
    MIDatiElab->setChecked(false);
    SBDatiElab->setChecked(false);
    MIDatiElabClick();
    BuildTruncatedWordArchives();
  });
}

void TFrm1P4::PrepareTruncatedWordsJob() {
  const auto& f = FD();
  TDlg2P4* d = Dlg2P4();
  d->SetCaption("Dlg2P4-Crea Archivi Parole Troncate");
  d->Label1->SetCaption(Blank(f.AcrossArchiveFolder));
  d->Label2->SetCaption(Blank(f.DownArchiveFolder));
  AppendActivityLog("Parolix 4 - .Crea Archivi Parole Troncate");
}

// ---------------------------------------------------------------- index

void TFrm1P4::MICreaIndArcSchClick() {
  const auto& f = FD();
  auto& g = GS();
  BeginJobCommand(10, nullptr);
  P4().FlgBreak = false;
  // The index is of the grid's own archives: both folders the grid's, as
  // the job requires, so that the command works where a message names it.
  Tick(DirArchBox::CBParTroncX, false);
  Tick(DirArchBox::CBParTroncY, false);
  Tick(DirArchBox::CBParSchX, true);
  Tick(DirArchBox::CBParSchY, true);
  TDlg3P4* d3 = Dlg3P4();
  d3->Prepare(g.GridExtent.RigMax);
  d3->SetCaption("Dlg3P4-Crea Indice Archivi per Schema [1/2]");
  d3->Label1->SetCaption(f.AcrossArchiveFolder);
  d3->Label2->SetCaption(f.DownArchiveFolder);
  d3->Label3->setText("Vinc.Input..: Crea Archivi per Schema 1,2,3");
  d3->Label4->setText("Vinc.Output.: Px931214");
  if (d3->exec() != QDialog::Accepted || !Own(f.AcrossArchiveFolder, 'X') ||
      !Own(f.DownArchiveFolder, 'Y') || !GridSavedForJob(kWorkGridFile))
    return;
  g.GridExtent.RigParzMin = Byte(d3->ChosenRow());
  if (!RunJobStep([&] { BuildArchiveIndexStep1(); })) return;
  TDlg4P4* d4 = Dlg4P4();
  d4->Prepare(IndexStep2Texts());
  if (d4->exec() != QDialog::Accepted) return;
  ChiudiFormElabPrec();
  P4().Prog = TProg::Px931214_;
  RunJobStep([&] { BuildArchiveIndexStep2(d4->CBPassoPasso->isChecked()); });
}

StepDialogTexts TFrm1P4::IndexStep2Texts() {
  const auto& f = FD();
  return {"Dlg4P4-Crea Indice Archivi per Schema [2/2]", "Perc.FileI", f.PerGridFolder,
          "Perc.FileO", f.PerGridFolder, "Vinc.Input...: Px931003",
          "Vinc.Output.: Elabora schema fisso"};
}

void TFrm1P4::RebuildGridArchiveIndex() {
  P4().FlgBreak = false;
  GS().GridExtent.RigParzMin = 1;
  RunJobStep([&] { RunIndexRebuild(); });
}

// ---------------------------------------------------------------- best words

void TFrm1P4::MICercaParMigl2Click() {
  const auto& f = FD();
  BeginJobCommand(18, nullptr);
  TDlg0P4* d = Dlg0P4();
  d->CBPercParMigl->setCurrentText("30");
  d->SetCaption("Dlg0P4-Cerca Parole Migliori 2");
  d->Label1->SetCaption(f.DownArchiveFolder);
  d->Label2->SetCaption(f.PerGridFolder);
  d->Label3->setText("Vinc.Input..: Nessuno ");
  d->Label4->setText("Vinc.Output.: Crea Archivi per Schema 1");
  if (d->exec() != QDialog::Accepted ||
      !PlainOrOwn(f.DownArchiveFolder, 'Y', "[Disattiv. Parole troncate e Parole schema]"))
    return;
  const double percentage = d->Percentage();
  RunJobStep([&] { SearchBestWords2(percentage); });
}

void TFrm1P4::MICercaParX1DefClick() {
  if (!WordSearchAllowed()) {
    ReleaseJobButton(SBCercaParX1Def);
    return;
  }
  // The truncated words and the grid's own archives; "Parole Invertite" stays.
  for (DirArchBox box : {DirArchBox::CBParTroncX, DirArchBox::CBParSchX, DirArchBox::CBParTroncY,
                         DirArchBox::CBParSchY})
    Tick(box, false);
  // The command, its dialog TDlg7P4 and the search are the word searches' own.
  if (WordSearch) px::MICercaParX1DefClick(*WordSearch);
  ReleaseJobButton(SBCercaParX1Def);
}

}  // namespace px
