#include "displays/nd/DisplayToWaypoint.h"

#include <cstdio>

#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "ui/CockpitColours.h"

DisplayToWaypoint::DisplayToWaypoint()
    : CBaseDisplayItem("%Z% DisplayToWaypoint.cpp $Revision: 1.0 $", "%Z% DsiplayToWaypoint.h $Revision: 1.0 $") {}

void DisplayToWaypoint::Layout() {
  PercentToPoint(0, 0, &namePoint_);
  PercentToPoint(65, 0, &bearingPoint_);
  PercentToPoint(45, 43, &distancePoint_);
  PercentToPoint(80, 43, &nmPoint_);
  PercentToPoint(40, 80, &timePoint_);
  truePoint_ = {bearingPoint_.x + ScaleLength(50), bearingPoint_.y + ScaleLength(5)};
  number_ = {};
  number_.x = distancePoint_.x;
  number_.y = distancePoint_.y;
  number_.state = 0;
  number_.background = kColourBlack;
}

void DisplayToWaypoint::Update(const char* name, const char* time, uint16_t bearing, double distanceTenths,
                               uint8_t trueFlag) {
  SafeStrCopy(name_.data(), name != nullptr ? name : "", static_cast<int>(name_.size()));
  SafeStrCopy(time_.data(), time != nullptr ? time : "", static_cast<int>(time_.size()));
  bearing_ = bearing;
  distance_ = distanceTenths;
  trueFlag_ = trueFlag;
  if (GetDisplay() == nullptr) return;
  ClearBackground();
  DrawBlock();
}

void DisplayToWaypoint::DrawBlock() {
  CBaseDisplay* display = GetDisplay();
  display->DrawStringAt(&namePoint_, name_.data(), kColourBlack, kColourWhite, kFontLarge);
  char text[16];
  std::snprintf(text, sizeof text, "%03d", LimitInt(0, bearing_, 359));
  display->DrawStringAt(&bearingPoint_, text, kColourBlack, kColourGreen, kFontLarge);
  if (trueFlag_ != 0) display->DrawStringAt(&truePoint_, "T", kColourBlack, kColourCyan, kFontSmall);
  const double miles = distance_ / 10.0;
  // The stream's 16-bit field at its top value carries no distance: none is
  // known, or it is beyond what the field holds.
  if (miles <= 9999.9 && distance_ < kNoDistanceTenths) {
    number_.value = static_cast<float>(miles);
    number_.flags = distance_ < 100.0 ? (kNumberTenths | kTextFont213) : kTextFont213;
    display->DrawNumberRecord(&number_);
  } else {
    display->DrawStringAt(&distancePoint_, "----", kColourBlack, kColourAmber, kFontLarge);
  }
  display->DrawStringAt(&nmPoint_, "NM", kColourBlack, kColourCyan, kFontSmall);
  display->DrawStringAt(&timePoint_, time_.data(), kColourBlack, kColourGreen, kFontLarge);
}
