// The symbol shapes of the moving map, the level-off symbol and the level arc.
#include "displays/nd/MapDisplay.h"
#include "ui/CockpitColours.h"

void MapDisplay::DrawAirportStar(int x, int y, platform::ColourRef colour) {
  const int a = sizes_.starArm, b = sizes_.starDiagonal, w = sizes_.penWidth;
  Line(x - a, y, x + a, y, w, colour);
  Line(x, y - a, x, y + a, w, colour);
  Line(x - b, y - b, x + b, y + b, w, colour);
  Line(x - b, y + b, x + b, y - b, w, colour);
}

void MapDisplay::DrawTriangleSymbol(int x, int y, platform::ColourRef colour) {
  const int t = sizes_.triangle, w = sizes_.penWidth;
  Line(x, y - t, x + t, y + t, w, colour);
  Line(x, y - t, x - t, y + t, w, colour);
  Line(x - t, y + t, x + t, y + t, w, colour);
}

void MapDisplay::DrawVorSymbol(int x, int y, platform::ColourRef colour) {
  const int c = sizes_.vorArm, w = sizes_.penWidth;
  Line(x, y - c, x, y + c, w, colour);
  Line(x - c, y, x + c, y, w, colour);
  display_->DrawCircle(x, y, sizes_.vorCircle, w, colour);
}

platform::ColourRef MapDisplay::LabelColourOf(platform::ColourRef symbol) {
  switch (symbol) {
    case kColourAmber: return kColourAmber;
    case kColourBlue: return kColourCyan;
    case kColourWhite: return kColourWhite;
    default: return kColourGreen;
  }
}

void MapDisplay::DrawWaypointDiamond(int x, int y, const char* label, platform::ColourRef colour) {
  const int d = sizes_.waypoint;
  display_->DrawDiamond(x, y, 2, d, d, colour);
  if (label != nullptr) display_->DrawString(x + d, y + d, label, kColourBlack, LabelColourOf(colour), kFontSmall);
}

void MapDisplay::DrawWaypointCircle(int x, int y, const char* label, platform::ColourRef colour) {
  const int d2 = 2 * sizes_.waypoint;
  display_->DrawCircle(x, y, d2, 2, colour);
  if (label != nullptr) display_->DrawString(x + d2, y + d2, label, kColourBlack, LabelColourOf(colour), kFontSmall);
}

platform::ColourRef MapDisplay::ArrowColour(bool flag) { return flag ? kColourWhite : kColourMagenta; }

void MapDisplay::DrawClimbArrow(int x, int y, platform::ColourRef colour) {
  const platform::Point a{x + ScaleLength(30), y - ScaleLength(25)};
  const platform::Point b{a.x + ScaleLength(20), a.y};
  Line(x, y, a.x, a.y, 2, colour);
  Line(a.x, a.y, b.x, b.y, 2, colour);
  Line(b.x, b.y, b.x - 5, b.y - 3, 2, colour);
  Line(b.x, b.y, b.x - 5, b.y + 3, 2, colour);
}

void MapDisplay::DrawDescentArrow(int x, int y, platform::ColourRef colour) {
  const platform::Point a{x + 20, y};
  const platform::Point b{x + 35, y + 15};
  Line(x, y, a.x, a.y, 2, colour);
  Line(a.x, a.y, b.x, b.y, 2, colour);
  Line(b.x, b.y, b.x - 3, b.y - 7, 2, colour);
  Line(b.x, b.y, b.x - 5, b.y - 2, 2, colour);
}

void MapDisplay::DrawFilledDot(int x, int y, platform::ColourRef colour) {
  const platform::Rect box{x - 4, y - 4, x + 4, y + 4};
  display_->DrawFilledEllipse(&box, colour);
}

void MapDisplay::DrawLevelOffSymbol(int x, int y, bool descent) {
  Line(x, y, x - 15, y, 2, kColourBlue);
  Line(x - 30, descent ? y - 10 : y + 10, x - 15, y, 2, kColourBlue);
  Line(x, y, x - 3, y - 3, 2, kColourBlue);
  Line(x, y, x - 3, y + 3, 2, kColourBlue);
}

void MapDisplay::DrawLevelOff() {
  const NdLevelOffPoint& point = GetLevelOffPoint();
  if (point.Kind != 0 && point.Kind != 1) return;
  platform::Point at;
  if (Project(point.Latitude, point.Longitude, at)) DrawLevelOffSymbol(at.x, at.y, point.Kind == 1);
}

void MapDisplay::DrawLevelArc() {
  const float latitude = GetDescentLevelOffLatitude();
  const float longitude = GetDescentLevelOffLongitude();
  if (!(latitude <= 90.0f && longitude <= 180.0f)) return;
  platform::Point at;
  if (!Project(latitude, longitude, at)) return;
  const int hw = sizes_.levelArcHalfWidth, h = sizes_.levelArcHeight;
  const platform::Rect box{centreX_ - hw, at.y, centreX_ + hw, at.y + h};
  const platform::Point middle{centreX_, at.y + h / 2};
  const platform::Point start{middle.x + sizes_.levelArcStart.x, middle.y + sizes_.levelArcStart.y};
  const platform::Point end{middle.x + sizes_.levelArcEnd.x, middle.y + sizes_.levelArcEnd.y};
  display_->DrawArc(&box, &start, &end, 1, kColourGreen);
}
