// Help without a web browser: the page shows in the program's own window at
// the section of the help context.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "grid/folders.h"
#include "grid/ui/dialogs/help_window.h"
#include "grid/ui/main_window_support.h"
#include "platform/files.h"
#include "platform/process.h"
#include "test_support.h"

namespace {

using pxtest::TempDir;

// The first line of text at the top of the browser's view.
std::string TopLine(QTextBrowser& b) {
  QTextBlock block = b.cursorForPosition(QPoint(4, 4)).block();
  while (block.isValid() && block.text().trimmed().isEmpty()) block = block.next();
  return block.text().toStdString();
}

TEST(HelpWindow, WithoutABrowserThePageShowsAtTheSectionOfTheContext) {
  TempDir dir;
  px::FD().ProgramFolder = dir.path;
  px::MakeDirs(dir.path + "Help/");
  std::string page = "<html><head><title>Parolix 1 - Guida</title></head><body>";
  for (int s : {0, 1, 41, 47}) {
    page += "<section id=\"" + std::to_string(s) + "\"><a name=\"" + std::to_string(s) +
            "\"></a><h2>Sezione " + std::to_string(s) + "</h2>";
    for (int k = 0; k < 40; ++k) page += "<p>riga " + std::to_string(k) + "</p>";
    page += "</section>";
  }
  pxtest::WriteFile(dir.path + "Help/Pxhelp01.html", page + "</body></html>");

  std::vector<std::string> asked;
  bool desktopOpens = true;
  px::SetUrlOpenerForTests([&](const std::string& url) {
    asked.push_back(url);
    return desktopOpens;
  });
  // The desktop opens it: no window of our own.
  px::ShowHelpUrl(px::HelpPageUrl("Pxhelp01.html", 41));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(px::HelpWindow(), nullptr);

  desktopOpens = false;
  for (int context : {41, 47, 0}) {
    SCOPED_TRACE(context);
    px::ShowHelpUrl(px::HelpPageUrl("Pxhelp01.html", context));
    ASSERT_NE(px::HelpWindow(), nullptr);
    QWidget& w = *px::HelpWindow();
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "Parolix 1 - Guida");
    EXPECT_EQ(TopLine(*px::HelpBrowser()), "Sezione " + std::to_string(context));
  }
  px::HelpWindow()->close();
  px::SetUrlOpenerForTests(nullptr);
}

}  // namespace
