#pragma once
// The three enumerations every user of a flight-plan waypoint shares, and
// their texts as logs, debug lines and pages print them.
#include <cstddef>
#include <cstdint>

enum waypoint_type : int32_t {
  SID_WAYPOINT = 0,
  HOLD_WAYPOINT = 1,
  STAR_WAYPOINT = 2,
  FIRST_WAYPOINT = 3,
  DISC_WAYPOINT = 4,
  END_WAYPOINT = 5,
  STANDARD_WAYPOINT = 6,
  END_OF_ROUTE_WAYPOINT = 7,
  RUNWAY_WAYPOINT = 8,
  TEMPORAY_WAYPOINT = 9,
  END_RWY_WAYPOINT = 10,
  TEMP_SID_WAYPOINT = 11,
  TEMP_STAR_WAYPOINT = 12,
  TOD_WAYPOINT = 13,
  TOC_WAYPOINT = 14,
  ILS_INCPT_WAYPOINT = 15,
  STEP_CLIMB_WAYPOINT = 16,
  STEP_DESCENT_WAYPOINT = 17,
  TEMP_HOLD_WAYPOINT = 18,
  DATABASE_HOLD_WYPT = 19,
  TEMP_DECCEL_WAYPOINT = 20,
  DECCEL_WAYPOINT = 21,
  HOLD_FIX_WAYPOINT = 22,
  XING_WAYPOINT = 23,
  DES_DECCEL_WAYPOINT = 24,
  CLB_ACCELL_WAYPOINT = 25,
  ALTERNATE_WAYPOINT = 26,
  ALTN_ORIGIN_WAYPOINT = 27,
  PRESENT_POS_WAYPOINT = 28,
  ETP_WAYPOINT = 29,
  ALTN_ROUTE_WAYPOINT = 30,  // no text of its own: prints "UNKNOWN TYPE 30"
  SPEED_LIMIT_WAYPOINT = 31,
  V2_WAYPOINT = 32,
  ILS_DECEL_WAYPOINT = 33,
  COMPUTED_WAYPOINT = 34,
};

// Phase of flight of a waypoint. 6 is the phase of a newly built waypoint and
// has no text of its own.
enum waypoint_pof : int32_t {
  POF_TAKE_OFF = 0,
  POF_RUNWAY = 1,
  POF_CLIMB = 2,
  POF_CRUISE = 3,
  POF_DESCENT = 4,
  POF_APPROACH = 5,
  POF_UNKNOWN = 6,
  POF_C_LEVEL = 7,
  POF_D_LEVEL = 8,
};

// Altitude (and speed) constraint kinds. Adding a speed constraint turns
// 2, 3, 4, 5 into 8, 9, 10, 11; removing it turns them back. 0 is never
// stored: it is taken as NO_CSTR.
enum wpt_alt_constraint : int32_t {
  CSTR_NONE_GIVEN = 0,
  ABOVE_ALT = 2,
  AT_ALT = 3,
  BELOW_ALT = 4,
  NO_CSTR = 5,
  CSTR_UNABLE = 6,
  CSTR_IGNORE = 7,
  SPD_PLUS_ALT = 8,
  SPD_AT_ALT = 9,
  SPD_MINUS_ALT = 10,
  SPD_ONLY = 11,  // a speed constraint without an altitude one; prints "CSTR UNKNOWN"
};

// "SID_WAYPOINT" .. "COMPUTED_WAYPOINT", or "UNKNOWN TYPE %d" with the value,
// written into out (always terminated). Returns out.
char* FormatWayPointType(int32_t type, char* out, size_t size);
// "T/O", "RNWY", "CLIMB", "CRZ", "DESCENT", "APPRCH", "C LEVEL", "D LEVEL";
// "UNKNOWN" for any other value.
const char* WayPointPhaseText(int32_t phase);
// "ABOVE ALT" .. "SPD - ALT"; "CSTR UNKNOWN" for any other value.
const char* AltConstraintText(int32_t kind);

// The speed-constraint pairing of the constraint kinds: the kind with a speed
// added (2..5 -> 8..11; others unchanged) and with it removed (8..11 -> 2..5).
int32_t WithSpeedConstraint(int32_t kind);
int32_t WithoutSpeedConstraint(int32_t kind);
