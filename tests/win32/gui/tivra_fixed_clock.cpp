// tivra's windows on the build's window back-end, as the program makes them,
// with the clock fixed at 12:34:56.789 UTC and the draw report dated
// "13.12.2026 10:00:00": what its real windows write is then what the Linux
// build writes headless with the same clock (tests/tivra/data/fixed_clock).
#include "forms/application.h"
#include "forms/window_backend.h"
#include "tivra/generator_window.h"
#include "tivra/tivra_forms.h"

int main() {
  forms::Application app(forms::MakeWindowBackend());
  tivra::TivraForms windows = tivra::CreateTivraForms(app);
  app.SetUtcClock([] { return platform::UtcTimeOfDay{12, 34, 56, 789}; });
  windows.Form2.ReportDateTime = [] { return std::string("13.12.2026 10:00:00"); };
  app.Run();
  return 0;
}
