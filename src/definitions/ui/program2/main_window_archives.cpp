// TFrm1P2: the chains that change the base archives ("Inserisci" and
// "Cancella Parole in Archivio", "Aggiorna Indice Archivio"), each step
// announced in TDlg4P4 and followed in TFrm4P2, the output list in
// TFrm14P4; and the look at the index when the program starts.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include "archive_builder/ui/output_list_window.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "definitions/base_archive_files.h"
#include "definitions/program2_state.h"
#include "definitions/ui/base_archive_progress_window.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/word_list_window.h"
#include "grid/activity_log.h"
#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

TProg ProgOfStep(ArchiveUpkeepStep step, TProg current) {
  switch (step) {
    case ArchiveUpkeepStep::PrepareList: return TProg::PxU975Q_;
    case ArchiveUpkeepStep::InsertList: return TProg::Px931008_;
    case ArchiveUpkeepStep::DeleteList: return TProg::Px940110_;
    case ArchiveUpkeepStep::StartTable: return current;  // that of the chain
    case ArchiveUpkeepStep::CellLetterTable: return TProg::Px931211_;
    case ArchiveUpkeepStep::PositionCountTable: return TProg::Px940306_;
  }
  return current;
}

void ShowUpkeepMessage(const ArchiveUpkeepMessage& m) {
  switch (m.kind) {
    case ArchiveUpkeepMessage::Kind::FileError: ShowFileError(m.path, m.text, 0, 0); break;
    case ArchiveUpkeepMessage::Kind::Error: ShowErrorBox(m.text); break;
    case ArchiveUpkeepMessage::Kind::Notice: ShowNotice(m.text); break;
  }
}

}  // namespace

void TFrm1P2::CheckArchiveIndexAtStart() {
  std::vector<ArchiveUpkeepMessage> said;
  BaseArchiveIndexState s;
  std::optional<EInOutError> unread;
  try {
    s = CheckBaseArchiveIndex(BaseArchiveFoldersOf(FD()),
                              [&said](const ArchiveUpkeepMessage& m) { said.push_back(m); });
  } catch (const EInOutError& e) {
    unread = e;
  }
  // The backups already put back are said whatever the flags file holds.
  for (const auto& m : said) ShowUpkeepMessage(m);
  if (unread) {
    // No flags file in this archive folder: nothing to say until an index
    // job needs it (and reports it). One that is there but short or
    // unreadable is damaged.
    if (FileExistsAnyCase(unread->path))
      ShowFileError(unread->path, unread->text == "File not found" ? "Invalid filename" : unread->text, 0, 0);
    return;
  }
  P2().Archives.ArchiveIndexStale = s.any;
  const BaseArchiveFolders folders = BaseArchiveFoldersOf(FD());
  if (auto pending = UnfinishedWordList(folders, ShowUpkeepMessage)) {
    Beep();
    const bool yes = AskQuestion(PendingWordListQuestion(*pending)) == mrYes;
    if (yes && pending->missingWorkFiles.empty()) {
      // Once the window is up; the completion updates the index too.
      QTimer::singleShot(0, this, [this] { CompleteUnfinishedWordList(); });
      return;
    }
    if (yes) {
      // Without its work files the list is dropped; what it left half
      // merged is told as for any list cut short.
      ForgetUnfinishedWordList(folders);
      TellUnevenArchiveLengths(folders.across, ShowUpkeepMessage);
    }
  }
  if (s.any) {
    Beep();
    ShowNotice(StaleArchiveIndexText(s.stale));
  }
}

bool TFrm1P2::CompleteUnfinishedWordList() {
  AppendActivityLog("Parolix 2 - .Completa Lista Interrotta");
  if (TFrm14P4* out = Frm14P4()) out->BChiudi->setEnabled(false);
  GS().EngineState = 64;
  const ChainEnd end = RunPendingWordListChain(ChainJob(), ChainHost(), P2().Archives);
  Abilita();
  if (TFrm14P4* out = Frm14P4()) out->Finished();
  return end == ChainEnd::Finished;
}

