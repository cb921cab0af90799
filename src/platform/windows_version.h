#pragma once
// The name of the running Windows version, which the grid editor's layout
// compares with "Windows XP ", "Windows Vista ", "Windows 7 ", "Windows 8 "
// and "Windows 10 " to choose its margins. The figures come from QSysInfo;
// on any other system the text names no Windows version.
#include <string>

namespace px {

// What the platform's version query reports.
struct WinVersionRecord {
  int MajorVersion = 0;
  int MinorVersion = 0;
  int BuildNumber = 0;
  int PlatformId = 0;  // 2 for the NT family
  std::string ServicePack;
  int ProductType = 1;  // 1 workstation, 2 domain controller, 3 server
  int SuiteMask = 0;
};

// The record as a program without a compatibility manifest sees it: from
// Windows 8 on the query reports 6.2 and the real build comes from the build
// number. False when the running system is not Windows.
bool QueryWinVersion(WinVersionRecord& rec);
// The real build number of a Windows system; false elsewhere.
bool GetWindowsBuildNumber(WinVersionRecord& rec);

// The text for a given record. queryOk: the version query worked;
// buildNumber: the build that GetWindowsBuildNumber reads, or -1 when it fails.
std::string WinVersionInfoText(const WinVersionRecord& rec, bool queryOk, int buildNumber);

std::string GetWinVersionInfoText();

}  // namespace px
