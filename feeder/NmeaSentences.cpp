#include "feeder/NmeaSentences.h"

#include "lib/Units.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// printf into a string of whatever length the value needs.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

// The body between "$" and "*", its checksum appended.
std::string Finish(std::string sentence) {
  sentence += NmeaChecksum(sentence);
  sentence += '\n';
  return sentence;
}

}  // namespace

std::string FormatNmeaAngle(double degrees, int degreeDigits) {
  double magnitude = std::fabs(degrees);
  if (!std::isfinite(magnitude) || magnitude > 360.0) magnitude = 0.0;  // never an overflowing field
  int wholeDegrees = static_cast<int>(magnitude);
  const double minutes = (magnitude - wholeDegrees) * 60.0;
  int wholeMinutes = static_cast<int>(minutes);
  long fraction = std::lround((minutes - wholeMinutes) * 10000.0);
  if (fraction >= 10000) {
    fraction -= 10000;
    ++wholeMinutes;
  }
  if (wholeMinutes >= 60) {
    wholeMinutes -= 60;
    ++wholeDegrees;
  }
  return Format("%0*d%02d.%04ld", degreeDigits, wholeDegrees, wholeMinutes, fraction);
}

NmeaFields BuildNmeaFields(const FeederPosition& position, const FeederTime& time) {
  NmeaFields fields;
  fields.time = Format("%02d%02d%02d.%03d", time.utc.tm_hour, time.utc.tm_min, time.utc.tm_sec,
                       time.milliseconds);
  fields.status = "A";
  fields.latitude = FormatNmeaAngle(position.latitude, 2);
  fields.northSouth = position.latitude > 0.0 ? "N" : "S";
  fields.longitude = FormatNmeaAngle(position.longitude, 3);
  fields.eastWest = position.longitude > 0.0 ? "E" : "W";
  fields.speed = Format("%6.2f", position.groundSpeed * units::kKnotsPerMetrePerSecond);
  fields.track = Format("%5.2f", position.track);
  fields.date = Format("%02d%02d%02d", time.utc.tm_mday, time.utc.tm_mon + 1,
                       time.utc.tm_year + 1900 - 2000);
  fields.altitude = Format("%7.2f", position.altitude);
  return fields;
}

std::string NmeaChecksum(std::string_view sentence) {
  const size_t start = sentence.find('$');
  size_t position = start == std::string_view::npos ? 0 : start + 1;
  unsigned char sum = 0;
  for (; position < sentence.size() && sentence[position] != '*'; ++position) {
    sum ^= static_cast<unsigned char>(sentence[position]);
  }
  return Format("%02X", sum);
}

std::string BuildGgaText(const NmeaFields& f) {
  return Finish("$GPGGA," + f.time + "," + f.latitude + "," + f.northSouth + "," + f.longitude +
                "," + f.eastWest + ",1,07,1.4," + f.altitude + ",M,-17.4,M,18.8,0000*");
}

std::string BuildRmcText(const NmeaFields& f) {
  return Finish("$GPRMC," + f.time + "," + f.status + "," + f.latitude + "," + f.northSouth + "," +
                f.longitude + "," + f.eastWest + "," + f.speed + "," + f.track + "," + f.date +
                ",,,A*");
}
