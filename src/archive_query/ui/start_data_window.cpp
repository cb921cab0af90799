/*
 * Builds the start-data window: a multi-row tab widget with two pages, each a grid of 35 length
 * captions with their word counts plus a total line. The single instance is kept in a file-level
 * pointer, returned by Frm3P1() and handed to RegisterStartData. On construction FormCreate counts
 * the archive words according to which program runs and decides whether the second page shows;
 * counts arrive later through ShowArchiveWordCounts. FitSize fixes the window size from the tab
 * widget's hint within set limits and runs again whenever the tabs change.
 */
#include "archive_query/ui/start_data_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "grid/ui/archive_folder_link.h"
#include "archive_query/ui/multi_row_tabs.h"
#include "archive_query/ui/processing_window_link.h"
#include "grid/folders.h"
#include "grid/program_host.h"
#include "platform/messages.h"
#include "platform/ui/caption_width.h"

namespace px {
namespace {

// Set at the end of the constructor; the destructor clears it only while it still points at that
// instance.
TFrm3P1* g_frm3p1 = nullptr;

// Limits of FitSize's clamps; kMaxWidth is also the target width of the font narrowing in the
// constructor.
constexpr int kMinWidth = 196, kMaxWidth = 240, kMinHeight = 205, kMaxHeight = 355;

// One page: the heading over three columns of "[LL:" and its count
// (01-12, 13-24, 25-35), then the total.
QWidget* MakePage(QWidget* parent, char dir, const char* heading, const char* totalCaption,
                  const char* total, QLabel*& intCol, std::array<QLabel*, 36>& labels,
                  std::array<QLabel*, 36>& counts, QLabel*& totGen, QLabel*& ctr) {
  auto* page = new QWidget(parent);
  auto* grid = new QGridLayout(page);
  // Clear of the frame on the right, where the counts end.
  grid->setContentsMargins(4, 2, 6, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  intCol = new QLabel(heading, page);
  intCol->setObjectName(QString("LIntCol%1").arg(dir));
  QPalette maroon = intCol->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  intCol->setPalette(maroon);
  grid->addWidget(intCol, 0, 0, 1, 6);
  // Lengths fill three columns of twelve rows: L = 1..12 go to column 0, L = 13 to column 1 row 1,
  // L = 35 to column 2 row 11 (34 / 12 = 2, 34 % 12 = 10). Each column takes two grid columns,
  // caption then count.
  for (int L = 1; L <= 35; ++L) {
    const int column = (L - 1) / 12;
    const int row = 1 + (L - 1) % 12;
    // Index 0 of labels and counts is never set, so callers must index by length from 1.
    labels[L] = new QLabel(QString::fromStdString(Format("[%02d:", L)), page);
    labels[L]->setObjectName(QString::fromStdString(Format("Label%c%02d", dir, L)));
    counts[L] = new QLabel("000", page);
    counts[L]->setObjectName(QString::fromStdString(Format("TotPar%c%02d", dir, L)));
    counts[L]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the count of one length of a large archive.
    counts[L]->setMinimumWidth(counts[L]->fontMetrics().horizontalAdvance("99999]"));
    grid->addWidget(labels[L], row, column * 2);
    grid->addWidget(counts[L], row, column * 2 + 1);
  }
  totGen = new QLabel(totalCaption, page);
  totGen->setObjectName(QString("LTotGenP%1").arg(dir));
  ctr = new QLabel(total, page);
  ctr->setObjectName(QString("FCtrRT%1").arg(dir));
  ctr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The total caption spans the first four grid columns under the list and its value the last two;
  // the heading in row 0 spans all six.
  grid->addWidget(totGen, 13, 0, 1, 4);
  grid->addWidget(ctr, 13, 4, 1, 2);
  // Empty row 14 takes any extra height, keeping the rows packed at the top.
  grid->setRowStretch(14, 1);
  return page;
}

}  // namespace

TFrm3P1* Frm3P1() { return g_frm3p1; }

TFrm3P1::TFrm3P1(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm3P1");
  setWindowTitle("Frm3P1 - Dati Iniziali");
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  PageControl1 = new MultiRowTabWidget(this);
  TabSheet1 = MakePage(PageControl1, 'X', "Lungh. Parole Lungh. Parole Lungh. Parole",
                       "Tot Gen. Parole (Dati X):", "000", LIntColX, LabelX, TotParX, LTotGenPX,
                       FCtrRTX);
  TabSheet2 = MakePage(PageControl1, 'Y', "Lung. Parole Lung. Parole Lung. Parole",
                       "Tot Gen. Parole (Dati Y):", "0", LIntColY, LabelY, TotParY, LTotGenPY,
                       FCtrRTY);
  PageControl1->addTab(TabSheet1, "Dati X (Orizzon.)");
  PageControl1->addTab(TabSheet2, "Dati Y (Verticali)");
  // The down page stays hidden unless FormCreate shows it.
  PageControl1->setTabVisible(1, false);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  top->addWidget(PageControl1);
  // The counts of a large archive in three columns: the font narrows until
  // they fit the window's widest size.
  for (int stretch = 100; stretch >= 70; stretch -= 5) {
    // Tries stretch 100, 95 and so on down to 70 and stops at the first whose hint plus the 4
    // pixels of outer margins fits kMaxWidth; if none fits, stretch 70 stays.
    QFont f = font();
    f.setStretch(stretch);
    setFont(f);
    if (PageControl1->sizeHint().width() + 4 <= kMaxWidth) break;
  }
  FitSize();
  // Tab captions can change the number of tab lines and so the needed height; FitSize follows each
  // change.
  connect(PageControl1, &MultiRowTabWidget::tabsChanged, this, &TFrm3P1::FitSize);

  // The instance pointer and the link are set before FormCreate, so the window is already
  // registered while it counts the words.
  g_frm3p1 = this;
  RegisterStartData(this);
  FormCreate();
}

TFrm3P1::~TFrm3P1() {
  // A second instance being destroyed leaves the registered one in place.
  if (g_frm3p1 == this) {
    g_frm3p1 = nullptr;
    RegisterStartData(nullptr);
  }
}

// Program 1 and program 4 show the down page; program 2 hides it, renames the first tab from
// DirArch's text and blanks the second tab's caption. Any other program leaves the tabs as the
// constructor built them.
void TFrm3P1::FormCreate() {
  if (IsProgram1()) {
    CountArchiveWords('O');
    CountArchiveWords('V');
    CountArchiveWords('O');
    PageControl1->setTabVisible(1, true);
  } else if (IsProgram2()) {
    CountArchiveWords('O');
    PageControl1->setTabVisible(1, false);
    PageControl1->setTabText(0, QString::fromStdString(DirArch().ItemTextX()));
    PageControl1->setTabText(1, QString());
  } else if (IsProgram4()) {
    CountArchiveWords('O');
    CountArchiveWords('V');
    PageControl1->setTabVisible(1, true);
  }
}

void TFrm3P1::FitSize() {
  // Width is the hint plus margins clamped to 196..240, then raised to the caption width, which
  // may exceed 240; e.g. a hint of 230 gives 234, and a caption of 250 makes it 250. Height comes
  // from heightForWidth at the inner width, so more tab lines mean more height, clamped to
  // 205..355.
  const QMargins m = layout()->contentsMargins();
  // Never narrower than its caption, which the title bar would cut.
  const int width = std::max(
      std::clamp(PageControl1->sizeHint().width() + m.left() + m.right(), kMinWidth, kMaxWidth),
      CaptionWidth(this));
  const int height = std::clamp(
      PageControl1->heightForWidth(width - m.left() - m.right()) + m.top() + m.bottom(),
      kMinHeight, kMaxHeight);
  setFixedSize(width, height);
}

void TFrm3P1::ShowPage(int page) { PageControl1->setCurrentIndex(page); }

void TFrm3P1::ShowArchiveWordCounts(const ArchiveWordCountTexts& texts) {
  // Any direction other than 'V' goes to the across page; texts.counts is read at lengths 1..35.
  const bool across = texts.direction != 'V';
  auto& counts = across ? TotParX : TotParY;
  for (int L = 1; L <= 35; ++L) counts[L]->setText(QString::fromStdString(texts.counts[L]));
  (across ? FCtrRTX : FCtrRTY)->setText(QString::fromStdString(texts.total));
  (across ? LTotGenPX : LTotGenPY)->setText(QString::fromStdString(texts.totalCaption));
}

void TFrm3P1::closeEvent(QCloseEvent* e) {
  // Program 1 keeps "Dati Iniz." ticked while its processing window is open.
  if (IsProgram1()) {
    if (!ProcessingWindow().ProcessingWindowVisible()) Host().SetStartDataChecked(false);
  } else if (IsProgram2() || IsProgram4()) {
    Host().SetStartDataChecked(false);
  }
  // The base handler accepts the event, so the window closes after the tick box is updated.
  QWidget::closeEvent(e);
}

}  // namespace px
