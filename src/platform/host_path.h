#pragma once
// The one crossing between program text and the host's file names. Inside the
// programs a path is Windows-1250 text like every other text; the host names
// files in UTF-8. Every platform function that takes a path converts it with
// ToHostPath, every one that returns a path converts it with FromHostPath, and
// nothing above this layer converts paths itself.
#include <cstddef>
#include <string>

namespace platform {

// Stands in program text for a host character that Windows-1250 cannot hold
// (or a byte that is not UTF-8). No host name can contain it, so a path that
// holds it can never reach a file: ToHostPath refuses it.
inline constexpr char kUnheldCharacter = '\0';

// On Windows a path carries a character Windows-1250 cannot hold as this
// byte (unassigned in the code page) and the UTF-16 code unit in four
// upper-case hexadecimal digits, so that the path still reaches its file
// (platform/win/wide_text.h).
inline constexpr char kWideEscape = '\x81';
inline constexpr size_t kWideEscapeDigits = 4;

// A host path (UTF-8) as program text. Each character Windows-1250 cannot hold
// becomes kUnheldCharacter; every other character converts exactly, so
// ToHostPath gives the same host path back.
std::string FromHostPath(const std::string& host_path);

// A program-text path as the host's UTF-8 name. A path holding
// kUnheldCharacter raises EHostNameError naming the folder (or the file)
// whose name the program cannot hold.
std::string ToHostPath(const std::string& path);

// True when the path can be handed to the host.
bool HostCanReach(const std::string& path);

// The path as a message shows it: each unheld or escaped character as '?'.
std::string PathForMessage(const std::string& path);

}  // namespace platform
