#include "definitions/ui/puzzle_page_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "definitions/definitions_text.h"
#include "definitions/grid_definitions.h"
#include "definitions/program2_state.h"
#include "grid/editor_at_cell.h"
#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/saved_definitions.h"
#include "grid/shared_utils.h"
#include "grid/letter_code.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/user_messages.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"
#include "platform/temp_folder.h"
#include "platform/ui/file_dialogs.h"

namespace px {

namespace {

constexpr char kAddressFile[] = "PxIndirizzo.Txt";
constexpr char kGivenLettersGrid[] = "PxSche08.pxs";
constexpr char kNoDefinitionsFile[] =
    "Mancano le definizioni oriz. e vert.\n\rPer inserire le definizioni eseguire:\n\r"
    "Cerca Definizioni Parole Schema ";

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

std::string GridName() {
  TFrmSch* editor = FrmSch();
  return editor ? editor->NomeSchema : std::string();
}

// The first cell, row by row, where the given grid has a letter that is not
// the solution's.
std::optional<std::pair<int, int>> FirstGivenLetterMismatch(const TMatr2020& solution, const TMatr2020& given,
                                                             int rows, int cols) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (IsCodeLetter(char(given[r][c])) && given[r][c] != solution[r][c]) return std::pair{r, c};
  return std::nullopt;
}

}  // namespace

TFrm3P2::TFrm3P2(TDlg1P2* options, QWidget* parent) : QWidget(parent), options_dialog_(options) {
  setObjectName("Frm3P2");
  setWindowTitle("Frm3P2 - Schema e definizioni parole");
  setMinimumSize(430, 140);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  Image = new QLabel;
  Image->setObjectName("Image");
  ScrollBox1->setWidget(Image);
  BSolSche = Button("BSolSche", "&Soluz. Schema", this);
  BSalvaDef = Button("BSalvaDef", "S&alva", this);
  BCopia = Button("BCopia", "&Copia", this);
  BStampa = Button("BStampa", "S&tampa", this);
  BPdf = Button("BPdf", "&PDF", this);
  BChiudi = Button("BChiudi", "C&hiudi", this);
  BSolSche->setToolTip("Mostra o nasconde le lettere della soluzione");
  BSalvaDef->setToolTip("Salva le definizioni dello schema");
  BCopia->setToolTip("Copia la pagina negli Appunti");
  BStampa->setToolTip("Stampa la pagina");
  BPdf->setToolTip("Salva la pagina come file PDF");
  BChiudi->setToolTip("Chiude la finestra");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BSolSche, BSalvaDef, BCopia, BStampa, BPdf}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BChiudi);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(ScrollBox1, 1);
  top->addLayout(buttons);

  connect(BSolSche, &QPushButton::clicked, this, [this] { BSolScheClick(); });
  connect(BSalvaDef, &QPushButton::clicked, this, [this] { BSalvaDefClick(); });
  connect(BCopia, &QPushButton::clicked, this, [this] { BCopiaClick(); });
  connect(BStampa, &QPushButton::clicked, this, [this] { Print(true); });
  connect(BPdf, &QPushButton::clicked, this, [this] {
    const std::string path = Choose(GridName().empty() ? "Parolix.pdf" : WithoutExtension(GridName()) + ".pdf", true);
    if (path.empty()) return;
    // A page saved before under that name is replaced only when the user says so.
    if (FileExists(path)) {
      Beep();
      if (AskQuestion(path + "\n\rFile già esistene.\n\rSostituire il File?", MsgButtons::YesNo) != mrYes)
        return;
    }
    SavePdf(path);
  });
  connect(BChiudi, &QPushButton::clicked, this, [this] { hide(); });
}

