#pragma once
// A first-order filter object: lag, lead-lag (1 + tau1 s) / (1 + tau2 s) or
// washout tau1 s / (1 + tau2 s), stepped once per tick.
//
// The steps are explicit Euler, y += (x - y) dt / T, with the coefficient
// dt / T held at 1 once dt exceeds T: the lag then settles on the input in
// one step instead of overshooting (and, beyond dt = 2T, diverging), which
// happens when a fast simulation rate stretches the tick (0.03 s x 100).
#include <cstdint>

// The record a model fills to define a filter (type 0 lag, 1 lead-lag,
// 2 washout; any other type outputs 0).
struct EngineeringFilterDefinition {
  int32_t type;
  double tau1;
  double tau2;
  double dt;
};
static_assert(sizeof(EngineeringFilterDefinition) == 32);

class EngineeringFilter {
 public:
  static constexpr int32_t kLag = 0;
  static constexpr int32_t kLeadLag = 1;
  static constexpr int32_t kWashout = 2;

  EngineeringFilter();
  explicit EngineeringFilter(const EngineeringFilterDefinition& definition);
  // A first-order lag with time constant tau and dt 1.0.
  explicit EngineeringFilter(double tau);
  // A filter of the given type with dt 1.0; type 0 is taken as a washout.
  EngineeringFilter(int32_t type, double tau1, double tau2);

  double Filter(double input, double dt);  // stores dt, then Step
  double Filter(double input);
  void SetTimeStep(double dt) { dt_ = dt; }
  double Step(double input);
  // Sets the state to the value (a lag then starts settled) and returns it.
  double Reset(double value);

  int32_t GetType() const { return type_; }
  double GetState() const { return y_; }

 private:
  static void ReportRevision();

  int32_t type_ = kLag;
  double dt_ = 1.0;
  double tau1_ = 0.0;
  double tau2_ = 0.0;
  double y_ = 0.0;
};
