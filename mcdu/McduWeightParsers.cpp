// Entry parsers for weights, fuel, centre of gravity, reserve and final fuel
// and the fuel-flow/fuel-quantity choice. A typed weight is tonnes, or
// thousands of pounds with the pounds option (ToKilograms converts it); the
// limit printed in a help text is in the unit the trainee types.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "mcdu/CMcduBasePage.h"

namespace {
constexpr const char* kDecimalHelp = "Expected NN.N as entry";
// GetSlashCgEntry uses these two fixed limits; GetCgEntry and GetCgZfwEntry take theirs from
// EntryLimits.
constexpr double kMaxSlashCg = 35.0;
constexpr double kMinSlashCg = 8.0;
}  // namespace

namespace {
// Both ends included; the refusal prints the limit in the typed unit.
bool WithinLimits(CMcduBasePage& page, double value, double minimum, double maximum, const char* aboveFormat,
                  const char* belowFormat, double printFactor) {
  // The value and the limits must be in the same unit. printFactor changes the limit for the
  // message only, and each format must hold one %f, as it gets one double.
  if (value > maximum) {
    page.UserMessagePrintf(aboveFormat, maximum * printFactor);
    page.SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  if (value < minimum) {
    page.UserMessagePrintf(belowFormat, minimum * printFactor);
    page.SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  return true;
}

// Always returns false, so a caller can show the refusal and leave in one return statement.
bool Refuse(CMcduBasePage& page, const char* help, const char* message) {
  page.SetUserMessage(help);
  page.SetColorMessage(message, 0);
  return false;
}
}  // namespace

// The typed number is converted before the test because the limits are compared in the stored
// unit. The output is written only after both limits pass, so a refused entry keeps the earlier
// value.
bool CMcduBasePage::GetFuelLoadEntry(const char* text, double* tonnes) {
  if (IsEmpty(text) || tonnes == nullptr) return false;
  double value = 0.0;
  if (!GetDecimal(text, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  value = ToKilograms(value);
  const McduEntryLimits& limits = EntryLimits();
  if (!WithinLimits(*this, value, limits.MinFuelLimit, limits.MaxFuelLimit, "Beyond Max Fuel Load of %f",
                    "Below Min Fuel Load of %f ", WeightUnitFactor())) {
    return false;
  }
  *tonnes = value;
  return true;
}

// Works like GetFuelLoadEntry, with the taxi limits.
bool CMcduBasePage::GetTaxiFuelEntry(const char* text, double* tonnes) {
  if (IsEmpty(text) || tonnes == nullptr) return false;
  double value = 0.0;
  if (!GetDecimal(text, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  value = ToKilograms(value);
  const McduEntryLimits& limits = EntryLimits();
  if (!WithinLimits(*this, value, limits.MinTaxiLimit, limits.MaxTaxiLimit, "Beyond Max Taxi value of %f",
                    "below Min Taxi value of %f", WeightUnitFactor())) {
    return false;
  }
  *tonnes = value;
  return true;
}

// A percentage has no unit option: it skips ToKilograms, and the limits are printed with factor
// 1.0.
bool CMcduBasePage::GetCgEntry(const char* text, double* percent) {
  if (IsEmpty(text) || percent == nullptr) return false;
  double value = 0.0;
  if (!GetDecimal(text, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  const McduEntryLimits& limits = EntryLimits();
  if (!WithinLimits(*this, value, limits.MinCgLimit, limits.MaxCgLimit, "Beyond Max Cg range of %f",
                    "Below Min Cg range of %f", 1.0)) {
    return false;
  }
  *percent = value;
  return true;
}

// The slash is required and parsing starts after it: /180.5 reads 180.5, which is then converted
// and checked.
bool CMcduBasePage::GetSlashZfwEntry(const char* text, double* tonnes) {
  if (IsEmpty(text) || tonnes == nullptr) return false;
  if (text[0] != '/') return Refuse(*this, "Expected /NN.N as entry", "FORMAT ERROR");
  double value = 0.0;
  if (!GetDecimal(text + 1, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  value = ToKilograms(value);
  const McduEntryLimits& limits = EntryLimits();
  if (!WithinLimits(*this, value, limits.MinZfwLimit, limits.MaxZfwLimit, "Beyond Max Weight range of %f",
                    "below min Weight range of %f", WeightUnitFactor())) {
    return false;
  }
  *tonnes = value;
  return true;
}

// Centre of gravity stands before the slash and weight after it, so 25.0/180.5 gives 25.0 and
// 180.5 before conversion. Both are parsed and tested before either output is written. Text
// without a slash returns false with no message.
bool CMcduBasePage::GetCgZfwEntry(const char* text, double* cg, double* zfw) {
  if (IsEmpty(text) || cg == nullptr || zfw == nullptr) return false;
  const char* slash = std::strchr(text, '/');
  if (slash == nullptr) return false;
  char first[kMcduTextSize] = {};
  // At most 24 characters are copied into the 25 zeroed ones, which keeps the terminator.
  std::memcpy(first, text, std::min<size_t>(static_cast<size_t>(slash - text), kMcduColumns));
  double centre = 0.0;
  double weight = 0.0;
  if (!GetDecimal(first, &centre)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  if (!GetDecimal(slash + 1, &weight)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  weight = ToKilograms(weight);
  const McduEntryLimits& limits = EntryLimits();
  if (centre > limits.MaxCgLimit) return Refuse(*this, "Beyond Max Cg range", "OUT OF RANGE");
  if (centre < limits.MinCgLimit) return Refuse(*this, "below min cg range", "OUT OF RANGE");
  if (!WithinLimits(*this, weight, limits.MinZfwLimit, limits.MaxZfwLimit, "Beyond Max Weight range of %f",
                    "Beyond Min Weight range of %f", WeightUnitFactor())) {
    return false;
  }
  *cg = centre;
  *zfw = weight;
  return true;
}

// A leading slash is refused first, with help that asks for a weight; that form belongs to
// GetSlashCgEntry.
bool CMcduBasePage::GetGwEntry(const char* text, double* tonnes) {
  if (IsEmpty(text) || tonnes == nullptr) return false;
  if (text[0] == '/') return Refuse(*this, "Expected NNN.N as entry", "FORMAT ERROR");
  double value = 0.0;
  if (!GetDecimal(text, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  value = ToKilograms(value);
  const McduEntryLimits& limits = EntryLimits();
  if (!WithinLimits(*this, value, limits.MinGwLimit, limits.MaxGwLimit, "Beyond Max Weight range of %f",
                    "below min Weight range of %f", WeightUnitFactor())) {
    return false;
  }
  *tonnes = value;
  return true;
}

// Needs the leading slash and accepts 8.0 to 35.0, ends included: /25.0 gives 25.0. No unit
// conversion is made.
bool CMcduBasePage::GetSlashCgEntry(const char* text, double* percent) {
  if (IsEmpty(text) || percent == nullptr) return false;
  if (text[0] != '/') return Refuse(*this, "Expected /NNN.N as entry", "FORMAT ERROR");
  double value = 0.0;
  if (!GetDecimal(text + 1, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  if (value > kMaxSlashCg) return Refuse(*this, "Beyond Max Cg range", "OUT OF RANGE");
  if (value < kMinSlashCg) return Refuse(*this, "below min cg range", "OUT OF RANGE");
  *percent = value;
  return true;
}

// Weight comes first here, the reverse of GetCgZfwEntry. 180.5/25.0 is cut into 180.5 for
// GetGwEntry and /25.0 for GetSlashCgEntry, which do the checks and show the refusals. With
// nothing before the slash, GetGwEntry sees empty text and returns false.
bool CMcduBasePage::GetGwCgEntry(const char* text, double* cg, double* gw) {
  if (IsEmpty(text) || cg == nullptr || gw == nullptr) return false;
  const char* slash = std::strchr(text, '/');
  if (slash == nullptr) return false;
  char weight[kMcduTextSize] = {};
  std::memcpy(weight, text, std::min<size_t>(static_cast<size_t>(slash - text), kMcduColumns));
  if (!GetGwEntry(weight, gw)) return false;
  char centre[kMcduTextSize] = {};
  // The slash is copied along because GetSlashCgEntry demands it.
  std::memcpy(centre, slash, strnlen(slash, kMcduColumns));
  return GetSlashCgEntry(centre, cg);
}

namespace {
// "/" and a number checked against 0..upper, or fuel against the reserve
// limits after the entry conversion.
bool ReadReserveOrFinal(CMcduBasePage& page, const char* text, double* value, double upper) {
  // One output holds two kinds of value: after a slash the number as typed, otherwise fuel after
  // conversion. The result does not say which, so a caller that must know has to look at the text.
  if (CMcduBasePage::IsEmpty(text) || value == nullptr) return false;
  if (text[0] == '/') {
    double number = 0.0;
    if (!page.GetDecimal(text + 1, &number)) return Refuse(page, kDecimalHelp, "FORMAT ERROR");
    if (!page.CheckRange(0.0, number, upper)) return false;
    *value = number;
    return true;
  }
  double fuel = 0.0;
  if (!page.GetDecimal(text, &fuel)) return Refuse(page, kDecimalHelp, "FORMAT ERROR");
  fuel = page.ToKilograms(fuel);
  const McduEntryLimits& limits = CMcduBasePage::EntryLimits();
  if (!page.CheckRange(limits.MinReserveLimit, fuel, limits.MaxReserveLimit)) return false;
  *value = fuel;
  return true;
}
}  // namespace

// A slash number is tested against 15.0 here and against 2.0 in GetFinalEntry; both use the same
// reserve limits for plain fuel.
bool CMcduBasePage::GetRteRsvEntry(const char* text, double* value) { return ReadReserveOrFinal(*this, text, value, 15.0); }

bool CMcduBasePage::GetFinalEntry(const char* text, double* value) { return ReadReserveOrFinal(*this, text, value, 2.0); }

// True means that a fuel value was stored. The slash forms set only mode, 1 for /FF, 2 for /FQ and
// 0 for both, and return false, so false alone does not mean a refusal.
bool CMcduBasePage::GetFfFqEntry(const char* text, int32_t* mode, double* fuel) {
  if (IsEmpty(text) || mode == nullptr || fuel == nullptr) return false;
  char entry[10] = {};
  std::memcpy(entry, text, strnlen(text, 9));
  const size_t length = std::strlen(entry);
  // In the combined form, six characters with the slash first and + fourth leave room for two
  // pairs, so finding both FQ and FF accepts either order and refuses /FF+FF.
  if (entry[0] == '/') {
    if (length == 3 && std::strcmp(entry, "/FQ") == 0) {
      *mode = 2;
    } else if (length == 3 && std::strcmp(entry, "/FF") == 0) {
      *mode = 1;
    } else if (length == 6 && entry[3] == '+' && std::strstr(entry, "FQ") != nullptr &&
               std::strstr(entry, "FF") != nullptr) {
      *mode = 0;
    } else {
      Refuse(*this, "Expected /FQ or /FF or /FF+FQ or /FQ+FF as entry", "FORMAT ERROR");
    }
    return false;
  }
  double value = 0.0;
  if (!GetDecimal(entry, &value)) return Refuse(*this, kDecimalHelp, "FORMAT ERROR");
  value = ToKilograms(value);
  const McduEntryLimits& limits = EntryLimits();
  if (!CheckRange(limits.MinFuelLimit, value, limits.MaxFuelLimit)) return false;
  *fuel = value;
  return true;
}
