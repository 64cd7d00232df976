// Entry parsers for places and directions: slash tests and splitting, the
// waypoint entry kind, latitudes and longitudes, place/bearing/distance and
// place/distance, pilot PBD waypoints, radials and lateral offsets.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduEntrySplit.h"
#include "navdb/WayPointRecord.h"

using mcdu_entry::SlashPieces;
using mcdu_entry::SplitPieces;

namespace {
// The limit sits just below 90 so that a pole is no valid entry: 9000.0N gives 90 whole degrees
// and is refused, while 8959.9N gives 89.9983 and passes.
constexpr double kMaxLatitude = 89.999;
// Longitudes run to 180 degrees: a longitude beyond it names no place.
constexpr double kMaxLongitude = 180.0;
constexpr double kMaxMinutes = 59.999;

// Copies at most count characters, cut to fit size, and terminates the result whenever it writes.
// A null destination or a size below 1 is skipped, so a caller can pass null for a part it does
// not want; source must not be null.
void CopyAtMost(char* destination, int32_t size, const char* source, size_t count) {
  if (destination == nullptr || size < 1) return;
  size_t n = strnlen(source, count);
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

// Standard integer conversion (leading blanks and sign, then digits; 0 when
// none), held to the 32-bit range.
int32_t LeadingInteger(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

bool DigitsAndPoint(const char* text) {
  for (size_t i = 0; text[i] != '\0'; ++i) {
    if ((text[i] < '0' || text[i] > '9') && text[i] != '.') return false;
  }
  return true;
}
}  // namespace

bool CMcduBasePage::IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

bool CMcduBasePage::ContainsSlash(const char* text) { return text != nullptr && std::strchr(text, '/') != nullptr; }

bool CMcduBasePage::ContainsDash(const char* text) { return text != nullptr && std::strchr(text, '-') != nullptr; }

// Returns how many sides the slash gave: 0 with the whole text in left, 1 when a slash is first or
// last, 2 for text on both sides. A missing side leaves its buffer untouched, so callers should
// clear both beforehand. ABC/120/30 splits at the first slash into ABC and 120/30.
int32_t CMcduBasePage::SplitAtSlash(const char* text, char* left, int32_t leftSize, char* right, int32_t rightSize) {
  if (IsEmpty(text)) return 0;
  char entry[kMcduTextSize] = {};
  CopyAtMost(entry, sizeof(entry), text, kMcduColumns);
  const size_t length = std::strlen(entry);
  const char* slash = std::strchr(entry, '/');
  if (slash == nullptr) {
    CopyAtMost(left, leftSize, entry, length);
    return 0;
  }
  if (slash == entry) {
    CopyAtMost(right, rightSize, entry + 1, length);
    return 1;
  }
  if (entry[length - 1] == '/') {
    CopyAtMost(left, leftSize, entry, length - 1);
    return 1;
  }
  CopyAtMost(left, leftSize, entry, static_cast<size_t>(slash - entry));
  CopyAtMost(right, rightSize, slash + 1, length);
  return 2;
}

// The codes are 0 for latitude/longitude, 1 for place/bearing/distance, 2 for text without a
// slash, 3 for two place/bearing pairs, 4 for place/distance, and 5 for empty or refused text.
// Only the shape is judged here; ranges are left to the parsers.
int32_t CMcduBasePage::GetEntryType(const char* text) {
  if (IsEmpty(text)) return 5;
  if (!ContainsSlash(text)) return 2;
  const SlashPieces pieces = SplitPieces(text);
  if (pieces.Count == 2 && !pieces.More) {
    // A hemisphere letter in the second piece tells a longitude from a distance: N5130.5/W00030.0
    // gives 0 and ABC/25 gives 4.
    return std::strpbrk(pieces.Piece[1].data(), "NSEW") != nullptr ? 0 : 4;
  }
  // ABC/120-DEF/200 has only two slashes, so it also splits into three pieces; the dash in the
  // middle one, 120-DEF, marks it.
  if (pieces.Count == 3 && !pieces.More) return ContainsDash(pieces.Piece[1].data()) ? 3 : 1;
  SetUserMessage("Expected P/D/B or P/D or L/L or P/B-P/B or Name");
  log_.Printf("CMcduBasePage::GetEntryType  Error >%.24s<", text);
  SetColorMessage("FORMAT ERROR", 0);
  return 5;
}

bool CMcduBasePage::GetLatLon(double* latitude, double* longitude, const char* text) {
  if (latitude == nullptr || longitude == nullptr) return false;
  const SlashPieces pieces = SplitPieces(text);
  if (pieces.Count != 2 || pieces.More) return false;
  double lat = 0.0;
  double lon = 0.0;
  // Both halves go to locals first, so a bad longitude does not leave a new latitude beside an old
  // longitude.
  if (!GetLatitude(&lat, pieces.Piece[0].data()) || !GetLongitude(&lon, pieces.Piece[1].data())) return false;
  *latitude = lat;
  *longitude = lon;
  return true;
}

namespace {
// What differs between latitude and longitude for the shared reader: the letters that set the
// sign, the most whole-degree digits copied, the largest angle accepted and the help text.
struct Hemispheres {
  char Positive;
  char Negative;
  size_t DegreeDigits;
  double Limit;
  const char* Help;
};

// Degrees and minutes with the hemisphere letter first or last; nullopt-like
// false on any refusal.
bool ReadDegreesMinutes(const char* text, const Hemispheres& form, double* degrees) {
  char entry[10] = {};
  const size_t length = strnlen(text, 9);
  std::memcpy(entry, text, length);
  double sign = 0.0;
  char* digits = entry;
  if (length > 0 && (entry[0] == form.Positive || entry[0] == form.Negative)) {
    sign = entry[0] == form.Positive ? 1.0 : -1.0;
    digits = entry + 1;
  } else if (length > 0 && (entry[length - 1] == form.Positive || entry[length - 1] == form.Negative)) {
    sign = entry[length - 1] == form.Positive ? 1.0 : -1.0;
    entry[length - 1] = '\0';
  }
  const size_t count = std::strlen(digits);
  // The number must be digits and a point: "NAB30.5" is no position.
  if (sign == 0.0 || count < 4 || !DigitsAndPoint(digits)) return false;
  // The last four characters are the minutes and what stands before them the degrees. N5130.5
  // leaves 5130.5, then 30.5 minutes and 51 degrees, so 51.5083. The decimal is needed for this:
  // N5130 would read as 5130 minutes and is refused.
  const double minutes = std::strtod(digits + count - 4, nullptr);
  char whole[4] = {};
  std::memcpy(whole, digits, std::min(count - 4, form.DegreeDigits));
  const double value = std::strtod(whole, nullptr);
  if (minutes > kMaxMinutes || value > form.Limit) return false;
  const double result = minutes / 60.0 + value;
  // The sum needs its own test: E18030.0 passes with 180 whole degrees but comes to 180.5.
  if (result > form.Limit) return false;
  *degrees = result * sign;
  return true;
}
}  // namespace

bool CMcduBasePage::GetLatitude(double* degrees, const char* text) { return GetHemisphereEntry(degrees, text, true); }

bool CMcduBasePage::GetLongitude(double* degrees, const char* text) {
  return GetHemisphereEntry(degrees, text, false);
}

// Both public readers come here. On refusal degrees keeps its value; a null pointer is refused
// without a message.
bool CMcduBasePage::GetHemisphereEntry(double* degrees, const char* text, bool latitude) {
  static const Hemispheres kLatitude{'N', 'S', 2, kMaxLatitude, "Expected BDDMM.M or DDMM.MB"};
  static const Hemispheres kLongitude{'E', 'W', 3, kMaxLongitude, "Expected BDDDMM.M or DDDMM.MB"};
  const Hemispheres& form = latitude ? kLatitude : kLongitude;
  if (degrees == nullptr || text == nullptr) return false;
  if (ReadDegreesMinutes(text, form, degrees)) return true;
  SetUserMessage(form.Help);
  log_.Printf("CMcduBasePage::GetLatLong  Error >%.9s<", text);
  SetColorMessage("FORMAT ERROR", 0);
  return false;
}

// Fills place, bearing and distance only when the whole entry is accepted. Kind is not set here,
// and CreatePbdWaypointAtPlace passes it on, so the caller has to supply it.
bool CMcduBasePage::GetPbd(PbdEntry& entry, const char* text) {
  if (text == nullptr) return false;
  const SlashPieces pieces = SplitPieces(text);
  const char* help = nullptr;
  int32_t bearing = 0;
  int32_t distance = 0;
  if (pieces.Count != 3 || pieces.More) {
    help = "Expected Place / Bearing / Distance";
  } else {
    bearing = LeadingInteger(pieces.Piece[1].data());
    distance = LeadingInteger(pieces.Piece[2].data());
    if (bearing < 0 || bearing > 359) {
      help = "Expected Place / Bearing / Distance, where Bearing is 0 to 359";
    } else if (distance < 0 || distance > 999) {
      help = "Expected Place / Bearing / Distance, where Distance is 0 to 999";
    }
  }
  if (help != nullptr) {
    SetUserMessage(help);
    log_.Printf("CMcduBasePage::GetPbd  Error >%.24s<", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  CopyAtMost(entry.Place, sizeof(entry.Place), pieces.Piece[0].data(), 9);
  entry.Bearing = bearing;
  // Typed nautical miles are kept as metres: 25 becomes 46300.
  entry.Distance = distance * units::kMetresPerNauticalMile;
  return true;
}

// Unlike GetPbd this takes a negative distance and keeps its sign in the metres: ABC/-10 is stored
// as -18520. The bearing is set to 0, so no older value remains in the entry.
bool CMcduBasePage::GetPd(PbdEntry& entry, const char* text) {
  if (text == nullptr) return false;
  const SlashPieces pieces = SplitPieces(text);
  const char* help = nullptr;
  int32_t distance = 0;
  if (pieces.Count != 2 || pieces.More) {
    help = "Expected Place  / Distance";
  } else {
    distance = LeadingInteger(pieces.Piece[1].data());
    if (distance < -999 || distance > 999) help = "Expected Place /  Distance, where Distance is -999 to 999";
  }
  if (help != nullptr) {
    SetUserMessage(help);
    log_.Printf("CMcduBasePage::GetPd  Error >%.24s<", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  CopyAtMost(entry.Place, sizeof(entry.Place), pieces.Piece[0].data(), 9);
  entry.Bearing = 0.0;
  entry.Distance = distance * units::kMetresPerNauticalMile;
  return true;
}

// Airports are searched before the route manager's waypoints, so an ident known to both gives the
// airport's position. Without a route manager only airports can be found. The outputs are written
// only on success.
bool CMcduBasePage::FindPlace(const char* place, double* latitude, double* longitude) {
  if (IsEmpty(place)) return false;
  char ident[10] = {};
  CopyAtMost(ident, sizeof(ident), place, 9);
  AirportRecord airport{};
  if (airports_.GetAirportByIcao(ident, &airport)) {
    *latitude = airport.latitude;
    *longitude = airport.longitude;
    return true;
  }
  if (routeManager_ == nullptr) return false;
  const int32_t id = routeManager_->GetWayPointIdByName(ident);
  waypoint record{};
  if (id < 0 || !routeManager_->AcquireWayPoint(&record, id)) return false;
  *latitude = record.Latitude;
  *longitude = record.Longitude;
  return true;
}

bool CMcduBasePage::CreatePbdWaypointAtPlace(int32_t kind, int32_t slot, const char* place, const PbdEntry& entry) {
  PbdRecord record{};
  // The place is resolved before a number is allocated, so an unknown place uses none up.
  if (!FindPlace(place, &record.Latitude, &record.Longitude)) return false;
  // For other kinds, or without a route manager, true only means that the place was found; nothing
  // is inserted.
  if (kind != 1 || routeManager_ == nullptr) return true;
  std::snprintf(record.Name, sizeof(record.Name), "PBD%02d", AllocatePilotWaypointNumber(1));
  record.Slot = slot;
  record.Bearing = entry.Bearing;
  record.Distance = entry.Distance;
  record.Temporary = entry.Kind;
  routeManager_->InsertPbdWaypoint(record);
  return true;
}

bool CMcduBasePage::GetRadial(const char* text, int32_t* degrees) {
  if (text == nullptr || degrees == nullptr) return false;
  // A point passes DigitsAndPoint and so is excluded separately. Nine digits at most keep the
  // value within 32 bits.
  if (!DigitsAndPoint(text) || std::strchr(text, '.') != nullptr || strnlen(text, kMcduTextSize) > 9) {
    SetUserMessage("Radial entry expected to be 000 - 360, eg 230, 012, 359 ");
    log_.Printf("CMcduBasePage::GetTemp->Input  Error >%.24s<", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  const int32_t value = LeadingInteger(text);
  if (!CheckRange(0.0, value, 360.0)) return false;
  *degrees = value;
  return true;
}

// Left is positive and right negative: L5 gives 9260 metres and 10R gives -18520.
bool CMcduBasePage::GetOffset(const char* text, double* metres) {
  if (IsEmpty(text) || metres == nullptr) return false;
  static const char* const kHelp = "Expected LNN, or NNL, or RNN, or NNR";
  const size_t length = strnlen(text, kMcduTextSize);
  if (length > 3) {
    SetUserMessage(kHelp);
    log_.Printf("CMcduBasePage::GetOffset  Error >%.24s< too long text", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  const char* letter = std::strchr(text, 'L');
  const bool left = letter != nullptr;
  if (!left) letter = std::strchr(text, 'R');
  if (letter == nullptr) {
    SetUserMessage(kHelp);
    log_.Printf("CMcduBasePage::GetOffset  Error >%.24s< not accepted", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  // The digits follow a leading letter or stand before a later one: for 12L, at is 2 and two
  // characters from the start are copied; for 5L, at is 1 and one is.
  const size_t at = static_cast<size_t>(letter - text);
  char number[4] = {};
  if (at == 0) {
    std::memcpy(number, text + 1, length - 1);
  } else {
    std::memcpy(number, text + (at == 1 ? 0 : at - 2), at == 1 ? 1 : 2);
  }
  const int32_t miles = LeadingInteger(number);
  // A lone L or R leaves number empty, which reads as 0 and is refused here.
  if (miles < 1 || miles > 50) {
    SetUserMessage("Expected LNN, or NNL, or RNN, or NNR range 1-50");
    log_.Printf("CMcduBasePage::GetOffset  Error >%.24s< out of range", text);
    SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  *metres = miles * units::kMetresPerNauticalMile * (left ? 1.0 : -1.0);
  return true;
}
