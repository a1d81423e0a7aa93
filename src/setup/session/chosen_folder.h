#pragma once
// The folder `setup --silent --dir` names, checked before anything is staged
// or made, and resolved to the Windows path the uninstall log records: the
// one the uninstaller will find, symbolic links followed.
#include <string>

#include "platform/windows_paths.h"
#include "setup/texts/setup_texts.h"

namespace setup {

struct ChosenFolder {
  std::string target;  // Windows path, no trailing "\"
  bool exists = false;  // else the setup makes it (one level; its parent exists)
};

// dir: as typed (UTF-8), a Windows path "X:\..." or an absolute host path.
// Refused with ESetupEnded (status 2) and the language's text: a relative
// path, a name Windows-1250 cannot hold, an existing file, a missing parent
// folder, a drive root, a folder of the system (the Windows folder, the
// profiles' folder and a profile itself, the host's root and its first-level
// folders, the host's system trees), the user's home folder, the prefix.
// Before the Windows side's prefix is made, a folder on drive C is taken
// when it lies directly in C:\ (nothing else exists there yet).
ChosenFolder ResolveChosenFolder(const std::string& dir, const platform::WindowsFileSystem& files,
                                 const SetupTexts& texts);

}  // namespace setup
