#pragma once
// The grid editor window TFrmSch: one instance per program, in which the
// user draws the grid and every job shows its results. Two tabs can hold two
// grids side by side; the active tab's grid is always the current grid of
// GS().
//
// The class is split over several files: grid_editor_window.cpp (creation,
// loading, modified and run state, tabs, dropped files, window events),
// grid_display.cpp (layout and drawing), grid_editing.cpp (keyboard and
// mouse), grid_paste.cpp (paste, word insertion, undo, word search in the grid),
// row_order.cpp (the row list and its sorts), editor_commands.cpp (the
// pop-up menu's commands, rotation, the grid's picture) and
// editor_settings.cpp (the settings files).
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/ui/editor/paste_undo.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/ui/editor/work_copy.h"
#include "grid/duplicate_list.h"
#include "grid/editor_link.h"
#include "grid/grid_types.h"
#include "platform/keys.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QTabWidget;

namespace px {

class TCls2;
class TStatusBar;
class TStringGrid;

class TFrmSch : public QWidget, public GridEditorLink, public StringGridOwner {
  Q_OBJECT
 public:
  // startArgument: the path the program was started with, if any.
  explicit TFrmSch(const std::string& startArgument = std::string(), QWidget* parent = nullptr);
  ~TFrmSch() override;

  // ---- Controls ----
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  TStringGrid* StringGrid1 = nullptr;
  TStringGrid* StringGrid2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QListWidget* ListBox2 = nullptr;
  QLabel* Image = nullptr;  // the grid's picture for the clipboard
  TStatusBar* StatusBar1 = nullptr;
  QMenu* PopupMenu1 = nullptr;  // the grid's pop-up menu
  QMenu* PopupMenu2 = nullptr;  // the row list's pop-up menu

  // PopupMenu2: the row sorts.
  QAction* MIOrdinaRigheSchCres = nullptr;   // "&Ordina Righe Schema Cres."
  QAction* MIOrdinaRigheSchDecr = nullptr;   // "Ordina &Righe Schema Decr."
  QAction* MIOrdRigSchLunParDecr = nullptr;  // "Ordina Righe Sch. per &Lung. Parole Decr."

  // PopupMenu1. The clear, replace, check, properties and rotation commands
  // are connected by the editor's command unit.
  QAction* MIScorOriz = nullptr;        // "&Orizzontale"
  QAction* MIScorVert = nullptr;        // "&Verticale"
  QAction* MIIncolla = nullptr;         // "&Incolla"
  QAction* MIAnnullaIncolla = nullptr;  // "Annulla incolla"
  QAction* MIZoomPiu = nullptr;         // "&Zoom +"
  QAction* MIZoomMeno = nullptr;        // "Z&oom -"
  QAction* MIDimEffettive = nullptr;    // "Dimensioni effettive"
  QAction* MIAColori = nullptr;         // "A &Colori"
  QAction* MIElimCasNere = nullptr;     // "&Elimina caselle nere"
  QAction* MIElimLetCas = nullptr;      // "Eli&mina lettere"
  QAction* MIElimVocCas = nullptr;      // "Elimi&na vocali"
  QAction* MIElimConsCas = nullptr;     // "Elimin&a consonanti"
  QAction* MISostPIConPiu = nullptr;    // "Elimina tutti i '?'"
  QAction* MISostPiuConPI = nullptr;    // "Inserisci tutti i '?'"
  QAction* MISostPEConPI = nullptr;     // "Sostituisci '!' con '?'"
  QAction* MIAggiornaSch = nullptr;     // "Aggio&rna schema"
  QAction* MIBloccaSch = nullptr;       // "&Blocca schema"
  QAction* MICtrlSchema = nullptr;      // "Controlla schema"
  QAction* MIProprietaSch = nullptr;    // "&Proprietà schema"
  QAction* MIRuotaSch = nullptr;        // "&Ruota schema"

