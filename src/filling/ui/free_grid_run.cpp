#include "filling/ui/free_grid_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>

#include "archive_query/archive_open.h"
#include "filling/free_grid_black_cells.h"
#include "filling/free_grid_engine.h"
#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/free_grid_proposal_dialog.h"
#include "grid/black_cell_circuit.h"
#include "grid/duplicate_words.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/file_errors.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/job_errors.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A special grid of the grid folder, loaded with the grid in work kept; false
// when the file does not exist.
bool LoadSpecialGrid(const char* name, TMatr2020& grid) {
  if (!FileExistsAnyCase(FD().GridFolder + name)) return false;
  KeepGridInWork keep;
  TVetB20 keys{}, order{};
  TMatr2020 bars{};
  LoadGridText(FD().GridFolder, name, grid, keys, order, bars, GridLoadOptions{});
  return true;
}

// The black cells of "PxSche05.pxs" go into the cells that hold neither a
// letter nor black.
void ImposeBlackCells(const TMatr2020& b, bool have) {
  if (!have) return;
  auto& g = GS();
  bool changed = false;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      Byte& cell = g.CurrentGrid[r][c];
      if (b[r][c] == kBlack && cell != kBlack && !IsCodeLetter(char(cell))) {
        cell = kBlack;
        changed = true;
      }
    }
  if (changed) Editor().CtrlProgettoEAbil();
}

// A fixed letter that contradicts the grid's letter: the grid keeps its own.
void FixedLetterConflict(int row, int col, char letter) {
  ShowCharMustBeReplaced(row, col, letter, "PxSche07.pxs", '?');
}

class FreeGridCommand {
 public:
  FreeGridCommand(const FreeGridCommandLinks& l, bool flgLetFis) : l_(l), flgLetFis_(flgLetFis) {}

  FreeGridCommandResult Run() {
    auto& g = GS();
    g.EngineState = 64;
    if (l_.FlgBreak) *l_.FlgBreak = false;
    if (!Checks()) {
      g.EngineState = 0;
      l_.Options->SetRefusal("");
      return result_;
    }
    result_.Ran = true;
    l_.Progress->SetRunning(true);
    // A run that makes nothing leaves the grid as the user drew it, not
    // with the black cells the run imposed on it.
    const TMatr2020 drawn = g.CurrentGrid;
    const std::string caption = Editor().Caption();
    struct Restore {
      FreeGridCommand& run;
      const TMatr2020& drawn;
      const std::string& caption;
      ~Restore() {
        if (run.groupsMade_ || Editor().Caption() != caption) return;
        GS().CurrentGrid = drawn;
        Editor().VisualizzaSchema();
      }
    } restore{*this, drawn, caption};
    try {
      Body();
    } catch (const SilentAbort&) {
    } catch (const JobError& e) {
      g.EngineState = 0;
      jobError_ = e;
    } catch (const EInOutError& e) {
      g.EngineState = 0;
      error_ = e.text + ": " + e.path;
    }
    End();
    return result_;
  }

 private:
  // The grid's black cells against the special grids; on a mismatch the
  // message names the file and the editor shows the special grids.
  bool Checks() {
    bool mismatch = false;
    TMatr2020 a{};
    if (LoadSpecialGrid("PxSche0C.pxs", a) && LoadSpecialGrid("PxSche0B.pxs", b_)) {
      CheckSameBlackCells(a, b_, mismatch, 1, "PxSche0B.pxs");
      if (mismatch) {
        if (l_.ShowSpecialGrids) l_.ShowSpecialGrids("PxSche0B.pxs", "PxSche07.pxs");
        return false;
      }
    }
    have05_ = LoadSpecialGrid("PxSche05.pxs", b_);
    if (have05_) {
      CheckSameBlackCells(FreeCellsAsBlack(GS().CurrentGrid), b_, mismatch, 1, "PxSche05.pxs");
      if (mismatch) {
        if (l_.ShowSpecialGrids) l_.ShowSpecialGrids("", "PxSche05.pxs");
        return false;
      }
    }
    return true;
  }

