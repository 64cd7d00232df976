#pragma once
// Records the performance manager, the pages and the ETP and speed-limit code
// hand to the route manager's pseudo-waypoint insertions. Degrees, metres,
// m/s true airspeed.
#include <cstdint>

// Where a computed pseudo waypoint goes.
struct PseudoPositionRecord {
  int32_t Slot;
  double Latitude;
  double Longitude;
  double Altitude;  // 0 for none
  double Course;    // not read by the insertions
  double Speed;     // true airspeed
};

// A place/bearing/distance entry of the base page.
struct PbdRecord {
  int32_t Slot;
  char Name[10];
  double Bearing;   // magnetic
  double Distance;  // m
  double Latitude;  // of the place
  double Longitude;
  uint8_t Temporary;
};

// A place/distance entry of the base page.
struct PdRecord {
  double Distance;  // m along the leg that starts at the place
  char PlaceName[10];
};

// A point entered by latitude and longitude, or computed by a page.
struct RoutePointItem {
  char Airway[10];
  char Name[10];
  double Latitude;
  double Longitude;
  double TgtSpeed;     // computed points only
  double TgtAltitude;  // computed points only
};
