#pragma once
// The setup's window made the way the program entry makes it, so that tests
// run the very same program without a display.
#include "forms/application.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/session/wizard_system.h"

namespace setup {

class TForm1;

struct SetupForms {
  TForm1& Form1;  // the wizard, the main window
  // The start-up checks passed; otherwise the application is terminated
  // and Run shows nothing.
  bool started;
};

inline constexpr const char* kSetupTitle = "Pakset Setup";

// Sets the application title, creates the wizard window and runs its
// start-up checks (the package beside or inside the program file
// App().ExeName()).
SetupForms CreateSetupForms(forms::Application& app, WizardSystem& system,
                            const ModuleRegistry& registry);

}  // namespace setup
