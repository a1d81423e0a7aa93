// Program entry of the ticket generator: the command line, then the three
// windows on the FLTK back-end; the program ends when the main menu closes.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "forms/fltk/x11.h"
#include "tivra/tivra_forms.h"
#include "tivra/tivra_options.h"

int main(int argc, char** argv) {
  const tivra::TivraOptions options =
      tivra::ParseTivraOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
    case tivra::TivraMode::Help:
      std::cout << tivra::TivraUsage();
      return tivra::kExitOk;
    case tivra::TivraMode::Version:
      std::cout << tivra::TivraVersion();
      return tivra::kExitOk;
    case tivra::TivraMode::BadOption:
      std::cerr << "tivra: " << options.problem << " (see --help)\n";
      return tivra::kExitBadOption;
    case tivra::TivraMode::Windows:
      break;
  }
  if (const auto problem = forms::fltk::ConnectDisplay()) {
    std::cerr << "tivra: no display: " << *problem << "; the windows need an X display\n";
    return tivra::kExitNoDisplay;
  }
  forms::Application app(std::make_unique<forms::FltkBackend>());
  tivra::CreateTivraForms(app);
  app.Run();
  return tivra::kExitOk;
}
