#pragma once
// The free-space rule of both installation variants: what the package needs,
// what the drive has for it, and the drive gauge's reading.
#include <cstdint>

#include "platform/windows_paths.h"
#include "setup/install/installer.h"
#include "setup/package/package_config.h"

namespace setup {

// Task18 counts in units of 1,000,000 bytes.
inline constexpr int64_t kTask18Unit = 1000000;

struct SpacePlan {
  int64_t needed = 0;
  int64_t available = 0;
  int drive_in_use = 0;  // percent, for the drive gauge
  bool Short() const { return needed > available; }
};

// Default location: Task18 millions + PayloadSize (PayloadSize alone when
// Task18 is 0 or not a number) against the free bytes less PayloadSize.
// Chosen location: Task18 millions (PayloadSize when Task18 is 0 or empty)
// against the free bytes; a Task18 that is not a number raises
// platform::EConvertError there. The product is formed in 64 bits. A drive
// that cannot be queried (-1) is always short.
SpacePlan PlanSpace(const PackageConfig& config, InstallTarget variant,
                    const platform::DiskSpace& space);

}  // namespace setup
