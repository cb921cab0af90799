// Qt's own words in the dialogs the programs open (sizes and dates in the
// file dialog, kinds of file, buttons) come in Italian.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QTranslator>

#include "platform/ui/qt_italian.h"
#include "test_support.h"

namespace {

TEST(QtItalian, QtsOwnWordsAreItalian) {
  // Set up as the programs start (the tests' main does the same).
  const QLocale system = QLocale::system();
  EXPECT_EQ(system.formattedDataSize(100), "100 byte");
  EXPECT_EQ(system.monthName(12, QLocale::ShortFormat), "dic");
  EXPECT_EQ(system.toString(QDate(2026, 12, 14), QLocale::ShortFormat), "14/12/26");
  EXPECT_EQ(QMimeDatabase().mimeTypeForName("text/plain").comment(), "Documento in testo semplice");

  px::InstallItalianQtTranslation(*qApp);
  const QList<QTranslator*> added = qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(added.isEmpty());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "Apri");
  // The other tests find Qt's buttons by their English words.
  qApp->removeTranslator(added.last());
  delete added.last();
}

}  // namespace
