#pragma once
// Small files the archive jobs hand to each other: the length flags, the
// archive list files of the grid jobs and "PxPosSortMax.Txt". Readers throw
// EInOutError with the platform's texts ("File not found", "Read beyond end
// of file"); callers report it with ShowInOutError or let it reach the
// default error box, as their jobs do.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/grid_types.h"

namespace px {

// "PxVetFFO.Dat" / "PxVetFFM.Dat": one record of 35 bytes; byte L - 1 is the
// flag of word length L (1 = changed since the tables were built).
using LengthFlags = std::array<Byte, 35>;
LengthFlags ReadLengthFlags(const std::string& path);
// durable: on the disk before the return (a flag that says a table is stale).
void WriteLengthFlags(const std::string& path, const LengthFlags& flags, bool durable = false);

// "ListFil" + "O"/"V" + ".Dat": 15-byte records, ended by a record of "]"
// in bytes 0..11 and 255 in bytes 12..14.
struct ArchiveListRecord {
  std::string name;  // 12 characters: "FParT" LL p ".Dat"
  Byte length = 0;
  Byte sortPosition = 0;
  Byte slot = 0;  // running number of the grid slot, from 1
};
// Records up to the end record (or the end of the file).
std::vector<ArchiveListRecord> ReadArchiveListFile(const std::string& path);
void WriteArchiveListFile(const std::string& path, const std::vector<ArchiveListRecord>& records);

// "ListFi2" + "O"/"V" + ".Dat": 14-byte records, a 12-character name and an
// unsigned 16-bit count; the end record has "]" in bytes 0..11 and count 255.
struct ArchiveList2Record {
  std::string name;
  uint32_t count = 0;
};
std::vector<ArchiveList2Record> ReadArchiveList2File(const std::string& path);
// A count above 65,535 does not fit the file: EMyException, nothing written.
void WriteArchiveList2File(const std::string& path, const std::vector<ArchiveList2Record>& records);

// "PxPosSortMax.Txt": a first line of 35 two-digit numbers (the highest sort
// position with base archives, per length). Written twice, so the file has
// the 142 bytes its reader asks for. positions[L] for L = 1..35.
std::string PosSortMaxLine(const std::array<Byte, 36>& positions);
void WritePosSortMaxFile(const std::string& path, const std::array<Byte, 36>& positions);

}  // namespace px
