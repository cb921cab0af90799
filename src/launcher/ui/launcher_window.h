#pragma once
// TFrm1PPx: the launcher. One button per program (4, 1, 2), the support and
// help buttons, the description tab of the button under the mouse or in the
// focus, the links to the maker's pages, the support mail and the uninstall.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace px {

class SingleInstance;
class TDlg1PPx;
class TFrm2PPx;
class TLauncherSounds;
class TLinkLabel;

class TFrm1PPx : public QWidget {
 public:
  explicit TFrm1PPx(QWidget* parent = nullptr);
  ~TFrm1PPx() override;

  QPushButton* BVexamo4;
  QPushButton* BVexamo1;
  QPushButton* BVexamo2;
  QPushButton* BEMail;
  QPushButton* BHelp;
  QTabWidget* PageControl1;
  QWidget* TSParolix1;
  QWidget* TSParolix2;
  QWidget* TSParolix4;
  QWidget* TSSupporto;
  QWidget* TSAiuto;
  QPlainTextEdit* MemoParolix1;
  QPlainTextEdit* MemoParolix2;
  QPlainTextEdit* MemoParolix4;
  QPlainTextEdit* MemoSupporto;
  QLabel* Image1;
  TLinkLabel* LblSitoWeb;
  TLinkLabel* LblEMail;
  TLinkLabel* LblDisinstApp;
  TLinkLabel* LblAggiornaApp;
  QLabel* ImageFacebook;
  TLauncherSounds* Sounds;
  TFrm2PPx* Frm2PPx;
  TDlg1PPx* Dlg1PPx;

  // Ends the launcher (tests put their own end in place of the real one).
  std::function<void()> onQuit;

  // The button the mouse last moved over: 0 none, 1 BVexamo1, 2 BVexamo2,
  // 3 BVexamo4, 4 BHelp, 5 BEMail.
  int HoverButton = 0;

  // Folders and the contact settings, the captions of the two top links.
  void FormCreate();
  // firstArg "/1" opens the uninstall at once. The focus goes to BHelp.
  void FormShow(const std::string& firstArg);
  // Brings the running launcher forward (a later start asked for it).
  void UnaSolaIstanza();

  void ResetLauncherButtons(int Keep);
  void ShowLauncherTab(int N);
  // Starts a program beside the launcher; the launcher ends only when it
  // started. False (after the message) when it did not.
  bool RunProgramFile(const std::string& fileName);
  void EmettiSuono(const std::string& FileSuono);

  void BVexamo1Click();
  void BVexamo2Click();
  void BVexamo4Click();
  void BEMailClick();
  void BHelpClick();
  // The help window in place of the video that the desktop cannot play.
  void ShowHelpVideoPage();
  void LblEMailClick();
  void LblSitoWebClick();
  void LblAggiornaAppClick();
  void ImageFacebookClick();
  void LblDisinstAppClick();
  void LblSondaggioClick();
  // Starts the uninstall script; the launcher ends when it started.
  void PDisinstallaApp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  struct ButtonRole {
    QPushButton* button;
    int tab;
    int resetCode;
    int hoverCode;
  };
  const ButtonRole* RoleOf(QObject* o) const;
  void ButtonEnter(const ButtonRole& r);
  void ButtonMouseMove(const ButtonRole& r);
  void FormMouseMove();
  void OpenPage(const std::string& url);
  void SetFacebookPicture(bool hot);
  void Quit();

  std::vector<ButtonRole> roles_;
  int facebookState_ = -1;
};

// Shows the launcher as the program starts it: the window, then, as soon as
// the message loop runs, its show handler (with "/1" the uninstall at once).
void StartLauncherWindow(TFrm1PPx& main, const std::string& firstArg);

// A later start while a launcher runs (one's lock refused): the running one
// comes forward, with a beep; a later "/1" says why it uninstalled nothing.
void RefuseLaterLauncher(SingleInstance& one, const std::string& firstArg);

}  // namespace px
