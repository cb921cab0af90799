/*
 * Shows the progress of base archive upkeep in a window of five tab pages, one per kind of step.
 * Each page has one or two path boxes and a column of counter labels in a fixed font. The
 * constructor builds the pages from kPages. ShowProgress maps a step to its page with PageOf,
 * brings that page forward, writes the paths and fills the counters from CounterLines. The insert
 * and delete merges share the second page, and closing the window calls onClose first.
 */
#include "definitions/ui/base_archive_progress_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/messages.h"

namespace px {

namespace {

struct PageLayout {
  const char* caption;
  const char* group1;
  const char* group2;  // nullptr: one group
  int counters;
};

// Index k is the page PageOf returns; each counters value equals the number of lines CounterLines
// gives that page's steps, since extra lines would be dropped (10 for the shared insert/delete
// page).
constexpr PageLayout kPages[5] = {
    {"Frm7P2[1/2]", "NomeFileO", nullptr, 6},
    {"Frm4P2[2/2]", "NomeFileIO", "NomeFileIO", 10},
    {"Frm5P2[1/3]", "NomeFileI", "NomeFileO", 5},
    {"Frm5P2[2/3]", "NomeFileI", "NomeFileO", 5},
    {"Frm5P2[3/3]", "NomeFileI", "NomeFileO", 5},
};

QLabel* PathLabel(QGroupBox* box) {
  auto* label = new QLabel(box);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(420);
  (new QVBoxLayout(box))->addWidget(label);
  return label;
}

QString Line(const char* format, int64_t value) {
  // Counters go through the printf-style Format with %lld, so values are widened to long long
  // first.
  return QString::fromStdString(Format(format, static_cast<long long>(value)));
}

// The counter lines of a page, as the step fills them.
std::vector<QString> CounterLines(const ArchiveUpkeepProgress& g) {
  // insert chooses the labels of the dropped counters, the only lines where the two merge steps
  // differ.
  const bool insert = g.step == ArchiveUpkeepStep::InsertList;
  switch (g.step) {
    case ArchiveUpkeepStep::PrepareList:
      return {Line("LRecL.....: %2lld", g.length), Line("PosSort...: %2lld", g.position),
              Line("N.ro Rec.Letti...: %6lld", g.read1), Line("N.ro Rec.Write...: %6lld", g.written),
              Line("Tot. Rec.Letti...: %6lld", g.totalRead1),
              Line("Tot. Rec.Write...: %6lld", g.totalWritten)};
    case ArchiveUpkeepStep::InsertList:
    case ArchiveUpkeepStep::DeleteList:
      return {Line("LRecL.....: %2lld", g.length),
              Line("PosSort...: %2lld", g.position),
              Line("N.ro Rec.Letti.1.: %6lld", g.read1),
              Line("N.ro Rec.Letti.2.: %6lld", g.read2),
              Line("N.ro Rec.Write...: %6lld", g.written),
              Line(insert ? "N.ro Rec.Scart...: %6lld" : "N.ro Rec.Elim....: %6lld", g.dropped),
              Line("Tot. Rec.Letti.1.: %6lld", g.totalRead1),
              Line("Tot. Rec.Letti.2.: %6lld", g.totalRead2),
              Line("Tot. Rec.Write...: %6lld", g.totalWritten),
              Line(insert ? "Tot. Rec.Scart...: %6lld" : "Tot. Rec.Elim....: %6lld",
                   g.totalDropped)};
    case ArchiveUpkeepStep::StartTable:
      return {Line("LRecL.....: %2lld", g.length), Line("PosSort....: %2lld", g.position),
              Line("PosTab....: %2lld", g.position), Line("N.ro Rec.Letti...: %6lld", g.read1),
              Line("Tot. Rec.Letti...: %6lld", g.totalRead1)};
    case ArchiveUpkeepStep::CellLetterTable:
      // The cell letter table step always shows position 1 for record and table.
      return {Line("LRecL.....: %2lld", g.length), Line("PosRec....: %2lld", 1),
              Line("PosTab....: %2lld", 1), Line("N.ro Rec.Letti...: %6lld", g.read1),
              Line("Tot. Rec.Letti...: %6lld", g.totalRead1)};
    case ArchiveUpkeepStep::PositionCountTable:
      // The third line is a fixed separator where the other index steps show a table position.
      return {Line("LRecL.....: %2lld", g.length), Line("PosSort....: %2lld", g.position),
              "----------------", Line("N.ro Rec.Letti...: %6lld", g.read1),
              Line("Tot. Rec.Letti...: %6lld", g.totalRead1)};
  }
  // Reached only for a value outside the listed steps.
  return {};
}

}  // namespace

TFrm4P2::TFrm4P2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm4P2");
  setWindowTitle("Frm4P2");
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  // Every page's name in view: the window is as wide as its five tabs.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  layout->addWidget(PageControl1);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int k = 0; k < 5; ++k) {
    const PageLayout& pl = kPages[k];
    Page& page = pages[size_t(k)];
    page.TabSheet = new QWidget;
    auto* v = new QVBoxLayout(page.TabSheet);
    page.GroupBox1 = new QGroupBox(pl.group1, page.TabSheet);
    page.LPerc1 = PathLabel(page.GroupBox1);
    v->addWidget(page.GroupBox1);
    // Pages with one group leave GroupBox2 and LPerc2 unassigned here; ShowProgress writes LPerc2
    // only for steps whose page has two groups.
    if (pl.group2) {
      page.GroupBox2 = new QGroupBox(pl.group2, page.TabSheet);
      page.LPerc2 = PathLabel(page.GroupBox2);
      v->addWidget(page.GroupBox2);
    }
    for (int c = 0; c < pl.counters; ++c) {
      auto* label = new QLabel(page.TabSheet);
      label->setFont(fixed);
      page.counters.push_back(label);
      v->addWidget(label);
    }
    v->addStretch(1);
    PageControl1->addTab(page.TabSheet, pl.caption);
  }
}

