#include "displays/DisplayEpr.h"

#include "displays/GaugeDrawing.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "ui/CockpitColours.h"

using platform::ColourRef;
using platform::Point;

namespace {
constexpr double kArcFrom = 90.0;  // offset angles
constexpr double kArcTo = -45.0;
constexpr double kTicks[] = {-65.0, -90.0, -135.0, 179.0, 135.0, 90.0};
constexpr double kLabel14 = 179.0;
constexpr double kLabel18 = 100.0;
constexpr double kCircleUpTo = 9.0;  // the thrust-lever circle shows up to this position
constexpr double kMaximumFrom = 1.2;
constexpr double kMaximumTo = 2.0;
constexpr double kCommandThreshold = 0.1;
}  // namespace

DisplayEpr::DisplayEpr()
    : CBaseDisplayItem("%Z% DisplayEpr.cpp $Revision: 1.0 $", "%Z% DisplayEpr.h $Revision: 1.0 $") {}

double DisplayEpr::ToDialValue(double epr) {
  const double x = Limit(0.8, epr, 1.9);
  const double k = x >= 1.2 ? 0.0 : Limit(0.0, 1.2 - x, 0.1);
  return x - k - 0.6;
}

void DisplayEpr::Layout() {
  const Point c = GetCentre();
  radius_ = GetPixelWidth() * 10 / 19;
  dial_.SetUp({c.x, c.y, radius_, kUpper, kLower, kStartAngle});
  PercentToPoint(80, 65, &readout_);
  avail_ = {c.x - ScaleLength(15), c.y - ScaleLength(20)};
  CBaseDisplay* display = GetDisplay();
  const int w = display != nullptr ? display->GetTextWidth(kFontLarge, "X.XXX") : 0;
  const int h = display != nullptr ? display->GetLetterHeight(kFontLarge) : 0;
  const int left = readout_.x - w / 2 - ScaleLength(7);
  readoutBox_ = {left, readout_.y - ScaleLength(3), left + w + ScaleLength(12), readout_.y + h + ScaleLength(3)};
}

void DisplayEpr::Update(const EprDialInput& input) {
  input_ = input;
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  const int t = GetLineWidth();
  const ColourRef scaleColour = input.state == 0 ? kColourWhite : kColourAmber;
  gauge::DrawScaleArc(*this, kArcFrom, kArcTo, t, scaleColour);
  DrawReadout(*display);
  if (input.thrustLever <= kCircleUpTo && input.state == 0) {
    Point p;
    dial_.PointAt(ToDialValue(input.thrustLever), &p, radius_ + t * ScaleLength(3));
    display->DrawCircle(p.x, p.y, ScaleLength(8), t, kColourBlue);
  }
  DrawScale(scaleColour);
  if (display->SetStateTextColour(input.state)) display->DrawDialNeedle({GetCentre(), ToDialValue(input.epr)}, dial_);
  if (input.maximum >= kMaximumFrom && input.maximum <= kMaximumTo) {
    display->DrawDialTick({GetCentre(), input.maximum - 0.6}, dial_, ScaleLength(80), ScaleLength(90),
                          GetWideLineWidth(), kColourAmber);
  }
  gauge::DrawCommandArc(*this, dial_, radius_, input.epr, input.commandDifference, kCommandThreshold,
                        &DisplayEpr::ToDialValue);
  if (input.avail != 0) gauge::DrawAvail(*display, avail_, kColourGreen);
}

void DisplayEpr::DrawReadout(CBaseDisplay& display) {
  if (input_.state == 0) {
    char text[6];
    SafeSnprintf(text, sizeof text, "%5.3f", static_cast<double>(input_.epr));
    gauge::DrawText(display, readout_, text, kColourGreen, kTextCentred | kTextFont213);
    display.DrawRectangle(&readoutBox_, GetLineWidth(), kColourWhite);
  } else {
    gauge::DrawText(display, readout_, input_.state == 1 ? "     " : " XX  ", kColourAmber,
                    kTextCentred | kTextFont213);
    display.DrawRectangle(&readoutBox_, GetLineWidth(), kColourAmber);
  }
}

void DisplayEpr::DrawScale(ColourRef colour) {
  const int labelRadius = radius_ - ScaleLength(16);
  gauge::DrawOffsetLabel(*this, "1.4", kLabel14, labelRadius, 0, colour);
  gauge::DrawOffsetLabel(*this, "1.8", kLabel18, labelRadius, -ScaleLength(15), colour);
  for (double a : kTicks) {
    gauge::DrawOffsetTick(*this, a, radius_ - ScaleLength(14), radius_ - ScaleLength(5), GetWideLineWidth(), colour);
  }
}
