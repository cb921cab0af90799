// TFrm1P4: the engines of the truncated-word archives, of schema 2 (the
// piazza grid) and of schema 3, with the grid files, questions and messages
// around them. The engines run through the job frame of grid_job_frame.h.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

#include "archive_builder/grid_job_view_texts.h"
#include "archive_builder/program4_checks.h"
#include "archive_builder/program4_state.h"
#include "archive_builder/schema2_archives.h"
#include "archive_builder/schema3_archives.h"
#include "archive_builder/truncated_word_archives.h"
#include "archive_builder/ui/grid_job_frame.h"
#include "archive_builder/ui/job_dialog.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_query/control_files.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/ui/word_check_frame.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/inserted_letters.h"
#include "grid/job_errors.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

void ShowTruncatedProgress(const TruncatedProgress& p, bool sound) {
  TFrm2P4* v = Frm2P4();
  if (!v) return;
  if (sound) Beep();
  auto set = [](QLabel* l, const std::string& t) { l->setText(QString::fromStdString(t)); };
  v->LRigaMask->SetCaption(p.MaskLine);
  v->LNomeFileI->SetCaption(p.Input);
  v->LNomeFileO->SetCaption(p.Output);
  set(v->LLRecLO, Format("%2d", p.Length));
  v->ProgressBar1->setValue(p.Percent);
  if (p.Deleting) return;
  set(v->LLRecLI, Format("%2d", p.SourceLength));
  set(v->LPosRecI, Format("%2d", p.CutFront));
  set(v->LPosSortI, Format("%2d", p.InputSort));
  set(v->LPosSortO, Format("%2d", p.OutputSort));
  // Counts with their thousands grouped ("396.899").
  auto count = [](int64_t n) { return Format("%6s", Thousands(n).c_str()); };
  set(v->LCtrR, Thousands(p.Read));
  set(v->LTotCtrR, count(p.TotalRead));
  set(v->LCtrW, count(p.Written));
  set(v->LTotCtrW, count(p.TotalWritten));
  set(v->LCtrS, count(p.Discarded));
  set(v->LDimFileO, count((p.Length * p.Written + 512) / 1024) + " KB");
  set(v->LTotDimFileScr, count((p.TotalBytes + 512) / 1024) + " KB");
}

// The truncated folders' words changed since their archives were made: the
// longest changed length up to the grid's larger side, or 0.
int ChangedTruncatedLength() {
  const std::string path = FD().AcrossArchiveFolder + kLengthFlagsFile;
  if (!FileExistsAnyCase(path)) return 0;
  const LengthFlags flags = ReadLengthFlags(FindFileAnyCase(path));
  const int n = std::max<int>(GS().GridExtent.RigMax, GS().GridExtent.ColMax);
  for (int k = std::min(n, 35); k >= 1; --k)
    if (flags[size_t(k - 1)] == 1) return k;
  return 0;
}

std::string Schema2WordsMissingText() {
  return "Con \"FlgLetFis\" le parole dello schema, caselle \"?\"\n\r"
         "comprese, devono essere negli archivi base:\n\r"
         "correggere lo schema, oppure eseguire di nuovo\n\r"
         "\"Crea archivi per schema 2\" senza \"FlgLetFis\"\n\r"
         "(le lettere dello schema non saranno mantenute).\n\r"
         "\"Crea archivi per schema 2\" non eseguita:\n\r"
         "nessun file è stato modificato.";
}

// The base-word folder of a truncated folder: the same kind and digit with
// the code letter "D", made from the archive code.
std::string BaseFolderOf(const std::string& kind, const std::string& code) {
  return ArchiveFolderOf(kind, "D" + (code.size() > 1 ? code.substr(1) : std::string("1")));
}

}  // namespace

void TFrm1P4::BuildTruncatedWordArchives() {
  TDlg2P4* d = Dlg2P4();
  TruncatedJobOptions o;
  o.MaxGridSize = d ? d->MaxGridSize() : 24;
  if (d) o.MaskLines = d->MaskLines();
  o.PosSortMax = PosSortMax();
  const bool sound = d && d->RBSoundOn->isChecked();
  if (TFrm2P4* v = Frm2P4()) v->setWindowTitle("Frm2P4-Crea Archivi Parole Troncate");
  QElapsedTimer clock;
  clock.start();
  auto view = [&](const TruncatedProgress& p) {
    // The view follows at most ten times a second (every archive when it beeps).
    if (!sound && clock.elapsed() < 100 && p.Percent < 100) return;
    clock.restart();
    ShowTruncatedProgress(p, sound);
  };
  RunGridArchiveStep({}, [&](GridJobContext& ctx) { return px::BuildTruncatedWordArchives(ctx, o, view); });
  // The grid is checked against the new archives; the end is announced in
  // any case.
  DirArch().SetTicked(DirArchBox::CBParTroncY, false);
  try {
    Editor().MICtrlSchemaClick();
  } catch (const SilentAbort&) {
  }
  DirArch().SetTicked(DirArchBox::CBParTroncY, true);
  Timer1->start();
  ShowNotice("\"Crea Archivi Parole Troncate\" terminata.");
  Timer1->stop();
  Beep();
}

