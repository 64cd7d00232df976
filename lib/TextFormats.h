#pragma once
// Fixed text forms of latitudes, longitudes, angles and times as the MCDU
// pages, the route pages and the main window show them. Each writes into the
// caller's buffer and returns it. Every part is truncated, never rounded,
// except the seconds of the rounded DMS forms. An angle outside -360..360 (or
// not a number) gives an empty text.
#include <ctime>

// Room the caller's buffer must have for each form.
inline constexpr int kLatLonTextSize = 10;    // always receives exactly 10 bytes
inline constexpr int kDmsTextSize = 11;       // "N051:30:30"
inline constexpr int kDegreesMinutesTextSize = 16;  // at most 12 characters are written
inline constexpr int kHoursMinSecTextSize = 32;     // at most 26 characters are written
inline constexpr int kUtcHhMmTextSize = 6;    // "01:02"

// axis 0 latitude ("%02d%02d.%1d%c", N/S), 1 longitude ("%03d%02d.%1d%c", E/W);
// any other axis gives an empty text.
char* FormatLatLonDdmm(char* buffer, double degrees, int axis);
char* FormatLatLonWholeDegrees(char* buffer, double degrees, int axis);  // "%02d%c" / "%03d%c"
// The hemisphere letter first: "%c%02d%02d.%1d" or "%c%03d%02d.%1d".
char* FormatHemisphereFirstDdmm(char* buffer, double degrees, bool isLatitude);

// "%c%03d:%02d:%02d" with rounded seconds and no carry (59.5 s shows as 60).
// axis 0 N/S, 1 E/W; any other axis '?'.
char* FormatDegreesDms(char* buffer, double degrees, int axis);
char* FormatRadiansDms(char* buffer, double radians, int axis);
// As above from arc seconds; any other axis puts a zero byte in the letter's
// place, so the text reads as empty.
char* FormatArcSecondsDms(char* buffer, double arcSeconds, int axis);
// kind 0 longitude (E/W), 1 latitude (N/S), other no letter.
char* FormatArcSecondsDmsByKind(char* buffer, double arcSeconds, int kind);
// '+' at or above 0, '-' below; seconds truncated.
char* FormatSignedDms(char* buffer, double arcSeconds);
// Signed whole degrees and signed decimal minutes, "%+4d:%05.3f".
char* FormatDegreesMinutes(char* buffer, double arcSeconds);
// Signed hours, minutes and seconds with decimals, "% 5d:% 2d:% 2.5f".
char* FormatHoursMinSec(char* buffer, double seconds);
// "% 10.Nf" for 0..4 decimals, else "% 10.5f", in a shared 256-byte buffer
// that the next call overwrites.
const char* FormatFixedDecimals(double value, int decimals);
// UTC "%02d:%02d" of a calendar time, "xx:xx" when it cannot be broken down.
char* FormatUtcHhMm(char* buffer, const std::time_t* time);
