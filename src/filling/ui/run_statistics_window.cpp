/*
 * Builds and drives the statistics window of a fixed-grid run. The constructor lays out the
 * counters, the three memo groups with their switches, and a hidden details panel. It wires each
 * "Abilita" box to its own dependents and ends by fixing the window to its fitted size. During a
 * run the program passes a FillProgress snapshot to StampaStatist and ShowMemoNodes, calls
 * ShowDiskActivityMark at each archive read, and gets Timer1Timer each minute, which reads and
 * updates the counters in the shared P1() state. Inizializza restores four switches from
 * "PAROLIX1.Ini" and the destructor writes them back.
 */
#include "filling/ui/run_statistics_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "filling/fill_job.h"
#include "filling/program1_state.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "platform/messages.h"

namespace px {
namespace {

// Set by the constructor and cleared only by the destructor of the window it points at, so
// Frm5P1() returns null before the window is built and after it is gone.
TFrm5P1* g_frm5P1 = nullptr;

// With a font name the label gets that family plus a monospace hint, so the detail lines built
// from fixed-width fields keep their columns aligned.
QLabel* Text(QWidget* parent, const char* name, const char* text, const char* font = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  if (font) {
    QFont f(font);
    f.setStyleHint(QFont::Monospace);
    l->setFont(f);
  }
  return l;
}

QCheckBox* Box(QWidget* parent, const char* name, const char* text) {
  auto* c = new QCheckBox(QString::fromUtf8(text), parent);
  c->setObjectName(name);
  return c;
}

// "hh.nn" or "hh.nn.ss" of a time span in days.
std::string Clock(double days, bool seconds) {
  // Days become whole seconds, rounded, and a negative span is clamped to zero; hours are not
  // wrapped at 24. For example 0.0625 days is 5400 s, which gives "01.30", or "01.30.00" with
  // seconds.
  long s = long(std::llround(days * 86400.0));
  if (s < 0) s = 0;
  return seconds ? Format("%02ld.%02ld.%02ld", s / 3600, (s / 60) % 60, s % 60)
                 : Format("%02ld.%02ld", s / 3600, (s / 60) % 60);
}

// A drop-down list that takes no typing: every key beeps.
class TDuplicateList : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // The key is swallowed, so no key changes the text or the selection; the only other reaction is
  // the activated handler, which returns the list to its first entry.
  void keyPressEvent(QKeyEvent*) override { Beep(); }
};

}  // namespace

// Changes only group boxes that have a layout, plus the window's own layout, so call it after
// every layout exists, as both windows do at the end of their constructors.
void CompactGroupBoxes(QWidget* window) {
  for (QGroupBox* g : window->findChildren<QGroupBox*>())
    if (QLayout* l = g->layout()) {
      l->setContentsMargins(6, 2, 6, 4);
      l->setSpacing(2);
    }
  if (QLayout* l = window->layout()) {
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);
  }
}

TFrm5P1* Frm5P1() { return g_frm5P1; }

