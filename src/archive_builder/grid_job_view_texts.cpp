/*
 * Turns a StepProgress report and a per-line word count table into the strings the job's data
 * views display. Label arrays are indexed from 1 so that [k] matches label k, and pages also carry
 * a caption and group box titles. Other outputs are one line per cell of the word in hand and the
 * rows of a word-count drawing. Each function only reads its input and returns new strings, so
 * they can be called in any order, as often as progress arrives.
 */
#include "archive_builder/grid_job_view_texts.h"

#include "archive_query/index_tables.h"
#include "grid/letter_code.h"
#include "platform/messages.h"

namespace px {
namespace {

// A whole of zero or less yields 0 instead of dividing; 10 of 40 gives 25.0, which "%2.0f" prints
// as "25".
double Percent(int64_t part, int64_t whole) { return whole > 0 ? 100.0 * double(part) / double(whole) : 0; }

// The letters of a 27-character entry up to its "$", as the user sees them.
std::string ShownLetters(const std::string& entry) {
  std::string out;
  for (char ch : entry) {
    // Everything from the "$" on, which SetWordCells puts at place 26, is left out.
    if (ch == '$') break;
    // Blank places, the letters a cell does not allow, stay blank so each letter keeps its column;
    // every other character goes through DecodeLetter.
    out += ch == ' ' ? ' ' : DecodeLetter(ch);
  }
  return out;
}

}  // namespace

std::string ViewCaption(const char* view, int step, int schema) {
  // Steps 10 and above are the index steps and share one caption with no schema number; below 10
  // the schema is appended, so view "Frm3P4", step 3, schema 2 gives "Frm3P4-Crea Archivi per
  // Schema 2".
  return std::string(view) + (step >= 10 ? "-Crea Indice Archivi per Schema"
                                         : "-Crea Archivi per Schema " + std::to_string(schema));
}

std::array<std::string, 15> SchemaCounterTexts(const StepProgress& p) {
  // Index 0 is never filled and [10] stays empty.
  std::array<std::string, 15> t;
  t[1] = Format(" Rig=%2d    Col=%2d", p.Row, p.Col);
  t[2] = p.Output;
  t[3] = Format(" Lungh.Rec.........: %6d", p.Length);
  t[4] = Format(" Record Letti.......: %6lld", (long long)p.Read);
  t[5] = Format(" Record Scartati..: %6lld [%2.0f%s]", (long long)p.Rejected, Percent(p.Rejected, p.Read), "%");
  t[6] = Format(" Record Scritti.....: %6lld [%2.0f%s]", (long long)p.Written, Percent(p.Written, p.Read), "%");
  t[7] = Format(" Tot Rec. Letti......: %6lld", (long long)p.TotalRead);
  t[8] = Format(" Tot Rec. Scart.....: %6lld [%2.0f%s]", (long long)p.TotalRejected,
                Percent(p.TotalRejected, p.TotalRead), "%");
  t[9] = Format(" Tot Rec. Scritti...: %6lld [%2.0f%s]", (long long)p.TotalWritten,
                Percent(p.TotalWritten, p.TotalRead), "%");
  // Label 11 is then overwritten for schema 2: "done/to do" when a file total is known, else "_"
  // as in the start texts.
  for (int k = 11; k <= 14; ++k) t[size_t(k)] = "-";
  // Schema 2: the grid archive in hand among those of the run.
  if (p.Schema == 2) t[11] = p.FilesToDo > 0 ? Format("File in elaboraz.: %d/%d", p.FilesDone, p.FilesToDo) : "_";
  return t;
}

std::array<std::string, 15> Schema2CounterStartTexts() {
  return {"",
          "Rig=     Col= ",
          "",
          "Lungh.Rec....: ",
          "Record Letti.......: ",
          "Record Scartati..: ",
          "Record Scritti.....: ",
          "Tot Rec. Letti......: ",
          "Tot Rec. Scart.....: ",
          "Tot Rec. Scritti...: ",
          "",
          "_",
          "-",
          "-",
          "-"};
}

IndexCounterPage IndexCounterTexts(const StepProgress& p) {
  IndexCounterPage page;
  // The step is passed as is, so index steps (10 or more) get the index caption and step 1 the
  // schema-1 caption.
  page.caption = ViewCaption("Frm4P4", p.Step);
  page.groupIn = "Nome file In";
  page.groupOut = "Nome file Ot";
  auto& l = page.labels;
  if (p.Step == 1) {
    // Step 1 of the job: the cell in hand and its best letters.
    page.groupIn = "TabLet";
    // Step 1 has no output group, so its caption is emptied.
    page.groupOut.clear();
    l[1] = Format("Rig=%2d Col=%2d", p.Row, p.Col);
    l[2] = Format(" Lungh.Par.Vert..: %6d", p.DownLength);
    l[3] = Format(" Lungh.Par.Oriz..: %6d", p.AcrossLength);
    l[4] = Format(" Lett. Migliori..: %6d", p.BestLetters);
    l[5] = " " + ShownLetters(p.CellLetters);
    return page;
  }
  // Step 11 fills page 2; every other step that reaches here stays on page 1 with the sort
  // position in label 9.
  if (p.Step == 11) {
    page.page = 2;
    l[1] = Format("Rig=%2d Col=%2d", p.Row, p.Col);
    // Page 2 shows a row of dots and five blanks where page 1 shows the sort position.
    l[9] = " .................... " + std::string(5, ' ');
    l[2] = Format(" Lungh.Rec.Vert..: %2d", p.Length);
  } else {
    l[1] = Format(" Rig=%2d Col=%2d", p.Row, p.Col);
    l[9] = Format(" PosSort............: %6d", p.SortPosition);
    // The output's name tells the direction: a name containing "InV" is shown as down ("Vert..:
    // "), any other as across.
    l[2] = Format(" Lungh.Rec.%1s %2d", p.Output.find("InV") != std::string::npos ? "Vert..: " : "Orizz.: ",
                  p.Length);
  }
  // Labels 3 to 5 and 7 are filled by both branches; labels 6 and 8 stay empty.
  l[3] = Format(" Record Letti.......: %6lld", (long long)p.Read);
  l[4] = Format(" Tot Rec. Letti......: %6lld", (long long)p.TotalRead);
  l[5] = " " + p.Input;
  l[7] = " " + p.Output;
  return page;
}

std::vector<std::string> CellLetterLines(const StepProgress& p) {
  std::vector<std::string> lines;
  for (const auto& [cell, letters] : p.WordCells)
    lines.push_back(Format("Rig=%2d Col=%2d ", cell.Rig, cell.Col) + ShownLetters(letters));
  return lines;
}

std::vector<std::string> WordCountLines(const RowWordCountTable& table, bool across, int lines) {
  std::vector<std::string> out{across ? "______N.ro_Parole_Orizzont.______" : "____N.ro_Parole_Verticali____"};
  for (int r = 1; r <= lines && r <= 35; ++r) {
    std::string line = Format("%2d-", r);
    for (int k = 1; k <= 6; ++k) line += Format("%6d", table.Get(r, k));
    out.push_back(line);
  }
  return out;
}

}  // namespace px
