// The open and save dialogs show the suite's file names whole, and the
// names of their side list of places, and start on the file they propose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTranslator>
#include <QTreeView>
#include <utility>
#include <vector>

#include "platform/ui/file_dialogs.h"
#include "platform/ui/qt_italian.h"
#include "test_support.h"

namespace {

using namespace pxtest;

TEST(FileDialogs, AGridFilesNameShowsWholeAndTheProposedFileIsChosen) {
  TempDir dir;
  const std::string longest = "PxScheFiletti9x9Parole.Esm";
  for (const std::string name : {"PxSche00.pxs", "PxGrSchI.Bak", longest.c_str()}) WriteFile(dir.file(name), "x");
  // The columns' Italian headings and kinds of file are wider than Qt's own.
  px::InstallItalianQtTranslation(*qApp);

  for (const bool save : {false, true}) {
    int nameRoom = 0, needed = 0;
    std::vector<std::pair<QString, int>> placesCut;  // the side list's names that do not fit
    WhenDialogShows([&](QDialog* d) {
      auto* files = qobject_cast<QFileDialog*>(d);
      auto* view = files ? files->findChild<QTreeView*>("treeView") : nullptr;
      if (!view) {
        d->reject();
        FAIL() << "no file list";
      }
      // The folder is read in the background.
      const QDeadlineTimer deadline(5000);
      while (view->model()->rowCount(view->rootIndex()) < 3 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
      QApplication::processEvents();
      nameRoom = view->header()->sectionSize(0);
      // The side list of places ("Computer", the home folder) shows its names whole.
      if (auto* side = files->findChild<QListView*>("sidebar")) {
        for (int r = 0; r < side->model()->rowCount(); ++r) {
          const QModelIndex i = side->model()->index(r, 0);
          const int room = side->viewport()->width();
          if (side->sizeHintForIndex(i).width() > room) placesCut.emplace_back(i.data().toString(), room);
        }
      } else {
        ADD_FAILURE() << "no side list";
      }
      needed = view->fontMetrics().horizontalAdvance(QString::fromStdString(longest)) + view->iconSize().width();
      static_cast<QDialog*>(files)->accept();
    });
    const QString chosen = px::ChooseFile(nullptr, "Apri", QString::fromStdString(dir.file("PxSche00.pxs")),
                                          "Tutti i file (*)", save);
    EXPECT_GT(nameRoom, needed) << save;
    for (const auto& [name, room] : placesCut) ADD_FAILURE() << name.toStdString() << " cut in " << room << " px";
    EXPECT_EQ(chosen.toStdString(), dir.file("PxSche00.pxs")) << save;
  }
  // The other tests find Qt's buttons by their English words.
  const QList<QTranslator*> added = qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
  if (!added.isEmpty()) {
    qApp->removeTranslator(added.last());
    delete added.last();
  }
}

}  // namespace
