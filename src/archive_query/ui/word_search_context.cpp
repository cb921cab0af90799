/*
 * Releases the main window's data command once none of the context's data windows is still
 * visible.
 */
#include "archive_query/ui/word_search_context.h"

#include <QWidget>

namespace px {

WordSearchContext::WordSearchContext() = default;
WordSearchContext::~WordSearchContext() = default;

void WordSearchContext::DataWindowClosed() {
  for (QWidget* w : DataWindows)
    if (w->isVisible()) return;
  if (Host.SetDataWindowsCommand) Host.SetDataWindowsCommand(false);
}

}  // namespace px
