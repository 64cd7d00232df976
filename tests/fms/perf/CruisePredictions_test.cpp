#include <gtest/gtest.h>

#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kMsPerKt = 0.5144456333854638;
constexpr double kFl350 = 35000 * 0.3048;  // 10668 m

// ISA troposphere, worked here from the standard constants.
double IsaTemperature(double h) { return 288.15 - 0.0065 * h; }
double SpeedOfSound(double h) { return std::sqrt(1.4 * 287.05287 * IsaTemperature(h)); }
double IsaPressure(double h) { return 101325.0 * std::pow(IsaTemperature(h) / 288.15, 9.80665 / (0.0065 * 287.05287)); }
// Calibrated airspeed of a Mach number: the same impact pressure at sea level.
double MachToCas(double mach, double h) {
  const double qc = IsaPressure(h) * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  return SpeedOfSound(0.0) * std::sqrt(5.0 * (std::pow(qc / 101325.0 + 1.0, 2.0 / 7.0) - 1.0));
}

class CruisePredictionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    data().FUEL_NOW = 0.0;
    perf().SetZeroFuelWeight(200.0);  // gross weight 200 t with no fuel
    perf().RefreshFuelOnBoard();
    ASSERT_DOUBLE_EQ(perf().GetGrossWeight(), 200000.0);
    data().CRZ_ALT = kFl350;
    data().COST_IDX.Integer = 1000;
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  CPerformanceManager& perf() { return host_.PerformanceManager(RouteTestHost::kAct); }
  // EGLL, five fixes, LFPG; slot 5 made the T/D.
  void BuildCruisePlan() {
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"KONAN", "MOTOX", "ABNUR", "KOK", "LESDO"}, "LFPG");
    ASSERT_NE(route().GetWayPoint(5), nullptr);
    route().GetWayPoint(5)->SetType(TOD_WAYPOINT);
    ASSERT_EQ(route().GetTopOfDescentSlot(), 5);
    perf().SetTopOfDescentPlaced(true);
    perf().SetCruiseAltitudeInUse(kFl350);
  }
  RouteTestHost host_;
};

TEST_F(CruisePredictionsTest, EconMachFollowsTheCostIndex) {
  perf().ComputeCruiseSpeed();
  EXPECT_NEAR(perf().GetCruiseMach(), 0.79, 1e-9);
  EXPECT_NEAR(data().ManagedCruiseMach, 0.79, 1e-9);
  // M0.79 at 10668 m: TAS from the ISA speed of sound, CAS from the impact pressure.
  EXPECT_NEAR(perf().GetCruiseTas(), 0.79 * SpeedOfSound(kFl350), 0.05);
  EXPECT_NEAR(perf().GetCruiseTas(), 234.26, 0.05);
  EXPECT_NEAR(perf().GetCruiseCas() / kMsPerKt, MachToCas(0.79, kFl350) / kMsPerKt, 0.2);
  EXPECT_NEAR(perf().GetCruiseCas() / kMsPerKt, 268.2, 0.3);
  EXPECT_DOUBLE_EQ(data().CruiseTas, perf().GetCruiseTas());
  data().COST_IDX.Integer = 0;
  perf().ComputeCruiseSpeed();
  EXPECT_NEAR(perf().GetCruiseMach(), 0.765, 1e-9);
  EXPECT_NEAR(perf().GetEconTas(), 0.765 * SpeedOfSound(kFl350), 0.05);
  data().COST_IDX.Integer = 5000;  // held to 1
  perf().ComputeCruiseSpeed();
  EXPECT_NEAR(perf().GetCruiseMach(), 0.79, 1e-9);
  // Disabled predictions publish nothing.
  data().PredictionsInhibited = true;
  data().ManagedCruiseMach = 0.0;
  perf().ComputeCruiseSpeed();
  EXPECT_EQ(data().ManagedCruiseMach, 0.0);
}

