/*
 * The launcher's main window. Its buttons start the suite's programs, its tabs describe them, and
 * its links come from the suite's settings file; it also opens the support-mail window and the
 * uninstall dialog. Hovering drives the tabs: an event filter turns a mouse move over a button
 * into focus, and focus shows that button's tab and highlights it, while moving over the bare
 * window goes back to the help tab. Starting a program or the uninstaller through RunProgramFile
 * or PDisinstallaApp ends the launcher only when the start succeeds. Sounds go through
 * TLauncherSounds.
 */
#include "launcher/ui/launcher_window.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "grid/activity_log.h"
#include "grid/folders.h"
#include "grid/settings_file.h"
#include "grid/ui/dialogs/help_window.h"
#include "launcher/launcher_links.h"
#include "launcher/ui/launcher_descriptions.h"
#include "launcher/ui/launcher_pictures.h"
#include "launcher/ui/launcher_sounds.h"
#include "launcher/ui/support_mail_window.h"
#include "launcher/ui/uninstall_dialog.h"
#include "platform/files.h"
#include "platform/single_instance.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/start_launcher.h"

namespace px {
namespace {

// The prefix of every activity-log line the launcher writes.
constexpr char kLogPrefix[] = "Parolix   - ";
constexpr char kUninstallScript[] = "uninstall.sh";

// Mouse tracking lets MouseMove events reach the window's filter without a pressed button.
QPushButton* MakeButton(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setCursor(Qt::PointingHandCursor);
  b->setMouseTracking(true);
  b->setFixedWidth(100);
  b->setMinimumHeight(30);
  return b;
}

// The memo is also returned through the reference, so the constructor can reach each tab's memo.
QWidget* MakeMemoTab(const char* name, const std::vector<const char*>& lines, bool scrollBar,
                     QPlainTextEdit*& memo) {
  auto* tab = new QWidget;
  tab->setObjectName(name);
  memo = new QPlainTextEdit(tab);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  QStringList text;
  for (const char* l : lines) text << QString::fromUtf8(l);
  memo->setPlainText(text.join('\n'));
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(memo);
  return tab;
}

// The content is reparented into a sunken panel. The labels passed here are created without a
// parent.
QFrame* Bevel(QWidget* content, QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Sunken);
  auto* l = new QHBoxLayout(f);
  l->setContentsMargins(6, 2, 6, 2);
  content->setParent(f);
  l->addWidget(content);
  return f;
}

// A highlighted button is drawn underlined at 10 pt, any other at 8 pt.
void SetButtonFont(QPushButton* b, bool highlighted) {
  QFont f = b->font();
  f.setUnderline(highlighted);
  f.setPointSize(highlighted ? 10 : 8);
  b->setFont(f);
}

}  // namespace

