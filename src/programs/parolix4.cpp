// Parolix4: builds word archives and tables for a grid.
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/program4_windows.h"
#include "programs/run_program.h"

int main(int argc, char** argv) {
  px::ProgramApplication app(argc, argv);
  return px::RunSuiteProgram<px::Program4Windows>(app, "Parolix4", "Parolix 4", argc, argv);
}
