// The date and time in the user's own forms: GetDateFormatW and
// GetTimeFormatW pictures from the regional settings.
#include "platform/date_time_text.h"

#include <gtest/gtest.h>

#include "platform/cp1250.h"

namespace {

// One parameter row: the test's name suffix, the short-date and long-time pictures, and the text
// expected for the fixed moment.
struct FormatCase {
  const char* name;
  platform::DateTimeFormats formats;
  std::string text;
};

class DateTimePictures : public ::testing::TestWithParam<FormatCase> {};

// Every row renders the same moment, 2024-03-07 09:05:01, so only the pictures differ: "d. M.
// yyyy" drops leading zeros ("7. 3. 2024"), "dd.MM.yyyy" keeps them ("07.03.2024"), and quoted
// parts such as 'de' are copied as they stand.
TEST_P(DateTimePictures, ShortDateThenLongTime) {
  const platform::DateTime when{2024, 3, 7, 9, 5, 1};
  EXPECT_EQ(platform::DateTimeText(when, GetParam().formats), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DateTimePictures,
    ::testing::Values(FormatCase{"Slovak", {"d. M. yyyy", "H:mm:ss"}, "7. 3. 2024 9:05:01"},
                      FormatCase{"German", {"dd.MM.yyyy", "HH:mm:ss"}, "07.03.2024 09:05:01"},
                      FormatCase{"UnitedStates", {"M/d/yyyy", "h:mm:ss tt"}, "3/7/2024 9:05:01 AM"},
                      FormatCase{"Iso", {"yyyy-MM-dd", "HH:mm"}, "2024-03-07 09:05"},
                      FormatCase{"QuotedText", {"d 'de' M", "H'h'mm"}, "7 de 3 9h05"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The user's settings and the clock vary between runs, so only the shape is checked: both pictures
// are non-empty, date and time are separated by a space, and the current year appears.
TEST(DateTimeText, TheUsersFormsGiveTheCurrentTime) {
  const platform::DateTimeFormats forms = platform::SystemDateTimeFormats();
  EXPECT_FALSE(forms.short_date.empty());
  EXPECT_FALSE(forms.long_time.empty());
  const std::string now = platform::NowDateTimeText();
  EXPECT_NE(now.find(' '), std::string::npos);
  EXPECT_NE(now.find(std::to_string(platform::Now().year)), std::string::npos);
}

}  // namespace
