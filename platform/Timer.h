#pragma once
// A periodic window timer with the id the program gives it. The callback runs
// on the user-interface thread from the event loop.
//
// Tests switch timers to manual driving: timers started afterwards do not run
// from the event loop but fire when AdvanceManualTimers moves their time on,
// so a dialog's ticks run without waiting.
#include <functional>

namespace platform {

class Timer {
 public:
  using Callback = std::function<void(int timerId)>;

  Timer();
  ~Timer();  // stops the timer
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts (or restarts) the timer. False when it cannot run: a period below
  // 1 ms, no callback, or no application object for the event loop.
  bool Start(int timerId, int periodMilliseconds, Callback onTick);
  void Stop();
  bool IsRunning() const { return running_; }
  int TimerId() const { return timerId_; }
  int PeriodMilliseconds() const { return periodMilliseconds_; }

  static void SetManualDriving(bool manual);
  static bool IsManualDriving();
  // Moves the time of every running manual timer on by that much; each fires
  // once per period passed, in time order.
  static void AdvanceManualTimers(int milliseconds);
  // Running manual timers (tests check what a program started).
  static int RunningManualTimerCount();

  struct Impl;

 private:
  void Fire();

  Impl* impl_ = nullptr;  // the event-loop timer; none while manual
  Callback onTick_;
  int timerId_ = 0;
  int periodMilliseconds_ = 0;
  bool running_ = false;
  bool manual_ = false;
  int manualElapsed_ = 0;
};

}  // namespace platform
