#pragma once
// The grid model shared by every program.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace px {

using Byte = uint8_t;

constexpr int kMaxSide = 35;      // rows and columns of the largest grid
constexpr int kMatrixSide = 37;   // with the frame: index 0 and the edge after the last
constexpr Byte kBlack = 127;      // black cell
constexpr Byte kEdge = '|';       // edge mark
constexpr int kMaxWord = 35;      // letters of a word

// Grid matrix: 37 x 37 one-byte cells, row-major, row stride 37.
using TMatrRow = std::array<Byte, kMatrixSide>;
using TMatr2020 = std::array<TMatrRow, kMatrixSide>;
static_assert(sizeof(TMatr2020) == 1369);

// Grid extent: size and filled part. Row bounds of the filled part are
// processing positions, column bounds columns.
struct TS {
  Byte RigMax = 0;
  Byte ColMax = 0;
  Byte ColParzMin = 0;
  Byte ColParzMax = 0;
  Byte RigParzMin = 0;
  Byte RigParzMax = 0;
};
static_assert(sizeof(TS) == 6);

// Vectors indexed 1..35; index 0 unused, index 36 holds the entry after a
// 35-row grid (VORI[RigMax+1] is 0).
using TVetB20 = std::array<Byte, kMatrixSide>;
using TVetF20 = std::array<bool, kMatrixSide>;
using TVetP24 = std::array<char, kMatrixSide>;
using TVFlgDefOSch = std::array<bool, 101>;  // flags 1..100 per definition number
using TZeroUno = Byte;                         // 0 or 1

// A cell: row and column.
struct TNodo {
  Byte Rig = 0;
  Byte Col = 0;
};

// Across slot table entry (3 bytes).
struct TLunOriz {
  Byte Len = 0;    // length of the across word through the cell (0 for black)
  Byte First = 0;  // first column of the word (the cell's column for black)
  Byte Place = 0;  // place of a reference column in the word, else the length
};
// Down slot table entry (5 bytes).
struct TLunVer {
  Byte Len = 0;       // length of the down word through the cell
  Byte MinPos = 0;    // smallest processing position among its cells (black: grid row)
  Byte Done = 0;      // cells processed no later than this cell's row
  Byte FilledLen = 0; // length less the cells outside the filled part or holding "?"
  Byte TopPos = 0;    // processing position of the word's top row
};
static_assert(sizeof(TLunOriz) == 3 && sizeof(TLunVer) == 5);

// Indexed [processing position 1..35][column 1..35].
using TMLunOriz = std::array<std::array<TLunOriz, 36>, 36>;
using TMLunVer = std::array<std::array<TLunVer, 36>, 36>;

// Strings of the model. A word keeps its capacity of 35 letters (CutToStrP);
// file names, folders and paths are never cut, since a cut path opens or
// deletes another file.
using TStrP = std::string;  // a word, at most 35 letters
inline TStrP CutToStrP(std::string_view s) { return TStrP(s.substr(0, kMaxWord)); }

// A letter A..Z in a grid, pattern or archive record (either code).
inline bool IsCodeLetter(char c) { return c >= 'A' && c <= 'Z'; }

// "0".."9","A".."Z": a number 0..35 written as one character.
inline constexpr char OrderKeyDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// "A".."Z" 10..35, "1".."9" 1..9, anything else 0.
inline int Base36Value(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
  if (ch >= '1' && ch <= '9') return ch - '0';
  return 0;
}
// Position of ch in OrderKeyDigits, or -1.
inline int OrderKeyIndex(char ch) {
  for (int i = 0; i < 36; ++i)
    if (OrderKeyDigits[i] == ch) return i;
  return -1;
}

// The jobs of the suite, named after the unit that carries them out.
enum class TProg : Byte {
  Niente, Px920203_1, Px920203_2, Px920203_3, Px920701_, Px921101_, Px930903_,
  Px930904_, Px930906_, Px931002_, Px931003_, Px931214_, Px940111_, Px931004_,
  Px931211_, Px931008_, Px940602_, Px940206_, Px940601_, Px940110_, Px940306_,
  Px960401_, Px960402_, Px960403_, Px960404_, PxU97401_, PxU975Q_, PxU0311_,
  PxU0392_, PxU9833_, Px920203_, Px940105_, PxU975C_, PxU02B1_
};
static_assert(Byte(TProg::PxU02B1_) == 33);

}  // namespace px
