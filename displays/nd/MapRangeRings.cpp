// The range rings of the moving map with their range labels, and the three
// labelled arcs of arc mode.
#include <cstdio>

#include "displays/nd/MapDisplay.h"
#include "ui/CockpitColours.h"

namespace {
constexpr const char* kArcLabelTexts[4] = {"0.0", "2.5", "5.0", "7.5"};
}  // namespace

void MapDisplay::DrawRings() {
  if (arcMode_) {
    DrawArcRings();
  } else {
    DrawPlainRings();
  }
}

void MapDisplay::DrawTicks(int radius, std::initializer_list<int> degrees) {
  const int k = tickHalfLength_;
  for (const int a : degrees) {
    const platform::Point outer = P(radius + k, a);
    const platform::Point inner = P(radius - k, a);
    Line(centreX_ + outer.x, centreY_ + outer.y, centreX_ + inner.x, centreY_ + inner.y, 2, ringColour_);
  }
}

void MapDisplay::DrawPlainRings() {
  const int r = radius_ / 2;
  if (range_ < 6) {
    DrawTicks(r, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
  } else {
    const platform::Rect box{centreX_ - r, centreY_ - r, centreX_ + r, centreY_ + r};
    const platform::Point start{centreX_ + P(r, 0).x, centreY_ + P(r, 0).y};
    const platform::Point end{centreX_ + P(r, 360).x, centreY_ + P(r, 360).y};
    display_->DrawDashedArc(&box, &start, &end, 1, ringColour_);
  }
  char text[16];
  const int half = range_ / 2;
  if (half > 3) {
    std::snprintf(text, sizeof text, "%3d", half);
    display_->DrawString(centreX_ - radius_ / 7, centreY_ + radius_ / 2 - radius_ / 10, text, kColourBlack, kColourCyan,
                         kFontSmall);
  }
  if (range_ > 3) {
    std::snprintf(text, sizeof text, "%3d", range_);
    display_->DrawString(centreX_ - radius_ / 3, centreY_ + radius_ - radius_ / 7, text, kColourBlack, kColourCyan,
                         kFontSmall);
  }
}

void MapDisplay::DrawArcRings() {
  if (!arcLabelsBuilt_) {
    for (int k = 1; k <= 3; ++k) arcLabelOffsets_[static_cast<size_t>(k)] = P(k * (radius_ / 4), 125);
    arcLabelsBuilt_ = true;
  }
  for (int k = 3; k >= 1; --k) {
    const int rk = k * (radius_ / 4);
    if (range_ == 10 && k == 1) {
      DrawTicks(rk, {180, 120, 150, 210, 240});
      continue;
    }
    const platform::Rect box{centreX_ - rk, centreY_ - rk, centreX_ + rk, centreY_ + rk};
    const platform::Point start{centreX_ + P(rk, 125).x, centreY_ + P(rk, 125).y};
    const platform::Point end{centreX_ + P(rk, -125).x, centreY_ + P(rk, -125).y};
    display_->DrawDashedArc(&box, &start, &end, 1, ringColour_);
    char text[16];
    if (range_ < 11) {
      std::snprintf(text, sizeof text, "%s", kArcLabelTexts[k]);
    } else {
      std::snprintf(text, sizeof text, "%3d", (range_ / 4) * k);
    }
    const platform::Point offset = arcLabelOffsets_[static_cast<size_t>(k)];
    display_->DrawString(centreX_ - offset.x, centreY_ + offset.y, text, kColourBlack, kColourCyan, kFontSmall);
    display_->DrawString(centreX_ + offset.x, centreY_ + offset.y, text, kColourBlack, kColourCyan, kFontSmall);
  }
}
