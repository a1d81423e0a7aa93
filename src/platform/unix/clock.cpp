/*
 * Reads the system clocks: local calendar time to the second, the UTC time of day with
 * milliseconds from a timespec, and a monotonic millisecond count for measuring intervals.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

DateTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

UtcTimeOfDay UtcTimeOfDayOf(const timespec& moment) {
  std::tm tm{};
  gmtime_r(&moment.tv_sec, &tm);
  // Dividing tv_nsec by 1000000 truncates, so 999999999 ns gives 999 ms.
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(moment.tv_nsec / 1000000)};
}

UtcTimeOfDay SystemUtcTimeOfDay() {
  std::timespec moment{};
  clock_gettime(CLOCK_REALTIME, &moment);
  return UtcTimeOfDayOf(moment);
}

int64_t TickCountMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
