/*
 * Reads and writes the small fixed-layout control files kept beside the archives. These are a
 * 35-byte flags record, two list files of 12-character names with per-record bytes closed by a "]"
 * terminator record, and a text file of sort positions per word length.
 */
#include "archive_query/control_files.h"

#include <algorithm>

#include "archive_query/archive_file.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

std::string ListName(const std::string& name) {
  // Names are cut or padded with blanks to exactly 12 characters, the width the readers slice.
  std::string n = name.substr(0, 12);
  n.resize(12, ' ');
  return n;
}

std::string ReadListBytes(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) throw EInOutError("File not found", path);
  return std::move(*bytes);
}

}  // namespace

LengthFlags ReadLengthFlags(const std::string& path) {
  std::string bytes = ReadOneRecordFile(path, 35);
  LengthFlags flags{};
  std::copy(bytes.begin(), bytes.end(), flags.begin());
  return flags;
}

void WriteLengthFlags(const std::string& path, const LengthFlags& flags, bool durable) {
  WriteOneRecordFile(path, std::string(flags.begin(), flags.end()), durable);
}

std::vector<ArchiveListRecord> ReadArchiveListFile(const std::string& path) {
  std::string bytes = ReadListBytes(path);
  std::vector<ArchiveListRecord> out;
  // Records are 15 bytes: name, length, sort position, slot. Reading stops at the first record
  // starting with "]" or when fewer than 15 bytes remain.
  for (size_t off = 0; off + 15 <= bytes.size(); off += 15) {
    if (bytes[off] == ']') break;
    ArchiveListRecord r;
    r.name = bytes.substr(off, 12);
    r.length = Byte(bytes[off + 12]);
    r.sortPosition = Byte(bytes[off + 13]);
    r.slot = Byte(bytes[off + 14]);
    out.push_back(r);
  }
  return out;
}

void WriteArchiveListFile(const std::string& path, const std::vector<ArchiveListRecord>& records) {
  std::string bytes;
  bytes.reserve((records.size() + 1) * 15);
  for (const auto& r : records) {
    bytes += ListName(r.name);
    bytes += char(r.length);
    bytes += char(r.sortPosition);
    bytes += char(r.slot);
  }
  bytes += std::string(12, ']');
  // The terminator is 12 "]" plus three bytes of 255, keeping the 15-byte record size.
  bytes += std::string(3, char(255));
  WriteOneRecordFile(path, bytes);
}

std::vector<ArchiveList2Record> ReadArchiveList2File(const std::string& path) {
  std::string bytes = ReadListBytes(path);
  std::vector<ArchiveList2Record> out;
  for (size_t off = 0; off + 14 <= bytes.size(); off += 14) {
    if (bytes[off] == ']') break;
    ArchiveList2Record r;
    r.name = bytes.substr(off, 12);
    // The count is two bytes, low byte first: 0x34 then 0x12 gives 0x1234 = 4660.
    r.count = uint32_t(Byte(bytes[off + 12])) | uint32_t(Byte(bytes[off + 13])) << 8;
    out.push_back(r);
  }
  return out;
}

void WriteArchiveList2File(const std::string& path, const std::vector<ArchiveList2Record>& records) {
  std::string bytes;
  auto put = [&](const std::string& name, uint32_t count) {
    bytes += name;
    bytes += char(count & 0xFF);
    bytes += char(count >> 8);
  };
  for (const auto& r : records) {
    // Counts above 65535 would not fit two bytes. The throw comes before anything is written,
    // since the file is written only after the loop.
    if (r.count > 65535)
      throw EMyException(Format("Conteggio %u oltre 65535: %s", r.count, path.c_str()));
    put(ListName(r.name), r.count);
  }
  put(std::string(12, ']'), 255);
  WriteOneRecordFile(path, bytes);
}

std::string PosSortMaxLine(const std::array<Byte, 36>& positions) {
  std::string line;
  // Index 0 is unused; lengths 1..35 each give one value capped at 99.
  for (int L = 1; L <= 35; ++L) line += ByteToTwoDigits(std::min<int>(positions[L], 99));
  return line;
}

void WritePosSortMaxFile(const std::string& path, const std::array<Byte, 36>& positions) {
  std::string line = PosSortMaxLine(positions);
  // The file holds the same line twice.
  WriteTextFile(path, {line, line});
}

}  // namespace px
