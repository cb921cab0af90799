/*
 * Runs the dialog that sets a puzzle page's layout and returns the choices as one LayoutOptions
 * value. The constructor builds group boxes on a grid and wires three reactions: choosing a cipher
 * unticks and disables "Definizioni", the sheet width keeps the height label at width × 1.41, and
 * the font button edits TextFont. eventFilter holds the three numeric edits to digits. Prepare and
 * SetPrinterPage refresh text for each showing. Options() reads every widget back, and hideEvent
 * calls onHidden.
 */
#include "definitions/ui/layout_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/messages.h"

namespace px {

namespace {

QGroupBox* Group(const char* caption, QWidget* parent) {
  auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
  return g;
}

// The width fits five zeros plus 12 pixels of margin, enough for the four digits that setMaxLength
// allows.
QLineEdit* DigitsEdit(const char* name, const char* text, QWidget* parent) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  e->setMaxLength(4);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance("00000") + 12);
  return e;
}

// The inks of the colour box.
const struct {
  // Each entry gives a colour-box caption and the colour stored as that item's data, which
  // Options() reads back through currentData().
  const char* name;
  QColor colour;
} kInks[] = {{"Nero", Qt::black},         {"Blu scuro", QColor(0, 0, 128)},
             {"Blu", Qt::blue},           {"Verde scuro", QColor(0, 128, 0)},
             {"Rosso scuro", QColor(128, 0, 0)}, {"Rosso", Qt::red},
             {"Viola", QColor(128, 0, 128)},     {"Grigio", QColor(128, 128, 128)}};

}  // namespace

int TDlg1P2::CellSizeOfZoom(int zoomPercent) {
  // std::trunc rounds toward zero. So 0% gives 0 + 19 = 19, 50% gives trunc(9.5) + 19 = 28, and
  // -50% gives trunc(-9.5) + 19 = 10.
  return int(std::trunc(zoomPercent / 100.0 * 19)) + 19;
}

