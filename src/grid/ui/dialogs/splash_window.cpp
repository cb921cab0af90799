/*
 * Draws a small crossword picture and shows it in a frameless splash window with the program's
 * name and version. ShowAndWait sizes the window and centres it on the primary screen, paints it
 * at once and then runs a local event loop. The one-second timer stops itself at its first tick,
 * and the same tick quits that loop, so the call returns after about a second with events
 * processed meanwhile.
 */
#include "grid/ui/dialogs/splash_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>


namespace px {

QPixmap SuitePicture(int cell) {
  // A small crossword with a few black cells: PAROLE and PARETE, REMO and
  // ROMA. The suite's own mark, drawn rather than shipped.
  static const char* rows[] = {"PAROLE", "A#E#I#", "ROMA#.", "E#O#..", "T.#...", "E....."};
  const int n = 6;
  // One extra pixel in each direction holds the closing right and bottom lines: with cell 28 the
  // six cells span 168 pixels and the pixmap is 169.
  QPixmap pm(n * cell + 1, n * cell + 1);
  pm.fill(Qt::white);
  QPainter p(&pm);
  QFont f("DejaVu Sans");
  // Letters take 60% of the cell; for 28 that gives 16 pixels after integer division.
  f.setPixelSize(cell * 6 / 10);
  f.setBold(true);
  p.setFont(f);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const QRect box(c * cell, r * cell, cell, cell);
      const char ch = rows[r][c];
      if (ch == '#') {
        p.fillRect(box, Qt::black);
      } else {
        p.setPen(Qt::black);
        p.drawRect(box);
        if (ch != '.') p.drawText(box, Qt::AlignCenter, QString(QChar(ch)));
      }
    }
  return pm;
}

TSplashForm::TSplashForm(const std::string& programName, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("SplashForm");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setStyleSheet("TSplashForm, QWidget#SplashForm { background: white; border: 2px solid #1f3a68; }");
  Image1 = new QLabel(this);
  Image1->setPixmap(SuitePicture(28));
  Image1->setAlignment(Qt::AlignCenter);
  LProgramName = new QLabel(QString::fromStdString(programName), this);
  QFont big = LProgramName->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  LProgramName->setFont(big);
  LProgramName->setAlignment(Qt::AlignCenter);
  LVersion = new QLabel(QString("Versione %1").arg(kSuiteVersion), this);
  LVersion->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(32, 24, 32, 24);
  l->addWidget(Image1);
  l->addWidget(LProgramName);
  l->addWidget(LVersion);

  tmMainTimer = new QTimer(this);
  tmMainTimer->setInterval(1000);
  connect(tmMainTimer, &QTimer::timeout, this, [this] { tmMainTimer->stop(); });
}

void TSplashForm::ShowAndWait() {
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  show();
  // Painted now, before the wait loop starts, so the window is not blank during the pause.
  repaint();
  QEventLoop wait;
  connect(tmMainTimer, &QTimer::timeout, &wait, &QEventLoop::quit);
  tmMainTimer->start();
  wait.exec();
}

}  // namespace px
