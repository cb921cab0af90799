/*
 * Builds the shared step dialog with two folder boxes, constraint labels, two checkboxes and the
 * sound choice. Callers fill its texts through Prepare before showing it. The help button looks up
 * the current caption in a fixed table, and closing the box unticks the start-data option while
 * program 2 or 4 is running.
 */
#include "archive_builder/ui/step_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "grid/folders.h"
#include "grid/program_host.h"

namespace px {
namespace {
TDlg4P4* g_dlg = nullptr;
}

TDlg4P4* Dlg4P4() { return g_dlg; }

TDlg4P4::~TDlg4P4() {
  if (g_dlg == this) g_dlg = nullptr;
}

TDlg4P4::TDlg4P4(QWidget* parent) : TOKBottomDlg("Dlg4P4", "Dlg4P4", "&Avanti", 44, parent) {
  GroupBox1 = AddFolderBox("PercFile1", Label1);
  GroupBox2 = AddFolderBox("PercFile2", Label2);
  AddConstraintLabels(Label3, Label4);
  CBPassoPasso = new QCheckBox("&Passo Passo", Bevel1);
  CBOrdRigSchLunParDecr = new QCheckBox("Ordina Righe Sch. per &Lung. Parole Decr.", Bevel1);
  CBOrdRigSchLunParDecr->setChecked(true);
  Body()->addWidget(CBPassoPasso);
  Body()->addWidget(CBOrdRigSchLunParDecr);
  Body()->addWidget(AddSoundBox(RBSoundOn, RBSoundOff));
  // Closing unticks "Dati Iniz." of the running program.
  onCloseBox = [] {
    if (IsProgram2() || IsProgram4()) Host().SetStartDataChecked(false);
  };
  g_dlg = this;
}

void TDlg4P4::Prepare(const StepDialogTexts& t) {
  SetCaption(t.caption);
  GroupBox1->setTitle(QString::fromStdString(t.firstBox));
  GroupBox2->setTitle(QString::fromStdString(t.secondBox));
  Label1->SetCaption(t.firstFolder);
  Label2->SetCaption(t.secondFolder);
  Label3->setText(QString::fromStdString(t.input));
  Label4->setText(QString::fromStdString(t.output));
  // Each Prepare resets step-by-step mode, so a choice from an earlier job never carries over.
  // CBOrdRigSchLunParDecr keeps its state.
  CBPassoPasso->setChecked(false);
}

int TDlg4P4::HelpContextOfCaption(const std::string& caption) {
  static const struct {
    const char* caption;
    int context;
  } table[] = {
      {"Dlg4P4-Aggiorna Indice Archivio [1/3]", 410},
      {"Dlg4P4-Inserisci Parole in Archivio [1/2]", 44},
      {"Dlg4P4-Cancella Parole in Archivio [1/2]", 45},
      {"Dlg4P4-Inserisci Parole in Archivio da Lista [1/2]", 44},
      {"Dlg4P4-Cancella Parole in Archivio da Lista [1/2]", 45},
      {"Dlg4P4-Crea Archivi per Schema 1 [3/7]", 41},
      {"Dlg4P4-Crea Archivi per Schema 1 [5/7]", 41},
      {"Dlg4P4-Crea Archivi per Schema 1 [7/7]", 41},
  };
  // Matches exactly: a caption that differs by a space or a step number, such as "[2/7]", finds no
  // entry and yields -1.
  for (const auto& e : table)
    if (caption == e.caption) return e.context;
  return -1;
}

void TDlg4P4::HelpBtnClick() {
  const int context = HelpContextOfCaption(Caption());
  // A caption with no entry opens no help.
  if (context >= 0) Host().ShowHelpContext(context);
}

}  // namespace px