TDlg1P2::TDlg1P2(QWidget* parent)
    : TOKBottomDlg("Dlg1P2", "Dlg1P2-Visualizza Schema e Definizioni", "&OK", 42, parent) {
  QWidget* area = Bevel1;
  auto* grid = new QGridLayout;
  Body()->addLayout(grid);

  auto* name = Group("Nome Schema", area);
  LNomeSch = new QLabel(name);
  LNomeSch->setObjectName("LNomeSch");
  LNomeSch->setMinimumWidth(200);
  (new QVBoxLayout(name))->addWidget(LNomeSch);
  grid->addWidget(name, 0, 0, 1, 2);

  auto* sizes = new QGridLayout;
  CBZoomSch = new QComboBox(area);
  CBZoomSch->setObjectName("CBZoomSch");
  // This makes 86 items from "-50%" to "800%". Index 5 is "0%", so the dialog opens on a cell size
  // of 19, which is LayoutOptions' default.
  for (int z = -50; z <= 800; z += 10) CBZoomSch->addItem(QString::number(z) + "%");
  CBZoomSch->setCurrentIndex(5);
  CBLargColTesto = new QComboBox(area);
  CBLargColTesto->setObjectName("CBLargColTesto");
  // The widths run from 14 to 215. Index 19 is 33, and Options() turns that into 33 × 5.5 = 181.5,
  // the default textColumnWidth.
  for (int w = 14; w <= 215; ++w) CBLargColTesto->addItem(QString::number(w));
  CBLargColTesto->setCurrentIndex(19);
  sizes->addWidget(new QLabel(QString::fromUtf8("Zoom Schema(±)..:"), area), 0, 0);
  sizes->addWidget(CBZoomSch, 0, 1);
  sizes->addWidget(new QLabel("Largh. Col Testo....:", area), 1, 0);
  sizes->addWidget(CBLargColTesto, 1, 1);
  grid->addLayout(sizes, 1, 0);

  auto* kind = Group("Tipo schema", area);
  RBCifrato = new QRadioButton("Cifrato", kind);
  RBCifrato->setObjectName("RBCifrato");
  RBCruciver = new QRadioButton("Cruciverba", kind);
  RBCruciver->setObjectName("RBCruciver");
  RBCruciver->setChecked(true);
  auto* kl = new QVBoxLayout(kind);
  kl->addWidget(RBCifrato);
  kl->addWidget(RBCruciver);
  grid->addWidget(kind, 1, 1);

  auto* parts = Group("Visualizza", area);
  CBSchema = new QCheckBox("Schema", parts);
  CBSchema->setObjectName("CBSchema");
  CBDefinizioni = new QCheckBox("Definizioni", parts);
  CBDefinizioni->setObjectName("CBDefinizioni");
  CBIndirizzo = new QCheckBox("Indirizzo", parts);
  CBIndirizzo->setObjectName("CBIndirizzo");
  CBDichiaraz = new QCheckBox("Dichiarazione", parts);
  CBDichiaraz->setObjectName("CBDichiaraz");
  // Only "Dichiarazione" starts unticked, which matches LayoutOptions' defaults.
  for (QCheckBox* c : {CBSchema, CBDefinizioni, CBIndirizzo}) c->setChecked(true);
  auto* pl = new QGridLayout(parts);
  pl->addWidget(CBSchema, 0, 0);
  pl->addWidget(CBDefinizioni, 0, 1);
  pl->addWidget(CBIndirizzo, 1, 0);
  pl->addWidget(CBDichiaraz, 1, 1);
  grid->addWidget(parts, 2, 0);

  auto* ink = Group("Colore", area);
  ClBColore = new QComboBox(ink);
  ClBColore->setObjectName("ClBColore");
  for (const auto& k : kInks) {
    QPixmap swatch(14, 14);
    swatch.fill(k.colour);
    // The colour is stored as item data next to a 14×14 swatch icon. Options() reads that data,
    // not the caption.
    ClBColore->addItem(QIcon(swatch), k.name, k.colour);
  }
  BFont = new QPushButton("Font", ink);
  BFont->setObjectName("BFont");
  auto* il = new QVBoxLayout(ink);
  il->addWidget(ClBColore);
  il->addWidget(BFont);
  grid->addWidget(ink, 2, 1);

  auto* magazine = Group("Nome Rivista(1÷30)", area);
  ENomeRiv = new QLineEdit(magazine);
  ENomeRiv->setObjectName("ENomeRiv");
  ENomeRiv->setMaxLength(30);
  (new QVBoxLayout(magazine))->addWidget(ENomeRiv);
  grid->addWidget(magazine, 3, 0, 1, 2);

  auto* origin = Group("Posiz inizio stampa", area);
  EAlto = DigitsEdit("EAlto", "0000", origin);
  ESinistra = DigitsEdit("ESinistra", "0000", origin);
  LDimPagStam = new QLabel("640x480 pixels", origin);
  LDimPagStam->setObjectName("LDimPagStam");
  auto* ol = new QGridLayout(origin);
  ol->addWidget(new QLabel("Alto.....:", origin), 0, 0);
  ol->addWidget(EAlto, 0, 1);
  ol->addWidget(new QLabel("Sinistra.:", origin), 1, 0);
  ol->addWidget(ESinistra, 1, 1);
  ol->addWidget(LDimPagStam, 2, 0, 1, 2);
  grid->addWidget(origin, 4, 0);

  auto* sheet = Group("Foglio (pixel)", area);
  // The label's "917" is trunc(651 × 1.41). The textChanged handler keeps that relation for every
  // later width.
  ELargh = DigitsEdit("ELargh", "651", sheet);
  LAltezza = new QLabel("917", sheet);
  LAltezza->setObjectName("LAltezza");
  auto* sl = new QGridLayout(sheet);
  sl->addWidget(new QLabel("Largh.:", sheet), 0, 0);
  sl->addWidget(ELargh, 0, 1);
  sl->addWidget(new QLabel("Alt.:", sheet), 1, 0);
  sl->addWidget(LAltezza, 1, 1);
  sl->setRowStretch(2, 1);
  grid->addWidget(sheet, 4, 1);

  // TextFont is a member rather than a widget value. Only the "Font" button changes it, and
  // Options() copies it as it stands.
  TextFont = QFont("DejaVu Sans");
  TextFont.setPixelSize(11);

  // A cipher has no definitions text.
  connect(RBCifrato, &QRadioButton::toggled, this, [this](bool on) {
    // toggled fires both on and off. Leaving cipher mode re-enables the box but does not tick it
    // again.
    if (on) CBDefinizioni->setChecked(false);
    CBDefinizioni->setEnabled(!on);
  });
  connect(ELargh, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Writing "0" fires textChanged again with a non-empty text, and that second pass sets the
    // height label to 0.
    if (t.isEmpty()) ELargh->setText("0");
    // The height is trunc(width × 1.41). For example, 651 gives 917 and 100 gives 141.
    LAltezza->setText(QString::number(int(std::trunc(ELargh->text().toInt() * 1.41))));
  });
  connect(BFont, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // The dialog finds the font's style by name: a font without one would
    // open on the family's first style (an oblique one, say).
    QFont shown = TextFont;
    if (shown.styleName().isEmpty()) shown.setStyleName(QFontInfo(TextFont).styleName());
    QFont f = QFontDialog::getFont(&ok, shown, this, "Font");
    // Cancelling the dialog leaves TextFont unchanged.
    if (ok) TextFont = f;
  });
  // eventFilter does not check which object it is watching, so the digit rule covers every object
  // this dialog filters.
  for (QLineEdit* e : {EAlto, ESinistra, ELargh}) e->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(ENomeRiv), static_cast<QWidget*>(EAlto),
                     static_cast<QWidget*>(ESinistra), static_cast<QWidget*>(ELargh)})
    w->setProperty("helpContext", 42);
}

