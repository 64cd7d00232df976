// What the FMS output model does with each engine type: construct it, read
// its N1-limit reference without initialising it, compute the slope, delete.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "systems/CfmEngine.h"
#include "systems/Pw4000Engine.h"
#include "systems/Trent700Engine.h"
#include "tests/systems/EngineProbe.h"
#include "tests/systems/EngineTestOwner.h"

namespace {

struct Row {
  const char* name;
  std::unique_ptr<BasicEngine> (*make)();
  double maximum, reduced, upper, lower, slope;
};

template <class Engine>
std::unique_ptr<BasicEngine> Make() {
  return std::make_unique<Engine>();
}

TEST(EngineTypes, ConstructReadTheN1LimitReferenceAndDelete) {
  const Row rows[] = {
      {"Trent700", Make<Trent700Engine>, 1.69, 1.5, 60.0, 0.0, 0.0031667},
      {"Pw4000", Make<Pw4000Engine>, 1.69, 1.45, 70.0, 0.0, 0.0034286},
      {"Cfm", Make<CfmEngine>, 101.0, 85.0, 70.0, 0.0, 0.228571},
  };
  for (const Row& row : rows) {
    std::unique_ptr<BasicEngine> engine = row.make();
    N1LimitReferenceRecord record{-1.0, -1.0, -7.0, -1.0, -1.0};
    engine->GetN1LimitData(&record);
    EXPECT_EQ(record.maximum, row.maximum) << row.name;
    EXPECT_EQ(record.reduced, row.reduced) << row.name;
    EXPECT_EQ(record.upperBreakpoint, row.upper) << row.name;
    EXPECT_EQ(record.lowerBreakpoint, row.lower) << row.name;
    EXPECT_EQ(record.slope, -7.0) << row.name;  // left to the caller
    record.slope = (record.maximum - record.reduced) / (record.upperBreakpoint - record.lowerBreakpoint);
    EXPECT_NEAR(record.slope, row.slope, 5e-7) << row.name;
    EXPECT_FALSE(engine->IsInitialised());
    engine.reset();  // the sanitizer build checks that nothing leaks or is freed twice
  }
}

// What every engine type does alike.
template <class Engine>
class EngineTypeTest : public testing::Test {
 protected:
  EngineTestOwner<EngineProbe<Engine>> owner;
};
using EngineTypeList = testing::Types<CfmEngine, Pw4000Engine, Trent700Engine>;
TYPED_TEST_SUITE(EngineTypeTest, EngineTypeList);

TYPED_TEST(EngineTypeTest, AnEngineThatIsNotInitialisedDoesNotUpdate) {
  TypeParam engine;
  engine.Update(0.1);
  EXPECT_EQ(engine.Outputs().n1, 0.0);
  EXPECT_EQ(engine.Outputs().egt, 0.0);
  EXPECT_STREQ(engine.GetTypeName(), "");
}

TYPED_TEST(EngineTypeTest, SecondInitialiseLeavesEverythingAsItWas) {
  auto& owner = this->owner;
  ASSERT_TRUE(owner.Bind(0, 0.9));
  EXPECT_EQ(owner.engine.GetEngineState(), BasicEngine::STARTING);
  EXPECT_EQ(owner.engine.GetStartState(), BasicEngine::NOT);
  owner.SetSwitches({.run = true, .fuel = true, .start = true});
  owner.Run(150);
  const EngineOutputs before = owner.engine.Outputs();
  const int state = owner.engine.GetStartState();
  ASSERT_GT(before.n2, 0.0);
  EXPECT_TRUE(owner.Bind(1, 0.8));
  EXPECT_EQ(owner.engine.Outputs().n1, before.n1);
  EXPECT_EQ(owner.engine.Outputs().n2, before.n2);
  EXPECT_EQ(owner.engine.Outputs().egt, before.egt);
  EXPECT_EQ(owner.engine.GetStartState(), state);
}

TYPED_TEST(EngineTypeTest, SpoolDownFallsFastToEighteenPercentThenSlowly) {
  ASSERT_TRUE(this->owner.Bind());
  auto& e = this->owner.engine;
  e.engineState_ = BasicEngine::STOPPING;
  e.outputs_.n1 = 20.0;
  e.outputs_.egt = 400.0;
  e.inputs_.outsideAirTemp = 15.0;
  e.SpoolDown(0.1);
  // Limit(0.5, 2, 5) x dt from the fast phase plus Limit(0.3, 20/200) x dt.
  EXPECT_NEAR(e.Outputs().n1, 20.0 - 2.0 * 0.1 - 0.3 * 0.1, 1e-12);
}

TEST(EngineTypes, ABaseEngineLeavesTheReferenceAlone) {
  BasicEngine engine;
  N1LimitReferenceRecord record{1, 2, 3, 4, 5};
  engine.GetN1LimitData(&record);
  EXPECT_EQ(record.maximum, 1.0);
  EXPECT_EQ(record.lowerBreakpoint, 5.0);
  engine.GetN1LimitData(nullptr);
}

// Four simulated hours at 30 ms frames, the lever flown through a repeating
// hour of idle, take-off, climb, cruise and descent. Every output stays in
// the range a running engine of the type can show, the engine keeps running,
// and each hour ends where the first one did: nothing accumulates from frame
// to frame beyond the fluctuation band.
struct OutputRange {
  const char* name;
  double EngineOutputs::*field;
  double low, high;   // physical range
  double repeat;      // how far one hour's end may lie from the first hour's
};

struct FlightSegment {
  double untilMinute, lever, trueAirspeed, oat, densityRatio, mach;
};

TYPED_TEST(EngineTypeTest, FourHoursOfFlightKeepEveryOutputInItsRange) {
  auto& owner = this->owner;
  ASSERT_TRUE(owner.Bind(0, 0.9));
  owner.SetSwitches({.run = true, .fuel = true, .start = true});
  owner.SetLever(0.0);
  owner.Run(1200);  // two minutes to start at 0.1 s frames
  ASSERT_EQ(owner.engine.GetEngineState(), BasicEngine::RUNNING);

  const bool threeSpool = owner.engine.Outputs().n3 > 1.0;
  const OutputRange ranges[] = {
      {"N1", &EngineOutputs::n1, 15.0, 110.0, 0.1},
      {"N2", &EngineOutputs::n2, 50.0, 110.0, 0.2},
      {"N3", &EngineOutputs::n3, threeSpool ? 50.0 : -0.25, threeSpool ? 110.0 : 0.25, 0.5},
      {"EPR", &EngineOutputs::epr, 0.98, 1.8, 0.005},
      {"EGT", &EngineOutputs::egt, 100.0, 1000.0, 10.0},
      {"fuel flow", &EngineOutputs::fuelFlow, 100.0, 20000.0, 30.0},
      {"thrust", &EngineOutputs::thrust, 0.0, 400000.0, 1000.0},
      {"oil pressure", &EngineOutputs::oilPressure, 0.0, 200.0, 1.0},
      {"oil temperature", &EngineOutputs::oilTemperature, -60.0, 200.0, 1.0},
      {"oil quantity", &EngineOutputs::oilQuantity, 0.0, 40.0, 0.1},
      {"N1 vibration", &EngineOutputs::n1Vibration, 0.0, 10.0, 0.1},
      {"N2 vibration", &EngineOutputs::n2Vibration, 0.0, 10.0, 0.1},
  };
  const FlightSegment hour[] = {
      {5.0, 0.0, 0.0, 15.0, 1.0, 0.0},       // taxi
      {7.0, 100.0, 70.0, 15.0, 1.0, 0.2},    // take-off
      {27.0, 85.0, 200.0, -20.0, 0.6, 0.6},  // climb
      {47.0, 70.0, 240.0, -56.5, 0.3, 0.82}, // cruise
      {60.0, 0.0, 180.0, -10.0, 0.7, 0.5},   // descent at idle
  };
  constexpr double kFrame = 0.03;
  constexpr int kFramesPerHour = 120000;
  std::vector<EngineOutputs> hourEnds;
  for (int h = 0; h < 4; ++h) {
    for (int f = 0; f < kFramesPerHour; ++f) {
      const double minute = f * kFrame / 60.0;
      const FlightSegment* s = &hour[0];
      while (minute >= s->untilMinute) ++s;
      owner.SetLever(s->lever);
      owner.SetAir(s->trueAirspeed, s->oat, s->densityRatio, s->mach);
      owner.Step(kFrame);
      const EngineOutputs& o = owner.engine.Outputs();
      ASSERT_EQ(owner.engine.GetEngineState(), BasicEngine::RUNNING) << "hour " << h << " frame " << f;
      for (const OutputRange& r : ranges) {
        const double v = o.*r.field;
        ASSERT_TRUE(v >= r.low && v <= r.high)
            << r.name << " " << v << " at hour " << h << " minute " << minute;
      }
    }
    hourEnds.push_back(owner.engine.Outputs());
  }
  for (const OutputRange& r : ranges) {
    for (size_t h = 1; h < hourEnds.size(); ++h) {
      EXPECT_NEAR(hourEnds[h].*r.field, hourEnds[0].*r.field, r.repeat) << r.name << " after hour " << h + 1;
    }
  }
}

}  // namespace
