/*
 * Checks three groups of discrete filters: the EngineeringFilter class, the step functions over a
 * FilterRecord, and TransferFunctionStep. Each is held against hand-worked first ticks, against
 * the exact continuous step response at a small dt, and against ticks far longer than its time
 * constants. A call advances the filter by one tick and its history stays in the object or record
 * passed in, so the order and number of calls are part of each expected value.
 */
#include "lib/EngineeringFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "lib/EngineeringSteps.h"

namespace {
constexpr double kLongTick = 0.03 * 100;  // the 30 ms tick at a hundredfold rate

// Step responses of the continuous filters to a unit step at t = 0.
double LagStep(double t, double tau) { return 1.0 - std::exp(-t / tau); }
// Starts at tau1 / tau2 and settles at 1: 3.0 and 1.0 start at 3 and fall, 0.5 and 2.0 start at
// 0.25 and rise.
double LeadLagStepResponse(double t, double tau1, double tau2) {
  return 1.0 + (tau1 / tau2 - 1.0) * std::exp(-t / tau2);
}
// Starts at tau1 / tau2 and decays to 0, since a washout passes no constant input.
double WashoutStepResponse(double t, double tau1, double tau2) { return tau1 / tau2 * std::exp(-t / tau2); }
}  // namespace

TEST(EngineeringFilter, LagFirstStepAndLongStep) {
  EngineeringFilter lag(EngineeringFilterDefinition{EngineeringFilter::kLag, 5.0, 0.0, 0.01});
  lag.Reset(0.0);
  // The first step from rest moves by dt / tau of the input: 0.01 / 5 = 0.002.
  EXPECT_NEAR(lag.Filter(1.0), 0.002, 1e-15);
  lag.Reset(0.0);
  // The dt given here replaces the one in the definition. 10 / 5 = 2 would overshoot to 2.0, so
  // the coefficient has to be held at 1 for the output to land on the input.
  EXPECT_EQ(lag.Filter(1.0, 10.0), 1.0);
  EngineeringFilter byTau(5.0);
  EXPECT_EQ(byTau.GetType(), EngineeringFilter::kLag);
  EXPECT_EQ(byTau.Filter(1.0), 0.2);  // dt 1.0 by default
}

TEST(EngineeringFilter, TypeZeroOfTheTypedConstructorIsAWashout) {
  // The typed constructor numbers its types differently from the definition struct, where type 0
  // is the lag and type 2 the washout.
  EngineeringFilter washout(0, 1.0, 1.0);
  EXPECT_EQ(washout.GetType(), EngineeringFilter::kWashout);
  washout.SetTimeStep(0.1);
  double previous = washout.Step(5.0);
  EXPECT_GT(previous, 0.0);
  for (int i = 0; i < 100; ++i) {
    const double out = washout.Step(5.0);
    EXPECT_LT(out, previous);
    EXPECT_GT(out, 0.0);
    previous = out;
  }
  // Each tick keeps 1 - 0.1 / 1.0 = 0.9 of the output, so 101 ticks leave about 5 * 0.9^101 =
  // 1.2e-4, well under the limit of 5e-3.
  EXPECT_LT(previous, 5.0 * 1e-3);
}

TEST(EngineeringFilter, OtherTypesOutputZeroAndKeepTheState) {
  for (int32_t type : {3, 4, -1, 9}) {
    EngineeringFilter filter(EngineeringFilterDefinition{type, 1.0, 1.0, 0.1});
    filter.Reset(2.0);
    EXPECT_EQ(filter.Filter(7.0), 0.0);
    // The value from Reset must survive the call: an unknown type outputs 0 without touching the
    // history.
    EXPECT_EQ(filter.GetState(), 2.0);
  }
}

struct ClosedFormCase {
  const char* name;
  int32_t type;
  double tau1, tau2;
  std::function<double(double)> response;
};

class FilterStepResponseTest : public testing::TestWithParam<ClosedFormCase> {};