  // ---- Fields ----
  QColor ColorVoc, ColorPiu, ColorPI, ColorPE;
  std::string ArrivoDa;
  QPixmap FBitMapCN;  // black-cell picture
  std::string LetAlf;
  int FontSize = 10;
  int FontSizeNC = 5;
  // The definition-number font fitted to the cell and the letter font, kept
  // while they stay the same (grid_display.cpp).
  struct NumberFontFit {
    int cw = -1, rh = -1, size = -1, sizeNC = -1;
    std::string name;
    QFont font;
    bool fits = false;  // false: no readable size stands clear of the letter
  };
  NumberFontFit NumberFit;
  std::string FontName;
  QColor FontColor;
  int RigY = 0, ColY = 0;  // cell under the mouse at the last left press, 0-based
  int RigX = 0, ColX = 0;  // selected cell, 0-based
  double HeigthDivWidth = 1.0;
  QImage BitMap;
  int CasSelX = 1, CasSelY = 1;  // last clicked cell, 1-based
  std::string NomeSchemaNoExt;
  int NrSchemi = 1;
  // The caption is a group's grid ("PxGrSchI[3]"), whose toolbar shows with it.
  bool GroupCaption() const;
  // Where the grid on show came from, which is where Save writes it.
  using GridSource = px::GridSource;
  GridSource ShownGridSource() const { return Docs[size_t(ActiveTab())].source; }
  // Each tab is a document (GridDocument). The first tab holds the user's
  // own grid; the second only a job's file, shown read-only beside it,
  // which the commands that open or save a user grid close first.
  const GridDocument& Document(int tab) const { return Docs[size_t(tab)]; }
  GridDocument ActiveDocument() const override { return Docs[size_t(ActiveTab())]; }
  // The user's grid (the first tab) has changes not yet saved.
  bool UserGridModified() const override;
  // Marks the user's grid changed again: a command that asked about it, was
  // answered "No" and was then cancelled leaves the changed grid on screen.
  void MarkUserGridModified() override;
  // The active tab's grid from now on is caption, from folder; its mark and
  // its read-only state follow what it is.
  void NameActiveDocument(const std::string& caption, const std::string& folder);
  bool FlgScheReadOnly = false;
  // A command that would change a read-only grid beeps and does nothing:
  // true when it is refused.
  bool RefuseReadOnlyChange();
  bool FlgSchLock = false;
  // Program 1's duplicate list and word flags, which the editor's duplicate
  // check fills; program 1 sets it at start-up.
  DuplicateListSink* DuplicateList = nullptr;
  // What the clear and replace commands took out of the current grid.
  WorkCopy VMatrWk;
  TMatr2020 VMatrWk2{};
  // Everything a tab keeps of its grid, taken and given back whole when the
  // tab is left and shown again: the active tab's grid lives in GS() and in
  // the editor's fields meanwhile.
  struct TabGrid {
    TMatr2020 Cells{}, Bars{};
    bool BarsGrid = false;
    TVetB20 VOR{}, VORI{};
    TS Extent{};
    WorkCopy Work;
    ClearMarks Marks;
    std::string SaveName;  // NomeSchSave: where Save writes it
  };
  std::array<TabGrid, 2> TabGrids;
  enum TWindowState { wsNormal, wsMinimized };
  TWindowState StatoFrmSch = wsMinimized;
  bool FlgOrdRigDiv = false;
  // The row order is ascending (the natural order) / descending.
  bool FlgOrdCres = true;
  bool FlgOrdDecr = false;
  std::bitset<256> SetCarSch;
  std::bitset<256> SetCarPE;
  std::string SParola;
  std::string InitialDir;
  int FilterIndex = 1;
  std::string InitialSch;
  bool FlgSchNotFound = false;
  bool FlgSchEmpty = false;
  bool FlgPrimoClic = false;
  bool FlgParInSch = false;
  QWidget* SenderTS = nullptr;
  TStringGrid* SenderSG = nullptr;
  QListWidget* SenderLB = nullptr;
  // The two tabs' documents (VFlgSchMod is each one's modified mark).
  std::array<GridDocument, 2> Docs;
  bool FlgParOriz = false;
  bool FlgParVert = false;
  std::string PosParSch;
  char Rotaz = '0';
  bool FlgVRecIPMMatrLet = false;
  std::string ParParOrVer;
  bool FlgElabIntUt = false;
  bool FlgSelectCell = false;
  // The grid as last written into the string grid.
  TMatr2020 MSchePrec{};
  // The window's hint: the selected cell and its slot.
  std::string Hint;
  PasteUndoStack PasteUndo;
  // The black-cell circuit check of "Controlla schema".
  std::unique_ptr<TCls2> Cls2;

  // ---- Layout and display ----
  void TrDatiSchema(int Sw1, int Sw2, const TVetB20& VORIX, const TVetB20& VORX) override;
  void VisualizzaSchema() override;
  void AzzeraMSchePrec() override;
  void StringGrid1DrawCell(TStringGrid* grid, QPainter& p, int col, int row, const QRect& rect,
                           bool selected) override;
  void FormResize() override;
  void BuildStatusPanels(int width);
  void SetStatusPanelWidths(int width);
  void FitGridFont(int& size, int& sizeNC, std::string& fontName, int cellHeight);
  // The font of the definition numbers in cells of cw x rh: the number size
  // of the letter size, made smaller until two digits stand clear of the
  // letter (fits false when no readable size does).
  const NumberFontFit& FittedNumberFont(int cw, int rh);
  void MIAColoriClick();
  void ApplyColours();
  void MIZoomPiuClick();
  void MIZoomMenoClick();
  void MIDimEffettiveClick();

