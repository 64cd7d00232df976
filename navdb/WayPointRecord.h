#pragma once
// The 336-byte waypoint record that pages, the route manager and the displays
// receive whole, the hold geometry block inside it, and the record a hold
// pattern is created from. Fixed layouts: sizes and offsets are checked.
#include <cstddef>
#include <cstdint>

// Hold racetrack geometry: 14 float slots, four state bytes and a float that
// nothing writes (64 bytes). Slots 0..11 are six latitude/longitude pairs whose
// order depends on the turn side; 12 is the inbound course, 13 the turn radius.
struct HoldGeometry {
  float Points[12];
  float HoldInboundCourse;  // slot 12, degrees
  float HoldTurnRadius;     // slot 13, metres
  char HoldTurn;            // 'L' or 'R'
  uint8_t ExitFlag;
  uint8_t LegState;         // 0..255
  uint8_t DisplayFlag;
  float Unused;             // slot 15

  static constexpr int kSlots = 14;
  float GetSlot(int slot) const;
  void SetSlot(int slot, float value);
};
static_assert(sizeof(HoldGeometry) == 64);
static_assert(offsetof(HoldGeometry, HoldInboundCourse) == 48);
static_assert(offsetof(HoldGeometry, HoldTurnRadius) == 52);
static_assert(offsetof(HoldGeometry, HoldTurn) == 56);
static_assert(offsetof(HoldGeometry, DisplayFlag) == 59);

inline float HoldGeometry::GetSlot(int slot) const {
  if (slot >= 0 && slot < 12) return Points[slot];
  if (slot == 12) return HoldInboundCourse;
  if (slot == 13) return HoldTurnRadius;
  return 0.0f;
}

inline void HoldGeometry::SetSlot(int slot, float value) {
  if (slot >= 0 && slot < 12) Points[slot] = value;
  if (slot == 12) HoldInboundCourse = value;
  if (slot == 13) HoldTurnRadius = value;
}

// Runway waypoints keep their two ends here, hold waypoints their geometry.
union RunwayOrHoldBlock {
  double Runway[4];  // threshold longitude, threshold latitude, end longitude, end latitude
  HoldGeometry Hold;
  unsigned char Bytes[64];
};
static_assert(sizeof(RunwayOrHoldBlock) == 64);

inline constexpr int kRunwayThresholdLongitude = 0;
inline constexpr int kRunwayThresholdLatitude = 1;
inline constexpr int kRunwayEndLongitude = 2;
inline constexpr int kRunwayEndLatitude = 3;

inline constexpr int32_t kAirportWayPointIndex = 99998;   // an airport entered by its ICAO code
inline constexpr int32_t kLatLonWayPointIndex = 130000;   // a point not in the database
inline constexpr int32_t kPseudoWayPointIndex = 999999;   // a pseudo waypoint

// Units: metres, metres per second, degrees, seconds of the day.
struct waypoint {
  uint16_t UniqueId;
  uint16_t Slot;             // 0 = FROM, 1 = TO
  uint8_t FlyOver;
  int32_t DataBaseIndex;     // navigation-database id, kLatLonWayPointIndex for a lat/lon point
  int32_t SecondIndex;       // -1 after construction
  char Name[10];
  char EtaText[6];           // "hh:mm" or "--:--"
  uint8_t TgtEntered;
  uint8_t SpeedEntered;
  int32_t AltConstraint;     // wpt_alt_constraint
  int32_t Type;              // waypoint_type
  int32_t Phase;             // waypoint_pof
  double Latitude;           // current position (offset while an offset is active)
  double Longitude;
  double EnteredLatitude;    // as entered, kept under an offset
  double EnteredLongitude;
  uint8_t OffsetActive;
  uint8_t RtaSet;            // RTA shown
  double TgtAlt;
  double TgtIASSpd;          // CAS, or a Mach number below 1.0
  double TgtVtas;
  double FlightLevelAlt;     // 0 .. 22,000 m
  int32_t FlightLevel;       // feet / 100
  int32_t LegTime;
  int32_t Eta;
  double Course;             // degrees, of the leg from this waypoint
  double DistFromPrev;
  double DistToNext;
  double CumDistance;
  double Spare[3];
  double TurnStart[2];       // longitude, latitude
  double TurnCentre[2];      // -99.999, -99.999 = no turn
  double TurnEnd[2];
  double TurnDistance;       // 250 m .. 1,000 km
  double TurnRadius;
  uint8_t TurnDirection;
  char Airway[10];           // airway or via text; pseudo waypoints carry their label
  RunwayOrHoldBlock Block;
};
static_assert(sizeof(waypoint) == 336);
static_assert(offsetof(waypoint, Slot) == 2);
static_assert(offsetof(waypoint, FlyOver) == 4);
static_assert(offsetof(waypoint, DataBaseIndex) == 8);
static_assert(offsetof(waypoint, SecondIndex) == 12);
static_assert(offsetof(waypoint, Name) == 16);
static_assert(offsetof(waypoint, EtaText) == 26);
static_assert(offsetof(waypoint, TgtEntered) == 32);
static_assert(offsetof(waypoint, SpeedEntered) == 33);
static_assert(offsetof(waypoint, AltConstraint) == 36);
static_assert(offsetof(waypoint, Type) == 40);
static_assert(offsetof(waypoint, Phase) == 44);
static_assert(offsetof(waypoint, Latitude) == 48);
static_assert(offsetof(waypoint, EnteredLatitude) == 64);
static_assert(offsetof(waypoint, OffsetActive) == 80);
static_assert(offsetof(waypoint, RtaSet) == 81);
static_assert(offsetof(waypoint, TgtAlt) == 88);
static_assert(offsetof(waypoint, TgtIASSpd) == 96);
static_assert(offsetof(waypoint, TgtVtas) == 104);
static_assert(offsetof(waypoint, FlightLevelAlt) == 112);
static_assert(offsetof(waypoint, FlightLevel) == 120);
static_assert(offsetof(waypoint, LegTime) == 124);
static_assert(offsetof(waypoint, Eta) == 128);
static_assert(offsetof(waypoint, Course) == 136);
static_assert(offsetof(waypoint, DistFromPrev) == 144);
static_assert(offsetof(waypoint, DistToNext) == 152);
static_assert(offsetof(waypoint, CumDistance) == 160);
static_assert(offsetof(waypoint, Spare) == 168);
static_assert(offsetof(waypoint, TurnStart) == 192);
static_assert(offsetof(waypoint, TurnCentre) == 208);
static_assert(offsetof(waypoint, TurnEnd) == 224);
static_assert(offsetof(waypoint, TurnDistance) == 240);
static_assert(offsetof(waypoint, TurnRadius) == 248);
static_assert(offsetof(waypoint, TurnDirection) == 256);
static_assert(offsetof(waypoint, Airway) == 257);
static_assert(offsetof(waypoint, Block) == 272);

// What a hold pattern is created from.
struct hold_record {
  double InboundCourse;  // degrees
  double LegTime;        // seconds
  double Speed;          // m/s
  double Latitude;       // of the fix, degrees
  double Longitude;
  char Name[10];
};
static_assert(offsetof(hold_record, Name) == 40);
