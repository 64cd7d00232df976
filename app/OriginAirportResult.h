#pragma once
// What the origin-airport dialog hands back to the main dialog: the airport
// chosen for the aircraft to stand at. Owned by the caller; filled only when
// the trainee confirms a choice.
#include <array>

struct OriginAirportResult {
  bool chosen = false;
  double latitude = 0.0;   // degrees
  double longitude = 0.0;  // degrees
  double elevation = 0.0;  // m
  std::array<char, 5> icao{};  // four letters and the terminator
};