TFrm1PPx::TFrm1PPx(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("Frm1PPx");
  setWindowTitle("Frm1PPx - Parolix 2018 - ");
  setMouseTracking(true);

  BVexamo4 = MakeButton("BVexamo4", "Parolix &4", "Crea la Piazza del Cruciverba.", this);
  BVexamo1 = MakeButton("BVexamo1", "Parolix &1", "Elabora la Piazza del Cruciverba.", this);
  BVexamo2 = MakeButton("BVexamo2", "Parolix &2", "Stampa il Cruciverba.", this);
  BEMail = MakeButton("BEMail", "&Supporto", "Manda una e-mail al Servizio Tecnico.", this);
  BHelp = MakeButton("BHelp", "&Aiuto", "Guarda il video su come creare un cruciverba", this);
  // Each entry pairs a button with the three codes used by ButtonEnter, ButtonMouseMove and
  // ResetLauncherButtons: the tab to show, the code to keep focus for, and the HoverButton value.
  // Every code is between 1 and 5.
  roles_ = {{BVexamo1, 1, 1, 1}, {BVexamo2, 2, 2, 2}, {BVexamo4, 3, 4, 3},
            {BEMail, 4, 3, 5},   {BHelp, 5, 5, 4}};
  for (const auto& r : roles_) {
    // The filter sends each button's FocusIn and MouseMove to eventFilter.
    r.button->installEventFilter(this);
    SetButtonFont(r.button, false);
  }

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // The tabs never take focus, so focus stays on the buttons, whose focus changes choose the
  // visible tab.
  PageControl1->setFocusPolicy(Qt::NoFocus);
  PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
  PageControl1->setUsesScrollButtons(false);
  TSParolix1 = MakeMemoTab("TSParolix1", kDescriptionParolix1, true, MemoParolix1);
  TSParolix2 = MakeMemoTab("TSParolix2", kDescriptionParolix2, false, MemoParolix2);
  TSParolix4 = MakeMemoTab("TSParolix4", kDescriptionParolix4, false, MemoParolix4);
  TSSupporto = MakeMemoTab("TSSupporto", kDescriptionSupporto, false, MemoSupporto);
  TSAiuto = new QWidget;
  TSAiuto->setObjectName("TSAiuto");
  Image1 = new QLabel(TSAiuto);
  Image1->setObjectName("Image1");
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setToolTip("Play video su come creare un cruciverba");
  Image1->setMinimumSize(200, 150);
  Image1->installEventFilter(this);
  auto* aiuto = new QVBoxLayout(TSAiuto);
  aiuto->setContentsMargins(0, 0, 0, 0);
  aiuto->addWidget(Image1);
  PageControl1->addTab(TSParolix1, "Parolix 1");
  PageControl1->addTab(TSParolix2, "Parolix 2");
  PageControl1->addTab(TSParolix4, "Parolix 4");
  PageControl1->addTab(TSSupporto, "Supporto");
  PageControl1->addTab(TSAiuto, "Aiuto");
  for (auto* memo : {MemoParolix1, MemoParolix2, MemoParolix4, MemoSupporto})
    memo->setFocusPolicy(Qt::NoFocus);
  // Room for the longest description line without a horizontal scroll bar.
  const QFontMetrics fm(MemoParolix1->font());
  // The width fits entry 9 of the first description plus a 48 px margin, and the height fits
  // twelve lines.
  PageControl1->setMinimumWidth(fm.horizontalAdvance(QString::fromUtf8(kDescriptionParolix1[9])) + 48);
  PageControl1->setMinimumHeight(fm.lineSpacing() * 12 + 40);

  LblSitoWeb = new TLinkLabel("Sito Web Px", "blue");
  LblSitoWeb->setObjectName("LblSitoWeb");
  LblSitoWeb->setToolTip("Visita il sito Web dell'App Parolix");
  LblEMail = new TLinkLabel("EMail Px", "blue");
  LblEMail->setObjectName("LblEMail");
  LblEMail->setToolTip("Manda una e-mail al Servizio Clienti");
  LblDisinstApp = new TLinkLabel("DISINSTALLA", "red", this);
  LblDisinstApp->setObjectName("LblDisinstApp");
  LblDisinstApp->setToolTip("Disinstalla l'App Parolix dal tuo PC");
  LblAggiornaApp = new TLinkLabel("AGGIORNA Ora!", "red", this);
  LblAggiornaApp->setObjectName("LblAggiornaApp");
  LblAggiornaApp->setToolTip("Scarica e Installa l'ultima versione dell'App Parolix ");
  ImageFacebook = new QLabel(this);
  ImageFacebook->setObjectName("ImageFacebook");
  ImageFacebook->setFixedSize(33, 33);
  ImageFacebook->setAlignment(Qt::AlignCenter);
  ImageFacebook->setToolTip("Seguici su Facebook.");
  ImageFacebook->setCursor(Qt::PointingHandCursor);
  ImageFacebook->setMouseTracking(true);
  ImageFacebook->installEventFilter(this);
  // The drawn logo is shown first. SetFacebookPicture later replaces it with files from the icon
  // folder, if they exist.
  ImageFacebook->setPixmap(QPixmap::fromImage(FacebookLogo(false))
                               .scaled(33, 33, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // Entering any of the four link labels plays the hover sound.
  for (auto* l : {LblSitoWeb, LblEMail, LblDisinstApp, LblAggiornaApp})
    l->onEnter = [this] { EmettiSuono(kHoverSound); };
  LblSitoWeb->onClick = [this] { LblSitoWebClick(); };
  LblEMail->onClick = [this] { LblEMailClick(); };
  LblDisinstApp->onClick = [this] { LblDisinstAppClick(); };
  LblAggiornaApp->onClick = [this] { LblAggiornaAppClick(); };

  auto* notice = new QLabel("Parolix® - Tutti i diritti riservati.");
  auto* phone = new QLabel("Servizio Clienti: recapiti sul Sito Web");
  phone->setToolTip("Chiama il Servizio Clienti");

  auto* top = new QHBoxLayout;
  top->addWidget(Bevel(LblSitoWeb, this), 1);
  top->addWidget(Bevel(LblEMail, this), 1);
  auto* left = new QVBoxLayout;
  left->addWidget(LblDisinstApp);
  for (auto* b : {BVexamo4, BVexamo1, BVexamo2, BEMail, BHelp}) left->addWidget(b);
  left->addWidget(LblAggiornaApp);
  left->addStretch();
  left->addWidget(ImageFacebook);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left);
  middle->addWidget(PageControl1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Bevel(notice, this), 1);
  bottom->addWidget(Bevel(phone, this), 1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(middle, 1);
  all->addLayout(bottom);

  // The keyboard focus order is BHelp, Parolix 4, Parolix 1, Parolix 2, then Support.
  setTabOrder(BHelp, BVexamo4);
  setTabOrder(BVexamo4, BVexamo1);
  setTabOrder(BVexamo1, BVexamo2);
  setTabOrder(BVexamo2, BEMail);

  connect(BVexamo1, &QPushButton::clicked, this, [this] { BVexamo1Click(); });
  connect(BVexamo2, &QPushButton::clicked, this, [this] { BVexamo2Click(); });
  connect(BVexamo4, &QPushButton::clicked, this, [this] { BVexamo4Click(); });
  connect(BEMail, &QPushButton::clicked, this, [this] { BEMailClick(); });
  connect(BHelp, &QPushButton::clicked, this, [this] { BHelpClick(); });

  Sounds = new TLauncherSounds(this);
  // A window of its own, not the launcher's child: the uninstall dialog
  // blocks the launcher alone, and the mail window its survey opens stays
  // usable beside it. It does not keep the launcher running.
  Frm2PPx = new TFrm2PPx;
  Frm2PPx->setAttribute(Qt::WA_QuitOnClose, false);
  Dlg1PPx = new TDlg1PPx(this);
  // Window-modal, so exec() blocks only the launcher.
  Dlg1PPx->setWindowModality(Qt::WindowModal);
  Dlg1PPx->LblSondaggio->onEnter = [this] { EmettiSuono(kHoverSound); };
  Dlg1PPx->onSurvey = [this] { LblSondaggioClick(); };

  // FormCreate runs after every widget exists, because it sets the link captions and asks the mail
  // window for its address.
  FormCreate();
  // The window is fixed at its layout size, but never smaller than 467 x 296.
  setFixedSize(sizeHint().expandedTo(QSize(467, 296)));
  move(248, 144);
  // The still is drawn after the size is fixed, so it matches the label's final size.
  Image1->setPixmap(HelpVideoStill(Image1->size()));
}

// Frm2PPx has no parent, so the window deletes it itself.
TFrm1PPx::~TFrm1PPx() { delete Frm2PPx; }

void TFrm1PPx::FormCreate() {
  // The launcher reads no data: an empty InstallDirDati is told by the
  // program that uses them, not again each time the launcher comes back.
  FD().EmptyDataRootSaid = true;
  InitDataPaths();
  // A missing settings file was reported by the reader: the links keep
  // their design captions.
  if (!FileExistsAnyCase(SettingsFolder() + kSuiteIni)) {
    // The value is thrown away; the call is made only for the reader's report of the missing file.
    ReadIniValue(kSuiteIni, "SitoWebPx");
    return;
  }
  LblSitoWeb->setText(QString::fromStdString(SiteLabel(ReadIniValue(kSuiteIni, "SitoWebPx"))));
  LblEMail->setText(QString::fromStdString(ReadIniValue(kSuiteIni, "EMailPx")));
  // The contact settings are read before the mail window is asked to show its support address.
  ReadContactSettings();
  Frm2PPx->ShowSupportAddress();
}

void TFrm1PPx::FormShow(const std::string& firstArg) {
  BHelp->setFocus();
  // A "/1" argument opens the uninstall dialog as soon as the window is up.
  if (firstArg == "/1") LblDisinstAppClick();
}

void StartLauncherWindow(TFrm1PPx& main, const std::string& firstArg) {
  main.show();
  // Inside the message loop, so that the end the uninstall asks for ends it.
  QTimer::singleShot(0, &main, [&main, firstArg] { main.FormShow(firstArg); });
}

// Asks the running launcher to come forward and beeps. A "/1" start that reaches a running
// launcher is explained only when the runtime folder is known.
void RefuseLaterLauncher(SingleInstance& one, const std::string& firstArg) {
  // Without a folder for the lock, its refusal has said why already.
  const bool another = !SingleInstance::RuntimeFolder().empty();
  one.AskRunningToShow();
  Beep();
  if (another && firstArg == "/1")
    ShowNotice("Parolix è già aperto: la disinstallazione non è stata avviata.\n\r"
               "Fare clic su \"DISINSTALLA\" nel Parolix aperto, oppure\n\r"
               "chiuderlo e avviare di nuovo la disinstallazione.");
}

void TFrm1PPx::UnaSolaIstanza() {
  // A minimized window is restored first, so that raising and activating it make it visible.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  RestoreApplication();
}

// Returns nullptr for any widget that is not a role button, so eventFilter moves on to its other
// cases.
const TFrm1PPx::ButtonRole* TFrm1PPx::RoleOf(QObject* o) const {
  for (const auto& r : roles_)
    if (r.button == o) return &r;
  return nullptr;
}

void TFrm1PPx::ShowLauncherTab(int N) {
  // Only tab N stays visible. An N outside 1..5 hides all five and leaves the current index
  // unchanged. Example: N = 3 shows the "Parolix 4" tab at index 2.
  for (int i = 1; i <= 5; ++i) PageControl1->setTabVisible(i - 1, i == N);
  if (N >= 1 && N <= 5) PageControl1->setCurrentIndex(N - 1);
}

void TFrm1PPx::ResetLauncherButtons(int Keep) {
  for (const auto& r : roles_) SetButtonFont(r.button, false);
  // Focus is cleared from every role button whose code differs from Keep. Because every code is 1
  // to 5, Keep 0 clears it from all of them.
  for (const auto& r : roles_)
    if (r.resetCode != Keep && r.button->hasFocus()) r.button->clearFocus();
}

void TFrm1PPx::ButtonEnter(const ButtonRole& r) {
  ShowLauncherTab(r.tab);
  ResetLauncherButtons(r.resetCode);
  SetButtonFont(r.button, true);
  EmettiSuono(kHoverSound);
}

void TFrm1PPx::ButtonMouseMove(const ButtonRole& r) {
  // Repeated moves over the same button do nothing. The first move gives the button focus, and the
  // FocusIn that follows calls ButtonEnter.
  if (HoverButton == r.hoverCode) return;
  HoverButton = r.hoverCode;
  r.button->setFocus(Qt::MouseFocusReason);
}

void TFrm1PPx::FormMouseMove() {
  // Acts only when a button was hovered: it resets every button, shows the help tab and gives
  // BHelp the focus.
  if (HoverButton == 0) return;
  HoverButton = 0;
  ResetLauncherButtons(0);
  ShowLauncherTab(5);
  BHelp->setFocus(Qt::MouseFocusReason);
}

void TFrm1PPx::mouseMoveEvent(QMouseEvent* e) {
  // Only the window's own surface: moves over controls end up here too.
  if (!childAt(e->position().toPoint())) FormMouseMove();
  QWidget::mouseMoveEvent(e);
}

bool TFrm1PPx::eventFilter(QObject* watched, QEvent* event) {
  if (const ButtonRole* r = RoleOf(watched)) {
    if (event->type() == QEvent::FocusIn) ButtonEnter(*r);
    else if (event->type() == QEvent::MouseMove) ButtonMouseMove(*r);
  } else if (watched == ImageFacebook) {
    switch (event->type()) {
      case QEvent::Enter: EmettiSuono(kHoverSound); break;
      // Sent on every move, but SetFacebookPicture returns at once when the state has not changed.
      // The event is consumed.
      case QEvent::MouseMove: SetFacebookPicture(true); return true;
      case QEvent::Leave: SetFacebookPicture(false); break;
      case QEvent::MouseButtonRelease: ImageFacebookClick(); return true;
      default: break;
    }
  } else if (watched == Image1) {
    if (event->type() == QEvent::MouseButtonRelease) {
      BHelpClick();
      return true;
    }
    // Redraws the still whenever the label changes size.
    if (event->type() == QEvent::Resize) Image1->setPixmap(HelpVideoStill(Image1->size()));
  }
  return QWidget::eventFilter(watched, event);
}

void TFrm1PPx::SetFacebookPicture(bool hot) {
  // facebookState_ changes even when the icon file is missing. The old picture then stays on
  // screen.
  if (facebookState_ == static_cast<int>(hot)) return;
  facebookState_ = hot;
  const QPixmap pm(QString::fromStdString(
      FindFileAnyCase(FD().IconFolder + "Facebook/" + (hot ? kFacebookLogoHotFile : kFacebookLogoFile))));
  if (!pm.isNull())
    ImageFacebook->setPixmap(pm.scaled(33, 33, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrm1PPx::EmettiSuono(const std::string& FileSuono) { Sounds->EmettiSuono(FileSuono); }

void TFrm1PPx::Quit() {
  // An onQuit hook, when set, replaces leaving the event loop. Otherwise the loop ends with code
  // 0, unless the application is already closing.
  if (onQuit) onQuit();
  else if (!QCoreApplication::closingDown()) QCoreApplication::exit(0);
}

bool TFrm1PPx::RunProgramFile(const std::string& fileName) {
  // The launcher stays open when the program does not start.
  if (StartProgramReporting(fileName) != kStartOk) return false;
  Quit();
  return true;
}

void TFrm1PPx::BVexamo1Click() {
  EmettiSuono(kClickSound);
  RunProgramFile("Parolix1");
}

void TFrm1PPx::BVexamo2Click() {
  EmettiSuono(kClickSound);
  RunProgramFile("Parolix2");
}

void TFrm1PPx::BVexamo4Click() {
  EmettiSuono(kClickSound);
  RunProgramFile("Parolix4");
}

void TFrm1PPx::BEMailClick() {
  EmettiSuono(kClickSound);
  Frm2PPx->show();
  Frm2PPx->raise();
  AppendActivityLog(std::string(kLogPrefix) + "Invia e-mail");
}

void TFrm1PPx::BHelpClick() {
  AppendActivityLog(std::string(kLogPrefix) + "VideoClip su Parolix - Inizio");
  EmettiSuono(kClickSound);
  // When the desktop cannot open the video address, a help page with the address is shown instead.
  // The log records a start and an end either way.
  if (!OpenUrl(kHelpVideoUrl)) ShowHelpVideoPage();
  AppendActivityLog(std::string(kLogPrefix) + "VideoClip su Parolix - Fine");
}

void TFrm1PPx::ShowHelpVideoPage() {
  // No program of the desktop plays the video: the help window gives its
  // address and the guides of the programs, which it shows itself.
  QString guides;
  // Guides are listed in the order Parolix 4, 1, 2, and only those whose file exists. Paths are
  // HTML-escaped inside the links.
  for (const auto& [page, name] : {std::pair{"Pxhelp04.html", "Parolix 4"}, std::pair{"Pxhelp01.html", "Parolix 1"},
                                   std::pair{"Pxhelp02.html", "Parolix 2"}}) {
    const QString path = QString::fromStdString(FindFileAnyCase(FD().ProgramFolder + "Help/" + page));
    if (QFileInfo(path).isFile())
      guides += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                    .arg(QUrl::fromLocalFile(path).toString().toHtmlEscaped(), QString::fromUtf8(name));
  }
  const QString url = QString::fromUtf8(kHelpVideoUrl).toHtmlEscaped();
  QString html = QStringLiteral("<h2>Come creare un cruciverba</h2><p>Il video non si può aprire: il desktop "
                                "non ha un programma per questo indirizzo:</p><p><a href=\"%1\">%1</a></p>")
                     .arg(url);
  // The list of guides is added only when at least one was found.
  if (!guides.isEmpty()) html += QStringLiteral("<p>Le guide dei programmi:</p><ul>%1</ul>").arg(guides);
  ShowHelpText(QStringLiteral("Parolix - Aiuto"), html);
}

void TFrm1PPx::LblEMailClick() {
  EmettiSuono(kClickSound);
  Frm2PPx->show();
  Frm2PPx->raise();
  AppendActivityLog(std::string(kLogPrefix) + "Invia e-mail a " + FD().ContactMailAccount);
  if (!FileExistsAnyCase(SettingsFolder() + kSuiteIni)) {
    ReadIniValue(kSuiteIni, "EMailPx");  // reports the missing file
    return;
  }
  // The mail window is shown first, then its "Da" field is filled from EMailPx.
  Frm2PPx->EMailDa->setText(QString::fromStdString(ReadIniValue(kSuiteIni, "EMailPx")));
}

void TFrm1PPx::OpenPage(const std::string& url) {
  // An address that is no web page is not handed to the desktop.
  if (!url.empty()) OpenUrl(url);
}

void TFrm1PPx::LblSitoWebClick() {
  EmettiSuono(kClickSound);
  OpenPage(WebPageUrl(FD().ContactWebSite));
  // The log records the raw setting, not the checked address passed to OpenPage.
  AppendActivityLog(std::string(kLogPrefix) + "Internet Explorer: " + FD().ContactWebSite);
}

void TFrm1PPx::LblAggiornaAppClick() {
  EmettiSuono(kClickSound);
  // UpdatePageUrl returns "" for an address that is not http or https, and OpenPage then opens
  // nothing.
  OpenPage(UpdatePageUrl(FD().ContactWebSite));
  AppendActivityLog(std::string(kLogPrefix) + "Internet Explorer: " + FD().ContactWebSite);
}

void TFrm1PPx::ImageFacebookClick() {
  EmettiSuono(kClickSound);
  OpenPage(kFacebookUrl);
  AppendActivityLog(std::string(kLogPrefix) + "Internet Explorer: Facebook");
}

void TFrm1PPx::LblDisinstAppClick() {
  // Any result other than Rejected goes on to the uninstall.
  if (Dlg1PPx->exec() != QDialog::Rejected) PDisinstallaApp();
}

void TFrm1PPx::LblSondaggioClick() {
  // The survey presets the subject and clears the text. BEMailClick then shows the window and
  // writes the log line.
  Frm2PPx->EMailOggetto->setText("Suggerimenti e Opinioni.");
  Frm2PPx->EMailTesto->clear();
  Frm2PPx->PutTextFirstInTabOrder();
  BEMailClick();
}

void TFrm1PPx::PDisinstallaApp() {
  EmettiSuono(kClickSound);
  if (!FileExistsAnyCase(SettingsFolder() + kSuiteIni)) {
    ReadIniValue(kSuiteIni, "ProductCode");  // reports the missing file
    return;
  }
  const std::string productCode = ReadIniValue(kSuiteIni, "ProductCode");
  // Runs the uninstall script with "/x" and the product code from the settings. The log line is
  // written whether or not the script started, and the launcher quits only when it did.
  const int started = StartProgramReporting(kUninstallScript, {"/x", productCode});
  AppendActivityLog(std::string(kLogPrefix) + "Disinstalla Applicazione");
  if (started == kStartOk) Quit();
}

}  // namespace px
