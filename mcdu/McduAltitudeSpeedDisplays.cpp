// Displays of altitudes, flight levels and speeds: the level and feet texts,
// the speed text of a flight-plan line, the F, S and green-dot speeds, the
// FIX INFO prompt and the speed/altitude column of a flight-plan line. Every
// converted value is snapped before truncation so that a value entered shows
// itself and not one less.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/CWayPoint.h"

namespace {
constexpr double kSpeedMachBoundary = 7620.00000003048;  // 25000 ft, m
constexpr const char* kDitto = "  \" ";

// The feet text at or below the transition altitude, else the level. An
// altitude below sea level (the approach into EHAM) keeps its sign, in tens
// of feet as the feet text is.
void AltitudeText(char* destination, size_t size, double metres, double transition) {
  if (metres <= transition) {
    const int32_t feet = units::TruncateForDisplay(metres * units::kFeetPerMetre);
    if (feet <= -10) {
      // Held to the five characters of the field (no airport lies 9,990 ft
      // below the sea), which also keeps the Release build's format check quiet.
      const int32_t below = std::max(feet, -9990);
      std::snprintf(destination, size, "%5d", -(-below / 10 * 10));
    } else {
      CMcduBasePage::FormatFeet(destination, size, feet);
    }
  } else {
    CMcduBasePage::FormatFlightLevel(destination, size, metres);
  }
}

bool HasAltitudeConstraint(int32_t kind) {
  return kind == ABOVE_ALT || kind == AT_ALT || kind == BELOW_ALT || kind == CSTR_UNABLE || kind == SPD_PLUS_ALT ||
         kind == SPD_AT_ALT || kind == SPD_MINUS_ALT;
}
}  // namespace

void CMcduBasePage::FormatFlightLevel(char* destination, size_t size, double metres) {
  if (destination == nullptr || size == 0) return;
  const int level = units::TruncateForDisplay(metres * units::kFeetPerMetre / units::kFeetPerFlightLevel);
  std::snprintf(destination, size, "FL%03d", level);
}

void CMcduBasePage::FormatAltitude(char* destination, size_t size, double metres) const {
  if (destination == nullptr || size == 0) return;
  char text[8] = {};
  AltitudeText(text, sizeof(text), metres, data_ != nullptr ? data_->TransitionAltitude : 0.0);
  // At most five characters: the altitude field is five columns wide.
  std::snprintf(destination, size < 6 ? size : 6, "%.5s", text);
}

void CMcduBasePage::FormatFeet(char* destination, size_t size, int32_t feet) {
  if (destination == nullptr || size == 0) return;
  const int32_t value = feet < 0 ? 0 : (feet > 99999 ? 99999 : feet);
  char text[6] = {};
  const int32_t divisors[4] = {10000, 1000, 100, 10};
  bool leading = true;
  for (int i = 0; i < 4; ++i) {
    const int32_t digit = value / divisors[i] % 10;
    if (digit != 0) leading = false;
    text[i] = leading ? ' ' : static_cast<char>('0' + digit);
  }
  text[4] = '0';
  std::snprintf(destination, size, "%s", text);
}

const char* CMcduBasePage::FormatSpeedForAltitude(double speed, double altitude) {
  const bool mach = speed > 0.0 && speed < 1.0;
  if (altitude >= kSpeedMachBoundary) {
    const double value = mach ? speed : atmosphere_.TasToMach(speed, altitude);
    std::snprintf(speedText_.data(), speedText_.size(), ".%2d", units::TruncateForDisplay(value * 100.0));
  } else {
    const double tas = mach ? atmosphere_.MachToTas(speed, altitude) : speed;
    const double cas = atmosphere_.TasToCas(tas, altitude);
    std::snprintf(speedText_.data(), speedText_.size(), "%-3d",
                  units::TruncateForDisplay(cas * units::kKnotsPerMetrePerSecond));
  }
  return speedText_.data();
}

void CMcduBasePage::ShowFlightLevel(int32_t row, int32_t column, double metres) {
  char text[kMcduTextSize] = {};
  FormatFlightLevel(text, sizeof(text), metres);
  SendText(McduLineAt(row, column, text, MCDU_GREEN, true));
}

