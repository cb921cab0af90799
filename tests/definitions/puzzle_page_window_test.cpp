// Program 2's puzzle page: the options dialog, the layout of a grid with its
// looked-up definitions, the cipher, the solution button, print and PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

#include "definitions/ui/layout_options_dialog.h"
#include "definitions/ui/puzzle_page_window.h"
#include "definitions/ui/solve_window.h"
#include "grid/grid_text_file.h"
#include "grid/slot_fixture.h"
#include "definitions_fixture.h"
#include "program2_fixture.h"

namespace pxtest {
namespace {

std::string PdfText(const std::string& file) {
  QProcess text;
  text.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
  EXPECT_TRUE(text.waitForFinished(30000));
  return text.readAllStandardOutput().toStdString();
}

// The left edge (points) of the first word of the PDF's text equal to w.
double WordLeft(const std::string& file, const std::string& w) {
  QProcess text;
  text.start("pdftotext", {"-bbox", QString::fromStdString(file), "-"});
  EXPECT_TRUE(text.waitForFinished(30000));
  const std::string html = text.readAllStandardOutput().toStdString();
  const std::string tail = "\">" + w + "</word>";
  const size_t end = html.find(tail);
  if (end == std::string::npos) return -1;
  const size_t x = html.rfind("xMin=\"", end);
  return std::stod(html.substr(x + 6));
}

// The page size and the word boxes (points) of a PDF's first page.
struct PdfWords {
  double width = 0, height = 0;
  struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
  };
  std::vector<Word> words;
  const Word* Find(const std::string& text) const {
    for (const auto& w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
};

PdfWords ReadPdfWords(const std::string& file) {
  QProcess text;
  text.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(file), "-"});
  EXPECT_TRUE(text.waitForFinished(30000));
  const std::string html = text.readAllStandardOutput().toStdString();
  auto number = [&html](size_t from, const char* name) {
    const size_t at = html.find(std::string(name) + "=\"", from);
    return at == std::string::npos ? 0.0 : std::stod(html.substr(at + std::strlen(name) + 2));
  };
  PdfWords r;
  const size_t page = html.find("<page ");
  r.width = number(page, "width");
  r.height = number(page, "height");
  for (size_t at = html.find("<word ", page); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const size_t open = html.find('>', at), close = html.find("</word>", at);
    r.words.push_back({html.substr(open + 1, close - open - 1), number(at, "xMin"), number(at, "yMin"),
                       number(at, "xMax"), number(at, "yMax")});
  }
  return r;
}

class PuzzlePageWindow : public Program2 {
 protected:
  // Program 2 with a filled grid "PxS001.pxs" open, three words in the
  // definitions table and an address file.
  void StartWithGrid(const std::vector<std::string>& rows) {
    Start();
    const std::string schemi = dir.path + "Schemi/";
    Lay(rows);
    ASSERT_TRUE(px::SaveGridText(schemi, "PxS001.pxs", false, px::GS().VORI));
    main().OpenGridPath(schemi + "PxS001.pxs");
    auto& db = main().FrmDBP2->Db();
    ASSERT_TRUE(db.Insert({"CASA", "Dimora", QDate(2024, 5, 1)})) << db.LastError();
    ASSERT_TRUE(db.Insert({"RE", "Sovrano", QDate(2024, 5, 1)})) << db.LastError();
    ASSERT_TRUE(db.Insert({"CANE", "Animale che abbaia volentieri", QDate(2024, 5, 1)}));
    WriteFile(px::FD().PerGridFolder + "PxIndirizzo.Txt", "Mario Rossi\r\nVia Roma 1\r\n00100 Roma\r\n");
    page().askOptions = [this](px::TDlg1P2& d) {
      shownCaption = d.windowTitle().toStdString();
      if (setOptions) setOptions(d);
      return true;
    };
  }
  // The lookup of the grid's words, then its window closed.
  void LookUp() {
    main().MICercaDefParSchema->trigger();
    main().FrmDBP2->BChiudiClick();
  }
  px::TFrm3P2& page() { return *main().Frm3P2; }

  std::function<void(px::TDlg1P2&)> setOptions;
  std::string shownCaption;
};

TEST_F(PuzzlePageWindow, TheLookedUpDefinitionsAreLaidOutAndPrintedToPdf) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  LookUp();
  setOptions = [](px::TDlg1P2& d) {
    d.CBDichiaraz->setChecked(true);
    d.ENomeRiv->setText("Enigmistica Moderna");
  };
  ASSERT_TRUE(main().MIVisualSchePiuDef->isEnabled());
  main().MIVisualSchePiuDef->trigger();
  ASSERT_TRUE(page().isVisible()) << (boxes.boxes.empty() ? "" : boxes.last().text);
  EXPECT_EQ(shownCaption, "Dlg1P2-Visualizza Schema e Definizioni");
  EXPECT_EQ(px::P2().Prog, px::TProg::Px940111_);
  EXPECT_TRUE(main().MIDatiElab->isChecked());
  EXPECT_TRUE(main().MIApri->isEnabled());
  EXPECT_TRUE(main().MIStampa->isEnabled());
  EXPECT_EQ(page().Page().width, 651);
  EXPECT_EQ(page().Page().height, 917);
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - .Visualizza schema e definiz."),
            std::string::npos);

  // Printed through the print dialog's file output, and written by the
  // window's PDF command: both hold the page.
  const std::string printed = dir.path + "printed.pdf";
  page().askPrinter = [&](QPrinter& p) {
    p.setOutputFileName(QString::fromStdString(printed));
    return true;
  };
  main().MIStampa->trigger();
  const std::string saved = dir.path + "saved.pdf";
  page().chooseFile = [&](const std::string& proposed, bool pdf) {
    EXPECT_TRUE(pdf);
    EXPECT_EQ(proposed, "PxS001.pdf");
    return saved;
  };
  page().BPdf->click();
  for (const std::string& pdf : {printed, saved}) {
    const std::string text = PdfText(pdf);
    for (const char* s : {"ORIZZONTALI:", "1.Dimora -", "4.So-", "VERTICALI:", "volentieri -",
                          "Mario Rossi", "PxS001.pxs", "Manca definiz di NO", "Enigmistica Moderna"})
      EXPECT_NE(text.find(s), std::string::npos) << pdf << ": " << s << "\n" << text;
    EXPECT_EQ(text.find("CASA"), std::string::npos) << "no solution on the page";
  }

  // The solution button shows the letters and hides them again.
  EXPECT_TRUE(page().Page().letters.empty());
  page().BSolSche->click();
  EXPECT_EQ(page().Page().letters[0], "CASA");
  page().BSolSche->click();
  EXPECT_TRUE(page().Page().letters.empty());

  page().BChiudi->click();
  EXPECT_FALSE(page().isVisible());
  EXPECT_FALSE(main().MIStampa->isEnabled());
  EXPECT_FALSE(main().MIDatiElab->isChecked());
  boxes.boxes.clear();
  main().MIStampa->setEnabled(true);
  main().MIStampa->trigger();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().text, "Nessuno schema e definizioni da stampare!");
}

