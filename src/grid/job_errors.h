#pragma once
// Errors that end a job. The engine unwinds with the error; the job's frame
// (a window) shows the message once the engine has returned, as every error
// is shown: the grid editor at the cell, a beep, a box "Errore!!".
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace px {

// A box of an error that is not shown at a grid cell.
struct JobErrorBox {
  MsgKind kind = MsgKind::Error;
  std::string title = "Errore!!";
  std::string text;
  bool beep = true;
};

struct JobError : std::exception {
  // Row and column 0: no cell to show.
  explicit JobError(std::string_view msg, int r = 0, int c = 0) : text(msg), row(r), col(c) {}
  // Shown as these boxes, in order, without bringing up the grid editor;
  // text is the last one's.
  explicit JobError(std::vector<JobErrorBox> b)
      : text(b.empty() ? std::string() : b.back().text), row(0), col(0), boxes(std::move(b)) {}
  const char* what() const noexcept override { return text.c_str(); }
  std::string text;
  int row;
  int col;
  std::vector<JobErrorBox> boxes;
};

// The shared file-error box (FileErrorText) of a file a job could not read.
JobErrorBox FileErrorBox(const std::string& path, const std::string& errorText);

// A notice "Informazione", without a beep.
JobErrorBox NoticeBox(const std::string& text);

// EngineState := 0 and the job unwinds with the error.
[[noreturn]] void AbortJob(const JobError& error);

void ShowJobError(const JobError& error);

// The job's frame: runs job and shows a JobError or a file error
// (EInOutError) it ended with; the job then ends quietly (SilentAbort) with
// EngineState 0.
void RunShowingJobErrors(const std::function<void()>& job);

// "[R= rr C= cc]  Carattere: x" + "La casella può contenere solo ?,! o lettera".
std::string CellMustBeQuestionBangOrLetterText(int row, int col, char ch);

}  // namespace px
