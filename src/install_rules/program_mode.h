#pragma once
// Installed files that are programs for this system get the owner's execute
// permission; the package format carries no permission bits, so the file's
// first bytes decide.
#include <string>
#include <string_view>

#include "platform/windows_paths.h"

namespace setup {

// True for the start of an ELF file ("\x7F" "ELF") or of a script ("#!").
bool IsProgramForThisSystem(std::string_view first_bytes);

// Reads the first bytes of an installed file (a host path as program text)
// and sets its permission
// bits: a program gets the owner's execute bit added; any other file loses
// every execute bit (a replaced file must not keep those of its
// predecessor). Returns whether the file is now a program.
// platform::EInOutError when the file cannot be read or changed.
bool ApplyProgramPermission(const std::string& path);
// The same for a file named by its Windows path, reached through the
// Windows side.
bool ApplyProgramPermission(const platform::WindowsFileSystem& files,
                            const std::string& windows_path);

}  // namespace setup
