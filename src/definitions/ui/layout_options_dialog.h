#pragma once
// TDlg1P2 "Dlg1P2-Visualizza Schema e Definizioni": the options of a puzzle
// page (cell zoom, text column width, ordinary or cipher puzzle, the parts
// to draw, magazine, ink, text font, sheet width and print origin).
#include <QColor>
#include <QFont>
#include <functional>
#include <string>

#include "archive_builder/ui/job_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px {

// What the dialog's choices amount to, in page pixels.
struct LayoutOptions {
  int cellSize = 19;
  double textColumnWidth = 181.5;
  bool cipher = false;
  bool showGrid = true;
  bool showDefinitions = true;
  bool showAddress = true;
  bool showDeclaration = false;
  std::string magazine;
  QColor ink = Qt::black;
  QFont textFont;
  int sheetWidth = 651;
  int sheetHeight = 917;
  int printTop = 0;
  int printLeft = 0;
};

class TDlg1P2 : public TOKBottomDlg {
 public:
  explicit TDlg1P2(QWidget* parent = nullptr);

  QLabel* LNomeSch;
  QComboBox* CBZoomSch;
  QComboBox* CBLargColTesto;
  QRadioButton* RBCifrato;
  QRadioButton* RBCruciver;
  QCheckBox* CBSchema;
  QCheckBox* CBDefinizioni;
  QCheckBox* CBIndirizzo;
  QCheckBox* CBDichiaraz;
  QLineEdit* ENomeRiv;
  QComboBox* ClBColore;
  QPushButton* BFont;
  QLineEdit* EAlto;
  QLineEdit* ESinistra;
  QLineEdit* ELargh;
  QLabel* LAltezza;
  QLabel* LDimPagStam;
  QFont TextFont;  // FontDialog1's choice

  // Caption, grid name and a blank magazine, as each showing sets them.
  void Prepare(const std::string& gridName);
  LayoutOptions Options() const;
  // Enables the print origin and writes the printer's page size; an empty
  // size (no printer) disables the origin and writes "000x000 pixels".
  void SetPrinterPage(int width, int height);

  // Cells of zoom percent z: Trunc(z / 100 * 19) + 19.
  static int CellSizeOfZoom(int zoomPercent);

  // Closing the dialog unticks "Dati Iniz." of the main window.
  std::function<void()> onHidden;

 protected:
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace px
