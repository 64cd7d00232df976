// The polar projection against an independent reference: the haversine
// distance and the textbook initial bearing from the map centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "displays/nd/BaseMap.h"
#include "tests/support/Haversine.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kMetresPerNm = 1851.60413505;

// The test's own projection: initial bearing from the centre, haversine distance.
void Reference(double cLat, double cLon, double lat, double lon, double heading, double range, int pixels, double& x,
               double& y) {
  const double course = InitialBearingRadians(cLat, cLon, lat, lon);
  const double distance = HaversineMetres(cLat, cLon, lat, lon);
  const double angle = heading * kRad + kPi / 2 - course;
  x = std::cos(angle) * distance / (range / pixels);
  y = -std::sin(angle) * distance / (range / pixels);
}

class BaseMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map.SetPolarScreen(100, 180, 200);
    map.SetPolarCentre(-0.46, 51.47);
  }
  BaseMap map;
};

TEST_F(BaseMapTest, CentreProjectsToTheScreenCentre) {
  PolarPoint p{40 * kMetresPerNm, -0.46, 51.47, 270.0, -1, -1};
  ASSERT_TRUE(map.PolarToScreen(p));
  EXPECT_EQ(p.x, 180);
  EXPECT_EQ(p.y, 200);
}

TEST_F(BaseMapTest, DueNorthAtHalfTheRangeIsFiftyPixelsUp) {
  // The latitude whose haversine distance is half the range (a centimetre
  // over, beyond the two distance formulas' rounding), found by bisection on
  // the reference, and one a metre short of it.
  const double range = 40 * kMetresPerNm;
  double lo = 51.47, hi = 53.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (HaversineMetres(51.47, -0.46, mid, -0.46) < range / 2 + 0.01 ? lo = mid : hi = mid);
  }
  PolarPoint full{range, -0.46, hi, 0.0, 0, 0};
  ASSERT_TRUE(map.PolarToScreen(full));
  EXPECT_EQ(full.x, 180);
  EXPECT_EQ(full.y, 150);
  const double shortLat = 51.47 + (hi - 51.47) * (1.0 - 1.0 / (range / 2));
  PolarPoint near{range, -0.46, shortLat, 0.0, 0, 0};
  ASSERT_TRUE(map.PolarToScreen(near));
  EXPECT_EQ(near.y, 151);  // 49 pixels up: the offset is truncated toward zero
}

TEST_F(BaseMapTest, HeadingTurnsTheMapSoThatItPointsUp) {
  // Heading 090: a point due east of the centre lies straight above it.
  PolarPoint east{40 * kMetresPerNm, -0.46 + 0.5, 51.47, 90.0, 0, 0};
  ASSERT_TRUE(map.PolarToScreen(east));
  double x = 0, y = 0;
  Reference(51.47, -0.46, 51.47, 0.04, 90.0, 40 * kMetresPerNm, 100, x, y);
  EXPECT_NEAR(east.x, 180 + x, 1.0);
  EXPECT_NEAR(east.y, 200 + y, 1.0);
  EXPECT_NEAR(east.x, 180, 1);
  EXPECT_LT(east.y, 200 - 40);
}

