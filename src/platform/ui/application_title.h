#pragma once
// The application's title ("Parolix1", "(45%)Parolix1"): the text of the
// program's taskbar button on the original platform. On X11 each window shows
// its own title, and Qt appends its application display name to every one
// (" — Parolix1"), cutting short titles such as "Informazione"; so the title
// is kept here and no display name is ever set: every window reads as its
// own caption.
#include <QString>

namespace px {

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace px
