#include "navdb/NavNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* SkipBlanks(const char* text) {
  while (IsBlank(*text)) ++text;
  return text;
}

// After the number only blanks, a line end or a ';' comment may follow.
bool OnlyTrailer(const char* text) {
  text = SkipBlanks(text);
  return *text == '\0' || *text == ';' || *text == '\r' || *text == '\n';
}

const char* SkipPlus(const char* text) { return (*text == '+') ? text + 1 : text; }

unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// Adds the run of digits at `text` to the mantissa; the position after it.
const char* AddDigits(const char* text, uint64_t& mantissa) {
  for (unsigned digit; (digit = DigitValue(*text)) < 10; ++text) mantissa = mantissa * 10 + digit;
  return text;
}

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kMaxExactMantissa = uint64_t{1} << 53;
constexpr long kMaxDigits = 19;  // the mantissa cannot overflow 64 bits

// The plain decimal form the data files hold ("-51.477500"): sign, digits and
// an optional fraction, at most 19 digits. Its value is exact when the digits
// fit a double's mantissa and the power of ten is exact, since one division
// of two exact doubles is correctly rounded: the value from_chars gives.
// Anything else (exponents, long or odd forms) is left to from_chars: false
// then, with nothing stored.
bool ParsePlainDecimal(const char* text, double& value, const char*& next) {
  const bool negative = *text == '-';
  const char* whole = negative ? text + 1 : text;
  uint64_t mantissa = 0;
  const char* wholeEnd = AddDigits(whole, mantissa);
  const char* end = wholeEnd;
  long decimals = 0;
  if (*wholeEnd == '.') {
    end = AddDigits(wholeEnd + 1, mantissa);
    decimals = end - wholeEnd - 1;
    if (decimals == 0) return false;
  }
  const long digits = (wholeEnd - whole) + decimals;
  if (wholeEnd == whole || digits > kMaxDigits || mantissa > kMaxExactMantissa) return false;
  if (*end == '.' || *end == 'e' || *end == 'E') return false;
  const double magnitude =
      static_cast<double>(static_cast<int64_t>(mantissa)) / kPowersOfTen[static_cast<size_t>(decimals)];
  value = negative ? -magnitude : magnitude;
  next = end;
  return true;
}
}  // namespace

bool ParseNavDouble(const char* field, double& value) {
  if (field == nullptr) return false;
  const char* begin = SkipPlus(SkipBlanks(field));
  double parsed = 0.0;
  const char* next = nullptr;
  if (!ParsePlainDecimal(begin, parsed, next)) {
    const char* end = begin + std::strlen(begin);
    const auto [last, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || !std::isfinite(parsed)) return false;
    next = last;
  }
  if (*next != '\0' && !OnlyTrailer(next)) return false;
  value = parsed;
  return true;
}

const char* ParseLongPlainNavDouble(const char* text, char stop, double& value) {
  if (text == nullptr) return nullptr;
  const char* begin = SkipPlus(SkipBlanks(text));
  double parsed = 0.0;
  const char* next = nullptr;
  if (!ParsePlainDecimal(begin, parsed, next)) return nullptr;
  if (*next != stop && *next != '\0') return nullptr;
  value = parsed;
  return next;
}

bool ParseNavInt(const char* field, int32_t& value) {
  if (field == nullptr) return false;
  const char* begin = SkipPlus(SkipBlanks(field));
  const char* end = begin + std::strlen(begin);
  int32_t parsed = 0;
  const auto [next, error] = std::from_chars(begin, end, parsed);
  if (error != std::errc() || !OnlyTrailer(next)) return false;
  value = parsed;
  return true;
}

void CopyNameWithoutBlanks(char* destination, size_t size, const char* field) {
  if (destination == nullptr || size == 0) return;
  size_t n = 0;
  for (const char* p = field; p != nullptr && *p != '\0' && n + 1 < size; ++p) {
    if (*p != ' ') destination[n++] = *p;
  }
  while (n < size) destination[n++] = '\0';
}