// The global pointer is set first, so Frm5P1() already returns this window while the rest of the
// constructor runs.
TFrm5P1::TFrm5P1(QWidget* parent) : QWidget(parent, Qt::Window) {
  g_frm5P1 = this;
  setObjectName("Frm5P1");
  setWindowTitle("Frm5P1-Statistica");
  auto* top = new QVBoxLayout(this);
  top->setSpacing(4);

  auto* row1 = new QHBoxLayout;
  auto* ram = new QGroupBox("RAM", this);
  ram->setObjectName("GroupBox6");
  LMemLib = Text(ram, "LMemLib", "");
  (new QHBoxLayout(ram))->addWidget(LMemLib);
  auto* done = new QGroupBox("Schemi elaborati", this);
  done->setObjectName("GroupBox9");
  auto* dl = new QHBoxLayout(done);
  LNrSchElab = Text(done, "LNrSchElab", "0000 /");
  SECtrTMWMax = new QSpinBox(done);
  SECtrTMWMax->setObjectName("SECtrTMWMax");
  // Same range and start value as the start-data window's spin edit; StampaStatist later raises
  // the minimum to the grids already done.
  SECtrTMWMax->setRange(1, 65535);
  SECtrTMWMax->setValue(75);
  LblCtrTMWMax = Text(done, "LblCtrTMWMax", "1");
  LblCtrTMWMax->hide();
  dl->addWidget(LNrSchElab);
  dl->addWidget(SECtrTMWMax);
  dl->addWidget(LblCtrTMWMax);
  dl->addStretch(1);  // the count beside its "/"
  auto* timer = new QGroupBox("Timer", this);
  timer->setObjectName("GroupBox5");
  LFTimerMM = Text(timer, "LFTimerMM", "00:00");
  (new QHBoxLayout(timer))->addWidget(LFTimerMM);
  row1->addWidget(ram);
  row1->addWidget(done, 1);
  row1->addWidget(timer);
  top->addLayout(row1);

  GBTempResStim = new QGroupBox("Tempo residuo stimato: hh:mm:ss", this);
  GBTempResStim->setObjectName("GBTempResStim");
  auto* rl = new QHBoxLayout(GBTempResStim);
  LTempResStim = Text(GBTempResStim, "LTempResStim", "hh:mm:ss");
  ProgressBar1 = new QProgressBar(GBTempResStim);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  rl->addWidget(LTempResStim);
  rl->addWidget(ProgressBar1, 1);
  top->addWidget(GBTempResStim);

  auto* dup = new QGroupBox("Parole duplicate", this);
  dup->setObjectName("GroupBox1");
  auto* dupl = new QVBoxLayout(dup);
  auto* dupRow = new QHBoxLayout;
  CBParDup = new TDuplicateList(dup);
  CBParDup->setObjectName("CBParDup");
  CBParDup->setMinimumWidth(160);
  // Its text is set by the duplicate check; the user only reads it.
  CBParDup->setEditable(true);
  CBParDup->lineEdit()->setReadOnly(true);
  BCtrlParDup = new QPushButton("&Ctrl Par Dup", dup);
  BCtrlParDup->setObjectName("BCtrlParDup");
  dupRow->addWidget(CBParDup, 1);
  dupRow->addWidget(BCtrlParDup);
  dupl->addLayout(dupRow);
  Label2 = Text(dup, "Label2", "Disattivando \"Ctrl Parole Duplicate\" la lista resta vuota.");
  Label3 = Text(dup, "Label3", "...................................................");
  for (QLabel* l : {Label2, Label3}) {
    l->setStyleSheet("color: red");
    dupl->addWidget(l);
  }
  top->addWidget(dup);

  auto* memos = new QHBoxLayout;
  auto* g1 = new QGroupBox(this);
  auto* g1l = new QVBoxLayout(g1);
  Label6 = Text(g1, "Label6", "[00 00]");
  Label5 = Text(g1, "Label5", "000:<<");
  Label16 = Text(g1, "Label16", "[M: 00%]");
  CBAbilita1 = Box(g1, "CBAbilita1", "Ab&ilita");
  CBAzzera1 = Box(g1, "CBAzzera1", "A&zzera");
  CBPrecarica = Box(g1, "CBPrecarica", "&Precarica");
  // These dependents start disabled; the CBAbilita1 handler enables them together.
  CBAzzera1->setEnabled(false);
  CBPrecarica->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label5, Label16, CBAbilita1, CBAzzera1,
                                                    CBPrecarica})
    g1l->addWidget(w);
  auto* g3 = new QGroupBox(this);
  g3->setObjectName("GroupBox3");
  auto* g3l = new QVBoxLayout(g3);
  Label8 = Text(g3, "Label8", "[00 00]");
  Label7 = Text(g3, "Label7", "000:<>");
  CBAbilita2 = Box(g3, "CBAbilita2", "A&bilita");
  CBAzzera2 = Box(g3, "CBAzzera2", "Azz&era");
  CBAzzera2->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label7, CBAbilita2, CBAzzera2})
    g3l->addWidget(w);
  g3l->addStretch();
  auto* g2 = new QGroupBox(this);
  g2->setObjectName("GroupBox2");
  auto* g2l = new QVBoxLayout(g2);
  Label10 = Text(g2, "Label10", "[00 00]");
  Label9 = Text(g2, "Label9", "000:><");
  Label15 = Text(g2, "Label15", "[M: 00%]");
  CBAbilita3 = Box(g2, "CBAbilita3", "&Abilita");
  CBAzzera3 = Box(g2, "CBAzzera3", "Azze&ra");
  CBZero = Box(g2, "CBZero", "&Nessuna parola in coda");
  CBAzzera3->setEnabled(false);
  // Starts checked, matching NrParMax's initial 0; the toggled handler keeps the two in step from
  // then on.
  CBZero->setChecked(true);
  CBZero->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label10, Label9, Label15, CBAbilita3, CBAzzera3,
                                                    CBZero})
    g2l->addWidget(w);
  memos->addWidget(g1);
  memos->addWidget(g3);
  memos->addWidget(g2, 1);
  top->addLayout(memos);

  auto* piuRow = new QHBoxLayout;
  LFHD = Text(this, "LFHD", "HD_");
  BPiu = new QPushButton(QString::fromUtf8("Più ▼"), this);
  BPiu->setObjectName("BPiu");
  BPiu->setFont(QFont("Arial", 11));
  BPiu->setToolTip("Mostra/Nascondi Dettagli");
  piuRow->addWidget(LFHD);
  piuRow->addStretch();
  piuRow->addWidget(BPiu);
  top->addLayout(piuRow);

  Details = new QGroupBox(this);
  Details->setObjectName("Details");
  auto* dt = new QGridLayout(Details);
  auto* g4 = new QGroupBox(Details);
  g4->setObjectName("GroupBox4");
  auto* g4l = new QVBoxLayout(g4);
  Label14 = Text(g4, "Label14", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Courier New");
  LPxOrdLet = Text(g4, "LPxOrdLet", "", "Courier New");
  g4l->addWidget(Label14);
  g4l->addWidget(LPxOrdLet);
  dt->addWidget(g4, 0, 0, 1, 2);
  auto* g8 = new QGroupBox("Parole sostituite nello schema", Details);
  g8->setObjectName("GroupBox8");
  FCtrMatrStam = Text(g8, "FCtrMatrStam", "000(000)");
  (new QHBoxLayout(g8))->addWidget(FCtrMatrStam);
  auto* g7 = new QGroupBox("Heap alloc.", Details);
  g7->setObjectName("GroupBox7");
  FHeap = Text(g7, "FHeap", "000");
  (new QHBoxLayout(g7))->addWidget(FHeap);
  dt->addWidget(g8, 1, 0);
  dt->addWidget(g7, 1, 1);
  Label11 = Text(Details, "Label11", "[R: 00]_[C: 00]_[RM: 00]_[CMRM: 00]", "Courier New");
  Label4 = Text(Details, "Label4", "[0 0]  00( 0000)=", "Courier New");
  dt->addWidget(Label11, 2, 0, 1, 2);
  dt->addWidget(Label4, 3, 0, 1, 2);
  // Starts hidden. DetailsShown reads the state back from BPiu's caption, so the two caption
  // strings here and in BPiuClick must match exactly.
  Details->hide();
  top->addWidget(Details);
  top->addStretch();

  diskMarkHold_ = new QTimer(this);
  diskMarkHold_->setSingleShot(true);
  // The hold timer fires at the end of a hold. If a read restarted diskMarkShown_ in the meantime,
  // it rearms for what is left. Example: a read at 0 ms and an idle mark at 50 ms arm the timer
  // for 250 ms; a read at 100 ms clears the pending flag; an idle mark at 150 ms sets it again.
  // The firing at 300 ms finds 100 ms left, so the idle mark appears at 400 ms.
  connect(diskMarkHold_, &QTimer::timeout, this, [this] {
    if (!diskMarkIdlePending_) return;
    const qint64 left = kDiskMarkHoldMs - diskMarkShown_.elapsed();
    if (left > 0) {
      diskMarkHold_->start(int(left));  // a read came meanwhile
      return;
    }
    diskMarkIdlePending_ = false;
    LFHD->setText(diskMarkIdle_);
  });

  Timer1 = new QTimer(this);
  // One-minute interval, so the words counted between ticks are the words of the last minute; the
  // timer is not started here.
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  connect(BPiu, &QPushButton::clicked, this, [this] { BPiuClick(); });
  // clicked fires on user clicks and on click(), but not on setChecked. That is why Inizializza
  // uses click(): restored switches then enable their dependents too. Azzera follows the new
  // state.
  connect(CBAbilita1, &QCheckBox::clicked, this, [this](bool on) {
    CBAzzera1->setEnabled(on);
    CBAzzera1->setChecked(on);
    CBPrecarica->setEnabled(on);
  });
  connect(CBAbilita2, &QCheckBox::clicked, this, [this](bool on) {
    CBAzzera2->setEnabled(on);
    CBAzzera2->setChecked(on);
  });
  connect(CBAbilita3, &QCheckBox::clicked, this, [this](bool on) {
    CBAzzera3->setEnabled(on);
    CBAzzera3->setChecked(on);
    CBZero->setEnabled(on);
  });
  // toggled also fires on setChecked, so a value restored by Inizializza reaches NrParMax through
  // here as well.
  connect(CBZero, &QCheckBox::toggled, this, [this](bool on) { NrParMax = on ? 0 : 65535; });
  // Both this window and the start-data window write P1().CtrTMWMax; gridCountChanged lets the
  // program bring the other spin edit in step.
  connect(SECtrTMWMax, &QSpinBox::valueChanged, this, [this](int v) {
    P1().CtrTMWMax = v;
    if (gridCountChanged) gridCountChanged(v);
  });
  // Choosing any entry snaps back to the first one, so the box keeps showing the first duplicate.
  connect(CBParDup, &QComboBox::activated, this, [this] {
    if (CBParDup->count() > 0) CBParDup->setCurrentIndex(0);
  });
  connect(BCtrlParDup, &QPushButton::clicked, this, [this] {
    if (checkDuplicates) checkDuplicates();
  });

  // Creation: the memory of the machine and the letter order.
  std::string ramText;
  FreeMemoryText(ramText);
  LMemLib->setText(QString::fromStdString(ramText));
  // Reads exactly 26 characters of LetterOrder, one per letter, lined up under Label14's alphabet.
  LPxOrdLet->setText(QString::fromLatin1(GS().LetterOrder.data(), 26));
  CompactGroupBoxes(this);
  // The size is fixed last, after CompactGroupBoxes has tightened the margins.
  FitHeight();
}

