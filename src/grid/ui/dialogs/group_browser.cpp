#include "grid/ui/dialogs/group_browser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <algorithm>
#include <QPushButton>

#include "grid/program_host.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/shared_utils.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

TDlgApriGrSch* g_dlgApriGrSch = nullptr;

constexpr int kWidth = 212;
constexpr int kHeight = 24;


// The group's record on screen, in the first tab (the user's grid), has
// unsaved changes.
bool ShownGridModified() { return IsSuiteProgram() && Editor().UserGridModified(); }

}  // namespace

TDlgApriGrSch* DlgApriGrSch() { return g_dlgApriGrSch; }

TDlgApriGrSch::TDlgApriGrSch(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName("DlgApriGrSch");
  setWindowTitle("Apri schema");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kHeight);

  BSchePrec = new QPushButton("In&dietro", this);
  BSchePrec->setObjectName("BSchePrec");
  BSchePrec->setEnabled(false);
  CBCtrTMR = new QComboBox(this);
  CBCtrTMR->setObjectName("CBCtrTMR");
  CBCtrTMR->setEditable(false);
  // Its size follows the items, so that the toolbar can make room for them.
  CBCtrTMR->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  BScheSuc = new QPushButton("&Avanti", this);
  BScheSuc->setObjectName("BScheSuc");

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(BSchePrec);
  row->addWidget(CBCtrTMR, 1);
  row->addWidget(BScheSuc);

  connect(BSchePrec, &QPushButton::clicked, this, [this] { BSchePrecClick(); });
  connect(BScheSuc, &QPushButton::clicked, this, [this] { BScheSucClick(); });
  // Only a choice of the user's shows another record; the list set from
  // code does not.
  connect(CBCtrTMR, &QComboBox::activated, this, [this] { CBCtrTMRChange(CBCtrTMR); });

  g_dlgApriGrSch = this;
  RegisterGroupToolbar(this);
  GroupState().InitCBCtrTMR = [this] { InitCBCtrTMR(); };
}

TDlgApriGrSch::~TDlgApriGrSch() {
  if (g_dlgApriGrSch == this) {
    g_dlgApriGrSch = nullptr;
    RegisterGroupToolbar(nullptr);
    GroupState().InitCBCtrTMR = nullptr;
  }
}

void TDlgApriGrSch::InitCBCtrTMR() {
  const int total = GroupState().TotSche;
  refused_.clear();
  CBCtrTMR->clear();
  QStringList items;
  items.reserve(total);
  for (int k = 1; k <= total; ++k) items << QString::fromStdString(Format("%d di %d", k, total));
  CBCtrTMR->addItems(items);
  CBCtrTMR->setCurrentIndex(total > 0 ? 0 : -1);
  // Wide enough for the buttons and the longest counter ("74 di 75").
  setFixedWidth(std::max(kWidth, layout()->sizeHint().width()));
}

void TDlgApriGrSch::SelectItem(int record) {
  if (record >= 0 && record < CBCtrTMR->count()) CBCtrTMR->setCurrentIndex(record);
}

void TDlgApriGrSch::LeggiGrSche(int Sw) {
  auto& gs = GroupState();
  auto& g = GS();
  auto& ed = Editor();
  TFrmSch* frm = FrmSch();
  // The group is the user's grid: its records show in the first tab, never
  // over a job's grid shown beside it.
  ed.ShowUserTab();
  ed.SelectCell(0, 0);
  if (frm) frm->CasSelX = frm->CasSelY = 1;
  ed.NomeSchSave = ed.Caption();

  if (Sw == 0 && ShownGridModified()) {
    // The changes belong to the record on screen, whatever record the
    // counter names now.
    gs.PiuOMenoUno = shown_ >= 0 ? shown_ - gs.CtrTMR : 0;
    if (AskSaveGridChanges(0) == mrCancel) {
      // The shown grid stays, with its changes and its number.
      if (shown_ >= 0) gs.CtrTMR = shown_;
      gs.PiuOMenoUno = 0;
      SelectItem(gs.CtrTMR);
      UpdateButtons(false);
      return;
    }
  }

  if (!SeekGridGroupRecord(gs.CtrTMR))
    ShowFileError(gs.browsedPath, "Read beyond end of file", 0, 1);
  try {
    LoadGridGroupRecord();
  } catch (const SilentAbort&) {
    // A refused record leaves the grid on screen bound to its own record,
    // so that a save cannot write it over another, and the counter on it,
    // as the caption is; the steps go past the refused one from now on.
    refused_.insert(gs.CtrTMR);
    if (shown_ >= 0) gs.CtrTMR = shown_;
    gs.PiuOMenoUno = 0;
    SelectItem(gs.CtrTMR);
    UpdateButtons(false);
    throw;
  }
  shown_ = gs.CtrTMR;
  // A save from now on writes the record on screen.
  gs.PiuOMenoUno = 0;

  const std::string noExt = frm ? frm->NomeSchemaNoExt : std::string("PxGrSchI");
  const std::string name = noExt + "[" + std::to_string(gs.CtrTMR + 1) + "]";
  ed.SetCaption(name);
  ed.SetActiveTabCaption(name);
  ed.NomeSchema = name;
  // A save prompt on the next step names the record on screen.
  ed.NomeSchSave = name;

  ed.TrDatiSchema(0, 1, g.VORI, g.VOR);
  ShowGridEditorAt(0, 0);
  ed.VisualizzaSchema();
  if (isVisible()) {
    activateWindow();
    CBCtrTMR->setFocus();
  }
  ed.SalvaTabSheet();
}

