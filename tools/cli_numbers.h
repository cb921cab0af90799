#pragma once
// The numbers of the command-line tools' options: a whole number or a
// number of seconds, read whole and within its range. Anything else (a
// sign where none fits, trailing characters, a value out of range) is a
// bad option, so that a typo never runs with a value nobody asked for.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pxtools {

inline bool ParseWhole(const char* text, long long lo, long long hi, long long& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

template <class T>
bool ParseWhole(const char* text, long long lo, long long hi, T& out) {
  long long v = 0;
  if (!ParseWhole(text, lo, hi, v)) return false;
  out = T(v);
  return true;
}

inline bool ParseUnsigned(const char* text, uint64_t& out) {
  if (!text || *text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Seconds: a finite number above 0.
inline bool ParseSeconds(const char* text, double& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

}  // namespace pxtools
