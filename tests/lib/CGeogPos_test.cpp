/*
 * Checks dead reckoning on an ellipsoid: a position in degrees is moved by north and east speeds
 * over a time step, and the result is read from the returned output and the getters.
 * UpdatePosition forms the radii of curvature for the latitude, so the radius test runs an update
 * before reading them. It returns null when a radius cannot be formed. Successive updates continue
 * from the position and direction the previous one left, which the pole test depends on.
 */
#include "lib/CGeogPos.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <numbers>
#include <string>

namespace {
constexpr double kPi = std::numbers::pi;

// Speeds are in m/s and dt in seconds. The struct takes altitude first, but here it comes last so
// that calls can leave it out. Form 1 leaves the degree texts empty; form 0 fills them.
PositionUpdate Move(double north, double east, double dt, int form = 1, double altitude = 0.0) {
  return PositionUpdate{altitude, north, east, dt, form};
}
}  // namespace

TEST(CGeogPos, Wgs84Constants) {
  CGeogPos pos(CGeogPos::kWgs84);
  EXPECT_EQ(pos.GetSemiMajorAxis(), 6378137.0);
  EXPECT_NEAR(1.0 / pos.GetFlattening(), 298.257223563, 1e-9);
  EXPECT_NEAR(pos.GetSemiMinorAxis(), 6356752.314245, 1e-6);
  EXPECT_NEAR(pos.GetEccentricitySquared(), 0.00669437999014, 1e-14);
}

// Published WGS-84 radii of curvature (meridian M, prime vertical N).
struct RadiiCase {
  const char* name;
  double latitude, meridian, primeVertical;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes.
void PrintTo(const RadiiCase& c, std::ostream* os) { *os << c.name; }

class Wgs84Radii : public testing::TestWithParam<RadiiCase> {};

TEST_P(Wgs84Radii, MatchPublishedValues) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(10.0, GetParam().latitude);
  // A zero move over zero time keeps the position and serves only to form the radii for the
  // latitude.
  ASSERT_NE(pos.UpdatePosition(Move(0, 0, 0)), nullptr);
  EXPECT_NEAR(pos.GetMeridianRadius(), GetParam().meridian, 0.01);
  EXPECT_NEAR(pos.GetPrimeVerticalRadius(), GetParam().primeVertical, 0.01);
  const double phi = GetParam().latitude * kPi / 180;
  EXPECT_NEAR(pos.GetParallelRadius(), GetParam().primeVertical * std::cos(phi), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Latitudes, Wgs84Radii,
                         testing::Values(RadiiCase{"Equator", 0.0, 6335439.327, 6378137.000},
                                         RadiiCase{"North45", 45.0, 6367381.816, 6388838.290},
                                         RadiiCase{"South45", -45.0, 6367381.816, 6388838.290},
                                         RadiiCase{"Pole", 90.0, 6399593.626, 6399593.626}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CGeogPos, MovesNorthByMeridianArc) {
  CGeogPos pos(CGeogPos::kWgs84);
  const GeogPosOutput* out = pos.UpdatePosition(Move(100, 0, 10, 1, 0));
  ASSERT_NE(out, nullptr);
  // 1000 m / 6335439.327 m = 1.5784e-4 rad, which is 0.0090437 degrees.
  EXPECT_NEAR(out->latitude, 0.0090437, 1e-7);
  EXPECT_EQ(out->longitude, 0.0);
  // Altitude lengthens the radius: the same distance is a smaller angle.
  CGeogPos high(CGeogPos::kWgs84);
  out = high.UpdatePosition(Move(100, 0, 10, 1, 10000));
  EXPECT_NEAR(out->latitude, 1000.0 / (6335439.327 + 10000) * 180 / kPi, 1e-9);
  EXPECT_EQ(out->altitude, 10000.0);
}

TEST(CGeogPos, MovesEastByParallelArc) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(5.0, 60.0);
  const GeogPosOutput* out = pos.UpdatePosition(Move(0, 200, 5));
  ASSERT_NE(out, nullptr);
  // About 3197105 m, so 1000 m east is 3.128e-4 rad or 0.01792 degrees.
  const double parallel = 6394209.17 * 0.5;  // N(60) cos 60
  EXPECT_NEAR(out->longitude, 5.0 + 1000.0 / parallel * 180 / kPi, 1e-8);
  EXPECT_EQ(out->latitude, 60.0);
}

TEST(CGeogPos, SphereAndFallbackRadii) {
  CGeogPos sphere(CGeogPos::kSphere);
  EXPECT_EQ(sphere.GetSemiMajorAxis(), 1000000.0);
  EXPECT_EQ(sphere.GetEccentricitySquared(), 0.0);
  const GeogPosOutput* out = sphere.UpdatePosition(Move(1000, 0, 1));
  EXPECT_NEAR(out->latitude, 0.001 * 180 / kPi, 1e-12);

  // A selector that names no ellipsoid gives both axes 1000; a later refused selection leaves them
  // as they are.
  CGeogPos unknown(1);
  EXPECT_EQ(unknown.GetSemiMajorAxis(), 1000.0);
  EXPECT_EQ(unknown.GetSemiMinorAxis(), 1000.0);
  EXPECT_FALSE(unknown.SelectEllipsoid(2));
  EXPECT_EQ(unknown.GetSemiMajorAxis(), 1000.0);

  CGeogPos custom(2000.0, 1000.0);
  // (2000 - 1000) / 2000 = 0.5 for the flattening, and 1 - (1000 / 2000) squared = 0.75 for the
  // eccentricity.
  EXPECT_DOUBLE_EQ(custom.GetFlattening(), 0.5);
  EXPECT_DOUBLE_EQ(custom.GetEccentricitySquared(), 0.75);
  EXPECT_FALSE(custom.SetRadii(-1.0, 5.0));
  EXPECT_EQ(custom.GetSemiMajorAxis(), 2000.0);
}

TEST(CGeogPos, MetresPerDegree) {
  CGeogPos pos(CGeogPos::kWgs84);
  EXPECT_NEAR(pos.MetresPerDegreeLatitude(), 110574.28, 0.01);
  pos.SetPosition(0.0, 45.0);
  // Using N would give about 78847 m, far outside the tolerance.
  EXPECT_NEAR(pos.MetresPerDegreeLongitude(), 78582.03, 0.01);  // M cos 45, not N cos 45
  EXPECT_NEAR(pos.MetresPerDegreeLatitude(), 6367381.816 * 2 * kPi / 360, 0.01);
}

TEST(CGeogPos, SetPositionLimitsAndHemispheres) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(200.0, -95.0);
  // SetPosition clamps to the limit and does not wrap: 200 becomes 180, not -160.
  EXPECT_EQ(pos.GetLongitude(), 180.0);
  EXPECT_EQ(pos.GetLatitude(), -90.0);
  EXPECT_EQ(pos.GetLongitudeCode(), CGeogPos::kEast);
  EXPECT_EQ(pos.GetLatitudeCode(), CGeogPos::kSouth);
  pos.SetPosition(0.0, 0.0);  // zero counts as west and south
  EXPECT_EQ(pos.GetLongitudeCode(), CGeogPos::kWest);
  EXPECT_EQ(pos.GetLatitudeCode(), CGeogPos::kSouth);
}

