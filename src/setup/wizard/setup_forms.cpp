#include "setup/wizard/setup_forms.h"

#include "setup/wizard/wizard_window.h"

namespace setup {

SetupForms CreateSetupForms(forms::Application& app, WizardSystem& system,
                            const ModuleRegistry& registry) {
  app.Title = kSetupTitle;
  TForm1& form1 = app.CreateForm<TForm1>(system, registry);
  const bool started = form1.FormCreate();
  // A package that fails the start-up checks ends the setup at once: no
  // window, no file, no message.
  if (!started) app.Terminate();
  return SetupForms{form1, started};
}

}  // namespace setup
