// The radio altimeter on bus 1 as the PFD reads it.
#include "app/RadioAltimeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {

struct HeightCase {
  double heightAboveTerrain;  // m
  bool valid;
  double reads;  // m
};

TEST(RadioAltimeter, ReadsTheHeightAboveTheTerrainWithinItsRange) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  RadioAltimeter altimeter(record.get());
  OVP0001_02_ArincBus bus(record.get(), 1);
  // On the runway (a little below the ground reads 0), in the approach, at
  // the 8000 ft limit, beyond it and for a height that is not a number.
  const HeightCase cases[] = {{-0.4, true, 0.0},      {0.0, true, 0.0},     {152.4, true, 152.4},
                              {2438.4, true, 2438.4}, {2500.0, false, 0.0}, {std::nan(""), false, 0.0}};
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.heightAboveTerrain);
    record->HeightAboveTerrain = c.heightAboveTerrain;
    altimeter.Update();
    double value = -1.0;
    EXPECT_EQ(bus.GetSignalValue(116, value), c.valid);
    if (c.valid) {
      EXPECT_DOUBLE_EQ(value, c.reads);
    }
    EXPECT_TRUE(bus.IsLriActive(58)) << "the PFD shows the altimeter of source 58";
  }
}

}  // namespace
