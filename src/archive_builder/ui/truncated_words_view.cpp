#include "archive_builder/ui/truncated_words_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace px {
namespace {
TFrm2P4* g_view = nullptr;
}

TFrm2P4* Frm2P4() { return g_view; }

TFrm2P4::TFrm2P4(QWidget* parent)
    : TDataView("Frm2P4", "Frm2P4-Crea Archivi Parole Troncate", parent) {
  auto* grid = new QGridLayout;
  const struct {
    const char* caption;
    QLabel** label;
  } boxes[] = {
      {"Riga maschera", &LRigaMask},   {"Nome File I", &LNomeFileI},
      {"Nome File O", &LNomeFileO},    {"LRecLI", &LLRecLI},
      {"LRecLO", &LLRecLO},            {"PosSortI", &LPosSortI},
      {"PosSortO", &LPosSortO},        {"PosRecI", &LPosRecI},
      {"N.ro Rec.Letti", &LCtrR},      {"N.ro Rec.Scritti", &LCtrW},
      {"N.ro Rec.Scart.", &LCtrS},     {"Dim. File Scritto", &LDimFileO},
  };
  int i = 0;
  for (const auto& b : boxes) {
    grid->addWidget(CounterBox(this, b.caption, *b.label), i / 3, i % 3);
    ++i;
  }
  auto* totals = new QGroupBox("Totali", this);
  auto* tl = new QGridLayout(totals);
  tl->addWidget(CounterBox(totals, "N.ro Rec.Letti", LTotCtrR), 0, 0);
  tl->addWidget(CounterBox(totals, "N.ro Rec.Scritti", LTotCtrW), 0, 1);
  tl->addWidget(CounterBox(totals, "Dim. File Scritti", LTotDimFileScr), 0, 2);
  ProgressBar1 = new QProgressBar(this);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addWidget(totals);
  top->addWidget(ProgressBar1);
  // The name labels show their whole text as a hint.
  for (QLabel* l : {LRigaMask, LNomeFileI, LNomeFileO}) {
    l->setMouseTracking(true);
    l->installEventFilter(this);
  }
  setMinimumSize(211, 219);
  g_view = this;
}

TFrm2P4::~TFrm2P4() {
  if (g_view == this) g_view = nullptr;
}

bool TFrm2P4::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove)
    if (auto* l = qobject_cast<QLabel*>(watched)) l->setToolTip(l->text());
  return TDataView::eventFilter(watched, e);
}

}  // namespace px
