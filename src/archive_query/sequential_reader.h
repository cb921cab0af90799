#pragma once
// ReadNextArchiveWord: the fixed-grid engine's reader of the words of one
// slot, one after the other. It keeps a read cursor per slot of the filled
// part, reads forward from it to the next word that sorts above the caller's
// word on the compared span, hands that word back and stores the new cursor.
// One- and two-letter slots of the base archives step through the letters
// instead of reading a file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/grid_types.h"

namespace px {

class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

struct SequentialReaderState {
  // [line 1..3 of the filled part][cell 1..35]: the record where the next
  // read of that slot starts (1 the first word; 0 counts as 1).
  std::array<std::array<int32_t, 36>, 4> ArchiveReadCursors{};
  // The last read reached the end of the archive (or of the prefix).
  bool ArchiveEndReached = false;
  // The fixed-grid engine's 26 per-letter word lists; InitLetterBuffers puts
  // the head entry "????????????????" first in each.
  std::array<std::vector<std::string>, 26> LetterWordLists;
};
SequentialReaderState& SequentialReader();

// row: processing position of the cell's row; word: the caller's word (its
// letters at places 1..L), replaced by the word read, "]" first at the end;
// partialWord and prefixLength: in prefix mode the run ends when the word
// read no longer begins with the first prefixLength letters of partialWord;
// wordStart: first column (across) or first row (down) of the word;
// ownArchives: the grid's own archives in PerGridFolder; direction 'O'/'V';
// activity: program 1's disk-activity mark.
void ReadNextArchiveWord(Byte row, Byte col, int length, int prefixLength, std::string& word,
                         const std::string& partialWord, Byte wordStart, bool ownArchives,
                         bool prefixMode, char direction, ArchiveReaderSink* activity = nullptr);

void InitLetterBuffers();

}  // namespace px
