#pragma once
// Qt's own texts (the file and print dialogs, sizes, dates, kinds of file)
// in Italian, as the rest of the suite speaks.
class QCoreApplication;

namespace px {

// Before the application object: Qt takes the language of its dates and
// texts from the environment once, when it starts. Numbers keep the user's
// own format.
void PrepareItalianQtLocale();
// With the application object: Qt's Italian translation, where it is
// installed (else its words stay in English).
void InstallItalianQtTranslation(QCoreApplication& app);

}  // namespace px
