// Program entry of the setup: the command line, the compression modules,
// and either the wizard window on the FLTK back-end or the silent install;
// the stop signals end either in order (staging files removed) like the
// wizard's own cancel buttons. The exit status says how the setup ended
// (setup/exit_status.h).
#include <FL/Fl.H>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "platform/host_path.h"
#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/exit_status.h"
#include "setup/package/package_trailer.h"
#include "setup/setup_options.h"
#include "setup/wizard/setup_forms.h"
#include "setup/wizard/silent_install.h"
#include "setup/wizard/stop_signals.h"
#include "setup/wizard/wizard_system.h"
#include "setup/wizard/wizard_window.h"

namespace {

int RunWizard(setup::WizardSystem& system, const setup::ModuleRegistry& registry) {
  forms::Application app(std::make_unique<forms::FltkBackend>());
  setup::SetupForms forms = setup::CreateSetupForms(app, system, registry);
  // A package that fails the start-up checks ends the setup silently.
  if (!forms.started) return setup::kExitRefused;
  // Launchers for the menu and the desktop go where this session keeps them.
  forms.Form1.InstallEnvironment = setup::ProcessEnvironment();

  // A signal's request reaches the wizard on the user-interface thread.
  Fl::lock();
  setup::StopSignalWatcher signals([&forms] {
    Fl::awake([](void* form) { static_cast<setup::TForm1*>(form)->StopOnSignal(); },
              &forms.Form1);
  });
  app.Run();
  return forms.Form1.ExitStatus;
}

int RunSilent(const setup::SetupOptions& options, setup::WizardSystem& system,
              const setup::ModuleRegistry& registry) {
  std::atomic<int> stop_signal{0};
  // The watcher names no signal; both it watches end the run the same way.
  setup::StopSignalWatcher signals([&stop_signal] { stop_signal.store(SIGTERM); });
  return setup::RunSilentInstall(
      {options, system, registry, setup::SetupProgramPath(), std::cerr, stop_signal});
}

}  // namespace

int main(int argc, char** argv) {
  const setup::SetupOptions options =
      setup::ParseSetupOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
    case setup::SetupMode::Help:
      std::cout << setup::SetupUsage();
      return setup::kExitInstalled;
    case setup::SetupMode::BadOption:
      std::cerr << "setup: " << options.problem << "\n" << setup::SetupUsage();
      return setup::kExitRefused;
    case setup::SetupMode::Wizard:
    case setup::SetupMode::Silent:
      break;
  }
  setup::ModuleRegistry registry;
  registry.LoadOptionalModules();
  // The Windows side: PAKSET_PREFIX, else $XDG_DATA_HOME/pakset, else
  // ~/.local/share/pakset, made with its drive C on first use.
  std::optional<platform::WindowsFileSystem> files;
  try {
    files.emplace(platform::DefaultPrefixFolder());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setup: %s\n", e.what());
    return setup::kExitFailed;
  }
  setup::WizardSystem system(*files);
  if (options.mode == setup::SetupMode::Silent) return RunSilent(options, system, registry);
  return RunWizard(system, registry);
}
