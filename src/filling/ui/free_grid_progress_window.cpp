/*
 * Shows and times a free-grid run. The run pushes its counters in with SetRunCounters, and a
 * one-minute QTimer turns them into an estimate through EstimateFreeGridProgress that fills the
 * labels and the three progress bars. The two spin boxes are the run's settings: Inizializza reads
 * them from an ini file, and the destructor writes them back when settingsPath is set.
 * Inizializza2 must be called at each run's start to reset the clock and counters, and the
 * std::function callbacks hand the buttons and the close to the owner.
 */
#include "filling/ui/free_grid_progress_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "grid/settings_file.h"
#include "platform/messages.h"
#include "platform/ui/application_title.h"

namespace px {
namespace {

double NowSeconds() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }

// Negative input clamps to zero and fractions are truncated; 3725.9 seconds gives "01.02.05", or
// "01.02" without seconds.
std::string Clock(double seconds, bool withSeconds) {
  const int64_t s = std::max<int64_t>(0, int64_t(seconds));
  const int hh = int(s / 3600 % 24), nn = int(s / 60 % 60), ss = int(s % 60);
  return withSeconds ? Format("%02d.%02d.%02d", hh, nn, ss) : Format("%02d.%02d", hh, nn);
}

QGroupBox* Box(const char* caption, QWidget* parent, QLayout* inner) {
  auto* box = new QGroupBox(caption, parent);
  box->setLayout(inner);
  return box;
}
}  // namespace

FreeGridEstimate EstimateFreeGridProgress(double elapsed, int64_t groupRecord, int64_t start,
                                          int64_t groupCount, int64_t results, int64_t wanted) {
  FreeGridEstimate e;
  e.Elapsed = Clock(elapsed, false);
  // Both counts start at startNumber, so a run begun at grid 11 of 110 that has read record 30 has
  // read 20 of 100 grids.
  const int64_t read = groupRecord - start + 1, total = groupCount - start + 1;
  if (groupRecord <= 0 || read <= 0 || total <= 0) return e;
  e.Valid = true;
  const double t1 = elapsed / double(read) * double(total);
  // t1 projects the total time from the grids read, t2 from the results found; with no result yet
  // only t1 counts. Example: 600 s elapsed, 20 of 100 grids and 5 of 20 results give t1 3000 s and
  // t2 2400 s, so 1800 s remain, shown as "00.30.00", with ByGrids 20, ByResults 25 and Larger 25.
  const double t2 = results > 0 ? double(wanted) * elapsed / double(results) : t1;
  // When the smaller projection is already below the elapsed time, Clock's clamp shows "00.00.00".
  e.Remaining = Clock(std::min(t1, t2) - elapsed, true);
  e.ByGrids = int(std::lround(double(read) / double(total) * 100));
  // A resultsWanted of zero would divide by zero, so ByResults falls back to 0.
  e.ByResults = wanted > 0 ? int(std::lround(double(results) / double(wanted) * 100)) : 0;
  e.Larger = std::max(e.ByGrids, e.ByResults);
  return e;
}

