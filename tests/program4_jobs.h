#pragma once
// Program 4's grid jobs run from its main window as a user runs them, each
// dialog accepted as it comes: what the jobs' window tests and the
// end-to-end chains share.
#include <QCheckBox>
#include <QDialog>
#include <string>

#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/step_dialog.h"
#include "test_support.h"

namespace pxtest {

enum class GridJob { Schema1, Schema3, Schema3Sorted, Index, Schema2, Schema2Sorted };

// Starts job in the output list and from m's menu, its dialogs accepted as
// they are but for the rows' sort (on in the Sorted jobs) and, in schema 2,
// the fixed letters (off).
inline void RunGridJob(px::TFrm1P4& m, GridJob job) {
  const auto acceptTwo = [](QDialog* d) {
    d->accept();
    WhenDialogShows([](QDialog* d2) { d2->accept(); });
  };
  px::Frm14P4()->StartJob();
  switch (job) {
    case GridJob::Schema1:
      WhenDialogShows(acceptTwo);
      m.MICreaArcSch1Click();
      return;
    case GridJob::Schema3:
    case GridJob::Schema3Sorted:
      WhenDialogShows([job](QDialog* d) {
        px::Dlg4P4()->CBOrdRigSchLunParDecr->setChecked(job == GridJob::Schema3Sorted);
        d->accept();
      });
      m.MICreaArcSch3Click();
      return;
    case GridJob::Index:
      WhenDialogShows(acceptTwo);
      m.MICreaIndArcSchClick();
      return;
    case GridJob::Schema2:
    case GridJob::Schema2Sorted:
      WhenDialogShows([job](QDialog* d) {
        px::Dlg1P4()->CBFlgLetFis->setChecked(false);
        px::Dlg1P4()->CBOrdRigSchLunParDecr->setChecked(job == GridJob::Schema2Sorted);
        d->accept();
      });
      m.MICreaArcSch2Click();
      return;
  }
}

// The output list ends with the job's success.
inline bool GridJobSucceeded() {
  const px::TFrm14P4* out = px::Frm14P4();
  return out->LineCount() > 0 && out->LineAt(out->LineCount() - 1) == "Elaborazione terminata con successo.";
}

}  // namespace pxtest
