// Parolix2: definitions, layout, solving and upkeep of the word archives.
#include <string>

#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/program2/program2_windows.h"
#include "grid/ui/dialogs/splash_window.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/messages.h"
#include "platform/single_instance.h"
#include "programs/program_application.h"

int main(int argc, char** argv) {
  px::ProgramApplication app(argc, argv);
  app.setApplicationName("Parolix2");
  app.setApplicationDisplayName("Parolix2");

  // Programs 1, 2 and 4 run one at a time; a later start of this program
  // brings the running one forward.
  px::SingleInstance one(px::kOneCopyMutex, "Parolix2");
  if (!one.TryAcquire()) {
    one.AskRunningToShow();
    px::Beep();
    return 0;
  }

  px::ResetGridState();
  px::InitDataPaths();
  {
    px::TSplashForm splash("Parolix 2");
    splash.ShowAndWait();
    const std::string start = argc > 1 ? argv[1] : std::string();
    px::Program2Windows windows(start);
    // Without its definitions table the program cannot work: the error was
    // reported, the program ends.
    if (!windows.Opened()) return 1;
    px::TFrm1P2& main = windows.Main();
    one.SetShowHandler([&main] { main.UnaSolaIstanza(); });
    splash.hide();
    main.show();
    main.FormShow();
    return app.exec();
  }
}
