#pragma once
// Small numeric helpers of the aircraft and display models: limits, fractions,
// rate limiting, a backlash element and delay timers run once per tick with
// the tick's time step. They allocate nothing and keep no hidden state.
#include <cstdint>

// upper when value >= upper, else value when value >= lower, else lower. The
// upper bound is tested first, so with lower above upper the result is upper
// for values at or above upper and lower otherwise.
double Limit(double lower, double value, double upper);
float LimitFloat(float lower, float value, float upper);
double LimitFloatValue(double lower, float value, double upper);
// upper when value >= upper, lower when value <= lower, else value.
double LimitFloatValueFirst(float value, double lower, double upper);
int32_t LimitInt(int32_t lower, int32_t value, int32_t upper);
// Note the argument order: value, upper, lower.
double LimitValue(double value, double upper, double lower);

double AbsoluteValue(double value);
// Limit(0, value, full) / full; 1.0 when full is 0.
double FractionOf(double value, double full);
double RemainingFractionOf(double value, double full);
// Moves from b (t = 0) to a (t = period); a when period is 0.
double CrossFade(double a, double b, double t, double period);

struct RateLimits {
  double riseRate;  // units per second, positive
  double fallRate;  // units per second, negative
  double dt;        // seconds
};
static_assert(sizeof(RateLimits) == 24);

// The value, moved from previous by at most the allowed rise or fall in dt.
// With dt 0 no time has passed and previous is returned.
double RateLimit(double value, double previous, const RateLimits& rates);

struct BacklashState {
  double band;
  double gain;
  double previousInput;
  double output;
  double lowerEdge;
  double upperEdge;
  int32_t state;  // 0, 1 resting inside the band; 2 driving the lower edge; 3 the upper edge
};

double BacklashStep(double input, BacklashState& state);

// Delay timers over a counter the caller owns.
// On-delay: true once the flag has been held longer than the period.
bool OnDelayTimer(bool flag, double period, double& counter, double dt);
// Off-delay: true while the flag is set and for the period after it clears.
bool OffDelayTimer(bool flag, double period, double& counter, double dt);
// The same tests on a counter value that is not stored.
bool OnDelayTest(bool flag, double period, double counter, double dt);
bool OffDelayTest(bool flag, double period, double counter, double dt);
