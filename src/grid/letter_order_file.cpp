#include "grid/letter_order_file.h"

#include <optional>
#include <string>
#include <string_view>

#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/letter_code.h"
#include "platform/files.h"

namespace px {
namespace {

// The order a file holds, or the run-time error text of what is wrong with it:
// missing, short, or no arrangement of the 26 letters.
struct OrderRead {
  std::string path;
  std::string order;
  std::string error;
};

OrderRead ReadLetterOrderFile(const std::string& folder) {
  OrderRead r;
  r.path = FindFileAnyCase(folder + kLetterOrderFile);
  const std::optional<std::string> bytes = ReadWholeFile(r.path);
  if (!bytes) r.error = "File not found";
  else if (bytes->size() < 26) r.error = "Read beyond end of file";
  else if (!IsLetterOrder(std::string_view(*bytes).substr(0, 26))) r.error = "Invalid file format";
  else r.order = bytes->substr(0, 26);
  return r;
}

}  // namespace

void LoadLetterOrder() {
  const OrderRead r = ReadLetterOrderFile(FD().AcrossArchiveFolder);
  if (!r.error.empty()) ShowFileError(r.path, r.error, 0, 1);
  // Decode under the old order, install, encode under the new one: the grid
  // on screen shows the same letters.
  RecodeGridLetters(2);
  InstallLetterOrder(r.order);
  RecodeGridLetters(1);
}

std::string InstallLetterOrderFile(const std::string& folder) {
  const OrderRead r = ReadLetterOrderFile(folder);
  if (r.error.empty()) {
    InstallLetterOrder(r.order);
    return {};
  }
  // The tools speak Italian as the programs' other refusals do: a file too
  // short to hold the 26 letters is empty or not an order file.
  std::string error = r.error;
  if (error == "Read beyond end of file") error = FileSize(r.path) == 0 ? "File empty" : "Invalid file format";
  std::string text = FileErrorMessage(r.path, error);
  for (size_t p; (p = text.find("\n\r")) != std::string::npos;) text.erase(p, 2);
  return text;
}

}  // namespace px
