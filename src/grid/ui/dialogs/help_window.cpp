#include "grid/ui/dialogs/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/process.h"
#include "platform/ui/window_placement.h"

namespace px {
namespace {

class TFrmGuida : public QWidget {
 public:
  TFrmGuida() : QWidget(nullptr, Qt::Window) {
    setObjectName("FrmGuida");
    setAttribute(Qt::WA_QuitOnClose, false);
    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    // Pages of the help folder open here; addresses of the web go to the
    // desktop where it can.
    Browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(640, 560);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
  }
  void ShowTitle() {
    const QString t = Browser->documentTitle();
    setWindowTitle(t.isEmpty() ? QStringLiteral("Guida") : t);
  }
  void Present() {
    // Help asked in a modal dialog is read while the dialog stays open: the
    // window belongs to the dialog (a modal window blocks every other) and
    // opens beside it.
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == this) dialog = nullptr;
    // Help asked in another window (F1) opens where it hides least of it;
    // the main bar's help goes where the data windows go.
    QWidget* asker = dialog ? nullptr : QApplication::activeWindow();
    if (asker == this || qobject_cast<QMainWindow*>(asker)) asker = nullptr;
    SetOpenedFor(this, asker);
    create();
    if (QWindow* native = windowHandle())
      native->setTransientParent(dialog ? dialog->windowHandle() : nullptr);
    if (isMinimized()) showNormal();
    if (dialog || asker) PlaceWindow(this);
    show();
    raise();
    activateWindow();
  }
  QTextBrowser* Browser;
};

QPointer<TFrmGuida>& Window() {
  static QPointer<TFrmGuida> w;
  return w;
}

TFrmGuida& MakeWindow() {
  if (!Window()) Window() = new TFrmGuida;
  return *Window();
}

}  // namespace

void ShowHelpUrl(const std::string& url) {
  if (OpenUrl(url)) return;
  const QUrl page(QString::fromStdString(url));
  TFrmGuida& w = MakeWindow();
  if (page.isLocalFile() && QFileInfo(page.toLocalFile()).isFile()) {
    QUrl file = page;
    file.setFragment({});
    // Loaded anew each time: a page that is shown already only moves to the
    // section.
    if (w.Browser->source().adjusted(QUrl::RemoveFragment) != file) w.Browser->setSource(file);
    w.ShowTitle();
    w.Present();
    if (!page.fragment().isEmpty()) w.Browser->scrollToAnchor(page.fragment());
    return;
  }
  w.Browser->setHtml(QStringLiteral("<h2>Guida</h2><p>La pagina non si può aprire: %1</p>")
                         .arg(page.toDisplayString().toHtmlEscaped()));
  w.ShowTitle();
  w.Present();
}

void ShowHelpText(const QString& title, const QString& html) {
  TFrmGuida& w = MakeWindow();
  w.Browser->setHtml(html);
  w.setWindowTitle(title);
  w.Present();
}

QWidget* HelpWindow() { return Window(); }
QTextBrowser* HelpBrowser() { return Window() ? Window()->Browser : nullptr; }

}  // namespace px
