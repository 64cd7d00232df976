/*
 * Moves a longitude and latitude over an ellipsoid by dead reckoning. The constructors or
 * SelectEllipsoid and SetRadii fix the shape, SetPosition gives the start, and each UpdatePosition
 * turns ground speeds into angle steps using the radii at the latitude before the move.
 * MoveLongitude and MoveLatitude then apply the steps and keep the hemisphere codes in line with
 * the coordinates, with CrossPole switching to the opposite meridian. The result is left in
 * output_, which the next update overwrites.
 */
#include "lib/CGeogPos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"

namespace {
constexpr const char* kClassIdent = "%Z% GeogPos OV2125:01 CGeogPos $Revision: 1.5 $ ";
constexpr const char* kUpdateIdent = "%Z% GeogPos OV2125:02 PositionUpdate $Revision: 1.3 $ ";
constexpr const char* kOutputIdent = "%Z% GeogPos OV2125:03 GeogOutput $Revision: 1.2 $ ";
constexpr const char* kEllipsoidIdent = "%Z% GeogPos OV2125:04 Ellipsoid $Revision: 1.2 $ ";


constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 0.0033528106647474805;  // 1 / 298.257223563
constexpr double kWgs84B = 6356752.314245179;
constexpr double kWgs84E2 = 0.00669437999014133;
constexpr double kSphereRadius = 1000000.0;
constexpr double kFallbackRadius = 1000.0;

// Registered on every construction, not once per process.
void ReportRevision() {
  bool registered = false;
  ConfigControlRegisterModule(registered, "Geog Class ",
                              {kClassIdent, kUpdateIdent, kOutputIdent, kEllipsoidIdent});
}
}  // namespace

CGeogPos::CGeogPos(int32_t ellipsoidType) {
  ReportRevision();
  // An unknown type leaves the radii unset, so a sphere of 1000 m takes their place.
  if (!SelectEllipsoid(ellipsoidType)) SetRadii(kFallbackRadius, kFallbackRadius);
  Construct();
}

CGeogPos::CGeogPos(double semiMajorAxis, double semiMinorAxis) {
  ReportRevision();
  SetRadii(semiMajorAxis, semiMinorAxis);
  Construct();
}

CGeogPos::~CGeogPos() = default;

void CGeogPos::Construct() {
  longitude_ = 0.0;
  latitude_ = 0.0;
  longitudeCode_ = kEast;
  latitudeCode_ = kNorth;
  northSign_ = 1.0;
}

// Sets all four shape values together, because the radius formulas combine a_ with e2_. An unknown
// type changes nothing, so an ellipsoid chosen earlier stays in force.
bool CGeogPos::SelectEllipsoid(int32_t type) {
  switch (type) {
    case kWgs84:
      a_ = kWgs84A;
      f_ = kWgs84F;
      b_ = kWgs84B;
      e2_ = kWgs84E2;
      return true;
    case kSphere:
      a_ = kSphereRadius;
      b_ = kSphereRadius;
      f_ = 0.0;
      e2_ = 0.0;
      return true;
    default:
      return false;
  }
}

bool CGeogPos::SetRadii(double semiMajorAxis, double semiMinorAxis) {
  // Written as a negated comparison so that NaN is refused along with a zero radius; the former
  // shape is then kept.
  if (!(semiMajorAxis * semiMinorAxis > 0.0)) return false;
  const double ratio = semiMinorAxis / semiMajorAxis;
  f_ = 1.0 - ratio;
  e2_ = 1.0 - ratio * ratio;
  a_ = semiMajorAxis;
  b_ = semiMinorAxis;
  return true;
}

void CGeogPos::SetPosition(double longitude, double latitude) {
  longitude_ = Limit(-180.0, longitude, 180.0);
  latitude_ = Limit(-90.0, latitude, 90.0);
  // Zero counts as west here and as south below, although a new object starts at 0, 0 as east and
  // north. The first step to the other side corrects the code.
  longitudeCode_ = longitude_ <= 0.0 ? kWest : kEast;
  latitudeCode_ = latitude_ <= 0.0 ? kSouth : kNorth;
  northSign_ = 1.0;
}

// The returned pointer refers to output_, so its contents change with the next successful call.
// With outputForm 1 the degree, minute and second parts keep whatever an earlier call wrote.
const GeogPosOutput* CGeogPos::UpdatePosition(const PositionUpdate& update) {
  const double phi = latitude_ * units::kRadiansPerDegree;
  const double sinPhi = std::sin(phi);
  sinSquaredLatitude_ = sinPhi * sinPhi;
  oneMinusE2SinSquared_ = 1.0 - e2_ * sinSquaredLatitude_;
  if (!(oneMinusE2SinSquared_ > 0.0)) return nullptr;

  const double w = oneMinusE2SinSquared_;
  const double meridian = a_ * (1.0 - e2_) / std::pow(w, 1.5);
  const double primeVertical = a_ / std::sqrt(w);
  const double h = update.altitude;
  const double rm = h + meridian;
  // Distance from the polar axis, which turns east speed into a longitude rate. At the equator and
  // zero altitude it is a_, so 100 m/s for 1 s on WGS84 moves about 0.0009 degrees.
  const double rp = h * std::cos(phi) + primeVertical * std::cos(phi);
  meridianRadius_ = meridian;
  primeVerticalRadius_ = primeVertical;
  meridianPlusAltitude_ = rm;
  parallelRadius_ = rp;
  // The radius members are already updated at this point, but the position is not.
  if (!(rm * rp > 0.0)) return nullptr;

  // Longitude goes first because CrossPole, reached through MoveLatitude, picks its direction from
  // the longitude code, which must match the moved longitude.
  MoveLongitude(update.eastSpeed / rp * update.timeStep * units::kDegreesPerRadian);
  MoveLatitude(update.northSpeed / rm * update.timeStep * units::kDegreesPerRadian * northSign_);

  if (update.outputForm != 1) {
    FormatDegMinSec(output_.longitudeDms, longitude_, kLongitudeKind);
    FormatDegMinSec(output_.latitudeDms, latitude_, kLatitudeKind);
  }
  output_.longitude = longitude_;
  output_.latitude = latitude_;
  output_.altitude = h;
  return &output_;
}