  // ---- Modified and run state ----
  void CtrlProgettoEAbil() override;
  void CtrlProgettoEDisab() override;
  void MarkActivePageUnmodified() override;
  bool SBSaveEnabled() const;
  // The job-running state (Disabilita) and back (Abilita).
  void Disabilita();
  void Abilita();
  bool JobGoing() const { return jobGoing_; }
  void CtrlSeBloccSchema(const std::string& name);
  void AzzeraMenuLocale() override;

  // ---- Loading ----
  void PCaricaSchemaDaFile();
  void CaricaPxGrSchDaFile(const std::string& path);
  // A single grid file opened by the user: the grid, the caption, the tab
  // and the save name follow it. False when the file is refused: all of
  // them stay with the grid on show.
  bool OpenGridFile(const std::string& folder, const std::string& name);
  void PTrOrdRigheSchema();
  void FormDropFiles(const std::vector<std::string>& paths);

  // ---- Settings ----
  void LeggiFileIni() override;
  void ScriviFileIni();
  void PAggiornaCBDXCBDYInTuttiFileIni();

  // ---- Row order ----
  void RecomputeRowOrderFlags();
  void MIOrdinaRigheSchCresClick();
  void MIOrdinaRigheSchDecrClick();
  void MIOrdRigSchLunParDecrClick();
  // Dragging a number of a row list onto another (items 0-based; a target
  // of -1 is a drop outside every item).
  void ListBox1MouseDown(QListWidget* list, int item);
  bool ListBox1DragOver(QObject* source, QListWidget* list, int item) const;
  void ListBox1DragDrop(QListWidget* list, int dragged, int target);
  void ListBox1EndDrag();
  void ListBox1Click();
  void AbilitaDisabilitaCtrlSchema() override;
  void AbilitaDisabilitaCercaParole();
  void CtrlSeRigheOrd() override;
  void PCercaParLunMaxInRigaSche();
  void PTrDopoOrdRigSchMod(const TVetB20& VORIPrec, bool wasModified);

  // ---- Commands of the pop-up menu ----
  void MIElimCasNereClick();
  void MIElimLetCasClick();
  void MIElimVocCasClick();
  void MIElimConsCasClick();
  void MISostPIConPiuClick();
  void MISostPiuConPIClick();
  void MISostPEConPIClick();
  void MICtrlSchemaClick() override;
  void MIProprietaSchClick();
  void MIRuotaSchClick();
  void RotazSchema();
  // Group length L: the fixed words sharing L or more letters in a row.
  void CtrlSeParSchComp(int L);
  void CopiaSchemaSuAppunti();
  // Returns the number of cells changed.
  int TrSostCar1ConCar2InSch(Byte Car1, Byte Car2, TMatr2020& X, TMatr2020& WkY, int Sw);
  void TrSoloCarInSch(Byte Car, TMatr2020& X, const TMatr2020& Y);
  void ReplaceNonLetterCells(Byte ch);
  void ClearCellsOfChar(Byte ch);
  void ClearLetterSetCells();
  void RestoreLetterSetCells();
  // The check marks of the clear and replace commands, and putting them
  // back (the letter items enabled as the marks allow, outside a run).
  ClearMarks CurrentClearMarks() const;
  void ShowClearMarks(const ClearMarks& marks);

  // ---- Tabs ----
  void SalvaTabSheet() override;
  void NuovoTabSheet();
  // Both false when the tab stays (Annulla to its question).
  bool ChiudiTabSheet();
  bool ChiudiTabSheet2();
  void PageControl1Change();
  int ActiveTab() const;
  // The first tab, the user's own grid, brought forward: the question to
  // save changes and the commands that replace the grid act on it.
  void ShowUserTab() override;

