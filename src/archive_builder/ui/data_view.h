#pragma once
// What program 4's data views share: a window of its own that its close box
// only hides, telling the main window so that "Dati Elab." follows; counter
// labels inside captioned group boxes.
#include <QWidget>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;

namespace px {

class TDataView : public QWidget {
 public:
  TDataView(const char* objectName, const char* caption, QWidget* parent = nullptr);

  // Run when the close box hides the view.
  std::function<void()> onClosed;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The view is never narrower than its caption, where its own maximum
  // width allows.
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void FitCaption();
  int designMinimumWidth_ = -1;  // its own minimum, taken at its first showing
};

// A group box captioned caption holding one label that shows "---" until a
// job writes it.
QGroupBox* CounterBox(QWidget* parent, const char* caption, QLabel*& label);

}  // namespace px

#include <QPainter>
#include <map>

namespace px {

// A drawing of a job step into a view: the painter and the area to fill.
using ViewDrawing = std::function<void(QPainter&, const QRect&)>;

// An area painted entirely by the drawing the running job chose; for a job
// that has none it paints nothing.
class TDrawArea : public QWidget {
 public:
  explicit TDrawArea(QWidget* parent = nullptr);
  // The drawing used while Prog is prog.
  void SetDrawing(int prog, ViewDrawing drawing);
  bool HasDrawing(int prog) const { return drawings_.count(prog) > 0; }
  // How many times a drawing ran (tests read it).
  int DrawCount() const { return drawn_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::map<int, ViewDrawing> drawings_;
  int drawn_ = 0;
};

}  // namespace px
