#pragma once
// The setup with no window (setup --silent): the setup session
// (setup/session/setup_session.h) that the wizard drives too, with the
// licence taken as agreed, the language and the target folder from the
// command line (the folder checked before anything is staged), and progress
// and problems written to an output stream (standard error) in the
// session's language. The staging files are removed on every way out.
#include <atomic>
#include <ostream>
#include <string>

#include "setup/archive/power_arc_modules.h"
#include "setup/wizard/setup_options.h"
#include "setup/session/wizard_system.h"

namespace setup {

struct SilentRun {
  const SetupOptions& options;
  WizardSystem& system;
  const ModuleRegistry& registry;
  std::string setup_path;  // the running setup program (program text)
  std::ostream& messages;  // UTF-8 text
  // A stop signal's number once one arrived, else 0; checked between
  // blocks.
  const std::atomic<int>& stop_signal;
};

// Runs the silent installation and returns the exit status
// (setup/exit_status.h).
int RunSilentInstall(const SilentRun& run);

}  // namespace setup
