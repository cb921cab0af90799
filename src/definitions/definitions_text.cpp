/*
 * Turns a grid's definitions file into running text for the page. Preparation walks the entries in
 * order: Choose fills each missing definition at random from the table and checks the others, the
 * entry is tidied and ended with " -", and its words go through Set, Put and Flush into lines
 * narrower than the column, with the entries on each line kept beside it. DefinitionsLeftOutText
 * and DefinitionMismatchText word the outcome. PrepareDefinitionsTextFile runs the preparation on
 * files, and LocateGridDefinitions picks which definitions file a grid reads.
 */
#include "definitions/definitions_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "definitions/definitions_database.h"
#include "definitions/grid_definitions.h"
#include "definitions/italian_syllables.h"
#include "definitions/program2_state.h"
#include "grid/file_errors.h"
#include "grid/grid_text_file.h"
#include "grid/saved_definitions.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

namespace {

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Blanks are dropped and ASCII letters upper-cased, so a definition matches the table's one
// however it was spaced or cased.
std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

class Preparation {
 public:
  explicit Preparation(const DefinitionsTextJob& job) : job_(job), random_(job.seed) {}

  DefinitionsTextResult Run() {
    auto& entries = *job_.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      std::string line = entries[i];
      bool header = StartsWith(line, "ORIZZONTALI:") || StartsWith(line, "VERTICALI:");
      const auto parsed = header ? std::nullopt : ParseDefinitionEntry(line);
      const bool entry = parsed.has_value();
      // Headers are never parsed as entries; they and any other line that is no entry get number
      // 0, so Put lists no entry for their text.
      current_ = entry ? DefinitionRef{parsed->number, down_} : DefinitionRef{};
      if (entry) Choose(line);
      // The walk stops before the failing entry is tidied, so it and every later entry stay in
      // entries as they were read.
      if (res_.mismatch || res_.readError) break;
      // Tidy keeps one blank of each run and drops trailing ones; an empty or all-blank line gives
      // no text and is not written back.
      std::string tidy = Tidy(line);
      if (tidy.empty()) continue;
      tidy += " -";
      bool first = true;
      for (const auto& w : Split(tidy)) {
        // The down header flushes the across text, then adds an empty line, with an empty entry
        // list so that lineEntries stays beside lines.
        if (w == "VERTICALI:") {
          down_ = true;
          Flush();
          res_.lines.push_back({});
          res_.lineEntries.push_back({});
        }
        Set(w, entry && first && w.back() == '.');
        first = false;
      }
      // The tidied entry, without the " -" added for setting, replaces the one read.
      entries[i] = tidy.substr(0, tidy.size() - 2);
    }
    out_ += number_;
    Flush();
    return std::move(res_);
  }

 private:
  static std::string Tidy(std::string line) {
    std::string out;
    for (char c : line)
      if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  static std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    for (char c : s) {
      if (c == ' ') {
        if (!w.empty()) words.push_back(w);
        w.clear();
      } else {
        w += c;
      }
    }
    if (!w.empty()) words.push_back(w);
    return words;
  }

  void Choose(std::string& line) {
    // The number, its "." and a blank stay; the definition follows.
    const DefinitionEntry entry = *ParseDefinitionEntry(line);
    const size_t start = entry.dot + 1;
    std::string definition = line.substr(start);
    // A new record's placeholder is no definition: the entry still misses one.
    if (IsDefinitionPlaceholder(definition)) {
      line = line.substr(0, start) + " " + kMissingDefinition;
      definition = line.substr(start);
    }
    if (!job_.wordsOf || !job_.db) return;
    // For each grid word under the number: with no record or no definition line, the entry becomes
    // the missing marker, then " di " and the word. A missing definition is drawn uniformly from
    // the record's lines with random_, so one seed gives the same draws. Any other definition must
    // equal one of them once squeezed, or the mismatch is recorded.
    for (const auto& ew : job_.wordsOf(entry.number, down_)) {
      bool failed = false;
      auto record = job_.db->Find(ew.word, &failed);
      if (failed) {
        res_.readError = true;
        res_.readErrorWord = ew.word;
        return;
      }
      // head keeps the number, its dot and the one character after them, the blank.
      std::string head = line.substr(0, std::min(start + 1, line.size()));
      // A record without a definition line (empty, or a new record's
      // placeholder) is as no record at all.
      const auto defs = record ? RecordDefinitions(record->DefPar) : std::vector<std::string>();
      if (defs.empty()) {
        line = head + kMissingDefinition + " di " + ew.word;
        definition = line.substr(start);
        continue;
      }
      if (StartsWith(definition.substr(std::min<size_t>(1, definition.size())), kMissingDefinition)) {
        std::uniform_int_distribution<size_t> pick(0, defs.size() - 1);
        line = head + defs[pick(random_)];
        definition = line.substr(start);
        continue;
      }
      bool matches = false;
      for (const auto& d : defs) matches = matches || Squeezed(d) == Squeezed(definition);
      if (!matches) {
        res_.mismatch = true;
        res_.mismatchWord = ew;
        res_.mismatchDefinition = definition.substr(definition.rfind(' ', 0) == 0 ? 1 : 0);
        return;
      }
    }
  }

