// Program entry of the setup: the compression modules, the wizard window on
// the FLTK back-end, and the stop signals, which end the wizard in order
// (its staging files removed) like its own cancel buttons.
#include <FL/Fl.H>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/wizard/setup_forms.h"
#include "setup/wizard/stop_signals.h"
#include "setup/wizard/wizard_system.h"
#include "setup/wizard/wizard_window.h"

int main() {
  setup::ModuleRegistry registry;
  registry.LoadOptionalModules();
  // The Windows side: PAKSET_PREFIX, else $XDG_DATA_HOME/pakset, else
  // ~/.local/share/pakset, made with its drive C on first use.
  std::optional<platform::WindowsFileSystem> files;
  try {
    files.emplace(platform::DefaultPrefixFolder());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setup: %s\n", e.what());
    return 1;
  }
  setup::WizardSystem system(*files);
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
