// Program entry of the setup: the compression modules, the wizard window on
// the FLTK back-end, and the ways out that no button takes: the stop signals
// and a lost display, which end the wizard with its staging files removed.
#include <FL/Fl.H>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "forms/fltk/x11.h"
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
  // ~/.local/share/pakset, made with its drive C when the wizard first needs
  // it (a package refused at start leaves nothing behind).
  std::optional<platform::WindowsFileSystem> files;
  try {
    files.emplace(platform::DefaultPrefixFolder(), platform::PrefixMaking::Later);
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
  using StopRequest = std::pair<setup::TForm1*, int>;
  setup::StopSignalWatcher signals([&forms](int signal_number) {
    auto* request = new StopRequest(&forms.Form1, signal_number);
    const auto stop = [](void* data) {
      auto* r = static_cast<StopRequest*>(data);
      r->first->StopOnSignal(r->second);
      delete r;
    };
    if (Fl::awake(stop, request) != 0) delete request;
  });
  // The X server going away ends the setup as a failure, its staging removed.
  std::function<void()> display_lost = [&forms] {
    std::fputs("setup: the connection to the display was lost\n", stderr);
    forms.Form1.CleanUpStaging();
    std::_Exit(1);
  };
  forms::fltk::OnDisplayLost(&display_lost);
  app.Run();
  // Ended by a signal: 128 + its number, as a shell reports such an end.
  return forms.Form1.StopSignal ? 128 + forms.Form1.StopSignal : 0;
}
