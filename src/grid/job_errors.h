#pragma once
// Errors that end a job. The engine unwinds with the error; the job's frame
// (a window) shows the message once the engine has returned, as every error
// is shown: the grid editor at the cell, a beep, a box "Errore!!".
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace px {

struct JobError : std::exception {
  // Row and column 0: no cell to show.
  explicit JobError(std::string_view msg, int r = 0, int c = 0) : text(msg), row(r), col(c) {}
  const char* what() const noexcept override { return text.c_str(); }
  std::string text;
  int row;
  int col;
};

// EngineState := 0 and the job unwinds with the error.
[[noreturn]] void AbortJob(const JobError& error);

void ShowJobError(const JobError& error);

// The job's frame: runs job and shows a JobError or a file error
// (EInOutError) it ended with; the job then ends quietly (SilentAbort).
void RunShowingJobErrors(const std::function<void()>& job);

// "[R= rr C= cc]  Carattere: x" + "La casella può contenere solo ?,! o lettera".
std::string CellMustBeQuestionBangOrLetterText(int row, int col, char ch);

}  // namespace px
