#pragma once
// The NMEA 0183 sentences Vostrel sends: a GGA fix and an RMC record, built
// field by field from the aircraft's position and the UTC time.
#include <ctime>
#include <string>
#include <string_view>

// The position as read from the shared record.
struct FeederPosition {
  double latitude = 0.0;     // degrees, north positive
  double longitude = 0.0;    // degrees, east positive
  double altitude = 0.0;     // m
  double groundSpeed = 0.0;  // m/s
  double track = 0.0;        // degrees
};

// The moment the sentences describe: the broken-down UTC time and the
// milliseconds of the same instant.
struct FeederTime {
  std::tm utc{};
  int milliseconds = 0;
};

// The sentence fields as texts.
struct NmeaFields {
  std::string time;       // hhmmss.sss
  std::string status;     // "A"
  std::string latitude;   // ddmm.mmmm
  std::string northSouth;
  std::string longitude;  // dddmm.mmmm
  std::string eastWest;
  std::string speed;      // knots, "%6.2f"
  std::string track;      // "%5.2f"
  std::string date;       // ddmmyy
  std::string altitude;   // m, "%7.2f"
};

// degrees and minutes with four decimals of a minute, degreeDigits wide
// ("%02d%02d.%04d" for latitudes, three degree digits for longitudes); the
// rounding of the fraction carries into the minutes and the degrees.
std::string FormatNmeaAngle(double degrees, int degreeDigits);

NmeaFields BuildNmeaFields(const FeederPosition& position, const FeederTime& time);

// The checksum of a sentence: the exclusive or of every character after "$"
// up to "*" (or the end), as two upper-case hexadecimal digits.
std::string NmeaChecksum(std::string_view sentence);

// "$GPGGA,...*hh\n" and "$GPRMC,...*hh\n".
std::string BuildGgaText(const NmeaFields& fields);
std::string BuildRmcText(const NmeaFields& fields);
