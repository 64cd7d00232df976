/*
 * Checks the geometry of a racetrack holding pattern: turn radius from speed, leg length from
 * speed and leg time, and the latitude and longitude pairs that outline it. A typical test loads a
 * record with SetFromRecord, changes it through a setter, then reads a HoldGeometry snapshot to
 * see that the pattern was computed again. Other tests cover input limits, the modified mark,
 * going back to the loaded values, copying and reset. Lengths are in metres, speeds in metres per
 * second, times in seconds and angles in degrees.
 */
#include "navdb/CHoldPatern.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One arc minute of the projection: 1851.60413505 m, so one degree of arc is
// 111096.248103 m.
constexpr double kMetresPerDegreeOfArc = 1851.60413505 * 60.0;

// Zeroes the whole record first, so members not set here hold zero, and gives it the fixed name
// that the copy test looks for. Loaded as it stands, the record yields a right-hand pattern.
hold_record MakeRecord(double course, double legTime, double speed, double lat, double lon) {
  hold_record r{};
  r.InboundCourse = course;
  r.LegTime = legTime;
  r.Speed = speed;
  r.Latitude = lat;
  r.Longitude = lon;
  std::strcpy(r.Name, "HOLD1");
  return r;
}

TEST(CHoldPatern, TurnRadiusIsBankTermPlusMargin) {
  // v^2 / (g sin 30 deg x 1.15) + 250, worked by hand with g = 9.8065.
  EXPECT_NEAR(2803.763, CHoldPatern::TurnRadiusForSpeed(120.0), 0.001);
  EXPECT_NEAR(2023.447, CHoldPatern::TurnRadiusForSpeed(100.0), 0.001);
  // With no speed only the fixed 250 m margin is left.
  EXPECT_DOUBLE_EQ(250.0, CHoldPatern::TurnRadiusForSpeed(0.0));
  // The formula alone would give about 177,595 m at 1000 m/s, so this value shows the upper limit
  // at work.
  EXPECT_DOUBLE_EQ(75000.0, CHoldPatern::TurnRadiusForSpeed(1000.0));  // held to 75 km
}

struct AbeamCase {
  const char* name;
  double inbound;
  bool left;
  double abeam;
};

class HoldAbeamCourse : public testing::TestWithParam<AbeamCase> {};

TEST_P(HoldAbeamCourse, IsInboundPlusOrMinus90WithinATurn) {
  const AbeamCase& c = GetParam();
  CHoldPatern hold;
  hold.SetFromRecord(MakeRecord(c.inbound, 60.0, 100.0, 10.0, 10.0));
  hold.SetTurnLeft(c.left);
  EXPECT_DOUBLE_EQ(c.abeam, hold.GetAbeamCourse());
}