  double Width(const std::string& s) const { return job_.width(s); }

  // A number is set with the word after it, so that it never ends a line.
  void Set(std::string w, bool number) {
    // One leading zero is dropped ("07." gives "7.", while "7." stays). The number then waits in
    // number_ and is joined to the next word with no blank, so the two are set as one.
    if (number) {
      if (w.size() > 2 && w[0] == '0') w.erase(0, 1);
      number_ += w;
      return;
    }
    w = number_ + w;
    number_.clear();
    // A word that fits whole is set with a blank after it; the width is checked without that
    // blank.
    if (Width(out_ + w) < job_.columnWidth) {
      Put(w + " ");
      return;
    }
    std::vector<std::string> syllables;
    std::string s;
    for (char c : w == "-" ? w : DivideItalianWord(w)) {
      if (c == '_') {
        syllables.push_back(s);
        s.clear();
      } else {
        s += c;
      }
    }
    syllables.push_back(s);
    // Otherwise the word goes out syllable by syllable, with "_" reserving room for a hyphen. For
    // "ca_sa", where "sa_" no longer fits, "ca-" ends the line and "sa" opens the next. When even
    // the first syllable does not fit, the line is flushed with no hyphen.
    for (size_t k = 0; k < syllables.size(); ++k) {
      if (Width(out_ + syllables[k] + "_") >= job_.columnWidth) {
        if (k > 0) Put("-");
        Flush();
      }
      Put(syllables[k]);
    }
    Put(" ");
  }

  // Text of the current entry (or of a header) onto the line being set.
  void Put(const std::string& text) {
    out_ += text;
    // An entry is listed once per line however many pieces of it the line holds, and headers are
    // never listed.
    if (current_.number > 0 && (entries_.empty() || !(entries_.back() == current_)))
      entries_.push_back(current_);
  }

  void Flush() {
    // Only lines with text are kept, each with its entry list, so lines and lineEntries keep the
    // same length.
    if (!out_.empty()) {
      res_.lines.push_back(out_);
      res_.lineEntries.push_back(std::move(entries_));
    }
    out_.clear();
    entries_.clear();
  }

  const DefinitionsTextJob& job_;
  std::mt19937 random_;
  DefinitionsTextResult res_;
  std::string out_;
  std::string number_;  // a number waiting for its first word
  bool down_ = false;
  DefinitionRef current_;                // the entry being set (number 0: a header)
  std::vector<DefinitionRef> entries_;  // those on the line being set
};

}  // namespace

DefinitionsTextResult PrepareDefinitionsText(const DefinitionsTextJob& job) {
  // Without entries or a width there is nothing to set, so the result is empty.
  if (!job.entries || !job.width) return {};
  return Preparation(job).Run();
}

