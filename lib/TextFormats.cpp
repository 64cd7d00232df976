/*
 * Turns angles and times into fixed-layout text. The angle formatters convert to degrees, check
 * the range, and only then split the value, because the casts to int need a finite number of
 * moderate size. Apart from FormatDegreesMinutes, they split the magnitude and show the sign
 * separately as a letter, '+' or '-'.
 */
#include "lib/TextFormats.h"

#include <cmath>
#include <cstring>

#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {
constexpr double kAngleLimit = 360.0;

bool IsFormattableAngle(double degrees) {
  // Both ends are included, and latitudes are held to the same limit as longitudes.
  return !std::isnan(degrees) && degrees >= -kAngleLimit && degrees <= kAngleLimit;
}

// Whole degrees, minutes and tenths of a minute of |degrees|, all truncated.
struct Ddmm {
  int degrees;
  int minutes;
  int tenths;
};

Ddmm SplitDdmm(double degrees) {
  const double a = std::fabs(degrees);
  const int d = static_cast<int>(a);
  const double minutes = (a - d) * 60.0;
  const int m = static_cast<int>(minutes);
  // 51.125 gives 51, 7 and 5, since 0.125 x 60 is 7.5 minutes.
  return {d, m, static_cast<int>((minutes - m) * 10.0)};
}

char Hemisphere(double degrees, int axis) {
  // Zero counts as north or east. The letter comes from the unsplit value, so a tiny negative
  // latitude still reads S when all its digits are zero.
  if (axis == 0) return degrees >= 0.0 ? 'N' : 'S';
  return degrees >= 0.0 ? 'E' : 'W';
}

// Copies a work text (at most 8 characters) into the caller's 10 bytes, zero padded.
char* CopyOutLatLon(char* buffer, const char* work) { return SafeStrCopy(buffer, work, kLatLonTextSize); }

char* EmptyText(char* buffer) {
  buffer[0] = '\0';
  return buffer;
}

// Degrees, minutes and seconds of |degrees|; seconds rounded or truncated.
struct Dms {
  int degrees;
  int minutes;
  int seconds;
};

Dms SplitDms(double degrees, bool roundSeconds) {
  const double a = std::fabs(degrees);
  const int d = static_cast<int>(a);
  const double minutes = (a - d) * 60.0;
  const int m = static_cast<int>(minutes);
  const double seconds = (minutes - m) * 60.0;
  // Adding a half before the cast rounds correctly only because the seconds are never negative
  // here.
  return {d, m, static_cast<int>(roundSeconds ? seconds + 0.5 : seconds)};
}

char* WriteDms(char* buffer, char letter, const Dms& dms) {
  char work[32];
  SafeSnprintf(work, sizeof work, "%c%03d:%02d:%02d", letter, dms.degrees, dms.minutes, dms.seconds);
  if (letter == '\0') return EmptyText(buffer);  // the zero letter ends the text at once
  // Degrees stop at 360 and seconds at 60, so the text has at most ten characters and this copy
  // cuts nothing.
  SafeStrCopy(buffer, work, kDmsTextSize);
  return buffer;
}

// The caller chooses what an unknown axis shows: '?' keeps the angle readable, while a zero letter
// makes WriteDms return an empty text.
char DmsLetter(double degrees, int axis, char other) {
  if (axis == 0) return degrees >= 0.0 ? 'N' : 'S';
  if (axis == 1) return degrees >= 0.0 ? 'E' : 'W';
  return other;
}
}  // namespace

char* FormatLatLonDdmm(char* buffer, double degrees, int axis) {
  if (!buffer) return nullptr;
  // An unknown axis must be turned away here, because Hemisphere takes every axis but 0 for a
  // longitude.
  if (!IsFormattableAngle(degrees) || (axis != 0 && axis != 1)) return EmptyText(buffer);
  const Ddmm parts = SplitDdmm(degrees);
  char work[32];
  SafeSnprintf(work, sizeof work, axis == 0 ? "%02d%02d.%1d%c" : "%03d%02d.%1d%c", parts.degrees,
               parts.minutes, parts.tenths, Hemisphere(degrees, axis));
  return CopyOutLatLon(buffer, work);
}

char* FormatLatLonWholeDegrees(char* buffer, double degrees, int axis) {
  if (!buffer) return nullptr;
  if (!IsFormattableAngle(degrees) || (axis != 0 && axis != 1)) return EmptyText(buffer);
  char work[32];
  SafeSnprintf(work, sizeof work, axis == 0 ? "%02d%c" : "%03d%c", static_cast<int>(std::fabs(degrees)),
               Hemisphere(degrees, axis));
  return CopyOutLatLon(buffer, work);
}

