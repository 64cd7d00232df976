// The PLAN, ROSE VOR and ROSE ILS pages drawn by the navigation display
// window into a picture at the dialog's layout (the window at (10, 250),
// 360 x 360 at scale 0.45, its own image made of the ND surface bitmap).
// Places are the test's own: the rose circle at 38 % of the square, the
// aircraft where a great-circle bearing and haversine distance from the PLAN
// centre put it, the course pointers along the course through the centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "displays/nd/NavDisplay.h"
#include "lib/OV_LoadBitMap.h"
#include "navdb/WayPointEnums.h"
#include "platform/Application.h"
#include "tests/displays/nd/NdDialogPixelsTest.h"
#include "tests/displays/nd/NdTestRecord.h"
#include "tests/support/Haversine.h"
#include "tests/support/ScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kMetresPerNm = 1851.60413505;
constexpr int kLeft = 10, kTop = 250;
constexpr platform::Point kRoseCentre{190, 430};  // the window's centre in the picture
constexpr int kRoseRadius = 136;

class NdRosePagesPixels : public NdDialogPixelsTest {
 protected:
  static constexpr double kLat = 51.4706, kLon = -0.461941;  // EGLL

  void SetUp() override {
    NdDialogPixelsTest::SetUp();
    if (HasFatalFailure()) return;
    HsiData& hsi = fixture.Hsi();
    hsi.DmcOperative = 1;
    hsi.UnitMask = 4;
    hsi.SelectedHeadingInvalid = 1;
    hsi.TrackInvalid = 1;
    hsi.IlsCourseInvalid = 1;
  }
  // Past "MODE CHANGE", then one clean frame.
  void Settle() {
    for (int i = 0; i < NavDisplay::kModeChangeFrames; ++i) Frame();
    picture.Fill(kColourBlack);
    Frame();
  }
  int CountAround(platform::Point p, int r, platform::ColourRef colour) const {
    return pixels.CountNear({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1}, colour);
  }
  static platform::Point At(platform::Point centre, double r, double degrees) {
    return {centre.x + static_cast<int>(std::lround(r * std::sin(degrees * kRad))),
            centre.y - static_cast<int>(std::lround(r * std::cos(degrees * kRad)))};
  }
  // Points of the circle of the radius around the centre that show the colour.
  int CircleHits(platform::Point centre, int radius, platform::ColourRef colour, int step) const {
    int hits = 0;
    for (int a = 0; a < 360; a += step) hits += CountAround(At(centre, radius, a), 1, colour) > 0;
    return hits;
  }
  // The course pointer: the head segment from 80 % of half the radius out to
  // the radius along the course, and the tail segment opposite.
  int PointerHits(double course, platform::ColourRef colour) const {
    int hits = 0;
    for (int r = 60; r <= 130; r += 10) {
      hits += CountAround(At(kRoseCentre, r, course), 1, colour) > 0;
      hits += CountAround(At(kRoseCentre, r, course + 180.0), 1, colour) > 0;
    }
    return hits;
  }

};

