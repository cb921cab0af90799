#pragma once
// Every window of program 1, created at start in the program's order (the
// archive folder dialog computes the folders before the editor loads the
// start grid) and alive until the program ends.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/ui/program_window_list.h"

namespace px {

class TFrm1P1;
struct WordSearchContext;

class Program1Windows {
 public:
  // startArgument: the grid file named on the command line, if any;
  // makeMain: the main window (tests give one whose engine they watch).
  explicit Program1Windows(const std::string& startArgument,
                           std::function<std::unique_ptr<TFrm1P1>()> makeMain = nullptr);
  ~Program1Windows();
  Program1Windows(const Program1Windows&) = delete;
  Program1Windows& operator=(const Program1Windows&) = delete;

  TFrm1P1& Main() const { return *main_; }
  // Windows made by other parts of the program (the free grid's) live as
  // long as the others.
  void Adopt(std::unique_ptr<QWidget> window) { windows_.Adopt(std::move(window)); }

 private:

  std::unique_ptr<TFrm1P1> main_;
  ProgramWindowList windows_;
  std::unique_ptr<WordSearchContext> wordSearch_;
};

}  // namespace px
