#include "platform/Timer.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/Application.h"

namespace platform {

struct Timer::Impl {
  QTimer timer;
};

namespace {

struct ManualTimers {
  bool manual = false;
  std::vector<Timer*> running;
};

ManualTimers& Manual() {
  static ManualTimers timers;
  return timers;
}

bool IsRunningManual(Timer* timer) {
  auto& list = Manual().running;
  return std::find(list.begin(), list.end(), timer) != list.end();
}

}  // namespace

Timer::Timer() = default;

Timer::~Timer() {
  Stop();
  delete impl_;
}

bool Timer::Start(int timerId, int periodMilliseconds, Callback onTick) {
  Stop();
  if (periodMilliseconds < 1 || !onTick) return false;
  onTick_ = std::move(onTick);
  timerId_ = timerId;
  periodMilliseconds_ = periodMilliseconds;
  if (Manual().manual) {
    manual_ = true;
    manualElapsed_ = 0;
    Manual().running.push_back(this);
    running_ = true;
    return true;
  }
  if (!HasApplication()) return false;
  manual_ = false;
  if (!impl_) {
    impl_ = new Impl;
    impl_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Fire(); });
  }
  impl_->timer.start(periodMilliseconds);
  running_ = true;
  return true;
}

void Timer::Stop() {
  if (!running_) return;
  running_ = false;
  if (manual_) {
    auto& list = Manual().running;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  } else if (impl_) {
    impl_->timer.stop();
  }
}

void Timer::Fire() {
  if (!running_) return;
  // A copy: the callback may restart or stop this timer.
  Callback callback = onTick_;
  callback(timerId_);
}

void Timer::SetManualDriving(bool manual) { Manual().manual = manual; }

bool Timer::IsManualDriving() { return Manual().manual; }

int Timer::RunningManualTimerCount() { return static_cast<int>(Manual().running.size()); }

void Timer::AdvanceManualTimers(int milliseconds) {
  int remaining = milliseconds;
  while (remaining > 0) {
    // The nearest due time among the running timers.
    int step = INT_MAX;
    for (Timer* timer : Manual().running) {
      step = std::min(step, timer->periodMilliseconds_ - timer->manualElapsed_);
    }
    if (step == INT_MAX || step > remaining) {
      for (Timer* timer : Manual().running) timer->manualElapsed_ += remaining;
      return;
    }
    std::vector<Timer*> due;
    for (Timer* timer : Manual().running) {
      timer->manualElapsed_ += step;
      if (timer->manualElapsed_ >= timer->periodMilliseconds_) due.push_back(timer);
    }
    remaining -= step;
    for (Timer* timer : due) {
      if (!IsRunningManual(timer)) continue;  // stopped by an earlier callback
      timer->manualElapsed_ = 0;
      timer->Fire();
    }
  }
}

}  // namespace platform
