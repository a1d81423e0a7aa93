#include <gtest/gtest.h>

#include "tivra/random_source.h"

namespace tivra {
namespace {

TEST(RandomSource, FirstTwoDrawsFromSeedZero) {
  RandomSource random(0);
  EXPECT_EQ(random.Draw(81), 0u);
  EXPECT_EQ(random.Seed(), 1u);
  EXPECT_EQ(random.Draw(81), 2u);
  EXPECT_EQ(random.Seed(), 134775814u);
}

// The step wraps modulo 2^32 and a draw never reaches its bound.
TEST(RandomSource, SeedWrapsAndDrawsStayBelowTheBound) {
  RandomSource random(0xFFFFFFFFu);
  // (2^32 - 1) * 134775813 + 1 modulo 2^32 is 2^32 - 134775812 = 4160191484,
  // and 4160191484 * 101 / 2^32 is 97.8.
  EXPECT_EQ(random.Draw(101), 97u);
  EXPECT_EQ(random.Seed(), 4160191484u);
  for (int i = 0; i < 10000; ++i) EXPECT_LT(random.Draw(31), 31u);
}

TEST(RandomSource, SeedIsTheMillisecondOfTheUtcDay) {
  EXPECT_EQ(SeedFromTimeOfDay({0, 0, 0, 0}), 0u);
  EXPECT_EQ(SeedFromTimeOfDay({12, 34, 56, 789}), 45296789u);
  EXPECT_EQ(SeedFromTimeOfDay({23, 59, 59, 999}), 86399999u);
}

}  // namespace
}  // namespace tivra
