/*
 * Makes the built-in mask lines, trims lines equally at both ends for a smaller grid, and reads a
 * line as its front cut, "+" count and back cut.
 */
#include "archive_builder/truncation_masks.h"

#include <algorithm>

namespace px {

std::vector<std::string> BuiltInMaskLines() {
  std::vector<std::string> lines;
  for (int k = 1; k <= 35; ++k)
    lines.push_back(std::string(35 - k, '?') + std::string(k, '+') + std::string(35 - k, '?'));
  return lines;
}

std::vector<std::string> FitMaskLines(const std::vector<std::string>& lines, int n) {
  // Example: n = 15 cuts 20 from each end, so built-in line k = 10 (25 "?", 10 "+", 25 "?")
  // becomes 5, 10, 5 and its 20 characters are kept.
  const size_t cut = size_t(std::clamp(35 - n, 0, 35));
  std::vector<std::string> kept;
  for (std::string line : lines) {
    line.erase(line.size() - std::min(cut, line.size()));
    line.erase(0, std::min(cut, line.size()));
    if (int(line.size()) >= n) kept.push_back(line);
  }
  return kept;
}

MaskCounts CountMask(const std::string& line) {
  MaskCounts c;
  const size_t first = line.find('+');
  if (first == std::string::npos) {
    c.before = int(line.size());
    return c;
  }
  const size_t last = line.rfind('+');
  c.before = int(first);
  c.plus = int(std::count(line.begin(), line.end(), '+'));
  c.after = int(line.size() - last - 1);
  return c;
}

}  // namespace px
