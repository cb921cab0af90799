#pragma once
// The start of programs 1, 2 and 4: one running copy, the program's state and
// folders, the splash window, every window of the program, then the main
// window's show handler and the message loop.
#include <string>

#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/missing_data.h"
#include "grid/ui/dialogs/splash_window.h"
#include "platform/messages.h"
#include "platform/single_instance.h"
#include "platform/start_launcher.h"
#include "platform/ui/application_title.h"
#include "programs/program_application.h"

namespace px {

template <class Windows>
int RunSuiteProgram(ProgramApplication& app, const char* name, const char* splashCaption, int argc,
                    char** argv) {
  app.setApplicationName(name);
  SetApplicationTitle(name);

  // Programs 1, 2 and 4 run one at a time; a later start of this program
  // brings the running one forward.
  SingleInstance one(kOneCopyMutex, name);
  if (!one.TryAcquire()) {
    one.AskRunningToShow();
    Beep();
    return 0;
  }

  ResetGridState();
  InitDataPaths();
  TSplashForm splash(splashCaption);
  splash.ShowAndWait();
  const std::string start = argc > 1 ? argv[1] : std::string();
  Windows windows(start);
  // A program that cannot open what it needs has reported it and ends; the
  // launcher comes back, as after a normal end.
  if constexpr (requires(Windows& w) { w.Opened(); }) {
    if (!windows.Opened()) {
      ShowMissingDataFolder();
      StartLauncher();
      return 1;
    }
  }
  auto& main = windows.Main();
  one.SetShowHandler([&main] { main.UnaSolaIstanza(); });
  splash.hide();
  main.show();
  main.FormShow();
  return app.exec();
}

}  // namespace px
