#pragma once
// tivra's command line: nothing starts the windows; --help and --version
// print and end; anything else is refused.
#include <string>
#include <vector>

namespace tivra {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;          // the windows closed; --help, --version
inline constexpr int kExitBadOption = 2;   // an argument the program does not take
inline constexpr int kExitNoDisplay = 4;   // no display to show the windows on

enum class TivraMode { Windows, Help, Version, BadOption };

struct TivraOptions {
  TivraMode mode = TivraMode::Windows;
  std::string problem;  // BadOption: what is wrong
};

// The arguments after the program name.
TivraOptions ParseTivraOptions(const std::vector<std::string>& arguments);

// What --help prints, and --version.
std::string TivraUsage();
std::string TivraVersion();

}  // namespace tivra
