#pragma once
// The date and time as the system writes them: its short-date form and its
// long-time form, taken from the user's settings: the LC_TIME locale on
// POSIX systems, the user's regional settings (LOCALE_SSHORTDATE,
// LOCALE_STIMEFORMAT) on Windows.
#include <string>

#include "platform/clock.h"

namespace platform {

// The two forms as the host writes them: strftime patterns on POSIX
// systems, GetDateFormatW / GetTimeFormatW pictures on Windows.
struct DateTimeFormats {
  std::string short_date;  // e.g. "%d.%m.%Y"; on Windows "dd.MM.yyyy"
  std::string long_time;   // e.g. "%H:%M:%S"; on Windows "HH:mm:ss"
};

// The forms of the user's locale; the C locale's when it has none.
DateTimeFormats SystemDateTimeFormats();

// `when` as the short date, one space and the long time, in Windows-1250.
std::string DateTimeText(const DateTime& when, const DateTimeFormats& formats);

// The current local date and time in the system's forms.
std::string NowDateTimeText();

}  // namespace platform
