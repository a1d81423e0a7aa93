/*
 * Turns command-line arguments into a mode or an error message, and supplies the usage and version
 * texts.
 */
#include "tivra/tivra_options.h"

namespace tivra {

TivraOptions ParseTivraOptions(const std::vector<std::string>& arguments) {
  TivraOptions options;
  for (const std::string& a : arguments) {
    // Help wins as soon as it is seen, so "--version -h" gives Help.
    if (a == "--help" || a == "-h") return {TivraMode::Help, {}};
    // Any other argument stops parsing: "-x" counts as an unknown option and "foo" as an
    // unexpected argument.
    if (a == "--version") options.mode = TivraMode::Version;
    else if (a.rfind('-', 0) == 0) return {TivraMode::BadOption, "unknown option " + a};
    else return {TivraMode::BadOption, "unexpected argument " + a};
  }
  return options;
}

std::string TivraUsage() {
  return "Usage: tivra\n"
         "       tivra --help | --version\n"
         "\n"
         "Makes random tickets for numeric lotteries and checks them against a draw,\n"
         "in windows with Slovak texts.\n"
         "  --help     show this text\n"
         "  --version  show the program's version\n"
         "\n"
         "Exit status:\n"
         "  0  the windows were closed; --help, --version\n"
         "  2  an argument the program does not take\n"
         "  4  no display to show the windows on\n";
}

std::string TivraVersion() { return "tivra 1.0\n"; }

}  // namespace tivra