TFrm5P1::~TFrm5P1() {
  // The four switches are saved only when the settings file loads.
  SettingsFile ini("PAROLIX1.Ini");
  if (ini.Loaded()) {
    ini.SetValue("CBAbilita1", CBAbilita1->isChecked() ? "1" : "0");
    ini.SetValue("CBPrecarica", CBPrecarica->isChecked() ? "1" : "0");
    ini.SetValue("CBAbilita3", CBAbilita3->isChecked() ? "1" : "0");
    ini.SetValue("CBZero", CBZero->isChecked() ? "1" : "0");
    ini.Save();
  }
  // Cleared only if the pointer still names this window, so a later window's registration
  // survives.
  if (g_frm5P1 == this) g_frm5P1 = nullptr;
}

// The window ends up fixed at its size hint, so the user cannot resize it; before refitting, the
// size limits must be released, as BPiuClick does.
void TFrm5P1::FitHeight() {
  adjustSize();
  setFixedSize(sizeHint());
}

void TFrm5P1::Inizializza() {
  SettingsFile ini("PAROLIX1.Ini");
  if (!ini.Loaded()) return;
  // Any non-empty value other than "0" counts as on.
  auto on = [&](const char* key) {
    const std::string v = ini.Value(key);
    return !v.empty() && v != "0";
  };
  // click() toggles the box, so this restores the switch correctly only from its unchecked
  // starting state.
  if (on("CBAbilita1")) CBAbilita1->click();
  // No handler depends on CBPrecarica, so setting it directly is enough; it stays disabled unless
  // CBAbilita1 was restored.
  if (on("CBPrecarica")) CBPrecarica->setChecked(true);
  if (on("CBAbilita3")) CBAbilita3->click();
  bool found = false;
  // CBZero changes only when the key exists, so a missing key keeps the default checked state; an
  // empty value counts as off.
  const std::string zero = ini.Value("CBZero", &found);
  if (found) CBZero->setChecked(zero != "0" && !zero.empty());
  // Set here as well because setChecked with an unchanged value emits no toggled signal.
  NrParMax = CBZero->isChecked() ? 0 : 65535;
}

