#pragma once
// The TO waypoint block in the top-right corner of the map pages: name,
// bearing, distance and time.
#include <array>
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class DisplayToWaypoint : public CBaseDisplayItem {
 public:
  // The distance field's top value, sent while no distance is known.
  static constexpr double kNoDistanceTenths = 65535.0;

  DisplayToWaypoint();

  void Layout() override;
  // Keeps the input (texts bounded), clears the item and draws it.
  void Update(const char* name, const char* time, uint16_t bearing, double distanceTenths, uint8_t trueFlag);

 private:
  void DrawBlock();

  DisplayNumberRecord number_{};
  std::array<char, 10> name_{};
  std::array<char, 8> time_{};
  uint16_t bearing_ = 0;
  double distance_ = 0.0;  // tenths of a nautical mile
  uint8_t trueFlag_ = 0;
  platform::Point namePoint_{}, bearingPoint_{}, distancePoint_{}, nmPoint_{}, timePoint_{}, truePoint_{};
};
