#pragma once
// Why the suite has no temporary folder, for the jobs whose work files go
// there: each folder looked for and what failed on the way to it.
#include <string>
#include <vector>

namespace px {

struct TriedTempFolder {
  std::string folder;  // the folder the suite would have used
  std::string why;     // what failed on the way to it (WayFaultText)
};
// The folder SuiteTempFolder() gives; "" when there is none, tried then
// holding each folder looked for, in order, and why it could not serve.
std::string SuiteTempFolder(std::vector<TriedTempFolder>* tried);
// "" while the suite has a temporary folder; otherwise, in Italian, that the
// work file cannot be written there, each folder tried with what to mend in
// it, and what to do then.
std::string NoSuiteTempFolderText(const std::string& workFile);

}  // namespace px
