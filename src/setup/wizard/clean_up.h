#pragma once
// Removal of the setup's staging files from the temporary folder.
#include <string>

#include "platform/windows_paths.h"
#include "setup/package/payload_method.h"

namespace setup {

// Deletes, where they exist: TempDir + Meno + ".dat" (when Meno is known),
// TempDir + "install.dat" (Embedded form only: the side "install.dat" is the
// package itself), TempDir + "data.cab.datt", and TempDir + "Licencia.txt"
// left by a licence extraction that failed half-way. temp_dir is a Windows
// path ending in "\" (empty: the current folder).
void CleanUpStagingFiles(const platform::WindowsFileSystem& files, const std::string& temp_dir,
                         const std::string& meno, PackageSource source);

}  // namespace setup
