// The special grids of a run: the vowel/consonant marks ("FlgVoc&Cons",
// "PxSche03.pxs") and the fixed letters ("Flg&LetFisse", "PxSche07.pxs").
// Both narrow the letters of their cells for the whole run; the fixed
// letters are merged into the grid and count as known letters of every down
// word through them.
#include "archive_query/vowel_filter.h"
#include "filling/fixed_grid_engine.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"

namespace px {

void TCls1::SetUpSpecialGrids(const FixedGridInput& in) {
  filtered_ = in.UseVowelPattern || in.UseFixedLetters;
  useFixed_ = in.UseFixedLetters;
  fixed_ = TMatr2020{};
  filter_.assign(size_t(kMatrixSide) * kMatrixSide, kEveryCodeLetter);
  if (!filtered_) return;
  // Letters a cell marked "A" (vowel) or "B" (consonant) allows.
  const uint32_t marks[2] = {MarkLetterMask('A'), MarkLetterMask('B')};
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c) {
      const bool black = VMatr[r][c] == kBlack;
      const int p = VORI[r];
      uint32_t& f = filter_[size_t(r * kMatrixSide + c)];
      if (in.UseVowelPattern) {
        const Byte mark = in.VowelPattern[r][c];
        if ((mark == kBlack) != black) throw RunError{FillOutcome::Refused, GridMismatchText("PxSche03.pxs")};
        const bool inArea = p >= S.RigParzMin && p <= S.RigParzMax && c >= S.ColParzMin && c <= S.ColParzMax;
        if (inArea && (mark == 'A' || mark == 'B')) f &= marks[mark - 'A'];
      }
      if (useFixed_) {
        const Byte letter = in.FixedLetters[r][c];
        if ((letter == kBlack) != black) throw RunError{FillOutcome::Refused, GridMismatchText("PxSche07.pxs")};
        Byte& cell = VMatr[r][c];
        if (!IsCodeLetter(char(letter)) || cell == '?') continue;
        if (IsCodeLetter(char(cell)) && cell != letter)
          throw RunError{FillOutcome::Refused,
                         "[R= " + std::to_string(r) + " C= " + std::to_string(c) + "] La lettera " +
                             DecodeLetter(char(cell)) + " dello schema differisce dalla lettera " +
                             DecodeLetter(char(letter)) + " di PxSche07.pxs."};
        cell = letter;
        fixed_[r][c] = letter;
        if (p <= S.RigParzMax && c <= S.ColParzMax) f &= 1u << (letter - 'A');
      }
    }
}

void TCls1::ApplySpecialGrids(int row, int c) {
  if (!filtered_) return;
  const uint32_t f = filter_[size_t(row * kMatrixSide + c)];
  if (f != kEveryCodeLetter) rep_->SetLetters(row, c, rep_->Letters(row, c) & f);
}

}  // namespace px