// The PDF command on a disk without room: the full disk is told with the
// file's path and a page saved before under that name stays whole; a name in
// use is replaced only when the user says so.
// A word given a new record from the grid editor: while its placeholder
// shows, no way out of the definitions window or of the program is taken; a
// placeholder left in the table (a program killed) is no definition to the
// lookup, its count, the page or its PDF; and what is typed over it is kept
// by the program's end.
TEST_F(PuzzlePageWindow, ANewRecordsPlaceholderIsNeverADefinition) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  main().MICercaDefParSchema->trigger();
  px::TFrmDBP2* w = main().FrmDBP2;
  ASSERT_EQ(w->LCtrR->text().toStdString(), "3/8");  // CASA, RE, CANE
  QTableWidget* grid = px::FrmSch()->SenderSG;
  boxes.answers = {px::mrYes};
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
  ASSERT_EQ(boxes.last().text, "Inserire la definizione di\n\rNO");
  ASSERT_EQ(w->Db().Find("NO")->DefPar, px::kDefinitionPlaceholder);
  const std::vector<std::pair<const char*, std::function<void()>>> waysOut = {
      {"File > Esci", [this] { main().MIEsci->trigger(); }},
      {"the window manager's close", [this] { main().close(); }},
      {"Dati Elab.", [this] { main().MIDatiElab->trigger(); }},
      {"Chiudi", [w] { w->BChiudiClick(); }}};
  for (const auto& [way, take] : waysOut) {
    SCOPED_TRACE(way);
    const long beeps = px::BeepCount();
    take();
    EXPECT_GT(px::BeepCount(), beeps);
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(main().MIDatiElab->isChecked());
    EXPECT_EQ(w->DBMemo1->textCursor().selectedText().toStdString(), px::kDefinitionPlaceholder);
  }
  EXPECT_EQ(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - Fine"), std::string::npos);

  // Killed with the placeholder in the table, started again.
  windows.reset();
  Start();
  main().OpenGridPath(dir.path + "Schemi/PxS001.pxs");
  page().askOptions = [](px::TDlg1P2&) { return true; };
  main().MICercaDefParSchema->trigger();
  w = main().FrmDBP2;
  EXPECT_EQ(w->LCtrR->text().toStdString(), "3/8");
  EXPECT_EQ(w->ListWords(w->LBParInsCan), (std::vector<std::string>{"CASA", "RE", "no", "CANE", "sr", "or"}));
  EXPECT_EQ(w->ListWords(w->LBParNoDef), (std::vector<std::string>{"no", "sr", "or"}));
  w->BChiudiClick();
  main().MIVisualSchePiuDef->trigger();
  ASSERT_TRUE(page().isVisible());
  std::string text;
  for (const std::string& line : page().Page().definitionsText) text += line + "\n";
  EXPECT_EQ(text.find("Inserire"), std::string::npos) << text;
  EXPECT_NE(text.find("5.Manca definiz di NO"), std::string::npos) << text;
  const std::string pdf = dir.path + "page.pdf";
  ASSERT_TRUE(page().SavePdf(pdf));
  EXPECT_EQ(PdfText(pdf).find("Inserire"), std::string::npos);
  EXPECT_EQ(ReadFile(px::GridDefinitionsTempFile()).find("Inserire"), std::string::npos);
  page().BChiudi->click();

  // Opened from the list, the placeholder is typed over; the program's end
  // writes what was typed.
  main().MICercaDefParSchema->trigger();
  QListWidget* list = w->LBParInsCan;
  const QPoint at = list->visualItemRect(list->findItems("no", Qt::MatchExactly).value(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(w->DBMemo1->textCursor().selectedText().toStdString(), px::kDefinitionPlaceholder);
  QTest::keyClicks(w->DBMemo1, "Negazione");
  const std::string file = w->Db().DatabaseFile();
  EXPECT_TRUE(main().close());
  // The table is closed with the main window, before the launcher starts.
  EXPECT_FALSE(w->Db().IsOpen());
  px::DefinitionsDatabase written("PxWrittenAtEnd");
  ASSERT_TRUE(written.OpenSqliteFile(file));
  const auto record = written.Find("NO");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->DefPar, "Negazione");
}

// With no temporary folder of the user's own (TMPDIR open to all, the home
// folder open to its group), the lookup and the page say which folders
// failed and why, and neither goes on as if its work file were there.
TEST_F(PuzzlePageWindow, WithoutATemporaryFolderTheLookupAndThePageNameTheFoldersTried) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  const std::string tmp = dir.path + "tmp", home = dir.path + "home";
  fs::create_directories(home);
  chmod(tmp.c_str(), 0777);
  chmod(home.c_str(), 0775);
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home));
  const std::string uid = std::to_string(getuid());
  auto refusal = [&](const std::string& workFile) {
    const std::string text = boxes.boxes.empty() ? "" : boxes.last().text;
    EXPECT_EQ(boxes.boxes.empty() ? "" : boxes.last().title, "Errore!!");
    EXPECT_NE(text.find("il file di lavoro " + workFile + " non si può scrivere"), std::string::npos) << text;
    EXPECT_NE(text.find("Cartella: " + tmp + "/Parolix-" + uid + "\n\rCartella da correggere: " + tmp +
                        "\n\rTutti gli utenti possono scriverci"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Cartella: " + home + "/.cache/Parolix/Temp\n\rCartella da correggere: " + home),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("/dev/null"), std::string::npos) << text;
  };
  main().MICercaDefParSchema->trigger();
  refusal("FDefSche.TXT");
  EXPECT_FALSE(main().FrmDBP2->isVisible());
  EXPECT_EQ(px::P2().Prog, px::TProg::Niente);
  EXPECT_EQ(main().FrmDBP2->LookupGridWords, -1);
  EXPECT_FALSE(fs::exists(px::FD().DefinitionFilesFolder + "FDefSche.Txt"));
  EXPECT_TRUE(main().MIApri->isEnabled());

  // The folder mended as the box says: the same command looks up and writes.
  chmod(tmp.c_str(), 0700);
  LookUp();
  EXPECT_NE(ReadFile(px::GridDefinitionsTempFile()).find("Dimora"), std::string::npos);

  // Open again: no page is laid out.
  chmod(tmp.c_str(), 0777);
  main().MIVisualSchePiuDef->trigger();
  refusal("FFormatD.TXT");
  EXPECT_FALSE(page().isVisible());
  chmod(tmp.c_str(), 0700);
  qputenv("HOME", oldHome);
}

TEST_F(PuzzlePageWindow, APdfThatCannotBeWrittenWholeIsToldAndTheOldOneStays) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  LookUp();
  main().MIVisualSchePiuDef->trigger();
  ASSERT_TRUE(page().isVisible());
  const std::string pdf = dir.path + "page.pdf";
  page().chooseFile = [&](const std::string&, bool) { return pdf; };
  page().BPdf->click();
  const std::string whole = ReadFile(pdf);
  ASSERT_NE(PdfText(pdf).find("1.Dimora -"), std::string::npos);

  boxes.boxes.clear();
  boxes.answers = {px::mrYes};
  {
    DiskFullAfter full(long(whole.size() / 2));
    page().BPdf->click();
  }
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, pdf + "\n\rFile già esistene.\n\rSostituire il File?");
  EXPECT_EQ(boxes.boxes[1].title, "Errore!!");
  EXPECT_EQ(boxes.boxes[1].text, "Errore di scrittura sul disco: \n\r" + pdf);
  EXPECT_EQ(ReadFile(pdf), whole);

  boxes.boxes.clear();
  boxes.answers = {px::mrNo};
  WriteFile(pdf, "kept");
  page().BPdf->click();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(ReadFile(pdf), "kept");
}