TFrm3P3::TFrm3P3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm3P3");
  setWindowTitle("Frm3P3 - Dati Elab.");
  auto bar = [this] {
    auto* b = new QProgressBar(this);
    b->setRange(0, 100);
    b->setValue(0);
    return b;
  };
  LCtrTMR = new QLabel("000 \\ 000", this);
  ProgressBar2 = bar();
  auto* l1 = new QVBoxLayout;
  l1->addWidget(LCtrTMR);
  l1->addWidget(ProgressBar2);
  GBSchLetti = Box("Schemi letti", this, l1);

  LNumSchRis = new QLabel("000", this);
  SENumSchRisMax = new QSpinBox(this);
  // The defaults below stand until Inizializza finds the ini keys; the range also clamps whatever
  // is read.
  SENumSchRisMax->setRange(1, 9999);
  SENumSchRisMax->setValue(115);
  ProgressBar3 = bar();
  auto* counts = new QHBoxLayout;
  counts->addWidget(LNumSchRis);
  counts->addWidget(new QLabel("\\", this));
  counts->addWidget(SENumSchRisMax);
  counts->addStretch();
  auto* l2 = new QVBoxLayout;
  l2->addLayout(counts);
  l2->addWidget(ProgressBar3);
  GBSchElab = Box("Schemi elaborati", this, l2);

  LFTimerMM = new QLabel("00:00", this);
  auto* l3 = new QVBoxLayout;
  l3->addWidget(LFTimerMM);
  GBTimer = Box("Timer", this, l3);

  LTempResStim = new QLabel("hh:mm:ss", this);
  ProgressBar1 = bar();
  auto* l4 = new QVBoxLayout;
  l4->addWidget(LTempResStim);
  l4->addWidget(ProgressBar1);
  GBTempResStim = Box("Tempo residuo stimato: hh:mm:ss", this, l4);

  LNumSchRisErr = new QLabel("000", this);
  SBApriSchErr = new QToolButton(this);
  SBApriSchErr->setAutoRaise(true);
  SBApriSchErr->setText("...");
  SBApriSchErr->setToolTip("Apre il  File PxGrSchOErr.pxs contenente gli Schemi Errati.");
  auto* l5 = new QHBoxLayout;
  l5->addWidget(LNumSchRisErr);
  l5->addStretch();
  l5->addWidget(SBApriSchErr);
  GBSchElabErr = Box("Schemi Elab. Err.", this, l5);
  GBSchElabErr->setToolTip("Numero di Schemi che presentano Errori");

  LNPNPIA = new QLabel(" 0[0] ", this);
  auto* l6 = new QVBoxLayout;
  l6->addWidget(LNPNPIA);
  GBParNoInArc = Box("N.ro di parole non presenti in archivio ", this, l6);
  LNDLSDS = new QLabel(" 0[0]", this);
  auto* l7 = new QVBoxLayout;
  l7->addWidget(LNDLSDS);
  GBLetSovSch = Box("N.ro di lettere sovrapp. dello schema", this, l7);

  BScheSuc = new QPushButton("&Schema Succ.", this);
  BScheSuc->setDefault(true);
  BScheSuc->setEnabled(false);
  BPiu = new QPushButton(QString::fromUtf8("Più ▼"), this);
  BPiu->setToolTip("Mostra/Nascondi Dettagli");
  BPiu->setFont(QFont("Arial", 10));

  LBParNoArc = new QListWidget(this);
  LBParNoArc->setBackgroundRole(QPalette::Base);
  auto* l8 = new QVBoxLayout;
  l8->addWidget(LBParNoArc);
  GroupBox2 = Box("Parole non presenti in archivio", this, l8);
  LCtrScheGen = new QLabel("000", this);
  SETotScheGen = new QSpinBox(this);
  SETotScheGen->setRange(1, 9999);
  SETotScheGen->setValue(25);
  auto* l9 = new QHBoxLayout;
  l9->addWidget(LCtrScheGen);
  l9->addWidget(new QLabel("\\", this));
  l9->addWidget(SETotScheGen);
  l9->addStretch();
  GroupBox5 = Box("Schemi generati", this, l9);
  GroupBox5->setToolTip("N.ro Schemi Generati per ogni Schema Letto");

  auto* grid = new QGridLayout(this);
  grid->addWidget(GBSchLetti, 0, 0);
  grid->addWidget(GBSchElab, 0, 1);
  grid->addWidget(GBTimer, 1, 0);
  grid->addWidget(GBTempResStim, 1, 1);
  grid->addWidget(GBSchElabErr, 2, 0);
  grid->addWidget(GBParNoInArc, 2, 1);
  grid->addWidget(GBLetSovSch, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BScheSuc);
  buttons->addStretch();
  buttons->addWidget(BPiu);
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->addWidget(GroupBox5, 5, 0, 1, 2);
  grid->addWidget(GroupBox2, 6, 0, 1, 2);
  // The details, the missing-word list and the generated count, start hidden; BPiuClick toggles
  // them.
  GroupBox2->hide();
  GroupBox5->hide();

  Timer1 = new QTimer(this);
  // The tick fires once a minute from construction onward, so the elapsed label keeps its
  // placeholder for the first minute and then shows only hours and minutes.
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  connect(BScheSuc, &QPushButton::clicked, this, [this] {
    if (onNextGrid) onNextGrid();
  });
  connect(SBApriSchErr, &QToolButton::clicked, this, [this] {
    // Clears the button's pressed look before the callback runs.
    SBApriSchErr->setDown(false);
    if (onOpenErrorGroup) onOpenErrorGroup();
  });
  connect(BPiu, &QPushButton::clicked, this, [this] { BPiuClick(); });
  // This start time lasts until Inizializza2 resets it for a run.
  before_ = NowSeconds();
}