void TFrm5P1::Inizializza2() {
  ProgressBar1->setValue(0);
  LTempResStim->setText("hh:mm:ss");
  // The run's start time, which Timer1Timer measures elapsed time from.
  Before = QDateTime::currentDateTime();
}

void TFrm5P1::Disabilita() {
  for (QCheckBox* c : {CBAbilita1, CBAzzera1, CBPrecarica}) c->setEnabled(false);
}

// Dependents come back only when CBAbilita1 is checked, the same rule as its clicked handler;
// Disabilita locks all three unconditionally.
void TFrm5P1::Abilita() {
  CBAbilita1->setEnabled(true);
  if (CBAbilita1->isChecked()) {
    CBAzzera1->setEnabled(true);
    CBPrecarica->setEnabled(true);
  }
}

void TFrm5P1::AggFCtrMatrStam() {
  const auto& p = P1();
  // Shows the total words replaced and, in brackets, those of the last minute (CtrParSostMin, set
  // by Timer1Timer), with thousands grouping.
  FCtrMatrStam->setText(QString::fromStdString(
      Format("%9s (%6s)", Thousands(p.CtrParSost).c_str(), Thousands(p.CtrParSostMin).c_str())));
}

bool TFrm5P1::DetailsShown() const { return BPiu->text() == QString::fromUtf8("Più ▲"); }