// Printed alone, the grid keeps the cell size it has on the ordinary page.
TEST_F(PuzzlePageWindow, TheGridAloneIsPrintedAtTheCellSizeOfTheOrdinaryPage) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  LookUp();
  // Numbers 2 and 3 stand in the first row's third and fourth cells.
  auto cellOf = [this](const std::string& pdf) {
    main().MIVisualSchePiuDef->trigger();
    EXPECT_TRUE(page().SavePdf(pdf));
    return WordLeft(pdf, "3") - WordLeft(pdf, "2");
  };
  const double ordinary = cellOf(dir.path + "ordinary.pdf");
  setOptions = [](px::TDlg1P2& d) {
    d.CBDefinizioni->setChecked(false);
    d.CBIndirizzo->setChecked(false);
  };
  const double alone = cellOf(dir.path + "alone.pdf");
  EXPECT_GT(ordinary, 15);  // 19 page pixels over A4's width: about 6 mm
  EXPECT_NEAR(alone, ordinary, 0.5);
  // PX_SCREENSHOT=DIR keeps both prints to look at.
  if (const char* out = std::getenv("PX_SCREENSHOT"))
    for (const char* name : {"ordinary.pdf", "alone.pdf"})
      fs::copy_file(dir.path + name, std::string(out) + "/p2_print_" + name,
                    fs::copy_options::overwrite_existing);
}

