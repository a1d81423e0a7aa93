#include "platform/clock.h"

#include "platform/win/windows_api.h"

#include <chrono>
#include <ctime>

namespace platform {

DateTime Now() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

UtcTimeOfDay UtcTimeOfDayOf(const timespec& moment) {
  std::tm tm{};
  const std::time_t seconds = moment.tv_sec;
  gmtime_s(&tm, &seconds);
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(moment.tv_nsec / 1000000)};
}

// The system clock as Windows keeps it (GetSystemTime), so that tools which
// shift a program's time apply to it.
UtcTimeOfDay SystemUtcTimeOfDay() {
  SYSTEMTIME st{};
  GetSystemTime(&st);
  return {st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

int64_t TickCountMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
