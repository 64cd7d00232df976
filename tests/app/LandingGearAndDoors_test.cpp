// The gear and doors through a flight, read where the cockpit reads them.
#include "app/LandingGearAndDoors.h"

#include <gtest/gtest.h>

#include <memory>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {

class LandingGearTest : public testing::Test {
 protected:
  void Run(const GearInputs& in, double seconds) {
    for (double t = 0.0; t < seconds; t += 0.5) gear.Update(in, 0.5);
  }
  // Gear down as the PFD and the flight-control computers read it.
  bool DownDiscretes() {
    return bus.GetDescrete(56, 0, LandingGearAndDoors::kGearLri, 0) &&
           bus.GetDescrete(56, 2, LandingGearAndDoors::kGearLri, 0) &&
           bus.GetDescrete(56, 3, LandingGearAndDoors::kGearLri, 0);
  }

  std::unique_ptr<OV_P_0001_02_genericSim> record = std::make_unique<OV_P_0001_02_genericSim>();
  LandingGearAndDoors gear{record.get()};
  OVP0001_02_ArincBus bus{record.get(), 3};
};

TEST_F(LandingGearTest, DoorClosesWithTheEngineMasterAndGearFollowsTheFlight) {
  gear.Reset();
  GearInputs in;
  EXPECT_EQ(record->DoorFlags[0], 1) << "the forward door open at the gate";
  in.state = WAITING_AT_GATE;
  in.enginesOn = true;
  Run(in, 1.0);
  EXPECT_EQ(record->DoorFlags[0], 0) << "closed once the engines start";
  EXPECT_EQ(record->LegState1, 0);
  EXPECT_TRUE(DownDiscretes());

  in.state = CLIMB_OUT;
  in.heightAboveGround = 5.0;
  in.verticalSpeed = 10.0;
  Run(in, 2.0);
  EXPECT_EQ(record->LegState2, 0) << "still down just after lift-off";
  in.heightAboveGround = 15.0;
  Run(in, 5.0);
  EXPECT_EQ(record->LegState3, 2) << "in transit";
  EXPECT_FALSE(DownDiscretes());
  Run(in, 6.0);
  EXPECT_EQ(record->LegState1, 1) << "up and locked after ten seconds";

  in.state = FLYING_ROUTE;
  in.approach = true;
  in.heightAboveGround = 1500.0;
  in.verticalSpeed = -5.0;
  in.configuration = FlapConfiguration::Conf1;
  Run(in, 20.0);
  EXPECT_EQ(record->LegState1, 1) << "CONF 1 high on the approach";
  in.configuration = FlapConfiguration::Conf2;
  Run(in, 11.0);
  EXPECT_EQ(record->LegState1, 0);
  EXPECT_TRUE(DownDiscretes());

  in.state = DISEMBARKING;
  Run(in, 1.0);
  EXPECT_EQ(record->DoorFlags[0], 0) << "the engines still run";
  in.enginesOn = false;
  Run(in, 1.0);
  EXPECT_EQ(record->DoorFlags[0], 1);
}

TEST_F(LandingGearTest, LowOnTheApproachTheGearComesDownInAnyConfiguration) {
  gear.Reset();
  GearInputs in;
  in.state = FLYING_ROUTE;
  in.heightAboveGround = 3000.0;
  in.verticalSpeed = 5.0;
  Run(in, 11.0);
  ASSERT_EQ(record->LegState1, 1);
  in.state = LANDING;
  in.approach = true;
  in.heightAboveGround = 400.0;
  Run(in, 11.0);
  EXPECT_EQ(record->LegState1, 0);
}

}  // namespace
