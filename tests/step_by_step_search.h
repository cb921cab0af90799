#pragma once
// What programs 1 and 4 share in "Cerca parole per 1 definizione" with
// "Passo Passo": each ranked word waits with "Aspetto!!", and the main
// window's stop ends the display.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/word_search_context.h"
#include "platform/messages.h"
#include "test_support.h"

namespace pxtest {

// Runs the search from m's menu with "Passo Passo" ticked in its dialog, and
// clicks m's stop at once after the OK of the second "Aspetto!!" (the click
// waits in the queue). Every box goes into boxes. Returns how many
// "Aspetto!!" showed.
template <class MainWindow>
int RunStepByStepSearchStoppedAtTheSecondWait(MainWindow& m, MessageRecorder& boxes) {
  // Shared with the responder, which outlives this call.
  auto waits = std::make_shared<int>(0);
  px::SetMessageResponder([&m, &boxes, waits](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    if (r.text == "Aspetto!!" && ++*waits == 2) QTimer::singleShot(0, qApp, [&m] { m.SBChiudi->click(); });
    return px::mrOk;
  });
  WhenDialogShows([&m](QDialog* d) {
    m.WordSearch->Dlg7P4->CBPassoPasso->setChecked(true);
    d->accept();
  });
  m.MICercaParX1Def->trigger();
  return *waits;
}

}  // namespace pxtest
