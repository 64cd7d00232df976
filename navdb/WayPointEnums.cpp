/*
 * Turns the integer codes of a flight-plan waypoint into text and moves constraint kinds between
 * their forms with and without a speed. The functions keep no state and take plain int32_t values,
 * so a code outside the enumerations gets a fallback text or comes back unchanged. Type names are
 * looked up in a table by code; the other texts come from switches.
 */
#include "navdb/WayPointEnums.h"

#include <array>
#include <cstdio>

namespace {

// The position in the table is the waypoint_type value, so entries must keep the enum's order. The
// nullptr holds place 30; without it code 31 would print the name that belongs to 32.
constexpr std::array<const char*, 35> kTypeNames = {
    "SID_WAYPOINT",          "HOLD_WAYPOINT",         "STAR_WAYPOINT",
    "FIRST_WAYPOINT",        "DISC_WAYPOINT",         "END_WAYPOINT",
    "STANDARD_WAYPOINT",     "END_OF_ROUTE_WAYPOINT", "RUNWAY_WAYPOINT",
    "TEMPORAY_WAYPOINT",     "END_RWY_WAYPOINT",      "TEMP_SID_WAYPOINT",
    "TEMP_STAR_WAYPOINT",    "TOD_WAYPOINT",          "TOC_WAYPOINT",
    "ILS_INCPT_WAYPOINT",    "STEP_CLIMB_WAYPOINT",   "STEP_DESCENT_WAYPOINT",
    "TEMP_HOLD_WAYPOINT",    "DATABASE_HOLD_WYPT",    "TEMP_DECCEL_WAYPOINT",
    "DECCEL_WAYPOINT",       "HOLD_FIX_WAYPOINT",     "XING_WAYPOINT",
    "DES_DECCEL_WAYPOINT",   "CLB_ACCELL_WAYPOINT",   "ALTERNATE_WAYPOINT",
    "ALTN_ORIGIN_WAYPOINT",  "PRESENT_POS_WAYPOINT",  "ETP_WAYPOINT",
    nullptr,                 "SPEED_LIMIT_WAYPOINT",  "V2_WAYPOINT",
    "ILS_DECEL_WAYPOINT",    "COMPUTED_WAYPOINT",
};

}  // namespace

char* FormatWayPointType(int32_t type, char* out, size_t size) {
  if (out == nullptr || size == 0) return out;
  const char* name = (type >= 0 && type < static_cast<int32_t>(kTypeNames.size()))
                         ? kTypeNames[static_cast<size_t>(type)]
                         : nullptr;
  if (name != nullptr) {
    std::snprintf(out, size, "%s", name);
  } else {
    std::snprintf(out, size, "UNKNOWN TYPE %d", type);
  }
  return out;
}

const char* WayPointPhaseText(int32_t phase) {
  switch (phase) {
    case POF_TAKE_OFF: return "T/O";
    case POF_RUNWAY: return "RNWY";
    case POF_CLIMB: return "CLIMB";
    case POF_CRUISE: return "CRZ";
    case POF_DESCENT: return "DESCENT";
    case POF_APPROACH: return "APPRCH";
    case POF_C_LEVEL: return "C LEVEL";
    case POF_D_LEVEL: return "D LEVEL";
    default: return "UNKNOWN";
  }
}

const char* AltConstraintText(int32_t kind) {
  switch (kind) {
    case ABOVE_ALT: return "ABOVE ALT";
    case AT_ALT: return "AT ALT";
    case BELOW_ALT: return "BELOW ALT";
    case NO_CSTR: return "NO CSTR";
    case CSTR_UNABLE: return "CSTR UNABLE";
    case CSTR_IGNORE: return "CSTR IGNORE";
    case SPD_PLUS_ALT: return "SPD + ALT";
    case SPD_AT_ALT: return "SPD AT ALT";
    case SPD_MINUS_ALT: return "SPD - ALT";
    default: return "CSTR UNKNOWN";
  }
}

int32_t WithSpeedConstraint(int32_t kind) {
  // The shift is 8 - 2 = 6: AT_ALT 3 becomes SPD_AT_ALT 9. Kinds from 8 up are outside the range,
  // so adding a speed twice shifts only once.
  return (kind >= ABOVE_ALT && kind <= NO_CSTR) ? kind + (SPD_PLUS_ALT - ABOVE_ALT) : kind;
}

int32_t WithoutSpeedConstraint(int32_t kind) {
  // Takes the same 6 off again, so SPD_ONLY 11 gives NO_CSTR 5.
  return (kind >= SPD_PLUS_ALT && kind <= SPD_ONLY) ? kind - (SPD_PLUS_ALT - ABOVE_ALT) : kind;
}
