// The attitude of the model's point mass against the physics of a
// coordinated turn and the attitudes an A330-200 flies.
#include "app/AircraftAttitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"

namespace {

constexpr double kKt = 0.5144456333854638;    // m/s
constexpr double kFpm = 0.00508;              // m/s per ft/min
constexpr double kG = 9.80665;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

TEST(AircraftAttitude, TheBankOfACoordinatedTurn) {
  // tan(bank) = turn rate x speed / g: a 30 degree bank at 250 kt, a rate-one
  // turn (3 degrees a second) at 200 kt, which needs close to 29 degrees.
  EXPECT_NEAR(AircraftAttitude::BankOfTurn(kG * std::tan(30.0 * kDeg) / (250.0 * kKt), 250.0 * kKt), 30.0, 1e-9);
  EXPECT_NEAR(AircraftAttitude::BankOfTurn(3.0 * kDeg, 200.0 * kKt), 28.8, 0.1);
  EXPECT_NEAR(AircraftAttitude::BankOfTurn(-3.0 * kDeg, 200.0 * kKt), -28.8, 0.1);
}

struct PitchCase {
  const char* name;
  double speedKnots;  // true airspeed
  double verticalFpm;
  double density;  // kg/m^3
  FlapConfiguration configuration;
  double lowest, highest;  // degrees, what an A330-200 at 185 t shows
};

class SteadyPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SteadyPitch, IsTheAttitudeOfTheRealAircraft) {
  const PitchCase& c = GetParam();
  AttitudeInputs in;
  in.onGround = false;
  in.trueAirspeed = c.speedKnots * kKt;
  in.verticalSpeed = c.verticalFpm * kFpm;
  in.density = c.density;
  in.grossWeight = 185000.0;
  in.configuration = c.configuration;
  const double pitch = AircraftAttitude::SteadyPitch(in);
  EXPECT_GE(pitch, c.lowest);
  EXPECT_LE(pitch, c.highest);
}

// Densities of the standard atmosphere: sea level 1.225, FL200 0.653,
// FL350 0.380 kg/m^3.
INSTANTIATE_TEST_SUITE_P(
    Phases, SteadyPitch,
    testing::Values(PitchCase{"InitialClimbConf2", 165.0, 2500.0, 1.225, FlapConfiguration::Conf2, 10.0, 18.0},
                    PitchCase{"CruiseFl350", 472.0, 0.0, 0.380, FlapConfiguration::Clean, 1.0, 4.5},
                    PitchCase{"IdleDescentFl200", 400.0, -2500.0, 0.653, FlapConfiguration::Clean, -4.0, 1.5},
                    PitchCase{"GlideSlopeFull", 140.0, -743.0, 1.225, FlapConfiguration::Full, 1.0, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AircraftAttitude, RotatesAtThreeDegreesASecondAndPublishesEveryForm) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  AircraftAttitude attitude(record.get());
  attitude.Reset();
  AttitudeInputs in;
  in.onGround = true;
  in.trueAirspeed = 140.0 * kKt;
  attitude.Update(in, 1.0);
  EXPECT_DOUBLE_EQ(attitude.Pitch(), 0.0) << "below VR the nose stays down";
  in.rotating = true;
  attitude.Update(in, 2.0);
  EXPECT_DOUBLE_EQ(attitude.Pitch(), 6.0);
  attitude.Update(in, 10.0);
  EXPECT_DOUBLE_EQ(attitude.Pitch(), AircraftAttitude::kRotationPitch);
  EXPECT_DOUBLE_EQ(record->PitchDegrees, AircraftAttitude::kRotationPitch);
  EXPECT_DOUBLE_EQ(record->Pitch, AircraftAttitude::kRotationPitch) << "the standby horizon";
  EXPECT_NEAR(record->PitchAttitudeRadians, AircraftAttitude::kRotationPitch * kDeg, 1e-12);
  // In the air, turning right at 250 kt for 30 degrees of bank; rolled in at
  // 7 degrees a second.
  in.onGround = false;
  in.rotating = false;
  in.trueAirspeed = 250.0 * kKt;
  in.turnRate = kG * std::tan(30.0 * kDeg) / in.trueAirspeed;
  attitude.Update(in, 2.0);
  EXPECT_DOUBLE_EQ(record->RollDegrees, 14.0);
  attitude.Update(in, 5.0);
  EXPECT_NEAR(record->RollDegrees, 30.0, 1e-9);
  EXPECT_NEAR(record->Roll, 30.0, 1e-9);
  EXPECT_NEAR(record->RollAttitudeRadians, 30.0 * kDeg, 1e-9);
}

}  // namespace
