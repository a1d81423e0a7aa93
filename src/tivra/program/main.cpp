// Program entry of the ticket generator on Linux: the command line, then the
// three windows on the FLTK back-end; the program ends when the main menu
// closes.
#include <iostream>
#include <string>
#include <vector>

#include "forms/fltk/x11.h"
#include "tivra/program/run_tivra.h"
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
  return tivra::RunTivra();
}
