// Makes the default word archives of a data root from a UTF-8 word list:
//   pxmkarchives WORDLIST ARCHIVEFOLDER PERGRIDFOLDER [TRUNCATEDFOLDER]
// for instance Debian's /usr/share/dict/italian into Dati/N/D1/, Dati/C/DS/
// and Dati/N/G1/ of the data root. The letter order is the built-in one.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "archive_query/default_archives.h"
#include "grid/file_errors.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace {
std::string Folder(std::string f) {
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}
// A message of the tool on a line of its own (the programs' "\n\r" as
// blanks).
void Said(std::string text) {
  for (size_t at; (at = text.find("\n\r")) != std::string::npos;) text.replace(at, 2, " ");
  for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  std::fprintf(stderr, "%s\n", text.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr,
                 "usage: %s WORDLIST ARCHIVEFOLDER PERGRIDFOLDER [TRUNCATEDFOLDER]\n", argv[0]);
    return 2;
  }
  // No window here: a message the library would show goes to stderr.
  px::SetMessageResponder([](const px::MessageRecord& m) {
    std::fprintf(stderr, "%s: %s\n", m.title.c_str(), m.text.c_str());
    return px::mrOk;
  });
  try {
    px::ResetGridState();
    px::InstallLetterOrder(px::kBuiltInLetterOrder);
    auto words = px::ReadWordList(argv[1]);
    px::DefaultArchiveFolders folders;
    folders.archiveFolder = Folder(argv[2]);
    folders.perGridFolder = Folder(argv[3]);
    if (argc == 5) folders.truncatedFolder = Folder(argv[4]);
    auto summary = px::BuildDefaultArchives(words, folders);
    // The archives cover every length to 35; the message names the lengths
    // the list really holds.
    size_t longest = 0;
    for (const auto& w : words) longest = std::max(longest, w.size());
    std::printf("%lld words of 3 to %zu letters, %d archive files in %s\n",
                static_cast<long long>(summary.words), longest, summary.archiveFiles,
                folders.archiveFolder.c_str());
    return 0;
  } catch (const px::EInOutError& e) {
    std::string text = px::FileErrorMessage(e.path, e.text);
    if (e.text.rfind("Disk write error", 0) == 0)
      text += "\n\rIl disco della cartella " + px::FolderOf(e.path) + " è pieno: liberare spazio sul disco.";
    Said(text);
  } catch (const std::exception& e) {
    Said(e.what());
  }
  // The archives written so far are half new: the folder lacks its mark
  // (PxTabInd.IDX), and every program says so until this runs again.
  if (argc >= 3)
    Said("Archivi base non completi in " + Folder(argv[2]) + ": eseguire di nuovo pxmkarchives.");
  return 1;
}