bool TFrm3P2::TrDatiScheda() {
  TDlg1P2& dlg = *options_dialog_;
  dlg.Prepare(GridName());
  const bool ok = askOptions ? askOptions(dlg) : dlg.exec() == QDialog::Accepted;
  if (!ok) return false;
  LayoutOptions o = dlg.Options();
  // The ordinary page's sheet sets the size of a printed grid.
  const QSize sheet(o.sheetWidth, o.sheetHeight);
  // The grid alone: the page is the grid with room for the address or the
  // declaration.
  if (o.showGrid && !o.showDefinitions) {
    o.sheetWidth = GridCols() * o.cellSize + (o.showAddress || o.showDeclaration ? 250 : 32);
    o.sheetHeight = GridRows() * o.cellSize + (o.showDeclaration ? 70 : 32);
    // A small grid's page is widened to hold the declaration's line whole.
    if (o.showDeclaration) o.sheetWidth = std::max(o.sheetWidth, DeclarationPageWidth(o.magazine));
  }
  if (o.sheetWidth <= 0 || o.sheetHeight <= 0) {
    Beep();
    return false;
  }
  FlgInsLetCas = true;
  if (!RenderGridWithDefinitions(o)) return false;
  sheet_ = sheet;
  // As large as the page or the screen allows.
  QSize room(1000, 800);
  if (QScreen* s = screen()) room = s->availableGeometry().size() * 0.9;
  // Never narrower than its row of buttons, however small the page.
  const int least = std::max(430, layout()->minimumSize().width());
  setMinimumSize(least, 140);
  setMaximumSize(std::max(least, page_.width + 45), page_.height + 105);
  resize(std::clamp(page_.width + 45, least, std::max(least, room.width())),
         std::clamp(page_.height + 105, 140, std::max(140, room.height())));
  showNormal();
  raise();
  if (onShown) onShown();
  return true;
}

void TFrm3P2::ShowOptions() {
  TDlg1P2& dlg = *options_dialog_;
  dlg.Prepare(GridName());
  if (askOptions) askOptions(dlg);
  else dlg.exec();
}

bool TFrm3P2::RenderGridWithDefinitions(const LayoutOptions& o) {
  GS().EngineState = 64;
  hasPage_ = false;
  BSolSche->setEnabled(true);
  options_ = o;
  // One random source for the whole layout: the cipher's numbers and the
  // definitions drawn for the missing ones.
  seed_ = QRandomGenerator::global()->generate();
  PuzzlePage pg = PuzzlePageOfCurrentGrid(o.cipher, seed_);
  pg.width = o.sheetWidth;
  pg.height = o.sheetHeight;
  pg.cellSize = o.cellSize;
  pg.ink = o.ink;
  pg.showGrid = o.showGrid;
  pg.showDefinitions = o.showDefinitions;
  pg.showAddress = o.showAddress;
  pg.showDeclaration = o.showDeclaration;
  pg.magazine = o.magazine;
  pg.textFont = PageTextFont(o.textFont);
  // No ligatures: the text of a PDF must read back letter for letter.
  pg.textFont.setStyleStrategy(QFont::PreferNoShaping);
  pg.textColumnWidth = o.textColumnWidth;
  pg.gridName = GridName();
  solution_ = pg.cells;
  given_.clear();
  text_ = {};
  bool ok = true;
  try {
    if (!o.cipher) ok = PrepareDefinitions(pg);
    if (ok && o.showAddress) ok = ReadAddress(pg);
    if (ok && o.showGrid && o.cipher) {
      BSalvaDef->setEnabled(false);
      ok = LoadGivenLetters(pg);
      if (ok) pg.letters = given_;
    }
  } catch (const SilentAbort&) {
    ok = false;
  }
  if (ok && pg.showDefinitions) {
    // The room check places the lines as the drawing will: a definition
    // left out is never dropped without a word, the user is told which.
    const TextPlacement placed = PlaceDefinitionsText(pg);
    if (placed.noRoom) {
      Beep();
      ShowMessage(MsgKind::Notice, "Attenzione",
                  std::string(kNoRoomForDefinitions) + "\n\rNon entrano nella pagina:\n\r" +
                      DefinitionsLeftOutText(text_, placed.at.size()),
                  MsgButtons::Ok);
      ok = false;
    }
  }
  page_ = std::move(pg);
  // A refused page leaves nothing to print, save or copy: the page shown
  // before is not what the user asked for now.
  for (QPushButton* b : {BPdf, BCopia}) b->setEnabled(ok);
  if (!ok) {
    BStampa->setEnabled(false);
    if (onRefused) onRefused();
    GS().EngineState = 0;
    Beep();
    return false;
  }
  hasPage_ = true;
  ShowPicture();
  Beep();
  return true;
}

