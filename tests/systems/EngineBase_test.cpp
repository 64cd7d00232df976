// The engine base: construction, inputs, tables, filter records, the
// fluctuation, start accelerations, the thrust model and the oil model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "systems/BasicEngine.h"
#include "tests/systems/EngineTestOwner.h"

namespace {

// The base with its protected state in reach, and an update that runs only
// the oil model in the state the test sets.
class BaseProbe : public BasicEngine {
 public:
  using BasicEngine::channels_;
  using BasicEngine::dt_;
  using BasicEngine::engineIndex_;
  using BasicEngine::engineState_;
  using BasicEngine::eprRate_;
  using BasicEngine::health_;
  using BasicEngine::inputs_;
  using BasicEngine::n1Filter_;
  using BasicEngine::n1Rate_;
  using BasicEngine::n2Filter_;
  using BasicEngine::outputs_;
  using BasicEngine::record_;
  using BasicEngine::retryCount_;
  using BasicEngine::abortLatch_;
  using BasicEngine::startState_;
  using BasicEngine::StepRecord;
  using BasicEngine::egtState_;
  using BasicEngine::fuelOnCommand_;
  using BasicEngine::lightOff_;
  using BasicEngine::thrustConstants_;
  using BasicEngine::oilTemperature_;
  using BasicEngine::stoppedTime_;
  using BasicEngine::runningTime_;
  void Update(double dt) {
    dt_ = dt;
    UpdateOil();
  }
};

TEST(EngineBase, InitialiseRefusesANullRecordAndAnIndexOutsideTheTwin) {
  OV_P_0001_02_genericSim* const none = nullptr;
  BaseProbe a;
  EXPECT_FALSE(a.Initialise(0, 0.9, none));
  EXPECT_EQ(a.record_, nullptr);

  EngineTestOwner<BaseProbe> owner;
  EXPECT_FALSE(owner.Bind(-1));
  EXPECT_EQ(owner.engine.record_, &owner.Record());
  EXPECT_FALSE(owner.Bind(2));  // the record has levers for two engines
  EXPECT_TRUE(owner.Bind(1));
}

TEST(EngineBase, HealthIsHeldBetweenItsLimits) {
  struct Row {
    double given, stored;
  };
  for (const Row row : {Row{1.2, 0.9999}, Row{0.5, 0.8}, Row{0.85, 0.85}}) {
    EngineTestOwner<BaseProbe> owner;
    ASSERT_TRUE(owner.Bind(0, row.given));
    EXPECT_DOUBLE_EQ(owner.engine.health_, row.stored) << row.given;
  }
}

TEST(EngineBase, TypeNameKeepsNineteenCharacters) {
  BaseProbe e;
  e.SetTypeName("ROLLS ROYCE TRENT 700");
  EXPECT_STREQ(e.GetTypeName(), "ROLLS ROYCE TRENT 7");
}

TEST(EngineBase, StateTextsAndAnOutOfRangeStateKeepsThePreviousText) {
  BaseProbe e;
  e.engineState_ = BasicEngine::RUNNING;
  EXPECT_STREQ(e.GetEngineStateText(), "RUNNING");
  e.engineState_ = 7;
  EXPECT_STREQ(e.GetEngineStateText(), "RUNNING");
  e.startState_ = BasicEngine::NOT;
  EXPECT_STREQ(e.GetStartStateText(), "NOT");
  e.startState_ = BasicEngine::FUEL_ON;
  EXPECT_STREQ(e.GetStartStateText(), "FUEL ON");
  e.startState_ = -1;
  EXPECT_STREQ(e.GetStartStateText(), "FUEL ON");
}

TEST(EngineBase, InputStepReadsTheRecordPlaces) {
  EngineTestOwner<BaseProbe> owner;
  ASSERT_TRUE(owner.Bind(1, 0.9));
  owner.UseIndex(1);
  owner.SetAir(120.0, -12.5, 0.74, 0.36);
  owner.Record().AircraftAltitude = 3500.0;
  owner.Record().N1Limit = 95.5;
  owner.Record().EprLimit = 1.52;
  owner.Record().N1ModeSelect = 1;
  owner.Record().N1Mode = 0;
  owner.SetLever(92.5);
  owner.SetSwitches({.run = true, .fuel = true, .start = true, .crank = false, .manual = true, .inhibit = true});
  owner.engine.ReadInputs();
  const EngineInputs& in = owner.engine.Inputs();
  EXPECT_DOUBLE_EQ(in.trueAirspeed, 120.0);
  EXPECT_DOUBLE_EQ(in.outsideAirTemp, -12.5);
  // The ambient ratio is the density ratio, not the density in kg/m3.
  EXPECT_DOUBLE_EQ(in.ambientRatio, 0.74);
  EXPECT_DOUBLE_EQ(in.ambientAux, 0.36);
  EXPECT_DOUBLE_EQ(in.altitude, 3500.0);
  EXPECT_DOUBLE_EQ(in.n1Limit, 95.5);
  EXPECT_DOUBLE_EQ(in.eprLimit, 1.52);
  EXPECT_DOUBLE_EQ(in.thrustLever, 92.5);
  EXPECT_TRUE(in.leverAt92);
  EXPECT_TRUE(in.n1Mode);
  EXPECT_TRUE(in.runSwitch && in.masterSwitch && in.startSelector && in.manualStart && in.startDemand);
  EXPECT_TRUE(in.assistInhibit);
  EXPECT_FALSE(in.crankSelector);
  EXPECT_DOUBLE_EQ(in.starterSupply, 2.5);
  EXPECT_DOUBLE_EQ(in.conditionFactor, 0.9);

  owner.Record().AlternateThrustLeverSelect = 1;
  owner.Record().AlternateThrustLevers[1].Lever = 40.0;
  owner.engine.ReadInputs();
  EXPECT_DOUBLE_EQ(owner.engine.Inputs().thrustLever, 40.0);
  EXPECT_FALSE(owner.engine.Inputs().leverAt92);
}

TEST(EngineBase, MasterByteSetForOneTickReadsAsFuelAvailableForThreeSeconds) {
  EngineTestOwner<BaseProbe> owner;
  ASSERT_TRUE(owner.Bind());
  owner.SetSwitches({.fuel = true});
  owner.engine.ReadInputs();
  owner.SetSwitches({});
  int ticksOn = 0;
  for (int i = 1; i <= 40; ++i) {
    owner.engine.ReadInputs();
    if (owner.engine.Inputs().masterSwitch) ++ticksOn;
  }
  // 3 s of 0.1 s ticks after the byte dropped: 29 or 30 depending on where
  // the countdown's last tenth lands, never more.
  EXPECT_GE(ticksOn, 29);
  EXPECT_LE(ticksOn, 30);
  EXPECT_FALSE(owner.engine.Inputs().masterSwitch);
}

TEST(EngineBase, BaseTablesAndABaseEngineLooksUpZero) {
  BaseProbe e;
  EXPECT_DOUBLE_EQ(e.LookUpN1Rate(5.0), 6.0);
  EXPECT_DOUBLE_EQ(e.LookUpN1Rate(105.0), 12.0);
  EXPECT_DOUBLE_EQ(e.LookUpN2Rate(55.0), 11.25);
  EXPECT_DOUBLE_EQ(e.LookUpThrust(100.0, 0.0, 1.0), 320000.0);
  EXPECT_DOUBLE_EQ(e.LookUpThrust(100.0, 600.0, 1.0), 100000.0);
  // Bilinear between 50, 65 (TAS 0) and 45, 60 (TAS 50).
  EXPECT_DOUBLE_EQ(e.LookUpThrust(45.0, 25.0, 1.0), 55000.0);
  // The non-monotonic cell is used as it stands: 35 at 350 m/s above 30 at 300.
  EXPECT_DOUBLE_EQ(e.LookUpThrust(50.0, 350.0, 1.0), 35000.0);
  EXPECT_DOUBLE_EQ(e.LookUpThrust(50.0, 300.0, 0.5), 15000.0);
  for (double x : {0.0, 0.5, 2.0}) {
    EXPECT_EQ(e.LookUpN1(x, 0), 0.0);
    EXPECT_EQ(e.LookUpN2(x, 0), 0.0);
    EXPECT_EQ(e.LookUpN3(x, 0), 0.0);
    EXPECT_EQ(e.LookUpEgt(x, 0), 0.0);
    EXPECT_EQ(e.LookUpEpr(x, 15), 0.0);
    EXPECT_EQ(e.LookUpFuelFlow(x * 50, 15), 0.0);
    EXPECT_EQ(e.LookUpFuelFlowFactor(x), 0.0);
    EXPECT_EQ(e.LookUpStartFuelFlow(x * 30), 0.0);
  }
}

TEST(EngineBase, N1FilterRecordFollowsItsStepResponse) {
  BaseProbe e;
  e.InitialiseN1Filter();
  EXPECT_EQ(e.n1Filter_.output, 0.0);
  e.dt_ = 0.1;
  // One Euler step of (s + 1) / (3 s + 1): state 0.1, output (1 + 0.1) / 3.
  EXPECT_NEAR(e.StepRecord(e.n1Filter_, 1.0), 0.366667, 1e-6);

  e.InitialiseN1Filter();
  e.dt_ = 0.001;
  double t = 0.0;
  for (double until : {1.0, 3.0, 9.0}) {
    while (t < until - 1e-9) {
      e.StepRecord(e.n1Filter_, 1.0);
      t += e.dt_;
    }
    EXPECT_NEAR(e.n1Filter_.output, 1.0 - 2.0 / 3.0 * std::exp(-t / 3.0), 2e-3) << t;
  }
}

TEST(EngineBase, N2FilterFromTheCallersNineValues) {
  BaseProbe e;
  e.InitialiseN2FilterWith(1, 0.5, 1, 2, 1, 1, 0.25, 0.5, 0.05);
  const TransferFunction& tf = e.n2Filter_.tf;
  EXPECT_EQ(tf.b2, 1.0);
  EXPECT_EQ(tf.b1, 0.5);
  EXPECT_EQ(tf.a2, 2.0);
  EXPECT_EQ(tf.dt, 0.05);
  EXPECT_EQ(e.n2Filter_.output, 0.0);
  // One step from rest with input 0: the states move by -yp terms only.
  EXPECT_DOUBLE_EQ(tf.s1, 0.25);
  EXPECT_DOUBLE_EQ(tf.s2, 0.5 + 0.25 * 0.05);
}

TEST(EngineBase, FluctuationChannelsOutsideTheTenGiveZeroAndChangeNothing) {
  BaseProbe e;
  const auto before = e.channels_;
  EXPECT_EQ(e.FluctuationChannel(0, -1), 0.0);
  EXPECT_EQ(e.FluctuationChannel(0, 10), 0.0);
  for (int i = 0; i < BasicEngine::kChannelCount; ++i) {
    EXPECT_EQ(e.channels_[i].amplitude, before[i].amplitude);
    EXPECT_EQ(e.channels_[i].sign, before[i].sign);
  }
}

TEST(EngineBase, ChannelHeightsGrowByAThirteenthAndRestart) {
  BaseProbe e;
  e.inputs_.conditionFactor = 0.9;
  const int period = 107;  // channel 8, amplitude 0.7
  EXPECT_DOUBLE_EQ(e.FluctuationChannel(period, 8), 0.7 * 0.9);
  EXPECT_DOUBLE_EQ(e.FluctuationChannel(period + 1, 8), 0.7 * 0.9);  // held between flips
  EXPECT_DOUBLE_EQ(e.FluctuationChannel(2 * period, 8), -0.83 * 0.9);
  EXPECT_DOUBLE_EQ(e.FluctuationChannel(3 * period, 8), 0.012 * 0.9);
}

TEST(EngineBase, EngineZeroFluctuatesTenFramesAhead) {
  struct Row {
    int index;
    std::vector<int> flips;  // counters at which channel 1 (period 25) flips
  };
  for (const Row& row : {Row{0, {15, 40, 65, 90}}, Row{1, {25, 50, 75, 100, 0}}}) {
    BaseProbe e;
    e.engineIndex_ = row.index;
    e.inputs_.conditionFactor = 0.9;
    std::vector<int> flips;
    int counter = 0;
    for (int step = 0; step < 101; ++step) {
      const double sign = e.channels_[1].sign;
      e.ApplyFluctuationScaled(step, 1.0);
      counter = counter + 1 > 100 ? 0 : counter + 1;
      if (e.channels_[1].sign != sign) flips.push_back(counter);
    }
    EXPECT_EQ(flips, row.flips) << row.index;
  }
}

TEST(EngineBase, FluctuationKeepsTheCleanValuesAndAddsScaledChannels) {
  BaseProbe e;
  e.engineIndex_ = 1;
  e.inputs_.conditionFactor = 0.9;
  e.outputs_.fuelFlow = 1000.0;
  e.outputs_.egt = 500.0;
  // 100 steps: the counter reaches 100, a multiple of channel 0's and 5's periods.
  for (int i = 0; i < 99; ++i) e.ApplyFluctuationScaled(i, 0.0);
  const double channel0 = e.channels_[0].amplitude * e.channels_[0].sign * 0.9;
  const double channel5 = e.channels_[5].amplitude * e.channels_[5].sign * 0.9;
  e.ApplyFluctuationScaled(0, 0.5);
  EXPECT_DOUBLE_EQ(e.outputs_.fuelFlow, 1000.0 + channel0 * 7.0 * 0.5);
  EXPECT_DOUBLE_EQ(e.outputs_.egt, 500.0 + channel5 * 3.0 * 0.5);
}

TEST(EngineBase, StartAccelerationsByBand) {
  BaseProbe e;
  e.inputs_.starterSupply = 2.0;
  struct Row {
    double n1, c;
  };
  for (const Row row : {Row{1.9, 0.08}, Row{2.0, 0.1}, Row{9.9, 0.1}, Row{10.0, 0.2}, Row{15.0, 0.25}}) {
    EXPECT_DOUBLE_EQ(e.N1StartAcceleration(1.5, row.n1, 0.1), row.n1 + row.c * 2.0 * 1.5 * 0.1) << row.n1;
  }
  EXPECT_DOUBLE_EQ(e.N2StartAcceleration(1.0, 4.0, 0.1), 4.0 + 0.15 * 2.0 * 0.1);
  EXPECT_DOUBLE_EQ(e.N2StartAcceleration(1.0, 5.0, 0.1), 5.0 + 0.35 * 2.0 * 0.1);
  EXPECT_DOUBLE_EQ(e.N2StartAcceleration(100.0, 5.0, 0.1), 5.0 + 4.0 * 0.1);  // upper limit
  EXPECT_DOUBLE_EQ(e.StartAcceleration(1.0, 5.0, 0.1), 5.0 + 0.45 * 2.0 * 0.1);
  e.inputs_.starterSupply = 0.0;
  EXPECT_DOUBLE_EQ(e.N1StartAcceleration(1.0, 20.0, 0.1), 20.0 + 0.0001 * 0.1);
  EXPECT_DOUBLE_EQ(e.N2StartAcceleration(1.0, 20.0, 0.1), 20.0 + 0.0001 * 0.1);
  EXPECT_DOUBLE_EQ(e.StartAcceleration(1.0, 20.0, 0.1), 20.0 + 0.001 * 0.1);
}

TEST(EngineBase, TwoStreamThrust) {
  BaseProbe e;
  e.SetThrustModelDefaults();
  e.inputs_.trueAirspeed = 0.0;
  e.inputs_.ambientAux = 0.0;
  e.inputs_.ambientRatio = 1.0;
  // Mass flow 50 x 1.1 = 55: core 16.5 kg/s at 700 m/s, bypass 38.5 at 250.
  EXPECT_NEAR(e.ComputeThrust(50.0, 0.0), (16.5 * 700.0 + 38.5 * 250.0) * 6.767, 1e-6);
  EXPECT_NEAR(e.ComputeThrust(50.0, 0.0), 143291.225, 1e-6);
  // Ram drag at 100 m/s, a Mach term and added core flow.
  e.inputs_.trueAirspeed = 100.0;
  e.inputs_.ambientAux = 0.3;
  e.inputs_.ambientRatio = 0.8;
  const double m = 50.0 * 1.1 * (1.0 + 0.0002 * 0.3) * 0.8;
  const double mc = m * 0.3 + 2.0;
  const double mb = m * 0.7;
  EXPECT_NEAR(e.ComputeThrust(50.0, 2.0), ((700.0 - 100.0) * mc + (250.0 - 100.0) * mb) * 6.767, 1e-6);
}

TEST(EngineBase, ThrustAltitudeFactor) {
  BaseProbe e;
  e.inputs_.altitude = 2999.0;
  e.UpdateThrustAltitudeFactor();
  EXPECT_DOUBLE_EQ(e.thrustConstants_[6], 2.1);
  e.inputs_.altitude = 3000.0;
  e.UpdateThrustAltitudeFactor();
  EXPECT_DOUBLE_EQ(e.thrustConstants_[6], 3000.0 / 4500.0 + 1.43);
}

TEST(EngineBase, OilPressureCorrectionOnlyForColdOil) {
  BaseProbe e;
  e.outputs_.n2 = 20.0;
  e.oilTemperature_ = 0.0;
  EXPECT_EQ(e.OilPressureCorrection(), 0.0);
  e.oilTemperature_ = 30.0;
  EXPECT_EQ(e.OilPressureCorrection(), 0.0);
  e.oilTemperature_ = -4.0;
  EXPECT_DOUBLE_EQ(e.OilPressureCorrection(), 12.0 * 10.0 / 20.0);
  e.oilTemperature_ = -40.0;
  EXPECT_DOUBLE_EQ(e.OilPressureCorrection(), 13.5);
  e.outputs_.n2 = 3.9;
  EXPECT_EQ(e.OilPressureCorrection(), 0.0);
}

TEST(EngineBase, RatesKeepTheirValuesOnAStepWithoutTime) {
  BaseProbe e;
  e.outputs_.n1 = 50.0;
  e.outputs_.epr = 1.2;
  e.UpdateRates(50.0, 1.2, 0.1);
  e.outputs_.n1 = 51.0;
  e.outputs_.epr = 1.21;
  e.UpdateRates(51.0, 1.21, 0.1);
  EXPECT_NEAR(e.n1Rate_, 10.0, 1e-9);
  EXPECT_NEAR(e.eprRate_, 0.1, 1e-9);
  e.outputs_.n1 = 60.0;
  e.UpdateRates(60.0, 1.21, 0.0);
  EXPECT_NEAR(e.n1Rate_, 10.0, 1e-9);
  EXPECT_TRUE(std::isfinite(e.eprRate_));
}

TEST(EngineBase, RetryAndAbortQueries) {
  BaseProbe e;
  EXPECT_FALSE(e.IsRetrying() || e.HasRetried() || e.IsStartAborted());
  e.retryCount_ = 1;
  e.startState_ = BasicEngine::INITIAL;  // left RETRY, count still 1
  EXPECT_TRUE(e.IsRetrying());
  EXPECT_TRUE(e.HasRetried());
  e.retryCount_ = 2;
  EXPECT_FALSE(e.IsRetrying());
  e.startState_ = BasicEngine::NOT;
  e.abortLatch_ = true;
  EXPECT_TRUE(e.IsStartAborted());
}

TEST(EngineBase, StatusFlagsAndVibration) {
  struct Row {
    int engineState, startState;
    bool valve, running;
  };
  for (const Row row : {Row{BasicEngine::STARTING, BasicEngine::INITIAL, true, false},
                        Row{BasicEngine::STARTING, BasicEngine::RETRY, false, false},
                        Row{BasicEngine::STARTING, BasicEngine::ABORTED, false, false},
                        Row{BasicEngine::STARTING, BasicEngine::NOT, false, false},
                        Row{BasicEngine::RUNNING, BasicEngine::STABLE, false, true}}) {
    BaseProbe e;
    e.engineState_ = row.engineState;
    e.startState_ = row.startState;
    e.UpdateStatusFlags();
    EXPECT_EQ(e.Outputs().startValveOpen, row.valve);
    EXPECT_EQ(e.Outputs().running, row.running);
  }
  EngineTestOwner<BaseProbe> owner;
  ASSERT_TRUE(owner.Bind(0, 0.9));
  BaseProbe& e = owner.engine;
  e.outputs_.n1 = 80.0;
  e.outputs_.n2 = 90.0;
  e.outputs_.n3 = 70.0;
  e.UpdateVibration();
  const double w = 0.005 * 0.9;
  EXPECT_DOUBLE_EQ(e.Outputs().n1Vibration, 0.01435 * 80.0 * w * 20.0);
  EXPECT_DOUBLE_EQ(e.Outputs().n2Vibration, 0.02324 * 90.0 * w * 30.0);
  EXPECT_DOUBLE_EQ(e.Outputs().n3Vibration, 0.03448 * 70.0 * w * 15.0);
}

TEST(EngineBase, RunningOilWarmsByItsHeatingFactorAndAStoppedEngineCools) {
  EngineTestOwner<BaseProbe> owner;
  ASSERT_TRUE(owner.Bind(0, 0.9));
  BaseProbe& e = owner.engine;
  const double oat = 15.0;
  e.inputs_.outsideAirTemp = oat;
  e.engineState_ = BasicEngine::RUNNING;
  const double startQuantity = 500.0 * 0.005 * 0.9 + 17.0;
  for (int i = 0; i < 15000; ++i) e.Update(0.1);  // 1500 s running, N1 0
  // The target is OAT + 78 once warm; the 120 s lag has long settled.
  EXPECT_NEAR(e.Outputs().oilTemperature, oat + 78.0, 0.01);
  // Quantity: less 300 k, the full loss of 4 and 0.005 per degree of oil.
  EXPECT_NEAR(e.Outputs().oilQuantity, startQuantity - 300.0 * 0.005 * 0.9 - 4.0 - 0.005 * (oat + 78.0),
              1e-3);

  // Stopped, the target falls linearly over 1000 s from the temperature at
  // stop down to OAT: the oil never warms after the stop.
  e.engineState_ = BasicEngine::STOPPING;
  const double atStop = e.Outputs().oilTemperature;
  double previous = atStop;
  double at500 = 0.0;
  for (int i = 1; i <= 20000; ++i) {  // 2000 s stopped
    e.Update(0.1);
    const double t = e.Outputs().oilTemperature;
    ASSERT_LE(t, previous + 1e-9) << i;
    previous = t;
    if (i == 5000) at500 = t;
  }
  // Half way down the ramp the lag (120 s behind a ramp of 78 / 1000 s) is
  // 0.078 x 120 = 9.4 deg C above the ramp's half way point.
  EXPECT_NEAR(at500, oat + 39.0 + 0.078 * 120.0, 0.5);
  EXPECT_NEAR(e.Outputs().oilTemperature, oat, 0.01);
  EXPECT_NEAR(e.Outputs().oilQuantity, startQuantity - 0.005 * oat, 1e-3);
}

TEST(EngineBase, BaseStartSequenceRelightsAndStabilisesOnItsThresholds) {
  struct Row {
    double n2;
    int next;
  };
  for (const Row row : {Row{30.0, BasicEngine::NOT}, Row{45.0, BasicEngine::INITIAL},
                        Row{60.0, BasicEngine::STABLE}}) {
    EngineTestOwner<BaseProbe> owner;
    ASSERT_TRUE(owner.Bind());
    BaseProbe& e = owner.engine;
    e.outputs_.n2 = row.n2;
    bool latch = false;
    EXPECT_FALSE(e.RunStartSequence(latch));
    EXPECT_EQ(e.GetStartState(), row.next) << row.n2;
  }
  EngineTestOwner<BaseProbe> owner;
  ASSERT_TRUE(owner.Bind());
  BaseProbe& e = owner.engine;
  e.startState_ = BasicEngine::ABORTED;
  e.outputs_.n2 = 1.05;
  bool latch = false;
  e.RunStartSequence(latch);
  EXPECT_TRUE(latch);
  EXPECT_EQ(e.GetStartState(), BasicEngine::NOT);  // 0.95 is below the abort end of 1
}

TEST(EngineBase, BaseFuelOnLightsOffAboveItsThresholdAndStartStepPublishes) {
  EngineTestOwner<BaseProbe> owner;
  ASSERT_TRUE(owner.Bind());
  owner.SetSwitches({.run = true, .fuel = true, .start = true});
  BaseProbe& e = owner.engine;
  e.ReadInputs();
  e.fuelOnCommand_ = true;
  e.startState_ = BasicEngine::FUEL_ON;
  e.outputs_.n1 = 12.0;
  e.outputs_.n2 = 34.0;
  e.outputs_.fuelFlow = 100.0;
  e.egtState_ = 200.0;
  EXPECT_FALSE(e.StartStep());
  EXPECT_TRUE(e.lightOff_);
  // The rise grows by the light-off step, held under fuel flow + N2 (the
  // base schedules no start fuel: the fuel flow stays as it was).
  EXPECT_DOUBLE_EQ(e.egtState_, 100.0 + 34.0);
  EXPECT_DOUBLE_EQ(e.Outputs().egt, 134.0 + 15.0);
  EXPECT_DOUBLE_EQ(e.Outputs().epr, 1.0 + 12.0 / 10000.0);
  EXPECT_DOUBLE_EQ(e.Outputs().thrust, 1200.0);

  // Below the light-off threshold the rise grows with N2 x dt / 10 and the
  // flag clears.
  e.outputs_.n2 = 30.0;
  e.egtState_ = 10.0;
  e.StartStep();
  EXPECT_FALSE(e.lightOff_);
  EXPECT_DOUBLE_EQ(e.egtState_, 10.0 + 30.0 / 10.0 * 0.1);
}

}  // namespace
