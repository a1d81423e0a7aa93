#pragma once
// Where a package and its staging files are, for the steps that read the
// package at start (the integrity check) and the payload pipeline after it.
// Paths here are host paths; folders end with '/'.
#include <string>

#include "setup/package/payload_method.h"
#include "setup/package/staging_folder.h"

namespace setup {

// Where the package and the staging files are.
struct PayloadPlace {
  PackageSource source = PackageSource::Embedded;
  // The trailer check found its three marks (Embedded form).
  bool marks_valid = false;
  // The setup program's own file (Embedded form: holds the package).
  std::string setup_path;
  // The folder of the side payload file Meno (SideFiles form): the current
  // folder when the wizard started.
  std::string start_dir;
  // The staging folder (TempDir): every staging file is named, created and
  // removed through it. Required by every step that stages a file.
  StagingFolder* staging = nullptr;
};

// The staged configuration's path: TempDir + "install.dat" (Embedded), or
// "install.dat" beside the setup program (SideFiles).
std::string ConfigPath(const PayloadPlace& place);

}  // namespace setup
