#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace px {

// Unwinds a job to the message loop without a further message; the
// application's notify() swallows it.
struct SilentAbort : std::exception {
  const char* what() const noexcept override { return "silent abort"; }
};

// Seek and table errors in archive files: reaches the default error box.
struct EMyException : std::exception {
  explicit EMyException(std::string_view msg) : text(msg) {}
  const char* what() const noexcept override { return text.c_str(); }
  std::string text;
};

// Platform run-time input/output error. `text` is the run-time error text the
// shared file-error message translates ("File not found", "I/O error 32", ...).
struct EInOutError : std::exception {
  EInOutError(std::string_view errText, std::string_view p) : text(errText), path(p) {}
  const char* what() const noexcept override { return text.c_str(); }
  std::string text;
  std::string path;
};

}  // namespace px
