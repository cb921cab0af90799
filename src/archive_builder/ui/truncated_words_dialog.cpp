/*
 * Builds the truncated-word dialog: two folder boxes, a grid-size combo with a label that mirrors
 * it, a monospaced memo of mask lines, and the sound choice. The mask lines live in a file in the
 * work folder. That file is written from the built-in set when the dialog is built and removed
 * when it is destroyed. Changing the size rereads the file and refits the memo to the new size.
 * The caret line's counts are kept in the Ctr fields, and the dialog registers itself as the
 * truncated-words link.
 */
#include "archive_builder/ui/truncated_words_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <cstdio>

#include "archive_builder/truncation_masks.h"
#include "archive_query/archive_open.h"
#include "grid/folders.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {
TDlg2P4* g_dlg = nullptr;
}

TDlg2P4* Dlg2P4() { return g_dlg; }

TDlg2P4::TDlg2P4(QWidget* parent)
    : TOKBottomDlg("Dlg2P4", "Dlg2P4-Crea Archivi Parole Troncate", "&Avanti", 45, parent) {
  auto* title = new QLabel("Legge File (*.Dat), Sort, tronca parole e scrive File (*.Dat)", Bevel1);
  title->setFrameShape(QFrame::StyledPanel);
  Body()->addWidget(title);
  AddFolderBox("Percorso File Input", Label1);
  AddFolderBox("Percorso File Output", Label2);
  auto* size = new QFrame(Bevel1);
  size->setFrameShape(QFrame::StyledPanel);
  auto* sl = new QHBoxLayout(size);
  sl->addWidget(new QLabel(" Max Dimens. Schema:", size));
  EMaxScheLXL = new QComboBox(size);
  // Items are zero-padded to two digits, "03" to "35", so SetEMaxScheLXL must format values the
  // same way to find a match; toInt then turns "03" into 3.
  for (int n = 3; n <= 35; ++n) EMaxScheLXL->addItem(QString::asprintf("%02d", n));
  // Set before the handler is connected, so EMaxScheLXLChange does not run. LMaxScheCol is
  // therefore given "24" by hand to match.
  EMaxScheLXL->setCurrentText("24");
  EMaxScheLXL->setToolTip(
      "Stabilisce la dimensione massima dello schema che dovrà contenere la piazza.");
  LMaxScheCol = new QLabel("24", size);
  sl->addWidget(EMaxScheLXL);
  sl->addWidget(new QLabel("X", size));
  sl->addWidget(LMaxScheCol);
  sl->addStretch();
  Body()->addWidget(size);
  auto* masks = new QGroupBox("Maschera In", Bevel1);
  Memo1 = new QPlainTextEdit(masks);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono("DejaVu Sans Mono");
  mono.setStyleHint(QFont::Monospace);
  Memo1->setFont(mono);
  Memo1->setMinimumSize(360, 160);
  Memo1->installEventFilter(this);
  (new QVBoxLayout(masks))->addWidget(Memo1);
  Body()->addWidget(masks);
  Body()->addWidget(AddSoundBox(RBSoundOn, RBSoundOff));

  // The mask file lives while the program runs.
  maskPath_ = FD().WorkFolder + kTruncationMaskFile;
  if (!FD().WorkFolder.empty()) WriteTextLines(maskPath_, BuiltInMaskLines());
  connect(EMaxScheLXL, &QComboBox::currentTextChanged, this, [this] { EMaxScheLXLChange(); });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] { Memo1Click(); });
  AdattaRigMemo1AMaxSch();
  g_dlg = this;
  ProgramLink<TruncatedWordsDialogLink>::Register(this);
}

TDlg2P4::~TDlg2P4() {
  if (!maskPath_.empty() && !FD().WorkFolder.empty()) std::remove(maskPath_.c_str());
  if (g_dlg == this) g_dlg = nullptr;
  ProgramLink<TruncatedWordsDialogLink>::Drop(this);
}

void TDlg2P4::SetEMaxScheLXL(int value) {
  // The combo is not editable, so a text with no matching item, such as a value outside 3..35,
  // leaves the selection unchanged.
  EMaxScheLXL->setCurrentText(QString::fromStdString(Format("%02d", value)));
}

std::string TDlg2P4::EMaxScheLXLText() const { return EMaxScheLXL->currentText().toStdString(); }

int TDlg2P4::MaxGridSize() const { return EMaxScheLXL->currentText().toInt(); }

void TDlg2P4::AdattaRigMemo1AMaxSch() {
  std::vector<std::string> lines;
  // A missing mask file gives no lines, and FitMaskLines then works on the empty list.
  if (auto read = ReadTextLines(maskPath_)) lines = *read;
  QStringList text;
  for (const std::string& line : FitMaskLines(lines, MaxGridSize()))
    text << QString::fromStdString(line);
  Memo1->setPlainText(text.join('\n'));
}

void TDlg2P4::EMaxScheLXLChange() {
  const int n = MaxGridSize();
  LMaxScheCol->setText(QString::number(n));
  const std::string down = FD().DownArchiveFolder;
  if (!down.empty() && FileExistsAnyCase(down + "PxVetFFO.Dat")) {
    ReadArchiveIndexState(down, "PxVetFFO.Dat", 0);
    // Runs only when the down-archive index file exists. After its state is reread, lengths 3 to n
    // are flagged on; for example, n = 24 sets LengthFlagState[2] through [23].
    for (int length = 3; length <= n; ++length) AQ().LengthFlagState[length - 1] = 1;
  }
  AdattaRigMemo1AMaxSch();
}

void TDlg2P4::Memo1Click() {
  // Runs on every caret move, so SRigaMask and the counts always follow the caret's line.
  SRigaMask = Memo1->textCursor().block().text().toStdString();
  const MaskCounts c = CountMask(SRigaMask);
  CtrPrecPiu = c.before;
  CtrPiu = c.plus;
  CtrSucPiu = c.after;
  Memo1->setToolTip(QString::fromStdString(Format("(%2d,%2d,%2d)", c.before, c.plus, c.after)));
}

std::vector<std::string> TDlg2P4::MaskLines() const {
  std::vector<std::string> lines;
  // Blank lines are dropped, including one left by a trailing newline.
  for (const QString& l : Memo1->toPlainText().split('\n'))
    if (!l.isEmpty()) lines.push_back(l.toStdString());
  return lines;
}

bool TDlg2P4::eventFilter(QObject* watched, QEvent* e) {
  // The memo takes only "+", "?", Backspace and Enter; the rest beeps.
  if (watched == Memo1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool editing = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return ||
                         k->key() == Qt::Key_Enter || k->text() == "+" || k->text() == "?";
    // Keys that produce no text, such as arrows, Home or End, pass as moves. Delete is held back,
    // so text can be removed only with Backspace. Any other key, for example a letter, beeps and
    // is swallowed by returning true.
    const bool moving = k->text().isEmpty() && k->key() != Qt::Key_Delete;
    if (!editing && !moving) {
      Beep();
      return true;
    }
  }
  return TOKBottomDlg::eventFilter(watched, e);
}

}  // namespace px
