/*
 * Works out what an installation variant needs and what the drive offers, from PayloadSize, Task18
 * and the drive's free and total bytes.
 */
#include "setup/session/space_plan.h"

#include "platform/convert.h"

namespace setup {

SpacePlan PlanSpace(const PackageConfig& config, InstallTarget variant,
                    const platform::DiskSpace& space) {
  SpacePlan plan;
  const int64_t payload = config.PayloadSize;
  if (variant == InstallTarget::DefaultLocation) {
    const int64_t task18 = platform::TryStrToInt(config.Task18).value_or(0);
    plan.needed = task18 != 0 ? task18 * kTask18Unit + payload : payload;
    plan.available = space.free_bytes - payload;
  } else {
    // Unlike the default branch, a Task18 that is not a number raises here instead of counting as
    // 0.
    const int64_t task18 = config.Task18.empty() ? 0 : platform::StrToInt(config.Task18);
    plan.needed = task18 != 0 ? task18 * kTask18Unit : payload;
    plan.available = space.free_bytes;
  }
  plan.drive_in_use = DriveInUse(space.free_bytes, space.total_bytes);
  return plan;
}

}  // namespace setup
