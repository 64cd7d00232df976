#include "displays/EgtDial.h"

#include <algorithm>

#include "displays/GaugeDrawing.h"
#include "ui/CockpitColours.h"

using platform::ColourRef;
using platform::Point;

namespace {
constexpr double kArcFrom = 85.0;  // offset angles
constexpr double kArcTo = -85.0;
constexpr double kRedFrom = 90.0;
constexpr double kRedTo = 120.0;
constexpr double kWhiteTicks[] = {-90.0, 180.0};
constexpr double kRedTick = 90.0;
constexpr double kAmberTickFrom = 500.0;  // the amber-limit tick shows for limits in this band
constexpr double kAmberTickTo = 1000.0;
}  // namespace

EgtDial::EgtDial() : CBaseDisplayItem("%Z% EgtDial.cpp $Revision: 1.0 $", "%Z% EgtDial.h $Revision: 1.0 $") {}

void EgtDial::Layout() {
  const Point c = GetCentre();
  radius_ = GetPixelWidth() / 2;
  dial_.SetUp({c.x, c.y, radius_, kUpper, kLower, kStartAngle});
  PercentToPoint(50, 40, &readout_);
  const int left = readout_.x - ScaleLength(30);
  const int top = readout_.y - ScaleLength(6);
  readoutBox_ = {left, top, left + ScaleLength(70), top + ScaleLength(40)};
}

void EgtDial::Update(const EgtDialInput& input) {
  amberLimit_ = input.amberLimit;
  redLimit_ = input.redLimit;
  egt_ = input.egt;
  state_ = input.state;
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  const int t = GetLineWidth();
  const int wide = GetWideLineWidth();
  gauge::DrawScaleArc(*this, kArcFrom, kArcTo, t, GetStateColour(state_));
  gauge::DrawScaleArc(*this, kRedFrom, kRedTo, wide, kColourRed);
  if (amberLimit_ >= kAmberTickFrom && amberLimit_ <= kAmberTickTo) {
    display->DrawDialTick({GetCentre(), ToDialValue(amberLimit_)}, dial_, ScaleLength(70), ScaleLength(90), wide,
                          kColourAmber);
  }
  const int inner = radius_ - radius_ * 10 / 100;
  for (double a : kWhiteTicks) gauge::DrawOffsetTick(*this, a, radius_, inner, wide, kColourWhite);
  gauge::DrawOffsetTick(*this, kRedTick, radius_, inner, wide, kColourRed);
  DrawNeedle(*display);
  DrawReadout(*display);
}

void EgtDial::DrawNeedle(CBaseDisplay& display) {
  if (state_ == 1) {
    exceeded_ = false;
    return;
  }
  if (state_ == 4) return;
  ColourRef colour = kColourGreen;
  if (egt_ >= redLimit_) {
    colour = kColourRed;
    highest_ = exceeded_ ? std::max(highest_, static_cast<double>(egt_)) : egt_;
    exceeded_ = true;
  } else if (egt_ >= amberLimit_) {
    colour = kColourAmber;
  }
  display.DrawDialTick({GetCentre(), ToDialValue(egt_)}, dial_, ScaleLength(50), ScaleLength(90), GetWideLineWidth(),
                       colour);
  // The read-out box is cleared so that the needle never shows inside it.
  display.FillRect(&readoutBox_, kColourBlack);
}

void EgtDial::DrawReadout(CBaseDisplay& display) {
  if (state_ == 1) {
    gauge::DrawText(display, readout_, "  xx ", kColourAmber, kTextCentred | kTextFont213);
    return;
  }
  if (state_ != 4) {
    DisplayNumberRecord number;
    number.x = readout_.x;
    number.y = readout_.y;
    number.value = egt_;
    number.state = state_;
    number.background = kColourBlack;
    number.flags = kTextCentred | kTextFont213;
    number.lineColour = state_ == 2 ? kColourAmber : state_ == 3 ? kColourRed : kColourWhite;
    display.DrawNumberRecord(&number);
  }
  display.DrawRectangle(&readoutBox_, GetLineWidth(), kColourWhite);
}