// The result is wrapped into the range from 0 up to but not including 360: 270 + 90 gives 0, 45 -
// 90 gives 315 and 0 - 90 gives 270.
INSTANTIATE_TEST_SUITE_P(Cases, HoldAbeamCourse,
                         testing::Values(AbeamCase{"Inbound270Right", 270.0, false, 0.0},
                                         AbeamCase{"Inbound270Left", 270.0, true, 180.0},
                                         AbeamCase{"Inbound45Left", 45.0, true, 315.0},
                                         AbeamCase{"Inbound45Right", 45.0, false, 135.0},
                                         AbeamCase{"Inbound0Left", 0.0, true, 270.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CHoldPatern, InboundCourseIsLimitedAndMarksModified) {
  CHoldPatern hold;
  hold.SetFromRecord(MakeRecord(90.0, 60.0, 100.0, 0.0, 0.0));
  EXPECT_FALSE(hold.IsModified());
  // Courses out of range are clamped, not wrapped: 400 becomes 359.99999 rather than 40, and the
  // integer getter drops the fraction.
  hold.SetInboundCourse(400.0);
  EXPECT_EQ(359, hold.GetInboundCourse());
  HoldGeometry g;
  hold.GetGeometry(g);
  EXPECT_FLOAT_EQ(359.99999f, g.HoldInboundCourse);
  EXPECT_TRUE(hold.IsModified());
  hold.SetInboundCourse(-5.0);
  EXPECT_EQ(0, hold.GetInboundCourse());
}

TEST(CHoldPatern, RightHandGeometryOnTheEquator) {
  // Fix at 0 N 0 E, inbound north, right turns: the pattern lies east of the
  // inbound leg. On the equator an eastward projection over d metres moves
  // the longitude by exactly d / 111096.248 degrees.
  CHoldPatern hold;
  // The leg is 120 m/s x 60 s = 7200 m, about 0.0648 degrees, and the radius is about 0.0252
  // degrees. Points holds latitude in even slots and longitude in odd ones and runs round the
  // outline, so the far end comes in the order outer, centre, leg.
  hold.SetFromRecord(MakeRecord(0.0, 60.0, 120.0, 0.0, 0.0));
  const double r = 2803.763;
  HoldGeometry g;
  hold.GetGeometry(g);
  EXPECT_EQ('R', g.HoldTurn);
  EXPECT_NEAR(7200.0, hold.GetLegLength(), 1e-9);
  EXPECT_NEAR(r, g.HoldTurnRadius, 0.01);
  EXPECT_FLOAT_EQ(0.0f, g.HoldInboundCourse);
  // Slots 0, 1: leg point 0, the fix.
  EXPECT_NEAR(0.0, g.Points[0], 1e-6);
  EXPECT_NEAR(0.0, g.Points[1], 1e-6);
  // Slots 2, 3: turn centre 0, one radius east of the fix.
  EXPECT_NEAR(0.0, g.Points[2], 1e-6);
  EXPECT_NEAR(r / kMetresPerDegreeOfArc, g.Points[3], 1e-6);
  // Slots 4, 5: outer point 0, two radii east.
  EXPECT_NEAR(2.0 * r / kMetresPerDegreeOfArc, g.Points[5], 1e-6);
  // Slots 10, 11: leg point 1, one leg length (7200 m) south of the fix.
  EXPECT_NEAR(-7200.0 / kMetresPerDegreeOfArc, g.Points[10], 1e-6);
  EXPECT_NEAR(0.0, g.Points[11], 1e-6);
  // Slots 6..9: outer point 1 and turn centre 1, abeam leg point 1.
  EXPECT_NEAR(g.Points[10], g.Points[6], 1e-5);
  EXPECT_NEAR(2.0 * r / kMetresPerDegreeOfArc, g.Points[7], 1e-5);
  EXPECT_NEAR(r / kMetresPerDegreeOfArc, g.Points[9], 1e-5);
}

TEST(CHoldPatern, LeftHandGeometrySwapsLegAndOuterPoints) {
  CHoldPatern hold;
  hold.SetFromRecord(MakeRecord(0.0, 60.0, 120.0, 0.0, 0.0));
  // Leg and outer points trade slots when the side changes, while turn centre 0 keeps slots 2, 3.
  // A reader of Points has to look at HoldTurn before taking slots 0, 1 as the fix.
  hold.SetTurnLeft(true);
  const double r = 2803.763;
  HoldGeometry g;
  hold.GetGeometry(g);
  EXPECT_EQ('L', g.HoldTurn);
  // Slots 0, 1: outer point 0, two radii west; slots 4, 5: the fix.
  EXPECT_NEAR(-2.0 * r / kMetresPerDegreeOfArc, g.Points[1], 1e-6);
  EXPECT_NEAR(-r / kMetresPerDegreeOfArc, g.Points[3], 1e-6);
  EXPECT_NEAR(0.0, g.Points[4], 1e-6);
  EXPECT_NEAR(0.0, g.Points[5], 1e-6);
  // Slots 6, 7: leg point 1; slots 10, 11: outer point 1.
  EXPECT_NEAR(-7200.0 / kMetresPerDegreeOfArc, g.Points[6], 1e-6);
  EXPECT_NEAR(0.0, g.Points[7], 1e-6);
  EXPECT_NEAR(-2.0 * r / kMetresPerDegreeOfArc, g.Points[11], 1e-5);
}

TEST(CHoldPatern, ZeroSpeedPutsBothLegPointsOnTheFix) {
  CHoldPatern hold;
  // No speed gives a leg of zero metres, so the far leg point falls on the fix.
  hold.SetFromRecord(MakeRecord(180.0, 60.0, 0.0, 51.0, -1.0));
  HoldGeometry g;
  hold.GetGeometry(g);
  EXPECT_DOUBLE_EQ(250.0, hold.GetTurnRadius());
  EXPECT_FLOAT_EQ(g.Points[0], g.Points[10]);
  EXPECT_FLOAT_EQ(g.Points[1], g.Points[11]);
  EXPECT_FLOAT_EQ(51.0f, g.Points[0]);
  EXPECT_FLOAT_EQ(-1.0f, g.Points[1]);
}

TEST(CHoldPatern, SpeedAndLegTimeSetTheLegLength) {
  CHoldPatern hold;
  hold.SetFromRecord(MakeRecord(90.0, 60.0, 100.0, 45.0, 5.0));
  EXPECT_DOUBLE_EQ(6000.0, hold.GetLegLength());
  hold.SetSpeed(120.0);
  EXPECT_DOUBLE_EQ(7200.0, hold.GetLegLength());
  EXPECT_NEAR(2803.763, hold.GetTurnRadius(), 0.001);
  hold.SetLegTime(90.0);
  EXPECT_DOUBLE_EQ(10800.0, hold.GetLegLength());
  EXPECT_TRUE(hold.IsModified());
}

TEST(CHoldPatern, RestoreDatabaseValuesUndoesThePilotsChanges) {
  CHoldPatern hold;
  hold.SetFromRecord(MakeRecord(90.0, 60.0, 100.0, 45.0, 5.0));
  HoldGeometry original;
  hold.GetGeometry(original);
  hold.SetTurnLeft(true);
  hold.SetInboundCourse(200.0);
  hold.SetLegTime(90.0);
  hold.RestoreDatabaseValues();
  EXPECT_FALSE(hold.IsTurnLeft());
  EXPECT_FALSE(hold.IsModified());
  EXPECT_EQ(90, hold.GetInboundCourse());
  EXPECT_DOUBLE_EQ(60.0, hold.GetLegTime());
  HoldGeometry restored;
  hold.GetGeometry(restored);
  // A byte compare covers every member of the geometry, not just the values checked above.
  EXPECT_EQ(0, std::memcmp(&original, &restored, sizeof(HoldGeometry)));
}

TEST(CHoldPatern, StateBytesAreKeptThroughRecomputation) {
  CHoldPatern hold;
  hold.SetFromRecord(MakeRecord(90.0, 60.0, 100.0, 45.0, 5.0));
  hold.SetLegState(300);
  hold.SetExitFlag(true);
  hold.SetDisplayFlag(true);
  // The speed change rebuilds the geometry, which must not wipe the three state values set just
  // before it.
  hold.SetSpeed(110.0);
  HoldGeometry g;
  hold.GetGeometry(g);
  // 300 is clamped to the top of a byte; plain narrowing would give 44.
  EXPECT_EQ(255, g.LegState);
  EXPECT_EQ(1, g.ExitFlag);
  EXPECT_EQ(1, g.DisplayFlag);
  hold.SetLegState(-4);
  hold.GetGeometry(g);
  EXPECT_EQ(0, g.LegState);
}

TEST(CHoldPatern, ResetAndCopy) {
  CHoldPatern source;
  source.SetFromRecord(MakeRecord(45.0, 90.0, 110.0, 30.0, 30.0));
  source.SetTurnLeft(true);
  source.SetStatus(2);

  CHoldPatern copy;
  copy.CopyFrom(&source);
  // A null source must leave the copy made just before untouched.
  copy.CopyFrom(nullptr);
  EXPECT_TRUE(copy.IsTurnLeft());
  EXPECT_EQ(45, copy.GetInboundCourse());
  EXPECT_STREQ("HOLD1", copy.GetName());
  EXPECT_EQ(0, copy.GetStatus());   // status is not copied
  EXPECT_FALSE(copy.IsModified());  // nor the modified mark
  HoldGeometry a, b;
  source.GetGeometry(a);
  copy.GetGeometry(b);
  EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(HoldGeometry)));

  source.Reset();
  EXPECT_TRUE(source.IsUpdatable());
  EXPECT_EQ(0, source.GetStatus());
  EXPECT_FALSE(source.IsTurnLeft());
  EXPECT_DOUBLE_EQ(0.0, source.GetLegTime());
  source.GetGeometry(a);
  // After a reset HoldTurn is neither 'L' nor 'R', so code that prints the letter has to allow for
  // zero.
  EXPECT_EQ(0, a.HoldTurn);
}

}  // namespace