TEST_F(PuzzlePageWindow, TheCipherTakesItsGivenLettersFromPxSche08) {
  StartWithGrid({"CASA", "A#RE", "NO#A", "ERA#"});
  setOptions = [](px::TDlg1P2& d) {
    d.RBCifrato->setChecked(true);
    EXPECT_FALSE(d.CBDefinizioni->isChecked());
    EXPECT_FALSE(d.CBDefinizioni->isEnabled());
    d.CBIndirizzo->setChecked(false);
  };
  const std::string schemi = dir.path + "Schemi/";
  // Given letters of this fill; black cells of another shape; given letters
  // of another fill of the same shape (MARE for CASA, ... for ERA).
  const struct {
    std::vector<std::string> given;
    bool shown;
    std::string told;
  } cases[] = {{{"C+++", "+#++", "++#+", "+++#"}, true, ""},
               {{"C+++", "++++", "++#+", "+++#"}, false, "Lo schema PxSche08.pxs non corrisponde"},
               {{"C+++", "+#++", "++#+", "+++#"}, true, ""},
               {{"CA+E", "+#++", "++#+", "IVA#"}, false,
                "[R=  1 C=  4]  Lettera: E\n\rLo schema PxSche08.pxs non corrisponde\n\r"
                "allo schema in elaborazione PxS001.pxs."}};
  auto writeGiven = [&schemi](const std::vector<std::string>& given) {
    const px::KeepGridInWork keep;
    const px::TMatr2020 grid = px::GS().CurrentGrid;
    Lay(given);
    ASSERT_TRUE(px::SaveGridText(schemi, "PxSche08.pxs", false, px::GS().VORI));
    px::GS().CurrentGrid = grid;
  };
  for (const auto& c : cases) {
    writeGiven(c.given);
    page().hide();
    boxes.boxes.clear();
    main().VisualizzaSchemaEDefinClick();
    EXPECT_EQ(page().isVisible(), c.shown);
    if (!c.shown) {
      ASSERT_FALSE(boxes.boxes.empty());
      EXPECT_EQ(boxes.last().text.rfind(c.told, 0), 0u) << boxes.last().text;
      EXPECT_FALSE(page().BSolSche->isEnabled());
      continue;
    }
    const px::PuzzlePage& pg = page().Page();
    EXPECT_EQ(pg.letters[0], "C   ");
    EXPECT_EQ(pg.letters[1], " #  ");
    // One number per letter, the same letter the same number.
    std::set<int> numbers;
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col)
        if (pg.cells[r][col] != '#') numbers.insert(pg.numbers[r][col]);
    EXPECT_EQ(numbers.size(), 7u);  // C A S R E N O
    EXPECT_EQ(pg.numbers[0][1], pg.numbers[1][0]);
    EXPECT_FALSE(page().BSalvaDef->isEnabled());
    // The page is the grid alone.
    EXPECT_EQ(pg.width, 4 * 19 + 32);
    EXPECT_EQ(pg.height, 4 * 19 + 32);
    page().BSolSche->click();
    EXPECT_EQ(page().Page().letters[0], "CASA");
    page().BSolSche->click();
    EXPECT_EQ(page().Page().letters[0], "C   ");
  }
  // A page shown, then one refused over it: nothing of the earlier page
  // stays printable, saved or copied.
  for (const auto& c : {cases[0], cases[1]}) {
    writeGiven(c.given);
    main().VisualizzaSchemaEDefinClick();
    ASSERT_TRUE(page().isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{page().BPdf, page().BCopia})
      EXPECT_EQ(w->isEnabled(), c.shown) << w->objectName().toStdString();
  }
  EXPECT_FALSE(page().BStampa->isEnabled());
  EXPECT_FALSE(main().SBStampa->isEnabled());
  EXPECT_FALSE(main().MIStampa->isEnabled());
  EXPECT_FALSE(page().HasPage());
}

// The declaration with the magazine's name stands whole on the page of a
// small grid alone and of a cipher, whose page is the grid with a margin.
TEST_F(PuzzlePageWindow, TheDeclarationIsWholeOnTheGridAloneAndOnTheCipher) {
  const struct {
    std::vector<std::string> rows;
    bool cipher;
    const char* magazine;
  } cases[] = {{std::vector<std::string>(9, "CASACASAC"), false, "Settimana Enigmistica"},
               {std::vector<std::string>(9, "CASACASAC"), true, "Settimana Enigmistica"},
               {{"CASAC", "A#RE+", "NO#A+", "ERA#+", "+++++"}, true, ""},
               {{"CASAC", "A#RE+", "NO#A+", "ERA#+", "+++++"}, false, "Settimana Enigmistica"}};
  bool started = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows.size()) + (c.cipher ? " cipher " : " grid ") + c.magazine);
    if (!started) StartWithGrid(c.rows);
    started = true;
    {
      const px::KeepGridInWork keep;
      const px::TMatr2020 grid = px::GS().CurrentGrid;
      Lay(c.rows);
      ASSERT_TRUE(px::SaveGridText(dir.path + "Schemi/", "PxSche08.pxs", false, px::GS().VORI));
      px::GS().CurrentGrid = grid;
    }
    Lay(c.rows);
    setOptions = [&c](px::TDlg1P2& d) {
      d.RBCifrato->setChecked(c.cipher);
      d.RBCruciver->setChecked(!c.cipher);
      d.CBDefinizioni->setChecked(false);
      d.CBIndirizzo->setChecked(false);
      d.CBDichiaraz->setChecked(true);
      d.ENomeRiv->setText(c.magazine);
    };
    page().hide();
    boxes.boxes.clear();
    main().VisualizzaSchemaEDefinClick();
    ASSERT_TRUE(page().isVisible()) << (boxes.boxes.empty() ? "" : boxes.last().text);
    const std::string pdf = dir.path + "declaration.pdf";
    ASSERT_TRUE(page().SavePdf(pdf));
    const PdfWords words = ReadPdfWords(pdf);
    const std::string whole = std::string("esclusivamente per la rivista") + (*c.magazine ? " " : "") + c.magazine;
    std::string line;
    for (const auto& w : words.words) {
      if (w.text == "N.B." || !line.empty()) line += (line.empty() ? "" : " ") + w.text;
      if (!line.empty()) EXPECT_LE(w.xMax, words.width) << w.text;
    }
    EXPECT_NE(line.find(whole), std::string::npos) << line;
    EXPECT_EQ(page().Page().height, int(c.rows.size()) * 19 + 70);
  }
}

