/*
 * Small helpers used across the programs, reading the grid in work through GS(), folders through
 * FD() and the editor's caption. One piece of state is shared here: the PosSortMax table, zero at
 * start, which only ReadPosSortMax fills. Files are copied through a replacing write beside the
 * target. Grid cells are addressed from 1 up to the extent's RigMax and ColMax.
 */
#include "grid/shared_utils.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QString>

#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

std::array<Byte, 36>& PosSortMax() {
  // Function-local static, zero-initialised, indexed by word length 1..35; ReadPosSortMax leaves
  // entry 0 at zero.
  static std::array<Byte, 36> v{};
  return v;
}

std::string ByteToTwoDigits(int n) {
  std::string tens = std::to_string(n / 10);
  // For 0..99: 7 gives "0"+"7" = "07", and 42 gives "42".
  return std::string(1, tens[0]) + char('0' + n % 10);
}

void CopyFileBlocks(const std::string& source, const std::string& target) {
  std::FILE* in = std::fopen(FindFileAnyCase(source).c_str(), "rb");
  if (!in) throw EInOutError(Format("Cannot open file %s", source.c_str()), source);
  // Beside the target, as every replacing write of the suite.
  ReplacingFile file(target);
  // The FILE created by fdopen takes over the descriptor, so ReplacingFile is told the caller
  // closes it before fclose(out).
  std::FILE* out = file.fd() < 0 ? nullptr : ::fdopen(file.fd(), "wb");
  if (!out) {
    std::fclose(in);
    throw EInOutError(Format("Cannot create file %s", target.c_str()), target);
  }
  auto buf = std::make_unique<char[]>(8192);
  bool ok = true;
  for (;;) {
    size_t n = std::fread(buf.get(), 1, 8192, in);
    if (n > 0 && std::fwrite(buf.get(), 1, n, out) != n) { ok = false; break; }
    // A short read ends the loop; ferror tells a read error from the end of the file.
    if (n < 8192) { ok = !std::ferror(in); break; }
  }
  // errno is kept before the fcloses can change it.
  int err = ok ? 0 : errno;
  std::fclose(in);
  file.CallerClosed();
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // The target is replaced only when every block was written and the output closed cleanly.
  if (ok && !file.Commit()) {
    ok = false;
    err = errno;
  }
  if (ok) return;
  throw EInOutError(WriteErrorText(err, Format("Cannot create file %s", target.c_str())), target);
}

void CheckWordLetters(std::string& word, bool& ok) {
  const std::string original = word;
  std::string w;
  // The cut to kMaxWord comes before blanks are removed, so blanks count toward the limit.
  for (char c : word.substr(0, kMaxWord))
    if (c != ' ') w += char(std::toupper(static_cast<unsigned char>(c)));
  word = w;
  ok = true;
  for (char c : w)
    if (c < 'A' || c > 'Z') ok = false;
  if (!ok) {
    // The word is told as written, all in capitals: an accented letter too
    // ("CITTÀ", not "CITTà"), whole (a cut by bytes would split it).
    const QString shown = QString::fromUtf8(original).left(kMaxWord).remove(' ').toUpper();
    Beep();
    ShowErrorBox("Parola \"" + shown.toStdString() + "\" non corretta");
  }
}

void SwapBytes(Byte& a, Byte& b) { std::swap(a, b); }

void MergeMarks(bool& changed) {
  auto& g = GS();
  changed = false;
  for (int r = 1; r <= g.GridExtent.RigMax; ++r)
    for (int c = 1; c <= g.GridExtent.ColMax; ++c) {
      Byte& cell = g.CurrentGrid[r][c];
      Byte second = g.SecondGrid[r][c];
      // A '+' in SecondGrid fills only a '?' cell; a '?' there overrides any cell.
      if (second == '+' && cell == '?') { cell = '+'; changed = true; }
      else if (second == '?' && cell != '?') { cell = '?'; changed = true; }
    }
}

int GetCaptionGridNumber() {
  std::string cap = Editor().Caption();
  auto a = cap.find('[');
  auto b = cap.find(']', a == std::string::npos ? 0 : a);
  if (a == std::string::npos || b == std::string::npos || b <= a + 1) return 1;
  // "Schema [12]" gives 12. At most 5 characters are read, and stoi takes leading digits, so
  // "[3a]" gives 3. Non-numeric or overflowing text falls back to 1.
  std::string num = cap.substr(a + 1, std::min<size_t>(b - a - 1, 5));
  try {
    return std::stoi(num);
  } catch (...) {
    return 1;
  }
}

