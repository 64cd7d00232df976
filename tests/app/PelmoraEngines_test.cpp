// The engines in Pelmora's step: started by "Fly Route" at EGLL, holding the
// aircraft on the runway until engine 1 passes 40 % N1, idle in a descent,
// published on bus 3, and run down by a return to the gate.
#include <gtest/gtest.h>

#include <string>

#include "app/CAircraftModel.h"
#include "app/CEngineSystem.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "tests/app/PelmoraDlgFixture.h"
#include "tests/app/EgllOrigin.h"

namespace {

class EnginesTest : public PelmoraDlgTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartUp());
    Tick(10);  // the steps before the trainee places the aircraft
    const OriginAirportResult egll = EgllOrigin();
    window.origin = egll;
    dialog->OnInitialPosition();
    Tick(40);
    for (int i = 0; i < GetParam() / 2; ++i) dialog->OnSpeedSpin(-1);
    dialog->OnFly();  // "Start Engines": to the gate
    Tick(2);
    dialog->OnFly();  // "Fly Route"
  }

  double Seconds(int steps) const { return steps * 0.03 * GetParam(); }
};

TEST_P(EnginesTest, FlyRouteStartsBothEnginesAndRollsAfterEngineOnePasses40) {
  CAircraftModel& model = *dialog->AircraftModel();
  int steps = 0;
  int bothRunning = -1;
  int passed40 = -1;
  while (steps < 10000 && (bothRunning < 0 || passed40 < 0)) {
    const aircraft_model_state before = model.State().state;
    Tick();
    ++steps;
    if (bothRunning < 0 && R().EngineBlocks[0].Running && R().EngineBlocks[1].Running) bothRunning = steps;
    if (passed40 < 0 && R().EngineBlocks[0].N1 > 40.0) {
      passed40 = steps;
      // The line-up step of this tick saw it: the roll is next.
      EXPECT_EQ(before, ALIGNING_ON_RNWY);
      EXPECT_EQ(model.State().state, TAKE_OFF_ROLL);
      EXPECT_EQ(R().AircraftSpeed, 0.0);
    } else if (passed40 < 0 && model.State().state == TAKE_OFF_ROLL) {
      ADD_FAILURE() << "rolled before engine 1 passed 40 %";
    }
  }
  ASSERT_GT(bothRunning, 0);
  ASSERT_GT(passed40, 0);
  // An engine start takes about 40 to 60 s; both run within a minute.
  EXPECT_LT(Seconds(bothRunning), 60.0);
  EXPECT_GT(Seconds(passed40), 20.0);
  Tick();
  EXPECT_GT(model.State().airspeed, 0.0);  // rolling
  for (int i = 0; i < static_cast<int>(3.0 / (0.03 * GetParam())); ++i) Tick();
  EXPECT_GT(R().AircraftSpeed, 1.0);

  OVP0001_02_ArincBus bus(&R(), 3);
  for (int n = 0; n < 2; ++n) {
    const ArincSourceSlot* n1 = bus.GetSourceRecord(CEngineSystem::kFirstEngineLri + n, 60, n);
    EXPECT_EQ(n1->Valid, 1);
    EXPECT_GT(n1->Value.Double, 40.0);
    EXPECT_EQ(bus.GetSourceRecord(CEngineSystem::kFirstEngineLri + n, 62, n)->Valid, 1);  // EGT
  }
  const ArincSourceSlot* fuel = bus.GetSourceRecord(CEngineSystem::kFuelSystemLri, 91, 0);
  EXPECT_EQ(fuel->Valid, 1);
  EXPECT_NEAR(fuel->Value.Double, R().FuelOnBoard, 200.0);
}

TEST_P(EnginesTest, EnginesIdleInARouteDescentAndRunDownAtTheGate) {
  CAircraftModel& model = *dialog->AircraftModel();
  int steps = 0;
  while (steps < 10000 && !(R().EngineBlocks[0].Running && R().EngineBlocks[1].Running)) {
    Tick();
    ++steps;
  }
  ASSERT_TRUE(R().EngineBlocks[0].Running && R().EngineBlocks[1].Running);
  // In flight, above a target the route law descends: idle.
  model.SetAltitude(3000.0);
  model.State().state = FLYING_ROUTE;
  model.State().previousState = FLYING_ROUTE;
  model.State().airspeed = 140.0;
  for (int i = 0; i < static_cast<int>(40.0 / (0.03 * GetParam())); ++i) {
    R().SteeringValid = 1;
    R().CandidateAltitude1 = 50;  // 5000 ft below
    R().VerticalSpeedTarget = -20;
    R().ManagedSpeed = 140;
    Tick();
  }
  EXPECT_EQ(R().ThrustLever[0], 0.0);
  EXPECT_LT(R().EngineBlocks[0].N1, 40.0);
  EXPECT_TRUE(R().EngineBlocks[0].Running);
  // Back to the gate, as after disembarking: the switches go off and the
  // engines run down.
  model.State().startEnginesPending = true;
  dialog->OnFly();
  for (int i = 0; i < static_cast<int>(90.0 / (0.03 * GetParam())); ++i) Tick();
  for (int n = 0; n < 2; ++n) EXPECT_LT(R().EngineBlocks[n].N1, 18.0) << n;
}

INSTANTIATE_TEST_SUITE_P(Speeds, EnginesTest, testing::Values(1, 16),
                         [](const auto& info) { return "X" + std::to_string(info.param); });

}  // namespace
