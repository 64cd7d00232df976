// The Trent 700: its tables, N3-driven start with table rates and the
// starter supply, the blend into the running model and the settle period.
#include <gtest/gtest.h>

#include <cmath>

#include "systems/Trent700Engine.h"
#include "tests/systems/EngineProbe.h"
#include "tests/systems/EngineTestOwner.h"

namespace {

class Probe : public EngineProbe<Trent700Engine> {
 public:
  using Trent700Engine::blendWeight_;
  using Trent700Engine::settleCounter_;
};
using Owner = EngineTestOwner<Probe>;

TEST(EngineTrent700, TableLookups) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  Probe& e = owner.engine;
  EXPECT_DOUBLE_EQ(e.LookUpN1(4.0, 0.0), 103.5);
  EXPECT_DOUBLE_EQ(e.LookUpFuelFlow(0.0, 40.0), 700.0);
  EXPECT_DOUBLE_EQ(e.LookUpFuelFlow(95.0, 10.0), (7500.0 + 13400.0 + 8000.0 + 13600.0) / 4.0);
  EXPECT_DOUBLE_EQ(e.LookUpN3(0.5, 0.0), 93.5);
  EXPECT_DOUBLE_EQ(e.LookUpN2(50.0, 0.0), 47.5);
  EXPECT_DOUBLE_EQ(e.LookUpStartFuelFlow(27.5), 15.0 + 0.5 * 255.0);
  EXPECT_DOUBLE_EQ(e.LookUpEgt(7800.0 / 7000.0, 0.0), 810.0);
  EXPECT_DOUBLE_EQ(e.LookUpEpr(90.0, 20.0), 1.57);
  EXPECT_DOUBLE_EQ(e.N3StartRate(40.0, false), 0.35);
  EXPECT_DOUBLE_EQ(e.N3StartRate(40.0, true), 0.7);
  EXPECT_DOUBLE_EQ(e.N2StartRate(2.5, true), 1.0);
  EXPECT_DOUBLE_EQ(e.N1StartRate(12.5, false), 0.4);
  // The EPR for a lever: fuel flow at (60, OAT 15) to N1 to EPR.
  owner.engine.ReadInputs();
  const double fuelFlow = 2600.0 + 0.75 * (2800.0 - 2600.0);  // OAT 15 between the 0 and 20 rows
  const double n1 = 50.0 + (fuelFlow / 3600.0 - 0.5) / 0.5 * 25.0;  // on the 0.5..1 kg/s leg
  EXPECT_NEAR(e.GetEprForLever(60.0), 1.26 + (n1 - 60.0) / 10.0 * 0.05, 1e-9);
}

TEST(EngineTrent700, SteadyPointTwinStoresTheOat) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  Probe& e = owner.engine;
  e.SetSteadyPoint(100.0, 1.1, 30.0);
  EXPECT_EQ(e.Inputs().outsideAirTemp, 30.0);
  EXPECT_DOUBLE_EQ(e.GetSteadyStateFuelFlow(), 14000.0);
  EXPECT_DOUBLE_EQ(e.GetSteadyStateN1(), 101.0 + (14000.0 / 3600.0 - 3.5) / 0.5 * 2.5);
}

TEST(EngineTrent700, StarterSupplyScalesTheStartRates) {
  struct Row {
    double supply, scale;
  };
  for (const Row row : {Row{2.8, 1.0}, Row{5.6, 1.0}, Row{1.4, 0.5}, Row{0.0, 0.0}}) {
    Owner owner;
    ASSERT_TRUE(owner.Bind());
    owner.SetSwitches({.run = true});  // no fuel: the start stays in INITIAL
    owner.Run(20);
    Probe& e = owner.engine;
    ASSERT_EQ(e.GetStartState(), BasicEngine::INITIAL);
    const double n3 = e.Outputs().n3;
    const double n2 = e.Outputs().n2;
    e.ReadInputs();
    EngineInputs in = e.Inputs();
    in.starterSupply = row.supply;
    e.SetInputs(in);
    e.Update(0.1);
    EXPECT_NEAR(e.Outputs().n3 - n3, e.N3StartRate(n3, false) * row.scale * 0.1, 1e-12) << row.supply;
    EXPECT_NEAR(e.Outputs().n2 - n2, e.N2StartRate(n2, false) * row.scale * 0.1, 1e-12) << row.supply;
  }
}