TEST_P(FilterStepResponseTest, MatchesTheClosedForm) {
  const ClosedFormCase& c = GetParam();
  const double dt = 1e-4;
  EngineeringFilter filter(EngineeringFilterDefinition{c.type, c.tau1, c.tau2, dt});
  filter.Reset(0.0);
  double out = 0.0;
  // 40000 ticks of 1e-4 s cover 4 s, compared every 0.5 s. Counting from 1 matters, because the
  // output after the n-th call belongs to time n * dt.
  for (int n = 1; n <= 40000; ++n) {
    out = filter.Filter(1.0);
    if (n % 5000 == 0) {
      EXPECT_NEAR(out, c.response(n * dt), 2e-4) << "t = " << n * dt;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, FilterStepResponseTest,
    testing::Values(ClosedFormCase{"Lag", 0, 1.5, 0.0, [](double t) { return LagStep(t, 1.5); }},
                    ClosedFormCase{"LeadLag", 1, 3.0, 1.0, [](double t) { return LeadLagStepResponse(t, 3.0, 1.0); }},
                    ClosedFormCase{"LagLead", 1, 0.5, 2.0, [](double t) { return LeadLagStepResponse(t, 0.5, 2.0); }},
                    ClosedFormCase{"Washout", 2, 1.5, 1.0, [](double t) { return WashoutStepResponse(t, 1.5, 1.0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With dt six times the time constant the written Euler step multiplies the
// error by (1 - 6) every tick; the held coefficient settles instead.
TEST(EngineeringFilter, LongTicksStayBoundedAndSettle) {
  double naive = 0.0;
  for (int i = 0; i < 10; ++i) naive += (1.0 - naive) * kLongTick / 0.5;
  // Guards the test itself: the error grows to (-5)^10 = 9,765,625, and if a shorter tick made
  // this loop stable, the checks below would prove nothing.
  EXPECT_GT(std::fabs(naive), 1000.0) << "the unheld step no longer shows the fault";

  EngineeringFilter leadLag(EngineeringFilterDefinition{1, 2.0, 0.5, kLongTick});
  EngineeringFilter washout(EngineeringFilterDefinition{2, 1.0, 0.5, kLongTick});
  EngineeringFilter lag(EngineeringFilterDefinition{0, 0.5, 0.0, kLongTick});
  for (int i = 0; i < 10; ++i) {
    // With the coefficient held at 1 the state equals the input after the first tick. The
    // difference term is then exactly 0, which leaves 1, 0 and 1 without rounding, so exact
    // comparison works from the first pass.
    EXPECT_EQ(leadLag.Filter(1.0), 1.0);
    EXPECT_EQ(washout.Filter(1.0), 0.0);
    EXPECT_EQ(lag.Filter(1.0), 1.0);
  }
  // dt exactly at the time constant is still the written step.
  EngineeringFilter edge(EngineeringFilterDefinition{2, 1.0, 1.0, 1.0});
  EXPECT_NEAR(edge.Filter(1.0), 0.0, 1e-9);
}

// Free steps over the record.
struct RecordCase {
  const char* name;
  std::function<double(double, FilterRecord&)> step;
  double tau1, tau2;
  std::function<double(double)> response;
};

class FilterRecordStepTest : public testing::TestWithParam<RecordCase> {};

TEST_P(FilterRecordStepTest, MatchesTheClosedForm) {
  const RecordCase& c = GetParam();
  const double dt = 1e-4;
  // The fifth, sixth and eighth members are tau1, tau2 and dt; the zeros start the filter at rest.
  FilterRecord r{0, 0, 0, 0, c.tau1, c.tau2, 0, dt};
  for (int n = 1; n <= 40000; ++n) {
    const double out = c.step(1.0, r);
    if (n % 5000 == 0) {
      EXPECT_NEAR(out, c.response(n * dt), 5e-4) << "t = " << n * dt;
    }
  }
}

TEST_P(FilterRecordStepTest, LongTicksStayBounded) {
  const RecordCase& c = GetParam();
  // Dividing both time constants by 20 makes the 3 s tick 30 to 120 time constants long but keeps
  // the ratio tau1 / tau2, and with it the final value that the undivided response gives below.
  FilterRecord r{0, 0, 0, 0, c.tau1 / 20.0, c.tau2 / 20.0, 0, kLongTick};
  double out = 0.0;
  for (int i = 0; i < 50; ++i) {
    out = c.step(1.0, r);
    ASSERT_TRUE(std::isfinite(out));
    ASSERT_LT(std::fabs(out), 10.0);
  }
  // After many long ticks with a held input each filter sits at its final value.
  EXPECT_NEAR(out, c.response(1e9), 1e-9);
}

// The Member cases build a new EngineeringSteps for each call. That works because the history
// travels in the record, not in the object.
INSTANTIATE_TEST_SUITE_P(
    Steps, FilterRecordStepTest,
    testing::Values(
        RecordCase{"FirstOrderLag", FirstOrderLagStep, 2.0, 0.0, [](double t) { return LagStep(t, 2.0); }},
        RecordCase{"LeadLag", LeadLagStep, 3.0, 1.0, [](double t) { return LeadLagStepResponse(t, 3.0, 1.0); }},
        RecordCase{"Washout", WashoutFilterStep, 1.5, 1.0, [](double t) { return WashoutStepResponse(t, 1.5, 1.0); }},
        // a T s / (1 + T s)^2 with a = T1 / T2: a (t / T) e^(-t / T).
        RecordCase{"SecondOrderLag", SecondOrderLagStep, 2.0, 0.5,
                   [](double t) { return 4.0 * (t / 0.5) * std::exp(-t / 0.5); }},
        RecordCase{"MemberLag", [](double x, FilterRecord& r) { return EngineeringSteps().FirstOrderLagStep(x, r); },
                   2.0, 0.0, [](double t) { return LagStep(t, 2.0); }},
        RecordCase{"MemberLeadLag", [](double x, FilterRecord& r) { return EngineeringSteps().LeadLagStep(x, r); },
                   3.0, 1.0, [](double t) { return LeadLagStepResponse(t, 3.0, 1.0); }},
        RecordCase{"MemberWashout",
                   [](double x, FilterRecord& r) { return EngineeringSteps().WashoutFilterStep(x, r); }, 1.5, 1.0,
                   [](double t) { return WashoutStepResponse(t, 1.5, 1.0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterRecordSteps, ShortStepsAreTheWrittenEulerSteps) {
  FilterRecord lag{0, 0, 0, 0, 4.0, 0, 0, 0.5};
  // 0.5 / 4 = 0.125; the inputs are sums of powers of two, so the results are exact.
  EXPECT_EQ(FirstOrderLagStep(1.0, lag), 0.125);
  FilterRecord leadLag{0, 0, 0, 0, 2.0, 4.0, 0, 0.5};
  EXPECT_EQ(LeadLagStep(1.0, leadLag), (1.0 - 0.125) * 0.5 + 0.125);
  FilterRecord second{0, 0, 0, 0, 1.0, 1.0, 0, 0.5};
  // e = 1 - 0; state 0; y = 0 + 1 * 0.5.
  EXPECT_EQ(SecondOrderLagStep(1.0, second), 0.5);
  // e = 1 - 1; state 0.25; y = 0.5 - 0.25 * 0.5.
  EXPECT_EQ(SecondOrderLagStep(1.0, second), 0.375);
}

TEST(FilterRecordSteps, SecondOrderLagLongTickSettlesOnItsSteadyState) {
  FilterRecord r{0, 0, 0, 0, 2.0, 0.01, 0, kLongTick};  // b = 300
  EXPECT_EQ(SecondOrderLagStep(3.0, r), 0.0);
  // a = 2.0 / 0.01 = 200 and x = 3, so the state jumps to 600 in one tick while the output is
  // already 0.
  EXPECT_DOUBLE_EQ(r.lagState, 600.0);  // a x
}

// Transfer functions.
TEST(TransferFunctionStep, UnityAndImproperForms) {
  // The order is b2, b1, b0, a2, a1, a0, two states, dt. Equal numerator and denominator return
  // the input as it is.
  TransferFunction same{1, 1, 1, 1, 1, 1, 0, 0, 0.1};
  EXPECT_EQ(TransferFunctionStep(3.5, 0.0, same), 3.5);
  TransferFunction improper{0, 1, 1, 0, 0, 1, 0, 0, 0.1};
  // A numerator of higher order than the denominator is not computed; the previous output, passed
  // as the second argument, comes back.
  EXPECT_EQ(TransferFunctionStep(3.5, 1.25, improper), 1.25);
  // Codes, not orders, decide: b2 b1 b0 (code 7) over a2 alone (code 4) is refused.
  TransferFunction byCode{1, 1, 1, 1, 0, 0, 0, 0, 0.1};
  EXPECT_EQ(TransferFunctionStep(3.5, 2.0, byCode), 2.0);
  TransferFunction gain{0, 0, 6, 0, 0, 2, 0, 0, 0.1};
  // Without s terms only the ratio of the constants is left: 3 * 6 / 2 = 9.
  EXPECT_EQ(TransferFunctionStep(3.0, 0.0, gain), 9.0);
  TransferFunction zero{0, 0, 0, 0, 0, 0, 0, 0, 0.1};
  zero.b0 = 0.0;
  EXPECT_EQ(TransferFunctionStep(3.0, 5.0, zero), 3.0);  // all equal: unity
}

TEST(TransferFunctionStep, FirstOrderLagMatchesTheClosedForm) {
  const double tau = 0.8;
  TransferFunction tf{0, 0, 1, 0, tau, 1, 0, 0, 1e-4};
  double y = 0.0;
  for (int n = 1; n <= 30000; ++n) {
    // The caller must feed the last output back in, as the record holds the states but not y.
    y = TransferFunctionStep(1.0, y, tf);
    if (n % 5000 == 0) {
      EXPECT_NEAR(y, LagStep(n * 1e-4, tau), 2e-4);
    }
  }
}

TEST(TransferFunctionStep, SecondOrderMatchesTheClosedForm) {
  // w^2 / (s^2 + 2 z w s + w^2), w = 2 rad/s, z = 0.5.
  const double w = 2.0, z = 0.5, dt = 1e-4;
  TransferFunction tf{0, 0, w * w, 1, 2 * z * w, w * w, 0, 0, dt};
  const double wd = w * std::sqrt(1 - z * z);
  double y = 0.0;
  for (int n = 1; n <= 60000; ++n) {
    y = TransferFunctionStep(1.0, y, tf);
    const double t = n * dt;
    if (n % 5000 == 0) {
      // With z = 0.5 the response overshoots by about 16 percent near t = 1.8 s, so the 6 s run
      // checks the swing as well as the settling.
      const double expected = 1 - std::exp(-z * w * t) * (std::cos(wd * t) + z / std::sqrt(1 - z * z) * std::sin(wd * t));
      EXPECT_NEAR(y, expected, 1e-3) << "t = " << t;
    }
  }
}

TEST(TransferFunctionStep, ShortStepIsTheWrittenEulerStep) {
  TransferFunction tf{0, 0.5, 1, 0, 2, 1, 0, 0, 0.1};
  // s1 = 0 + (1 * 1 - 0 * 1) * 0.1; y = (1 * 0.5 + 0.1) / (2 + 1e-10).
  EXPECT_DOUBLE_EQ(TransferFunctionStep(1.0, 0.0, tf), 0.6 / (2 + 1e-10));
  EXPECT_DOUBLE_EQ(tf.s1, 0.1);
}

struct LongTickCase {
  const char* name;
  TransferFunction tf;
};

class TransferLongTickTest : public testing::TestWithParam<LongTickCase> {};

TEST_P(TransferLongTickTest, StaysBoundedAndReachesTheStaticGain) {
  // Works on a copy, since the parameter is const and each step writes the states. The dt of 0 in
  // the table is only a placeholder until the next line.
  TransferFunction tf = GetParam().tf;
  tf.dt = kLongTick;
  double y = 0.0;
  for (int i = 0; i < 40; ++i) {
    y = TransferFunctionStep(2.0, y, tf);
    ASSERT_TRUE(std::isfinite(y));
    // Leaves room for the LeadLag case, whose continuous response starts at 2 * 2 / 0.5 = 8.
    ASSERT_LT(std::fabs(y), 10.0) << "tick " << i;
  }
  // At rest all s terms vanish, leaving the input 2 times b0 / a0.
  EXPECT_NEAR(y, 2.0 * tf.b0 / tf.a0, 1e-6);
}

// For the lags the tick is 6 and then 300 time constants long; for the second-order pair w * dt is
// 6 and then 60.
INSTANTIATE_TEST_SUITE_P(Cases, TransferLongTickTest,
                         testing::Values(LongTickCase{"LagSubSteps", {0, 0, 1, 0, 0.5, 1, 0, 0, 0}},
                                         LongTickCase{"LagSettles", {0, 0, 1, 0, 0.01, 1, 0, 0, 0}},
                                         LongTickCase{"LeadLag", {0, 2, 1, 0, 0.5, 1, 0, 0, 0}},
                                         LongTickCase{"SecondOrderSubSteps", {0, 0, 4, 1, 2, 4, 0, 0, 0}},
                                         LongTickCase{"SecondOrderSettles", {0, 0, 400, 1, 40, 400, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilterRecordSteps, SecondOrderLagLongTickRunsInStableSubSteps) {
  FilterRecord r{0, 0, 0, 0, 1.0, 0.5, 0, kLongTick};  // b = 6: unstable as one step
  double peak = 0.0;
  for (int i = 0; i < 20; ++i) {
    const double out = SecondOrderLagStep(1.0, r);
    ASSERT_TRUE(std::isfinite(out));
    peak = std::max(peak, std::fabs(out));
  }
  // The continuous response peaks at a / e = 0.74 and decays to 0, the state to a x.
  EXPECT_LT(peak, 2.0);
  // 20 ticks of 3 s are 120 time constants, enough for the output to die out and the state to
  // reach a x = 2 * 1.
  EXPECT_NEAR(r.output, 0.0, 1e-9);
  EXPECT_NEAR(r.lagState, 2.0, 1e-9);
}
