#pragma once
// The setup's command line. With no option the wizard runs; arguments that
// are not the setup's options are ignored as they always were.
//   --silent                 install with no window
//   --lang sk|cs|en          the language of a silent install's messages
//   --dir WINDOWS_OR_HOST_PATH  the target folder of a silent install
//   --help                   the options
#include <string>
#include <vector>

namespace setup {

enum class SetupMode { Wizard, Silent, Help, BadOption };

struct SetupOptions {
  SetupMode mode = SetupMode::Wizard;
  std::string language_code;  // "1", "2", "3", or empty: the package's choice
  std::string dir;            // as given (UTF-8), or empty: the default folder
  std::string problem;        // BadOption: what is wrong
};

// The arguments after the program name.
SetupOptions ParseSetupOptions(const std::vector<std::string>& arguments);

// The text --help prints.
std::string SetupUsage();

}  // namespace setup