bool TFrm1P4::FixedWordsAreBaseWords() {
  auto& g = GS();
  auto& fd = FD();
  const std::string keptX = fd.AcrossArchiveFolder, keptY = fd.DownArchiveFolder;
  fd.AcrossArchiveFolder = BaseFolderOf(fd.ArchiveKindX, fd.ArchiveCodeX);
  fd.DownArchiveFolder = BaseFolderOf(fd.ArchiveKindY, fd.ArchiveCodeY);
  struct Restore {
    std::string x, y;
    ~Restore() {
      FD().AcrossArchiveFolder = x;
      FD().DownArchiveFolder = y;
    }
  } restore{keptX, keptY};
  RunShowingJobErrors([&] {
    RunWordCheck(nullptr, [&](WordCheckJob& job) {
      CheckGridWords(WordCheck().GridCheck, false, g.CurrentGrid, false, true, job);
    });
  });
  if (WordCheck().GridWordsOk) return true;
  // The check has named the word; nothing is written.
  g.EngineState = 0;
  Beep();
  ShowNotice(Schema2WordsMissingText());
  return false;
}

void TFrm1P4::BuildSchema2Archives(bool onlyNames, bool onlyNamesMaxLength, bool fixedLetters) {
  auto& g = GS();
  const auto& f = FD();
  g.EngineState = 64;
  if (Editor().Caption() != kPiazzaGridFile) {
    ShowGridToProcessNotProcessable(Editor().Caption(), kPiazzaGridFile);
    throw SilentAbort();
  }
  // Truncated archives older than the base words are brought up to date
  // first, inside this job: a Cancel of their dialog stops schema 2.
  if (const int k = ChangedTruncatedLength()) {
    Beep();
    ShowNotice(Format("Sono state inserite/cancellate delle Parole\n\rnegli archivi base. Verrà ora "
                      "eseguito\n\r\"Crea Archivi Parole Troncate\" per\n\rallineare l'Archivio delle "
                      "Parole Troncate.\n\rLungh. Parole Troncate: da 1 a %d",
                      k));
    TDlg2P4* d = Dlg2P4();
    d->EMaxScheLXL->setCurrentIndex(std::max(0, k - 3));
    d->AdattaRigMemo1AMaxSch();
    // The truncated job reads the base words of folder X and writes into
    // folder Y; schema 2 reads folder X's truncated words again after it.
    DirArch().SetTicked(DirArchBox::CBParTroncX, false);
    PrepareTruncatedWordsJob();
    if (d->exec() != QDialog::Accepted) {
      DirArch().SetTicked(DirArchBox::CBParTroncX, true);
      g.EngineState = 0;
      P4().FlgBreak = true;
      return;
    }
    ChiudiFormElabPrec();
    P4().Prog = TProg(22);
    MIDatiElabClick();
    P4().FlgBreak = false;
    BuildTruncatedWordArchives();
    DirArch().SetTicked(DirArchBox::CBParTroncX, true);
    ChiudiFormElabPrec();
    P4().Prog = TProg(21);
    // Only a stop of the truncated job itself ends schema 2 here: its
    // closing grid check reads the piazza's words with their free cells and
    // refuses them, which says nothing of the archives schema 2 reads.
    if (P4().FlgBreak) return;
    g.EngineState = 64;
  }
  if (TFrm3P4* v = Frm3P4()) {
    v->LBNomeFileI->clear();
    v->setWindowTitle("Frm3P4-Crea Archivi per Schema 2");
    v->SetLabels(Schema2CounterStartTexts());
  }

  // Program 1's free-grid job keeps its grid only while the black cells
  // agree: its key changes with the grids, once every check has passed.
  TMatr2020 reference{};
  bool otherFreeGrid = true;
  {
    const KeepGridInWork keep;
    TVetB20 keys{}, order{};
    TMatr2020 bars{};
    if (FileExistsAnyCase(f.GridFolder + "PxSche0B.pxs")) {
      LoadGridText(f.GridFolder, "PxSche0B.pxs", reference, keys, order, bars, {});
      CheckSameBlackCells(reference, g.CurrentGrid, otherFreeGrid, 0, "PxSche0B.pxs");
    }
  }
  if (fixedLetters) {
    {
      const KeepGridInWork keep;
      TVetB20 keys{}, order{};
      TMatr2020 bars{};
      reference = {};
      LoadGridText(f.GridFolder, kFixedLettersGridFile, reference, keys, order, bars, {});
    }
    bool differ = false;
    CheckSameBlackCells(reference, g.CurrentGrid, differ, 1, kFixedLettersGridFile);
    if (differ) {
      LoadGridText(f.GridFolder, kFixedLettersGridFile, g.CurrentGrid, g.VORI, g.VOR, g.Bars,
                   {.storeInTab = true});
      Editor().SetCaption(kFixedLettersGridFile);
      Editor().TrDatiSchema(0, 1, g.VORI, g.VOR);
      Editor().VisualizzaSchema();
      g.EngineState = 0;
      return;
    }
    // The grid's words were found among the base words before the job began
    // (FixedWordsAreBaseWords).
    CheckGrid00Against07(reference, g.CurrentGrid);
  }

  // The grid files of the job: the piazza with its free cells black, as
  // program 1 fills it.
  const bool unsaved = Editor().UserGridModified();
  if (!UserGridChangesSettled(1)) {
    g.EngineState = 0;
    return;
  }
  Schema2Options o;
  o.OnlyNames = onlyNames;
  o.OnlyNamesLongest = onlyNamesMaxLength;
  o.FixedLetters = fixedLetters;
  o.Reference = reference;
  o.Inserted = &InsertedLetterTable();
  // The truncated archives the run reads are there, before it writes.
  RunGridArchiveStep({}, [&](GridJobContext& ctx) { return CheckSchema2Inputs(ctx, o); });
  // From here the job writes: a stop leaves its grids and keys as the new
  // piazza's, and its archives to be made again.
  schema2Writing_ = true;
  if (otherFreeGrid) WriteIniValueAt(SettingsFolder() + "PAROLIX1.Ini", "SchElabSchLib", "Nessuno");
  // The piazza's record, beside "PxSche0C.pxs" from the same file: the free
  // grid then runs after this job alone, with no fill in between.
  if (!CopyPiazzaGrid()) {
    g.EngineState = 0;
    return;
  }
  LoadGridText(f.GridFolder, kPiazzaGridFile, g.CurrentGrid, g.VORI, g.VOR, g.Bars, {});
  Editor().SetCaption(kPiazzaGridFile);
  const TMatr2020 piazza = g.CurrentGrid;
  for (int r = 1; r <= g.GridExtent.RigMax; ++r)
    for (int c = 1; c <= g.GridExtent.ColMax; ++c)
      if (g.CurrentGrid[r][c] == '!' || g.CurrentGrid[r][c] == '?') g.CurrentGrid[r][c] = kBlack;
  SaveGridText(f.GridFolder, "PxSche05.pxs", false, g.VORI);
  if (!onlyNames && !onlyNamesMaxLength) {
    // "PxSche09.pxs" names the new grid before its archives are made.
    MarkGridArchivesChanging(SettingsFolder() + "PAROLIX1.Ini");
    SaveGridText(f.GridFolder, kWorkGridFile, false, g.VORI);
    CopyGridFile("PxSche05.pxs", kBuiltGridFile);
    SettingsFile ini("PAROLIX1.Ini");
    if (ini.Loaded()) {
      ini.SetValue("CBParSchX", "1");
      ini.SetValue("CBParSchY", "1");
      ini.SetValue("RBTipoElab1", "1");
      ini.SetValue("RBTipoElab3", "0");
      ini.Save();
    }
  }
  g.CurrentGrid = piazza;
  if (Editor().IsVisible()) {
    Editor().TrDatiSchema(1, 0, g.VORI, g.VOR);
    Editor().VisualizzaSchema();
  }

  AbilitaDatiElab();
  struct Finally {
    bool unsaved;
    ~Finally() {
      Beep();
      if (unsaved) SaveGridText(FD().GridFolder, kFixedLettersGridFile, false, GS().VORI);
    }
  } finally{unsaved};
  RunGridArchiveStep({}, [&](GridJobContext& ctx) {
    ctx.EditorCaption = kPiazzaGridFile;
    return px::BuildSchema2Archives(ctx, o);
  });
}

void TFrm1P4::BuildGridArchivesMethod3() {
  Schema3Options o;
  o.OwnAcross = DirArch().Ticked(DirArchBox::CBParSchX);
  o.Inserted = &InsertedLetterTable();
  RunGridArchiveStep({}, [&](GridJobContext& ctx) { return px::BuildSchema3DownArchives(ctx, o); });
  Beep();
}

void TFrm1P4::BuildGridArchivesMethod3Across() {
  Schema3Options o;
  o.Inserted = &InsertedLetterTable();
  RunGridArchiveStep({}, [&](GridJobContext& ctx) { return px::BuildSchema3AcrossArchives(ctx, o); });
  Beep();
}

}  // namespace px