std::string DefinitionsLeftOutText(const DefinitionsTextResult& r, size_t linesPlaced) {
  std::vector<int> across, down;
  // Numbers are gathered per section from every line from linesPlaced on, each once, in the order
  // first met. An entry that starts on a placed line and goes on past it counts as left out.
  for (size_t k = linesPlaced; k < r.lineEntries.size(); ++k)
    for (const DefinitionRef& e : r.lineEntries[k]) {
      auto& to = e.down ? down : across;
      if (std::find(to.begin(), to.end(), e.number) == to.end()) to.push_back(e.number);
    }
  std::string text;
  for (const auto& [name, numbers] : {std::pair{"Orizzontali: ", &across}, std::pair{"Verticali: ", &down}}) {
    if (numbers->empty()) continue;
    if (!text.empty()) text += "\n\r";
    text += name;
    for (size_t k = 0; k < numbers->size(); ++k) text += (k ? ", " : "") + std::to_string((*numbers)[k]);
  }
  return text;
}

std::string DefinitionMismatchText(const DefinitionsTextResult& r) {
  char head[64];
  std::snprintf(head, sizeof head, "[R= %2d C= %2d]  Parola: ", r.mismatchWord.row, r.mismatchWord.col);
  return head + r.mismatchWord.word + "\n\rDefinizione: \"" + r.mismatchDefinition +
         "\"\n\rLa parola non corrisponde alla definizione";
}

}  // namespace px

namespace px {

std::string DefinitionsInWorkFor(const std::string& gridText) {
  const std::string work = GridDefinitionsTempFile();
  // The work file counts only when it exists and the grid it was made of has the same cells as
  // gridText.
  if (!FileExists(work) || !SameGridCells(P2().DefinitionsInWorkGrid, gridText)) return std::string();
  return work;
}

GridDefinitionsSource LocateGridDefinitions(const std::string& gridName, const std::string& gridFolder,
                                            const std::string& gridText) {
  GridDefinitionsSource src;
  const std::string base = NameOf(gridName);
  if (base.empty() || UpperAscii(base) == "PXSCHE00.PXS") {
    src.file = DefinitionsInWorkFor(gridText);
    src.saveName = "PxD_x_____.Txt";
    return src;
  }
  // A lookup there is the grid's, or none: a lookup of another state of the
  // grid is no definitions of it.
  if (FileExists(GridDefinitionsTempFile())) {
    src.file = DefinitionsInWorkFor(gridText);
    src.saveName = DefinitionsFileNameOf(base);
    return src;
  }
  // With no lookup in the folder, the saved file is read and saving is off.
  src.saveEnabled = false;
  const SavedDefinitionsChoice saved = FindSavedDefinitions(base, gridFolder, gridText);
  src.file = saved.path;
  if (saved.otherGrid) src.otherGridFile = saved.ownPath;
  return src;
}

DefinitionsTextFileResult PrepareDefinitionsTextFile(DefinitionsTextFileJob job) {
  DefinitionsTextFileResult res;
  std::string output = job.outputFile.empty() ? SuiteTempFolder() + kFormattedDefinitionsName
                                              : job.outputFile;
  std::vector<std::string> entries;
  auto read = ReadTextLines(job.definitionsFile);
  res.noDefinitionsFile = !read;
  if (read) {
    for (const auto& l : *read) entries.push_back(Cp1252ToUtf8(l));
    job.text.entries = &entries;
    res.text = PrepareDefinitionsText(job.text);
  }
  // A word that could not be read leaves every file as it was.
  if (res.text.readError) return res;
  auto fail = [&](const std::string& path) {
    // Only the first failure is kept, worded from errno right after the failing write.
    if (res.error.empty()) res.error = FileErrorMessage(path, IoErrorText(errno));
  };
  std::vector<std::string> text;
  for (const auto& l : res.text.lines) text.push_back(Utf8ToCp1252(l));
  // The copy in DD is made only after the output file was written. A missing definitions file
  // still writes both, as empty text.
  if (!WriteTextLines(output, text)) fail(output);
  else if (!WriteTextLines(job.ddFolder + kFormattedDefinitionsName, text))
    fail(job.ddFolder + kFormattedDefinitionsName);
  if (!read) return res;
  std::vector<std::string> back;
  for (const auto& l : entries) back.push_back(Utf8ToCp1252(l));
  if (!RewriteDefinitionsInPlace(job.definitionsFile, back)) fail(job.definitionsFile);
  if (!WriteTextLines(job.ddFolder + kGridDefinitionsFileName, back))
    fail(job.ddFolder + kGridDefinitionsFileName);
  return res;
}

}  // namespace px
