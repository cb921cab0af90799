// Parolix2: definitions, layout, solving and upkeep of the word archives.
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/program2/program2_windows.h"
#include "programs/run_program.h"

int main(int argc, char** argv) {
  px::ProgramApplication app(argc, argv);
  // Without its definitions table the program cannot work: the error was
  // reported, the program ends with 1.
  return px::RunSuiteProgram<px::Program2Windows>(app, "Parolix2", "Parolix 2", argc, argv);
}
