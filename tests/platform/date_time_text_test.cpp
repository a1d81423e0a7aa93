// The date and time in the forms of the user's locale (strftime patterns).
#include "platform/date_time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeText, ShortDateThenLongTime) {
  const platform::DateTime when{2024, 3, 7, 9, 5, 1};
  EXPECT_EQ(platform::DateTimeText(when, {"%d.%m.%Y", "%H:%M:%S"}), "07.03.2024 09:05:01");
  EXPECT_EQ(platform::DateTimeText(when, {"%m/%d/%y", "%H:%M:%S"}), "03/07/24 09:05:01");
  EXPECT_FALSE(platform::NowDateTimeText().empty());
}

}  // namespace
