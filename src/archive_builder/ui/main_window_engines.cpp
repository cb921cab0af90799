// TFrm1P4: the one place where each job step calls its engine. A step whose
// engine is not built yet says so and stops its job, so that nothing is
// reported as done that was not done.
#include "archive_builder/ui/main_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>

#include "archive_builder/grid_archive_index.h"
#include "archive_builder/schema1_job.h"
#include "archive_builder/program4_state.h"
#include "archive_builder/ui/grid_job_frame.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/ui/word_search_commands.h"
#include "grid/grid_state.h"
#include "platform/messages.h"

namespace px {
namespace {
// "Si " of the group box "Suono" of the step's dialog.
template <class Dialog>
bool SoundOn(Dialog* d) {
  return d && d->RBSoundOn->isChecked();
}
}  // namespace

GridJobWindow TFrm1P4::JobWindow() {
  GridJobWindow w;
  // Step 1 beeps as its dialog says, step 2 as the second dialog, the later
  // steps and the index as "Si " of TDlg4P4.
  w.SoundOn = [](int step) {
    if (step == 1) return SoundOn(Dlg5P4());
    if (step == 2) return SoundOn(Dlg6P4());
    return SoundOn(Dlg4P4());
  };
  w.StepStarting = [this](TProg prog) {
    // The index rebuilt at the end of a job keeps the job's views and its
    // output list.
    if (prog != TProg::Px931214_) ChiudiFormElabPrec();
    P4().Prog = prog;
    AbilitaDatiElab();
  };
  w.OutputLine = [](const std::string& line) {
    if (TFrm14P4* out = Frm14P4()) out->AddLine(line);
  };
  return w;
}

void TFrm1P4::RunSchema1FirstStep(const GridJobOptions& options) {
  RunGridArchiveStep(options, px::RunSchema1FirstStep, JobWindow());
}
void TFrm1P4::RunSchema1RemainingSteps(const GridJobOptions& options) {
  GridJobWindow w = JobWindow();
  // The output list opens afresh with the first line, once step 2 is done.
  bool opened = false;
  w.OutputLine = [&opened](const std::string& line) {
    TFrm14P4* out = Frm14P4();
    if (!out) return;
    if (!opened) out->StartJob();
    opened = true;
    out->AddLine(line);
  };
  RunGridArchiveStep(options, px::RunSchema1RemainingSteps, w);
}
void TFrm1P4::RunIndexRebuild() {
  RunGridArchiveStep({}, px::RebuildGridArchiveIndex, JobWindow());
}
void TFrm1P4::BuildArchiveIndexStep1() {
  RunGridArchiveStep({}, px::BuildArchiveIndexStep1, JobWindow());
}
void TFrm1P4::BuildArchiveIndexStep2(bool stepByStep) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  RunGridArchiveStep(o, px::BuildArchiveIndexStep2, JobWindow());
}
void TFrm1P4::SearchBestWords2(double percentage) {
  TFrm3P4* counters = Frm3P4();
  TFrm6P4* columns = Frm6P4();
  if (counters) counters->setWindowTitle("Frm3P4-Cerca Parole Migliori 2");
  if (columns) columns->setWindowTitle("Frm6P4-Cerca Parole Migliori 2");
  BestWords2View view;
  view.Clear = [counters] {
    if (!counters) return;
    counters->LBNomeFileI->clear();
    static const char* const empty[15] = {
        "", "Rig=     Col= ", "_", "Lungh.Rec.Vert.: ", "Record Letti......: ",
        "Record Scartati..: ", "Record Scritti.....: ", "Tot Rec. Letti......: ",
        "Tot Rec. Scart.....: ", "Tot Rec. Scritti...: ", "", "", "", "", "_"};
    for (int k = 1; k <= 14; ++k)
      if (counters->Label[size_t(k)]) counters->Label[size_t(k)]->setText(empty[k]);
  };
  view.ShowWord = [counters](const std::vector<std::string>& lines) {
    if (!counters) return;
    // Lines: cell, output name, then the counters in the view's order.
    counters->Label[1]->setText(QString::fromStdString(lines[0]));
    counters->Label[2]->setText(QString::fromStdString(lines[1]));
    counters->LBNomeFileI->addItem(QString::fromStdString(lines[1]));
    for (size_t k = 2; k < lines.size() && k + 1 <= 13; ++k)
      counters->Label[k + 1]->setText(QString::fromStdString(lines[k]));
  };
  view.ShowPass = [counters](const std::string& text) {
    if (counters && counters->Label[14]) counters->Label[14]->setText(QString::fromStdString(text));
  };
  view.ShowDownCounts = [columns](const std::array<std::array<int64_t, 9>, 36>& counts) {
    if (!columns) return;
    const int cols = GridCols();
    columns->Image2->SetDrawing(18, [counts, cols](QPainter& p, const QRect&) {
      p.drawText(1, 12, "____N.ro_Parole_Verticali____");
      for (int c = 1; c <= cols; ++c) {
        p.drawText(1, 15 * c + 12, QString::fromStdString(Format("%2d-", c)));
        for (int j = 0; j < 6; ++j)
          p.drawText(42 * j + 18, 15 * c + 12,
                     QString::fromStdString(Format("%6lld", (long long)counts[size_t(c)][size_t(j + 1)])));
      }
    });
    columns->PageControl1->setCurrentWidget(columns->Image2);
    columns->Image2->update();
  };
  SearchBestWords2Command(int(percentage), view);
}

}  // namespace px
