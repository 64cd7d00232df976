#pragma once
// Monotonic clock and sleep. Production code reads time and pauses only through
// CurrentClock(), so tests install a ManualClock and run start-up sequences and
// timers without waiting.
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed start, high resolution, never going back.
  virtual double NowSeconds() = 0;
  // Tick count and its frequency, for code that keeps counter arithmetic.
  virtual int64_t Counter() = 0;
  virtual int64_t CounterFrequency() = 0;
  virtual void SleepMilliseconds(int milliseconds) = 0;
};

// The real clock over CLOCK_MONOTONIC and nanosleep.
class SystemClock : public Clock {
 public:
  double NowSeconds() override;
  int64_t Counter() override;
  int64_t CounterFrequency() override;
  void SleepMilliseconds(int milliseconds) override;
};

// A clock for tests: time moves only when advanced or slept.
class ManualClock : public Clock {
 public:
  double NowSeconds() override;
  int64_t Counter() override;
  int64_t CounterFrequency() override;
  void SleepMilliseconds(int milliseconds) override;  // advances time, never blocks
  void Advance(double seconds);
  int SleptMilliseconds() const { return sleptMilliseconds_; }
  int SleepCalls() const { return sleepCalls_; }

 private:
  int64_t nanoseconds_ = 0;
  int sleptMilliseconds_ = 0;
  int sleepCalls_ = 0;
};

Clock& CurrentClock();
// Installs a replacement (tests); nullptr restores the system clock.
void SetClock(Clock* clock);

// The host's local calendar date and time of day, for texts that show when
// something was written. Tests install a fixed source, as they do a clock.
struct LocalDateTime {
  int year = 1970;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class LocalTimeSource {
 public:
  virtual ~LocalTimeSource() = default;
  virtual LocalDateTime Now() = 0;
};

// The real source: the system's wall clock in the local time zone.
class SystemLocalTime : public LocalTimeSource {
 public:
  LocalDateTime Now() override;
};

// A source for tests: the time it was set to, until set again.
class FixedLocalTime : public LocalTimeSource {
 public:
  explicit FixedLocalTime(const LocalDateTime& time) : time_(time) {}
  LocalDateTime Now() override { return time_; }
  void Set(const LocalDateTime& time) { time_ = time; }

 private:
  LocalDateTime time_;
};

LocalTimeSource& CurrentLocalTime();
// Installs a replacement (tests); nullptr restores the system source.
void SetLocalTimeSource(LocalTimeSource* source);
inline LocalDateTime LocalNow() { return CurrentLocalTime().Now(); }

// Shorthands for CurrentClock().
inline double NowSeconds() { return CurrentClock().NowSeconds(); }
inline void SleepMilliseconds(int milliseconds) { CurrentClock().SleepMilliseconds(milliseconds); }

}  // namespace platform
