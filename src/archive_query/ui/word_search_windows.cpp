/*
 * Builds the six word-search windows of a context, each held with a deleter made here, and shows
 * or hides them as a set by the running job: the result list, then either the statistics and
 * letter-count windows or the n-definition window.
 */
#include "archive_query/ui/word_search_windows.h"

#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/place_beside.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/word_search_context.h"

namespace px {
namespace {

template <class W>
OwnedWindow<W> Make(WordSearchContext& ctx) {
  // The lambda captures nothing, so it converts to the plain function pointer OwnedWindow takes,
  // and the class is complete here.
  return OwnedWindow<W>(new W(ctx), [](W* w) { delete w; });
}

}  // namespace

void CreateWordSearchWindows(WordSearchContext& ctx) {
  ctx.Frm12P4 = Make<TFrm12P4>(ctx);
  ctx.Frm9P4 = Make<TFrm9P4>(ctx);
  ctx.Frm11P4 = Make<TFrm11P4>(ctx);
  ctx.Frm13P4 = Make<TFrm13P4>(ctx);
  ctx.Dlg7P4 = Make<TDlg7P4>(ctx);
  ctx.Dlg10P4 = Make<TDlg10P4>(ctx);
  ctx.DataWindows = {ctx.Frm9P4.get(), ctx.Frm11P4.get(), ctx.Frm12P4.get(), ctx.Frm13P4.get()};
}

void PlaceDetailWindows(WordSearchContext& ctx) {
  PlaceBesideOnce(*ctx.Frm12P4, {ctx.Frm9P4.get(), ctx.Frm11P4.get()});
}

void ShowWordSearchDataWindows(WordSearchContext& ctx, bool show) {
  if (!ctx.Frm12P4) return;
  const bool nDefinitions = *ctx.Prog == TProg::PxU0392_;
  // Example: job PxU0392_ adds only Frm13P4 to the result list; another job with FlgSolo false
  // adds Frm9P4 and Frm11P4.
  const bool details = !nDefinitions && !*ctx.FlgSoloFrm12P4Frm8P4;
  ctx.Frm12P4->setVisible(show);
  if (show && details) PlaceDetailWindows(ctx);
  // The n-definition labels beside the result list, not over its labels.
  if (show && nDefinitions) PlaceBesideOnce(*ctx.Frm12P4, {ctx.Frm13P4.get()});
  ctx.Frm9P4->setVisible(show && details);
  ctx.Frm11P4->setVisible(show && details);
  ctx.Frm13P4->setVisible(show && nDefinitions);
  // Raised after the others are shown, so the result list ends in front of them.
  if (show) ctx.Frm12P4->raise();
}

}  // namespace px