  void Body() {
    auto& g = GS();
    const auto& f = FD();
    ImposeBlackCells(b_, have05_);
    Editor().VisualizzaSchema();
    const std::string caption = Editor().Caption();
    const int mode = caption == "PxSche00.pxs" ? 3 : caption.rfind("PxGrSchI", 0) == 0 ? 2 : 0;
    l_.Progress->Inizializza2();
    ReadArchiveIndexState(f.AcrossArchiveFolder, "PxVetFFO.Dat", 1);
    if (g.EngineState == 0) return;

    FreeGridJob job;
    job.Folders = {f.AcrossArchiveFolder, f.DownArchiveFolder, f.PerGridFolder, f.WorkFolder};
    if (flgLetFis_) {
      job.Options.FlgLetFis = true;
      TMatr2020 fixed{};
      if (!LoadSpecialGrid("PxSche07.pxs", fixed))
        LoadGridText(f.GridFolder, "PxSche07.pxs", fixed, keys_, order_, bars_, GridLoadOptions{});
      // Only its "+" cells are open: they must be the grid's open cells,
      // while its letters may sit where the grid in work is black.
      TMatr2020 shape = fixed;
      for (auto& row : shape)
        for (Byte& cell : row)
          if (cell != '+') cell = kBlack;
      bool mismatch = false;
      CheckSameBlackCells(g.CurrentGrid, shape, mismatch, 1, "PxSche07.pxs");
      if (mismatch) AbortEngine();
      job.Options.FixedLetters = fixed;
    }
    startNumber_ = std::max(1, ParseCounterNumber(l_.Options->CBCtrTMR->currentText().toStdString()));
    collect_ = l_.Options->RBGrSche->isChecked();
    if (mode == 0) {  // nothing to process: the group files of an earlier run stay
      groupsMade_ = true;  // and nothing more is said than this
      if (!collect_) ShowNotice("Nessuno schema elaborato");
      return;
    }
    job.Options.Collect = collect_;
    job.Options.AttemptsPerGrid = l_.Progress->SETotScheGen->value();
    job.Options.ResultsWanted = l_.Progress->SENumSchRisMax->value();
    job.Options.SaveErrorGrids = l_.Options->CBSalvaSchParErr->isChecked();
    job.Options.MinDuplicateLength = ReadMinDuplicateLength();
    job.Seed = l_.Seed ? l_.Seed
                       : uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    job.State = &state_;
    Sinks(job.Sinks);
    if (mode == 2) GroupRun(job);
    else SingleRun(job);
    CloseGroups();
    // A partial word without candidates or a file error ended the run; one
    // that made no attempt has nothing to show.
    if (aborted_ || !groupsMade_) return;
    if (collect_) {
      // An output group that collected nothing is reported as the empty
      // file it is, and the run ends there.
      if (l_.OpenOutputGroup) l_.OpenOutputGroup();
    } else if (result_.Results == 0) {
      ShowNotice("Nessuno schema elaborato");
    }
    if (result_.Accepted) {
      RestoreApplication();
      ShowEditor();
      Beep();
      if (ShowMessage(MsgKind::Notice, "Informazione", "Salva schema elaborato!", MsgButtons::YesNo) == mrYes &&
          l_.SaveAs)
        l_.SaveAs();
    }
  }

  void SingleRun(const FreeGridJob& job) {
    l_.Progress->LCtrTMR->setText("1/1");
    l_.Progress->LNumSchRisErr->setText(Q(Format("%4d", 0)));
    l_.Progress->LNumSchRis->setText(Q(Format("%4d", 0)));
    l_.Progress->BScheSuc->setEnabled(false);
    groupRecord_ = groupCount_ = 1;
    startNumber_ = 1;
    FreeGridEngine engine(job);
    FreeGridInput in{GS().CurrentGrid, GS().GridExtent};
    ShowOutcome(engine.RunGrid(in, false, FixedLetterConflict));
    result_.Accepted = engine.Accepted();
  }

