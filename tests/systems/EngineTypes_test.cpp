// What the FMS output model does with each engine type: construct it, read
// its N1-limit reference without initialising it, compute the slope, delete.
#include <gtest/gtest.h>

#include <memory>

#include "systems/CfmEngine.h"
#include "systems/Pw4000Engine.h"
#include "systems/Trent700Engine.h"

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

template <class Engine>
void ExpectUpdateWithoutInitialiseDoesNothing(const char* name) {
  Engine engine;
  engine.Update(0.1);
  EXPECT_EQ(engine.Outputs().n1, 0.0) << name;
  EXPECT_EQ(engine.Outputs().egt, 0.0) << name;
  EXPECT_STREQ(engine.GetTypeName(), "") << name;
}

TEST(EngineTypes, AnEngineThatIsNotInitialisedDoesNotUpdate) {
  ExpectUpdateWithoutInitialiseDoesNothing<Pw4000Engine>("Pw4000");
  ExpectUpdateWithoutInitialiseDoesNothing<Trent700Engine>("Trent700");
  ExpectUpdateWithoutInitialiseDoesNothing<CfmEngine>("Cfm");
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
