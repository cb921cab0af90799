// Pictures of program 4's windows as a user sees them, for a look under a
// real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
#include <QGroupBox>

#include "archive_builder/ui/best_words2_dialog.h"
#include "archive_builder/ui/cell_letters_view.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/index_view.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/splash_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "program4_fixture.h"
#include "test_support.h"

namespace pxtest {
namespace {

// Takes a picture of the splash window, then of the main window with two grids opened in turn,
// then of each dialog and form in the array below, after filling them with sample text.
TEST_F(Program4, Screenshot) {
  // The variable both turns the test on and names the folder the pictures go to; when it is unset,
  // the test is skipped before any window is made.
  const char* dir = std::getenv("PX_SCREENSHOT");
  if (!dir) GTEST_SKIP();
  // The splash is shot on its own, before Start makes the program's windows, and is hidden right
  // after.
  px::TSplashForm splash("Parolix 4");
  splash.adjustSize();
  SaveScreenshot(&splash, dir, "splash");
  splash.hide();
  Start();
  // Fixed places put the grid editor below the main window, so the two do not cover each other.
  main().move(20, 20);
  px::FrmSch()->move(20, 230);
  // this->dir is the fixture's data folder that holds the grids; the local dir is the picture
  // folder.
  main().OpenGridPath(this->dir.path + "Schemi/PxSche13x13.Esm");
  SaveScreenshot(&main(), dir, "main");
  main().OpenGridPath(this->dir.path + "Schemi/PxScheFiletti9x9.Esm");
  SaveScreenshot(&main(), dir, "main_bars");

  // The folder labels get the folders the program is set to, so the pictures show real paths; the
  // labels of Dlg1P4 and Dlg2P4 take them after one space.
  const auto& f = px::FD();
  px::Dlg5P4()->Label1->SetCaption(f.AcrossArchiveFolder);
  px::Dlg5P4()->Label2->SetCaption(f.PerGridFolder);
  px::Dlg6P4()->Label1->SetCaption(f.AcrossArchiveFolder);
  px::Dlg6P4()->Label2->SetCaption(f.PerGridFolder);
  px::Dlg6P4()->Label5->SetCaption(f.WorkFolder);
  px::Dlg1P4()->Label1->SetCaption(" " + f.AcrossArchiveFolder);
  px::Dlg1P4()->Label2->SetCaption(" " + f.DownArchiveFolder);
  px::Dlg1P4()->Label3->SetCaption(" " + f.PerGridFolder);
  px::Dlg1P4()->Label7->SetCaption(" " + f.WorkFolder);
  px::Dlg0P4()->Label1->SetCaption(f.DownArchiveFolder);
  px::Dlg0P4()->Label2->SetCaption(f.PerGridFolder);
  px::Dlg3P4()->Label1->SetCaption(f.AcrossArchiveFolder);
  px::Dlg3P4()->Label2->SetCaption(f.DownArchiveFolder);
  px::Dlg3P4()->Prepare(13);
  px::Dlg2P4()->Label1->SetCaption(" " + f.AcrossArchiveFolder);
  px::Dlg2P4()->Label2->SetCaption(" " + f.DownArchiveFolder);
  // The progress form gets a sample mask, input and output file names and counters, as it would
  // show them while a job runs.
  px::TFrm2P4* f2 = px::Frm2P4();
  f2->LRigaMask->SetCaption("??????????????????????+++??????????????????????");
  f2->LNomeFileI->SetCaption(f.AcrossArchiveFolder + "FParT243.Dat");
  f2->LNomeFileO->SetCaption(f.DownArchiveFolder + "1/FPaL03D3.Dat");
  f2->LCtrR->setText("396.899");
  f2->LTotCtrR->setText("12.396.899");
  px::TDlg4P4* d4 = px::Dlg4P4();
  d4->Prepare(px::TFrm1P4::IndexStep2Texts());
  const std::pair<QWidget*, const char*> windows[] = {
      {px::Dlg2P4(), "dlg2p4"},   {px::Dlg0P4(), "dlg0p4"},   {px::Dlg1P4(), "dlg1p4"},   {px::Dlg3P4(), "dlg3p4"},
      {d4, "dlg4p4"},             {px::Dlg5P4(), "dlg5p4"},   {px::Dlg6P4(), "dlg6p4"},
      {px::Frm2P4(), "frm2p4"},   {px::Frm3P4(), "frm3p4"},   {px::Frm4P4(), "frm4p4"},
      {px::Frm5P4(), "frm5p4"},   {px::Frm6P4(), "frm6p4"},   {px::Frm14P4(), "frm14p4"},
      {px::AboutBox(), "about"},
  };
  // The output list is given a job of two lines, closed by EndJob, before its picture is taken
  // with the others.
  px::Frm14P4()->StartJob();
  for (const char* line : {"Dlg4P4-Crea Archivi per Schema 1 [1/7]",
                           "Dlg4P4-Crea Archivi per Schema 1 [2/7]"})
    px::Frm14P4()->AddLine(line);
  px::Frm14P4()->EndJob();
  // Every window is placed at the same spot, shot and hidden before the next one is shown there.
  for (auto [w, name] : windows) {
    w->move(480, 40);
    SaveScreenshot(w, dir, name);
    w->hide();
  }
}

}  // namespace
}  // namespace pxtest
