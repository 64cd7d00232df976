#pragma once
// The hold a route manager flies: the leg states of its pattern, the entry
// points shown on the navigation display and the working values of the leg
// state machine. The steering block itself lives in FmcSharedData.
#include <cstddef>
#include <cstdint>

enum hold_leg_state : int32_t {
  DN_LEG = 0,      // inbound leg toward the fix (a direct entry starts here)
  TO_UP_LEG = 1,   // second half of the turn over the fix, onto the outbound course
  UP_LEG = 2,      // outbound leg
  TO_DN_LEG = 3,   // turn at the far end back toward the inbound course
  EXIT_NOW = 4,    // immediate exit
  EXIT_NEXT = 5,   // exit at the next circuit
  TEAR_DROP = 6,   // tear-drop entry
  PARALELLE = 7,   // parallel entry
  NOT_IN_HOLD = 8,
  UP_WIND = 9,     // first half of the turn over the fix, onto the abeam course
  DN_WIND = 10,    // passes straight to TO_DN_LEG
};

// Entry points of a tear-drop or parallel entry, as the executive copies them
// into the shared record; a longitude of -190 and latitude of -99 mark no point.
struct HoldEntryPoint {
  float Longitude;
  float Latitude;
};
struct HoldEntryPoints {
  HoldEntryPoint A;
  HoldEntryPoint B;
  HoldEntryPoint C;
  HoldEntryPoint D;
  float Radius;  // m, -1 when not computed
};
static_assert(sizeof(HoldEntryPoints) == 36);
static_assert(offsetof(HoldEntryPoints, Radius) == 32);

// Working values of the hold logic (degrees, metres, seconds).
struct RouteHoldMembers {
  bool inboundLeg = false;  // DN_LEG is flown
  double entryTimer = 0.0;
  HoldEntryPoints entryPoints{{-190.0f, -99.0f}, {-190.0f, -99.0f}, {-190.0f, -99.0f}, {-190.0f, -99.0f}, -1.0f};
  double legTimer = 0.0;
  double legTime = 0.0;
  double previousTurnPointDistance = 0.0;
  double turnPointDistance = 0.0;
  double holdCourseOut = 0.0;
  double stateTimer = 0.0;
  double safetyLimit = 0.0;
  double abeamTimer = 0.0;
  double fixLongitude = 0.0;
  double fixLatitude = 0.0;
  double minusAlongWind = 0.0;
  double alongWind = 0.0;
  double crossWind = 0.0;
  double minusCrossWind = 0.0;
  double fixBearingDeviation = 0.0;
  bool entryPattern = false;
  double awayTimer = 0.0;
  double previousFixDistance = 0.0;
  double outboundTimer = 0.0;
  double outboundMinimum = 0.0;
  bool tearDrop = false;
  double tearDropDistance = 0.0;
  double tearDropCourse = 0.0;
  int32_t previousLegState = DN_LEG;
};
