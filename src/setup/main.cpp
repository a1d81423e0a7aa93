// Program entry of the setup: the compression modules, the wizard window on
// the FLTK back-end, and the stop signals, which end the wizard in order
// (its staging files removed) like its own cancel buttons.
#include <FL/Fl.H>

#include <memory>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/wizard/setup_forms.h"
#include "setup/wizard/stop_signals.h"
#include "setup/wizard/wizard_system.h"
#include "setup/wizard/wizard_window.h"

int main() {
  setup::ModuleRegistry registry;
  registry.LoadOptionalModules();
  setup::HostWizardSystem system(setup::HostWizardSystem::DefaultPrefix());
  forms::Application app(std::make_unique<forms::FltkBackend>());
  setup::SetupForms forms = setup::CreateSetupForms(app, system, registry);
  if (!forms.started) return 0;
  // Launchers for the menu and the desktop go where this session keeps them.
  forms.Form1.InstallEnvironment = setup::ProcessEnvironment();

  // A signal's request reaches the wizard on the user-interface thread.
  Fl::lock();
  setup::StopSignalWatcher signals([&forms] {
    Fl::awake([](void* form) { static_cast<setup::TForm1*>(form)->StopOnSignal(); },
              &forms.Form1);
  });
  app.Run();
  return 0;
}