TEST_F(PuzzlePageWindow, MissingFilesStopOrWarn) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  // No definitions looked up: a warning, and a page without text.
  main().VisualizzaSchemaEDefinClick();
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.front().title, "Attenzione!!");
  EXPECT_NE(boxes.boxes.front().text.find("Mancano le definizioni oriz. e vert."), std::string::npos);
  EXPECT_TRUE(page().isVisible());
  EXPECT_TRUE(page().Page().definitionsText.empty());
  EXPECT_FALSE(page().BSalvaDef->isEnabled());

  // No address file: the file error, no page shown.
  page().hide();
  fs::remove(px::FD().PerGridFolder + "PxIndirizzo.Txt");
  boxes.boxes.clear();
  LookUp();
  main().VisualizzaSchemaEDefinClick();
  EXPECT_FALSE(page().isVisible());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.last().text.find("PxIndirizzo.Txt"), std::string::npos) << boxes.last().text;
  EXPECT_TRUE(main().MIApri->isEnabled());

  // Too narrow a sheet for the text: refused, no page shown.
  setOptions = [](px::TDlg1P2& d) {
    d.CBIndirizzo->setChecked(false);
    d.ELargh->setText("120");
  };
  boxes.boxes.clear();
  main().VisualizzaSchemaEDefinClick();
  EXPECT_FALSE(page().isVisible());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.last().text,
            "Spazio insuff. per le definiz.\n\rNon entrano nella pagina:\n\rOrizzontali: 1, 4, 5\n\r"
            "Verticali: 1, 2, 6");
}

TEST_F(PuzzlePageWindow, ADefinitionNotOfItsWordStopsTheLayout) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  LookUp();
  const std::string file = px::GridDefinitionsTempFile();
  std::string text = ReadFile(file);
  const size_t at = text.find("01. Dimora");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 10, "01. Castello");
  WriteFile(file, text);
  boxes.boxes.clear();
  main().VisualizzaSchemaEDefinClick();
  EXPECT_FALSE(page().isVisible());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.last().text.find("Parola: CASA"), std::string::npos) << boxes.last().text;
  EXPECT_NE(boxes.last().text.find("La parola non corrisponde alla definizione"), std::string::npos);
  EXPECT_TRUE(main().MIApri->isEnabled());
}

TEST_F(PuzzlePageWindow, TheOptionsGiveCellsColumnsAndSheet) {
  const struct {
    int zoom, cell;
  } zooms[] = {{-50, 10}, {0, 19}, {800, 171}, {10, 20}};
  for (const auto& z : zooms) EXPECT_EQ(px::TDlg1P2::CellSizeOfZoom(z.zoom), z.cell) << z.zoom;
  px::TDlg1P2 d;
  EXPECT_EQ(d.CBZoomSch->currentText(), "0%");
  EXPECT_EQ(d.CBLargColTesto->currentText(), "33");
  px::LayoutOptions o = d.Options();
  EXPECT_DOUBLE_EQ(o.textColumnWidth, 181.5);
  EXPECT_EQ(o.sheetHeight, 917);
  d.ELargh->setText("1000");
  EXPECT_EQ(d.LAltezza->text(), "1410");
  d.ELargh->clear();
  EXPECT_EQ(d.ELargh->text(), "0");
  d.ELargh->setText("651");
  QTest::keyClick(d.ELargh, Qt::Key_A);
  EXPECT_EQ(d.ELargh->text(), "651");
  d.RBCifrato->setChecked(true);
  EXPECT_FALSE(d.CBDefinizioni->isEnabled());
  d.RBCruciver->setChecked(true);
  EXPECT_TRUE(d.CBDefinizioni->isEnabled());
  EXPECT_FALSE(d.CBDefinizioni->isChecked());
}

TEST_F(PuzzlePageWindow, TheFontDialogOpensOnTheFontInUse) {
  px::TDlg1P2 d;
  const QFont before = d.Options().textFont;
  QFont shown;
  WhenDialogShows([&shown](QDialog* dlg) {
    auto* fonts = qobject_cast<QFontDialog*>(dlg);
    ASSERT_NE(fonts, nullptr);
    shown = fonts->currentFont();
    // Only the size changes.
    QFont bigger = shown;
    bigger.setPointSize(shown.pointSize() + 2);
    fonts->setCurrentFont(bigger);
    fonts->accept();
  });
  d.BFont->click();
  EXPECT_EQ(shown.family(), before.family());
  EXPECT_FALSE(shown.italic()) << shown.styleName().toStdString();
  EXPECT_EQ(shown.weight(), before.weight());
  const QFont chosen = d.Options().textFont;
  EXPECT_FALSE(chosen.italic());
  EXPECT_EQ(chosen.weight(), before.weight());
  EXPECT_EQ(chosen.pointSize(), shown.pointSize() + 2);
}

TEST_F(PuzzlePageWindow, ADefinitionThatCannotBeReadStopsTheLayoutAndIsLogged) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  LookUp();
  const std::string file = px::GridDefinitionsTempFile();
  const std::string before = ReadFile(file);
  GarbleDatabasePages(data + "Dati/C/DB/PxDBDefPar.mdb");
  boxes.boxes.clear();
  main().VisualizzaSchemaEDefinClick();
  EXPECT_FALSE(page().isVisible());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.last().text.rfind("Errore di lettura del DB Definiz. Parola: CASA\n\rIl file del database è danneggiato.", 0),
            0u)
      << boxes.last().text;
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Errore di lettura del DB Definiz. Parola: CASA"),
            std::string::npos);
}


// A size chosen in the font dialog comes in points, the page's own font in
// pixels: printed, the definitions keep the size the screen shows.
TEST_F(PuzzlePageWindow, ASizeChosenInTheFontDialogPrintsAsTheScreenShowsIt) {
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  LookUp();
  auto print = [this](const char* name) {
    main().VisualizzaSchemaEDefinClick();
    EXPECT_TRUE(page().isVisible());
    const std::string pdf = dir.path + name;
    EXPECT_TRUE(page().SavePdf(pdf));
    return ReadPdfWords(pdf);
  };
  const PdfWords before = print("default.pdf");
  setOptions = [](px::TDlg1P2& d) {
    WhenDialogShows([](QDialog* dlg) {
      auto* fonts = qobject_cast<QFontDialog*>(dlg);
      ASSERT_NE(fonts, nullptr);
      QFont f = fonts->currentFont();
      f.setPointSize(10);
      fonts->setCurrentFont(f);
      fonts->accept();
    });
    d.BFont->click();
  };
  const PdfWords after = print("size10.pdf");
  EXPECT_EQ(page().Page().textFont.pixelSize(), 13);  // 10 points at 96 pixels an inch
  ASSERT_FALSE(after.words.empty());
  for (const auto& w : after.words) {
    EXPECT_GE(w.xMin, 0) << w.text;
    EXPECT_LE(w.xMax, after.width) << w.text;
    EXPECT_LE(w.yMax, after.height) << w.text;
  }
  const PdfWords::Word* a = before.Find("ORIZZONTALI:");
  const PdfWords::Word* b = after.Find("ORIZZONTALI:");
  ASSERT_TRUE(a && b);
  // From the default 11 pixels to 13.
  EXPECT_NEAR((b->yMax - b->yMin) / (a->yMax - a->yMin), 13.0 / 11.0, 0.12);
  EXPECT_NEAR((b->xMax - b->xMin) / (a->xMax - a->xMin), 13.0 / 11.0, 0.12);
}

