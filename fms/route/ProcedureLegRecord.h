#pragma once
// One leg of a departure or arrival procedure as the SID/STAR reader and the
// origin and destination insertions hand it to the route manager.
#include <cstdint>

struct ProcedureLegRecord {
  int32_t Slot;
  char Name[10];
  int32_t DataBaseIndex;
  double Latitude;   // degrees
  double Longitude;  // degrees
  double Altitude;   // m, 0 for none
  double Course;     // degrees
  double Speed;      // CAS, m/s, 0 for none
  int32_t Constraint;  // wpt_alt_constraint
};
