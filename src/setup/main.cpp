// Program entry of the setup: the command line, the compression modules,
// and either the wizard window on the FLTK back-end or the silent install.
// The ways out that no button takes (the stop signals, and a lost display in
// the wizard) end either in order, the staging files removed. The exit
// status says how the setup ended (setup/exit_status.h).
#include <FL/Fl.H>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "forms/fltk/x11.h"
#include "platform/held_folders.h"
#include "platform/host_path.h"
#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/session/exit_status.h"
#include "setup/package/package_trailer.h"
#include "setup/wizard/setup_options.h"
#include "setup/wizard/setup_forms.h"
#include "setup/wizard/silent_install.h"
#include "setup/wizard/stop_signals.h"
#include "setup/session/wizard_system.h"
#include "setup/wizard/wizard_window.h"

namespace {

int RunWizard(setup::WizardSystem& system, const setup::ModuleRegistry& registry,
              const std::string& setup_path) {
  forms::Application app(std::make_unique<forms::FltkBackend>(), setup_path);
  setup::SetupForms forms = setup::CreateSetupForms(app, system, registry);
  // A package that fails the start-up checks ends the setup silently.
  if (!forms.started) return setup::kExitRefused;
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
    std::_Exit(setup::kExitFailed);
  };
  forms::fltk::OnDisplayLost(&display_lost);
  app.Run();
  return forms.Form1.ExitStatus;
}

int RunSilent(const setup::SetupOptions& options, setup::WizardSystem& system,
              const setup::ModuleRegistry& registry, const std::string& setup_path) {
  std::atomic<int> stop_signal{0};
  setup::StopSignalWatcher signals(
      [&stop_signal](int signal_number) { stop_signal.store(signal_number); });
  return setup::RunSilentInstall(
      {options, system, registry, setup_path, std::cerr, stop_signal});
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
  // ~/.local/share/pakset, made with its drive C only once the package has
  // passed the start-up checks (a package refused at start leaves nothing).
  std::optional<platform::WindowsFileSystem> files;
  try {
    files.emplace(platform::DefaultPrefixFolder(), platform::PrefixMaking::Later);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setup: %s\n", e.what());
    return setup::kExitFailed;
  }
  setup::WizardSystem system(*files);
  // The setup reads its own file; a folder named in another script stays
  // reachable through this handle while the setup runs.
  platform::HeldFolders program_folder;
  const std::string setup_path = setup::SetupProgramPath(program_folder);
  if (options.mode == setup::SetupMode::Silent)
    return RunSilent(options, system, registry, setup_path);
  if (const auto problem = forms::fltk::ConnectDisplay()) {
    std::fprintf(stderr,
                 "setup: no display: %s; the wizard needs an X display (setup --silent "
                 "installs without one)\n",
                 problem->c_str());
    return setup::kExitNoDisplay;
  }
  return RunWizard(system, registry, setup_path);
}
