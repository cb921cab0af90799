#include "grid/letter_order_file.h"

#include <string>
#include <string_view>

#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/letter_code.h"
#include "platform/files.h"

namespace px {

void LoadLetterOrder() {
  std::string path = FD().AcrossArchiveFolder + kLetterOrderFile;
  auto bytes = ReadWholeFile(path);
  if (!bytes) ShowFileError(path, "File not found", 0, 1);
  if (bytes->size() < 26) ShowFileError(path, "Read beyond end of file", 0, 1);
  // Decode under the old order, install, encode under the new one: the grid
  // on screen shows the same letters. A rejected file changes nothing.
  RecodeGridLetters(2);
  bool ok = InstallLetterOrder(std::string_view(*bytes).substr(0, 26));
  RecodeGridLetters(1);
  if (!ok) ShowFileError(path, "Invalid file format", 0, 1);
}

}  // namespace px