bool TFrm1P2::SettleUnfinishedWordList() {
  const BaseArchiveFolders folders = BaseArchiveFoldersOf(FD());
  auto pending = UnfinishedWordList(folders, ShowUpkeepMessage);
  if (!pending) return true;
  Beep();
  // "Annulla" (Esc, the box's close button) stops the command and keeps the
  // record: only a plain "No" drops it.
  const int answer = AskQuestion(PendingWordListQuestion(*pending, true), MsgButtons::YesNoCancel);
  if (answer == mrCancel) return false;
  const bool yes = answer == mrYes;
  // Without its work files "Sì" goes on with the new list, "No" does not.
  if (!pending->missingWorkFiles.empty() && !yes) return false;
  if (yes && pending->missingWorkFiles.empty()) return CompleteUnfinishedWordList();
  ForgetUnfinishedWordList(folders);
  return true;
}

ArchiveUpkeepJob TFrm1P2::ChainJob() {
  ArchiveUpkeepJob job;
  job.folders = BaseArchiveFoldersOf(FD());
  job.stopRequested = [] { return GS().EngineState == 0; };
  job.progress = [this](const ArchiveUpkeepProgress& p) {
    if (Frm4P2) Frm4P2->ShowProgress(p);
  };
  job.pump = [] { PumpMessages(); };
  return job;
}

ArchiveChainHost TFrm1P2::ChainHost() {
  ArchiveChainHost host;
  host.askStep = [this](const ChainStepTexts& t) {
    TDlg4P4* d = Dlg4P4();
    if (!d) return false;
    d->Prepare({t.caption, t.group1, t.label1, t.group2, t.label2, t.label3, t.label4});
    d->CBOrdRigSchLunParDecr->hide();
    if (answerStep) return answerStep(t);
    return d->exec() == QDialog::Accepted;
  };
  host.beginStep = [this](ArchiveUpkeepStep step, const std::string& caption) {
    if (Frm9P2) Frm9P2->hide();
    const TProg prog = ProgOfStep(step, P2().Prog);
    if (prog != P2().Prog) ChiudiFormElabPrec();
    P2().Prog = prog;
    SBDatiElab->setEnabled(true);
    MIDatiElab->setEnabled(true);
    SBDatiElab->setChecked(true);
    MIDatiElab->setChecked(true);
    if (Frm4P2) {
      Frm4P2->setWindowTitle(QString::fromStdString(caption));
      Frm4P2->ShowStep(step);
      if (TDlg4P4* d = Dlg4P4()) Frm4P2->soundOn = d->RBSoundOn->isChecked();
      Frm4P2->show();
      Frm4P2->raise();
    }
    DisableCommands();
    GS().EngineState = 64;
  };
  host.endStep = [this] { Abilita(); };
  host.clearOutput = [] {
    if (TFrm14P4* out = Frm14P4()) out->StartJob();
  };
  host.addOutput = [](const std::string& line) {
    if (TFrm14P4* out = Frm14P4()) out->AddLine(line);
  };
  host.checkArchiveFolder = [] {
    return CheckArchiveFolder(FD().AcrossArchiveFolder, 'X', "NR",
                              "[Disattiv. Parole troncate e Parole schema]", "D");
  };
  host.show = ShowUpkeepMessage;
  host.betweenSteps = [] { PumpMessagesNow(); };
  return host;
}

