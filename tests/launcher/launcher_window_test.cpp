// The launcher window: highlighting, the description tabs, starting the
// programs by path, the links, the sounds and the uninstall.
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

#include "launcher/ui/launcher_sounds.h"
#include "launcher/ui/support_mail_window.h"
#include "launcher/ui/uninstall_dialog.h"
#include "grid/ui/dialogs/help_window.h"
#include "launcher_fixture.h"
#include "platform/single_instance.h"

namespace pxtest {
namespace {

using Launcher = LauncherTree;

std::vector<int> VisibleTabs(const px::TFrm1PPx& l) {
  std::vector<int> v;
  for (int i = 0; i < 5; ++i)
    if (l.PageControl1->isTabVisible(i)) v.push_back(i + 1);
  return v;
}

bool Highlighted(QPushButton* b) { return b->font().underline() && b->font().pointSize() == 10; }

// A mouse move delivered as the window system would, to the widget under it.
void SendMove(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// An empty InstallDirDati is told by the programs that read the data (a
// notice), not by the launcher each time a program ends into it.
TEST_F(Launcher, AnEmptyDataRootIsNotToldByTheLauncher) {
  WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=\r\nEMailPx=supporto@parolix.example\r\n");
  for (int run = 0; run < 2; ++run) {
    px::ResetFolders();
    Start();
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    EXPECT_EQ(px::FD().DataRoot, dir.path.substr(0, dir.path.size() - 1) + "Dati/");
    launcher.reset();
  }
}

TEST_F(Launcher, OpensWithTheHelpTabAndFollowsTheMouse) {
  auto& l = Start();
  EXPECT_EQ(l.windowTitle().toStdString(), "Frm1PPx - Parolix 2018 - ");
  EXPECT_EQ(l.LblSitoWeb->text().toStdString(), "www.parolix.example");
  EXPECT_EQ(l.LblEMail->text().toStdString(), "supporto@parolix.example");
  EXPECT_TRUE(l.BHelp->hasFocus());
  EXPECT_EQ(VisibleTabs(l), std::vector<int>{5});
  EXPECT_TRUE(Highlighted(l.BHelp));

  struct Case {
    QPushButton* button;
    int tab;
    int hover;
  } cases[] = {{l.BVexamo1, 1, 1}, {l.BVexamo2, 2, 2}, {l.BVexamo4, 3, 3}, {l.BEMail, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    const size_t sounds = l.Sounds->Played().size();
    SendMove(c.button, {5, 5});
    EXPECT_EQ(l.HoverButton, c.hover);
    EXPECT_EQ(VisibleTabs(l), std::vector<int>{c.tab});
    EXPECT_TRUE(Highlighted(c.button));
    EXPECT_FALSE(Highlighted(l.BHelp));
    ASSERT_EQ(l.Sounds->Played().size(), sounds + 1);
    EXPECT_EQ(l.Sounds->Played().back(), "SIDE_press.wav");
    // Moving within the same button plays nothing more.
    SendMove(c.button, {8, 6});
    EXPECT_EQ(l.Sounds->Played().size(), sounds + 1);

    // Over the window's own surface: back to the help tab.
    SendMove(&l, {l.width() / 2, 2});
    EXPECT_EQ(l.HoverButton, 0);
    EXPECT_EQ(VisibleTabs(l), std::vector<int>{5});
    EXPECT_TRUE(l.BHelp->hasFocus());
    EXPECT_TRUE(Highlighted(l.BHelp));
  }
  // With no button hovered, the surface changes nothing.
  const size_t sounds = l.Sounds->Played().size();
  SendMove(&l, {l.width() / 2, 2});
  EXPECT_EQ(l.Sounds->Played().size(), sounds);
}

TEST_F(Launcher, TabKeyWalksTheButtonsInOrder) {
  auto& l = Start();
  struct Step {
    QPushButton* button;
    int tab;
  } order[] = {{l.BVexamo4, 3}, {l.BVexamo1, 1}, {l.BVexamo2, 2}, {l.BEMail, 4}};
  for (const auto& s : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    SCOPED_TRACE(s.button->objectName().toStdString());
    EXPECT_TRUE(s.button->hasFocus());
    EXPECT_EQ(VisibleTabs(l), std::vector<int>{s.tab});
    EXPECT_TRUE(Highlighted(s.button));
  }
}

TEST_F(Launcher, AFailedStartIsReportedAndTheLauncherStays) {
  auto& l = Start();
  l.BVexamo1Click();
  EXPECT_FALSE(ended);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Impossibile trovare il file specificato:\n\r" + dir.path +
                                                 "EXE/Parolix1"});
  EXPECT_TRUE(l.isVisible());
  EXPECT_EQ(l.Sounds->Played().back(), "FLAT_1.wav");
}

TEST_F(Launcher, StartsAProgramByItsPathAndEnds) {
  // A stand-in program beside the launcher that leaves a mark where it ran.
  const std::string mark = dir.path + "started";
  WriteFile(dir.path + "EXE/Parolix4", "#!/bin/sh\npwd > '" + mark + "'\n");
  std::filesystem::permissions(dir.path + "EXE/Parolix4", std::filesystem::perms::owner_all);
  // Another program of the same name on the search path is never taken.
  auto& l = Start();
  l.BVexamo4Click();
  EXPECT_TRUE(ended);
  for (int i = 0; i < 100 && !std::filesystem::exists(mark); ++i) QTest::qWait(20);
  ASSERT_TRUE(std::filesystem::exists(mark));
  EXPECT_EQ(ReadFile(mark), dir.path + "EXE\n");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Launcher, LinksOpenTheirPagesAndAreLogged) {
  auto& l = Start();
  l.LblSitoWebClick();
  l.LblAggiornaAppClick();
  l.ImageFacebookClick();
  l.BHelpClick();
  EXPECT_EQ(urls, (std::vector<std::string>{"http://www.parolix.example/",
                                            "http://www.parolix.example/pag_parolix_app_download.htm",
                                            "https://www.facebook.com/parolix",
                                            "https://www.parolix.it/video/come_creare_un_cruciverba.mp4"}));
  const std::string log = Log();
  for (const char* line :
       {"Parolix   - Internet Explorer: http://www.parolix.example/\r\n", "Parolix   - Internet Explorer: Facebook",
        "Parolix   - VideoClip su Parolix - Inizio", "Parolix   - VideoClip su Parolix - Fine"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

  // A site that is no web address is not handed to the desktop; the line is
  // still logged.
  urls.clear();
  px::FD().ContactWebSite = "file:///etc/passwd";
  l.LblSitoWebClick();
  EXPECT_TRUE(urls.empty());
  EXPECT_NE(Log().find("Internet Explorer: file:///etc/passwd"), std::string::npos);
}

// No program of the desktop plays the video: the launcher's own help window
// gives its address and the programs' guides, which it opens itself.
TEST_F(Launcher, HelpWithoutABrowserShowsTheHelpWindow) {
  std::filesystem::create_directories(dir.path + "Help");
  WriteFile(dir.path + "Help/Pxhelp01.html", "<html><head><title>Parolix 1 - Guida</title></head></html>");
  px::SetUrlOpenerForTests([this](const std::string& url) {
    urls.push_back(url);
    return false;
  });
  auto& l = Start();
  l.BHelpClick();
  ASSERT_NE(px::HelpWindow(), nullptr);
  EXPECT_TRUE(px::HelpWindow()->isVisible());
  EXPECT_EQ(px::HelpWindow()->windowTitle().toStdString(), "Parolix - Aiuto");
  const std::string text = px::HelpBrowser()->toPlainText().toStdString();
  EXPECT_NE(text.find("https://www.parolix.it/video/come_creare_un_cruciverba.mp4"), std::string::npos) << text;
  EXPECT_NE(text.find("Parolix 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Parolix 4"), std::string::npos) << text;  // no guide laid out
  EXPECT_NE(Log().find("Parolix   - VideoClip su Parolix - Fine"), std::string::npos);
  px::HelpWindow()->close();
}

TEST_F(Launcher, MailLinkFillsTheSender) {
  auto& l = Start();
  l.LblEMailClick();
  EXPECT_TRUE(l.Frm2PPx->isVisible());
  EXPECT_EQ(l.Frm2PPx->EMailDa->text().toStdString(), "supporto@parolix.example");
  EXPECT_EQ(l.Frm2PPx->EMailA->text().toStdString(), "supporto@parolix.example");
  EXPECT_NE(Log().find("Parolix   - Invia e-mail a supporto@parolix.example"), std::string::npos);
  // The focus starts at the subject, the first of the tab order.
  EXPECT_EQ(l.Frm2PPx->focusWidget(), l.Frm2PPx->EMailOggetto);
}

TEST_F(Launcher, AMissingSoundIsReportedOnce) {
  std::filesystem::remove(dir.path + "Sound/SIDE_press.wav");
  std::filesystem::remove(dir.path + "Sound/FLAT_1.wav");
  auto& l = Start();
  for (auto* b : {l.BVexamo1, l.BVexamo2, l.BEMail}) SendMove(b, {5, 5});
  l.BHelpClick();
  int reports = 0;
  for (const auto& b : boxes.boxes) reports += b.text.rfind("ErrorCode: ", 0) == 0;
  EXPECT_EQ(reports, 1);
  EXPECT_GE(l.Sounds->Played().size(), 5u);
  // The action went on.
  EXPECT_EQ(urls.size(), 1u);
}

// Without an audio output (common on Linux) the launcher notes it in the log
// and shows no box, so a hover never swallows the click meant for a button.
TEST_F(Launcher, NoAudioOutputIsLoggedNotShown) {
  if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio output";
  auto& l = Start();
  for (auto* b : {l.BVexamo1, l.BVexamo2, l.BEMail}) SendMove(b, {5, 5});
  for (const auto& b : boxes.boxes) EXPECT_NE(b.text.rfind("ErrorCode: ", 0), 0u) << b.text;
  EXPECT_NE(Log().find("ErrorCode: 1 Nessun dispositivo audio disponibile."), std::string::npos);
  EXPECT_TRUE(l.Sounds->FailureReported());
}

TEST_F(Launcher, UninstallAsksFirstAndKeepsTheData) {
  // The real script in a small installed tree.
  const std::string tests = PX_TEST_DATA;
  const std::string script = tests.substr(0, tests.rfind("/tests/data")) + "/scripts/uninstall.sh";
  std::filesystem::copy_file(script, dir.path + "EXE/uninstall.sh");
  for (const char* f : {"Parolix", "Parolix1", "Parolix2", "Parolix4", "PAROLIX1.Ini"})
    WriteFile(dir.path + "EXE/" + f, "x");
  std::filesystem::create_directories(dir.path + "Schemi");
  WriteFile(dir.path + "Schemi/mio.pxs", "AB\r\n");
  WriteFile(dir.path + "Dati/C/DS/PxIndirizzo.Txt", "1");

  // "/1" opens the dialog at once; "Uscire" leaves the launcher as it was.
  WhenDialogShows([](QDialog* d) {
    auto* dlg = static_cast<px::TDlg1PPx*>(d);
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Dlg1PPx - Parolix Disinstallare -");
    dlg->CancelBtn->click();
  });
  auto& l = Start("/1");
  EXPECT_TRUE(std::filesystem::exists(dir.path + "EXE/Parolix1"));
  EXPECT_EQ(Log().find("Disinstalla"), std::string::npos);

  // The survey link opens the mail window beside the dialog, which stays.
  WhenDialogShows([&l](QDialog* d) {
    auto* dlg = static_cast<px::TDlg1PPx*>(d);
    dlg->LblSondaggio->onClick();
    EXPECT_TRUE(l.Frm2PPx->isVisible());
    EXPECT_EQ(l.Frm2PPx->EMailOggetto->text().toStdString(), "Suggerimenti e Opinioni.");
    EXPECT_TRUE(l.Frm2PPx->EMailTesto->toPlainText().isEmpty());
    EXPECT_TRUE(dlg->isVisible());
    // The mail window takes keys while the dialog stays open, from the
    // text on (first in its tab order now); the launcher itself does not.
    EXPECT_EQ(l.Frm2PPx->focusWidget(), l.Frm2PPx->EMailTesto);
    for (char ch : {'o', 'k'}) QTest::keyClick(l.Frm2PPx->windowHandle(), ch);
    EXPECT_EQ(l.Frm2PPx->EMailTesto->toPlainText().toStdString(), "ok");
    const int hover = l.HoverButton;
    QTest::mouseMove(l.windowHandle(), l.BVexamo1->geometry().center());
    EXPECT_EQ(l.HoverButton, hover);
    dlg->OKBtn->click();
  });
  l.Frm2PPx->EMailTesto->setPlainText("vecchio testo");
  l.LblDisinstAppClick();
  EXPECT_TRUE(ended);
  EXPECT_NE(Log().find("Parolix   - Disinstalla Applicazione"), std::string::npos);
  for (int i = 0; i < 200 && std::filesystem::exists(dir.path + "EXE/uninstall.sh"); ++i) QTest::qWait(20);
  for (const char* gone : {"EXE/Parolix", "EXE/Parolix1", "EXE/Parolix4", "EXE/PAROLIX.Ini",
                           "EXE/PAROLIX1.Ini", "EXE/uninstall.sh", "Sound"})
    EXPECT_FALSE(std::filesystem::exists(dir.path + gone)) << gone;
  for (const char* kept : {"Schemi/mio.pxs", "Dati/C/DS/PxIndirizzo.Txt", "PxLogFile.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir.path + kept)) << kept;
}

// "Parolix /1" as the program starts it: the dialog comes first, and
// "Disinstallare" ends the launcher's message loop once the script has started.
TEST_F(Launcher, UninstallFromTheCommandLineEndsTheLauncher) {
  const std::string tests = PX_TEST_DATA;
  std::filesystem::copy_file(tests.substr(0, tests.rfind("/tests/data")) + "/scripts/uninstall.sh",
                             dir.path + "EXE/uninstall.sh");
  for (const char* f : {"Parolix", "Parolix1", "Parolix2", "Parolix4"}) WriteFile(dir.path + "EXE/" + f, "x");
  bool asked = false;
  WhenDialogShows([&](QDialog* d) {
    asked = true;
    d->accept();
  });
  launcher = std::make_unique<px::TFrm1PPx>();  // the real end, no stand-in
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(20000);
  px::StartLauncherWindow(*launcher, "/1");
  EXPECT_EQ(QApplication::exec(), 0) << "the launcher did not end";
  EXPECT_TRUE(asked);
  for (int i = 0; i < 200 && std::filesystem::exists(dir.path + "EXE/uninstall.sh"); ++i) QTest::qWait(20);
  EXPECT_FALSE(std::filesystem::exists(dir.path + "EXE/Parolix4"));
  EXPECT_TRUE(BoxTexts().empty());
}

// "Parolix /1" while another launcher runs: nothing is uninstalled and a
// box says why and what to do; a plain later start only beeps.
TEST_F(Launcher, AnUninstallStartedWhileALauncherRunsSaysWhyNothingWasDone) {
  TempDir runtime;
  chmod(runtime.path.c_str(), 0700);
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path));
  {
    px::SingleInstance running("Frm1PPx", "Parolix");
    ASSERT_TRUE(running.TryAcquire());
    for (const std::string arg : {"", "/1"}) {
      SCOPED_TRACE(arg);
      boxes.boxes.clear();
      const long beeps = px::BeepCount();
      px::SingleInstance later("Frm1PPx", "Parolix");
      ASSERT_FALSE(later.TryAcquire());
      px::RefuseLaterLauncher(later, arg);
      EXPECT_EQ(px::BeepCount(), beeps + 1);
      EXPECT_EQ(BoxTexts(), arg.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{
                                              "Parolix è già aperto: la disinstallazione non è stata avviata.\n\r"
                                              "Fare clic su \"DISINSTALLA\" nel Parolix aperto, oppure\n\r"
                                              "chiuderlo e avviare di nuovo la disinstallazione."});
    }
  }
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST_F(Launcher, AMissingUninstallIsReportedAndTheLauncherStays) {
  auto& l = Start();
  WhenDialogShows([](QDialog* d) { d->accept(); });
  l.LblDisinstAppClick();
  EXPECT_FALSE(ended);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Impossibile trovare il file specificato:\n\r" + dir.path +
                                                 "EXE/uninstall.sh"});
}

// The dialog's help says where the grids stay: the installation's Schemi/.
TEST_F(Launcher, UninstallHelpSaysWhereTheGridsStay) {
  auto& l = Start();
  l.Dlg1PPx->HelpBtn->click();
  ASSERT_EQ(BoxTexts().size(), 1u);
  const std::string text = BoxTexts()[0];
  EXPECT_NE(text.find("Gli schemi restano nella cartella Schemi dell'installazione:\n\r" + dir.path + "Schemi/"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(dir.path + "\n\r"), std::string::npos) << "the data root is named too: " << text;
}

}  // namespace
}  // namespace pxtest
