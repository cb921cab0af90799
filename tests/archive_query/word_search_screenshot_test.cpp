// Pictures of the word-search windows after a search, for a look under a
// real display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/word_search_commands.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/word_search_windows.h"
#include "grid/word_slots.h"
#include "search_fixture.h"
#include "test_support.h"

namespace pxtest {
namespace {

// Hides the window after its picture, so the windows taken later are not shown over it.
void Save(QWidget* w, const char* dir, const char* name) {
  SaveScreenshot(w, dir, name);
  w->hide();
}

struct WordSearchScreenshot : SearchFixture {};

TEST_F(WordSearchScreenshot, Windows) {
  const char* dir = std::getenv("PX_SCREENSHOT");
  // Without PX_SCREENSHOT the test takes no pictures.
  if (!dir) GTEST_SKIP();
  folder = root.path + "N/D1/";
  auto& f = px::FD();
  f.AcrossArchiveFolder = f.DownArchiveFolder = folder;
  f.ProgramFolder = f.WorkFolder = f.DataRoot = root.path;
  BuildArchives(RandomWords(3000, 3, 7, 5));
  SetGrid({"A??????", "?#?#?#?", "??E????", "?#?#?#?", "???????"});
  px::NumberGridDefinitions(px::GS().VORI);
  px::WordSearchContext ctx;
  px::CreateWordSearchWindows(ctx);
  px::BestWordSettings s;
  s.DirPar = 'O';
  s.RigRif = 3;
  s.ColIPO = 1;
  s.PosFiCtr = 7;
  *ctx.Prog = px::TProg::Px930903_;
  // Ranking.at(0) below throws if the search ranks no word, so the search must run before the
  // pictures.
  px::RunBestWordSearch(ctx, s, false);
  ctx.Frm12P4->move(20, 20);
  Save(ctx.Frm12P4.get(), dir, "frm12p4");
  // Page 1 of each tabbed window is taken in a second picture after the first page's.
  ctx.Frm12P4->PageControl1->setCurrentIndex(1);
  Save(ctx.Frm12P4.get(), dir, "frm12p4_all");
  ctx.Frm9P4->ShowCandidateStats(ctx.Last.Ranking.at(0));
  Save(ctx.Frm9P4.get(), dir, "frm9p4");
  ctx.Frm9P4->PageControl1->setCurrentIndex(1);
  Save(ctx.Frm9P4.get(), dir, "frm9p4_word");
  Save(ctx.Frm11P4.get(), dir, "frm11p4");
  ctx.Dlg7P4->Label1->setText(QString::fromStdString(folder));
  ctx.Dlg7P4->Label2->setText(QString::fromStdString(folder));
  ctx.Dlg7P4->Label3->setText(QString::fromStdString(ds));
  ctx.Dlg7P4->Prefill(3, 2);
  Save(ctx.Dlg7P4.get(), dir, "dlg7p4");
  ctx.Dlg7P4->PageControl1->setCurrentIndex(1);
  Save(ctx.Dlg7P4.get(), dir, "dlg7p4_across");
  // The label list is loaded from the grid and then replaced by three fixed labels, so the picture
  // does not depend on the random archive.
  ctx.Dlg10P4->CaricaLBNCOrizVert();
  ctx.Dlg10P4->LBNCOV->clear();
  for (const char* l : {"O01", "V03", "O08"}) ctx.Dlg10P4->LBNCOV->addItem(l);
  Save(ctx.Dlg10P4.get(), dir, "dlg10p4");
  // The candidate window gets its labels, candidates and counts by hand, without running an
  // n-definition search.
  ctx.Frm13P4->InitFrm13P4({"O01", "V03", "O08"});
  ctx.Frm13P4->ShowSlotCandidates(0, {"ABBAIA", "ACCESO"});
  ctx.Frm13P4->ShowReached(2, 3);
  Save(ctx.Frm13P4.get(), dir, "frm13p4");
}

}  // namespace
}  // namespace pxtest