TEST_F(CruisePredictionsTest, CasHeldBetween210And330Knots) {
  data().CRZ_ALT = 3000.0;  // M0.79 low down is far above 330 kt
  perf().ComputeCruiseSpeed();
  EXPECT_GT(MachToCas(perf().GetCruiseMach(), 3000.0), 169.767);
  EXPECT_DOUBLE_EQ(perf().GetCruiseCas(), 169.767);
  // The RTA slows the Mach down to its floor of 0.4: about 128 kt at FL410.
  data().CRZ_ALT = 41000 * 0.3048;
  perf().ComputeCruiseSpeed();
  EXPECT_FALSE(perf().AdjustCruiseMachForRta(-1.0, 50.0));
  EXPECT_DOUBLE_EQ(perf().GetCruiseMach(), 0.4);
  EXPECT_LT(MachToCas(0.4, 41000 * 0.3048), 108.034);
  EXPECT_DOUBLE_EQ(perf().GetCruiseCas(), 108.034);
}

TEST_F(CruisePredictionsTest, RtaSpeedUpStopsAtTheCeilingMach) {
  BuildCruisePlan();
  data().COST_IDX.Integer = 0;
  perf().ComputeCruiseSpeed();
  int steps = 0;
  while (!perf().AdjustCruiseMachForRta(1.0, 1.0) && steps < 100) ++steps;
  // 0.765 + 8 x 0.01 = 0.845 would pass the ceiling: the Mach stops at 0.84.
  EXPECT_EQ(steps, 8);
  EXPECT_NEAR(perf().GetCruiseMach(), 0.84, 1e-9);
  EXPECT_NEAR(data().ManagedCruiseMach, 0.84, 1e-9);
  // A direction within 0.01 cancels the adjustment.
  EXPECT_FALSE(perf().AdjustCruiseMachForRta(0.005, 1.0));
  EXPECT_DOUBLE_EQ(perf().GetMachAdjustment(), 0.0);
}

TEST_F(CruisePredictionsTest, CruisePassWritesTheCruiseWaypointsOnly) {
  BuildCruisePlan();
  data().Input.FmgsPhase = FMS_POF_CRUISE;
  CWayPoint* to = route().GetWayPoint(1);
  to->SetPhase(POF_CLIMB);
  to->SetTgtVtas(150.0);
  to->SetEstAlt(8000.0);
  for (int slot = 2; slot < 5; ++slot) route().GetWayPoint(slot)->SetPhase(POF_CLIMB);
  perf().DoCruisePredictions();
  // The TO waypoint keeps what it is being flown with.
  EXPECT_EQ(to->GetPhase(), POF_CLIMB);
  EXPECT_DOUBLE_EQ(to->GetTgtVtas(), 150.0);
  EXPECT_DOUBLE_EQ(to->GetEstAlt(), 8000.0);
  for (int slot = 2; slot < 5; ++slot) {
    const CWayPoint* w = route().GetWayPoint(slot);
    EXPECT_EQ(w->GetPhase(), POF_CRUISE) << slot;
    EXPECT_DOUBLE_EQ(w->GetEstAlt(), kFl350) << slot;
    EXPECT_DOUBLE_EQ(w->GetTgtAlt(), kFl350) << slot;
    EXPECT_NEAR(w->GetTgtVtas(), perf().GetCruiseTas(), 1e-9) << slot;
  }
  // The T/D and beyond are not cruise waypoints.
  EXPECT_NE(route().GetWayPoint(5)->GetPhase(), POF_CRUISE);
}

TEST_F(CruisePredictionsTest, WithoutTopOfClimbOutsideCruiseNothingChanges) {
  BuildCruisePlan();
  data().Input.FmgsPhase = FMS_POF_CLIMB;
  route().GetWayPoint(3)->SetPhase(POF_CLIMB);
  perf().DoCruisePredictions();
  EXPECT_EQ(route().GetWayPoint(3)->GetPhase(), POF_CLIMB);
}