void CGeogPos::MoveLongitude(double delta) {
  longitude_ += delta;
  if (longitudeCode_ == kEast) {
    if (longitude_ > 180.0) {
      // For example, 179.9 plus 0.3 gives 180.2, which becomes -179.8 west.
      longitude_ -= 360.0;
      longitudeCode_ = kWest;
    }
    if (longitude_ < 0.0) longitudeCode_ = kWest;
  } else {
    if (longitude_ < -180.0) {
      longitude_ += 360.0;
      longitudeCode_ = kEast;
    }
    if (longitude_ > 0.0) longitudeCode_ = kEast;
  }
  // Right beside a pole the parallel is so short that one step can span
  // several turns; bring the longitude back onto the globe.
  if (std::isfinite(longitude_) && (longitude_ > 180.0 || longitude_ < -180.0)) {
    // The single turn taken off above may not be enough: 800 east becomes 440 there and 80 here,
    // so the code is worked out afresh from the sign.
    longitude_ = std::remainder(longitude_, 360.0);
    longitudeCode_ = longitude_ <= 0.0 ? kWest : kEast;
  }
}

// Past a pole the track runs down the opposite meridian, so 10 east becomes -170 west. Reversing
// northSign_ makes a positive north speed lower the latitude on later updates, until another
// crossing or SetPosition.
void CGeogPos::CrossPole() {
  northSign_ = -northSign_;
  if (longitudeCode_ == kEast) {
    longitude_ -= 180.0;
    longitudeCode_ = kWest;
  } else {
    longitude_ += 180.0;
    longitudeCode_ = kEast;
  }
}

void CGeogPos::MoveLatitude(double delta) {
  latitude_ += delta;
  if (latitudeCode_ == kNorth) {
    if (latitude_ > 90.0) {
      // Reflects the overshoot back from the pole: 89.9 plus 0.3 gives 90.2, which becomes 89.8 on
      // the other meridian.
      latitude_ = 180.0 - latitude_;
      CrossPole();
    }
    if (latitude_ < 0.0) latitudeCode_ = kSouth;
  } else {
    if (latitude_ < -90.0) {
      latitude_ = -180.0 - latitude_;
      CrossPole();
    }
    if (latitude_ > 0.0) latitudeCode_ = kNorth;
  }
}

double CGeogPos::MeridianRadiusHere() {
  const double sinPhi = std::sin(latitude_ * units::kRadiansPerDegree);
  const double w = 1.0 - e2_ * sinPhi * sinPhi;
  return a_ * (1.0 - e2_) / std::pow(w, 1.5);
}

double CGeogPos::MetresPerDegreeLatitude() {
  // Uses the current latitude, not the radii kept from the last update. At the WGS84 equator the
  // result is about 110574 m.
  meridianCircumference_ = 2.0 * std::numbers::pi * MeridianRadiusHere();
  return meridianCircumference_ / 360.0;
}

double CGeogPos::MetresPerDegreeLongitude() {
  parallelCircumference_ =
      2.0 * std::numbers::pi * MeridianRadiusHere() * std::cos(latitude_ * units::kRadiansPerDegree);
  return parallelCircumference_ / 360.0;
}

void CGeogPos::FormatDegMinSec(DmsAngle& part, double angle, int32_t kind) {
  char letter = '\0';
  if (kind == kLongitudeKind) letter = angle >= 0.0 ? 'E' : 'W';
  if (kind == kLatitudeKind) letter = angle >= 0.0 ? 'N' : 'S';
  // Split in whole thousandths of a second of arc, the text's resolution, so
  // that 10.1 degrees reads 10:06:00.000 and never 10:05:60.000.
  const double magnitude = std::isfinite(angle) ? std::min(std::fabs(angle), 1.0e6) : 0.0;
  // The cap of a million degrees keeps this product and the int32_t degrees in range, and a
  // non-finite angle is shown as zero. For 12.5125 degrees the count is 45045000, which splits
  // into 12, 30 and 45.000.
  const long long thousandths = std::llround(magnitude * 3600.0 * 1000.0);
  part.degrees = static_cast<int32_t>(thousandths / 3'600'000);
  part.minutes = static_cast<int32_t>(thousandths / 60'000 % 60);
  part.seconds = static_cast<double>(thousandths % 60'000) / 1000.0;
  part.text.fill('\0');
  // The parts come from the magnitude, so the sign survives only in the letter. Even at the cap
  // the text takes 20 characters and fits the array.
  std::snprintf(part.text.data(), part.text.size(), "%c % 3d:%02d:%02.3f", letter, part.degrees,
                part.minutes, part.seconds);
}

double CGeogPos::ReduceLongitude(double longitude) {
  // The step limit also ends the loop for an infinite input, which subtraction never reduces.
  for (steps_ = 0; steps_ < 11 && longitude > 180.0; ++steps_) longitude -= 180.0;
  for (steps_ = 0; steps_ < 11 && longitude < -180.0; ++steps_) longitude += 180.0;
  return longitude;
}

double CGeogPos::ReduceLatitude(double latitude) {
  for (steps_ = 0; steps_ < 11 && latitude > 90.0; ++steps_) latitude -= 90.0;
  for (steps_ = 0; steps_ < 11 && latitude < -90.0; ++steps_) latitude += 90.0;
  return latitude;
}
