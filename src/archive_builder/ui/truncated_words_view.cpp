#include "archive_builder/ui/truncated_words_view.h"

#include "archive_builder/ui/job_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
  // The mask line and the two paths take as much room as the window gives
  // them and cut what does not fit (the whole text is their hint): a long
  // path must not widen the window.
  auto nameBox = [this](const char* caption, TFolderLabel*& label, Qt::TextElideMode mode) {
    auto* box = new QGroupBox(caption, this);
    label = new TFolderLabel(box, 40, mode);
    label->SetCaption("---");
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(6, 2, 6, 2);
    l->addWidget(label);
    return box;
  };
  // Rows of boxes, each as wide as its caption needs: the long captions go
  // two or three to a row.
  auto row = [](std::initializer_list<QWidget*> boxes) {
    auto* l = new QHBoxLayout;
    l->setSpacing(3);
    for (QWidget* b : boxes) l->addWidget(b, 1);
    return l;
  };
  // A length or a position has two digits: its box leaves the room to the counts.
  auto small = [this](const char* caption, QLabel*& label) {
    QGroupBox* box = CounterBox(this, caption, label);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance("0000"));
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return box;
  };
  auto* rows = new QVBoxLayout;
  rows->setSpacing(3);
  rows->addLayout(row({nameBox("Riga maschera", LRigaMask, Qt::ElideMiddle), small("LRecLI", LLRecLI),
                       small("LRecLO", LLRecLO)}));
  rows->addLayout(row({nameBox("Nome File I", LNomeFileI, Qt::ElideLeft),
                       nameBox("Nome File O", LNomeFileO, Qt::ElideLeft)}));
  rows->addLayout(row({small("PosSortI", LPosSortI), small("PosSortO", LPosSortO), small("PosRecI", LPosRecI),
                       CounterBox(this, "N.ro Rec.Letti", LCtrR)}));
  rows->addLayout(row({CounterBox(this, "N.ro Rec.Scritti", LCtrW), CounterBox(this, "N.ro Rec.Scart.", LCtrS),
                       CounterBox(this, "Dim. File Scritto", LDimFileO)}));
  auto* totals = new QGroupBox("Totali", this);
  auto* tl = new QGridLayout(totals);
  tl->setContentsMargins(4, 2, 4, 2);
  tl->setSpacing(3);
  tl->addWidget(CounterBox(totals, "N.ro Rec.Letti", LTotCtrR), 0, 0);
  tl->addWidget(CounterBox(totals, "N.ro Rec.Scritti", LTotCtrW), 0, 1);
  tl->addWidget(CounterBox(totals, "Dim. File Scritti", LTotDimFileScr), 0, 2);
  ProgressBar1 = new QProgressBar(this);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  top->setSpacing(3);
  top->addLayout(rows);
  top->addWidget(totals);
  top->addWidget(ProgressBar1);
  setMinimumSize(211, 219);
  setMaximumSize(350, 294);
  g_view = this;
}

TFrm2P4::~TFrm2P4() {
  if (g_view == this) g_view = nullptr;
}

}  // namespace px
