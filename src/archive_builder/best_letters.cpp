/*
 * Step 1 builds the best-letter table: for each white cell, the letters that some word of its
 * across length and some word of its down length have at that cell's place, or, with the grid's
 * own archives, the entry of the grid's own cell table. A series of checks comes first, and a
 * failed one refuses the job before the grid is marked as changing or any archive is deleted. Once
 * they pass, RunStep marks the grid's archives as changing, deletes old per-grid archives, saves
 * the grid files and fills the table cell by cell. The table is written even when the loop ends on
 * a stop or an error.
 */
#include "archive_builder/best_letters.h"

#include "archive_builder/grid_step_support.h"
#include "archive_builder/grid_words.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/index_tables.h"
#include "grid/file_errors.h"
#include "grid/grid_content_rules.h"
#include "grid/letter_code.h"
#include "platform/messages.h"

namespace px {
namespace {

// The folder code of the grid's own archives.
bool IsOwn(const std::string& code) { return code == "DS"; }

// Letters that some base word of length len has at place p, from the tables
// of the across archive folder.
struct LetterPlaceTables {
  ArchiveStartTable start{StartTableKind::Base};
  PositionLetterCountTable counts;
  CellLetterTable lengths;  // [length][place]: for the short lengths

  void Read(const std::string& folder) {
    start = ArchiveStartTable::Read(folder + kBaseStartTableFile, StartTableKind::Base);
    counts = PositionLetterCountTable::Read(folder + kPositionLetterCountFile);
    lengths = CellLetterTable::Read(folder + kCellLetterTableFile);
  }

