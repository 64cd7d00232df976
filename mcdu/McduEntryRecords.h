#pragma once
// What the entry parsers of the base page hand back: an altitude constraint,
// a place/bearing/distance or place/distance, and a signed time.
#include <cstdint>

#include "mcdu/McduScratchpadCopy.h"

// An altitude constraint read from "/" and an optional sign and a level or
// feet.
struct AltConstraintEntry {
  McduScratchpadCopy* Entry;  // the text to parse
  double Altitude;            // m
  uint8_t AtOrAbove;          // the text after the slash began with "+"
  uint8_t AtOrBelow;          // the text after the slash began with "-"
};

// A place with a bearing and distance from it (bearing 0 for place/distance).
struct PbdEntry {
  uint8_t Kind;      // set by the page that owns the record, passed to the route manager
  double Bearing;    // degrees, 0..359
  double Distance;   // m; place/distance may be negative
  char Place[10];    // at most 9 characters
};

// HHMMSS with an optional sign; the total leaves the sign out.
struct TimeEntry {
  int32_t Sign;  // 0 without a sign, -1 after "-", +1 after "+"
  int32_t Hours;
  int32_t Minutes;
  int32_t Seconds;
  int32_t Total;  // s
};

// Where a flight-plan list line shows its speed and altitude column, and the
// altitude the line compares its prediction with.
struct McduSpeedAltLine {
  int32_t Row;
  int32_t Column;
  double ReferenceAltitude;  // m
};
