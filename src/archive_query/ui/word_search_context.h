#pragma once
// What the word-search windows share: the engine, the last result, the
// windows themselves and what they need of the running program's main
// window. One instance per program, made by the program at start-up; the
// windows are made by CreateWordSearchWindows (word_search_windows.h), so
// that this header and the windows that read it need not know each other.
#include <functional>
#include <memory>
#include <vector>

#include "archive_query/best_word_search.h"
#include "grid/grid_types.h"

class QWidget;

namespace px {

class TFrm9P4;
class TFrm11P4;
class TFrm12P4;
class TFrm13P4;
class TDlg7P4;
class TDlg10P4;
class ArchiveReaderSink;

// A window the context owns; its maker gives the deleter, so that the
// context is destroyed without the window's class.
template <class W>
using OwnedWindow = std::unique_ptr<W, void (*)(W*)>;

// The main window's side; an empty function does nothing.
struct WordSearchHostLinks {
  // SBDatiElab pressed and MIDatiElab checked, or released and unchecked.
  std::function<void(bool)> SetDataWindowsCommand;
  // SBDatiElab and MIDatiElab enabled.
  std::function<void(bool)> EnableDataWindowsCommand;
  // ChiudiFormElabPrec: hides the previous job's data windows.
  std::function<void()> ChiudiFormElabPrec;
  // The run commands (DisableRunCommands / EnableRunCommands).
  std::function<void(bool)> SetRunCommandsEnabled;
  // The main window's job frame around a search, when it has one: it
  // disables the run commands and brings them back on every way out.
  std::function<void(const std::function<void()>&)> RunJob;
  // SBCercaParX1Def and SBCercaParXNDef pressed or released.
  std::function<void(bool)> SetOneDefinitionButton;
  std::function<void(bool)> SetNDefinitionsButton;
  // The five-second beep timer.
  std::function<void(bool)> SetBeepTimer;
  // Program 1's disk-activity mark, lent to the word checks of a search.
  ArchiveReaderSink* ArchiveActivity = nullptr;
  // Opens the program's help at a context.
  std::function<void(int)> ShowHelp;
};

struct WordSearchContext {
  WordSearchContext();
  ~WordSearchContext();

  // The running program's job value and FlgSoloFrm12P4Frm8P4; the main
  // window points them at its own fields.
  TProg OwnProg = TProg::Niente;
  bool OwnFlgSolo = true;
  TProg* Prog = &OwnProg;
  bool* FlgSoloFrm12P4Frm8P4 = &OwnFlgSolo;
  WordSearchHostLinks Host;

  BestWordSearch Engine;
  BestWordResult Last;
  // The word shown last in the letter-count picture, with its counts.
  RankedWord Shown;
  int ShownLength = 0;

  OwnedWindow<TFrm12P4> Frm12P4{nullptr, nullptr};
  OwnedWindow<TFrm9P4> Frm9P4{nullptr, nullptr};
  OwnedWindow<TFrm11P4> Frm11P4{nullptr, nullptr};
  OwnedWindow<TFrm13P4> Frm13P4{nullptr, nullptr};
  OwnedWindow<TDlg7P4> Dlg7P4{nullptr, nullptr};
  OwnedWindow<TDlg10P4> Dlg10P4{nullptr, nullptr};
  // The data windows (Frm9P4, Frm11P4, Frm12P4, Frm13P4) as widgets.
  std::vector<QWidget*> DataWindows;

  // When none of the data windows is visible any more: the main window's
  // data command released.
  void DataWindowClosed();
};

}  // namespace px
