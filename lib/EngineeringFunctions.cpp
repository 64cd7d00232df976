/*
 * Clamps, scales and rate-limits values, and steps a backlash element and delay timers. The clamps
 * rest on Limit and LimitValue, which agree except for NaN: Limit gives lower, LimitValue passes
 * it through. BacklashStep and the timers advance on each call, so the caller must pass the same
 * state or counter every tick.
 */
#include "lib/EngineeringFunctions.h"

double Limit(double lower, double value, double upper) {
  if (value >= upper) return upper;
  if (value >= lower) return value;
  return lower;
}

float LimitFloat(float lower, float value, float upper) {
  return static_cast<float>(Limit(lower, value, upper));
}

double LimitFloatValue(double lower, float value, double upper) { return Limit(lower, value, upper); }

double LimitFloatValueFirst(float value, double lower, double upper) { return LimitValue(value, upper, lower); }

int32_t LimitInt(int32_t lower, int32_t value, int32_t upper) {
  return static_cast<int32_t>(Limit(lower, value, upper));
}

double LimitValue(double value, double upper, double lower) {
  if (value >= upper) return upper;
  if (value <= lower) return lower;
  return value;
}

double AbsoluteValue(double value) { return value * (value >= 0.0 ? 1.0 : -1.0); }

double FractionOf(double value, double full) {
  if (full == 0.0) return 1.0;
  return Limit(0.0, value, full) / full;
}

double RemainingFractionOf(double value, double full) {
  // Needs its own test: FractionOf gives 1.0 for a zero full, which would turn into 0.0 here.
  if (full == 0.0) return 1.0;
  return 1.0 - FractionOf(value, full);
}

double CrossFade(double a, double b, double t, double period) {
  if (period == 0.0) return a;
  const double f = Limit(0.0, t / period, 1.0);
  return (1.0 - f) * b + f * a;
}

double RateLimit(double value, double previous, const RateLimits& rates) {
  if (rates.dt == 0.0) return previous;
  const double change = value - previous;
  if (value <= previous) {
    const double allowed = rates.fallRate * rates.dt;
    // Both numbers are negative in a fall: from 10 to 4 at -2 per second over 0.5 s, -6 < -1 gives
    // 9.
    return change < allowed ? previous + allowed : value;
  }
  const double allowed = rates.riseRate * rates.dt;
  return change > allowed ? previous + allowed : value;
}

double BacklashStep(double x, BacklashState& s) {
  switch (s.state) {
    case 0:
      // Leaving the band only switches the state; edges and output follow on the next call.
      if (x < s.lowerEdge) {
        s.state = 2;
      } else if (x > s.upperEdge) {
        s.state = 3;
      }
      break;
    case 1:
      if (x > s.upperEdge) {
        s.state = 3;
      } else if (x < s.lowerEdge) {
        s.state = 2;
      }
      break;
    case 2:
      // A reversal still moves the edges this step, then the output rests. With band 2 and gain 1,
      // x = 5 gives edges 5 and 7 and output 6, held until x passes 7.
      if (x > s.previousInput) s.state = 1;
      s.lowerEdge = x;
      s.upperEdge = x + s.band;
      s.output = (x + s.band / 2.0) * s.gain;
      break;
    case 3:
      if (x < s.previousInput) s.state = 0;
      s.lowerEdge = x - s.band;
      s.upperEdge = x;
      s.output = (x - s.band / 2.0) * s.gain;
      break;
    default:
      s.state = 1;
      break;
  }
  s.previousInput = x;
  return s.output;
}

bool OnDelayTimer(bool flag, double period, double& counter, double dt) {
  // A clear flag reloads the full period, so interrupted holds do not add up. Period 1 with dt 0.5
  // turns true on the third set call, at -0.5.
  counter = flag ? counter - dt : period;
  return counter < 0.0;
}

bool OffDelayTimer(bool flag, double period, double& counter, double dt) {
  counter = flag ? period : counter - dt;
  return counter > 0.0;
}

bool OnDelayTest(bool flag, double period, double counter, double dt) {
  return OnDelayTimer(flag, period, counter, dt);
}

bool OffDelayTest(bool flag, double period, double counter, double dt) {
  return OffDelayTimer(flag, period, counter, dt);
}