int TFrm4P2::PageOf(ArchiveUpkeepStep step) {
  switch (step) {
    case ArchiveUpkeepStep::PrepareList: return 0;
    case ArchiveUpkeepStep::InsertList:
    case ArchiveUpkeepStep::DeleteList: return 1;
    case ArchiveUpkeepStep::StartTable: return 2;
    case ArchiveUpkeepStep::CellLetterTable: return 3;
    case ArchiveUpkeepStep::PositionCountTable: return 4;
  }
  // Values outside the listed steps fall back to the first page.
  return 0;
}

void TFrm4P2::ShowStep(ArchiveUpkeepStep step) {
  PageControl1->setCurrentWidget(pages[size_t(PageOf(step))].TabSheet);
}

void TFrm4P2::ShowProgress(const ArchiveUpkeepProgress& progress) {
  // Every progress report beeps while soundOn is set.
  if (soundOn) Beep();
  Page& page = pages[size_t(PageOf(progress.step))];
  // Each report brings its step's page to the front, so the visible tab follows the running step.
  ShowStep(progress.step);
  // Step 1/2 names only the work file it wrote; the merge names the
  // archive twice (read, then replaced); the index steps name the archive
  // read and the table written.
  if (progress.step == ArchiveUpkeepStep::PrepareList) {
    page.LPerc1->setText(QString::fromStdString(progress.outputPath));
  } else {
    page.LPerc1->setText(QString::fromStdString(progress.inputPath));
    page.LPerc2->setText(QString::fromStdString(progress.outputPath));
  }
  const auto lines = CounterLines(progress);
  // Lines past the page's label count are dropped, and labels past the line count keep their old
  // text.
  for (size_t i = 0; i < lines.size() && i < page.counters.size(); ++i)
    page.counters[i]->setText(lines[i]);
}

void TFrm4P2::closeEvent(QCloseEvent* event) {
  // onClose, when set, runs before the base close handling.
  if (onClose) onClose();
  QWidget::closeEvent(event);
}

}  // namespace px
