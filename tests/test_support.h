#pragma once
// Helpers shared by every test executable.
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"

class QDialog;
class QWidget;

namespace pxtest {

// Records every message box and answers it with the next queued answer (or
// OK / the default when none is queued).
struct MessageRecorder {
  MessageRecorder();
  ~MessageRecorder();
  // Answers the boxes again, after a test put a responder of its own.
  void Install();
  std::vector<px::MessageRecord> boxes;
  std::vector<int> answers;  // consumed front to back
  int defaultAnswer = px::mrOk;
  const px::MessageRecord& last() const { return boxes.back(); }
};

// A fresh temporary folder (ending in '/') removed when the object dies.
struct TempDir {
  // parent: a folder on another file system (a memory one where many files
  // are written and the disk is not what a test is about).
  explicit TempDir(const std::string& parent = "/tmp");
  ~TempDir();
  std::string path;
  std::string file(const std::string& name) const { return path + name; }
};

// A full disk while it lives: files of this process cannot grow past the
// given size (the file size limit, with its signal ignored, so that the
// write fails with EFBIG as on a full disk).
struct DiskFullAfter {
  explicit DiskFullAfter(long bytes);
  ~DiskFullAfter();
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

 private:
  long oldLimit_;
  void (*oldSignal_)(int);
};

void WriteFile(const std::string& path, const std::string& bytes);
// A folder of the source tree (e.g. "data/Schemi"), ending in '/'.
std::string SourceFolder(const std::string& folder);
// The tests' own data root with the default data (ending in '/'), laid out
// by scripts/test.sh apart from the user's: a test reads the real data there
// and never writes into it.
std::string TestDataRoot();
// Its default base archives, Dati/N/D1/.
std::string DefaultArchiveFolder();
// Web addresses the code opens go into urls instead of a browser.
void RecordUrls(std::vector<std::string>& urls);
std::string ReadFile(const std::string& path);
// The bytes of a grid-group file of n records, each an empty 3 x 3 grid.
std::string EmptyGridGroup(int n);

// The next modal dialog, when it shows, is handed to act (which accepts or
// rejects it).
void WhenDialogShows(std::function<void(QDialog*)> act);

// Shows a window and saves DIR/NAME_screen.png (the whole screen: frames and
// overlaps show too) and DIR/NAME.png (the window alone), for a look under a
// real display.
void SaveScreenshot(QWidget* w, const char* dir, const char* name);

// Installed by main(): no pauses, boxes answered with their default.
void InstallDefaults();

}  // namespace pxtest