bool TFrm1P2::EditWordList(DefinitionsMode mode) {
  TFrmDBP2* w = FrmDBP2;
  if (editWordList) return editWordList(*w);
  // Shown modally: "A&vanti" goes on, the close box ends the command.
  bool advanced = false;
  QEventLoop loop;
  const auto pressed = connect(w->BChiudi, &QPushButton::clicked, this, [&advanced] { advanced = true; });
  wordListLoop_ = &loop;
  const Qt::WindowModality modality = w->windowModality();
  w->hide();
  w->setWindowModality(Qt::ApplicationModal);
  w->SetMode(mode);
  w->show();
  w->raise();
  // The list is made by typing its words: the keys go to the word box.
  w->activateWindow();
  w->CBParDaIns->setFocus(Qt::OtherFocusReason);
  loop.exec();
  disconnect(pressed);
  wordListLoop_ = nullptr;
  w->setWindowModality(modality);
  return advanced;
}

void TFrm1P2::DefinitionsWindowClosed(const std::vector<std::string>& list) {
  closedWordList_ = list;
  // However the window closed, its job is over: "Dati Elab." has nothing
  // left to show.
  SBDatiElab->setChecked(false);
  MIDatiElab->setChecked(false);
  Abilita();
  P2().Prog = TProg::Niente;
  SBDatiElab->setEnabled(false);
  MIDatiElab->setEnabled(false);
  if (wordListLoop_) wordListLoop_->quit();
}

void TFrm1P2::WordListCommand(WordListChange change) {
  TFrmDBP2* w = FrmDBP2;
  if (!w) return;
  // The work files of a list left unfinished are rewritten by a new one.
  if (!SettleUnfinishedWordList()) return;
  const bool insert = change == WordListChange::Insert;
  if (P2().Prog != TProg::Px921101_ && P2().Prog != TProg::PxU975C_) ChiudiFormElabPrec();
  P2().Prog = TProg::PxU975C_;
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  SBDatiElab->setChecked(true);
  MIDatiElab->setChecked(true);
  AppendActivityLog(insert ? "Parolix 2 - .Crea Lista Parole da Inserire"
                           : "Parolix 2 - .Crea Lista Parole da Cancellare");
  DisableCommands();
  closedWordList_.clear();
  const bool advanced =
      EditWordList(insert ? DefinitionsMode::WordListInsert : DefinitionsMode::WordListDelete);
  w->BChiudi->setText("&Chiudi");
  if (!advanced) {
    Abilita();
    return;
  }
  std::vector<std::string> words = closedWordList_;
  if (words.empty()) words = w->ListWords(w->LBParInsCan);
  // An empty line of a loaded list is no word: the list in sight and the
  // steps count only the words.
  std::erase_if(words, [](const std::string& word) {
    return word.find_first_not_of(" \t\r") == std::string::npos;
  });
  P2().Prog = TProg::PxU975Q_;
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  if (TFrm14P4* out = Frm14P4()) out->BChiudi->setEnabled(false);
  // The words of a list are the grid's own no more.
  if (TDlgDirArch* d = DlgDirArch()) d->CBParSchX->setChecked(false);
  if (Frm9P2) {
    Frm9P2->SetWords(words);
    Frm9P2->show();
    Frm9P2->raise();
  }
  GS().EngineState = 64;
  const ChainEnd end = RunWordListChain(change, words, ChainJob(), ChainHost(), P2().Archives);
  if (Frm9P2) Frm9P2->hide();
  Abilita();
  // "Fine" closes the output list however the chain ended.
  if (TFrm14P4* out = Frm14P4(); out && end != ChainEnd::Cancelled) out->Finished();
}

void TFrm1P2::MIInserisciParInArchDaListaClick() { WordListCommand(WordListChange::Insert); }

void TFrm1P2::MICancellaParInArchDaListaClick() { WordListCommand(WordListChange::Delete); }

void TFrm1P2::MIAggiornaIndiceArchivioClick() {
  BeginJob(TProg::Px931004_);
  SBDatiElab->setEnabled(true);
  MIDatiElab->setEnabled(true);
  GS().EngineState = 64;
  RunIndexUpdateChain(ChainJob(), ChainHost(), P2().Archives);
  Abilita();
}

}  // namespace px