TEST(CGeogPos, CrossesTheDateLineBothWays) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(179.9, 0.0);
  const GeogPosOutput* out = pos.UpdatePosition(Move(0, 250, 100));  // 25 km east, about 0.22 degrees
  // 179.9 + 0.2246 = 180.1246, which wraps by a full turn to about -179.875.
  EXPECT_LT(out->longitude, -179.0);
  EXPECT_GT(out->longitude, -180.0);
  EXPECT_EQ(pos.GetLongitudeCode(), CGeogPos::kWest);

  pos.SetPosition(-179.9, 0.0);
  out = pos.UpdatePosition(Move(0, -250, 100));
  EXPECT_GT(out->longitude, 179.0);
  EXPECT_LT(out->longitude, 180.0);
  EXPECT_EQ(pos.GetLongitudeCode(), CGeogPos::kEast);
}

TEST(CGeogPos, CrossesThePoleAndKeepsGoingSouth) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(10.0, 89.99);
  const GeogPosOutput* out = pos.UpdatePosition(Move(250, 0, 10));  // 2.5 km, about 0.0224 degrees
  ASSERT_NE(out, nullptr);
  EXPECT_LT(out->latitude, 90.0);
  // 89.99 + 0.02238 = 90.01238 degrees along the meridian, which is latitude 89.98762 on the far
  // side.
  EXPECT_NEAR(out->latitude, 180.0 - 89.99 - 2500.0 / 6399593.6 * 180 / kPi, 1e-5);
  // Passing over the pole moves the longitude half a turn: 10 - 180 = -170.
  EXPECT_NEAR(out->longitude, -170.0, 1e-12);
  // The sign turns over with the crossing, so the same positive north speed now lowers the
  // latitude in the next update.
  EXPECT_EQ(pos.GetNorthSign(), -1.0);
  // Copied first, because the next update may overwrite the output that the pointer refers to.
  const double before = out->latitude;
  out = pos.UpdatePosition(Move(250, 0, 10));
  EXPECT_LT(out->latitude, before);

  CGeogPos south(CGeogPos::kWgs84);
  south.SetPosition(-100.0, -89.99);
  out = south.UpdatePosition(Move(-250, 0, 10));
  EXPECT_GT(out->latitude, -90.0);
  EXPECT_NEAR(out->longitude, 80.0, 1e-12);
  EXPECT_EQ(south.GetLongitudeCode(), CGeogPos::kEast);
}

