#pragma once
// The application object of every program: a silent abort that reaches the
// message loop ends its command without a word; any other exception is shown
// in the default error box and the program goes on. It installs the real
// message boxes.
#include <QApplication>

namespace px {

class ProgramApplication : public QApplication {
 public:
  ProgramApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace px
