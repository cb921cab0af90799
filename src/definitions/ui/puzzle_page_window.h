#pragma once
// TFrm3P2 "Frm3P2 - Schema e definizioni parole": the page of the puzzle in
// work (ordinary or cipher), laid out from the options of TDlg1P2, with the
// commands to show the solution, save the definitions, copy the picture,
// print it and write it as PDF. The window, the printer and the PDF are all
// drawn by DrawPuzzlePage.
#include <QWidget>
#include <functional>
#include <string>

#include "definitions/ui/layout_options_dialog.h"
#include "definitions/definitions_text.h"
#include "definitions/ui/puzzle_page.h"

class QLabel;
class QPaintDevice;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace px {

class DefinitionsDatabase;

class TFrm3P2 : public QWidget {
 public:
  explicit TFrm3P2(TDlg1P2* options, QWidget* parent = nullptr);

  QScrollArea* ScrollBox1;
  QLabel* Image;
  QPushButton* BSolSche;   // "&Soluz. Schema"
  QPushButton* BSalvaDef;  // "S&alva"
  QPushButton* BCopia;     // "&Copia"
  QPushButton* BStampa;    // "S&tampa"
  QPushButton* BPdf;       // "&PDF"
  QPushButton* BChiudi;    // "C&hiudi"
  // True when the next "&Soluz. Schema" shows the solution.
  bool FlgInsLetCas = true;

  // Asks the options, lays the page out and shows the window. False when
  // the options were cancelled or the layout stopped on an error (shown).
  bool TrDatiScheda();
  // The options dialog alone ("Dati Iniz." of the layout job).
  void ShowOptions();
  // Draws the page of the grid in work with the options given; false on
  // an error (shown), and the page is then not complete.
  bool RenderGridWithDefinitions(const LayoutOptions& options);

  void BSolScheClick();
  void BSalvaDefClick();
  void BCopiaClick();
  // The print dialog (when asked), then the page on the printer at the
  // dialog's print origin, keeping its proportions.
  bool Print(bool withDialog);
  bool PrintPage(QPrinter& printer);
  // The page as a PDF file of A4. A file that cannot be written whole is
  // told (a full disk as such) and the file it would replace stays.
  bool SavePdf(const std::string& path);

  bool HasPage() const { return hasPage_; }
  const PuzzlePage& Page() const { return page_; }
  const LayoutOptions& Options() const { return options_; }
  TDlg1P2* OptionsDialog() const { return options_dialog_; }
  // The picture as the window shows it.
  QImage Picture() const;

  // The definitions table (the definitions window's).
  std::function<DefinitionsDatabase*()> database;
  // Runs in place of the modal options dialog when set (tests): sets the
  // dialog's controls and returns true for OK.
  std::function<bool(TDlg1P2&)> askOptions;
  // Runs in place of the print dialog when set: false for Cancel.
  std::function<bool(QPrinter&)> askPrinter;
  // Runs in place of the save dialogs when set: the chosen path, "" for
  // Cancel.
  std::function<std::string(const std::string& proposed, bool pdf)> chooseFile;
  // The window is shown after a layout / hidden (the main window's buttons).
  std::function<void()> onShown;
  std::function<void()> onHidden;
  // A layout was refused: nothing is printable (the main window's print).
  std::function<void()> onRefused;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  bool PrepareDefinitions(PuzzlePage& page);
  bool ReadAddress(PuzzlePage& page);
  bool LoadGivenLetters(PuzzlePage& page);
  void ShowPicture();
  // The page on a printer or PDF page of width x height device pixels.
  bool DrawPageOn(QPaintDevice& device, int width, int height);
  std::string Choose(const std::string& proposed, bool pdf);

  TDlg1P2* options_dialog_;
  LayoutOptions options_;
  QSize sheet_{651, 917};  // the sheet of the ordinary page, in page pixels
  PuzzlePage page_;
  std::vector<std::string> solution_;  // display letters of the grid laid out
  std::vector<std::string> given_;     // the cipher's given letters
  bool hasPage_ = false;
  std::string saveName_;  // the save dialog's proposed name
  std::string gridName_;  // the grid the page is laid out for
  DefinitionsTextResult text_;  // the definitions text of the layout in work
  uint32_t seed_ = 0;     // the random draws of the layout in work
};

}  // namespace px
