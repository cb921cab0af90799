// Parolix4: builds word archives and tables for a grid.
#include <string>

#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/program4_windows.h"
#include "grid/ui/dialogs/splash_window.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/messages.h"
#include "platform/single_instance.h"
#include "programs/program_application.h"

int main(int argc, char** argv) {
  px::ProgramApplication app(argc, argv);
  app.setApplicationName("Parolix4");
  app.setApplicationDisplayName("Parolix4");

  // Programs 1, 2 and 4 run one at a time; a later start of this program
  // brings the running one forward.
  px::SingleInstance one(px::kOneCopyMutex, "Parolix4");
  if (!one.TryAcquire()) {
    one.AskRunningToShow();
    px::Beep();
    return 0;
  }

  px::ResetGridState();
  px::InitDataPaths();
  {
    px::TSplashForm splash("Parolix 4");
    splash.ShowAndWait();
    const std::string start = argc > 1 ? argv[1] : std::string();
    px::Program4Windows windows(start);
    px::TFrm1P4& main = windows.Main();
    one.SetShowHandler([&main] { main.UnaSolaIstanza(); });
    splash.hide();
    main.show();
    main.FormShow();
    return app.exec();
  }
}