// A big grid (19 x 20, numbers past 100) whose definitions do not all fit the
// sheet: the user is told which did not, nothing is left out unsaid; on a
// wider sheet all of them are printed.
TEST_F(PuzzlePageWindow, DefinitionsThatDoNotFitAreNamed) {
  std::vector<std::string> rows;
  unsigned seed = 7;
  for (int r = 0; r < 19; ++r) {
    std::string row;
    for (int c = 0; c < 20; ++c) {
      seed = seed * 1103515245u + 12345u;
      row += (c + r) % 4 == 3 ? '#' : char('A' + (seed >> 16) % 26);
    }
    rows.push_back(row);
  }
  StartWithGrid(rows);
  std::set<std::string> words;
  auto take = [&words](const std::string& line) {
    std::stringstream ss(line);
    std::string w;
    while (std::getline(ss, w, '#'))
      if (w.size() >= 2) words.insert(w);
  };
  for (const auto& r : rows) take(r);
  for (int c = 0; c < 20; ++c) {
    std::string column;
    for (const auto& r : rows) column += r[size_t(c)];
    take(column);
  }
  for (const auto& w : words)
    ASSERT_TRUE(main().FrmDBP2->Db().Insert({w, "Nota tutto e " + w.substr(0, 1), QDate(2024, 5, 1)}));
  LookUp();
  boxes.boxes.clear();
  main().VisualizzaSchemaEDefinClick();
  EXPECT_FALSE(page().isVisible());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string told = boxes.last().text;
  const std::string head = "Spazio insuff. per le definiz.\n\rNon entrano nella pagina:\n\rVerticali: ";
  ASSERT_EQ(told.rfind(head, 0), 0u) << told;
  // The down definitions from some number to the last, 100.
  std::vector<int> numbers;
  std::stringstream list(told.substr(head.size()));
  for (std::string n; std::getline(list, n, ',');) numbers.push_back(std::stoi(n));
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.back(), 100);
  for (size_t k = 1; k < numbers.size(); ++k) EXPECT_GT(numbers[k], numbers[k - 1]);

  setOptions = [](px::TDlg1P2& d) { d.ELargh->setText("800"); };
  boxes.boxes.clear();
  main().VisualizzaSchemaEDefinClick();
  ASSERT_TRUE(page().isVisible());
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_TRUE(page().SavePdf(dir.path + "wide.pdf"));
  const std::string text = PdfText(dir.path + "wide.pdf");
  for (int n : numbers) EXPECT_NE(text.find(" " + std::to_string(n) + ".No"), std::string::npos) << n << text;
}