TEST_F(NdRosePagesPixels, PlanCentresOnTheWaypointAndPutsTheAircraftAtItsProjection) {
  HsiData& hsi = fixture.Hsi();
  hsi.nd_page = 5;
  hsi.Heading = 90.0f;
  hsi.Map.Range = 40;
  hsi.Map.PositionValid = 1;
  for (NdNavaidBlock& b : hsi.Map.Navaids) b.Kind = 4;
  const double centre[2] = {51.60, -0.10};
  const NdRouteEntry route[3] = {
      NdTestRecord::Entry(0, 7, "FROM", STANDARD_WAYPOINT, 51.45f, -0.50f),
      NdTestRecord::Entry(1, 8, "MIDDL", STANDARD_WAYPOINT, static_cast<float>(centre[0]),
                          static_cast<float>(centre[1])),
      NdTestRecord::Entry(2, 9, "LAST", STANDARD_WAYPOINT, 51.90f, 0.40f)};
  fixture.Record().NdPlanCentreId[0] = 8;
  for (const NdRouteEntry& e : route) {
    fixture.Stream(e, 3);
    hsi.Map.Latitude = kLat;
    hsi.Map.Longitude = kLon;
    Frame();
  }
  fixture.NewRoute();
  for (int i = 0; i < NavDisplay::kModeChangeFrames; ++i) {
    hsi.Map.Latitude = kLat;  // the HSI computation's tick
    hsi.Map.Longitude = kLon;
    Frame();
  }
  hsi.Map.Latitude = kLat;
  hsi.Map.Longitude = kLon;
  picture.Fill(kColourBlack);
  Frame();

  EXPECT_GE(CircleHits(kRoseCentre, kRoseRadius, kColourWhite, 10), 33) << "the white circle";
  // The aircraft: north up, the great-circle bearing from the centre.
  const double p1 = centre[0] * kRad, p2 = kLat * kRad, dl = (kLon - centre[1]) * kRad;
  const double bearing =
      std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
  const double pixelsOut = HaversineMetres(centre[0], centre[1], kLat, kLon) / (40 * kMetresPerNm) * kRoseRadius;
  const platform::Point aircraft = At(kRoseCentre, pixelsOut, bearing / kRad);
  EXPECT_GT(CountAround(aircraft, 2, kColourYellow), 0) << aircraft.x << "," << aircraft.y;
  EXPECT_EQ(CountAround(kRoseCentre, 6, kColourYellow), 0) << "no symbol at the centre";
  // The centre waypoint's white diamond at the centre.
  EXPECT_GT(CountAround(kRoseCentre, 5, kColourWhite), 0);

  // "N" below the north triangle, its ink within its measured width.
  CBaseDisplay& display = *nd.Plan().Triangle(0).GetDisplay();
  platform::Point n;
  nd.Plan().Triangle(0).GetBottomCentre(&n);
  n.y += nd.Plan().Triangle(0).ScaleLength(15);
  const int width = display.GetTextWidth(kFontLarge, "N");
  const int height = display.GetTextHeight(kFontLarge, "N");
  const platform::Rect around{n.x + kLeft - 20, n.y + kTop, n.x + kLeft + 20, n.y + kTop + height};
  const platform::Rect ink = pixels.InkBox(around, kColourWhite);
  EXPECT_GE(ink.left, n.x + kLeft - width / 2) << pixels.Picture(around, kColourWhite);
  EXPECT_LE(ink.right, n.x + kLeft - width / 2 + width + 1);
  EXPECT_GT(ink.right - ink.left, width / 2);
}

TEST_F(NdRosePagesPixels, RoseVorDrawsTheRoseAndACyanCoursePointerThroughItsCentre) {
  HsiData& hsi = fixture.Hsi();
  hsi.nd_page = 1;
  hsi.Heading = 0.0f;
  hsi.RoseVor.Course = 30.0f;
  hsi.RoseVor.VorValid = 1;
  hsi.RoseVor.Frequency = 114.35f;
  for (NdNavaidBlock& b : hsi.RoseVor.Navaids) b.Kind = 4;
  Settle();
  EXPECT_GE(CircleHits(kRoseCentre, kRoseRadius, kColourWhite, 15), 22) << "the rose";
  EXPECT_EQ(PointerHits(30.0, kColourCyan), 16);
  EXPECT_LE(PointerHits(120.0, kColourCyan), 2) << "nothing across it";
  EXPECT_GT(CountAround(kRoseCentre, 2, kColourYellow), 0) << "the aircraft symbol";
}

TEST_F(NdRosePagesPixels, RoseIlsDrawsAMagentaCoursePointerTheScaleAndTheStationData) {
  HsiData& hsi = fixture.Hsi();
  hsi.nd_page = 2;
  hsi.Heading = 350.0f;
  hsi.RoseIls.Course = 270.0f;
  hsi.RoseIls.IlsReceived = 1;
  hsi.RoseIls.Frequency = 110.3f;
  hsi.RoseIls.GlideSlopeDeviation = 0.0;
  for (NdNavaidBlock& b : hsi.RoseIls.Navaids) b.Kind = 4;
  Settle();
  EXPECT_GE(CircleHits(kRoseCentre, kRoseRadius, kColourWhite, 15), 22);
  EXPECT_EQ(PointerHits(270.0 - 350.0, kColourMagenta), 16);
  // The glide-slope diamond at the scale's zero, the right edge of the window.
  EXPECT_GT(pixels.CountNear({kLeft + 342, 430 - 14, kLeft + 362, 430 + 14}, kColourMagenta), 10);
  // The frequency, magenta, within its measured width at 84 % across, 62 % of 12 % down.
  CBaseDisplay& display = *nd.RoseIls().Station().GetDisplay();
  const int width = display.GetTextWidth(kFontLarge, "110.30");
  const int height = display.GetTextHeight(kFontLarge, "110.30");
  const platform::Point at{kLeft + 302, kTop + 26};
  const platform::Rect row{at.x - 10, at.y, 370, at.y + height};
  const platform::Rect ink = pixels.InkBox(row, kColourMagenta);
  EXPECT_GE(ink.left, at.x) << pixels.Picture(row, kColourMagenta);
  EXPECT_LE(ink.right, at.x + width + 1);
  EXPECT_GT(ink.right - ink.left, width / 2);
}

}  // namespace
