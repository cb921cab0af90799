#include "archive_builder/ui/grid_job_frame.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <memory>

#include "archive_builder/grid_job_view_texts.h"
#include "archive_builder/program4_state.h"
#include "archive_builder/ui/cell_letters_view.h"
#include "archive_builder/ui/index_view.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/index_tables.h"
#include "grid/duplicate_words.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/settings_file.h"
#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// What the drawn views paint: kept by their drawings, written by the sink.
struct DrawnLines {
  std::vector<std::string> cells, across, down;
};

// The lines one under the other; a font too wide for the area is made smaller
// so that every count of a line shows.
void DrawLines(QPainter& painter, const std::vector<std::string>& lines, int step, const QRect& area) {
  QFont font = painter.font();
  for (const auto& line : lines)
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(QString::fromStdString(line)) > area.width() - 2)
      font.setPointSizeF(font.pointSizeF() - 0.5);
  painter.setFont(font);
  int y = step;
  for (const auto& line : lines) {
    painter.drawText(1, y, QString::fromStdString(line));
    y += step;
  }
}

// Feeds the views from the step's reports, at most ten times a second, and
// holds the step's message until it has unwound.
class WindowSink : public GridJobSink {
 public:
  WindowSink(int prog, const GridJobWindow& window) : prog_(prog), window_(window) {
    clock_.start();
  }
  ~WindowSink() override {
    if (have_) Show();
  }

  void StepStarting(TProg prog) override {
    // The last report of the step that ended shows in its own views.
    if (have_) Show();
    have_ = false;
    lines_.reset();
    across_.clear();
    down_.clear();
    prog_ = int(prog);
    if (window_.StepStarting) window_.StepStarting(prog);
  }
  void OutputLine(const std::string& text) override {
    if (window_.OutputLine) window_.OutputLine(text);
  }
  void ShowCompanionGrid(const std::string& name, const TMatr2020& cells,
                         const TVetB20& keys) override {
    if (!Editor().IsVisible()) return;
    auto& g = GS();
    TVetB20 order{};
    for (int r = 1; r <= std::min<int>(g.GridExtent.RigMax, kMaxSide); ++r)
      if (keys[r] >= 1 && keys[r] <= kMaxSide) order[keys[r]] = Byte(r);
    ShowGridInEditor(name, cells, 0, keys, order, g.VOR, g.VORI, g.GridExtent.ColMax,
                     g.GridExtent.RigMax);
  }

  void Progress(const StepProgress& p) override {
    // The last report of a step shows in its views before the next step's
    // first (the index follows step 7 under the same job value).
    if (have_ && p.Step != last_.Step) Show();
    last_ = p;
    have_ = true;
    if (window_.SoundOn && window_.SoundOn(p.Step)) Beep();
    // The step's count tables do not outlive it: their lines are taken now.
    const int rows = GS().GridExtent.RigMax, cols = GS().GridExtent.ColMax;
    if (p.AcrossCounts) across_ = WordCountLines(*p.AcrossCounts, true, rows);
    if (p.DownCounts) down_ = WordCountLines(*p.DownCounts, false, cols);
    last_.AcrossCounts = last_.DownCounts = nullptr;
    if (clock_.elapsed() >= 100) {
      Show();
      clock_.restart();
    }
  }
  void Pump() override { PumpMessages(); }
  bool StopRequested() override { return GS().EngineState == 0; }
  void StepPause() override {
    if (have_) Show();
    // Step 1 waits on its cells with a word of its own.
    const char* text = have_ && last_.Step == 1 ? "Aspetto!!" : "Aspetto!";
    ShowMessage(MsgKind::Plain, "Attenzione", text, MsgButtons::Ok);
    Pause(0.5);
  }
  void Error(const std::string& title, const std::string& text) override {
    ErrorBox({title, text});
  }
  void ErrorBox(const GridJobBox& box) override { errors_.push_back(box); }
  void Notice(const std::string& text) override {
    if (notices_.size() < 5) notices_.push_back(text);
  }
  const std::vector<std::string>& Notices() const { return notices_; }
  const std::vector<GridJobBox>& Errors() const { return errors_; }

