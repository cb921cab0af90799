#pragma once
// The default archives: a word list folded to A..Z, written as base archives
// of every length and sort position with their tables and the small files
// the programs read at start-up. The set-up tool pxmkarchives and the tests'
// fixtures use it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// One entry of a UTF-8 word list in capitals with accents folded ("perché"
// gives "PERCHE"); nullopt when it holds anything else than letters (an
// apostrophe, a hyphen, a digit, a letter outside Latin-1) or is longer than
// 35 letters.
std::optional<std::string> FoldWordListEntry(std::string_view utf8);

// The distinct folded words of a UTF-8 list, one entry per line, in the
// order first met. Throws EInOutError "File not found" when it cannot be read.
std::vector<std::string> ReadWordList(const std::string& path);

struct DefaultArchiveFolders {
  std::string archiveFolder;    // Dati/N/<code>/: base archives and their tables
  std::string perGridFolder;    // Dati/C/DS/
  std::string truncatedFolder;  // Dati/N/G<code>/, or empty for none
  std::string archiveCode = "D1";
};

struct DefaultArchiveSummary {
  int64_t words = 0;      // distinct words of 3 letters or more in the archives
  int archiveFiles = 0;   // base archive files written
};

// Writes, with the letter order in force (GS()), into archiveFolder: the
// sentinel words "PxTappoF.TXT", the letter order "PxOrdLetIt.Dat", the
// base archives "FParT" LL p ".Dat" of lengths 1..35 at their sort positions
// (lengths 1 and 2 every letter and every pair, at position 1 only; longer
// lengths the words given, displayed letters, duplicates dropped), the
// tables "PxTabIPM.Dat", "PxTabNLP.DAT" and, last, "PxTabInd.IDX" made by
// scanning the archives written, and clear length flags "PxVetFFO.Dat" and
// "PxVetFFM.Dat". Into perGridFolder: "PxPosSortMax.Txt", "PxDirArc.Txt",
// "PxTappoF.TXT", "PxOrdLetIt.Dat" and "PxVetFFO.Dat". Into truncatedFolder
// (when given): its sub-folders, "PxVetFFO.Dat", "PxTappoF.TXT" and
// "PxOrdLetIt.Dat". Folders are made when missing. Throws EInOutError on a
// file that cannot be written and EMyException on an archive that does not
// come out sorted or a count that does not fit its table.
DefaultArchiveSummary BuildDefaultArchives(const std::vector<std::string>& words,
                                           const DefaultArchiveFolders& folders);

}  // namespace px