TEST_F(CruisePredictionsTest, StepWaypointRule) {
  BuildCruisePlan();
  data().Input.FmgsPhase = FMS_POF_CRUISE;
  const double step = 37000 * 0.3048;
  // Slot 2 without a step, slot 3 the STEP CLIMB point, slot 4 after it.
  CWayPoint* stepPoint = route().GetWayPoint(3);
  stepPoint->SetType(STEP_CLIMB_WAYPOINT);
  stepPoint->SetStepData(step, 7);
  route().GetWayPoint(4)->SetStepData(step, 7);
  perf().DoCruisePredictions();
  EXPECT_DOUBLE_EQ(route().GetWayPoint(2)->GetEstAlt(), kFl350);
  EXPECT_DOUBLE_EQ(stepPoint->GetEstAlt(), kFl350);  // the step starts here
  EXPECT_DOUBLE_EQ(stepPoint->GetTgtAlt(), kFl350);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(4)->GetEstAlt(), step);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(4)->GetTgtAlt(), step);
}

TEST_F(CruisePredictionsTest, ConstraintsRestoredInCruiseAndTwoSlotsPerCheck) {
  BuildCruisePlan();
  CWayPoint* w = route().GetWayPoint(3);
  w->SetTgtAlt(9000.0, ABOVE_ALT);
  w->SetAltConstraint(CSTR_UNABLE);
  data().Input.FmgsPhase = FMS_POF_CLIMB;
  perf().CheckCruiseConstraint(3);
  EXPECT_EQ(w->GetAltConstraint(), CSTR_UNABLE);
  data().Input.FmgsPhase = FMS_POF_CRUISE;
  const int before = perf().GetSlotIndex();
  perf().CheckCruiseConstraint(3);
  EXPECT_EQ(w->GetAltConstraint(), ABOVE_ALT);
  EXPECT_EQ(perf().GetSlotIndex(), before + 1);
}

TEST_F(CruisePredictionsTest, DescentStartAltitudeIsTheFinalStep) {
  BuildCruisePlan();
  perf().SetDescentStartAltitude();
  EXPECT_DOUBLE_EQ(perf().GetDescentStartAltitude(), kFl350);
  // A level the STEP ALTS page showed without a step in the plan moves nothing.
  data().LastStepAltitude = 11000.0;
  perf().SetDescentStartAltitude();
  EXPECT_DOUBLE_EQ(perf().GetDescentStartAltitude(), kFl350);
  // Two steps in the plan (each waypoint after a step carries its level up
  // to the next one): the descent starts from the second one's.
  route().GetWayPoint(2)->SetStep(0, 11300.0);
  route().GetWayPoint(3)->SetStep(1, 11900.0);
  route().GetWayPoint(4)->SetStep(1, 11900.0);
  perf().SetDescentStartAltitude();
  EXPECT_DOUBLE_EQ(perf().GetDescentStartAltitude(), 11900.0);
}

TEST_F(CruisePredictionsTest, VerticalRevisionMachBetweenTwoNamedWaypoints) {
  BuildCruisePlan();
  data().Input.FmgsPhase = FMS_POF_CRUISE;
  perf().DoCruisePredictions();
  ConstMachSegmentEntry& entry = data().ConstMachSegment;
  entry.Mach = 0.80;
  std::strncpy(entry.StartWpt, "ABNUR", sizeof entry.StartWpt);
  std::strncpy(entry.EndWpt, "MOTOX", sizeof entry.EndWpt);
  entry.MachSet = entry.StartSet = true;
  entry.EndSet = false;
  perf().ApplyVerticalRevisionSpeed();  // incomplete entry: nothing
  EXPECT_FALSE(route().GetWayPoint(2)->IsTgtMach());
  entry.EndSet = true;
  perf().ApplyVerticalRevisionSpeed();
  EXPECT_TRUE(route().GetWayPoint(2)->IsTgtMach());  // MOTOX
  EXPECT_TRUE(route().GetWayPoint(3)->IsTgtMach());  // ABNUR
  EXPECT_FALSE(route().GetWayPoint(4)->IsTgtMach());
  EXPECT_NEAR(route().GetWayPoint(3)->GetTgtVtas(), 0.80 * SpeedOfSound(kFl350), 0.05);
}

}  // namespace
