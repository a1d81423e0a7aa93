#pragma once
// The wall clock: local date and time, the UTC time of day with
// milliseconds, and a steady tick count for pacing.
#include <cstdint>
#include <time.h>

namespace platform {

struct DateTime {
  int year, month, day, hour, minute, second;
};

DateTime Now();

// A time of day in coordinated universal time.
struct UtcTimeOfDay {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The time of day of a point of the system's real-time clock.
UtcTimeOfDay UtcTimeOfDayOf(const timespec& moment);
// The system's real-time clock now, read through the C library
// (clock_gettime, gmtime_r), so that tools which shift the time of a process
// apply to it. Programs read it through Application::UtcNow.
UtcTimeOfDay SystemUtcTimeOfDay();
// Milliseconds of a steady clock, for pacing (never for dates).
int64_t TickCountMs();

}  // namespace platform
