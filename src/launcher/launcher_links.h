#pragma once
// What the launcher's links open and how it shows them: the maker's pages,
// the help video, and the caption of the web-site link.
#include <string>

namespace px {

inline constexpr char kHelpVideoUrl[] = "https://www.parolix.it/video/come_creare_un_cruciverba.mp4";
inline constexpr char kFacebookUrl[] = "https://www.facebook.com/parolix";
inline constexpr char kUpdatePage[] = "pag_parolix_app_download.htm";

// The caption of the web-site link: the value without its first "http://",
// then without its first "/".
std::string SiteLabel(const std::string& site);

// The address the browser gets for a page of the web site: the value as
// written; one without a scheme is taken as an http address. Anything but
// an http or https address gives "" (the desktop would run it, not browse it).
std::string WebPageUrl(const std::string& site);
// The update page of the web site ("" as above).
std::string UpdatePageUrl(const std::string& site);

}  // namespace px
