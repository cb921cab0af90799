#pragma once
// What program 4's parameter dialogs share: the OK / Cancel / help buttons at
// the bottom (TOKBottomDlg), the folder labels inside group boxes named after
// their role, the two constraint labels, the "Passo Passo" box and the
// "Suono" choice.
#include <QDialog>
#include <QLabel>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;

namespace px {

// A folder label whose caption becomes its hint while the mouse is over it,
// so that a long path can be read whole.
class TFolderLabel : public QLabel {
 public:
  // A narrower window gives it a smaller minimum width; a file's path is
  // best cut at its start, so that its name stays.
  explicit TFolderLabel(QWidget* parent = nullptr, int minimumWidth = 260,
                        Qt::TextElideMode mode = Qt::ElideMiddle);
  // Sets the caption (a path); the label elides it when short of room.
  void SetCaption(const std::string& text);
  std::string Caption() const { return caption_; }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Elide();
  std::string caption_;
  Qt::TextElideMode mode_;
};

class TOKBottomDlg : public QDialog {
 public:
  // okCaption: "&Avanti" or "&OK".
  TOKBottomDlg(const char* objectName, const char* caption, const char* okCaption,
               int helpContext, QWidget* parent = nullptr);

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QFrame* Bevel1;

  virtual void HelpBtnClick();
  int HelpContext() const { return helpContext_; }
  void SetCaption(const std::string& caption);
  std::string Caption() const { return windowTitle().toStdString(); }

  // Closing by the close box (not by OK or Cancel) runs this, when set.
  std::function<void()> onCloseBox;

 protected:
  // The content area inside the bevel.
  QVBoxLayout* Body() const { return body_; }
  // A group box captioned groupCaption with one folder label in it, added
  // to the body; FolderBox makes one for a layout of the dialog's own.
  QGroupBox* AddFolderBox(const char* groupCaption, TFolderLabel*& label);
  QGroupBox* FolderBox(const char* groupCaption, TFolderLabel*& label, int labelMinimumWidth = 260);
  // The "Vinc.Input..." and "Vinc.Output." labels.
  void AddConstraintLabels(QLabel*& input, QLabel*& output, const char* groupCaption = nullptr);
  // The "Suono" choice, "No " ticked.
  QGroupBox* AddSoundBox(QRadioButton*& on, QRadioButton*& off);
  void closeEvent(QCloseEvent* e) override;
  // A new caption keeps the dialog wide enough to show it whole.
  void changeEvent(QEvent* e) override;

 private:
  QVBoxLayout* body_;
  QSpacerItem* captionRoom_ = nullptr;
  int helpContext_;
};

}  // namespace px
