#include "archive_query/ui/word_search_context.h"

#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"

namespace px {

WordSearchContext::WordSearchContext() = default;
WordSearchContext::~WordSearchContext() = default;

void WordSearchContext::CreateWindows() {
  Frm12P4 = std::make_unique<TFrm12P4>(*this);
  Frm9P4 = std::make_unique<TFrm9P4>(*this);
  Frm11P4 = std::make_unique<TFrm11P4>(*this);
  Frm13P4 = std::make_unique<TFrm13P4>(*this);
  Dlg7P4 = std::make_unique<TDlg7P4>(*this);
  Dlg10P4 = std::make_unique<TDlg10P4>(*this);
}

void WordSearchContext::ShowDataWindows(bool show) {
  if (!Frm12P4) return;
  const bool nDefinitions = *Prog == TProg::PxU0392_;
  const bool details = !nDefinitions && !*FlgSoloFrm12P4Frm8P4;
  Frm12P4->setVisible(show);
  Frm9P4->setVisible(show && details);
  Frm11P4->setVisible(show && details);
  Frm13P4->setVisible(show && nDefinitions);
  if (show) Frm12P4->raise();
}

void WordSearchContext::DataWindowClosed() {
  for (QWidget* w : {static_cast<QWidget*>(Frm9P4.get()), static_cast<QWidget*>(Frm11P4.get()),
                     static_cast<QWidget*>(Frm12P4.get()), static_cast<QWidget*>(Frm13P4.get())})
    if (w && w->isVisible()) return;
  if (Host.SetDataWindowsCommand) Host.SetDataWindowsCommand(false);
}

}  // namespace px
