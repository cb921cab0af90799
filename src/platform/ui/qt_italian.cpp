#include "platform/ui/qt_italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <cstring>

namespace px {

void PrepareItalianQtLocale() {
  // LC_ALL would outrank the two below: it keeps its say over the rest as LANG.
  if (const char* all = std::getenv("LC_ALL"); all && *all) {
    setenv("LANG", all, 1);
    unsetenv("LC_ALL");
  }
  for (const char* name : {"LC_TIME", "LC_MESSAGES"}) {
    const char* value = std::getenv(name);
    if (!value || std::strncmp(value, "it", 2) != 0) setenv(name, "it_IT.UTF-8", 1);
  }
}

void InstallItalianQtTranslation(QCoreApplication& app) {
  auto* qtTexts = new QTranslator(&app);
  if (qtTexts->load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qtTexts);
  else
    delete qtTexts;
}

}  // namespace px
