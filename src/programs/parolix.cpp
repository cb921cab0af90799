// Parolix: the launcher of the suite.
#include "launcher/ui/launcher_window.h"
#include "platform/single_instance.h"
#include "platform/ui/application_title.h"
#include "programs/program_application.h"

int main(int argc, char** argv) {
  px::ProgramApplication app(argc, argv);
  app.setApplicationName("Parolix");
  px::SetApplicationTitle("Parolix");

  // One launcher at a time; a later start brings the running one forward.
  // Its lock is its own: the launcher may run beside a program of the suite.
  px::SingleInstance one("Frm1PPx", "Parolix");
  if (!one.TryAcquire()) {
    px::RefuseLaterLauncher(one, argc > 1 ? argv[1] : "");
    return 0;
  }
  px::TFrm1PPx main;
  one.SetShowHandler([&main] { main.UnaSolaIstanza(); });
  px::StartLauncherWindow(main, argc > 1 ? argv[1] : "");
  return app.exec();
}
