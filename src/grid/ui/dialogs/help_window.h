#pragma once
// The program's own help window: where the desktop cannot open a help page
// (no web browser, no handler for the address), the page shows here, in
// Qt's text browser, at the section of its help context.
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

namespace px {

// Opens the url with the desktop's handler; when that fails, shows the page
// (a local HTML file, its fragment naming the section) in the help window.
void ShowHelpUrl(const std::string& url);
// The help window with the given HTML text (a page that is no file).
void ShowHelpText(const QString& title, const QString& html);

// The help window, made on first use (tests read it); nullptr before.
QWidget* HelpWindow();
QTextBrowser* HelpBrowser();

}  // namespace px
