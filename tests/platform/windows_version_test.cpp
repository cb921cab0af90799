// The Windows version text that the grid layout compares.
#include <gtest/gtest.h>

#include "platform/windows_version.h"

namespace {

// Builds a record whose build number is always 1; product type defaults to 1 and the service pack
// to empty, so each case names only what it varies.
px::WinVersionRecord Rec(int platform, int major, int minor, int type = 1, std::string sp = {}) {
  px::WinVersionRecord r;
  r.PlatformId = platform;
  r.MajorVersion = major;
  r.MinorVersion = minor;
  r.BuildNumber = 1;
  r.ProductType = type;
  r.ServicePack = std::move(sp);
  return r;
}

TEST(WindowsVersion, TextForEachVersion) {
  struct Case {
    px::WinVersionRecord rec;
    // With queryOk false the text is "Error SO", even for a record and build that otherwise give
    // "Windows 10 ".
    bool queryOk;
    // Passed apart from the record; with -1, Rec(2, 6, 2) gives "Versione 6.2.1", which is the
    // record's major, minor and build number of 1.
    int build;
    std::string text;
  } cases[] = {
      {Rec(2, 6, 2), true, 19045, "Windows 10 "},
      {Rec(2, 6, 2), true, 22631, "Windows 10 "},
      {Rec(2, 6, 2), true, 8000, "Windows Ver.: 8000"},
      {Rec(2, 6, 2, 2), true, 9200, "Windows 2012 "},
      {Rec(2, 6, 2, 1), true, 9200, "Windows 8 "},
      {Rec(2, 6, 2, 3), true, 9600, "Windows 2012 R2 "},
      {Rec(2, 6, 2, 1), true, 9600, "Windows 8.1 "},
      {Rec(2, 6, 3), true, 9600, "Windows 8.1 "},
      {Rec(2, 6, 1), true, 7601, "Windows 7 "},
      {Rec(2, 6, 0), true, 6002, "Windows Vista "},
      {Rec(2, 5, 1), true, 2600, "Windows XP "},
      {Rec(2, 5, 0), true, 2195, "Windows 2000 "},
      {Rec(2, 4, 0), true, 1381, "Windows NT "},
      {Rec(2, 6, 2), true, -1, "Versione 6.2.1"},
      {Rec(1, 4, 0, 1, " C"), true, -1, "Windows 95 OSR2"},
      {Rec(1, 4, 10, 1, " A"), true, -1, "Windows 98 SE"},
      {Rec(1, 4, 90), true, -1, "Windows Me"},
      {Rec(0, 3, 1), true, -1, "Microsoft Win32s"},
      {Rec(3, 6, 1), true, -1, "Unknown"},
      {Rec(2, 6, 2), false, 19045, "Error SO"},
  };
  for (const auto& c : cases) {
    // Labels a failure with the case's expected text.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(px::WinVersionInfoText(c.rec, c.queryOk, c.build), c.text);
  }
}

TEST(WindowsVersion, ThisSystemNamesNoWindowsVersionUnlessItIsOne) {
  std::string text = px::GetWinVersionInfoText();
#ifndef _WIN32
  // Off Windows the live query gives "Unknown".
  EXPECT_EQ(text, "Unknown");
#else
  // rfind from position 0 matches only at the start, so only the "Windows" prefix is checked, not
  // text that varies by machine.
  EXPECT_EQ(text.rfind("Windows", 0), 0u);
#endif
}

}  // namespace
