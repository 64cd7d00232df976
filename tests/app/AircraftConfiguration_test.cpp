// The flap and slat schedule on a heap record, read back where the cockpit
// reads it: the engine display's computation of the record and bus 3.
#include "app/AircraftConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "displays/EwdComputation.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {

constexpr double kStep = 0.03;  // s

class AircraftConfigurationTest : public ::testing::Test {
 protected:
  // Steps the schedule for the seconds given.
  void Run(const ConfigurationInputs& in, double seconds) {
    for (double t = 0.0; t < seconds; t += kStep) configuration.Update(in, kStep);
  }
  // The engine display's view of the record.
  const EwdData& Ewd() {
    ewd.Update(kStep, true, 1.0);
    return record->EwdData;
  }

  std::unique_ptr<OV_P_0001_02_genericSim> record = std::make_unique<OV_P_0001_02_genericSim>();
  AircraftConfiguration configuration{record.get()};
  EwdComputation ewd{record.get()};
};

struct TakeOffCase {
  const char* name;
  int32_t pageCode;
  int code;  // the engine display's configuration code
  float slats, flaps;
};

class TakeOffFlaps : public AircraftConfigurationTest, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOffFlaps, TheTakeOffPageEntrySetsTheSurfacesForTheRoll) {
  const TakeOffCase& c = GetParam();
  ConfigurationInputs in;
  in.state = TAKE_OFF_ROLL;
  in.takeOffFlapsCode = c.pageCode;
  Run(in, 60.0);
  const EwdData& d = Ewd();
  EXPECT_EQ(d.FlapCode, c.code);
  EXPECT_FLOAT_EQ(d.FlapAngle, c.flaps);
  EXPECT_FLOAT_EQ(d.SlatAngle, c.slats);
  EXPECT_FLOAT_EQ(d.FlapTargetAngle, c.flaps);
  EXPECT_FLOAT_EQ(d.SlatTargetAngle, c.slats);
}

