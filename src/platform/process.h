#pragma once
#include <functional>
#include <string>
#include <vector>

namespace px {

// Full path of the running executable (tests may set another).
std::string ExecutablePath();
void SetExecutablePathForTests(const std::string& path);

// Start results, with the values the programs report on.
constexpr int kStartOk = 33;
constexpr int kStartFileNotFound = 2;
constexpr int kStartPathNotFound = 3;
constexpr int kStartBadFormat = 11;

// Starts the program file `fileName` that lies beside the running executable,
// by its full path (never through a search path). Finds it under another case
// too. Returns one of the start results above. The arguments go to the
// program as they are, never through a shell.
int StartProgramBeside(const std::string& fileName, const std::vector<std::string>& args = {});

// Tests replace the real start: the starter gets the full path and returns
// whether the start worked.
using ProgramStarter = std::function<bool(const std::string& fullPath)>;
void SetProgramStarterForTests(ProgramStarter starter);

// Opens a URL or file with the desktop's handler.
bool OpenUrl(const std::string& url);
// Tests replace the desktop's handler (an empty one restores it).
void SetUrlOpenerForTests(std::function<bool(const std::string& url)> opener);

}  // namespace px
