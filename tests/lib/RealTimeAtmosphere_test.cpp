/*
 * Runs the atmosphere model against a simulator record and checks the air data it writes back. A
 * test fills the record, builds the model, changes the record, ticks the model and reads the
 * result at its byte offset. The aircraft's altitude and speed take effect on the next tick, but
 * sea-level values are taken up only on every eleventh tick and through a lag, so the tick counts
 * in the tests are exact.
 */
#include "lib/RealTimeAtmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"

namespace {
// The record's air data as another program reads it: by byte offset.
AtmosphereData RecordAirData(const OV_P_0001_02_genericSim& record) {
  AtmosphereData data;
  // The offset is part of the record's layout: a member added or resized ahead of the air data
  // moves it and breaks readers that rely on the number. Copying the bytes avoids reading the
  // struct through a wrongly typed pointer.
  std::memcpy(&data, reinterpret_cast<const char*>(&record) + 25848, sizeof data);
  return data;
}

class RealTimeAtmosphereTest : public testing::Test {
 protected:
  // The model reads these values when it is constructed, so they are set before Build().
  void SetUp() override {
    record_->SeaLevelPressure = 101325.0;
    record_->SeaLevelTemperature = 288.15;
  }
  void Tick(int count) {
    for (int i = 0; i < count; ++i) model_->Update(0.03);
  }
  void Build() { model_ = std::make_unique<RealTimeAtmosphere>(record_.get()); }

  // Declared before model_, so it is destroyed after the model that was given its address.
  std::unique_ptr<OV_P_0001_02_genericSim> record_ = std::make_unique<OV_P_0001_02_genericSim>();
  std::unique_ptr<RealTimeAtmosphere> model_;
};
}  // namespace

TEST_F(RealTimeAtmosphereTest, ConstructionPublishesSeaLevelAtRestAndItsRevision) {
  Build();
  const AtmosphereData data = RecordAirData(*record_);
  EXPECT_EQ(data.staticPressure, 101325.0);
  EXPECT_EQ(data.staticTemperature, 288.15);
  EXPECT_EQ(data.trueAirspeed, 0.0);
  EXPECT_STREQ(record_->RevisionTable[1].Name, "RealTimeAtmosphere");
  EXPECT_STREQ(record_->RevisionTable[1].Revision, "Version 1.0");
  EXPECT_STREQ(record_->RevisionTable[1].Text, "For OV-P-0001-03");
}

TEST_F(RealTimeAtmosphereTest, EveryTickWritesTheAircraftAirData) {
  Build();
  record_->AircraftAltitude = 5000.0;
  // 320.545 m/s is the speed of sound at 255.65 K, which makes this Mach 0.6.
  record_->AircraftSpeed = 0.6 * 320.545;
  Tick(1);
  const AtmosphereData data = RecordAirData(*record_);
  EXPECT_NEAR(data.staticPressure, 54019.9, 0.5);  // ISA at 5000 m
  EXPECT_NEAR(data.staticTemperature, 255.65, 0.01);
  EXPECT_NEAR(data.mach, 0.6, 1e-4);
  // Compressible flow: total pressure is static times (1 + 0.2 M^2)^3.5, with M^2 = 0.36, about
  // 68900 Pa.
  EXPECT_NEAR(data.totalPressure, 54019.9 * std::pow(1 + 0.2 * 0.36, 3.5), 3.0);
  record_->AircraftAltitude = 11000.0;
  Tick(1);
  EXPECT_NEAR(RecordAirData(*record_).staticPressure, 22632.0, 0.5);
}

TEST_F(RealTimeAtmosphereTest, SeaLevelFollowsTheRecordThroughLagsOnEveryEleventhTick) {
  Build();
  record_->SeaLevelPressure = 100000.0;
  record_->SeaLevelTemperature = 298.15;
  Tick(10);
  EXPECT_EQ(model_->GetSeaLevelPressure(), 101325.0);
  EXPECT_EQ(RecordAirData(*record_).staticPressure, 101325.0);
  Tick(1);
  // One lag step of 0.05 s with a 5 s time constant: 1 % of the way.
  const double p1 = 101325.0 + (100000.0 - 101325.0) * 0.01;
  // 1 % of -1325 Pa is -13.25, so the pressure is now 101311.75; the temperature moves 0.1 K to
  // 288.25.
  EXPECT_NEAR(model_->GetSeaLevelPressure(), p1, 1e-6);
  EXPECT_NEAR(model_->GetSeaLevelTemperature(), 288.15 + 10.0 * 0.01, 1e-9);
  // At the ground the static pressure is the sea-level pressure itself.
  EXPECT_NEAR(RecordAirData(*record_).staticPressure, p1, 1e-6);
  Tick(10);
  EXPECT_NEAR(model_->GetSeaLevelPressure(), p1, 1e-6);
  Tick(1);
  // The second step starts from the lagged value, not from 101325: 1 % of the remaining -1311.75
  // gives about 101298.63.
  EXPECT_NEAR(model_->GetSeaLevelPressure(), p1 + (100000.0 - p1) * 0.01, 1e-6);
}

TEST_F(RealTimeAtmosphereTest, ReinitialisationSettlesTheLagsOnTheRecordValues) {
  Build();
  record_->SeaLevelPressure = 99000.0;
  record_->SeaLevelTemperature = 278.15;
  // The request is up for a single tick and must still take effect by the eleventh. Without it the
  // lag would have moved only 1 %, to 101301.75 Pa.
  record_->ReinitialiseRequest = 1;
  Tick(1);
  record_->ReinitialiseRequest = 0;
  Tick(10);
  EXPECT_NEAR(model_->GetSeaLevelPressure(), 99000.0, 1e-9);
  EXPECT_NEAR(model_->GetSeaLevelTemperature(), 278.15, 1e-9);
  // At the ground 990 hPa is 195.4 m of pressure altitude, and the
  // temperature is the ISA one there shifted by the sea-level deviation.
  const AtmosphereData data = RecordAirData(*record_);
  EXPECT_NEAR(data.pressureAltitude, 195.4, 0.1);
  EXPECT_NEAR(data.staticPressure, 99000.0, 1e-6);
  // 278.15 - 0.0065 * 195.4 is about 276.88 K.
  EXPECT_NEAR(data.staticTemperature, 278.15 - 0.0065 * data.pressureAltitude, 1e-9);
}

TEST_F(RealTimeAtmosphereTest, RecordValuesOutsideTheRangeAreHeld) {
  Build();
  record_->SeaLevelPressure = 0.0;  // never set by the aircraft model
  record_->SeaLevelTemperature = 0.0;
  record_->ReinitialiseRequest = 1;
  Tick(11);
  EXPECT_EQ(model_->GetSeaLevelPressure(), 95000.0);
  EXPECT_EQ(model_->GetSeaLevelTemperature(), 233.15);
  // The altitude is held at 15000 m. Its pressure altitude is then shifted by that of the 95000 Pa
  // sea level, already held at its lower limit.
  record_->AircraftAltitude = 1e9;
  record_->AircraftSpeed = -50.0;
  Tick(1);
  EXPECT_NEAR(RecordAirData(*record_).pressureAltitude,
              15000.0 + model_->PressureToAltitude(95000.0), 1e-3);
  EXPECT_EQ(RecordAirData(*record_).trueAirspeed, 0.0);
}

TEST(RealTimeAtmosphere, WithoutRecordDoesNothing) {
  RealTimeAtmosphere model;
  model.Update(0.03);
  // Without a record there is nothing to follow, and the standard sea-level pressure stays.
  EXPECT_EQ(model.GetSeaLevelPressure(), 101325.0);
}