struct Case {
  const char* name;
  double lat, lon, heading;
  double rangeNm = 80;
};
class BaseMapReference : public BaseMapTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BaseMapReference, AgreesWithTheHaversineReferenceToAPixel) {
  const Case& c = GetParam();
  const double range = c.rangeNm * kMetresPerNm;
  PolarPoint p{range, c.lon, c.lat, c.heading, 0, 0};
  ASSERT_TRUE(map.PolarToScreen(p));
  double x = 0, y = 0;
  Reference(51.47, -0.46, c.lat, c.lon, c.heading, range, 100, x, y);
  EXPECT_NEAR(p.x, 180 + std::trunc(x), 1.0) << c.name;
  EXPECT_NEAR(p.y, 200 + std::trunc(y), 1.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Points, BaseMapReference,
    ::testing::Values(Case{"NorthEastHeading0", 51.9, 0.2, 0.0}, Case{"SouthWestHeading270", 51.0, -1.3, 270.0},
                      Case{"FarWestHeading45", 51.6, -2.6, 45.0}, Case{"SouthHeading180", 50.4, -0.46, 180.0},
                      Case{"BeyondTheRangeHeading300", 53.5, 1.9, 300.0},
                      // Campbeltown, 303 NM north-west: the arrival course
                      // there is 4 degrees off the bearing from the centre.
                      Case{"CampbeltownAt320Nm", 55.437, -5.686, 0.0, 320},
                      Case{"FarEastAt160Nm", 51.0, 3.8, 90.0, 160}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST_F(BaseMapTest, OffsetsAreTruncatedTowardZero) {
  // 49.9 pixels either side of the centre along the heading.
  const double range = 40 * kMetresPerNm;
  for (const double sign : {1.0, -1.0}) {
    double lo = 0.0, hi = 2.0;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      (HaversineMetres(51.47, -0.46, 51.47 + sign * mid, -0.46) < range * 0.499 ? lo = mid : hi = mid);
    }
    PolarPoint p{range, -0.46, 51.47 + sign * hi, 0.0, 0, 0};
    ASSERT_TRUE(map.PolarToScreen(p));
    EXPECT_EQ(p.y, 200 - static_cast<int>(sign * 49)) << sign;
  }
}

TEST_F(BaseMapTest, ARangeThatIsNotPositiveFailsAndLeavesTheOutputs) {
  for (const double range : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    PolarPoint p{range, 0.0, 52.0, 0.0, 77, 88};
    EXPECT_FALSE(map.PolarToScreen(p)) << range;
    EXPECT_EQ(p.x, 77);
    EXPECT_EQ(p.y, 88);
  }
}

TEST_F(BaseMapTest, APositionThatIsNotANumberFails) {
  PolarPoint p{40 * kMetresPerNm, std::numeric_limits<double>::quiet_NaN(), 52.0, 0.0, 5, 6};
  EXPECT_FALSE(map.PolarToScreen(p));
  EXPECT_EQ(p.x, 5);
}
}  // namespace

namespace {
// The projection as the navigation library's own bearing from the centre
// and distance make it, each point on its own.
bool LibraryProjection(double cLon, double cLat, int rangePixels, int cx, int cy, PolarPoint& point) {
  if (!(point.range > 0.0)) return false;
  const GeoPosition centre{cLon, cLat, 0.0};
  const GeoPosition position{point.longitude, point.latitude, 0.0};
  const double bearing = CourseAtStart(centre, position);
  const double distance = GreatCircleDistance(centre, position);
  const double angle = point.heading * 0.017453292519943295 + 1.5707963267948966 - bearing;
  const double px = std::cos(angle) * distance / (point.range / rangePixels);
  const double py = std::sin(angle) * distance / (point.range / rangePixels);
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  point.x = cx + static_cast<int32_t>(std::fmax(-1.0e9, std::fmin(1.0e9, px)));
  point.y = cy - static_cast<int32_t>(std::fmax(-1.0e9, std::fmin(1.0e9, py)));
  return true;
}
}  // namespace

// A frame projects thousands of points from one centre, so the centre's part
// is taken once: every pixel stays where the library's bearing and distance
// put it, near the centre, across the world, on the centre itself and within
// a hair of it, at several centres, headings and ranges.
TEST(BaseMapCentre, ProjectsEveryPointWhereTheLibrarysBearingAndDistancePutIt) {
  const double centres[][2] = {{-0.46, 51.47}, {0.0, 0.0}, {179.9, -33.9}, {-122.4, 89.95}, {2.55, 49.01}};
  BaseMap map;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;  // 0 to 1
  };
  for (const auto& c : centres) {
    map.SetPolarScreen(229, 180, 270);
    map.SetPolarCentre(c[0], c[1]);
    for (int i = 0; i < 20000; ++i) {
      const bool near = i % 4 != 0;
      const double spread = near ? (i % 3 == 0 ? 1e-6 : 0.8) : 180.0;
      // A range of half a metre puts offsets in the millions of pixels, where
      // a difference in the last bits of a bearing or distance would show.
      PolarPoint point{i % 7 == 0 ? 0.5 : (i % 5 + 1) * 18520.0, c[0] + (next() - 0.5) * 2 * spread,
                       std::clamp(c[1] + (next() - 0.5) * spread, -90.0, 90.0), next() * 360.0, 7, 7};
      if (i % 997 == 0) point.longitude = c[0], point.latitude = c[1];
      PolarPoint expected = point;
      const bool projected = map.PolarToScreen(point);
      ASSERT_EQ(projected, LibraryProjection(c[0], c[1], 229, 180, 270, expected));
      ASSERT_EQ(point.x, expected.x) << point.latitude << " " << point.longitude << " from " << c[1] << " " << c[0];
      ASSERT_EQ(point.y, expected.y) << point.latitude << " " << point.longitude << " from " << c[1] << " " << c[0];
    }
  }
}
