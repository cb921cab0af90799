/*
 * Test helpers: a message responder that records each box and answers it from a queue, a temporary
 * folder and a file-size limit that undo themselves when destroyed, file and grid-group bytes, and
 * Qt drivers that handle the next modal dialog, press keys in a window and check each shortcut.
 * MessageRecorder's responder captures `this`, so the recorder must outlive every box it answers,
 * and its destructor puts InstallDefaults' responder back. KeysNotReachingTheirItems presses each
 * shortcut through PressKeyInWindow, which first waits until the window is active and a widget has
 * focus.
 */
#include "test_support.h"
#include "key_in_window.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>

#include "platform/process.h"

namespace pxtest {

MessageRecorder::MessageRecorder() { Install(); }

void MessageRecorder::Install() {
  px::SetMessageResponder([this](const px::MessageRecord& r) {
    boxes.push_back(r);
    // Queued answers are used one per box, oldest first; once the queue is empty, every further
    // box gets defaultAnswer.
    if (!answers.empty()) {
      int a = answers.front();
      answers.erase(answers.begin());
      return a;
    }
    return defaultAnswer;
  });
}

MessageRecorder::~MessageRecorder() { InstallDefaults(); }

TempDir::TempDir(const std::string& parent) {
  std::string tmpl = parent + "/pxtest-XXXXXX";
  char* d = mkdtemp(tmpl.data());
  path = std::string(d ? d : "/tmp") + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

DiskFullAfter::DiskFullAfter(long bytes) {
  struct rlimit l;
  getrlimit(RLIMIT_FSIZE, &l);
  oldLimit_ = long(l.rlim_cur);
  oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
  // The soft limit is capped at the hard one, because setrlimit fails when the soft limit is set
  // above the hard limit.
  l.rlim_cur = std::min(rlim_t(bytes), l.rlim_max);
  setrlimit(RLIMIT_FSIZE, &l);
}

DiskFullAfter::~DiskFullAfter() {
  struct rlimit l;
  getrlimit(RLIMIT_FSIZE, &l);
  // Only the soft limit is restored; the hard limit was never changed.
  l.rlim_cur = rlim_t(oldLimit_);
  setrlimit(RLIMIT_FSIZE, &l);
  std::signal(SIGXFSZ, oldSignal_);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

std::string EmptyGridGroup(int n) {
  // A record is the 37 x 37 grid matrix: a black frame at row and column 0,
  // "|" after the last column and under the last row.
  constexpr int side = 37;
  std::string record(side * side, ' ');
  // Index k is row 0 and index k * 37 is column 0, so both frame edges are drawn in one pass, 37
  // cells each.
  for (int k = 0; k < side; ++k) record[size_t(k)] = record[size_t(k * side)] = char(127);
  for (int r = 1; r <= 3; ++r) {
    // Rows 1 to 3 hold three '+' cells with '|' in column 4, then row 4 gets '|' in columns 1 to
    // 4; a record is 1369 bytes, so n = 2 gives 2738.
    for (int c = 1; c <= 3; ++c) record[size_t(r * side + c)] = '+';
    record[size_t(r * side + 4)] = '|';
  }
  for (int c = 1; c <= 4; ++c) record[size_t(4 * side + c)] = '|';
  std::string bytes;
  for (int k = 0; k < n; ++k) bytes += record;
  return bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string SourceFolder(const std::string& folder) {
  const std::string tests = PX_TEST_DATA;
  // Everything from the last "/tests/data" on is dropped: with PX_TEST_DATA "/src/tests/data/" and
  // folder "data/Schemi", the result is "/src/data/Schemi/".
  return tests.substr(0, tests.rfind("/tests/data")) + "/" + folder + "/";
}

std::string TestDataRoot() { return PX_TEST_DATA_ROOT; }

std::string DefaultArchiveFolder() { return TestDataRoot() + "Dati/N/D1/"; }

void RecordUrls(std::vector<std::string>& urls) {
  px::SetUrlOpenerForTests([&urls](const std::string& url) {
    urls.push_back(url);
    return true;
  });
}

}  // namespace pxtest

#include "platform/pump.h"

namespace pxtest {
void WhenDialogShows(std::function<void(QDialog*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  // The timer polls every 5 ms until a visible modal dialog is active, then stops and hands it to
  // act once.
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && d->isVisible()) {
      timer->stop();
      // deleteLater defers the deletion, since this lambda is running inside the timer's own
      // timeout signal.
      timer->deleteLater();
      act(d);
    }
  });
  timer->start();
}

void InstallDefaults() {
  px::SetPauseScale(0);
  px::SetMessageResponder([](const px::MessageRecord& r) {
    // Boxes with only an OK button get OK; any other button set gets No.
    return r.buttons == px::MsgButtons::Ok ? px::mrOk : px::mrNo;
  });
}
bool PressKeyInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods) {
  if (!window->isVisible()) window->show();
  if (!window->isActiveWindow()) {
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
  }
  // Focus comes back to the window a moment after it is active again.
  if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000)) return false;
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus, key, mods);
  return true;
}

namespace {

// Counts the key events an action gets, and keeps them from running it.
class ShortcutCounter : public QObject {
 public:
  using QObject::QObject;
  int alone = 0, ambiguous = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Shortcut) return false;
    (static_cast<QShortcutEvent*>(e)->isAmbiguous() ? ambiguous : alone)++;
    return true;
  }
};

void MenuItems(const QList<QAction*>& actions, std::vector<QAction*>& out) {
  for (QAction* a : actions) {
    // Submenus are walked recursively; only leaf actions that have a shortcut are collected.
    if (a->menu()) MenuItems(a->menu()->actions(), out);
    else if (!a->shortcut().isEmpty()) out.push_back(a);
  }
}

}  // namespace

std::string KeysNotReachingTheirItems(QMenuBar* bar, QWidget* window) {
  std::vector<QAction*> items;
  MenuItems(bar->actions(), items);
  for (QAction* a : window->actions())
    if (!a->shortcut().isEmpty()) items.push_back(a);
  std::string missing;
  for (QAction* a : items) {
    ShortcutCounter counter;
    a->installEventFilter(&counter);
    // A disabled item takes no key: each is tried enabled.
    const bool enabled = a->isEnabled();
    a->setEnabled(true);
    // Only the first key combination of the shortcut sequence is pressed.
    const QKeyCombination key = a->shortcut()[0];
    const bool pressed = PressKeyInWindow(window, key.key(), key.keyboardModifiers());
    a->setEnabled(enabled);
    a->removeEventFilter(&counter);
    // An item is listed when its key could not be pressed, reached it no times or several times,
    // or reached it as ambiguous.
    if (!pressed || counter.alone != 1 || counter.ambiguous != 0)
      missing += a->objectName().toStdString() + " " + a->shortcut().toString().toStdString() +
                 (counter.ambiguous ? " (ambiguous)" : "") + "\n";
  }
  return missing;
}

void SaveScreenshot(QWidget* w, const char* dir, const char* name) {
  w->show();
  w->raise();
  // The short wait lets the window map and paint before the whole screen and the window are
  // grabbed.
  QTest::qWait(250);
  w->screen()->grabWindow(0).save(QString(dir) + "/" + name + "_screen.png");
  w->grab().save(QString(dir) + "/" + name + ".png");
}

}  // namespace pxtest
