/*
 * Supplies time through replaceable sources: a monotonic clock for intervals and sleeping, and a
 * local date and time. Callers fetch the current source at each use, and get the system one unless
 * another has been installed. ManualClock moves only when told to or when asked to sleep, so code
 * that waits runs without blocking.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace platform {
namespace {
constexpr int64_t kNanosPerSecond = 1'000'000'000;

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

Clock*& InstalledClock() {
  static Clock* clock = nullptr;
  return clock;
}
LocalTimeSource*& InstalledLocalTime() {
  static LocalTimeSource* source = nullptr;
  return source;
}
}  // namespace

double SystemClock::NowSeconds() { return static_cast<double>(MonotonicNanoseconds()) / kNanosPerSecond; }
int64_t SystemClock::Counter() { return MonotonicNanoseconds(); }
int64_t SystemClock::CounterFrequency() { return kNanosPerSecond; }

void SystemClock::SleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec request{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000L};
  // nanosleep writes the time left back into request when a signal interrupts it, so the loop
  // sleeps only the remainder.
  while (nanosleep(&request, &request) == -1 && errno == EINTR) {
  }
}

double ManualClock::NowSeconds() { return static_cast<double>(nanoseconds_) / kNanosPerSecond; }
int64_t ManualClock::Counter() { return nanoseconds_; }
int64_t ManualClock::CounterFrequency() { return kNanosPerSecond; }

void ManualClock::SleepMilliseconds(int milliseconds) {
  // Calls with zero or negative times are counted too, though they move nothing.
  ++sleepCalls_;
  if (milliseconds <= 0) return;
  sleptMilliseconds_ += milliseconds;
  // Widened before multiplying: from 2148 ms on, the product would overflow a 32-bit int.
  nanoseconds_ += static_cast<int64_t>(milliseconds) * 1'000'000;
}

void ManualClock::Advance(double seconds) {
  nanoseconds_ += static_cast<int64_t>(seconds * kNanosPerSecond);
}

Clock& CurrentClock() {
  static SystemClock system;
  Clock* installed = InstalledClock();
  return installed ? *installed : system;
}

// The pointer is not owned and must stay valid while installed; nullptr brings the system clock
// back.
void SetClock(Clock* clock) { InstalledClock() = clock; }

LocalDateTime SystemLocalTime::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  LocalDateTime result;
  if (localtime_r(&now, &local) == nullptr) return result;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  return result;
}

LocalTimeSource& CurrentLocalTime() {
  static SystemLocalTime system;
  LocalTimeSource* installed = InstalledLocalTime();
  return installed ? *installed : system;
}

void SetLocalTimeSource(LocalTimeSource* source) { InstalledLocalTime() = source; }

}  // namespace platform
