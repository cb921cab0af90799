#pragma once
// The rules a record's definition lines follow when the definitions window
// writes them: typed punctuation straightened on the last line, and the lines
// tidied (no empty lines, one leading blank dropped, sorted without regard to
// letter case, each line once) whenever the record is written.
#include <string>
#include <vector>

namespace px {

inline constexpr int kMaxDefinitionLines = 255;

struct TidyResult {
  std::vector<std::string> lines;
  int repeatsRemoved = 0;  // each one beeps in the window
  bool refused = false;    // more lines than a record holds: not written
};

// Tidies lines (UTF-8). A record whose only line is the placeholder, and an
// empty record, come back unchanged.
TidyResult TidyDefinitionLines(const std::vector<std::string>& lines);

// The last line's typographic signs made plain: curly double quotes and
// guillemets become '"', curly single quotes '\'', capital E grave capital E
// acute, the first ellipsis sign "...", every em dash "...", and every not
// sign is dropped.
std::string CleanUpTypedLine(const std::string& line);

}  // namespace px
