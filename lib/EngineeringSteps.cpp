#include "lib/EngineeringSteps.h"

#include <cmath>

namespace {
constexpr double kEps = 1e-10;
constexpr int kMaxSubSteps = 100;

// dt / T, held at 1 so that a long step settles instead of overshooting.
double StepFraction(double dt, double timeConstant) {
  if (!(dt < timeConstant)) return 1.0;
  return dt / timeConstant;
}

int OrderCode(double c2, double c1, double c0) {
  return (c2 != 0.0 ? 4 : 0) + (c1 != 0.0 ? 2 : 0) + (c0 != 0.0 ? 1 : 0);
}

// One Euler step of the transfer function as written for the models.
double TransferEulerStep(double x, double yp, TransferFunction& tf, double dt) {
  if (tf.a2 != 0.0) {
    const double e0 = x * tf.b0 - yp * tf.a0;
    const double e1 = x * tf.b1 - yp * tf.a1;
    tf.s1 += e0 * dt;
    tf.s2 += (e1 + tf.s1) * dt;
    return (x * tf.b2 + tf.s2) / (tf.a2 + kEps);
  }
  const double e0 = x * tf.b0 - yp * tf.a0;
  tf.s1 += e0 * dt;
  return (x * tf.b1 + tf.s1) / (tf.a1 + kEps);
}

// dt times a bound of the largest pole magnitude: Euler is well behaved while
// this stays at or below 1.
double Stiffness(const TransferFunction& tf) {
  if (tf.a2 != 0.0) {
    return std::fabs(tf.dt) * (std::fabs(tf.a1 / tf.a2) + std::sqrt(std::fabs(tf.a0 / tf.a2)));
  }
  return std::fabs(tf.dt) * std::fabs(tf.a0 / tf.a1);
}

// The steady state for a held input: output x b0 / a0 with the integrator
// states that hold it there.
double SettleTransfer(double x, TransferFunction& tf) {
  const double y = x * tf.b0 / tf.a0;
  if (tf.a2 != 0.0) {
    tf.s1 = y * tf.a1 - x * tf.b1;
    tf.s2 = y * (tf.a2 + kEps) - x * tf.b2;
  } else {
    tf.s1 = y * (tf.a1 + kEps) - x * tf.b1;
  }
  return y;
}

double SecondOrderEulerStep(double x, FilterRecord& r, double a, double b) {
  double e = a * x - 2.0 * r.output;
  r.lagState += b * r.output;
  e -= r.lagState;
  r.output += e * b;
  return r.output;
}
}  // namespace

double TransferFunctionStep(double x, double yp, TransferFunction& tf) {
  if (tf.b2 == tf.a2 && tf.b1 == tf.a1 && tf.b0 == tf.a0) return x;
  if (OrderCode(tf.b2, tf.b1, tf.b0) > OrderCode(tf.a2, tf.a1, tf.a0)) return yp;
  if (tf.a2 == 0.0 && tf.a1 == 0.0) return tf.a0 != 0.0 ? x * tf.b0 / tf.a0 : 0.0;

  const double stiffness = Stiffness(tf);
  if (!(stiffness > 1.0)) return TransferEulerStep(x, yp, tf, tf.dt);
  const double wanted = std::ceil(2.0 * stiffness);
  if (wanted > kMaxSubSteps && tf.a0 != 0.0) return SettleTransfer(x, tf);
  const int count = wanted > kMaxSubSteps ? kMaxSubSteps : static_cast<int>(wanted);
  const double dt = tf.dt / count;
  double y = yp;
  for (int i = 0; i < count; ++i) y = TransferEulerStep(x, y, tf, dt);
  return y;
}

double FirstOrderLagStep(double x, FilterRecord& r) {
  r.output += (x - r.output) * StepFraction(r.dt, r.timeConstant1);
  return r.output;
}

double LeadLagStep(double x, FilterRecord& r) {
  r.lagState += (x - r.lagState) * StepFraction(r.dt, r.timeConstant2);
  if (r.timeConstant2 == 0.0) return r.lagState;
  return (x - r.lagState) * (r.timeConstant1 / r.timeConstant2) + r.lagState;
}

double WashoutFilterStep(double x, FilterRecord& r) {
  r.lagState += (x - r.lagState) * StepFraction(r.dt, r.timeConstant2);
  if (r.timeConstant2 == 0.0) return 0.0;
  return (x - r.lagState) * (r.timeConstant1 / r.timeConstant2);
}

double SecondOrderLagStep(double x, FilterRecord& r) {
  const double a = r.timeConstant1 / r.timeConstant2;
  const double b = r.dt / r.timeConstant2;
  // The two-state Euler form is stable only for b below 2 (sqrt 2 - 1), about
  // 0.83: up to 0.8 it runs as written, beyond it in sub-steps of at most 0.5.
  constexpr double kEulerLimit = 0.8;
  constexpr double kSubStepFraction = 0.5;
  if (!(b > kEulerLimit)) return SecondOrderEulerStep(x, r, a, b);
  const double wanted = std::ceil(b / kSubStepFraction);
  if (!(wanted <= kMaxSubSteps)) {
    r.lagState = a * x;
    r.output = 0.0;
    return r.output;
  }
  const int count = static_cast<int>(wanted);
  for (int i = 0; i < count; ++i) SecondOrderEulerStep(x, r, a, b / count);
  return r.output;
}
