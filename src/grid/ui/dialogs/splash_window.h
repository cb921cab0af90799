#pragma once
// TSplashForm: the borderless window a program shows while it creates its
// windows, with the program's picture, name and version. Its timer switches
// itself off at its first tick; the program's entry pumps messages until then.
#include <QWidget>
#include <string>

class QLabel;
class QTimer;

namespace px {

// The suite's version as the splash window and the about box show it.
inline constexpr char kSuiteVersion[] = "1.0";

class TSplashForm : public QWidget {
 public:
  // programName: "Parolix 4".
  explicit TSplashForm(const std::string& programName, QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* LProgramName;
  QLabel* LVersion;
  QTimer* tmMainTimer;

  // Shows the window centred on the screen and pumps messages until the
  // timer has switched itself off.
  void ShowAndWait();
};

// The picture the splash window and the about box show: a small crossword.
QPixmap SuitePicture(int cellSize);

}  // namespace px
