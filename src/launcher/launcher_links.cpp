/*
 * Turns the web-site setting into the link's caption and into addresses the desktop can open.
 * WebPageUrl checks the address with QUrl in strict mode, and UpdatePageUrl builds on its result.
 */
#include "launcher/launcher_links.h"

#include <QUrl>

namespace px {
namespace {

void EraseFirst(std::string& s, const std::string& what) {
  if (auto at = s.find(what); at != std::string::npos) s.erase(at, what.size());
}

}  // namespace

std::string SiteLabel(const std::string& site) {
  std::string s = site;
  EraseFirst(s, "http://");
  EraseFirst(s, "/");
  return s;
}

std::string WebPageUrl(const std::string& site) {
  std::string s = site;
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) return {};
  if (s.find("://") == std::string::npos) s = "http://" + s;
  const QUrl url(QString::fromStdString(s), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) return {};
  return s;
}

std::string UpdatePageUrl(const std::string& site) {
  std::string base = WebPageUrl(site);
  if (base.empty()) return {};
  // Adds a slash only when one is missing, so the page name follows exactly one "/".
  if (base.back() != '/') base += '/';
  return base + kUpdatePage;
}

}  // namespace px
