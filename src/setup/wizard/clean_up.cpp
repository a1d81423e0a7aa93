#include "setup/wizard/clean_up.h"

#include "setup/package/package_staging.h"
#include "setup/payload_pipeline.h"

namespace setup {

namespace {

void DeleteIfPresent(WizardSystem& system, const std::string& path) {
  if (system.FileExists(path)) system.DeleteFile(path);
}

}  // namespace

void CleanUpStagingFiles(WizardSystem& system, const std::string& temp_dir,
                         const std::string& meno, PackageSource source) {
  if (!meno.empty()) DeleteIfPresent(system, temp_dir + meno + ".dat");
  if (source == PackageSource::Embedded) DeleteIfPresent(system, temp_dir + kStagedConfigName);
  DeleteIfPresent(system, temp_dir + kStagedContainerName);
  DeleteIfPresent(system, temp_dir + kLicenceFileName);
}

}  // namespace setup
