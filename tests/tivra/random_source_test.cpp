#include <gtest/gtest.h>

#include "tivra/random_source.h"

namespace tivra {
namespace {

TEST(RandomSource, WorkedExampleFromSeedZero) {
  RandomSource random(0);
  EXPECT_EQ(random.Draw(81), 0u);
  EXPECT_EQ(random.Seed(), 1u);
  EXPECT_EQ(random.Draw(81), 2u);
  EXPECT_EQ(random.Seed(), 134775814u);
}

// The step wraps modulo 2^32 and a draw never reaches its bound.
TEST(RandomSource, SeedWrapsAndDrawsStayBelowTheBound) {
  RandomSource random(0xFFFFFFFFu);
  EXPECT_EQ(random.Draw(101), static_cast<uint32_t>((uint64_t{0xFFFFFFFFu * 134775813u + 1u} * 101) >> 32));
  EXPECT_EQ(random.Seed(), 0xFFFFFFFFu * 134775813u + 1u);
  for (int i = 0; i < 10000; ++i) EXPECT_LT(random.Draw(31), 31u);
}

TEST(RandomSource, SeedIsTheMillisecondOfTheUtcDay) {
  EXPECT_EQ(SeedFromTimeOfDay({0, 0, 0, 0}), 0u);
  EXPECT_EQ(SeedFromTimeOfDay({12, 34, 56, 789}), 45296789u);
  EXPECT_EQ(SeedFromTimeOfDay({23, 59, 59, 999}), 86399999u);
}

}  // namespace
}  // namespace tivra