// A small grid's page window is still as wide as its buttons.
TEST_F(PuzzlePageWindow, ASmallGridsWindowShowsItsButtonsWhole) {
  StartWithGrid(std::vector<std::string>(9, "CASACASAC"));
  setOptions = [](px::TDlg1P2& d) { d.CBDefinizioni->setChecked(false); };
  main().VisualizzaSchemaEDefinClick();
  ASSERT_TRUE(page().isVisible());
  EXPECT_EQ(page().Page().width, 9 * 19 + 250);
  for (QPushButton* b : {page().BSolSche, page().BSalvaDef, page().BCopia, page().BStampa, page().BPdf, page().BChiudi})
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
  if (const char* out = std::getenv("PX_SCREENSHOT")) SaveScreenshot(&page(), out, "p2_page_9x9");
}
// Pictures of the options dialog and the page window under a real display:
// PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped otherwise).
TEST_F(PuzzlePageWindow, Screenshot) {
  const char* out = std::getenv("PX_SCREENSHOT");
  if (!out) GTEST_SKIP();
  StartWithGrid({"CASA", "A#RE", "NO#A", "ERA+"});
  LookUp();
  setOptions = [](px::TDlg1P2& d) { d.CBDichiaraz->setChecked(true); };
  main().VisualizzaSchemaEDefinClick();
  page().move(0, 0);
  QTest::qWait(400);
  page().screen()->grabWindow(0).save(QString(out) + "/p2_page_screen.png");
  page().Picture().save(QString(out) + "/p2_page.png");
  page().SavePdf(std::string(out) + "/p2_page.pdf");
  // The cipher with two given letters, under a real display too.
  {
    const px::KeepGridInWork keep;
    const px::TMatr2020 grid = px::GS().CurrentGrid;
    Lay({"C+++", "+#++", "++#+", "+++A"});
    px::SaveGridText(dir.path + "Schemi/", "PxSche08.pxs", false, px::GS().VORI);
    px::GS().CurrentGrid = grid;
  }
  setOptions = [](px::TDlg1P2& d) {
    d.RBCifrato->setChecked(true);
    d.CBZoomSch->setCurrentText("100%");
  };
  main().VisualizzaSchemaEDefinClick();
  page().Picture().save(QString(out) + "/p2_cipher.png");
  px::TDlg1P2* d = page().OptionsDialog();
  d->show();
  d->move(0, 0);
  QTest::qWait(400);
  d->grab().save(QString(out) + "/p2_options.png");
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

std::string Joined(const QListWidget* l) {
  std::string out;
  for (int k = 0; k < l->count(); ++k) out += l->item(k)->text().toStdString() + "\n";
  return out;
}

// The definitions file beside a saved grid is made from a lookup of that
// very grid and records it: neither a grid saved over another nor a letter
// typed after the lookup lets the page or the solver show another grid's
// definitions, and none of them is lost.
TEST_F(PuzzlePageWindow, AGridsDefinitionsFileIsOnlyEverItsOwnWords) {
  const std::string schemi = dir.path + "Schemi/";
  const std::string saved = px::FD().DefinitionFilesFolder + "Def/PxD001.txt";
  // Grid A and, with the same black cells, grid B.
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  auto& db = main().FrmDBP2->Db();
  ASSERT_TRUE(db.Insert({"TOPO", "Piccolo roditore", QDate(2024, 5, 1)}));
  ASSERT_TRUE(db.Insert({"TELE", "Tessuti", QDate(2024, 5, 1)}));
  Lay({"TOPO", "E#RE", "LA#+", "ERA+"});
  ASSERT_TRUE(px::SaveGridText(schemi, "PxS009.pxs", false, px::GS().VORI));
  main().OpenGridPath(schemi + "PxS001.pxs");
  std::string chosen;
  main().chooseFile = [&chosen](px::FileDialogSettings&, bool) { return chosen; };
  auto saveAs = [&](const char* name) {
    chosen = schemi + name;
    // "Sostituire il File?" only for a file already there.
    if (fs::exists(chosen)) boxes.answers = {px::mrYes};
    ASSERT_EQ(main().MISalvaConNomeClick(), 6) << name;
  };
  auto solve = [&](bool shown) -> std::string {
    main().OpenGridPath(schemi + "PxS001.pxs");
    px::FrmSch()->MIElimLetCasClick();
    saveAs("PxR001.pxs");
    boxes.boxes.clear();
    main().MIRisolviSchemaClick();
    EXPECT_EQ(main().Frm8P2->isVisible(), shown);
    if (!shown) {
      EXPECT_FALSE(boxes.boxes.empty());
      if (!boxes.boxes.empty())
        EXPECT_NE(boxes.last().text.find("PxD001.txt"), std::string::npos) << boxes.last().text;
    }
    const std::string listed = Joined(main().Frm8P2->LBDefOriz) + Joined(main().Frm8P2->LBDefVert);
    if (shown) main().Frm8P2->close();
    return listed;
  };
  auto laidOut = [&] {
    boxes.boxes.clear();
    main().VisualizzaSchemaEDefinClick();
    EXPECT_TRUE(page().isVisible());
    // The words as read, whatever the lines broke them into.
    std::string text;
    for (const std::string& line : page().Page().definitionsText)
      for (char ch : line)
        if (ch != ' ' && ch != '-') text += ch;
    page().BChiudi->click();
    return text;
  };

  auto toldOther = [&] {
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(boxes.boxes.front().text.find("PxD001.txt\" sono di un altro schema"), std::string::npos)
        << boxes.boxes.front().text;
  };
  const std::string aside = px::FD().DefinitionFilesFolder + "Def/PxD001 (altro schema).txt";

  // (a) A looked up and saved; B saved over it without a lookup: A's file
  // stays, for the page and the solver of B another grid's.
  LookUp();
  saveAs("PxS001.pxs");
  ASSERT_NE(ReadFile(saved).find("01. Dimora"), std::string::npos);
  const std::string ofA = ReadFile(saved);
  main().OpenGridPath(schemi + "PxS009.pxs");
  boxes.boxes.clear();
  saveAs("PxS001.pxs");
  EXPECT_EQ(ReadFile(saved), ofA);
  ASSERT_EQ(boxes.boxes.size(), 1u);  // "Sostituire il File?"
  solve(false);
  toldOther();
  // B opened as saved shows no definitions of A; looked up and saved again,
  // the file, the page and the solver hold B's, and A's is kept aside.
  main().OpenGridPath(schemi + "PxS001.pxs");
  std::string text = laidOut();
  EXPECT_EQ(text.find("Dimora"), std::string::npos) << text;
  EXPECT_EQ(text.find("Animale"), std::string::npos) << text;
  toldOther();
  LookUp();
  boxes.boxes.clear();
  saveAs("PxS001.pxs");
  EXPECT_NE(ReadFile(saved).find("01. Piccolo roditore"), std::string::npos) << ReadFile(saved);
  EXPECT_EQ(ReadFile(saved).find("Dimora"), std::string::npos);
  EXPECT_EQ(ReadFile(aside), ofA);
  EXPECT_NE(boxes.last().text.find(aside), std::string::npos) << boxes.last().text;
  text = laidOut();
  EXPECT_NE(text.find("Piccoloroditore"), std::string::npos) << text;
  EXPECT_EQ(text.find("Dimora"), std::string::npos) << text;
  std::string listed = solve(true);
  EXPECT_NE(listed.find("01. Piccolo roditore"), std::string::npos) << listed;
  EXPECT_NE(listed.find("01. Tessuti"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Dimora"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Animale"), std::string::npos) << listed;

  // (b) A letter typed after the lookup: the lookup is of another grid, and
  // the file on record of the grid before the letter.
  main().OpenGridPath(schemi + "PxS001.pxs");
  LookUp();
  px::FrmSch()->SelectCell(1, 2);
  QTest::keyClick(px::FrmSch()->SenderSG, Qt::Key_X);
  ASSERT_EQ(px::GS().CurrentGrid[1][2], 'X');
  text = laidOut();
  EXPECT_EQ(text.find("roditore"), std::string::npos) << text;
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes.front().text.find("Mancano le definizioni"), std::string::npos);
  const std::string ofB = ReadFile(saved);
  saveAs("PxS001.pxs");
  EXPECT_EQ(ReadFile(saved), ofB);
  solve(false);
  toldOther();
  // Saved again after its own lookup, the file and the solver follow it.
  main().OpenGridPath(schemi + "PxS001.pxs");
  LookUp();
  saveAs("PxS001.pxs");
  EXPECT_NE(ReadFile(saved).find("01. Manca definiz"), std::string::npos) << ReadFile(saved);
  EXPECT_NE(ReadFile(saved).find("01. Tessuti"), std::string::npos) << ReadFile(saved);
  EXPECT_EQ(ReadFile(px::FD().DefinitionFilesFolder + "Def/PxD001 (altro schema 2).txt"), ofB);
  EXPECT_EQ(ReadFile(aside), ofA);
  listed = solve(true);
  EXPECT_EQ(listed.find("roditore"), std::string::npos) << listed;
  EXPECT_NE(listed.find("01. Tessuti"), std::string::npos) << listed;

  // (c) The same grid saved as a copy in another folder keeps its file.
  const std::string own = ReadFile(saved);
  fs::create_directories(dir.path + "altro");
  main().OpenGridPath(schemi + "PxS001.pxs");
  boxes.boxes.clear();
  chosen = dir.path + "altro/PxS001.pxs";
  ASSERT_EQ(main().MISalvaConNomeClick(), 6);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last().text;
  EXPECT_EQ(ReadFile(saved), own);
  text = laidOut();
  EXPECT_NE(text.find("Tessuti"), std::string::npos) << text;
  listed = solve(true);
  EXPECT_NE(listed.find("01. Tessuti"), std::string::npos) << listed;
}

