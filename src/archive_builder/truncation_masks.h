#pragma once
// The mask lines of the truncated-word archives: a run of "?", a run of "+"
// and a run of "?"; the "+" count is the length of the truncated words, the
// "?" before and after the letters cut in front and behind.
#include <string>
#include <vector>

namespace px {

inline constexpr char kTruncationMaskFile[] = "PxMaskIn.txt";

// The built-in list: line k (1..35) is 35 - k "?", k "+", 35 - k "?".
std::vector<std::string> BuiltInMaskLines();
// The lines fitted to a grid of at most n cells a side: each line loses
// 35 - n characters at its end and at its front and is kept when at least n
// remain.
std::vector<std::string> FitMaskLines(const std::vector<std::string>& lines, int n);

struct MaskCounts {
  int before = 0;  // characters before the first "+"
  int plus = 0;    // "+" characters
  int after = 0;   // characters after the last "+"
};
MaskCounts CountMask(const std::string& line);

}  // namespace px
