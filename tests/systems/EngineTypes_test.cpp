// What the FMS output model does with each engine type: construct it, read
// its N1-limit reference without initialising it, compute the slope, delete.
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
