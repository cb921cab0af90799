/*
 * Builds a Windows version name from Qt's system info. The kernel version string is parsed into
 * three numbers. QueryWinVersion folds every release from 6.2 on down to 6.2.9200, and
 * GetWindowsBuildNumber gives the real build. WinVersionInfoText then turns the record and that
 * build into a name. On a system that is not Windows the record carries PlatformId 3, which the
 * text maps to "Unknown".
 */
#include "platform/windows_version.h"

#include <QString>
#include <QStringList>
#include <QSysInfo>

#include "platform/messages.h"

namespace px {
namespace {

// Kernel version "10.0.19045" as three numbers; missing parts are 0.
void ParseKernelVersion(int& major, int& minor, int& build) {
  // Parts that are not plain numbers read as 0: a Linux kernel "6.5.0-14-generic" gives 6, 5 and
  // 0, because "0-14-generic" fails toInt.
  const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
  major = parts.size() > 0 ? parts[0].toInt() : 0;
  minor = parts.size() > 1 ? parts[1].toInt() : 0;
  build = parts.size() > 2 ? parts[2].toInt() : 0;
}

// Qt reports "winnt" as the kernel type on every Windows system.
bool RunningOnWindows() { return QSysInfo::kernelType() == QLatin1String("winnt"); }

}  // namespace

bool GetWindowsBuildNumber(WinVersionRecord& rec) {
  if (!RunningOnWindows()) return false;
  int major, minor, build;
  ParseKernelVersion(major, minor, build);
  rec.BuildNumber = build;
  return true;
}

bool QueryWinVersion(WinVersionRecord& rec) {
  int major, minor, build;
  ParseKernelVersion(major, minor, build);
  rec = WinVersionRecord();
  if (!RunningOnWindows()) {
    // Not a Windows family: the text names no Windows version.
    rec.PlatformId = 3;
    rec.MajorVersion = major;
    rec.MinorVersion = minor;
    rec.BuildNumber = build;
    return true;
  }
  rec.PlatformId = 2;
  // Any edition whose product name contains "Server" counts as 3, all others as 1; 2 is never set
  // here.
  rec.ProductType =
      QSysInfo::prettyProductName().contains(QLatin1String("Server"), Qt::CaseInsensitive) ? 3 : 1;
  // Kernel 10.0.19045 is at or past 6.2, so the record becomes 6.2.9200, and the real build has to
  // come through buildNumber.
  if (major > 6 || (major == 6 && minor >= 2)) {
    // Without a manifest the query stops at Windows 8.
    rec.MajorVersion = 6;
    rec.MinorVersion = 2;
    rec.BuildNumber = 9200;
  } else {
    rec.MajorVersion = major;
    rec.MinorVersion = minor;
    rec.BuildNumber = build;
  }
  return true;
}

std::string WinVersionInfoText(const WinVersionRecord& given, bool queryOk, int buildNumber) {
  std::string text = "Error SO";
  if (!queryOk) return text;
  WinVersionRecord rec = given;
  // The real build replaces the clamped 9200 in the "Versione" text; with -1 the record's own
  // build stays.
  if (buildNumber >= 0) rec.BuildNumber = buildNumber;
  text = Format("Versione %d.%d.%d", rec.MajorVersion, rec.MinorVersion, rec.BuildNumber);
  // The second character of the service pack text, or '\0' when it is shorter, picks the 95 and 98
  // sub-releases.
  const char sp1 = rec.ServicePack.size() > 1 ? rec.ServicePack[1] : '\0';
  switch (rec.PlatformId) {
    case 0:
      return "Microsoft Win32s";
    case 1:
      if (rec.MajorVersion == 4 && rec.MinorVersion == 0) {
        text = "Windows 95 ";
        if (sp1 == 'C') text += "OSR2";
      } else if (rec.MajorVersion == 4 && rec.MinorVersion == 10) {
        text = "Windows 98 ";
        if (sp1 == 'A') text += "SE";
      } else if (rec.MajorVersion == 4 && rec.MinorVersion == 90) {
        text = "Windows Me";
      }
      return text;
    case 2:
      break;
    default:
      // A non-Windows record (PlatformId 3) ends here.
      return "Unknown";
  }
  if (rec.MajorVersion <= 4) text = "Windows NT ";
  if (rec.MajorVersion == 5 && rec.MinorVersion == 0) text = "Windows 2000 ";
  if (rec.MajorVersion == 5 && rec.MinorVersion == 1) text = "Windows XP ";
  // Only the clamped 6.2 record is resolved by build. For Windows 10 build 19045, the query gives
  // 6.2.9200 and b is 19045, which falls in 9841..44586, so the text is "Windows 10 ". Without a
  // build number the text stays "Versione 6.2.9200".
  if (rec.MajorVersion == 6 && rec.MinorVersion == 2 && buildNumber >= 0) {
    const int b = buildNumber;
    const bool workstation = rec.ProductType == 1;
    const bool server = rec.ProductType == 2 || rec.ProductType == 3;
    if (b == 9200) {
      if (workstation) text = "Windows 8 ";
      else if (server) text = "Windows 2012 ";
    } else if (b == 9600) {
      if (workstation) text = "Windows 8.1 ";
      else if (server) text = "Windows 2012 R2 ";
    } else if (b >= 9841 && b <= 44586) {
      text = "Windows 10 ";
    } else {
      // A build outside the known values, such as 50000, keeps its number in the name.
      text = "Windows Ver.: " + std::to_string(b);
    }
  }
  if (rec.MajorVersion == 6) {
    if (rec.MinorVersion == 0) text = "Windows Vista ";
    else if (rec.MinorVersion == 1) text = "Windows 7 ";
    else if (rec.MinorVersion == 3) text = "Windows 8.1 ";
  }
  // No caller reads an edition name after the version: none is added.
  return text;
}

std::string GetWinVersionInfoText() {
  WinVersionRecord rec;
  const bool ok = QueryWinVersion(rec);
  WinVersionRecord build = rec;
  // A copy takes the build query, so rec keeps the clamped figures; -1 tells the text function
  // there is no real build.
  const int buildNumber = GetWindowsBuildNumber(build) ? build.BuildNumber : -1;
  return WinVersionInfoText(rec, ok, buildNumber);
}

}  // namespace px
