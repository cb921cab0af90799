/*
 * Raises and shows the errors that end a job. AbortJob clears EngineState and throws.
 * RunShowingJobErrors catches the throw around the job, clears EngineState again, shows the
 * message and rethrows it as SilentAbort.
 */
#include "grid/job_errors.h"

#include "grid/editor_at_cell.h"
#include "grid/file_errors.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

void AbortJob(const JobError& error) {
  // EngineState is cleared before the throw, so the engine already counts as stopped while the job
  // unwinds.
  GS().EngineState = 0;
  throw error;
}

JobErrorBox FileErrorBox(const std::string& path, const std::string& errorText) {
  return {.text = FileErrorText(path, errorText, 0)};
}

JobErrorBox NoticeBox(const std::string& text) {
  return {.kind = MsgKind::Notice, .title = "Informazione", .text = text, .beep = false};
}

void ShowJobError(const JobError& error) {
  // An error without boxes is shown at its cell: the grid editor first, then the beep and the box.
  if (error.boxes.empty()) {
    ShowGridEditorAt(error.row, error.col);
    Beep();
    ShowErrorBox(error.text);
    return;
  }
  // The application is restored first; then the boxes follow in their order, each beeping only
  // when its own flag asks.
  RestoreApplication();
  for (const JobErrorBox& b : error.boxes) {
    if (b.beep) Beep();
    ShowMessage(b.kind, b.title, b.text, MsgButtons::Ok);
  }
}

void RunShowingJobErrors(const std::function<void()>& job) {
  try {
    job();
  } catch (const JobError& e) {
    GS().EngineState = 0;
    ShowJobError(e);
    // The message has been shown here, so SilentAbort lets the job end without showing it again.
    throw SilentAbort();
  } catch (const EInOutError& e) {
    GS().EngineState = 0;
    ShowFileError(e.path, e.text, 0, 0);
    throw SilentAbort();
  }
}

std::string CellMustBeQuestionBangOrLetterText(int row, int col, char ch) {
  // DecodeLetter turns the internal code back into the displayed letter, which is then converted
  // from CP-1252 to UTF-8 for the box.
  return CellTag(row, col) + "  Carattere: " + Cp1252ToUtf8(std::string(1, DecodeLetter(ch))) +
         "\n\rLa casella può contenere solo ?,! o lettera";
}

}  // namespace px