bool TFrm3P2::PrepareDefinitions(PuzzlePage& pg) {
  // The running text goes through the temporary folder: without one no page
  // is laid out from a file that was never written.
  if (const std::string no = NoSuiteTempFolderText(kFormattedDefinitionsName); !no.empty()) {
    Beep();
    ShowErrorBox(no);
    return false;
  }
  // Definitions made for another grid, or for this one before a change,
  // are no definitions of it: the page is laid out as without a file.
  const GridDefinitionsSource src = LocateGridDefinitions(pg.gridName, FD().GridFolder, GridInWorkKey());
  saveName_ = src.saveName;
  gridName_ = pg.gridName;
  BSalvaDef->setEnabled(src.saveEnabled);
  DefinitionsTextFileJob job;
  job.definitionsFile = src.file;
  job.ddFolder = FD().DefinitionFilesFolder;
  const QFont font = pg.textFont;
  job.text.width = [font](const std::string& s) { return PageTextWidth(font, s); };
  job.text.columnWidth = pg.textColumnWidth;
  job.text.wordsOf = GridWordsNumbered;
  job.text.db = database ? database() : nullptr;
  job.text.seed = seed_;
  const DefinitionsTextFileResult res = PrepareDefinitionsTextFile(job);
  if (res.noDefinitionsFile) {
    BSalvaDef->setEnabled(false);
    if (pg.showDefinitions) {
      Beep();
      const std::string base = NameOf(pg.gridName);
      ShowMessage(MsgKind::Notice, "Attenzione!!",
                  !src.otherGridFile.empty()
                      ? DefinitionsOfAnotherGridText(src.otherGridFile,
                                                     IsPuzzleName(base) ? GridNameOfKind(base, 'S') : "")
                            : kNoDefinitionsFile,
                  MsgButtons::Ok);
    }
  }
  if (res.text.readError) {
    const std::string text = LogDefinitionsReadError(res.text.readErrorWord, job.text.db->LastError());
    Beep();
    ShowErrorBox(text);
    return false;
  }
  if (res.text.mismatch) {
    RestoreApplication();
    ShowGridEditorAt(res.text.mismatchWord.row, res.text.mismatchWord.col);
    Beep();
    ShowErrorBox(DefinitionMismatchText(res.text));
    return false;
  }
  if (!res.error.empty()) {
    Beep();
    ShowErrorBox(res.error);
    return false;
  }
  if (pg.showDefinitions) pg.definitionsText = res.text.lines;
  text_ = res.text;
  return true;
}

bool TFrm3P2::ReadAddress(PuzzlePage& pg) {
  const std::string path = FindFileAnyCase(FD().PerGridFolder + kAddressFile);
  auto lines = ReadTextLines(path);
  if (!lines) {
    ShowFileError(FD().PerGridFolder + kAddressFile,
                  FileExistsAnyCase(path) ? "I/O error 5" : "File not found", 0, 0);
    return false;
  }
  pg.address.clear();
  for (size_t k = 0; k < lines->size() && k < 4; ++k) pg.address.push_back(Cp1252ToUtf8((*lines)[k]));
  pg.dateTime = QDateTime::currentDateTime().toString("hh.mm.ss - dd/MM/yyyy").toStdString();
  return true;
}

bool TFrm3P2::LoadGivenLetters(PuzzlePage& pg) {
  TMatr2020 given{};
  TMatr2020 bars{};
  TVetB20 keys{}, order{};
  {
    const KeepGridInWork keep;
    LoadGridText(FD().GridFolder, kGivenLettersGrid, given, keys, order, bars,
                 {.foldFolder = true, .setSize = false});
  }
  bool mismatch = false;
  CheckSameBlackCells(GS().CurrentGrid, given, mismatch, 1, kGivenLettersGrid);
  // Two fills of one shape share their black cells: a given letter that is
  // not the solution's in its cell would print a wrong puzzle.
  if (!mismatch) {
    const auto cell = FirstGivenLetterMismatch(GS().CurrentGrid, given, pg.rows, pg.cols);
    if (cell) {
      ShowGridEditorAt(cell->first, cell->second);
      Beep();
      ShowNotice(CellTag(cell->first, cell->second) + "  Lettera: " +
                 Cp1252ToUtf8(std::string(1, DecodeLetter(char(given[cell->first][cell->second])))) + "\n\r" +
                 GridMismatchText(kGivenLettersGrid, GridName()));
      Pause(0.6);
      mismatch = true;
    }
  }
  if (mismatch) {
    BSolSche->setEnabled(false);
    return false;
  }
  given_.assign(pg.rows, std::string(pg.cols, ' '));
  for (int r = 1; r <= pg.rows; ++r)
    for (int c = 1; c <= pg.cols; ++c) {
      const char code = char(given[r][c]);
      if (code == char(kBlack)) given_[r - 1][c - 1] = '#';
      else if (IsCodeLetter(code)) given_[r - 1][c - 1] = DecodeLetter(code);
    }
  return true;
}

