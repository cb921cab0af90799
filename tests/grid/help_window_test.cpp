// Help without a web browser: the page shows in the program's own window at
// the section of the help context.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSizeF>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

#include "grid/folders.h"
#include "grid/ui/dialogs/help_window.h"
#include "grid/ui/main_window_support.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/ui/window_placement.h"
#include "test_support.h"

namespace {

using pxtest::TempDir;

// The first line of text at the top of the browser's view.
std::string TopLine(QTextBrowser& b) {
  QTextBlock block = b.cursorForPosition(QPoint(4, 4)).block();
  while (block.isValid() && block.text().trimmed().isEmpty()) block = block.next();
  return block.text().toStdString();
}

// Program 1's help page of a few long sections in the help folder of dir.
void WriteHelpPage(const TempDir& dir) {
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
}

TEST(HelpWindow, WithoutABrowserThePageShowsAtTheSectionOfTheContext) {
  TempDir dir;
  WriteHelpPage(dir);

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

// Help asked in a modal dialog ("?" or F1) opens beside the dialog, and the
// user reads and scrolls it while the dialog stays open.
TEST(HelpWindow, HelpAskedInAModalDialogCanBeReadBesideIt) {
  TempDir dir;
  WriteHelpPage(dir);
  px::SetUrlOpenerForTests([](const std::string&) { return false; });
  std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  QMainWindow bar;
  bar.setObjectName("Frm1P1");
  bar.resize(400, 60);
  bar.show();
  QDialog dialog(&bar);
  dialog.setObjectName("Dlg1P1");
  dialog.resize(320, 240);
  bool asked = false;
  QTimer::singleShot(0, &dialog, [&] {
    asked = true;
    px::ShowHelpUrl(px::HelpPageUrl("Pxhelp01.html", 41));
    QApplication::processEvents();
    QWidget& help = *px::HelpWindow();
    EXPECT_TRUE(help.isVisible());
    EXPECT_FALSE(help.frameGeometry().intersects(dialog.frameGeometry()));
    const QRect screen = help.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(help.frameGeometry()));
    // The keys reach it as the display delivers them.
    QScrollBar* bar = px::HelpBrowser()->verticalScrollBar();
    const int before = bar->value();
    px::HelpBrowser()->setFocus();
    QTest::keyClick(help.windowHandle(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), before);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(asked);
  px::HelpWindow()->close();
  px::SetUrlOpenerForTests(nullptr);
}

// A main bar, the grid editor and the window that asks for help, placed as
// the program places them, in sizes given as parts of the screen; the
// asker active. The help shows its page without a browser.
struct HelpAsked {
  TempDir dir;
  std::unique_ptr<QObject> placement;
  QMainWindow bar;
  QWidget editor{nullptr, Qt::Window};
  QWidget asker{nullptr, Qt::Window};
  QRect screen;
  HelpAsked(const char* barName, QSizeF editorPart, const char* askerName, QSizeF askerPart) {
    WriteHelpPage(dir);
    px::SetUrlOpenerForTests([](const std::string&) { return false; });
    placement.reset(px::InstallWindowPlacement());
    bar.setObjectName(barName);
    bar.resize(400, 40);
    bar.show();
    screen = bar.screen()->availableGeometry();
    editor.setObjectName("FrmSch");
    editor.resize(int(screen.width() * editorPart.width()), int(screen.height() * editorPart.height()));
    editor.show();
    asker.setObjectName(askerName);
    asker.resize(int(screen.width() * askerPart.width()), int(screen.height() * askerPart.height()));
    asker.show();
    Activate();
  }
  ~HelpAsked() {
    if (px::HelpWindow()) px::HelpWindow()->close();
    px::SetUrlOpenerForTests(nullptr);
  }
  void Activate() {
    asker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asker));
  }
  QWidget& Help() {
    px::ShowHelpUrl(px::HelpPageUrl("Pxhelp01.html", 41));
    QApplication::processEvents();
    return *px::HelpWindow();
  }
};

// Help asked with F1 in a window (the definitions window of a grid's
// lookup) opens where it hides least of that window, and then of the grid
// editor beside it.
TEST(HelpWindow, HelpAskedInAWindowOpensWhereItHidesLeastOfIt) {
  HelpAsked w("Frm1P2", {0.2, 0.5}, "FrmDBP2", {1.0 / 3, 2.0 / 3});
  QWidget& help = w.Help();
  EXPECT_TRUE(help.isVisible());
  EXPECT_FALSE(help.frameGeometry().intersects(w.asker.frameGeometry()))
      << "help " << help.frameGeometry().x() << "," << help.frameGeometry().width() << " asker "
      << w.asker.frameGeometry().x() << "," << w.asker.frameGeometry().width();
  EXPECT_FALSE(help.frameGeometry().intersects(w.editor.frameGeometry()));
  EXPECT_TRUE(w.screen.contains(help.frameGeometry()));
}

// Where no whole help fits beside the window it was asked in without
// covering it or the grid (the options of a fixed-grid run, with the grid
// and the statistics on show), the help goes under it, lowered to the room
// there, and hides neither.
TEST(HelpWindow, HelpWithNoRoomBesideGoesUnderLoweredToTheRoom) {
  HelpAsked w("Frm1P1", {0.2, 0.85}, "Frm5P1", {0.75, 1.0 / 3});
  // The help as tall as the room under the window and more.
  QWidget& help = w.Help();
  help.hide();
  const int wanted = w.screen.height() * 2 / 3;
  help.resize(w.screen.width() * 3 / 5, wanted);
  w.Activate();
  w.Help();
  EXPECT_TRUE(help.isVisible());
  EXPECT_FALSE(help.frameGeometry().intersects(w.asker.frameGeometry()));
  EXPECT_FALSE(help.frameGeometry().intersects(w.editor.frameGeometry()));
  EXPECT_TRUE(w.screen.contains(help.frameGeometry()));
  EXPECT_LT(help.height(), wanted);
  EXPECT_GE(help.frameGeometry().top(), w.asker.frameGeometry().bottom());
}

}  // namespace