 private:
  void Show() {
    const StepProgress& p = last_;
    if (p.Step == 1 || p.Step >= 10) {
      if (TFrm4P4* v = Frm4P4()) {
        IndexCounterPage page = IndexCounterTexts(p);
        v->setWindowTitle(QString::fromStdString(page.caption));
        v->PageControl1->setCurrentIndex(page.page - 1);
        // Labels 5 and 7 are the files read and written, in the page's two
        // group boxes; the others fill the page's free labels in order.
        const size_t pg = size_t(page.page);
        QGroupBox* in = v->GroupBoxes[pg][1];
        QGroupBox* out = v->GroupBoxes[pg][2];
        auto set = [](QLabel* l, const std::string& text) {
          if (l) l->setText(QString::fromStdString(text));
        };
        if (in) {
          in->setTitle(QString::fromStdString(page.groupIn));
          set(in->findChild<QLabel*>(), page.labels[5]);
        }
        if (out) {
          out->setTitle(QString::fromStdString(page.groupOut));
          set(out->findChild<QLabel*>(), page.labels[7]);
        }
        size_t k = 1;
        for (size_t n : {1, 2, 3, 4, 6, 8, 9}) {
          while (k <= 9 && (!v->Labels[pg][k] || (in && v->Labels[pg][k]->parent() == in) ||
                            (out && v->Labels[pg][k]->parent() == out)))
            ++k;
          if (k <= 9) set(v->Labels[pg][k++], page.labels[n]);
        }
      }
    } else {
      if (TFrm3P4* v = Frm3P4()) {
        v->setWindowTitle(QString::fromStdString(ViewCaption("Frm3P4", p.Step, p.Schema)));
        v->SetLabels(SchemaCounterTexts(p));
        const std::vector<std::string> inputs = p.Inputs.empty() ? std::vector<std::string>{p.Input} : p.Inputs;
        if (v->LBNomeFileI->count() != int(inputs.size()) ||
            v->LBNomeFileI->item(0)->text().toStdString() != inputs[0]) {
          v->LBNomeFileI->clear();
          for (const auto& in : inputs) v->LBNomeFileI->addItem(QString::fromStdString(in));
        }
      }
      // The drawn views paint this step's lines from its first report on (the
      // index steps that follow keep the job's value and draw nothing new).
      if (!lines_) {
        lines_ = std::make_shared<DrawnLines>();
        auto lines = lines_;
        if (TFrm5P4* v = Frm5P4())
          v->Canvas->SetDrawing(prog_, [lines](QPainter& g, const QRect& r) { DrawLines(g, lines->cells, 15, r); });
        if (TFrm6P4* v = Frm6P4()) {
          v->Image1->SetDrawing(prog_, [lines](QPainter& g, const QRect& r) { DrawLines(g, lines->across, 18, r); });
          v->Image2->SetDrawing(prog_, [lines](QPainter& g, const QRect& r) { DrawLines(g, lines->down, 18, r); });
        }
      }
      lines_->cells = CellLetterLines(p);
      lines_->across = across_;
      lines_->down = down_;
      if (TFrm5P4* v = Frm5P4()) {
        v->setWindowTitle(QString::fromStdString(ViewCaption("Frm5P4", p.Step, p.Schema)));
        v->Canvas->update();
      }
      if (TFrm6P4* v = Frm6P4()) {
        v->setWindowTitle(QString::fromStdString(ViewCaption("Frm6P4", p.Step, p.Schema)));
        v->Image1->update();
        v->Image2->update();
      }
    }
  }

