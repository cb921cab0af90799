#pragma once
// The launcher's pictures, drawn rather than shipped: the social-page logo
// (plain and highlighted, also written to "Icone/Facebook/" at set-up) and
// the still of the help video.
#include <QImage>
#include <QPixmap>

namespace px {

inline constexpr char kFacebookLogoFile[] = "facebook-logo.png";
inline constexpr char kFacebookLogoHotFile[] = "facebook-logo2.png";

QImage FacebookLogo(bool highlighted);
QPixmap HelpVideoStill(QSize size);

}  // namespace px