void TFrm5P1::BPiuClick() {
  const bool show = !DetailsShown();
  BPiu->setText(QString::fromUtf8(show ? "Più ▲" : "Più ▼"));
  Details->setVisible(show);
  // Releases the fixed size from the last FitHeight; without this the window would keep its old
  // size when the panel appears or hides.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  FitHeight();
  // Refreshed at once because StampaStatist updates it only at every hundredth replacement.
  AggFCtrMatrStam();
}

void TFrm5P1::StampaStatist(const FillProgress& p) {
  auto& s = P1();
  if (DetailsShown()) {
    FHeap->setText(QString::fromStdString(Format("%7lld KB", (long long)(p.MemoBytes / 1024))));
    // The replaced-words line updates only when the total is a multiple of 100; between those
    // points BPiuClick or the next hundred refresh it.
    if (s.CtrParSost % 100 == 0) AggFCtrMatrStam();
    Label11->setText(QString::fromStdString(Format("[R:%3d]_[C:%3d]_[RM:%3d]_[CMRM:%3d]", p.Rig, p.Col,
                                                   p.RigMaxParz, p.RowMaxColDeepest)));
    auto rate = [](uint64_t hits, uint64_t queries) {
      // The divisor is at least 1, so zero queries show 0%. Example: 37 hits in 50 queries gives
      // "[M: 74%]".
      return Format("[M:%3.0f%s]", 100.0 * double(hits) / double(std::max<uint64_t>(queries, 1)), "%");
    };
    Label15->setText(QString::fromStdString(rate(p.TripleTrieHits, p.TripleTrieQueries)));
    Label16->setText(QString::fromStdString(rate(p.LetterTrieHits, p.LetterTrieQueries)));
    // The last verification: segment, candidates kept, archive words read, first candidate.
    if (p.VerifyLength > 0)
      Label4->setText(QString::fromStdString(Format(
          "[%2d %2d] %5llu (%5llu)= %s", p.VerifyPos, p.VerifyStart, (unsigned long long)p.VerifyKept,
          (unsigned long long)p.VerifyRead,
          DecodeWord(std::string_view(p.VerifyWord, size_t(p.VerifyLength))).c_str())));
  }
  LNrSchElab->setText(QString::fromStdString(Format("%4d / ", s.CtrSchElab)));
  // The target cannot go below the grids already done, and never below 1. If the current value is
  // lower, Qt raises it, which fires valueChanged and updates P1().CtrTMWMax.
  SECtrTMWMax->setMinimum(std::max(1, s.CtrSchElab));
}

void TFrm5P1::ShowMemoNodes(const FillProgress& p) {
  // A negative first coordinate means no cell was recorded, shown as "[00 00]".
  auto cell = [](const int c[2]) {
    return c[0] < 0 ? std::string("[00 00]") : Format("[%02d %02d]", c[0], c[1]);
  };
  Label5->setText(QString::fromStdString(Format("%4llu %s", (unsigned long long)p.LetterTrieNodes, ":<<")));
  Label9->setText(QString::fromStdString(Format("%4llu %s", (unsigned long long)p.TripleTrieNodes, ":><")));
  Label7->setText(QString::fromStdString(Format("%4llu %s", (unsigned long long)p.CellQueueNodes, ":<>")));
  Label6->setText(QString::fromStdString(cell(p.LetterTrieCapCell)));
  Label8->setText(QString::fromStdString(cell(p.CellQueueCapCell)));
  Label10->setText(QString::fromStdString(cell(p.TripleTrieCapCell)));
}

