// The one percentage rule of every progress display of the setup.
#include <gtest/gtest.h>

#include <cstdint>

#include "setup/progress/progress.h"

namespace {

TEST(ProgressPercent, NearestWholeNumberHalvesToEven) {
  struct Case {
    int64_t part, whole;
    int percent;
  };
  const Case cases[] = {
      {1, 1, 100},  {1, 2, 50},    {1, 3, 33},     {2, 3, 67},   // plain rounding
      {1, 8, 12},   {3, 8, 38},    {5, 8, 62},     {7, 8, 88},   // halves to even
      {1, 200, 0},  {3, 200, 2},   {5, 200, 2},                  // 0.5, 1.5, 2.5
      {397, 400, 99}, {199, 200, 100},                           // 99.25, 99.5
      {0, 9, 0},    {1, 0, 0},     {-1, 5, 0},     {9, 9, 100},  {10, 9, 100},
      {3000000000LL, 6000000000LL, 50},                          // beyond 32 bits
      {int64_t{1} << 40, (int64_t{1} << 41) + 1, 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(setup::ProgressPercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

}  // namespace
