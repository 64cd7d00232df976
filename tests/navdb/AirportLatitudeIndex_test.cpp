// The airport latitude index against a plain scan of every slot: on a small
// table with equal, missing and empty latitudes, and on the bundled table,
// where the map's box scan must find the same airports as before.
#include "navdb/AirportLatitudeIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "navdb/AirportManager.h"

namespace {

std::vector<int32_t> PlainScan(const std::vector<double>& latitudes, double north, double south) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < latitudes.size(); ++i) {
    if (latitudes[i] >= south && latitudes[i] <= north && latitudes[i] >= -90.0) out.push_back(static_cast<int32_t>(i));
  }
  return out;
}

TEST(AirportLatitudeIndex, FindsTheSlotsOfABandInTableOrder) {
  const std::vector<double> latitudes = {51.47, 49.01, NAN, 51.47, -99.0, 55.95, -33.9, 50.0, 40.6, 51.15};
  AirportLatitudeIndex index;
  index.Build(latitudes);
  EXPECT_EQ(index.BuiltFor(), 10);
  struct Band {
    double north, south;
  };
  for (const Band b : {Band{52.0, 50.0}, Band{51.47, 51.47}, Band{90.0, -90.0}, Band{50.0, 49.01}, Band{-30.0, -40.0},
                       Band{10.0, 0.0}, Band{51.46, 51.2}}) {
    std::vector<int32_t> found;
    index.SlotsBetween(b.north, b.south, found);
    EXPECT_EQ(found, PlainScan(latitudes, b.north, b.south)) << b.north << " to " << b.south;
  }
  std::vector<int32_t> found{7};
  index.SlotsBetween(50.0, 52.0, found);  // north below south: nothing
  EXPECT_TRUE(found.empty());
  index.Clear();
  EXPECT_EQ(index.BuiltFor(), -1);
  index.SlotsBetween(90.0, -90.0, found);
  EXPECT_TRUE(found.empty());
}

class BundledAirportBox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CAirportManager::ClearAirportTable();
    ASSERT_TRUE(CAirportManager().ReadDataBase((std::string(PELMORA_SOURCE_DIR) + "/data/navdb/PSSAPT.dat").c_str()));
  }
  static void TearDownTestSuite() { CAirportManager::ClearAirportTable(); }
};

// The airports in a box, by the index and by reading every slot, are the
// same slots in the same order; the index reads a small part of the table.
TEST_F(BundledAirportBox, TheIndexFindsWhatAWholeScanFinds) {
  CAirportManager airports;
  const int n = CAirportManager::GetNumAirports();
  ASSERT_GT(n, 5000);
  const NavBox boxes[] = {{52.2, 50.7, -1.2, 0.3}, {49.5, 48.5, 2.0, 3.1}, {-33.0, -35.0, 150.0, 152.0},
                          {70.0, 30.0, -20.0, 40.0}, {0.5, -0.5, -180.0, 180.0}};
  for (const NavBox& box : boxes) {
    std::vector<int32_t> whole;
    AirportRecord record;
    for (int i = 0; i < n; ++i) {
      if (airports.GetAirportInBox(box, i, &record)) whole.push_back(i);
    }
    std::vector<int32_t> band, found;
    CAirportManager::SlotsInLatitudes(box.latitudeMax, box.latitudeMin, band);
    for (const int32_t i : band) {
      if (airports.GetAirportInBox(box, i, &record)) found.push_back(i);
    }
    EXPECT_EQ(found, whole) << box.latitudeMax << " " << box.longitudeMin;
    if (box.latitudeMax - box.latitudeMin < 3.0) {
      EXPECT_LT(band.size(), static_cast<size_t>(n) / 10);
    }
  }
}

}  // namespace
