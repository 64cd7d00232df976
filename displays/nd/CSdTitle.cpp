#include "displays/nd/CSdTitle.h"

#include <cstring>

#include "ui/CockpitColours.h"

CSdTitle::CSdTitle() : CBaseDisplayItem("%Z% SdTitle.cpp $Revision: 1.0 $", "%Z% SdTitle.h $Revision: 1.0 $") {}

void CSdTitle::Layout() {
  CBaseDisplay* display = GetDisplay();
  letterHeight_ = display != nullptr ? display->GetTextHeight(kFontTitle, "X") : 0;
  PercentToPoint(0, 0, &first_);
  second_ = {first_.x, first_.y + letterHeight_ + letterHeight_ * 10 / 11};
}

void CSdTitle::DrawTitle(const char* text, bool underline) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr || text == nullptr || std::strlen(text) <= 1) return;
  if (underline) {
    display->DrawUnderlinedString(first_.x, first_.y, text, kColourBlack, colour_, kFontTitle);
  } else {
    display->DrawString(first_.x, first_.y, text, kColourBlack, colour_, kFontTitle);
  }
}