  int prog_;
  const GridJobWindow& window_;
  std::shared_ptr<DrawnLines> lines_;
  std::vector<std::string> across_, down_;
  QElapsedTimer clock_;
  StepProgress last_;
  bool have_ = false;
  std::vector<GridJobBox> errors_;
  std::vector<std::string> notices_;
};

// A companion grid of the grid folder, loaded as the editor loads grids;
// the grid in work keeps its size, row order and kind.
bool LoadCompanionGrid(const std::string& name, TMatr2020& cells, TVetB20& keys, TMatr2020& bars) {
  const KeepGridInWork keep;
  TVetB20 order{};
  cells = {};
  bars = {};
  LoadGridText(FD().GridFolder, name, cells, keys, order, bars, {});
  // The bars the editor shows the companion grid with.
  GS().WorkBars = bars;
  return true;
}

}  // namespace

GridJobContext ProgramGridJobContext(const GridJobOptions& options, GridJobSink* sink) {
  const auto& g = GS();
  const auto& f = FD();
  GridJobContext ctx;
  ctx.Grid.Cells = g.CurrentGrid;
  ctx.Grid.Extent = g.GridExtent;
  ctx.Grid.VOR = g.VOR;
  ctx.Grid.VORI = g.VORI;
  ctx.Grid.Bars = g.Bars;
  ctx.Grid.BarsGrid = g.BarsGrid;
  ctx.Folders.Across = f.AcrossArchiveFolder;
  ctx.Folders.Down = f.DownArchiveFolder;
  ctx.Folders.PerGrid = f.PerGridFolder;
  ctx.Folders.Work = f.WorkFolder;
  ctx.Folders.Grid = f.GridFolder;
  ctx.Folders.CodeX = f.ArchiveCodeX;
  ctx.Folders.CodeY = f.ArchiveCodeY;
  ctx.Folders.Program1Settings = SettingsFolder() + "PAROLIX1.Ini";
  ctx.Options = options;
  ctx.Options.MinDuplicateLength = ReadMinDuplicateLength();
  ctx.Options.LettersCompared = g.LetXParDup;
  ctx.Options.RigParzMin = std::max<int>(1, g.GridExtent.RigParzMin);
  ctx.Files.Load = LoadCompanionGrid;
  ctx.Files.Save = [](const std::string& name) {
    if (!SaveGridText(FD().GridFolder, name, false, GS().VORI)) return false;
    // The grid shown is now its file: nothing left to save.
    if (name == kWorkGridFile && Editor().Caption() == kWorkGridFile)
      Editor().MarkActivePageUnmodified();
    return true;
  };
  ctx.Sink = sink;
  ctx.EditorCaption = Editor().Caption();
  ctx.GridIndexStale = &P4().GridIndexStale;
  return ctx;
}

void RunGridArchiveStep(const GridJobOptions& options,
                        const std::function<StepOutcome(GridJobContext&)>& step,
                        const GridJobWindow& window) {
  StepOutcome outcome;
  std::vector<GridJobBox> errors;
  std::vector<std::string> notices;
  {
    WindowSink sink(int(P4().Prog), window);
    GridJobContext ctx = ProgramGridJobContext(options, &sink);
    outcome = step(ctx);
    errors = sink.Errors();
    notices = sink.Notices();
  }
  for (const auto& n : notices) {
    Beep();
    ShowNotice(n);
  }
  for (const GridJobBox& b : errors) {
    if (b.Text.empty()) continue;
    // The offending cell is in view, selected, before its box.
    if (b.Row > 0 && b.Col > 0) ShowGridEditorAt(b.Row, b.Col);
    Beep();
    if (b.Title == "Errore!!")
      ShowErrorBox(b.Text);
    else
      ShowNotice(b.Text);
    PauseDrawing(b.PauseAfter);
  }
  if (outcome == StepOutcome::Done) return;
  P4().FlgBreak = true;
  GS().EngineState = 0;
  if (outcome == StepOutcome::Failed) throw SilentAbort();
}

}  // namespace px
