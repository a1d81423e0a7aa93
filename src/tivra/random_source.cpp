/*
 * Turns a UTC time of day into a seed: 01:02:03.004 gives 3723004 milliseconds.
 */
#include "tivra/random_source.h"

namespace tivra {

uint32_t SeedFromTimeOfDay(const platform::UtcTimeOfDay& time) {
  return static_cast<uint32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 1000 +
                               time.millisecond);
}

}  // namespace tivra