  LetterMask At(int len, int p) const {
    // Lengths of one or two letters past place 1 are read from the per-length cell table.
    if (len <= 2 && p > 1) return EntryMask(lengths.Entry(len, p));
    LetterMask m = 0;
    // Places 1..9 use the start table, where a letter occurs when its end in the group exceeds the
    // previous letter's end; places above 9 use the position-letter counts.
    const int32_t* group = p <= 9 ? start.Group(len, p) : nullptr;
    for (int c = 0; c < 26; ++c) {
      int64_t n = group ? StartEnd(group, c) - StartEnd(group, c - 1) : counts.Get(len, p, c);
      // A negative span means the index tables are inconsistent; the caller keeps this error and
      // stops filling.
      if (n < 0) throw GridJobError("Errore!!", "Err.in TabInd");
      if (n > 0) m |= LetterMask(1) << c;
    }
    return m;
  }
};

bool IsVowel(char displayed) {
  return displayed == 'A' || displayed == 'E' || displayed == 'I' || displayed == 'O' ||
         displayed == 'U';
}

// Keeps the vowels or the consonants of a cell as the vowel grid's cell asks.
LetterMask VowelFilter(LetterMask m, Byte vowelCell) {
  // A vowel-grid cell without a letter leaves the mask unchanged; a vowel there keeps only vowels,
  // a consonant only consonants.
  if (!IsCodeLetter(char(vowelCell))) return m;
  const bool vowel = IsVowel(DecodeLetter(char(vowelCell)));
  LetterMask out = 0;
  for (int k = 0; k < 26; ++k)
    if ((m >> k & 1) && IsVowel(DecodeLetter(char('A' + k))) == vowel) out |= LetterMask(1) << k;
  return out;
}

}  // namespace

std::string GridNotProcessableText(const GridJobContext& ctx) {
  return ctx.Folders.Grid + ctx.EditorCaption + "\n\r" + "non può essere elaborato.\n\r" +
         "Schema da elaborare: \n\r" + ctx.Folders.Grid + kWorkGridFile;
}

StepOutcome BuildBestLetterTable(GridJobContext& ctx) {
  const auto& F = ctx.Folders;
  auto refuse = [&](const std::string& title, const std::string& text) {
    if (ctx.Sink) ctx.Sink->Error(title, text);
    return StepOutcome::Refused;
  };
  // Each check below returns Refused before any file is touched by this step.
  if (ctx.EditorCaption != kWorkGridFile)
    return refuse("Informazione", GridNotProcessableText(ctx));
  // A stale grid index matters only when folder X is own.
  if (ctx.GridIndexStale && *ctx.GridIndexStale && IsOwn(F.CodeX))
    return refuse("Errore!!",
                  "Indice archivio non aggiornato!\n\rEseguire \"Crea Indice Archivi per Schema\"");
  TMatr2020 vowels{};
  if (ctx.Options.VowelConsonant && !CheckCompanionGrid(ctx, kVowelGridFile, vowels))
    return StepOutcome::Refused;
  // Own and base folders cannot be mixed, so past this check own is true exactly when
  // IsOwn(F.CodeX) is.
  if ((IsOwn(F.CodeX) || IsOwn(F.CodeY)) && F.CodeX != F.CodeY)
    return refuse("Informazione", "Dati X: " + F.CodeX + "         Dati Y: " + F.CodeY + "\n\r" +
                                      "Le due cartelle non sono compatibili.\n\r" +
                                      "Dal menu File|Cartella archivi\n\r" +
                                      "selezionare una nuova cartella.");
  const bool own = IsOwn(F.CodeX) && IsOwn(F.CodeY);
  if (own && !CheckBuiltGrid(ctx, true)) return StepOutcome::Refused;
  // A base index that misses the words merged since it was made would build
  // the grid's archives short.
  if (!own) {
    // A failed read of a base index is also a refusal, naming the file.
    try {
      for (const std::string* folder : {&F.Across, &F.Down})
        if (StaleBaseIndexLength(*folder) != 0) return refuse("Errore!!", StaleBaseIndexText(*folder));
    } catch (const EInOutError& e) {
      return refuse("Errore!!", FileErrorText(e.path, e.text, 0));
    }
  }
  GridWords words;
  try {
    words = FindGridWords(ctx.Grid);
  } catch (const GridJobError& e) {
    return refuse(e.Title, e.what());
  }

  return RunStep(ctx, [&] {
    // Every check has passed: from here on the grid's folder and
    // "PxSche09.pxs" change, and program 1 must not take them until the
    // index is made. Program 4's own flag waits for step 7: a job stopped
    // before it leaves the program free to close.
    MarkGridArchivesChanging(ctx);
    if (ctx.GridIndexStale) *ctx.GridIndexStale = false;
    // The per-grid archives of a side are deleted only when that side reads base archives; own
    // archives are the input and stay.
    if (!IsOwn(F.CodeX)) DeleteArchiveFiles(F.PerGrid, "FParO*.Dat", 0, "XXX", 0);
    if (!IsOwn(F.CodeY)) DeleteArchiveFiles(F.PerGrid, "FParV*.Dat", 0, "XXX", 0);
    // Saving runs only when a save hook is set, and both files must be saved.
    if (ctx.Files.Save && !(ctx.Files.Save(kWorkGridFile) && ctx.Files.Save(kBuiltGridFile)))
      throw GridJobError("Errore!!", "Schema non copiato");

    // The across words' letters from folder X, the down words' from folder Y.
    LetterPlaceTables acrossTables, downTables;
    CellLetterTable own_;
    if (own) {
      own_ = CellLetterTable::Read(F.PerGrid + kCellLetterTableFile);
    } else {
      acrossTables.Read(F.Across);
      // When X and Y are one folder, its tables are read once and serve both directions.
      if (F.Down != F.Across) downTables.Read(F.Down);
    }
    const LetterPlaceTables& down = F.Down != F.Across ? downTables : acrossTables;
    CellLetterTable best;
    StepOutcome outcome = StepOutcome::Done;
    std::string error;
    StepProgress p;
    p.Step = 1;
    p.Output = F.PerGrid + kBestLetterTableFile;
    // The outer loop ends on an error or a stop; the inner breaks leave only the current row.
    for (int r = 1; r <= words.Rows && error.empty() && outcome == StepOutcome::Done; ++r)
      for (int c = 1; c <= words.Cols; ++c) {
        if (IsBlackCell(ctx.Grid, r, c)) continue;
        if (ctx.Sink) {
          ctx.Sink->Pump();
          if (ctx.Sink->StopRequested()) {
            outcome = StepOutcome::Stopped;
            break;
          }
        }
        const auto& a = words.Across[size_t(words.AcrossAt[r][c])];
        const auto& d = words.Down[size_t(words.DownAt[r][c])];
        LetterMask m;
        if (own) {
          m = EntryMask(own_.Entry(r, c));
        } else {
          try {
            // A cell's place is its offset in each word plus one: a cell in row 4 of a down word
            // whose Top is 2 is place 3. The two masks are intersected.
            m = down.At(d.Len, r - d.Top + 1) & acrossTables.At(a.Len, c - a.Col + 1);
          } catch (const GridJobError& e) {
            // The error is kept rather than thrown at once, so the partial table is still written.
            error = e.what();
            break;
          }
        }
        // The vowel filter applies to the own table's mask and to the intersection alike.
        if (ctx.Options.VowelConsonant) m = VowelFilter(m, vowels[r][c]);
        SetEntryMask(best, r, c, m);
        p.Row = r;
        p.Col = c;
        p.DownLength = d.Len;
        p.AcrossLength = a.Len;
        p.BestLetters = MaskLetterCount(m);
        p.CellLetters = std::string(best.EntryText(r, c));
        if (ctx.Sink) {
          ctx.Sink->Progress(p);
          if (ctx.Options.StepByStep1) ctx.Sink->StepPause();
        }
        // An empty set ends the loop after the cell's progress has been reported.
        if (m == 0) {
          error = "Una Lettera nella casella";
          break;
        }
      }
    // The cells done so far are written on a stop or an error too; the error is thrown afterwards.
    best.Write(F.PerGrid + kBestLetterTableFile);
    if (!error.empty()) throw GridJobError("Errore!!", error);
    return outcome;
  });
}

}  // namespace px
