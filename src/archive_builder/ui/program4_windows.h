#pragma once
// Every window of program 4, created at start in the order the program
// needs (the archive folder dialog computes the folders before the editor
// loads the start grid) and alive until the program ends.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/ui/program_window_list.h"

namespace px {

class TFrm1P4;
struct WordSearchContext;

class Program4Windows {
 public:
  // startArgument: the grid file named on the command line, if any;
  // makeMain: the main window (tests give one whose engines they watch).
  explicit Program4Windows(const std::string& startArgument,
                           std::function<std::unique_ptr<TFrm1P4>()> makeMain = nullptr);
  ~Program4Windows();
  Program4Windows(const Program4Windows&) = delete;
  Program4Windows& operator=(const Program4Windows&) = delete;

  TFrm1P4& Main() const { return *main_; }

 private:

  std::unique_ptr<TFrm1P4> main_;
  ProgramWindowList windows_;
  std::unique_ptr<WordSearchContext> wordSearch_;
};

}  // namespace px
