// TFrm1P4: the one place where each job step calls its engine. A step whose
// engine is not built yet says so and stops its job, so that nothing is
// reported as done that was not done.
#include "archive_builder/ui/main_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>

#include "archive_builder/across_letter_step.h"
#include "archive_builder/best_letters.h"
#include "archive_builder/cell_archive_steps.h"
#include "archive_builder/grid_archive_index.h"
#include "archive_builder/sorted_grid_archives.h"
#include "archive_builder/ui/grid_job_frame.h"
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

void TFrm1P4::BuildBestLetterTable(bool vowelConsonant, bool stepByStep) {
  GridJobOptions o;
  o.VowelConsonant = vowelConsonant;
  o.StepByStep1 = stepByStep;
  o.Sound = SoundOn(Dlg5P4());
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildBestLetterTable(ctx); });
}
void TFrm1P4::BuildCellLetterTables(bool stepByStep, bool fixedLetters) {
  GridJobOptions o;
  o.StepByStep2 = stepByStep;
  o.FixedLetters = fixedLetters;
  o.Sound = SoundOn(Dlg6P4());
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildCellLetterTables(ctx); });
}
void TFrm1P4::BuildDownCellArchives(int mode, bool stepByStep, bool fixedLetters) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  o.FixedLetters = fixedLetters;
  o.Sound = SoundOn(Dlg4P4());
  RunGridArchiveStep(o, [mode](GridJobContext& ctx) { return px::BuildDownCellArchives(ctx, mode); });
}
void TFrm1P4::BuildAcrossCellArchives(int mode, bool stepByStep, bool fixedLetters) {
  GridJobOptions o;
  o.StepByStep2 = stepByStep;
  o.FixedLetters = fixedLetters;
  o.Sound = SoundOn(Dlg4P4());
  RunGridArchiveStep(o, [mode](GridJobContext& ctx) { return px::BuildAcrossCellArchives(ctx, mode); });
}
void TFrm1P4::FinishGridArchives(bool stepByStep) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  o.Sound = SoundOn(Dlg4P4());
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::FinishGridArchives(ctx); });
}
void TFrm1P4::BuildArchiveIndexStep1() {
  GridJobOptions o;
  o.Sound = SoundOn(Dlg4P4());
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildArchiveIndexStep1(ctx); });
}
void TFrm1P4::BuildArchiveIndexStep2(bool stepByStep) {
  GridJobOptions o;
  o.StepByStepOther = stepByStep;
  o.Sound = SoundOn(Dlg4P4());
  RunGridArchiveStep(o, [](GridJobContext& ctx) { return px::BuildArchiveIndexStep2(ctx); });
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
