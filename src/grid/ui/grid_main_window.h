#pragma once
// What the main windows of programs 1, 2 and 4 have in common: the commands
// that open, show and start a grid, their tool buttons, the file dialogs,
// one running copy brought forward, and the host calls of the shared code
// that only touch those commands.
#include <QMainWindow>
#include <functional>
#include <initializer_list>
#include <string>

#include "grid/program_host.h"
#include "grid/ui/main_window_support.h"

class QAction;
class QIcon;
class QMenu;
class QPrinter;
class QToolButton;

namespace px {

class GridMainWindow : public QMainWindow, public ProgramHost {
 public:
  using QMainWindow::QMainWindow;

  QMenu* MIFile = nullptr;
  QAction* MIDirArchivi = nullptr;
  QAction* MINuovo = nullptr;
  QAction* MIApri = nullptr;
  QAction* MIChiudiSch = nullptr;
  QAction* MISalva = nullptr;
  QAction* MISalvaConNome = nullptr;
  QAction* MIStampa = nullptr;
  QAction* MIImpostaschema = nullptr;
  QAction* MIEsci = nullptr;
  QMenu* MIModifica = nullptr;
  QAction* MICopia = nullptr;
  QAction* MISchema = nullptr;
  QAction* MIDatiIniz = nullptr;
  QAction* MIDatiElab = nullptr;
  QMenu* MIEsegui = nullptr;
  QToolButton* SBNuovo = nullptr;
  QToolButton* SBApri = nullptr;
  QToolButton* SBSave = nullptr;
  QToolButton* SBSchema = nullptr;
  QToolButton* SBDirArch = nullptr;
  FileDialogSettings OpenFileDialog;
  FileDialogSettings SaveFileDialog;
  // Tests replace the file dialogs: the chooser returns the chosen path
  // ("" for Cancel).
  std::function<std::string(FileDialogSettings&, bool save)> chooseFile;

  // The menu bar's keys also work in these windows of the program's own
  // (the grid editor, its group toolbar), where the user types. A key that
  // such a window has for itself stays its own: two items on one key in one
  // window would fire neither.
  void ShareMenuKeysWith(std::initializer_list<QWidget*> windows);

  void UnaSolaIstanza();  // a later start asked this copy to come forward
  void WMUser();
  // "&Nuovo": a new empty grid of the size chosen in TDlgNewSch.
  void MINuovoClick();
  // "&Schema": shows or hides the grid editor (and the group toolbar).
  void MISchemaClick() override;
  // Closes the editor's grid page.
  void MIChiudiSchClick();
  // The grid settings dialog.
  void MIImpostaschemaClick();
  // The archive folders dialog, its tool button held down meanwhile.
  void MIDirArchiviClick();
  // The shown grid to the clipboard.
  void MICopiaClick();
  // The program's own handlers of the shared menu items.
  virtual void MIApriClick() = 0;
  virtual void MIStampaClick(bool withDialog) = 0;
  virtual void MIEsciClick() = 0;
  virtual void MIDatiInizClick() = 0;
  virtual void MIDatiElabClick() = 0;
  // "&Salva": the grid under its own name, or the group's record on show; a
  // new grid or a group's start grid goes to "Sa&lva con nome...".
  void MISalvaClick();

  // ---- Host ----
  void SetSaveEnabled(bool enabled) override;
  bool SaveEnabled() const override;
  void ReleaseSchemaCommand() override;
  void SetOpenDialogFolder(const std::string& folder) override;
  void ReleaseOpenButton() override;
  void EnableRunCommands(bool enabled) override;
  void SetStartDataChecked(bool checked) override;

  // A tool button's picture: a few letters on a plain square, for the
  // commands that have no standard picture.
  static QIcon LetterIcon(const QString& text);

 protected:
  // A flat tool button that runs the menu item's command; the handler, not
  // the click, sets a checkable button's state.
  QToolButton* ToolButton(QAction* item, const char* name, const char* hint, const QIcon& icon,
                          bool checkable);
  // A menu item with its help context.
  static QAction* Item(QMenu* menu, const char* name, const char* caption, int helpContext,
                       const char* hint);
  std::string ChooseFile(FileDialogSettings& d, bool save);
  // The menu items every program has run their commands (once CreateMenus
  // made them).
  void ConnectSharedCommands();
  // A checkable item ticks itself on a click; the handler decides by the
  // state before the click.
  void ConnectCheckable(QAction* item, std::function<void()> handler);
  // "Stampa scheda: "<caption>"?" and, on Yes, the window's picture on the
  // printer, as large as the page allows.
  void PrintWindowPicture(QPrinter& printer, QWidget* target);

  // "&Apri", once the program let it go on (answer: what its question about
  // the user's grid was answered, 0 for none): the open dialog offers
  // "PxSche00.pxs" and the chosen grid or group file is opened; Cancel
  // releases SBApri, and the changes a "No" gave up stay marked.
  void OpenChosenGrid(int answer = 0);
  // Opens a grid file or a group file chosen by the user.
  virtual void OpenGridPath(const std::string& path) = 0;

  // "Sa&lva con nome...": the save dialog on the grid's folder and name; ""
  // for Cancel.
  std::string ChooseSaveAsPath();
  // Then, once the program has done its own first steps: writes the
  // editor's grid as path (".pxs" added to a name without extension) after
  // the question on an existing file, never under a work grid's name, and
  // the grid folder follows it. 6 when written, else 2.
  int SaveEditorGridAs(std::string path);
  // After "&Salva" wrote the grid under its own name.
  virtual void GridSaved() {}
  // After save-as wrote the grid, before the grid folder follows it.
  virtual void GridSavedAs() {}
  // Save-as was given a work grid's name ("PxSche09.pxs", "PxSche05.pxs").
  virtual void WorkGridNameRefused(const std::string& /*name*/) {}

  // The new-grid dialog offers sides 4 to this.
  virtual int NewGridLargestSide() const = 0;
  // After the dialog: the program's own commands for the new grid, before
  // the grid is made (Started) and once it is laid out (LaidOut).
  virtual void NewGridStarted() {}
  virtual void NewGridLaidOut() {}
};

}  // namespace px