void CopyGridLetters(TMatr2020& matrix) {
  const auto& g = GS();
  for (int r = 1; r <= g.GridExtent.RigMax; ++r)
    for (int c = 1; c <= g.GridExtent.ColMax; ++c) {
      Byte ch = g.CurrentGrid[r][c];
      if (ch >= 'A' && ch <= 'Z') matrix[r][c] = ch;
    }
}

void ReadPosSortMax() {
  std::string path = FD().PerGridFolder + "PxPosSortMax.Txt";
  int64_t size = FileSize(path);
  // A missing file is named as missing, in Italian like the other boxes of a
  // start without data; a short one as the original names it.
  if (size < 0) ShowFileError(path, "File not found", 0, 1);
  // 142 bytes is the least the file must hold; anything shorter is treated as short.
  auto lines = size >= 142 ? ReadTextLines(path) : std::nullopt;
  if (!lines || lines->empty()) ShowFileError(path, "Read beyond end of file", 0, 1);
  // 35 fields of two characters each fill the 70 characters.
  std::string line = (*lines)[0].substr(0, 70);
  auto& p = PosSortMax();
  std::array<Byte, 36> values{};
  for (int k = 1; k <= 35; ++k) {
    char a = line.size() >= size_t(2 * k) ? line[2 * k - 2] : ' ';
    char b = line.size() >= size_t(2 * k) ? line[2 * k - 1] : ' ';
    // A blank tens digit reads as 0, so " 7" gives 7 and "12" gives 12.
    if (a == ' ') a = '0';
    if (!std::isdigit(static_cast<unsigned char>(a)) || !std::isdigit(static_cast<unsigned char>(b)))
      ShowFileError(path, "Invalid file format", 0, 1);
    int v = (a - '0') * 10 + (b - '0');
    // A sort position names a letter place of a word: at most 35.
    if (v > kMaxWord) ShowFileError(path, "Invalid file format", 0, 1);
    values[k] = Byte(v);
  }
  // The table is replaced in one step, after all 35 fields have been read.
  p = values;
}

bool MatchFileMask(const std::string& nameIn, const std::string& maskIn) {
  std::string name = nameIn, mask = maskIn;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : mask) c = char(std::toupper(static_cast<unsigned char>(c)));
  auto star = mask.find('*');
  if (star == std::string::npos) return name == mask;
  // Mask "PX*.TXT" and name "px01.txt" are both upper-cased, and the prefix "PX" matches.
  if (name.compare(0, star, mask, 0, star) != 0 || name.size() < star) return false;
  auto mdot = mask.find('.', star);
  if (mdot == std::string::npos) return true;
  if (mdot + 1 < mask.size() && mask[mdot + 1] == '*') return true;
  auto ndot = name.find_last_of('.');
  std::string ext = ndot == std::string::npos ? std::string() : name.substr(ndot);
  // The extension compared runs from the name's last dot, so "A.B.TXT" compares ".TXT"; a name
  // without a dot matches no dotted extension.
  return ext == mask.substr(mdot);
}

void ReplaceBangWithQuestion(std::string& text) {
  for (char& c : text)
    if (c == '!') c = '?';
}

int CountLetters(const std::string& word) {
  int n = 0;
  for (char c : word)
    if (c >= 'A' && c <= 'Z') ++n;
  return n;
}

void ClearGridWordCountFile() {
  // The caption must equal the name exactly.
  if (Editor().Caption() != "PxSche00.pxs") return;
  WriteFileAtomically(FD().WorkFolder + "PxNroParSch.Txt", "");
}

bool IsFileEmpty(const std::string& path) { return FileSize(path) <= 0; }

int ParseCounterNumber(const std::string& text) {
  auto p = text.find(" di ");
  // Without " di " the whole text is parsed; text that does not start with a number gives 0.
  std::string num = text.substr(0, p);
  try {
    return std::stoi(num);
  } catch (...) {
    return 0;
  }
}

void FreeMemoryText(std::string& text) {
  // MemAvailable counts the page cache the system gives back on demand, as
  // the available physical memory of the original does; free pages otherwise.
  double bytes = -1;
  if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    long long kb;
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) {
        bytes = double(kb) * 1024.0;
        break;
      }
    std::fclose(f);
  }
  // This fallback applies when /proc/meminfo is unreadable or has no MemAvailable line.
  if (bytes < 0) bytes = double(::sysconf(_SC_AVPHYS_PAGES)) * double(::sysconf(_SC_PAGESIZE));
  // Rounded to the nearest gigabyte: 3.6 GB shows "4 GB", and under 0.5 GB shows "0 GB".
  text = std::to_string(std::lround(bytes / (1024.0 * 1024.0 * 1024.0))) + " GB";
}

}  // namespace px
