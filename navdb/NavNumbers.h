#pragma once
// Number and name fields of the navigation data files. A field is a number
// when it starts with one (leading blanks allowed) and nothing but blanks, a
// line end or a ';' comment follows; anything else is a malformed field,
// never read as 0. Values are those of std::from_chars (correctly rounded).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

bool ParseNavDouble(const char* field, double& value);
// The quick form for a number in the plain decimal form that ends right at
// `stop` or at the end of the text, found without splitting the line: the
// position of that end, or null (nothing stored) for any other text, which
// the caller then splits and reads with ParseNavDouble. Where it answers, its
// value is ParseNavDouble's. The text is read a word at a time: at least 8
// bytes past its terminator must be readable, as they are in a line that
// NavDataFile hands out.
inline const char* ParsePlainNavDouble(const char* text, char stop, double& value);
// The same read a byte at a time, for any length of digits; no padding needed.
const char* ParseLongPlainNavDouble(const char* text, char stop, double& value);
bool ParseNavInt(const char* field, int32_t& value);

// A name field into a record's text of `size` bytes: its blanks left out,
// cut to size - 1 characters, the rest of the text zero.
void CopyNameWithoutBlanks(char* destination, size_t size, const char* field);

inline bool IsValidLatitude(double latitude) { return latitude >= -90.0 && latitude <= 90.0; }
inline bool IsValidLongitude(double longitude) { return longitude >= -180.0 && longitude <= 180.0; }

namespace nav_numbers {
static_assert(std::endian::native == std::endian::little, "the first character is the lowest byte of the word");

inline constexpr std::array<double, 8> kSmallPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// The run of digits at `text`, read eight bytes at a time: its length, at
// most 8 (8 also when the run goes on), and in `value` the number its first
// `length` digits make. The eight bytes must be readable.
inline unsigned ReadDigitWord(const char* text, uint64_t& value) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  uint64_t word = 0;
  std::memcpy(&word, text, sizeof(word));
  // Per byte, without carries between bytes: at least '0' and at most '9',
  // and below 0x80.
  const uint64_t low = word & ~kHigh;
  const uint64_t atLeastZero = (low + 0x5050505050505050u) & kHigh;
  const uint64_t aboveNine = (low + 0x4646464646464646u) & kHigh;
  const uint64_t others = ~(atLeastZero & ~aboveNine & ~word) & kHigh;
  const unsigned length = others == 0 ? 8u : static_cast<unsigned>(std::countr_zero(others)) / 8u;
  if (length == 0) {
    value = 0;
    return 0;
  }
  // The run's digits moved to the top, the first digit the most significant,
  // zeros in front: the bytes behind the run are shifted out, and so are the
  // borrows a byte below '0' passes upward.
  uint64_t digits = (word - 0x3030303030303030u) << (8u * (8u - length));
  digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
  digits = (((digits & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
            (((digits >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
           32;
  value = digits & 0xFFFFFFFFu;
  return length;
}

// The plain decimal form with runs of up to seven digits before and after
// the point, which always fit the mantissa exactly: the same division as the
// byte-wise reading, so the same value. Null, with nothing stored, for any
// other text (longer runs included), which the byte-wise reading then judges.
inline const char* ReadShortDecimal(const char* text, char stop, double& value) {
  const bool negative = *text == '-';
  const char* whole = negative ? text + 1 : text;
  uint64_t mantissa = 0;
  const unsigned wholeDigits = ReadDigitWord(whole, mantissa);
  if (wholeDigits == 0 || wholeDigits == 8) return nullptr;
  const char* end = whole + wholeDigits;
  unsigned decimals = 0;
  if (*end == '.') {
    uint64_t fraction = 0;
    decimals = ReadDigitWord(end + 1, fraction);
    if (decimals == 0 || decimals == 8) return nullptr;
    mantissa = mantissa * static_cast<uint64_t>(kSmallPowersOfTen[decimals]) + fraction;
    end += 1 + decimals;
  }
  if (*end != stop && *end != '\0') return nullptr;
  const double magnitude = static_cast<double>(static_cast<int64_t>(mantissa)) / kSmallPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return end;
}
}  // namespace nav_numbers

inline const char* ParsePlainNavDouble(const char* text, char stop, double& value) {
  if (text == nullptr) return nullptr;
  const char* begin = text;
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (*begin == '+') ++begin;
  if (const char* end = nav_numbers::ReadShortDecimal(begin, stop, value)) return end;
  return ParseLongPlainNavDouble(text, stop, value);
}
