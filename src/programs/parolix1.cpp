// Parolix1: fills grids with words of the archives, and searches words for
// one or several definitions.
#include "filling/ui/main_window.h"
#include "filling/ui/program1_windows.h"
#include "programs/run_program.h"

int main(int argc, char** argv) {
  px::ProgramApplication app(argc, argv);
  return px::RunSuiteProgram<px::Program1Windows>(app, "Parolix1", "Parolix 1", argc, argv);
}
