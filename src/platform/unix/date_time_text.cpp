#include "platform/date_time_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <ctime>

#include "platform/cp1250.h"

namespace platform {
namespace {

// The user's LC_TIME locale for the time of one call.
class TimeLocale {
 public:
  TimeLocale() : locale_(newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {
    if (!locale_) locale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  }
  ~TimeLocale() {
    if (locale_) freelocale(locale_);
  }
  TimeLocale(const TimeLocale&) = delete;
  TimeLocale& operator=(const TimeLocale&) = delete;

  std::string Info(nl_item item, const char* fallback) const {
    const char* text = locale_ ? nl_langinfo_l(item, locale_) : nullptr;
    return text && *text ? text : fallback;
  }

 private:
  locale_t locale_;
};

std::string Format(const std::string& pattern, const std::tm& tm) {
  if (pattern.empty()) return {};
  char buf[256];
  const size_t n = std::strftime(buf, sizeof buf, pattern.c_str(), &tm);
  return std::string(buf, n);
}

}  // namespace

DateTimeFormats SystemDateTimeFormats() {
  const TimeLocale locale;
  return {locale.Info(D_FMT, "%m/%d/%y"), locale.Info(T_FMT, "%H:%M:%S")};
}

std::string DateTimeText(const DateTime& when, const DateTimeFormats& formats) {
  std::tm tm{};
  tm.tm_year = when.year - 1900;
  tm.tm_mon = when.month - 1;
  tm.tm_mday = when.day;
  tm.tm_hour = when.hour;
  tm.tm_min = when.minute;
  tm.tm_sec = when.second;
  tm.tm_isdst = -1;
  std::tm filled = tm;
  if (std::mktime(&filled) != -1) tm.tm_wday = filled.tm_wday, tm.tm_yday = filled.tm_yday;
  // Locale texts (day names, AM/PM) come as UTF-8 on this platform; digits
  // and separators are the same in both code pages.
  return Utf8ToCp1250(Format(formats.short_date, tm) + " " + Format(formats.long_time, tm));
}

std::string NowDateTimeText() { return DateTimeText(Now(), SystemDateTimeFormats()); }

}  // namespace platform
