/*
 * Creates the three windows on this build's back-end, runs until the main menu closes, then
 * returns 0.
 */
#include "tivra/program/run_tivra.h"

#include "forms/application.h"
#include "forms/window_backend.h"
#include "tivra/tivra_forms.h"

namespace tivra {

int RunTivra() {
  forms::Application app(forms::MakeWindowBackend());
  CreateTivraForms(app);
  app.Run();
  return 0;
}

}  // namespace tivra
