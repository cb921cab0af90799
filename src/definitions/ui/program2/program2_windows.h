#pragma once
// Every window of program 2, created at start in the order the program
// needs (the archive folder dialog computes the folders before the editor
// loads the start grid) and alive until the program ends.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "grid/ui/program_window_list.h"

namespace px {

class TFrm1P2;

class Program2Windows {
 public:
  // startArgument: the grid file named on the command line, if any.
  explicit Program2Windows(const std::string& startArgument);
  ~Program2Windows();
  Program2Windows(const Program2Windows&) = delete;
  Program2Windows& operator=(const Program2Windows&) = delete;

  TFrm1P2& Main() const { return *main_; }
  // False when the definitions table could not be opened (reported; the
  // program ends).
  bool Opened() const { return opened_; }

 private:
  void CreateDefinitionsWindow();
  void CreateLayoutWindows();
  void CreateSearchAndSolveWindows();
  void CreateArchiveWindows();

  std::unique_ptr<TFrm1P2> main_;
  ProgramWindowList windows_;
  bool opened_ = true;
};

}  // namespace px