void TFrm5P1::ShowDiskActivityMark(const std::string& mark) {
  // Called at every archive read of a run: no timer is touched per read.
  if (mark != "=_=" && mark != "_-_") {
    LFHD->setText(QString::fromLatin1(mark.data(), qsizetype(mark.size())));
    diskMarkShown_.start();
    diskMarkIdlePending_ = false;
    return;
  }
  diskMarkIdle_ = QString::fromLatin1(mark.data(), qsizetype(mark.size()));
  // With no read shown yet, or the hold already over, the idle mark shows at once. Otherwise it
  // waits. Example: a read at 0 ms and an idle mark at 120 ms arm the timer for 180 ms; a timer
  // already running is not restarted.
  const qint64 left = diskMarkShown_.isValid() ? kDiskMarkHoldMs - diskMarkShown_.elapsed() : 0;
  if (left <= 0) {
    diskMarkIdlePending_ = false;
    LFHD->setText(diskMarkIdle_);
    return;
  }
  diskMarkIdlePending_ = true;
  if (!diskMarkHold_->isActive()) diskMarkHold_->start(int(left));
}

void TFrm5P1::Timer1Timer() {
  auto& s = P1();
  // Elapsed time is in days because Clock takes days.
  const double elapsed = double(Before.msecsTo(QDateTime::currentDateTime())) / 86400000.0;
  LFTimerMM->setText(QString::fromStdString(Clock(elapsed, false)));
  // The difference must be taken before the previous total is overwritten, or the per-minute count
  // would always be zero.
  s.CtrParSostMin = s.CtrParSost - s.CtrParSostPrec;
  s.CtrParSostPrec = s.CtrParSost;
  // GridsToFill takes priority when positive; otherwise the spin edit's target is used.
  const int wanted = s.GridsToFill > 0 ? s.GridsToFill : s.CtrTMWMax;
  if (s.CtrSchElab > 0 && wanted > 0) {
    // Projects the rate so far onto the target. Example: 0.01 days (864 s) for 4 of 20 grids gives
    // 0.05 − 0.01 = 0.04 days = 3456 s, shown as "00.57.36".
    const double remaining = elapsed / s.CtrSchElab * wanted - elapsed;
    LTempResStim->setText(QString::fromStdString(Clock(remaining, true)));
    // Rounded and capped at 100, so extra grids beyond the target never overflow the bar; 4 of 20
    // shows 20%.
    const int percent = int(std::lround(double(s.CtrSchElab) / wanted * 100.0));
    ProgressBar1->setValue(std::min(percent, 100));
    if (setMainCaption)
      setMainCaption(Format("Frm1P1 - Parolix 1 (%d%s)", ProgressBar1->value(), "%"));
  }
}

void TFrm5P1::ShowRunEndFigures(bool stopped) {
  // One last tick updates the elapsed time and counters before the timer stops.
  Timer1Timer();
  Timer1->stop();
  LTempResStim->setText(QString::fromStdString(Clock(0, true)));
  // The bar jumps to 100 only for a run that ended by itself with at least one grid; a stopped run
  // keeps the share from the last tick.
  if (P1().CtrSchElab > 0 && !stopped) ProgressBar1->setValue(100);
}

void TFrm5P1::closeEvent(QCloseEvent* e) {
  // Closing empties the duplicate list and its text, so the next opening shows no stale
  // duplicates.
  CBParDup->clear();
  CBParDup->setCurrentText(QString());
  if (onClosed) onClosed();
  QWidget::closeEvent(e);
}

void TFrm5P1::showEvent(QShowEvent* e) {
  // StatoFrm5P1Minimized is false while the window is shown, true when hidden; changeEvent also
  // tracks minimizing and restoring while visible.
  StatoFrm5P1Minimized = false;
  QWidget::showEvent(e);
}

void TFrm5P1::hideEvent(QHideEvent* e) {
  StatoFrm5P1Minimized = true;
  QWidget::hideEvent(e);
}

void TFrm5P1::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) StatoFrm5P1Minimized = isMinimized();
  QWidget::changeEvent(e);
}

}  // namespace px
