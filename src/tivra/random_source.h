#pragma once
// The generator's pseudo-random source: a 32-bit linear congruential
// generator. Each draw steps the seed to seed * 134775813 + 1 (mod 2^32) and
// yields the high 32 bits of the 64-bit product of the new seed and the bound.
#include <cstdint>

#include "platform/clock.h"

namespace tivra {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 0) : seed_(seed) {}

  uint32_t Seed() const { return seed_; }
  void SetSeed(uint32_t seed) { seed_ = seed; }

  // An integer from 0 to bound - 1 (0 for a bound of 0).
  uint32_t Draw(uint32_t bound) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * bound) >> 32);
  }

 private:
  uint32_t seed_;
};

// The seed of a run: the milliseconds since midnight of the UTC time of day.
uint32_t SeedFromTimeOfDay(const platform::UtcTimeOfDay& time);

}  // namespace tivra