  void GroupRun(const FreeGridJob& job) {
    auto& g = GS();
    l_.Progress->LNumSchRisErr->setText(Q(Format("%4d", 0)));
    l_.Progress->LNumSchRis->setText(Q(Format("%4d", 0)));
    EnableNextGrid(true);
    const std::string path = FindFileAnyCase(FD().GridFolder + kInputGroupFile);
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    groupCount_ = in ? int64_t(in.tellg()) / kGridRecordSize : 0;
    if (groupCount_ <= 0) {
      EnableNextGrid(false);
      ShowFileError(FD().GridFolder + kInputGroupFile, in ? "File empty" : "File not found", 0, 0);
      aborted_ = true;
      return;
    }
    FreeGridJob perRun = job;
    perRun.Options.ErrorInterval = std::max<int64_t>(1, int64_t(job.Options.AttemptsPerGrid) * groupCount_ / 400);
    FreeGridEngine engine(perRun);
    for (groupRecord_ = startNumber_ - 1; groupRecord_ < groupCount_;) {
      TMatr2020 rec{};
      in.clear();
      in.seekg(std::streamoff(groupRecord_) * kGridRecordSize);
      if (!in.read(reinterpret_cast<char*>(&rec), kGridRecordSize)) {
        ShowFileError(path, "Read beyond end of file", 0, 0);
        aborted_ = true;
        break;
      }
      ++groupRecord_;
      if (groupRecord_ >= groupCount_) EnableNextGrid(false);
      if (!DecodeGridRecord(rec)) {
        // A record that holds no grid is passed over; the others are filled.
        ShowBadGroupRecords(path, {int(groupRecord_)}, 0);
        continue;
      }
      ApplyLoadedRowOrder(g.VOR, g.VORI, true);
      const std::string name = Format("PxGrSchI[%4lld]", (long long)groupRecord_);
      Editor().SetCaption(name);
      Editor().SetActiveTabCaption(name);
      Editor().NomeSchSave = name;
      Editor().VisualizzaSchema();
      l_.Progress->LCtrTMR->setText(Q(Format("%lld \\ %lld", (long long)(groupRecord_ - startNumber_ + 1),
                                             (long long)(groupCount_ - startNumber_ + 1))));
      Editor().CtrlProgettoEDisab();
      ImposeBlackCells(b_, have05_);
      g.EngineState = 64;
      state_ = kFreeGridRunning;
      FreeGridInput grid{g.CurrentGrid, g.GridExtent};
      const FreeGridResult r = engine.RunGrid(grid, true, FixedLetterConflict);
      ShowOutcome(r);
      if (r.Outcome == FreeGridOutcome::NoCandidates || engine.Accepted() || engine.Enough() ||
          state_ == kFreeGridStop || (l_.FlgBreak && *l_.FlgBreak))
        break;
    }
    result_.Accepted = engine.Accepted();
    EnableNextGrid(false);
  }

  void ShowOutcome(const FreeGridResult& r) {
    result_.Attempts += r.Attempts;
    if (r.Outcome == FreeGridOutcome::EmptySlot || r.Outcome == FreeGridOutcome::NoCandidates) {
      for (const FreeGridSlotMessage& m : r.SlotMessages) {
        Editor().SelectCell(m.Row, m.Col);
        Beep();
        ShowNotice(m.Text);
      }
    } else if (r.Outcome == FreeGridOutcome::Error) {
      error_ = r.Message;
    }
    if (r.Outcome == FreeGridOutcome::EmptySlot && l_.FlgBreak) *l_.FlgBreak = true;
    if (r.Outcome == FreeGridOutcome::NoCandidates || r.Outcome == FreeGridOutcome::Error) {
      GS().EngineState = 0;
      aborted_ = true;
    }
  }

  // The groups of the run are made anew at its first attempt: a run that
  // its checks or its lists stop before it leaves those of an earlier run.
  void MakeGroups() {
    if (groupsMade_) return;
    groupsMade_ = true;
    CreateErrorGridGroup();
    if (collect_) CreateOutputGridGroup();
  }

  void Sinks(FreeGridSinks& s) {
    const bool sound = l_.Options->RBSoundOn->isChecked();
    s.PartialWordDone = [sound] {
      if (sound) Beep();
    };
    s.Pump = [this] { Pump(); };
    s.Activity = l_.Activity;
    s.Attempt = [this](const FreeGridAttempt& a) {
      MakeGroups();
      ShowAttempt(a);
    };
    s.Propose = [this](const TMatr2020& grid) { return Propose(grid); };
    s.Output = [this, sound](const TMatr2020& grid) {
      MakeGroups();
      Show(grid, false);
      AppendOutputGrid(sound);
      ++result_.Results;
      l_.Progress->LNumSchRis->setText(Q(Format("%4lld", (long long)result_.Results)));
    };
    s.ErrorGrid = [this, sound](const TMatr2020& grid) {
      MakeGroups();
      Show(grid, false);
      AppendErrorGrid(sound);
      l_.Progress->LNumSchRisErr->setText(Q(Format("%4ld", GroupState().errorCount)));
    };
    // The black-cell circuit check closes the open cells that circuits
    // enclose. Letters stay: a partial word or a fixed letter closed in by
    // black cells is still the user's, and so are the words placed with them.
    s.CheckComplete = [](TMatr2020& grid) {
      const TMatr2020 kept = GS().CurrentGrid;
      GS().CurrentGrid = grid;
      TCls2().CtrlCircuitiInSchema();
      for (int r = 1; r <= GridRows(); ++r)
        for (int c = 1; c <= GridCols(); ++c)
          if (!IsCodeLetter(char(grid[r][c]))) grid[r][c] = GS().CurrentGrid[r][c];
      GS().CurrentGrid = kept;
      return true;
    };
  }

  // The program's commands act through EngineState: pass them to the engine.
  void Pump() {
    PumpMessages();
    auto& g = GS();
    if (g.EngineState == 0) {
      if (state_ != kFreeGridStop) result_.Interrupted = true;
      state_ = kFreeGridStop;
    } else if (g.EngineState == 13) {
      state_ = kFreeGridNextGrid;
      g.EngineState = 64;
    }
    l_.Progress->SetRunCounters(groupRecord_, startNumber_, groupCount_, result_.Results);
  }

