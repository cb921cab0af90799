#pragma once
// TDlgDirArch "Cartella  Archivi Parole": the across ("Dati X") and down
// ("Dati Y") word-archive folders, each an archive code from "PxDirArc.Txt"
// and a kind (ordinary, reversed, truncated, the grid's own archives). Every
// change takes effect at once; OK and Cancel only close the dialog.
#include <QDialog>

#include "grid/ui/archive_folder_link.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace px {

class TDlgDirArch : public QDialog, public ArchiveFolderLink {
 public:
  explicit TDlgDirArch(QWidget* parent = nullptr);
  ~TDlgDirArch() override;

  void FormCreate();
  // At the main window's first showing: applies the saved choices.
  void Inizializza();
  // The main window's command "Cartella archivi".
  void DirArchivi() override;
  // The down side's list and boxes disabled, the list's text blank.
  void DownSideOff();

  void CBDXChange() override;
  void CBDYChange() override;
  void CBParInvXClick();
  void CBParInvYClick();
  void CBParSchXClick();
  void CBParSchYClick();
  void CBParTroncXClick();
  void CBParTroncYClick();
  void CompletaCambioCartellaX();
  void CompletaCambioCartellaY();
  void LPercFileXMouseMove();
  void LPercFileYMouseMove();
  void HelpBtnClick();

  // ArchiveFolderLink
  bool Ticked(DirArchBox box) const override;
  void SetTicked(DirArchBox box, bool on) override;
  int ItemIndexX() const override;
  int ItemIndexY() const override;
  void SetItemIndexX(int i) override;
  void SetItemIndexY(int i) override;
  int ItemCountX() const override;
  std::string ItemTextX() const override;

  QGroupBox* GroupBox3;
  QComboBox* CBDX;
  QCheckBox* CBParInvX;
  QCheckBox* CBParTroncX;
  QCheckBox* CBParSchX;
  QGroupBox* GroupBox2;
  QComboBox* CBDY;
  QCheckBox* CBParInvY;
  QCheckBox* CBParTroncY;
  QCheckBox* CBParSchY;
  QGroupBox* GroupBox1;
  QLabel* LPercFileX;
  QLabel* LPercFileY;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QFrame* Bevel1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* Box(DirArchBox box) const;
  void LoadArchiveCodes();
};

// The one instance, or nullptr before it is created.
TDlgDirArch* DlgDirArch();

// Whether a line of "PxDirArc.Txt" offers an archive code: its first two
// characters are letters or digits, so that the code names a folder of the
// data root and nothing else.
bool IsArchiveCodeLine(const std::string& line);

}  // namespace px
