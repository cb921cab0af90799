// A headless stand-in for a program of the suite under the one-copy rule:
//   pxinstance MUTEX PROGRAM
// The first copy prints "first", then "shown" each time a later start of the
// same PROGRAM asks it to come forward, and ends when its standard input
// closes or after a minute. A later copy prints "refused answered=0|1" and
// ends with status 3.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: pxinstance MUTEX PROGRAM\n");
    return 2;
  }
  px::SingleInstance one(argv[1], argv[2]);
  if (!one.TryAcquire()) {
    const bool answered = one.AskRunningToShow();
    std::printf("refused answered=%d\n", answered ? 1 : 0);
    return 3;
  }
  one.SetShowHandler([] {
    std::printf("shown\n");
    std::fflush(stdout);
  });
  std::printf("first\n");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buf[256];
    if (read(STDIN_FILENO, buf, sizeof buf) <= 0) app.quit();
  });
  QTimer::singleShot(60000, &app, &QCoreApplication::quit);
  return app.exec();
}
