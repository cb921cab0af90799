#pragma once
// The file-error message of every program: the Italian text for a run-time
// error of a file, shown after a beep, with the silent abort where asked.
#include <string>
#include <vector>

namespace px {

// Italian file-error message for a run-time error text ("File not found",
// "I/O error 32", ...). Mode 1 adds the hint for a missing truncated-word
// archive. abort 1 ends in the silent abort.
void ShowFileError(const std::string& path, const std::string& errorText, int mode, int abort);
// The message of an engine that reports without a box: the Italian text
// where the error has one, else the error and the path.
std::string FileErrorMessage(const std::string& path, const std::string& errorText);
// The message text alone (no box), for tests and logs.
std::string FileErrorText(const std::string& path, const std::string& errorText, int mode,
                          std::string* clipboardPattern = nullptr);

// "Record 2, 5": records of a group file by their numbers from 1 (as the
// group toolbar counts them); a long list names the first ten and counts
// the rest.
std::string GroupRecordList(const std::vector<int>& records);
// "File non valido" for the records of a group file that hold no grid.
std::string BadGroupRecordsText(const std::string& path, const std::vector<int>& records);
void ShowBadGroupRecords(const std::string& path, const std::vector<int>& records, int abort);

}  // namespace px
