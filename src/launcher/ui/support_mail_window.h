#pragma once
// TFrm2PPx: the support mail window of the launcher. It is created hidden at
// start, shown without being modal, and hidden again after a mail is sent;
// its fields keep their contents for the next time.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace px {

class TFrm2PPx : public QWidget {
 public:
  explicit TFrm2PPx(QWidget* parent = nullptr);

  QLineEdit* EMailDa;
  QLineEdit* EMailA;
  QLineEdit* EMailOggetto;
  QPlainTextEdit* EMailTesto;
  QPushButton* BMailInvia;

  // Sends the mail; an empty text sends nothing.
  void BMailInviaClick();
  // The survey's order: the text first, then the subject, the button, the sender.
  void PutTextFirstInTabOrder();
  // Shows the support address (the contact settings, read before).
  void ShowSupportAddress();

 protected:
  // The focus starts at the first field of the tab order.
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* firstInTabOrder_ = nullptr;
};

}  // namespace px
