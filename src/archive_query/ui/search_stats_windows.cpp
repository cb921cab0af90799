/*
 * Builds two detail windows of the word search and fills them from its results. TFrm9P4 lays out
 * two tab pages of fixed-pitch labels: the first shows a BestWordStats (best word,
 * minimum-deviation word and six figures), the second one RankedWord. TFrm11P4 keeps a list of
 * formatted lines, one per letter of a word, and paints them in paintEvent. Both keep a
 * WordSearchContext reference; closing either window accepts the close, hides it and then calls
 * the context's DataWindowClosed.
 */
#include "archive_query/ui/search_stats_windows.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive_query/ui/word_search_context.h"
#include "grid/letter_code.h"
#include "platform/messages.h"

namespace px {
namespace {

// Creates a label owned by parent, gives it the object name name and appends it to layout; the
// caller stores the returned pointer in its label array.
QLabel* NewLabel(QWidget* parent, QLayout* layout, const std::string& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromStdString(name));
  layout->addWidget(l);
  return l;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFrm9P4::TFrm9P4(WordSearchContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
  setObjectName("Frm9P4");
  setWindowTitle("Frm9P4-Cerca parole per 1 definizione");
  // Fixed pitch, so that the dotted captions line their numbers up.
  QFont f("Courier New");
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(14);
  setFont(f);
  PageControl1 = new QTabWidget(this);
  auto* page1 = new QWidget;
  auto* l1 = new QVBoxLayout(page1);
  l1->setSpacing(1);
  GroupBox1 = new QGroupBox("Parola Migliore", page1);
  auto* g1 = new QVBoxLayout(GroupBox1);
  g1->setContentsMargins(4, 0, 4, 2);
  // Label[1] sits inside the first group box, Label[2]..Label[7] directly on the page between the
  // boxes, and Label[8] inside the second box; Label[0] is never set and stays null.
  Label[1] = NewLabel(GroupBox1, g1, "Label1");
  l1->addWidget(GroupBox1);
  for (int k = 2; k <= 7; ++k) Label[size_t(k)] = NewLabel(page1, l1, "Label" + std::to_string(k));
  GroupBox2 = new QGroupBox("Parola Scart.Min.", page1);
  auto* g2 = new QVBoxLayout(GroupBox2);
  g2->setContentsMargins(4, 0, 4, 2);
  Label[8] = NewLabel(GroupBox2, g2, "Label8");
  l1->addWidget(GroupBox2);
  l1->addStretch(1);
  auto* page2 = new QWidget;
  auto* l2 = new QVBoxLayout(page2);
  // Only indexes 1 to 5 are filled, so Label0[0] stays null like Label[0].
  for (int k = 1; k <= 5; ++k) Label0[size_t(k)] = NewLabel(page2, l2, "Label0" + std::to_string(k));
  l2->addStretch(1);
  PageControl1->addTab(page1, "Parola 1");
  PageControl1->addTab(page2, "Parola 2");
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  top->addWidget(PageControl1);
  // A default-constructed BestWordStats gives every page-1 label its formatted text before any
  // search has run.
  ShowBestWordStats(BestWordStats());
  // The window starts at its maximum size of 280 by 280 and may shrink to 179 by 200.
  setMinimumSize(179, 200);
  setMaximumSize(280, 280);
  resize(280, 280);
}

// Title and group captions are set again on each call. Both words are decoded from internal code,
// and each figure is padded to width 5; deviations print with no decimals, so 12.6 shows as "
// 13".
void TFrm9P4::ShowBestWordStats(const BestWordStats& s) {
  setWindowTitle("Frm9P4-Cerca parole per 1 definizione");
  GroupBox1->setTitle("Parola Migliore");
  GroupBox2->setTitle("Parola Scart.Min.");
  Label[1]->setText(Q(DecodeWord(s.BestWord)));
  Label[8]->setText(Q(DecodeWord(s.MinDeviationWord)));
  Label[2]->setText(Q(Format("Tot Parole Incr..: %5d", s.BestTotal)));
  Label[3]->setText(Q(Format("Scarto Par Migl..: %5.0f", double(s.BestDeviation))));
  Label[4]->setText(Q(Format("Scarto Min.......: %5.0f", double(s.MinDeviation))));
  Label[5]->setText(Q(Format("Scarto Max.......: %5.0f", double(s.MaxDeviation))));
  Label[6]->setText(Q(Format("N.ro Min Par Or..: %5d", s.MaxOfMins)));
  Label[7]->setText(Q(Format("Tot.Par.Scar Min.: %5d", s.MinDeviationTotal)));
}

// Writes only the "Parola 2" page; the best-word figures on the first page are left as they were.
void TFrm9P4::ShowCandidateStats(const RankedWord& w) {
  setWindowTitle("Frm9P4-Cerca parole per 1 definizione");
  Label0[1]->setText(Q("Parola.: " + DecodeWord(w.Word)));
  Label0[2]->setText(Q(Format("Tot Parole Incr.: %5d", w.Total)));
  Label0[3]->setText(Q(Format("Scarto Tot Par..: %5.0f", double(w.Deviation))));
  Label0[4]->setText(Q(Format("Scarto Min.......: %5.0f", double(w.MinDeviation))));
  Label0[5]->setText(Q(Format("Scarto Max.......: %5.0f", double(w.MaxDeviation))));
}

void TFrm9P4::closeEvent(QCloseEvent* e) {
  e->accept();
  hide();
  ctx_.DataWindowClosed();
}

// Auto-filled white background: paintEvent draws only the text lines, so the window colour is what
// shows behind them.
TFrm11P4::TFrm11P4(WordSearchContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
  setObjectName("Frm11P4");
  setWindowTitle("Frm11P4-Cerca parole per 1 definizione");
  setMinimumSize(114, 81);
  setMaximumSize(123, 345);
  resize(123, 345);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// Rebuilds lines_ from scratch, at most 35 lines: line i pairs letter word[i-1] with counts[i], so
// counts[0] is never read. For i = 1 and a count of 7 the line is " 1 ", the decoded letter, then
// " =     7". update() only schedules the repaint.
void TFrm11P4::DrawLetterCounts(const std::string& word, const std::array<int32_t, 36>& counts) {
  setWindowTitle("Frm11P4-Cerca parole per 1 definizione");
  lines_.clear();
  for (int i = 1; i <= int(word.size()) && i <= 35; ++i)
    lines_.push_back(Format("%2d %c = %5d", i, DecodeLetter(word[size_t(i - 1)]), counts[size_t(i)]));
  update();
}

// Each line is drawn at x = 1 in 15-pixel steps; adding the ascent puts the first baseline so that
// the text's top meets the window's top.
void TFrm11P4::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont f("Courier");
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(Qt::black);
  const int ascent = QFontMetrics(f).ascent();
  for (size_t i = 0; i < lines_.size(); ++i)
    p.drawText(1, int(15 * i) + ascent, QString::fromStdString(lines_[i]));
}

// Same close handling as TFrm9P4: hidden, not destroyed, then the context is told.
void TFrm11P4::closeEvent(QCloseEvent* e) {
  e->accept();
  hide();
  ctx_.DataWindowClosed();
}

}  // namespace px
