/*
 * Deletes the staged files one by one by name, each only if it exists.
 */
#include "setup/wizard/clean_up.h"

#include "setup/package/package_staging.h"
#include "setup/payload_pipeline.h"

namespace setup {

namespace {

// Checked first so an absent file is skipped; what DeleteFile returns is not looked at.
void DeleteIfPresent(const platform::WindowsFileSystem& files, const std::string& path) {
  if (files.FileExists(path)) files.DeleteFile(path);
}

}  // namespace

void CleanUpStagingFiles(const platform::WindowsFileSystem& files, const std::string& temp_dir,
                         const std::string& meno, PackageSource source) {
  // An empty meno would name ".dat" alone, so it is skipped.
  if (!meno.empty()) DeleteIfPresent(files, temp_dir + meno + ".dat");
  if (source == PackageSource::Embedded) DeleteIfPresent(files, temp_dir + kStagedConfigName);
  DeleteIfPresent(files, temp_dir + kStagedContainerName);
  DeleteIfPresent(files, temp_dir + kLicenceFileName);
}

}  // namespace setup
