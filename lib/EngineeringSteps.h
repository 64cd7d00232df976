#pragma once
#include <cstddef>

// Filter steps over records the caller owns: a general transfer function of
// up to second order (the engine models) and first-order lag, lead-lag,
// washout and second-order lag steps (the flight control laws).
//
// All are explicit Euler steps and give the textbook Euler result while the
// step is short against the time constants. A long step (a fast simulation
// rate stretches the 30 ms tick a hundredfold) would make Euler overshoot
// and then diverge, so:
// - the lag, lead-lag and washout steps hold their coefficient dt / T at 1:
//   beyond dt = T the lag settles on the input in one step;
// - the second-order lag and the transfer function split a long step into
//   equal sub-steps short enough to be stable, and when even 100 sub-steps
//   would not be, settle on the steady state for the held input.

// The coefficients of (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0), two
// integrator states and the time step. The caller sets the coefficients and
// dt, zeroes the states and keeps the output between steps.
struct TransferFunction {
  double b2;
  double b1;
  double b0;
  double a2;
  double a1;
  double a0;
  double s1;
  double s2;
  double dt;
};
static_assert(sizeof(TransferFunction) == 72);

struct FilterRecord {
  double output;
  double lagState;
  double spare1;
  double spare2;
  double timeConstant1;  // the gain's time constant of a washout
  double timeConstant2;
  double spare3;
  double dt;
};
static_assert(sizeof(FilterRecord) == 64);
static_assert(offsetof(FilterRecord, timeConstant1) == 32 && offsetof(FilterRecord, dt) == 56);

// The new output of the transfer function for input x; yp is the previous
// output. Equal numerator and denominator give x; a numerator whose order
// code exceeds the denominator's gives yp unchanged.
double TransferFunctionStep(double x, double yp, TransferFunction& tf);

// y += (x - y) dt / T1.
double FirstOrderLagStep(double x, FilterRecord& r);
// (1 + T1 s) / (1 + T2 s): lag state += (x - lag) dt / T2; (x - lag) T1/T2 + lag.
double LeadLagStep(double x, FilterRecord& r);
// T1 s / (1 + T2 s): the same lag; (x - lag) T1/T2.
double WashoutFilterStep(double x, FilterRecord& r);
// a T2 s / (1 + T2 s)^2 with a = T1 / T2, in its two-state form.
double SecondOrderLagStep(double x, FilterRecord& r);

// The same steps as members of an object that does not take part.
class EngineeringSteps {
 public:
  double FirstOrderLagStep(double x, FilterRecord& r) const { return ::FirstOrderLagStep(x, r); }
  double LeadLagStep(double x, FilterRecord& r) const { return ::LeadLagStep(x, r); }
  double WashoutFilterStep(double x, FilterRecord& r) const { return ::WashoutFilterStep(x, r); }
};
