/*
 * Resolves where the configuration text lives for either package form.
 */
#include "setup/package/payload_place.h"

#include <stdexcept>

#include "platform/files.h"
#include "setup/package/package_staging.h"
#include "setup/package/package_trailer.h"

namespace setup {

std::string ConfigPath(const PayloadPlace& place) {
  if (place.source == PackageSource::SideFiles)
    return platform::ExtractFilePath(place.setup_path) + kSideConfigName;
  // The Embedded form has its configuration only in the staging folder, so that folder must be
  // set.
  if (!place.staging) throw std::logic_error("No staging folder");
  return place.staging->PathOf(kStagedConfigName);
}

}  // namespace setup