  // ---- Keyboard and mouse ----
  // key: the virtual-key code; may be turned into a navigation key that the
  // string grid then performs.
  void StringGrid1KeyDown(int& key, const KeyShift& shift) override;
  void StringGrid1KeyPress(char key) override;
  void StringGrid1DblClick() override;
  void StringGrid1MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers mods, const QPoint& pos) override;
  void StringGrid1MouseUp(Qt::MouseButton button, const QPoint& pos) override;
  void StringGrid1SelectCell(int col, int row) override;
  void MIScorOrizClick();
  void MIScorVertClick();
  void MIBloccaSchClick();
  void MIAggiornaSchClick() override;
  void MostraCasParO(int row, int col, double Rit) override;
  void MostraCasParV(int row, int col, double Rit) override;
  void LeggiParDaSch(std::string& word);
  void TrovaPrimaCasVuota();
  bool TypingAcross() const override;
  void SetTypingAcross(bool across) override;
  void SetRecordInsertedLetters(bool on) override { FlgVRecIPMMatrLet = on; }
  void SetLastClickedCell(int row, int col) override {
    CasSelX = row;
    CasSelY = col;
  }
  void LastClickedCell(int& row, int& col) const override {
    row = CasSelX;
    col = CasSelY;
  }

  // ---- Paste, word insertion, undo ----
  void SalvaSchemaInCodaIncolla() override;
  void AnnullaIncolla() override;
  void CancElemCodaIncolla();
  void MIIncollaClick();
  void InsParolaInSch(const std::string& word) override;
  void MostraCasParOrEIns(int row, int col, const std::string& word, double Rit) override;
  void MostraCasParVrEIns(int row, int col, const std::string& word, double Rit) override;
  void CercaInizParInSch(const std::string& word, bool Sw, int X);
  void PopupMenu1Popup();
  // A word dropped from a list box (StringGrid1DragDrop).
  void StringGrid1DragDrop(const std::string& word) override;

  // ---- GridEditorLink ----
  bool IsVisible() const override;
  void ShowByMainWindow() override;
  bool IsMinimized() const override;
  void ShowNormal() override;
  void SelectCell(int row, int col) override;
  void SelectedCell(int& row, int& col) const override;
  std::string Caption() const override;
  void SetCaption(const std::string& c) override;
  void SetActiveTabCaption(const std::string& c) override;
  void ResetForLoad() override;
  void ShowRowOrder() override;
  void RefillRowList() override;
  void TurnWorkCopy(char code) override;
  void Redraw() override;

  // Keys are refused while a slot is shown or a word written.
  bool Busy() const override { return busy_ > 0; }
  bool IsShownGrid(const TStringGrid* grid) const override { return SenderSG == grid; }
  bool IsOwnRowList(const QListWidget* list) const override {
    return list == ListBox1 || list == ListBox2;
  }
  std::string GridHint() const override { return Hint; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool event(QEvent* e) override;

 private:
  friend class TStringGrid;
  void CreateControls();
  QWidget* CreateTabSheet(TStringGrid*& grid, QListWidget*& list);
  void CreateMenus();
  // The commands' menu items, the row sorts and the row lists' dragging.
  void WireCommands();
  void MarkChangedCells(int changed);
  // The vowels' or the consonants' clear command; other is the opposite one.
  void ToggleLetterGroup(QAction* item, QAction* other, const char* letters);
  void FormCreate(const std::string& startArgument);
  void FormDestroy();
  void LoadStartGrid(bool askToSave);
  void OpenGroupFile(const std::string& path);
  void RestoreSetCarSch();
  // While a word is written or a slot shown, typed keys and clicks are
  // ignored; the character set comes back when the guard ends.
  struct InputBlock {
    explicit InputBlock(TFrmSch* w);
    ~InputBlock();
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    TFrmSch* w;
  };
  void PlaceGroupToolbar();
  void UpdateGroupToolbarVisibility();
  void RefreshAfterRestore(bool structural);
  bool PlaceWord(std::string word, bool dragged, bool paste);
  bool WriteWordIntoSlot(bool across, int row, int col, const std::string& word, double Rit);
  void ShowSlot(bool across, int row, int col, double Rit);
  void RowListMetrics();
  // BitMap and Image: a white picture of the string grid's size.
  void BlankGridPicture();
  void StoreTabCopies(int tab);
  void LoadTabCopies(int tab);
  void MakeTabActive(int tab);
  // The window is never narrower than its caption in the title bar, its
  // tabs and the group toolbar under it need, whatever the grid's size.
  void FitMinimumWidth();
  // Where the room a window wider than its grid has goes: beside the row
  // list at the minimum width, into the grid otherwise.
  void PlaceSpareRoom();
  // The height kept free under the window for the group toolbar.
  int RoomForToolbar() const;
  int FirstPanelWidth() const;
  void UpdateHint();
  // The active document's mark on the running program's Save command.
  void ShowSaveState();

  int busy_ = 0;
  bool jobGoing_ = false;
  // A double click that came while a slot was being shown: run when it ends.
  bool dblClickPending_ = false;
  bool switchingTabs_ = false;
};

// The editor registered by the running program (nullptr when none).
TFrmSch* FrmSch();

}  // namespace px
