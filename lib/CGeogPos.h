#pragma once
// A position on a reference ellipsoid moved by dead reckoning: north and east
// ground speeds, altitude and time step advance it with the radii of
// curvature at the current latitude, carrying it over the poles and the
// 180-degree meridian. Results come back in decimal degrees and, on request,
// in degrees, minutes and seconds with their texts.
#include <array>
#include <cstddef>
#include <cstdint>

struct DmsAngle {
  int32_t degrees = 0;
  int32_t minutes = 0;
  double seconds = 0.0;
  std::array<char, 24> text{};
};
static_assert(sizeof(DmsAngle) == 40);

// The 104-byte position block the callers read through UpdatePosition.
struct GeogPosOutput {
  DmsAngle longitudeDms;
  double longitude = 0.0;
  DmsAngle latitudeDms;
  double latitude = 0.0;
  double altitude = 0.0;
};
static_assert(sizeof(GeogPosOutput) == 104);
static_assert(offsetof(GeogPosOutput, longitude) == 40);
static_assert(offsetof(GeogPosOutput, latitude) == 88);
static_assert(offsetof(GeogPosOutput, altitude) == 96);

struct PositionUpdate {
  double altitude = 0.0;    // m
  double northSpeed = 0.0;  // m/s
  double eastSpeed = 0.0;   // m/s
  double timeStep = 0.0;    // s
  int32_t outputForm = 1;   // 1 decimal degrees only; other values also fill the DMS parts
};

class CGeogPos {
 public:
  enum Ellipsoid : int32_t { kWgs84 = 0, kSphere = 3 };
  enum HemisphereCode : int32_t { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3 };
  enum DmsKind : int32_t { kLongitudeKind = 1, kLatitudeKind = 2 };

  explicit CGeogPos(int32_t ellipsoidType);
  CGeogPos(double semiMajorAxis, double semiMinorAxis);
  ~CGeogPos();

  bool SelectEllipsoid(int32_t type);
  bool SetRadii(double semiMajorAxis, double semiMinorAxis);
  void SetPosition(double longitude, double latitude);

  // Null when the radii cannot be formed; the position is then not moved.
  const GeogPosOutput* UpdatePosition(const PositionUpdate& update);

  double MetresPerDegreeLatitude();
  double MetresPerDegreeLongitude();

  static void FormatDegMinSec(DmsAngle& part, double angle, int32_t kind);

  // Bring a longitude into -180..180 or a latitude into -90..90 in steps of
  // 180 or 90 (at most 11 steps each).
  double ReduceLongitude(double longitude);
  double ReduceLatitude(double latitude);

  double GetLongitude() const { return longitude_; }
  double GetLatitude() const { return latitude_; }
  int32_t GetLatitudeCode() const { return latitudeCode_; }
  int32_t GetLongitudeCode() const { return longitudeCode_; }
  double GetNorthSign() const { return northSign_; }
  double GetSemiMajorAxis() const { return a_; }
  double GetSemiMinorAxis() const { return b_; }
  double GetFlattening() const { return f_; }
  double GetEccentricitySquared() const { return e2_; }
  // Radii of the last UpdatePosition.
  double GetPrimeVerticalRadius() const { return primeVerticalRadius_; }
  double GetMeridianRadius() const { return meridianRadius_; }
  double GetParallelRadius() const { return parallelRadius_; }
  double GetMeridianRadiusPlusAltitude() const { return meridianPlusAltitude_; }
  const GeogPosOutput& GetOutput() const { return output_; }

 private:
  void Construct();
  double MeridianRadiusHere();
  void MoveLongitude(double delta);
  void MoveLatitude(double delta);
  void CrossPole();

  GeogPosOutput output_;
  double primeVerticalRadius_ = 0.0;
  double meridianRadius_ = 0.0;
  double parallelRadius_ = 0.0;
  double meridianPlusAltitude_ = 0.0;
  double longitude_ = 0.0;
  double latitude_ = 0.0;
  int32_t latitudeCode_ = kNorth;
  int32_t longitudeCode_ = kEast;
  double northSign_ = 1.0;
  int32_t steps_ = 0;
  double e2_ = 0.0;
  double f_ = 0.0;
  double a_ = 0.0;
  double b_ = 0.0;
  double sinSquaredLatitude_ = 0.0;
  double oneMinusE2SinSquared_ = 1.0;
  double meridianCircumference_ = 0.0;
  double parallelCircumference_ = 0.0;
};