char* FormatHemisphereFirstDdmm(char* buffer, double degrees, bool isLatitude) {
  if (!buffer) return nullptr;
  if (!IsFormattableAngle(degrees)) return EmptyText(buffer);
  const Ddmm parts = SplitDdmm(degrees);
  char work[20];
  SafeSnprintf(work, sizeof work, isLatitude ? "%c%02d%02d.%1d" : "%c%03d%02d.%1d",
               Hemisphere(degrees, isLatitude ? 0 : 1), parts.degrees, parts.minutes, parts.tenths);
  // SafeSnprintf zeroed the whole work array first, so the bytes copied after the text are zeros.
  std::memcpy(buffer, work, kLatLonTextSize);
  return buffer;
}

char* FormatDegreesDms(char* buffer, double degrees, int axis) {
  if (!buffer) return nullptr;
  if (!IsFormattableAngle(degrees)) return EmptyText(buffer);
  return WriteDms(buffer, DmsLetter(degrees, axis, '?'), SplitDms(degrees, true));
}

char* FormatRadiansDms(char* buffer, double radians, int axis) {
  // The null and range checks are left to FormatDegreesDms, which sees the converted value.
  return FormatDegreesDms(buffer, radians * units::kDegreesPerRadian, axis);
}

char* FormatArcSecondsDms(char* buffer, double arcSeconds, int axis) {
  if (!buffer) return nullptr;
  const double degrees = arcSeconds / units::kArcSecondsPerDegree;
  if (!IsFormattableAngle(degrees)) return EmptyText(buffer);
  return WriteDms(buffer, DmsLetter(degrees, axis, '\0'), SplitDms(degrees, true));
}

char* FormatArcSecondsDmsByKind(char* buffer, double arcSeconds, int kind) {
  // Kinds and axes are numbered the opposite way round, so 0 and 1 are swapped; 2 is an axis
  // DmsLetter does not know.
  const int axis = kind == 0 ? 1 : (kind == 1 ? 0 : 2);
  return FormatArcSecondsDms(buffer, arcSeconds, axis);
}

char* FormatSignedDms(char* buffer, double arcSeconds) {
  if (!buffer) return nullptr;
  const double degrees = arcSeconds / units::kArcSecondsPerDegree;
  if (!IsFormattableAngle(degrees)) return EmptyText(buffer);
  // The sign is taken from the whole angle, so it survives zero degrees: at 3600 to the degree,
  // -1800 arc seconds gives "-000:30:00".
  return WriteDms(buffer, degrees >= 0.0 ? '+' : '-', SplitDms(degrees, false));
}

char* FormatDegreesMinutes(char* buffer, double arcSeconds) {
  if (!buffer) return nullptr;
  const double degrees = arcSeconds / units::kArcSecondsPerDegree;
  if (!IsFormattableAngle(degrees)) return EmptyText(buffer);
  const int d = static_cast<int>(degrees);
  char work[kDegreesMinutesTextSize];
  // The cast truncates toward zero, so both parts carry the sign: -1.5 degrees gives "
  // -1:-30.000".
  SafeSnprintf(work, sizeof work, "%+4d:%05.3f", d, (degrees - d) * 60.0);
  return std::strcpy(buffer, work);
}

char* FormatHoursMinSec(char* buffer, double seconds) {
  if (!buffer) return nullptr;
  // Hours must fit an int; beyond that (or not a number) the text is empty.
  if (!(std::fabs(seconds) < 2147483647.0 * units::kSecondsPerHour)) return EmptyText(buffer);
  // Truncation toward zero leaves the remainder with the sign of the input, so -3661 seconds gives
  // -1 hours, -1 minutes and -1 seconds.
  const int hours = static_cast<int>(seconds / units::kSecondsPerHour);
  const double rest = seconds - hours * units::kSecondsPerHour;
  const int minutes = static_cast<int>(rest / units::kSecondsPerMinute);
  char work[kHoursMinSecTextSize];
  SafeSnprintf(work, sizeof work, "% 5d:% 2d:% 2.5f", hours, minutes, rest - minutes * units::kSecondsPerMinute);
  return std::strcpy(buffer, work);
}

const char* FormatFixedDecimals(double value, int decimals) {
  static char shared[256];
  static constexpr const char* kFormats[] = {"% 10.0f", "% 10.1f", "% 10.2f", "% 10.3f", "% 10.4f"};
  const char* format = decimals >= 0 && decimals <= 4 ? kFormats[decimals] : "% 10.5f";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The format is one of the fixed texts above, each taking one double, which is why the
  // non-literal warning can be switched off around this call. A value too long for the buffer is
  // cut at 255 characters.
  SafeSnprintf(shared, sizeof shared, format, value);
#pragma GCC diagnostic pop
  return shared;
}

char* FormatUtcHhMm(char* buffer, const std::time_t* time) {
  if (!buffer) return nullptr;
  std::tm parts{};
  // gmtime_r fills the local structure rather than the library's shared one, and returns null when
  // the year does not fit.
  if (time && gmtime_r(time, &parts)) {
    SafeSnprintf(buffer, kUtcHhMmTextSize, "%02d:%02d", parts.tm_hour, parts.tm_min);
  } else {
    SafeStrCopy(buffer, "xx:xx", kUtcHhMmTextSize);
  }
  return buffer;
}