TEST(EngineTrent700, LightsOffAbove27PercentN3AndHandsOverToItsModelAfter167Ticks) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  owner.SetSwitches({.run = true, .fuel = true, .start = true});
  Probe& e = owner.engine;
  double lastN3 = 0.0;
  int steps = 0;
  while (e.GetStartState() != BasicEngine::FUEL_ON && steps < 1000) {
    lastN3 = e.Outputs().n3;
    owner.Step();
    ++steps;
  }
  // The automatic step saw N3 above 27 at the start of the frame.
  EXPECT_GT(lastN3, 27.0);
  EXPECT_LT(lastN3, 27.0 + 3.0 * 0.1);
  while (e.GetEngineState() != BasicEngine::RUNNING && steps < 2000) {
    owner.Step();
    ++steps;
  }
  ASSERT_EQ(e.GetEngineState(), BasicEngine::RUNNING);
  EXPECT_EQ(e.blendWeight_, 0.0);  // every start frame clears it
  const double startEndN3 = e.startEndN3_;
  owner.Step();
  // Weight 0 for the first call: N3 is the start's, up to the fluctuation.
  EXPECT_NEAR(e.Outputs().n3, startEndN3, 0.2);
  // Six calls a frame, each adding dt / 100.
  EXPECT_NEAR(e.blendWeight_, 6.0 * 0.001, 1e-12);
  owner.Run(165);  // 166 running frames
  EXPECT_NEAR(e.blendWeight_, 0.996, 1e-9);
  owner.Step();  // the 167th
  EXPECT_EQ(e.blendWeight_, 1.0);
  EXPECT_STREQ(e.GetTypeName(), "ROLLS ROYCE TRENT 7");
}

TEST(EngineTrent700, SetRunningConditionHoldsTwentyTicks) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  owner.SetSwitches({.run = true, .fuel = true});
  owner.SetLever(80.0);
  owner.engine.ReadInputs();
  owner.engine.SetRunningCondition();
  for (int tick = 1; tick <= 20; ++tick) {
    owner.Step();
    const EngineOutputs& o = owner.engine.Outputs();
    ASSERT_EQ(o.n1, 23.0) << tick;
    ASSERT_EQ(o.n2, 55.0) << tick;
    ASSERT_EQ(o.n3, 60.0) << tick;
    ASSERT_EQ(owner.engine.GetEngineState(), BasicEngine::RUNNING);
  }
  owner.Step();
  const EngineOutputs& o = owner.engine.Outputs();
  EXPECT_NE(o.n1, 23.0);
  EXPECT_NE(o.n3, 60.0);
  EXPECT_EQ(owner.engine.settleCounter_, 0);
}

TEST(EngineTrent700, EprIsTheTableValuePlusAThousandthOfItsFilteredCopy) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  Probe& e = owner.engine;
  e.ReadInputs();
  double epr = 0.0;
  for (int i = 0; i < 2000; ++i) epr = e.StepEpr(80.0);
  // The filter's static gain is 1: settled, the lag is the table value.
  EXPECT_NEAR(epr, 1.5 * 1.001, 1e-9);
}

TEST(EngineTrent700, RetryEndsBelowFivePercentN3) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  Probe& e = owner.engine;
  e.ReadInputs();
  e.startState_ = BasicEngine::RETRY;
  e.outputs_.n3 = 5.05;
  e.outputs_.n2 = 30.0;
  e.StartStep();
  EXPECT_EQ(e.GetStartState(), BasicEngine::NOT);
  EXPECT_NEAR(e.Outputs().n3, 4.95, 1e-12);
  EXPECT_NEAR(e.Outputs().n2, 29.9, 1e-12);
}

}  // namespace

namespace {

TEST(EngineTrent700, SpoolDownWindmillsItsThreeSpoolsAndRelightsWithTheSwitches) {
  Owner owner;
  ASSERT_TRUE(owner.Bind());
  owner.SetSwitches({.run = true, .fuel = true, .start = true});
  owner.Record().EprLimit = 1.6;
  owner.SetLever(60.0);
  owner.Run(1200);
  ASSERT_EQ(owner.engine.GetEngineState(), BasicEngine::RUNNING);
  EXPECT_GT(owner.engine.Outputs().n3, 80.0);  // N3 is a real spool here
  owner.SetAir(200.0, 0.0, 0.6, 0.6);
  owner.SetSwitches({});
  owner.Run(4000);
  const EngineOutputs& o = owner.engine.Outputs();
  ASSERT_EQ(owner.engine.GetEngineState(), BasicEngine::STOPPING);
  EXPECT_DOUBLE_EQ(o.n1, 25.0);
  EXPECT_DOUBLE_EQ(o.n2, 200.0 / 7.0);
  EXPECT_DOUBLE_EQ(o.n3, 40.0);
  EXPECT_DOUBLE_EQ(o.egt, 0.0);
  owner.SetSwitches({.run = true, .fuel = true});
  owner.Step();
  EXPECT_EQ(owner.engine.GetEngineState(), BasicEngine::STARTING);
}

}  // namespace
