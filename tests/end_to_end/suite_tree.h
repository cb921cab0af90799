#pragma once
// The end-to-end test's installed tree and its independent checker: reads
// grid files, base archives and definitions files by their formats alone,
// without the suite's readers.
#include <set>
#include <string>
#include <vector>

namespace pxtest {

// The 9 x 9 grid the test draws: '#' a black cell.
inline const std::vector<std::string> kDrawnGrid = {
    "###+++++#", "#+++#++++", "#+#++++++", "#+#+##+#+", "##+++++##",
    "+#+##+#+#", "++++++#+#", "++++#+++#", "#+++++###",
};

// Lays out the installed tree in `root` (ending in '/'): EXE/ with the
// settings files, an empty Schemi/, and the data root Dati/ with the
// default archives and definitions of the tests' own data root. False,
// with why, when the default data are missing.
bool LayOutSuiteTree(const std::string& root, std::string& why);

// The rows of a grid text file: each cell a letter, '+' or '#'.
std::vector<std::string> GridRows(const std::string& path);

// The across and down words of two letters or more.
std::vector<std::string> GridWords(const std::vector<std::string>& rows);

// Whether `word` is a record of the base archive of its length (sort
// position 1) in the archive folder.
bool InBaseArchive(const std::string& folder, const std::string& word);

// Whether `word` stands in some word of the base archives (sort position
// 1) of its length or longer.
bool InSomeBaseWord(const std::string& folder, const std::string& word);

// The numbered lines of a definitions file, per section ("ORIZZONTALI:",
// then "VERTICALI:"): each line "NN. text", numbers rising. A line that is
// not so ends the reading with what was read before it.
std::vector<std::vector<std::string>> DefinitionSections(const std::string& path);

// The text of a PDF file (poppler's pdftotext).
std::string PdfText(const std::string& path);

}  // namespace pxtest
