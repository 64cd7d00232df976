/*
 * Checks stall speeds and the alpha speeds built on them, through two computer classes and through
 * FccAlphaSpeedModel objects fed with inline grids. A stall speed is read from a weight-by-flap
 * grid in knots and answered in metres per second. The Compute calls then apply Mach, speed brake
 * and weight terms and leave their results in the object, where Speeds() and GetVlsFactor() read
 * them. The wide-body computer has tables only between InitialiseAlphaSpeeds and
 * DeleteAlphaSpeedTables, whereas CElacSec answers straight after construction. A shared record
 * supplies weight, Mach and speed brakes, and defaults apply when it is absent.
 */
#include "systems/FccAlphaSpeeds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"
#include "systems/CElacSec.h"
#include "systems/OVP0001_02_FlightControlComputer.h"

namespace {
constexpr double kKnot = 0.5144456333854638;  // m/s

// Each value worked by hand from the printed stall-speed grids.
struct StallCase {
  const char* name;
  bool wideBody;
  double flap;
  // Kilograms, while the weight axis of the grids counts thousands of kilograms: 60000 here reads
  // the row marked 60.
  double weightKg;
  double knots;
};

class StallSpeedTest : public testing::TestWithParam<StallCase> {};

TEST_P(StallSpeedTest, ReadsTheGridInKnotsAndAnswersMetresPerSecond) {
  const StallCase& c = GetParam();
  double speed = 0.0;
  if (c.wideBody) {
    OVP0001_02_FlightControlComputer fcc;
    // The wide-body computer answers -1.0 until this call has built its tables; the narrow-body
    // branch below needs no such step.
    fcc.InitialiseAlphaSpeeds();
    speed = fcc.GetStallSpeed(c.flap, c.weightKg);
    fcc.DeleteAlphaSpeedTables();
  } else {
    CElacSec elac;
    speed = elac.GetStallSpeed(c.flap, c.weightKg);
  }
  EXPECT_NEAR(speed, c.knots * kKnot, 1e-9);
}

// Between grid points the lookup is linear, and outside the axes it holds the edge value. Flap 24
// at 200 t lies halfway between 125 kt at 22 degrees and 119 kt at 26, giving 122. Flap 20 at 65 t
// lies halfway between the 60 t and 70 t rows, (103 + 111) / 2 = 107. Flap 40 at 300 t is past
// both ends and reads the last cell, 111.
INSTANTIATE_TEST_SUITE_P(
    BothComputers, StallSpeedTest,
    testing::Values(StallCase{"A330_Flap26_200t", true, 26, 200000, 119},
                    StallCase{"A330_Flap32_100t", true, 32, 100000, 103},
                    StallCase{"A330_Flap24_200t_BetweenColumns", true, 24, 200000, 122},
                    StallCase{"A330_Flap17_112t5_BetweenRows", true, 17, 112500, 132.5},
                    StallCase{"A330_Flap40_300t_HeldAtBothEnds", true, 40, 300000, 111},
                    StallCase{"A330_Clean_291t_ReadsTopRow", true, 0, 291000, 185},
                    StallCase{"A320_Flap20_60t", false, 20, 60000, 103},
                    StallCase{"A320_Flap30_60t_BetweenColumns", false, 30, 60000, 102},
                    StallCase{"A320_Flap20_65t_BetweenRows", false, 20, 65000, 107},
                    StallCase{"A320_Flap40_95t_HeldAtTopRow", false, 40, 95000, 119},
                    StallCase{"A320_Flap45_60t_HeldAtLastColumn", false, 45, 60000, 101},
                    StallCase{"A320_Flap20_20t_HeldAtFirstRow", false, 20, 20000, 89},
                    StallCase{"A320_Flap40_30t", false, 40, 30000, 82},
                    StallCase{"A320_Clean_90t", false, 0, 90000, 180}),
    [](const testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

// Pins the result as a plain number in metres per second, so a wrong kKnot cannot hide on both
// sides of the comparison: 119 kt x 0.5144456 = 61.2190.
TEST(StallSpeedTest, StallSpeed26DegreesAnd200TonnesIs61Point219) {
  OVP0001_02_FlightControlComputer fcc;
  fcc.InitialiseAlphaSpeeds();
  EXPECT_NEAR(fcc.GetStallSpeed(26, 200000), 61.219, 5e-4);
}

TEST(FccLifeCycleTest, PerformanceManagerUseIsSafeAndDeletingTwiceIsHarmless) {
  auto fcc = std::make_unique<OVP0001_02_FlightControlComputer>();
  // Without tables the lookup reports -1.0 as its "not computed" value, so callers have to test
  // for it before using the speed.
  EXPECT_EQ(fcc->GetStallSpeed(26, 200000), -1.0) << "no tables before InitialiseAlphaSpeeds";
  fcc->InitialiseAlphaSpeeds();
  fcc->InitialiseAlphaSpeeds();  // replaces the tables built before
  EXPECT_NEAR(fcc->GetStallSpeed(32, 100000), 103 * kKnot, 1e-9);
  FccAlphaSpeeds speeds;
  fcc->GetAlphaSpeeds(speeds);
  EXPECT_EQ(speeds.Spare1, -1.0);
  EXPECT_EQ(speeds.Spare5, -1.0);
  EXPECT_EQ(speeds.Vls, 0.0) << "only the spares start as not computed";
  EXPECT_FALSE(speeds.Valid);
  fcc->DeleteAlphaSpeedTables();
  fcc->DeleteAlphaSpeedTables();
  EXPECT_EQ(fcc->GetStallSpeed(26, 200000), -1.0) << "no tables after DeleteAlphaSpeedTables";
  fcc.reset();  // the destructor deletes nothing twice
}

TEST(FccLifeCycleTest, NarrowBodyComputerStartsWithEveryAlphaSpeedNotComputed) {
  CElacSec elac;
  FccAlphaSpeeds speeds;
  elac.GetAlphaSpeeds(speeds);
  // Unlike the wide-body computer, whose Vls starts at 0.0, this one starts with -1.0 in the
  // speeds as well as in the spares.
  for (double v : {speeds.Vls, speeds.Spare1, speeds.VlsAlternate, speeds.Spare2, speeds.AlphaFloorSpeed,
                   speeds.Spare3, speeds.Vs1g, speeds.Spare4, speeds.StallWarningSpeed, speeds.Spare5}) {
    EXPECT_EQ(v, -1.0);
  }
  EXPECT_FALSE(speeds.Valid);
  EXPECT_EQ(elac.GetReferenceWeight(), 100.0);
  elac.DeleteAlphaSpeedTables();  // the destructor deletes them again: nothing happens
}

// Configuration 1, weight unavailable, Mach 0 (taken as 0.001).
TEST(FccAlphaSpeedTest, WideBodyNormalAndAlternateLawSpeedsWithoutWeightOrMach) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  std::memset(record.get(), 0, sizeof *record);
  // State 1 marks the weight as unavailable, so the model falls back on defaultWeight, 291 t,
  // which is beyond the last row and reads the 250 t one.
  record->SdData.GrossWeight.State = 1;
  record->SdData.GrossWeight.Value = 150000.0f;  // not used while unavailable
  FccAlphaSpeedParameters p;
  p.maxFlapAngle = 32.0;
  p.defaultWeight = 291000.0;
  static constexpr double kFlaps[] = {0, 17, 22, 26, 32};
  static constexpr double kWeights[] = {100, 125, 150, 175, 200, 225, 250};
  // Stored row by row, one row of five flap values per weight. Flap 26 at 200 t is column 3 of row
  // 4, element 4 x 5 + 3 = 23, which holds 119.
  static constexpr double kGrid[35] = {170, 132, 117, 115, 103, 171, 133, 119, 115, 104, 172, 134,
                                       123, 116, 105, 173, 135, 124, 117, 106, 175, 135, 125, 119,
                                       107, 178, 139, 129, 121, 109, 185, 142, 139, 123, 111};
  FccAlphaSpeedModel model({{kFlaps, 5}, {kWeights, 7}, kGrid}, p);
  model.InitialiseAlphaSpeeds();
  const FccAlphaSpeedInputs clean{1, 0.0, 0.0, record.get()};
  // Clean Vs is 185 kt = 95.1724 m/s, and 95.1724 x (1 + 0.13 - 0.00015) = 107.5306. Vls is then
  // 1.13 times and AlphaFloorSpeed 1.10 times that result.
  EXPECT_NEAR(model.ComputeNormalLawAlphaSpeeds(clean), 107.5306, 1e-4);
  EXPECT_NEAR(model.Speeds().Vls, 121.5096, 1e-4);
  EXPECT_NEAR(model.Speeds().AlphaFloorSpeed, 118.2836, 1e-4);
  // Each law sets its own spare to 0.0: the normal law Spare1, the alternate law Spare2. Spare2
  // therefore stays at -1.0 until the second call below.
  EXPECT_EQ(model.Speeds().Spare1, 0.0);
  EXPECT_EQ(model.Speeds().Spare2, -1.0);
  EXPECT_TRUE(model.Speeds().Valid);
  EXPECT_NEAR(model.ComputeAlternateLawAlphaSpeeds(clean), 185 * kKnot, 1e-9) << "W equal to the default: v = Vs";
  // The alternate law gives 1.04 x 95.1724 = 98.9793 for the stall warning, and VlsAlternate is
  // 1.13 times that, 111.8467.
  EXPECT_NEAR(model.Speeds().StallWarningSpeed, 98.9793, 1e-4);
  EXPECT_NEAR(model.Speeds().VlsAlternate, 111.8467, 1e-4);
  EXPECT_EQ(model.Speeds().Spare2, 0.0);
  EXPECT_EQ(model.Speeds().Spare5, -1.0);

  // The same through a default-constructed computer, which has no record.
  OVP0001_02_FlightControlComputer fcc;
  fcc.InitialiseAlphaSpeeds();
  // A computer with no record gives the same speed as a record whose weight is unavailable and
  // whose Mach is 0, so both routes use the same defaults.
  EXPECT_NEAR(fcc.ComputeNormalLawAlphaSpeeds(), 107.5306, 1e-4);
  EXPECT_NEAR(fcc.GetVlsFactor(), 1.13, 1e-12);
}

TEST(FccAlphaSpeedTest, ValidWeightMachAndSpeedBrakesEnterTheSpeeds) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  std::memset(record.get(), 0, sizeof *record);
  record->SdData.GrossWeight.State = 0;
  record->SdData.GrossWeight.Value = 60000.0f;
  record->AircraftAirData[10] = 0.5;  // Mach: correction 0.07
  record->SpeedBrake[0] = 2.0;
  record->SpeedBrake[1] = 3.0;  // increment (2 + 3) x 0.1
  CElacSec elac;
  elac.SetAircraftFit(10);  // reference weight 75500
  EXPECT_NEAR(elac.GetMachCorrection(0.5), 0.07, 1e-12);
  FccAlphaSpeedParameters p;
  p.maxFlapAngle = 40.0;
  p.defaultWeight = 75500.0;
  static constexpr double kFlaps[] = {0, 10, 15, 20, 40};
  static constexpr double kWeights[] = {30, 40, 50, 60, 70, 80, 90};
  static constexpr double kGrid[35] = {123, 104, 93,  89,  82,  124, 105, 95,  94,  92,  126, 106,
                                       95,  94,  92,  138, 116, 104, 103, 101, 154, 127, 112, 111,
                                       109, 170, 136, 120, 119, 117, 180, 137, 126, 120, 119};
  FccAlphaSpeedModel model({{kFlaps, 5}, {kWeights, 7}, kGrid}, p);
  model.InitialiseAlphaSpeeds();
  const FccAlphaSpeedInputs conf3{3, 20.0, 20.0, record.get()};
  const double vs = 103 * kKnot;
  // The speed brake increment of 0.5 m/s is added to Vs before the Mach factor applies: 1.07 x
  // (0.5 + 52.9879) = 57.232 m/s.
  EXPECT_NEAR(model.ComputeNormalLawAlphaSpeeds(conf3), 1.07 * (0.5 + vs), 1e-9);
  const double ratio = 60000.0 / 75500.0;
  // Three quarters of Vs are fixed and one quarter scales with weight over default weight, here
  // 0.7947. The sum is 0.5 + 39.741 + 10.527 = 50.768 m/s, with no Mach factor.
  EXPECT_NEAR(model.ComputeAlternateLawAlphaSpeeds(conf3), 0.5 + 0.75 * vs + 0.25 * vs * ratio, 1e-9);
  record->SpeedBrake[1] = 0.0;
  EXPECT_EQ(FccAlphaSpeedModel::GetSpeedBrakeIncrement(record.get()), 0.0) << "both values must be non-zero";
}

struct VlsCase {
  const char* name;
  double maxFlap;
  int32_t configuration;
  double flap;
  double slat;
  // The flap angle after the configuration's rules and the maximum have been applied; the factor
  // follows from this angle and not from the raw flap.
  double effectiveFlap;
  double vlsFactor;
};

class VlsFactorTest : public testing::TestWithParam<VlsCase> {};

TEST_P(VlsFactorTest, EffectiveFlapAndFactor) {
  const VlsCase& c = GetParam();
  static constexpr double kAxis[] = {0, 40};
  static constexpr double kWeights[] = {0, 1};
  // A zero grid is enough because the effective flap and the factor depend on the angles alone.
  // InitialiseAlphaSpeeds is not needed for them either.
  static constexpr double kGrid[4] = {};
  FccAlphaSpeedParameters p;
  p.maxFlapAngle = c.maxFlap;
  FccAlphaSpeedModel model({{kAxis, 2}, {kWeights, 2}, kGrid}, p);
  // Has to run before GetVlsFactor, which takes no arguments and returns what this call left
  // behind. A null record is accepted here.
  EXPECT_DOUBLE_EQ(model.ComputeVlsFactor({c.configuration, c.flap, c.slat, nullptr}), c.effectiveFlap);
  EXPECT_NEAR(model.GetVlsFactor(), c.vlsFactor, 1e-12);
  EXPECT_TRUE(model.Speeds().Valid);
}

// The effective flap is at least half the slat in configurations 2 and 3: slat 18 with flap 0
// gives 9, and slat 10 raises flap 2 to 5. Configuration 5 is cut to the maximum, and
// configurations 1 and 7 give 0 whatever the flap. The factor is 1.13 at 0 and 5, 1.19 at 6.8 and
// 1.23 from 9 upwards.
INSTANTIATE_TEST_SUITE_P(
    Configurations, VlsFactorTest,
    testing::Values(VlsCase{"CleanIsZero", 32, 1, 20, 20, 0, 1.13},
                    VlsCase{"A330Conf5At35HeldAt32", 32, 5, 35, 0, 32, 1.23},
                    VlsCase{"A320Conf5At45HeldAt40", 40, 5, 45, 0, 40, 1.23},
                    VlsCase{"A320Fit11Conf5At45HeldAt25", 25, 5, 45, 0, 25, 1.23},
                    VlsCase{"A320Conf2SlatsOnlyGiveHalfSlat", 40, 2, 0, 18, 9, 1.23},
                    VlsCase{"Conf3BelowHalfSlatRaisedToIt", 32, 3, 2, 10, 5, 1.13},
                    VlsCase{"SmallFlapBetweenBounds", 32, 3, 6.8, 0, 6.8, 1.19},
                    VlsCase{"UnknownConfigurationIsZero", 32, 7, 20, 0, 0, 1.13}),
    [](const testing::TestParamInfo<VlsCase>& info) { return std::string(info.param.name); });

TEST(FccAlphaSpeedTest, AircraftFitSetsMaximumFlapAndReferenceWeight) {
  CElacSec elac;
  elac.SetAircraftFit(11);
  EXPECT_EQ(elac.GetMaximumFlapAngle(), 25.0);
  EXPECT_EQ(elac.GetReferenceWeight(), 62500.0);
  elac.SetAircraftFit(9);  // not a narrow-body fit: nothing changes
  EXPECT_EQ(elac.GetMaximumFlapAngle(), 25.0);
  EXPECT_EQ(elac.GetReferenceWeight(), 62500.0);
  // Only fit 11 has the 25 degree limit. Going through the others after it also shows that the
  // limit returns to 40.
  const std::pair<int32_t, double> fits[] = {{10, 75500}, {12, 78000}, {13, 75500}, {14, 93500}};
  for (const auto& [fit, weight] : fits) {
    elac.SetAircraftFit(fit);
    EXPECT_EQ(elac.GetMaximumFlapAngle(), 40.0) << fit;
    EXPECT_EQ(elac.GetReferenceWeight(), weight) << fit;
  }
}

TEST(FccAlphaSpeedTest, NarrowBodyWithoutWeightUsesTheReferenceWeightOf100Kg) {
  CElacSec elac;  // reference weight 100.0 until SetAircraftFit: the 30 t row
  // 100 kg is 0.1 on the weight axis, far below its first value of 30, so the lookup holds the
  // first row: 123 kt clean.
  EXPECT_NEAR(elac.ComputeNormalLawAlphaSpeeds(), (1.0 + 0.13 - 0.00015) * 123 * kKnot, 1e-9);
  // Weight and reference weight are the same 100 kg, so the weight ratio is 1 and the speed is Vs
  // itself.
  EXPECT_NEAR(elac.ComputeAlternateLawAlphaSpeeds(), 123 * kKnot, 1e-9);
}
}  // namespace