TFrm3P3::~TFrm3P3() {
  // Settings are written only when the owner set a path, and SaveSettings skips the write if the
  // file cannot be loaded.
  if (!settingsPath.empty()) SaveSettings(settingsPath);
}

void TFrm3P3::Inizializza(const std::string& iniPath) {
  // Each key is paired with its spin box; a value such as " 40 " is trimmed and parsed to 40,
  // while a missing key or text like "abc" leaves the current value.
  for (auto [key, box] : {std::pair{"SETotScheGen", SETotScheGen}, std::pair{"SENumSchRisMax", SENumSchRisMax}}) {
    bool found = false;
    const std::string v = ReadIniValueAt(iniPath, key, &found);
    bool ok = false;
    const int n = QString::fromStdString(v).trimmed().toInt(&ok);
    if (found && ok) box->setValue(n);
  }
}

void TFrm3P3::SaveSettings(const std::string& iniPath) {
  SettingsFile f = SettingsFile::AtPath(iniPath);
  // Nothing is written when the file could not be loaded.
  if (!f.Loaded()) return;
  f.SetValue("SETotScheGen", std::to_string(SETotScheGen->value()));
  f.SetValue("SENumSchRisMax", std::to_string(SENumSchRisMax->value()));
  f.Save();
}

void TFrm3P3::Inizializza2() {
  for (QProgressBar* b : {ProgressBar1, ProgressBar2, ProgressBar3}) b->setValue(0);
  SetApplicationTitle("Parolix1");
  LTempResStim->setText("hh:mm:ss");
  // A groupRecord_ of 0 makes each tick invalid until SetRunCounters delivers a positive record,
  // so at first only the elapsed clock moves; startNumber_ and groupCount_ keep their last values
  // until then.
  before_ = NowSeconds();
  groupRecord_ = 0;
  results_ = 0;
}

void TFrm3P3::BPiuClick() {
  expanded_ = !expanded_;
  BPiu->setText(QString::fromUtf8(expanded_ ? "Più ▲" : "Più ▼"));
  GroupBox2->setVisible(expanded_);
  GroupBox5->setVisible(expanded_);
  adjustSize();
}

void TFrm3P3::SetRunCounters(int64_t groupRecord, int64_t startNumber, int64_t groupCount,
                             int64_t results) {
  groupRecord_ = groupRecord;
  startNumber_ = startNumber;
  groupCount_ = groupCount;
  results_ = results;
}

void TFrm3P3::SetRunning(bool running) {
  running_ = running;
  SBApriSchErr->setEnabled(!running);
}

void TFrm3P3::Timer1Timer() {
  // The results target is read live from the spin box, so changing it during a run changes the
  // next estimate.
  const FreeGridEstimate e = EstimateFreeGridProgress(NowSeconds() - before_, groupRecord_, startNumber_,
                                                      groupCount_, results_, SENumSchRisMax->value());
  LFTimerMM->setText(QString::fromStdString(e.Elapsed));
  // An invalid estimate updates only the elapsed clock; the previous remaining time and bar values
  // stay.
  if (!e.Valid) return;
  LTempResStim->setText(QString::fromStdString(e.Remaining));
  ProgressBar1->setValue(e.Larger);
  ProgressBar2->setValue(e.ByGrids);
  ProgressBar3->setValue(e.ByResults);
  // The owner receives the larger of the two percentages, the same value ProgressBar1 shows.
  if (onProgressPercent) onProgressPercent(e.Larger);
}

void TFrm3P3::closeEvent(QCloseEvent* e) {
  // The owner is notified before the bars are reset, and the base handler then accepts the close.
  if (onClose) onClose();
  for (QProgressBar* b : {ProgressBar1, ProgressBar2, ProgressBar3}) b->setValue(0);
  QWidget::closeEvent(e);
}

}  // namespace px