TEST(CGeogPos, EastSpeedAtThePoleStaysOnTheGlobe) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(0.0, 90.0);
  // In floating point cos 90 degrees is about 6e-17, so the parallel radius is under a nanometre
  // and 7.5 m east is an enormous angle. Only the range of the longitude is checked.
  const GeogPosOutput* out = pos.UpdatePosition(Move(0, 250, 0.03));
  ASSERT_NE(out, nullptr);
  EXPECT_GE(out->longitude, -180.0);
  EXPECT_LE(out->longitude, 180.0);
}

TEST(CGeogPos, FailsWhenRadiiCannotBeFormed) {
  // a = 2, b = 1 at the equator: M = 0.5, N = 2. An altitude of -1 puts the
  // meridian radius below the centre while the parallel stays outside.
  CGeogPos pos(2.0, 1.0);
  pos.SetPosition(10.0, 0.0);
  // M + h = 0.5 - 1 = -0.5 while N + h = 2 - 1 = 1, so one bad radius is enough to refuse the
  // move.
  EXPECT_EQ(pos.UpdatePosition(Move(1, 1, 1, 1, -1.0)), nullptr);
  // A refused move must leave the position untouched, and the next valid one must succeed.
  EXPECT_EQ(pos.GetLongitude(), 10.0);
  EXPECT_EQ(pos.GetLatitude(), 0.0);
  EXPECT_NE(pos.UpdatePosition(Move(0, 0, 1, 1, 0.0)), nullptr);
}

TEST(CGeogPos, FormatsDegreesMinutesSeconds) {
  DmsAngle part;
  CGeogPos::FormatDegMinSec(part, 51.5125, CGeogPos::kLatitudeKind);
  EXPECT_EQ(part.degrees, 51);
  EXPECT_EQ(part.minutes, 30);
  EXPECT_NEAR(part.seconds, 45.0, 1e-9);
  // Degrees are padded to three places and minutes to two digits, but seconds get no leading zero,
  // as the texts ending in 0.000 show.
  EXPECT_STREQ(part.text.data(), "N  51:30:45.000");
  CGeogPos::FormatDegMinSec(part, -0.1275, CGeogPos::kLongitudeKind);
  EXPECT_STREQ(part.text.data(), "W   0:07:39.000");
  CGeogPos::FormatDegMinSec(part, -33.75, CGeogPos::kLatitudeKind);
  EXPECT_STREQ(part.text.data(), "S  33:45:0.000");
  CGeogPos::FormatDegMinSec(part, 0.0, CGeogPos::kLongitudeKind);
  // Zero formats as east here, although GetLongitudeCode counts zero as west.
  EXPECT_EQ(part.text[0], 'E');
  // 10.1 degrees is 10:06:00 exactly; splitting the binary value by plain
  // truncation gave 10:05:59.99999... printed as 10:05:60.000.
  CGeogPos::FormatDegMinSec(part, 10.1, CGeogPos::kLatitudeKind);
  EXPECT_EQ(part.minutes, 6);
  EXPECT_STREQ(part.text.data(), "N  10:06:0.000");
  // The value is 3.6e-7 seconds short of 8 degrees; rounding has to carry through seconds and
  // minutes into the degrees.
  CGeogPos::FormatDegMinSec(part, 7.9999999999, CGeogPos::kLongitudeKind);
  EXPECT_STREQ(part.text.data(), "E   8:00:0.000");
}

TEST(CGeogPos, OutputFormChoosesTexts) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(-0.1275, 51.5125);
  const GeogPosOutput* out = pos.UpdatePosition(Move(0, 0, 1, 1));
  EXPECT_EQ(out->latitudeDms.text[0], '\0');
  out = pos.UpdatePosition(Move(0, 0, 1, 0));
  EXPECT_STREQ(out->latitudeDms.text.data(), "N  51:30:45.000");
  EXPECT_STREQ(out->longitudeDms.text.data(), "W   0:07:39.000");
}

TEST(CGeogPos, ReductionsStepByHalfTurns) {
  CGeogPos pos(CGeogPos::kWgs84);
  // Two steps of 180 are needed: 370 to 190, then to 10.
  EXPECT_EQ(pos.ReduceLongitude(370.0), 190.0 - 180.0);
  EXPECT_EQ(pos.ReduceLongitude(-200.0), -20.0);
  // The latitude comes down by 90 here, not 180: 100 - 90 = 10.
  EXPECT_EQ(pos.ReduceLatitude(100.0), 10.0);
  // The result, 8020, is still out of range, so callers cannot count on a reduced angle for huge
  // input.
  EXPECT_EQ(pos.ReduceLongitude(10000.0), 10000.0 - 11 * 180.0);  // at most 11 steps
}