QImage TFrm3P2::Picture() const {
  QImage img(std::max(1, page_.width), std::max(1, page_.height), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawPuzzlePage(p, page_);
  return img;
}

void TFrm3P2::ShowPicture() {
  Image->setPixmap(QPixmap::fromImage(Picture()));
  Image->resize(page_.width, page_.height);
}

void TFrm3P2::BSolScheClick() {
  if (!hasPage_ || !options_.showGrid) return;
  if (FlgInsLetCas) page_.letters = solution_;
  else page_.letters = options_.cipher ? given_ : std::vector<std::string>();
  FlgInsLetCas = !FlgInsLetCas;
  ShowPicture();
}

std::string TFrm3P2::Choose(const std::string& proposed, bool pdf) {
  if (chooseFile) return chooseFile(proposed, pdf);
  const QString start = QString::fromStdString(SavedDefinitionsFolder() + proposed);
  const QString filter = pdf ? "File PDF (*.pdf)"
                             : "File (PxD*.Txt);;Tutti i file (*.*);;File di testo (*.Txt)";
  return ChooseFile(this, pdf ? "Salva PDF" : "Salva definizioni", start, filter, true).toStdString();
}

void TFrm3P2::BSalvaDefClick() {
  const std::string path = Choose(saveName_, false);
  if (path.empty()) return;
  // The definitions in work are those of the grid looked up, which the page
  // shows: the file saved records it.
  const std::string grid = P2().DefinitionsInWorkGrid;
  const std::string takenFor = GridTakenForDefinitionsFile(path, gridName_, FD().GridFolder);
  if (const std::string question = SaveDefinitionsQuestion(path, grid, takenFor); !question.empty()) {
    Beep();
    if (AskQuestion(question, MsgButtons::YesNo) != mrYes) return;
  }
  if (!SaveDefinitionsAs(GridDefinitionsTempFile(), path, grid, takenFor)) {
    Beep();
    ShowErrorBox(Format("File \"%s\" non copiato", path.c_str()));
  }
}

void TFrm3P2::BCopiaClick() {
  if (hasPage_) QApplication::clipboard()->setImage(Picture());
}

bool TFrm3P2::PrintPage(QPrinter& printer) {
  printer.setDocName("Parolix");
  return DrawPageOn(printer, printer.width(), printer.height());
}

bool TFrm3P2::DrawPageOn(QPaintDevice& device, int width, int height) {
  QPainter p;
  if (!p.begin(&device)) {
    ShowNotice("Stampante non disponibile");
    return false;
  }
  p.setRenderHint(QPainter::Antialiasing);
  const int left = std::max(0, options_.printLeft), top = std::max(0, options_.printTop);
  const QRect printable(left, top, std::max(1, width - left), std::max(1, height - top));
  const bool gridAlone = options_.showGrid && !options_.showDefinitions && !options_.showAddress &&
                         !options_.showDeclaration;
  const QRect target = PrintTarget(printable, page_, gridAlone, sheet_);
  FitPageToDevice(p, page_, target);
  // The origin is the dialog's: the page keeps the target's top left.
  p.setViewport(target.x(), target.y(), p.viewport().width(), p.viewport().height());
  DrawPuzzlePage(p, page_);
  p.end();
  return true;
}

bool TFrm3P2::Print(bool withDialog) {
  if (!hasPage_ || !isVisible()) {
    ShowNotice("Nessuno schema e definizioni da stampare!");
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (withDialog) {
    if (askPrinter) {
      if (!askPrinter(printer)) return false;
    } else {
      QPrintDialog dialog(&printer, this);
      if (dialog.exec() != QDialog::Accepted) return false;
    }
  }
  return PrintPage(printer);
}

bool TFrm3P2::SavePdf(const std::string& path) {
  if (!hasPage_) return false;
  // The PDF printer writes its file without telling a failed write: a full
  // disk would leave a cut file taken for a whole one. The page is drawn
  // into memory with the printer's geometry and written as any file the
  // suite replaces, whose failure is told.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&bytes);
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle("Parolix");
    if (!DrawPageOn(pdf, pdf.width(), pdf.height())) return false;
  }
  if (WriteFileAtomically(path, bytes.data().toStdString())) return true;
  ShowFileError(path, WriteErrorText(errno, "Cannot create file"), 0, 0);
  return false;
}

void TFrm3P2::closeEvent(QCloseEvent* e) {
  Beep();
  QWidget::closeEvent(e);
}

void TFrm3P2::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (onHidden) onHidden();
}

}  // namespace px