namespace {
void SpeedText(char (&text)[kMcduTextSize], double metresPerSecond) {
  const int knots = units::TruncateForDisplay(metresPerSecond * units::kKnotsPerMetrePerSecond);
  if (knots >= 1) {
    std::snprintf(text, sizeof(text), "%3d", knots);
  } else {
    std::snprintf(text, sizeof(text), "   ");
  }
}
}  // namespace

void CMcduBasePage::ShowFlapRetractSpeed(int32_t set) {
  if (data_ == nullptr || set < 0 || set > 2) return;
  char text[kMcduTextSize] = {};
  SpeedText(text, data_->FsoSpeeds[set].F);
  SendText(McduLineAt(0, 9, text, MCDU_GREEN, true));
}

void CMcduBasePage::ShowSlatRetractSpeed(int32_t set) {
  if (data_ == nullptr || set < 0 || set > 2) return;
  char text[kMcduTextSize] = {};
  SpeedText(text, data_->FsoSpeeds[set].S);
  SendText(McduLineAt(1, 9, text, MCDU_GREEN, true));
}

void CMcduBasePage::ShowCleanSpeed(int32_t set) {
  if (data_ == nullptr || set < 0 || set > 2) return;
  char text[kMcduTextSize] = {};
  SpeedText(text, data_->FsoSpeeds[set].GreenDot);
  SendText(McduLineAt(2, 9, text, MCDU_GREEN, true));
}

void CMcduBasePage::ShowFixInfoPrompt() {
  if (secondary_) return;
  SendText(McduLineAt(0, 15, "FIX INFO>", MCDU_WHITE, true));
}

void CMcduBasePage::ShowWaypointSpeedAlt(const McduSpeedAltLine& line, const waypoint& record) {
  if (data_ == nullptr) return;
  const int32_t kind = record.AltConstraint;
  uint8_t colour = MCDU_MAGENTA;
  bool large = true;
  if (record.TgtEntered == 0) {
    colour = (secondary_ || record.Slot == 1) ? MCDU_WHITE : MCDU_GREEN;
    large = kind != NO_CSTR;
  }
  if (IsTemporaryWaypoint(record)) colour = MCDU_AMBER;

  const double departure = data_->TransitionAltitude;
  const double arrival = data_->TransitionLevel;
  const double reference = line.ReferenceAltitude;
  char text[kMcduTextSize] = "-----";
  const double estimated = routeManager_ != nullptr ? routeManager_->GetEstimatedAltitude(record.UniqueId) : 0.0;
  if (record.Type == CLB_ACCELL_WAYPOINT) {
    AltitudeText(text, sizeof(text), reference, departure);
  } else if (record.Type == DES_DECCEL_WAYPOINT) {
    AltitudeText(text, sizeof(text), reference, arrival);
  } else if (routeManager_ != nullptr && std::fabs(estimated - reference) < 1.0 && reference > 0.0 &&
             kind == NO_CSTR) {
    std::snprintf(text, sizeof(text), "%s", kDitto);
  } else if (!data_->FLVL.Entered && kind == NO_CSTR) {
    std::snprintf(text, sizeof(text), "-----");
  } else if (record.TgtAlt != 0.0 || estimated != 0.0) {
    // A waypoint with a prediction, at any height: a descent into a
    // sea-level airport targets 0 m or less.
    const CWayPoint* point = routeManager_ != nullptr ? routeManager_->AcquireWayPoint(record.UniqueId) : nullptr;
    if (point == nullptr) {
      std::snprintf(text, sizeof(text), "----");
    } else {
      const double predicted = HasAltitudeConstraint(point->GetAltConstraint()) ? point->GetCstrAlt() : estimated;
      AltitudeText(text, sizeof(text), predicted, record.Phase == POF_CLIMB ? departure : arrival);
    }
  }
  SendText(McduLineAt(line.Row, line.Column, text, colour, large));

  const char* mark = nullptr;
  uint8_t markColour = MCDU_MAGENTA;
  if (record.TgtEntered == 0) {
    if (HasAltitudeConstraint(kind) || kind == CSTR_IGNORE) mark = "*";
    if (kind == CSTR_UNABLE) markColour = MCDU_AMBER;
    if (kind == CSTR_IGNORE) markColour = MCDU_WHITE;
  } else if (kind == ABOVE_ALT) {
    mark = "+";
  } else if (kind == BELOW_ALT) {
    mark = "-";
  }
  if (mark != nullptr) SendText(McduLineAt(line.Row, 18, mark, markColour, true));
}
