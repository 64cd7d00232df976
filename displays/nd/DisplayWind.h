#pragma once
// The top-left item of every navigation-display page: true airspeed and
// ground speed in knots, the wind direction and speed, and the wind arrow
// turned relative to the aircraft heading.
#include "displays/nd/NdRecords.h"
#include "ui/CBaseDisplayItem.h"

class DisplayWind : public CBaseDisplayItem {
 public:
  DisplayWind();

  void Layout() override;
  void Update(const WindRecord& wind);

  int GetArrowLength() const { return arrowLength_; }
  platform::Point GetArrowBase() const { return arrowBase_; }

 private:
  void DrawSpeeds(const WindRecord& wind);
  void DrawWindText(const WindRecord& wind);

  float tasKnots_ = 0.0f;
  float gsKnots_ = 0.0f;
  platform::Point tasValue_{}, tasLabel_{}, gsLabel_{}, gsValue_{}, windText_{}, separator_{}, arrowBase_{};
  int arrowLength_ = 0;
  int arrowWidth_ = 1;
};
