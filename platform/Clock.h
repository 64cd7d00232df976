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

// Shorthands for CurrentClock().
inline double NowSeconds() { return CurrentClock().NowSeconds(); }
inline void SleepMilliseconds(int milliseconds) { CurrentClock().SleepMilliseconds(milliseconds); }

}  // namespace platform