bool TDlg1P2::eventFilter(QObject* watched, QEvent* e) {
  // Digits and backspace only; anything else beeps.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    const bool editing = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                         k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                         k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                         k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                         k->key() == Qt::Key_Escape || k->key() == Qt::Key_Home ||
                         k->key() == Qt::Key_End;
    // Keys with no text (Shift, F-keys) and the editing keys pass through. Text longer than one
    // character, or one non-digit character, is swallowed after the beep.
    if (!editing && !t.isEmpty() && !(t.size() == 1 && t[0].isDigit())) {
      Beep();
      return true;
    }
  }
  // Returning true above stops the event before it reaches the line edit. Everything else goes to
  // the base filter.
  return TOKBottomDlg::eventFilter(watched, e);
}

void TDlg1P2::Prepare(const std::string& gridName) {
  SetCaption("Dlg1P2-Visualizza Schema e Definizioni");
  LNomeSch->setText(QString::fromStdString(gridName));
  ENomeRiv->setText(" ");
}

void TDlg1P2::SetPrinterPage(int width, int height) {
  // If either dimension is zero or negative, there is no printer page.
  const bool printer = width > 0 && height > 0;
  EAlto->setEnabled(printer);
  ESinistra->setEnabled(printer);
  LDimPagStam->setText(printer ? QString("%1x%2 pixels").arg(width).arg(height)
                               : QString("000x000 pixels"));
}

LayoutOptions TDlg1P2::Options() const {
  LayoutOptions o;
  // section('%', 0, 0) strips the percent sign. For example, "-30%" gives -30, and trunc(-5.7) +
  // 19 = 14 cells.
  o.cellSize = CellSizeOfZoom(CBZoomSch->currentText().section('%', 0, 0).toInt());
  o.textColumnWidth = CBLargColTesto->currentText().toInt() * 5.5;
  o.cipher = RBCifrato->isChecked();
  o.showGrid = CBSchema->isChecked();
  // The !cipher test keeps definitions off for a cipher even if the box were still ticked.
  o.showDefinitions = CBDefinizioni->isChecked() && !o.cipher;
  o.showAddress = CBIndirizzo->isChecked();
  o.showDeclaration = CBDichiaraz->isChecked();
  // left(30) repeats the edit's own 30-character limit for text set by code.
  o.magazine = ENomeRiv->text().left(30).toStdString();
  const QVariant ink = ClBColore->currentData();
  o.ink = ink.canConvert<QColor>() ? ink.value<QColor>() : QColor(Qt::black);
  // An item with no colour data, or with an invalid colour, falls back to black.
  if (!o.ink.isValid()) o.ink = Qt::black;
  o.textFont = TextFont;
  o.sheetWidth = ELargh->text().toInt();
  // The height is recomputed from the width, not read from LAltezza, using the same × 1.41 rule.
  o.sheetHeight = int(std::trunc(o.sheetWidth * 1.41));
  // toInt() gives 0 for empty or non-numeric text, so the default "0000" and a blank field both
  // give 0.
  o.printTop = EAlto->text().toInt();
  o.printLeft = ESinistra->text().toInt();
  return o;
}

void TDlg1P2::hideEvent(QHideEvent* e) {
  TOKBottomDlg::hideEvent(e);
  // onHidden runs after the base handler on every hide, whether the dialog was accepted or
  // cancelled.
  if (onHidden) onHidden();
}

}  // namespace px
