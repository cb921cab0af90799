// The captions and addresses of the launcher's links, and the lines of a mail text.
#include <gtest/gtest.h>

#include "launcher/launcher_links.h"
#include "launcher/support_mail.h"

namespace {

TEST(LauncherLinks, SiteCaptionAndAddresses) {
  struct Case {
    const char* site;
    const char* label;
    const char* page;
    const char* update;
  } cases[] = {
      {"http://www.parolix.it/", "www.parolix.it", "http://www.parolix.it/",
       "http://www.parolix.it/pag_parolix_app_download.htm"},
      // Without "http://" only the first "/" goes from the caption.
      {"www.parolix.it/a/", "www.parolix.ita/", "http://www.parolix.it/a/",
       "http://www.parolix.it/a/pag_parolix_app_download.htm"},
      {"https://parolix.it", "https:/parolix.it", "https://parolix.it",
       "https://parolix.it/pag_parolix_app_download.htm"},
      {"", "", "", ""},
      // Only web pages go to the desktop's handler.
      {"file:///usr/bin/xterm", "file://usr/bin/xterm", "", ""},
      {"javascript:alert(1)", "javascript:alert(1)", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    EXPECT_EQ(px::SiteLabel(c.site), c.label);
    EXPECT_EQ(px::WebPageUrl(c.site), c.page);
    EXPECT_EQ(px::UpdatePageUrl(c.site), c.update);
  }
}

TEST(SupportMailText, LinesAsTheMemoHoldsThem) {
  using V = std::vector<std::string>;
  EXPECT_EQ(px::TextLines(""), V{});
  EXPECT_EQ(px::TextLines("\n"), V{""});
  EXPECT_EQ(px::TextLines("uno"), V{"uno"});
  EXPECT_EQ(px::TextLines("uno\n"), V{"uno"});
  EXPECT_EQ(px::TextLines("uno\r\n\ndue"), (V{"uno", "", "due"}));
}

}  // namespace