// The page's "S&alva" over a grid's saved definitions, from another grid of
// the same name or from this grid with a letter not saved: the question says
// the file is of another grid and under which name it is kept, and the
// solver of the first grid's puzzle still lists only its own definitions.
TEST_F(PuzzlePageWindow, ThePagesSaveNeverPassesAnotherGridsDefinitionsOff) {
  const std::string schemi = dir.path + "Schemi/";
  const std::string def = px::FD().DefinitionFilesFolder + "Def/";
  StartWithGrid({"CASA", "A#RE", "NO#+", "ERA+"});
  auto& db = main().FrmDBP2->Db();
  ASSERT_TRUE(db.Insert({"TOPO", "Piccolo roditore", QDate(2024, 5, 1)}));
  std::string chosen;
  main().chooseFile = [&chosen](px::FileDialogSettings&, bool) { return chosen; };
  page().chooseFile = [&chosen](const std::string&, bool) { return chosen; };
  auto saveAs = [&](const std::string& path) {
    chosen = path;
    if (fs::exists(chosen)) boxes.answers = {px::mrYes};
    ASSERT_EQ(main().MISalvaConNomeClick(), 6) << path;
  };
  // A's puzzle, and what its solver lists.
  auto solveA = [&] {
    main().OpenGridPath(schemi + "PxS001.pxs");
    px::FrmSch()->MIElimLetCasClick();
    saveAs(schemi + "PxR001.pxs");
    boxes.boxes.clear();
    main().MIRisolviSchemaClick();
    EXPECT_TRUE(main().Frm8P2->isVisible()) << (boxes.boxes.empty() ? "" : boxes.last().text);
    const std::string listed = Joined(main().Frm8P2->LBDefOriz) + Joined(main().Frm8P2->LBDefVert);
    main().Frm8P2->close();
    return listed;
  };
  // The page laid out, then its "S&alva" over PxD001.txt answered "Sì".
  auto pageSave = [&](const std::string& kept) {
    main().VisualizzaSchemaEDefinClick();
    ASSERT_TRUE(page().isVisible());
    ASSERT_TRUE(page().BSalvaDef->isEnabled());
    chosen = def + "PxD001.txt";
    boxes.boxes.clear();
    boxes.answers = {px::mrYes};
    page().BSalvaDef->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.last().text.find("sono di un altro schema, o di questo com'era prima"), std::string::npos)
        << boxes.last().text;
    EXPECT_NE(boxes.last().text.find("Sarà conservato come \"" + def + kept + "\""), std::string::npos)
        << boxes.last().text;
    page().BChiudi->click();
  };
  LookUp();
  saveAs(schemi + "PxS001.pxs");
  const std::string ofA = ReadFile(def + "PxD001.txt");
  ASSERT_NE(ofA.find("01. Dimora"), std::string::npos) << ofA;

  // Another grid, also named PxS001.pxs, in another folder.
  fs::create_directories(dir.path + "altro");
  Lay({"TOPO", "E#RE", "LA#+", "ERA+"});
  ASSERT_TRUE(px::SaveGridText(dir.path + "altro/", "PxS001.pxs", false, px::GS().VORI));
  main().OpenGridPath(dir.path + "altro/PxS001.pxs");
  LookUp();
  pageSave("PxD001 (altro schema).txt");
  EXPECT_NE(ReadFile(def + "PxD001.txt").find("Piccolo roditore"), std::string::npos);
  const std::string listed = solveA();
  EXPECT_NE(listed.find("01. Dimora"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("roditore"), std::string::npos) << listed;

  // A with a letter typed and not saved.
  main().OpenGridPath(schemi + "PxS001.pxs");
  px::FrmSch()->SelectCell(1, 1);
  QTest::keyClick(px::FrmSch()->SenderSG, Qt::Key_Z);
  LookUp();
  pageSave("PxD001 (altro schema 2).txt");
  boxes.answers = {px::mrNo};  // the change is not saved
  EXPECT_EQ(solveA(), listed);
  EXPECT_EQ(ReadFile(def + "PxD001 (altro schema).txt"), ofA);
}

}  // namespace
}  // namespace pxtest
