#include "platform/date_time_text.h"

#include "platform/win/windows_api.h"

#include "platform/win/wide_text.h"

namespace platform {
namespace {

// One of the user's locale settings (a picture such as "d. M. yyyy").
std::string LocaleText(LCTYPE item, const char* fallback) {
  wchar_t buffer[128];
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, 128);
  return n > 1 ? FromWideText(std::wstring_view(buffer, static_cast<size_t>(n - 1))) : fallback;
}

// `when` through a GetDateFormatW or GetTimeFormatW picture.
template <typename Formatter>
std::string Format(Formatter format, const SYSTEMTIME& st, const std::string& picture) {
  if (picture.empty()) return {};
  const std::wstring wide = ToWideText(picture);
  wchar_t buffer[256];
  const int n = format(LOCALE_USER_DEFAULT, 0, &st, wide.c_str(), buffer, 256);
  return n > 1 ? FromWideText(std::wstring_view(buffer, static_cast<size_t>(n - 1))) : std::string();
}

}  // namespace

DateTimeFormats SystemDateTimeFormats() {
  return {LocaleText(LOCALE_SSHORTDATE, "M/d/yyyy"), LocaleText(LOCALE_STIMEFORMAT, "H:mm:ss")};
}

std::string DateTimeText(const DateTime& when, const DateTimeFormats& formats) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(when.year);
  st.wMonth = static_cast<WORD>(when.month);
  st.wDay = static_cast<WORD>(when.day);
  st.wHour = static_cast<WORD>(when.hour);
  st.wMinute = static_cast<WORD>(when.minute);
  st.wSecond = static_cast<WORD>(when.second);
  // The day of the week, which a picture may name, follows from the date.
  FILETIME ft{};
  if (SystemTimeToFileTime(&st, &ft)) FileTimeToSystemTime(&ft, &st);
  return Format(GetDateFormatW, st, formats.short_date) + " " +
         Format(GetTimeFormatW, st, formats.long_time);
}

std::string NowDateTimeText() { return DateTimeText(Now(), SystemDateTimeFormats()); }

}  // namespace platform
