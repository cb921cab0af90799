/*
 * Lays out a temporary installed tree and then reads what the programs left in it by file format
 * alone. LayOutSuiteTree copies the tests' default data and writes the settings files, and it must
 * run before any program step. The other functions only read files by path after the steps have
 * written them: grid rows, the words those rows spell, fixed-length archive records, the numbered
 * lines of a definitions file, and PDF text.
 */
#include "suite_tree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <QProcess>

#include "test_support.h"

namespace pxtest {
namespace fs = std::filesystem;

bool LayOutSuiteTree(const std::string& root, std::string& why) {
  const std::string data = TestDataRoot() + "Dati/";
  // These two files stand for the whole default data set; if either is absent, nothing is copied.
  for (const char* f : {"N/D1/PxTabInd.IDX", "C/DB/PxDBDefPar.mdb"}) {
    if (!fs::exists(data + f)) {
      why = "the default data are missing (" + data + f + "): run scripts/test.sh, or lay them out with "
            "scripts/layout-data.sh " + TestDataRoot();
      return false;
    }
  }
  fs::create_directories(root + "EXE");
  fs::create_directories(root + "Schemi");
  fs::copy(data, root + "Dati", fs::copy_options::recursive);
  // Each value ends in "\r\n", the line ending the programs' settings files use.
  WriteFile(root + "EXE/PAROLIX.Ini", "InstallDirDati=" + root + "\r\nEMailPx=\r\nSMTPPx=\r\nSitoWebPx=\r\n");
  for (const char* n : {"1", "2", "4"})
    WriteFile(root + "EXE/PAROLIX" + n + ".Ini", "InitialDir=" + root + "Schemi/\r\nInitialSch=PxSche00.pxs\r\n");
  return true;
}

std::vector<std::string> GridRows(const std::string& path) {
  std::vector<std::string> rows;
  std::string line;
  for (char c : ReadFile(path)) {
    if (c != '\n') {
      line += c;
      continue;
    }
    // A line that is empty or starts with '|' is the grid's footer (for example "||||||||||0"), so
    // reading stops there. Each row keeps only the text before its first '|', and byte 127 becomes
    // '#'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '|') break;
    std::string row = line.substr(0, line.find('|'));
    for (char& ch : row)
      if (ch == char(127)) ch = '#';
    rows.push_back(row);
    line.clear();
  }
  return rows;
}

std::vector<std::string> GridWords(const std::vector<std::string>& rows) {
  std::vector<std::string> words;
  // Runs shorter than two cells are dropped; the row "#+++#++++" gives "+++" and "++++".
  auto take = [&](std::string& w) {
    if (w.size() >= 2) words.push_back(w);
    w.clear();
  };
  for (const auto& row : rows) {
    std::string w;
    for (char c : row) c == '#' ? take(w) : void(w += c);
    take(w);
  }
  // The column count is taken from the first row, so every row is expected to be that long.
  for (size_t c = 0; !rows.empty() && c < rows[0].size(); ++c) {
    std::string w;
    for (const auto& row : rows) row[c] == '#' ? take(w) : void(w += row[c]);
    take(w);
  }
  return words;
}

bool InBaseArchive(const std::string& folder, const std::string& word) {
  char name[32];
  // A 5-letter word is looked up in "FParT051.Dat". Its records are 5 bytes each with no
  // separators, so the word is compared only at offsets 0, 5, 10 and so on.
  std::snprintf(name, sizeof name, "FParT%02zu1.Dat", word.size());
  const std::string bytes = ReadFile(folder + name);
  for (size_t at = 0; at + word.size() <= bytes.size(); at += word.size())
    if (bytes.compare(at, word.size(), word) == 0) return true;
  return false;
}

bool InSomeBaseWord(const std::string& folder, const std::string& word) {
  for (size_t L = word.size(); L <= 35; ++L) {
    char name[32];
    std::snprintf(name, sizeof name, "FParT%02zu1.Dat", L);
    if (!fs::exists(folder + name)) continue;
    const std::string bytes = ReadFile(folder + name);
    for (size_t at = 0; at + L <= bytes.size(); at += L)
      if (bytes.compare(at, L, std::string(L, '@')) != 0 &&
          bytes.substr(at, L).find(word) != std::string::npos)
        return true;
  }
  return false;
}

std::vector<std::vector<std::string>> DefinitionSections(const std::string& path) {
  std::vector<std::vector<std::string>> sections;
  std::istringstream in(ReadFile(path));
  std::string line;
  int last = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line == "ORIZZONTALI:" || line == "VERTICALI:") {
      sections.emplace_back();
      last = 0;
      continue;
    }
    const bool numbered = line.size() > 4 && isdigit((unsigned char)line[0]) &&
                          isdigit((unsigned char)line[1]) && line.compare(2, 2, ". ") == 0;
    // Reading stops at a line before any header, at an unnumbered line, or at a number not above
    // the last. For example, "02." after "03." stops it.
    if (sections.empty() || !numbered || std::stoi(line.substr(0, 2)) <= last) break;
    last = std::stoi(line.substr(0, 2));
    sections.back().push_back(line);
  }
  return sections;
}

std::string PdfText(const std::string& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
  // If pdftotext is absent or does not finish within 30 seconds, the text is empty.
  if (!p.waitForFinished(30000)) return {};
  return p.readAllStandardOutput().toStdString();
}

}  // namespace pxtest
