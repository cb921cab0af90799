/*
 * Builds the start-data window of a fixed-grid run: labels for the two archive folders, fixed grid
 * limits, the number of grids to produce, and the memory cap of the memos. It registers through
 * ProgramLink as the ProcessingWindowLink that receives the folders, and it refreshes them from
 * FD() every time it is shown. Both spin edits write straight into P1(): CtrTMWMax as a count,
 * HeapLimitBytes in bytes. Building the window also empties the table of placed words. Inizializza
 * restores the two spin values from "PAROLIX1.Ini" and the destructor saves them.
 */
#include "filling/ui/start_data_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "grid/ui/archive_folder_link.h"
#include "filling/program1_state.h"
#include "filling/ui/run_statistics_window.h"
#include "grid/database_check.h"
#include "grid/folders.h"
#include "grid/placed_words_table.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"

namespace px {
namespace {

TFrm6P1* g_frm6P1 = nullptr;
// Bytes per MB, used for every conversion of SEHeapMax's MB value into HeapLimitBytes.
constexpr int64_t kMB = 1048576;

QLabel* Value(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// A folder label: elided in the middle, its hint the whole path.
class TPathLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The whole path is kept apart from the shown text, so each resize elides again from the full
  // path, not from an already shortened one.
  void SetPath(const std::string& path) {
    path_ = QString::fromStdString(path);
    setToolTip(path_);
    Elide();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    Elide();
  }

 private:
  // The 40-pixel floor gives a usable elision even before layout has given the label its width.
  void Elide() { setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, std::max(40, width()))); }
  QString path_;
};

}  // namespace

TFrm6P1* Frm6P1() { return g_frm6P1; }

TFrm6P1::TFrm6P1(QWidget* parent) : QWidget(parent, Qt::Window) {
  g_frm6P1 = this;
  ProgramLink<ProcessingWindowLink>::Register(this);
  setObjectName("Frm6P1");
  setWindowTitle("Frm6P1-Dati Iniziali");
  auto* top = new QVBoxLayout(this);
  auto* folders = new QGroupBox("Cartelle archivi", this);
  folders->setObjectName("GroupBox2");
  auto* fl = new QGridLayout(folders);
  // These are stored as plain QLabel pointers, but ShowArchiveFolders casts them back to
  // TPathLabel, so the two fields must keep holding TPathLabels.
  auto* px = new TPathLabel(folders);
  auto* py = new TPathLabel(folders);
  FPercFileX = px;
  FPercFileY = py;
  FPercFileX->setObjectName("FPercFileX");
  FPercFileY->setObjectName("FPercFileY");
  fl->addWidget(Value(folders, "Label1", "X:"), 0, 0);
  fl->addWidget(FPercFileX, 0, 1);
  fl->addWidget(Value(folders, "Label2", "Y:"), 1, 0);
  fl->addWidget(FPercFileY, 1, 1);
  fl->setColumnStretch(1, 1);
  top->addWidget(folders);

  auto* row = new QHBoxLayout;
  auto* limits = new QGroupBox("Caratteristiche dello schema", this);
  limits->setObjectName("GroupBox1");
  auto* ll = new QGridLayout(limits);
  FMaxLP = Value(limits, "FMaxLP", "35");
  FColMax = Value(limits, "FColMax", "35");
  FRigMax = Value(limits, "FRigMax", "35");
  FMaxIdX = Value(limits, "FMaxIdX", "99");
  FMaxIdxV = Value(limits, "FMaxIdxV", "99");
  const char* names[] = {"Max Lung. Parole:", "Max Col:", "Max Rig:", "Max Par.Oriz.:",
                         "Max Par.Vert.:"};
  int r = 0;
  for (QLabel* v : {FMaxLP, FColMax, FRigMax, FMaxIdX, FMaxIdxV}) {
    ll->addWidget(new QLabel(names[r], limits), r, 0);
    ll->addWidget(v, r, 1, Qt::AlignRight);
    ++r;
  }
  row->addWidget(limits);

  auto* right = new QVBoxLayout;
  auto* grids = new QGroupBox("N.ro  Schemi da Elaborare:", this);
  grids->setObjectName("GroupBox3");
  SECtrTMWMax = new QSpinBox(grids);
  SECtrTMWMax->setObjectName("SECtrTMWMax");
  SECtrTMWMax->setRange(1, 65535);
  SECtrTMWMax->setValue(75);
  SECtrTMWMax->setToolTip("Stabilisce il numero massimo di schemi da elaborare.");
  (new QHBoxLayout(grids))->addWidget(SECtrTMWMax);
  auto* ram = new QGroupBox("RAM(GB):", this);
  ram->setObjectName("GroupBox4");
  LMemLib = Value(ram, "LMemLib", "");
  (new QHBoxLayout(ram))->addWidget(LMemLib);
  auto* heap = new QGroupBox("Heap Max (MB):", this);
  heap->setObjectName("GroupBox5");
  SEHeapMax = new QSpinBox(heap);
  SEHeapMax->setObjectName("SEHeapMax");
  // 0 to 2047 MB in steps of 8; the start value of 512 gives a cap of 536870912 bytes.
  SEHeapMax->setRange(0, 2047);
  SEHeapMax->setSingleStep(8);
  SEHeapMax->setValue(512);
  // Arrows only.
  if (auto* edit = SEHeapMax->findChild<QLineEdit*>()) edit->setReadOnly(true);
  (new QHBoxLayout(heap))->addWidget(SEHeapMax);
  for (QWidget* w : std::initializer_list<QWidget*>{grids, ram, heap}) right->addWidget(w);
  row->addLayout(right);
  top->addLayout(row);
  Label17 = Value(this, "Label17", "[Range Cecking On]");
  top->addWidget(Label17);

  connect(SECtrTMWMax, &QSpinBox::valueChanged, this, [this](int v) {
    P1().CtrTMWMax = v;
    if (gridCountChanged) gridCountChanged(v);
  });
  connect(SEHeapMax, &QSpinBox::valueChanged, this, [this](int v) { SEHeapMaxChange(v); });

  std::string ramText;
  FreeMemoryText(ramText);
  LMemLib->setText(QString::fromStdString(ramText));
  // The cap is set here so it holds even when Inizializza finds no settings file.
  P1().HeapLimitBytes = int64_t(SEHeapMax->value()) * kMB;
  // The table of placed words starts empty; a database that refuses ends
  // program 1 after its report.
  try {
    // A failure is reported together with the definitions table name from DirArch().
    DelAllParDataBase();
  } catch (const std::runtime_error& e) {
    ReportPlacedWordTableFailure(e.what(), DirArch().DefinitionsTableName);
  }
  CompactGroupBoxes(this);
  adjustSize();
  // At least 327 pixels wide, so the folder labels have room before elision.
  resize(std::max(width(), 327), height());
}

