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
inline constexpr std::array<uint64_t, 8> kSmallIntegerPowersOfTen = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The number of digits the eight bytes of `word` begin with, 8 when all are.
// Per byte, a digit is at most '9' (adding 0x46 keeps it below 0x80) and at
// least '0' (taking 0x30 away does not wrap); a byte of 0x80 or more fails
// one of the two. Carries and borrows run only upward, from a byte that is
// no digit, so the lowest flagged byte is the first one that is none.
inline unsigned LeadingDigits(uint64_t word) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  const uint64_t flags = ((word + 0x4646464646464646u) | (word - 0x3030303030303030u)) & kHigh;
  return flags == 0 ? 8u : static_cast<unsigned>(std::countr_zero(flags)) / 8u;
}

// The number the first `length` (1 to 8) digits of `word` make.
inline uint64_t DigitsValue(uint64_t word, unsigned length) {
  // The digits moved to the top, the first the most significant, zeros in
  // front: the bytes behind them are shifted out, with the borrows a byte
  // below '0' passes upward.
  uint64_t digits = (word - 0x3030303030303030u) << (8u * (8u - length));
  digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
  digits = (((digits & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
            (((digits >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
           32;
  return digits & 0xFFFFFFFFu;
}

inline uint64_t LoadWord(const char* text) {
  uint64_t word = 0;
  std::memcpy(&word, text, sizeof(word));
  return word;
}

// The plain decimal form with runs of up to seven digits before and after
// the point, which always fit the mantissa exactly: the same division as the
// byte-wise reading, so the same value. Null, with nothing stored, for any
// other text (longer runs included), which the byte-wise reading then judges.
inline const char* ReadShortDecimal(const char* text, char stop, double& value) {
  const bool negative = *text == '-';
  const char* whole = text + (negative ? 1 : 0);
  const uint64_t wholeWord = LoadWord(whole);
  const unsigned wholeDigits = LeadingDigits(wholeWord);
  if (wholeDigits == 0 || wholeDigits == 8) return nullptr;
  uint64_t mantissa = 0;
  const char* end = whole + wholeDigits;
  unsigned decimals = 0;
  if (*end == '.') {
    const uint64_t fractionWord = LoadWord(end + 1);
    decimals = LeadingDigits(fractionWord);
    if (decimals == 0 || decimals == 8) return nullptr;
    if (wholeDigits + decimals <= 8) {
      // Both runs fit one word: the decimals moved in right behind the whole
      // digits, the point left out, and read as one run.
      const uint64_t wholeBytes = (uint64_t{1} << (8 * wholeDigits)) - 1;
      mantissa = DigitsValue((wholeWord & wholeBytes) | (fractionWord << (8 * wholeDigits)), wholeDigits + decimals);
    } else {
      mantissa = DigitsValue(wholeWord, wholeDigits) * kSmallIntegerPowersOfTen[decimals] +
                 DigitsValue(fractionWord, decimals);
    }
    end += 1 + decimals;
  } else {
    mantissa = DigitsValue(wholeWord, wholeDigits);
  }
  if (*end != stop && *end != '\0') return nullptr;
  const double magnitude = static_cast<double>(static_cast<int64_t>(mantissa)) / kSmallPowersOfTen[decimals];
  // The sign set without a branch: the sign of a number read from a file is
  // not predictable. The magnitude is never negative, so this is its negation.
  value = std::bit_cast<double>(std::bit_cast<uint64_t>(magnitude) | (uint64_t{negative} << 63));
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
