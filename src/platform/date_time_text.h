#pragma once
// The date and time as the system writes them: its short-date form and its
// long-time form, taken from the user's locale settings (LC_TIME).
#include <string>

#include "platform/clock.h"

namespace platform {

// strftime patterns of the two forms.
struct DateTimeFormats {
  std::string short_date;  // e.g. "%d.%m.%Y"
  std::string long_time;   // e.g. "%H:%M:%S"
};

// The forms of the user's locale; the C locale's when it has none.
DateTimeFormats SystemDateTimeFormats();

// `when` as the short date, one space and the long time, in Windows-1250.
std::string DateTimeText(const DateTime& when, const DateTimeFormats& formats);

// The current local date and time in the system's forms.
std::string NowDateTimeText();

}  // namespace platform
