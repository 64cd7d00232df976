#include "app/PelmoraStatusLines.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "lib/CAtmosphere.h"

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFormats.h"
#include "lib/Units.h"

namespace {

constexpr int kLineLength = 25;  // the item keeps at most 24 columns
constexpr double kLineWidth = 80.0;  // percent of the 800-unit design square
constexpr double kLineX = 2.0;
constexpr double kFirstLineY = 2.0;
constexpr double kLineStep = 4.0;
constexpr double kLineScale = 0.45;

constexpr int kGreen = 4;
constexpr int kAmber = 2;
constexpr int kMagenta = 6;
constexpr int kDrawnBlack = 7;

constexpr int kVerticalSpeedLimit = 9999;  // ft/min: four digits and the sign
constexpr int kSpeedTextSize = 10;         // at most 9 characters
constexpr uint16_t kLowestMachShown = 100;

// The aircraft's air data in the record, as the real-time atmosphere writes it.
constexpr std::size_t kAirspeedIndex = offsetof(AtmosphereData, calibratedAirspeed) / sizeof(double);
constexpr std::size_t kMachIndex = offsetof(AtmosphereData, mach) / sizeof(double);

// The record's speeds and angles as whole display units, truncated; a value
// beyond the int range saturates and a NaN shows 0.
int Whole(double value) { return units::TruncateForDisplay(value); }

struct RouteText {
  const char* text;
  int colour;
};

RouteText RouteTextOf(StatusRouteSituation route) {
  switch (route) {
    case StatusRouteSituation::kHoldExitArmed: return {"HOLD EXIT ARMED", kAmber};
    case StatusRouteSituation::kInHold: return {"IN HOLDING PATERN", kMagenta};
    case StatusRouteSituation::kDiscontinuity: return {"ROUTE DISC EXISTS", kAmber};
    case StatusRouteSituation::kClear: break;
  }
  return {"_________________", kDrawnBlack};
}

}  // namespace

void PelmoraStatusLines::SetUp(platform::DeviceContext* dc, int originX, int originY) {
  // At the dialog's full scale the ECAM font is twice the lines' pitch.
  display_.SetDC(dc);
  display_.SetScale(kLineScale);
  for (int i = 0; i < kLines; ++i) {
    CDisplayEcamLine& item = items_[static_cast<std::size_t>(i)];
    item.SetLength(kLineLength);
    DisplayItemPlacementData placement;
    placement.width = kLineWidth;
    placement.height = 0.0;
    placement.xOffset = kLineX;
    placement.yOffset = kLineStep * i + kFirstLineY;
    placement.scale = kLineScale;
    placement.originX = originX;
    placement.originY = originY;
    placement.display = &display_;
    item.SetPlacement(&placement);
  }
}

const char* PelmoraStatusLines::PhaseText(int32_t phase) {
  static constexpr const char* kNames[] = {"-N/A-",   "PREFLIGHT", "TAKEOFF", "CLIMB", "CRUISE",
                                           "DESCENT", "APPROACH",  "G/A",     "DONE"};
  return phase >= 0 && phase < static_cast<int32_t>(std::size(kNames)) ? kNames[phase] : "----";
}

char* PelmoraStatusLines::FormatTime(char* buffer, std::size_t size, int32_t utcSeconds) {
  const std::time_t when = utcSeconds;
  std::tm utc{};
  if (gmtime_r(&when, &utc) == nullptr) utc = std::tm{};
  std::snprintf(buffer, size, "TIME:%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buffer;
}

char* PelmoraStatusLines::FormatTargetSpeed(char* buffer, std::size_t size, uint16_t speed, uint16_t machTimes1000) {
  if (speed != 0) {
    std::snprintf(buffer, size, "%03d", Whole(speed * units::kKnotsPerMetrePerSecond));
  } else if (machTimes1000 > kLowestMachShown) {
    std::snprintf(buffer, size, "0.%3d", machTimes1000);
  } else if (size > 0) {
    buffer[0] = '\0';
  }
  return buffer;
}

void PelmoraStatusLines::Format(const OV_P_0001_02_genericSim& r, StatusRouteSituation route) {
  auto text = [this](int i) { return lines_[static_cast<std::size_t>(i)].text; };
  for (EcamLineData& line : lines_) {
    line.attributes = 0;
    line.colourCode = kGreen;
  }
  const int verticalSpeed = std::clamp(Whole(r.VerticalSpeed * units::kFeetPerMetre * units::kSecondsPerMinute),
                                       -kVerticalSpeedLimit, kVerticalSpeedLimit);
  std::snprintf(text(0), kTextSize, "ALT :%5d %+4d", Whole(r.AircraftAltitude * units::kFeetPerMetre), verticalSpeed);

  const double airspeed = r.AircraftAirData[kAirspeedIndex];
  std::snprintf(text(1), kTextSize, "IAS :% 3d/%4.2f", Whole(airspeed * units::kKnotsPerMetrePerSecond),
                r.AircraftAirData[kMachIndex]);
  std::snprintf(text(2), kTextSize, "HDG :% 3d", Whole(r.AircraftTrack));

  char dms[kDmsTextSize + 1] = {};
  std::snprintf(text(3), kTextSize, "LAT :%s", FormatDegreesDms(dms, r.AircraftPosition.Latitude, 0));
  std::snprintf(text(4), kTextSize, "LNG :%s", FormatDegreesDms(dms, r.AircraftPosition.Longitude, 1));
  FormatTime(text(5), kTextSize, r.SimulatedUtc);
  std::snprintf(text(kPhaseLine), kTextSize, "POF :%s", PhaseText(static_cast<int32_t>(r.DisplayPhaseOfFlight)));

  char speed[kSpeedTextSize] = {};
  std::snprintf(text(7), kTextSize, "TGT :%d/%s", r.CandidateAltitude1 * 100,
                FormatTargetSpeed(speed, sizeof speed, r.ManagedSpeed, r.ManagedMach));

  const RouteText routeText = RouteTextOf(route);
  std::snprintf(text(kRouteLine), kTextSize, "%s", routeText.text);
  lines_[kRouteLine].colourCode = routeText.colour;
}

void PelmoraStatusLines::Draw(const OV_P_0001_02_genericSim& record, StatusRouteSituation route) {
  Format(record, route);
  for (int i = 0; i < kLines; ++i) {
    items_[static_cast<std::size_t>(i)].DrawEcamLine(&lines_[static_cast<std::size_t>(i)]);
  }
}