  void Show(const TMatr2020& grid, bool now) {
    GS().CurrentGrid = grid;
    const auto t = std::chrono::steady_clock::now();
    if (now || t - lastShown_ > std::chrono::milliseconds(100)) {
      lastShown_ = t;
      Editor().VisualizzaSchema();
    }
  }

  void ShowEditor() {
    if (!Editor().IsVisible() && l_.ShowGridEditor) l_.ShowGridEditor();
    else if (Editor().IsMinimized()) Editor().ShowNormal();
  }

  void ShowAttempt(const FreeGridAttempt& a) {
    Show(a.Grid, false);
    TFrm3P3& p = *l_.Progress;
    p.LCtrScheGen->setText(Q(Format("%4lld", (long long)a.AttemptOfGrid)));
    auto least = [](int v) { return v < 0 ? 0 : v; };
    // Every attempt shown is named as the run's grid, also one that ended
    // on overlapping letters: under the input's name a save would write it
    // over the user's grid.
    const std::string name = Format("PxGrSchM[%4lld]", (long long)groupRecord_);
    Editor().SetCaption(name);
    Editor().SetActiveTabCaption(name);
    Editor().NomeSchSave = name;
    if (a.OverlapJudged) p.LNDLSDS->setText(Q(Format("%d[%d]", a.Overlaps, least(a.LeastOverlaps))));
    else p.LNPNPIA->setText(Q(Format("%d[%d]", a.Missing, least(a.LeastMissing))));
    p.LBParNoArc->clear();
    for (const auto& m : a.MissingSlots)
      p.LBParNoArc->addItem(Q(Format("[R:%2d C:%2d] ", m.Row, m.Col) + Cp1252ToUtf8(DecodeWord(m.Segment))));
    // A grid the run changed is a grid to save.
    if (l_.EnableSave) l_.EnableSave();
  }

  FreeGridAnswer Propose(const TMatr2020& grid) {
    RestoreApplication();
    ++result_.Results;
    l_.Progress->LNumSchRis->setText(Q(Format("%4lld", (long long)result_.Results)));
    Show(grid, true);
    ShowEditor();
    TDlg2P3& d = *l_.Proposal;
    d.Label1->setText(QString::fromUtf8("Questa è una possibile soluzione.\nAccetti questa soluzione?"));
    Beep();
    const int answer = d.exec();
    if (answer == TDlg2P3::kYes) {
      GS().EngineState = 0;
      return FreeGridAnswer::Yes;
    }
    return answer == TDlg2P3::kNextGrid ? FreeGridAnswer::NextGrid : FreeGridAnswer::No;
  }

  void EnableNextGrid(bool on) {
    l_.Proposal->BScheSuc->setEnabled(on);
    l_.Progress->BScheSuc->setEnabled(on);
    if (l_.EnableNextGrid) l_.EnableNextGrid(on);
  }

  [[noreturn]] void AbortEngine() {
    GS().EngineState = 0;
    throw SilentAbort();
  }

  void CloseGroups() {
    auto& s = GroupState();
    for (std::FILE** f : {&s.output, &s.error})
      if (*f) {
        std::fclose(*f);
        *f = nullptr;
      }
  }

  void End() {
    CloseGroups();
    l_.Progress->SetRunning(false);
    l_.Options->SetRefusal("");
    if (jobError_) ShowJobError(*jobError_);
    if (!error_.empty()) {
      Beep();
      ShowErrorBox(error_);
    }
    if (!groupsMade_) ShowNotice("Nessuno schema elaborato");
    RestoreApplication();
    Editor().AzzeraMenuLocale();
    ShowNotice(result_.Interrupted ? "Elaborazione Interrotta dall'Utente." : "Elaborazione terminata.");
    Beep();
  }

  const FreeGridCommandLinks& l_;
  bool flgLetFis_;
  FreeGridCommandResult result_;
  std::atomic<int> state_{kFreeGridRunning};
  TMatr2020 b_{}, bars_{};
  TVetB20 keys_{}, order_{};
  bool have05_ = false, collect_ = false, aborted_ = false, groupsMade_ = false;
  int64_t groupRecord_ = 0, groupCount_ = 0, startNumber_ = 1;
  std::string error_;
  std::optional<JobError> jobError_;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace

FreeGridCommandResult ElaborateFreeGridFromWindows(const FreeGridCommandLinks& links, bool flgLetFis) {
  return FreeGridCommand(links, flgLetFis).Run();
}

}  // namespace px
