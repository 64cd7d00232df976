#include <gtest/gtest.h>

#include <cmath>

#include "fms/perf/A330_PerformanceTables.h"
#include "fms/perf/CPerformanceManager.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kMsPerKt = 0.5144456333854638;

class ManagedSpeedsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    PerformanceManagerLink link{&host_.Route(RouteTestHost::kAct), &host_.Perf(RouteTestHost::kAct), &data()};
    ASSERT_TRUE(perf_.Initialise(&link));
    data().PredictionsInhibited = false;
    data().GW_NOW = 150000.0;
    data().Input.Altitude = 3000.0f;
    data().ReferenceAltitude = 500.0f;
    data().CRZ_ALT = 10000.0;
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }

  RouteTestHost host_;
  CPerformanceManager perf_;
};

TEST_F(ManagedSpeedsTest, WideBodySpeedByPhase) {
  struct Case {
    int32_t phase;
    double knots;
  };
  // Speed-by-weight tables at 150 t: 228, 239 and 248 kt; 210 kt in APPROACH.
  const Case cases[] = {{FMS_POF_CLIMB, 228.0}, {FMS_POF_PREFLIGHT, 228.0}, {FMS_POF_CRUISE, 239.0},
                        {FMS_POF_DESCENT, 248.0}, {FMS_POF_APPROACH, 108.034 / kMsPerKt}};
  for (const Case& c : cases) {
    data().Input.FmgsPhase = c.phase;
    perf_.UpdateSpeeds();
    EXPECT_NEAR(data().ManagedCas, c.knots * kMsPerKt, 1e-9) << c.phase;
    EXPECT_GT(data().ManagedTas, data().ManagedCas) << c.phase;  // above sea level TAS exceeds CAS
  }
  // 210 kt in APPROACH whatever the weight.
  data().GW_NOW = 60000.0;
  perf_.UpdateSpeeds();
  EXPECT_NEAR(data().ManagedCas, 108.034, 1e-9);
  // With predictions disabled nothing changes.
  data().PredictionsInhibited = true;
  data().Input.FmgsPhase = FMS_POF_CLIMB;
  perf_.UpdateSpeeds();
  EXPECT_NEAR(data().ManagedCas, 108.034, 1e-9);
}

TEST_F(ManagedSpeedsTest, NarrowBodyTasFromWeightAndDensity) {
  perf_.SetNarrowBodyLimits();
  data().Input.Altitude = 0.0f;
  data().Input.OutsideAirTemperature = 15.0f;
  data().Input.GrossWeight = 60000.0;
  perf_.UpdateSpeeds();
  const double density = 101325.0 / (287.05 * 288.15);  // ISA sea level
  EXPECT_NEAR(data().ManagedTas, 0.4714 * std::sqrt(60000.0 / density), 0.05);
  EXPECT_NEAR(data().ManagedCas, data().ManagedTas, 0.1);  // CAS = TAS at sea level
}

}  // namespace