TFrm6P1::~TFrm6P1() {
  SettingsFile ini("PAROLIX1.Ini");
  if (ini.Loaded()) {
    ini.SetValue("SEHeapMaxMB", std::to_string(SEHeapMax->value()));
    ini.SetValue("SECtrTMWMax", std::to_string(SECtrTMWMax->value()));
    ini.Save();
  }
  if (g_frm6P1 == this) g_frm6P1 = nullptr;
  // Unregistered last, after the settings have been saved.
  ProgramLink<ProcessingWindowLink>::Drop(this);
}

void TFrm6P1::Inizializza() {
  SettingsFile ini("PAROLIX1.Ini");
  if (!ini.Loaded()) return;
  int v = 0;
  if (ParseSettingsNumber(ini.Value("SEHeapMaxMB"), v)) SEHeapMax->setValue(v);
  if (ParseSettingsNumber(ini.Value("SECtrTMWMax"), v)) SECtrTMWMax->setValue(v);
  // Both values are applied explicitly because setValue with an unchanged value emits no signal.
  P1().HeapLimitBytes = int64_t(SEHeapMax->value()) * kMB;
  P1().CtrTMWMax = SECtrTMWMax->value();
}

void TFrm6P1::ShowArchiveFolders(const std::string& x, const std::string& y) {
  static_cast<TPathLabel*>(FPercFileX)->SetPath(x);
  static_cast<TPathLabel*>(FPercFileY)->SetPath(y);
}

void TFrm6P1::SEHeapMaxChange(int v) {
  // Stops the handler from re-entering when its own setValue below fires valueChanged.
  if (adjusting_) return;
  // Without an allocatedBytes callback nothing counts as held, so any value is accepted.
  const int64_t held = allocatedBytes ? allocatedBytes() : 0;
  // The value is accepted only when strictly above what is held; an equal value takes the rounding
  // path and comes back unchanged.
  if (held < int64_t(v) * kMB) {
    P1().HeapLimitBytes = int64_t(v) * kMB;
    return;
  }
  // Never below what the memos hold: the whole MB above it, then up to the
  // next step of 8 MB (the nearest MB could fall short of what is held).
  int mb = int((held + kMB - 1) / kMB);
  // Example: 300 MB plus 1 byte held rounds up to 301 MB, then to 304 MB, the next step of 8; the
  // result is capped at the spin edit's maximum.
  mb = std::min((mb + 7) / 8 * 8, SEHeapMax->maximum());
  adjusting_ = true;
  SEHeapMax->setValue(mb);
  adjusting_ = false;
  P1().HeapLimitBytes = int64_t(mb) * kMB;
}

void TFrm6P1::showEvent(QShowEvent* e) {
  const auto& f = FD();
  // Read again at every showing, so folders changed while the window was hidden appear.
  ShowArchiveFolders(f.AcrossArchiveFolder, f.DownArchiveFolder);
  QWidget::showEvent(e);
}

void TFrm6P1::closeEvent(QCloseEvent* e) {
  if (onClosed) onClosed();
  QWidget::closeEvent(e);
}

}  // namespace px
