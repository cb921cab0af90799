#pragma once
#include <string>
#include <vector>

namespace px {

// Starts the launcher beside the running program and ends this one.
void StartLauncher();

// Starts a program beside the running one (platform/process.h) and shows the
// message of a failed start, in Italian, with the path it looked for. Returns the start result.
int StartProgramReporting(const std::string& fileName, const std::vector<std::string>& args = {});

}  // namespace px
