#pragma once
// TDlg1PPx: asks whether to remove the suite, with the optional survey link
// that opens the support mail window beside the dialog.
#include <QDialog>
#include <QLabel>
#include <functional>

class QFrame;
class QPushButton;

namespace px {

// A link label: the hand cursor, underlined while the mouse is over it, the
// hover sound as the mouse enters, a click handler.
class TLinkLabel : public QLabel {
 public:
  TLinkLabel(const QString& text, const QString& color, QWidget* parent = nullptr);
  std::function<void()> onClick;
  std::function<void()> onEnter;

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void SetUnderline(bool on);
};

class TDlg1PPx : public QDialog {
 public:
  explicit TDlg1PPx(QWidget* parent = nullptr);

  QFrame* Bevel1;
  TLinkLabel* LblSondaggio;
  QPushButton* CancelBtn;
  QPushButton* OKBtn;
  QPushButton* HelpBtn;

  // The survey link's action, set by the launcher.
  std::function<void()> onSurvey;
};

}  // namespace px
