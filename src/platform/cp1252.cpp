/*
 * Converts text between Windows-1252 bytes and UTF-8. Bytes below 0x80, and from 0xA0 up, keep
 * their value as the code point. Bytes 0x80..0x9F go through kHigh, and those with a zero entry
 * keep their own value. That lets Utf8ToCp1252 write them back unchanged. Utf8ToCp1252 decodes one
 * sequence at a time and searches kHigh for code points outside the direct ranges, writing '?'
 * when none matches.
 */
#include "platform/cp1252.h"

#include <cstdint>

namespace px {
namespace {
// Code points of bytes 0x80..0x9F; 0 where the byte is undefined.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Example: code point 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a lower bound: every byte from 0x80 up becomes two or three UTF-8 bytes.
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    char32_t cp = b;
    if (b >= 0x80 && b <= 0x9F) cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : b;
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char b = s[i];
    char32_t cp;
    size_t n;
    // The length checks send a lead byte whose sequence would run past the end to the last branch,
    // which copies it as a raw byte.
    if (b < 0x80) { cp = b; n = 1; }
    else if ((b & 0xE0) == 0xC0 && i + 1 < s.size()) { cp = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F); n = 2; }
    else if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) { cp = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); n = 3; }
    else if ((b & 0xF8) == 0xF0 && i + 3 < s.size()) { cp = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F); n = 4; }
    else { out += char(b); ++i; continue; }  // not UTF-8: keep the byte
    i += n;
    // These are the ranges where code point and byte are equal.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += char(cp); continue; }
    char r = '?';
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp) { r = char(0x80 + k); break; }
    // Code points 0x80..0x9F come from undefined bytes passed through by Cp1252ToUtf8, so they go
    // back as that same byte.
    if (cp >= 0x80 && cp <= 0x9F) r = char(cp);
    out += r;
  }
  return out;
}

}  // namespace px