// Page codes: 1 nothing or "0" entered, 2 "1", 3 "2", 4 "3". The A330 has
// no clean take-off: "0" and no entry take 1+F.
INSTANTIATE_TEST_SUITE_P(Codes, TakeOffFlaps,
                         ::testing::Values(TakeOffCase{"NoneTakes1F", 1, 16, 18.0f, 17.0f},
                                           TakeOffCase{"One1F", 2, 16, 18.0f, 17.0f},
                                           TakeOffCase{"Two", 3, 3, 26.0f, 22.0f},
                                           TakeOffCase{"Three", 4, 4, 26.0f, 26.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AircraftConfigurationTest, SurfacesRunAtTheActuatorRateAndShowTheSelectionInTransit) {
  ConfigurationInputs in;
  in.state = BOARDING;
  in.takeOffFlapsCode = 3;  // CONF 2: slats 26, flaps 22
  Run(in, 10.0);
  const EwdData& moving = Ewd();
  EXPECT_NEAR(moving.FlapAngle, 8.0, 0.1);  // 0.8 degree a second
  EXPECT_NEAR(moving.SlatAngle, 10.0, 0.1);
  EXPECT_EQ(moving.FlapCode, 13) << "CONF 2 in cyan while the surfaces run";
  EXPECT_FLOAT_EQ(moving.FlapTargetAngle, 22.0f);
  // The PFD's configuration bytes follow the selection: CONF 2.
  EXPECT_EQ(std::vector<int>(record->ConfigurationBytes, record->ConfigurationBytes + 5),
            (std::vector<int>{0, 0, 1, 0, 0}));
  Run(in, 20.0);
  EXPECT_EQ(Ewd().FlapCode, 3);
  EXPECT_FALSE(configuration.InTransit());
}

// The speeds at which the climb's acceleration changes the selection.
TEST_F(AircraftConfigurationTest, AfterTheAccelerationAltitudeFlapsRetractAtFAndSlatsAtS) {
  ConfigurationInputs in;
  in.state = TAKE_OFF_ROLL;
  in.takeOffFlapsCode = 3;
  in.grossWeight = 185000.0;
  Run(in, 40.0);
  in.state = FLYING_ROUTE;
  in.casKnots = 250.0;
  Run(in, 5.0);
  EXPECT_EQ(configuration.Selected(), FlapConfiguration::Conf2) << "below the acceleration altitude";
  in.aboveAccelerationAltitude = true;
  double toConf1 = 0.0, toClean = 0.0;
  for (double kt = 150.0; kt <= 260.0; kt += 0.5) {
    in.casKnots = kt;
    configuration.Update(in, 0.5);
    if (toConf1 == 0.0 && configuration.Selected() == FlapConfiguration::Conf1) toConf1 = kt;
    if (toClean == 0.0 && configuration.Selected() == FlapConfiguration::Clean) toClean = kt;
  }
  // An A330-200 at 185 t: F speed near 165 kt, S near 200 kt.
  EXPECT_GT(toConf1, 150.0);
  EXPECT_LT(toConf1, 185.0);
  EXPECT_GT(toClean, 185.0);
  EXPECT_LT(toClean, 225.0);
  Run(in, 30.0);
  EXPECT_EQ(Ewd().FlapCode, 1) << "clean";
  EXPECT_EQ(std::vector<int>(record->ConfigurationBytes, record->ConfigurationBytes + 5),
            (std::vector<int>{0, 0, 0, 0, 0}));
}

// Slowing on the approach at 0.5 kt a second from 250 kt to VAPP 140 kt,
// well above the field: each configuration is taken once the aircraft has
// slowed to the present one's target and only within its own limit speed.
TEST_F(AircraftConfigurationTest, OnTheApproachEachConfigurationFollowsTheSpeed) {
  ConfigurationInputs in;
  in.state = LANDING;
  in.approach = true;
  in.heightAboveField = 1500.0;
  in.approachSpeedKnots = 140.0;
  struct Change {
    FlapConfiguration to;
    double kt;
  };
  std::vector<Change> changes;
  FlapConfiguration last = configuration.Selected();
  for (double kt = 250.0; kt >= 140.0; kt -= 0.25) {
    in.casKnots = kt;
    Run(in, 0.5);
    if (configuration.Selected() != last) changes.push_back({last = configuration.Selected(), kt});
  }
  ASSERT_EQ(changes.size(), 4u);
  const FlapConfiguration order[] = {FlapConfiguration::Conf1, FlapConfiguration::Conf2, FlapConfiguration::Conf3,
                                     FlapConfiguration::Full};
  // Selected at or above the present configuration's target (clean 215,
  // CONF 1 190, CONF 2 175, CONF 3 VAPP) and below the next one's limit.
  const double target[] = {215.0, 190.0, 175.0, 140.0};
  const double limit[] = {241.0, 198.5, 188.5, 182.5};
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].to, order[i]) << i;
    EXPECT_GE(changes[i].kt, target[i]) << i;
    EXPECT_LE(changes[i].kt, limit[i]) << i;
  }
  Run(in, 20.0);
  EXPECT_EQ(Ewd().FlapCode, 5) << "FULL";
  EXPECT_FLOAT_EQ(record->EwdData.FlapAngle, 32.0f);
}

TEST_F(AircraftConfigurationTest, LowOnTheApproachTheLandingConfigurationComesAtAnyAllowedSpeed) {
  ConfigurationInputs in;
  in.state = ILS_TRACKING;
  in.approach = true;
  in.casKnots = 170.0;  // above CONF 3's target (VAPP), below FULL's limit
  in.heightAboveField = 800.0;
  in.approachSpeedKnots = 140.0;
  Run(in, 120.0);
  EXPECT_EQ(configuration.Selected(), FlapConfiguration::Conf3) << "held at 170 kt above 1000 ft";
  in.heightAboveField = 250.0;
  Run(in, 60.0);
  EXPECT_EQ(configuration.Selected(), FlapConfiguration::Full);
  EXPECT_FALSE(configuration.InTransit());
  in.state = DISEMBARKING;
  in.approach = false;
  Run(in, 60.0);
  EXPECT_EQ(Ewd().FlapCode, 1) << "retracted after the landing";
}

}  // namespace
