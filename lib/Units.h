#pragma once
// Every unit conversion constant of the system, each defined once. Inside the
// models values are metres, metres per second, seconds, kilograms and radians
// or degrees; feet, knots, nautical miles and pounds appear only at the edges.
// The constants are the ones the models were tuned with, so they are kept
// exactly as given even where a rounder value exists (a nautical mile here is
// 1851.60413505 m, not 1852 m).
namespace units {

// Length.
inline constexpr double kFeetPerMetre = 3.280839895;
inline constexpr double kMetresPerFoot = 0.3048;
// Airport elevations in feet are converted with the exact inverse of
// kFeetPerMetre, so that an elevation read back shows the number stored.
inline constexpr double kMetresPerFootElevation = 0.3048000000012192;
inline constexpr double kMetresPerNauticalMile = 1851.60413505;
inline constexpr double kNauticalMilesPerMetre = 0.0005400722438832728;  // 1 / kMetresPerNauticalMile
inline constexpr double kFeetPerFlightLevel = 100.0;

// Speed.
inline constexpr double kMetresPerSecondPerKnot = 0.5144456333854638;
inline constexpr double kKnotsPerMetrePerSecond = 1.94384;
inline constexpr double kMetresPerSecondPerFootPerMinute = 0.00508000000002032;

// Angle.
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
// One arc minute of a great circle, the projection's "one nautical mile".
inline constexpr double kRadiansPerArcMinute = 0.0002908882086657216;
inline constexpr double kArcSecondsPerDegree = 3600.0;

// Time.
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr int kSecondsPerDay = 86400;

// Mass.
inline constexpr double kPoundsPerKilogram = 2.204622622;

// Pressure.
inline constexpr double kPascalsPerInchOfMercury = 3386.535810922933;

// Temperature.
inline constexpr double kKelvinAtZeroCelsius = 273.15;

// Gravity as the atmosphere and hold models use it (9.8065, not the standard
// 9.80665 m/s2).
inline constexpr double kGravityModel = 9.8065;

// A value converted for display and then truncated can show one less than was
// entered (140 kt stored in m/s reads back as 139.99999999999997 kt). The
// value is first snapped to the nearest multiple of step when it lies within
// conversion error of it (a relative 1e-9), and only then truncated.
double SnapToRepresentable(double value, double step = 1.0);

// Whole steps of a converted value, truncated toward zero after snapping:
// TruncateForDisplay(140 * kMetresPerSecondPerKnot * kKnotsPerMetrePerSecond)
// is 140, and 139.6 stays 139. Values beyond the int range saturate.
int TruncateForDisplay(double value, double step = 1.0);

}  // namespace units
