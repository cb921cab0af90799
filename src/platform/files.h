#pragma once
// File helpers shared by every subsystem. Paths are '/'-separated; folders end
// in '/'. Text files are Windows-1252 bytes with CR LF line ends; these helpers
// move bytes and leave code-page conversion to the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace px {

// The path itself when it exists; otherwise the same path with its last
// component matched without regard to case (files copied from Windows);
// otherwise the path unchanged.
std::string FindFileAnyCase(const std::string& path);

bool FileExists(const std::string& path);
// A regular file under this name or under another case of its last component.
bool FileExistsAnyCase(const std::string& path);
bool DirExists(const std::string& path);
// Size in bytes, or -1 when missing.
int64_t FileSize(const std::string& path);

// Whole file, or nullopt (errno telling why) when it cannot be read. Finds the
// file under another case.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes beside the target and renames over it when complete, so a failure
// leaves the old file whole. Returns false on failure, with errno telling why.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// The run-time error text of an errno value, as the shared file-error message
// translates it: "File not found", "I/O error 32" (in use), "Invalid filename"
// (cannot be opened for any other reason).
std::string IoErrorText(int err);

// Lines of a text file; accepts CR LF and LF (a lone CR is kept in the line).
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// Writes the lines each ended by CR LF, atomically.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// Splits text into lines as ReadTextLines does.
std::vector<std::string> SplitLines(const std::string& text);

bool MakeDirs(const std::string& folder);

// The folder of a path (ending in '/', "" when none) and its last component.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace px