void TDlgApriGrSch::CtrlProgettoEAbil() {
  if (IsSuiteProgram()) Host().EnableRunCommands(true);
}

void TDlgApriGrSch::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (e->isAccepted()) CtrlProgettoEAbil();
}

void TDlgApriGrSch::ChiudiFileGrSch() {
  Hide();
  CloseBrowsedGroup();
  shown_ = -1;
  refused_.clear();
}

void TDlgApriGrSch::UpdateButtons(bool beep) {
  const auto& gs = GroupState();
  bool sound = false;
  if (gs.CtrTMR >= 1 && gs.TotSche >= gs.CtrTMR + 2) {
    BSchePrec->setEnabled(true);
    BScheSuc->setEnabled(true);
  }
  if (gs.CtrTMR + 1 >= gs.TotSche) {
    BScheSuc->setEnabled(false);
    BSchePrec->setEnabled(true);
    sound = true;
  }
  if (gs.CtrTMR < 1) {
    BSchePrec->setEnabled(false);
    BScheSuc->setEnabled(gs.TotSche > 1);
    sound = true;
  }
  if (sound && beep) Beep();
}

void TDlgApriGrSch::CBCtrTMRChange(QObject* sender) {
  if (jobGoing_) return;
  auto& gs = GroupState();
  const int n = ParseCounterNumber(CBCtrTMR->currentText().toStdString());
  if (n >= 1) gs.CtrTMR = n - 1;
  UpdateButtons(true);
  if (sender == CBCtrTMR) LeggiGrSche(0);
}

void TDlgApriGrSch::Step(int direction) {
  if (jobGoing_) return;
  auto& gs = GroupState();
  const int before = gs.CtrTMR;
  int target = gs.CtrTMR + direction;
  while (target >= 0 && target < gs.TotSche && refused_.count(target)) target += direction;
  if (target < 0 || target >= gs.TotSche) {
    Beep();
    return;
  }
  // The record a save now writes is the one on screen before the step.
  gs.PiuOMenoUno = shown_ >= 0 ? shown_ - target : -direction;
  gs.CtrTMR = target;
  if (!ShownGridModified() || AskSaveGridChanges(0) != mrCancel) {
    SelectItem(gs.CtrTMR);
    LeggiGrSche(1);
  } else {
    gs.PiuOMenoUno = 0;
    gs.CtrTMR = before;
  }
  CBCtrTMRChange(direction > 0 ? BScheSuc : BSchePrec);
}

void TDlgApriGrSch::BScheSucClick() { Step(+1); }
void TDlgApriGrSch::BSchePrecClick() { Step(-1); }

// ---------------------------------------------------------------- docking

void TDlgApriGrSch::Show() {
  if (jobGoing_) return;
  if (!isVisible()) show();
  raise();
}

void TDlgApriGrSch::SetJobGoing(bool going) {
  jobGoing_ = going;
  if (going) hide();
  setEnabled(!going);
}

void TDlgApriGrSch::Hide() { hide(); }

bool TDlgApriGrSch::IsVisible() const { return isVisible(); }

int TDlgApriGrSch::Height() const { return height(); }

void TDlgApriGrSch::MoveTo(int left, int top) { move(left, top); }

void TDlgApriGrSch::SetButtons(bool back, bool next) {
  BSchePrec->setEnabled(back);
  BScheSuc->setEnabled(next);
}

void TDlgApriGrSch::SetCounterText(const std::string& text) {
  // The list is not editable: the text selects the item that shows it.
  const int i = CBCtrTMR->findText(QString::fromStdString(text));
  if (i >= 0) CBCtrTMR->setCurrentIndex(i);
}

}  // namespace px
