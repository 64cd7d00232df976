#include "navdb/NavNumbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {
struct NumberCase {
  const char* name;
  const char* field;
  bool parses;
  double value;
};

class ParseNavDoubleTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNavDoubleTest, TakesNumbersAndRejectsTheRest) {
  const NumberCase& c = GetParam();
  double value = -12345.0;
  EXPECT_EQ(ParseNavDouble(c.field, value), c.parses);
  if (c.parses) {
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  } else {
    EXPECT_EQ(value, -12345.0);  // a malformed field stores nothing
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ParseNavDoubleTest,
    testing::Values(NumberCase{"Plain", "51.477500", true, 51.4775},
                    NumberCase{"Negative", "-0.461389", true, -0.461389},
                    NumberCase{"NegativeZero", "-0.0", true, -0.0},
                    NumberCase{"Whole", "2318", true, 2318.0},
                    NumberCase{"LeadingZeros", "00012.50", true, 12.5},
                    NumberCase{"BlanksAndPlus", " \t+8.5", true, 8.5},
                    NumberCase{"PlusBeforeMinus", "+-5", true, -5.0},
                    NumberCase{"CommentBehind", "8.5 \t;x", true, 8.5},
                    NumberCase{"CarriageReturnBehind", "8.5\r", true, 8.5},
                    NumberCase{"NoFractionDigits", "5.", true, 5.0},
                    NumberCase{"NoWholeDigits", "-.5", true, -0.5},
                    NumberCase{"Exponent", "1E+2", true, 100.0},
                    NumberCase{"ExponentAfterPoint", "5.e3", true, 5000.0},
                    NumberCase{"AboveTwoToThe53", "9007199254740993", true, 9007199254740992.0},
                    NumberCase{"TwentyOneDigits", "123456789012345678901.5", true, 123456789012345678901.5},
                    NumberCase{"Subnormal", "4.9e-324", true, 4.9406564584124654e-324},
                    NumberCase{"Empty", "", false, 0.0},
                    NumberCase{"SignOnly", "-", false, 0.0},
                    NumberCase{"TwoPoints", "1.5.2", false, 0.0},
                    NumberCase{"TextBehind", "12abc", false, 0.0},
                    NumberCase{"SecondNumber", "5 6", false, 0.0},
                    NumberCase{"Hexadecimal", "0x1A", false, 0.0},
                    NumberCase{"ExponentWithoutDigits", "1e", false, 0.0},
                    NumberCase{"Infinity", "inf", false, 0.0},
                    NumberCase{"NotANumber", "nan", false, 0.0},
                    NumberCase{"TooLarge", "1e400", false, 0.0},
                    NumberCase{"TooSmall", "1e-400", false, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNavDouble, NullFieldIsMalformed) {
  double value = 1.0;
  EXPECT_FALSE(ParseNavDouble(nullptr, value));
  EXPECT_EQ(value, 1.0);
}

// The plain decimals of the data files take a shortcut past from_chars; over
// every digit count and number of decimals it must give from_chars' value to
// the bit.
TEST(ParseNavDouble, PlainDecimalsMatchFromChars) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    std::string text = (random() % 2) ? "-" : "";
    const int whole = 1 + static_cast<int>(random() % 20);
    const int decimals = static_cast<int>(random() % 24);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (decimals > 0) text += '.';
    for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + random() % 10);
    double expected = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    double value = 0.0;
    ASSERT_TRUE(ParseNavDouble(text.c_str(), value)) << text;
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof(value)), 0) << text;
  }
}

// The line form reads words of eight bytes past the number; whatever those
// bytes hold (digits here), the number ends at its stop character or
// terminator, and its value is from_chars' to the bit. Runs of every length
// around the word size are covered, with the stop and a terminator behind.
// Up to 15 digits it always answers; longer ones it may leave to the split.
TEST(ParsePlainNavDouble, MatchesFromCharsWhateverFollowsTheNumber) {
  std::mt19937_64 random(20261219);
  for (int i = 0; i < 100000; ++i) {
    std::string number = (random() % 3 == 0) ? "-" : "";
    const int whole = 1 + static_cast<int>(random() % 10);
    const int decimals = static_cast<int>(random() % 11);
    const bool mustAnswer = whole + decimals <= 15;
    for (int d = 0; d < whole; ++d) number += static_cast<char>('0' + random() % 10);
    if (decimals > 0) number += '.';
    for (int d = 0; d < decimals; ++d) number += static_cast<char>('0' + random() % 10);
    double expected = 0.0;
    ASSERT_EQ(std::from_chars(number.data(), number.data() + number.size(), expected).ec, std::errc()) << number;
    const bool stopped = random() % 2 == 0;
    std::string line = " " + number + (stopped ? std::string(",") : std::string(1, '\0'));
    for (int d = 0; d < 16; ++d) line += static_cast<char>('0' + random() % 10);
    double value = -1.0;
    const char* end = ParsePlainNavDouble(line.c_str(), ',', value);
    if (end == nullptr && !mustAnswer) continue;
    ASSERT_EQ(end, line.c_str() + 1 + number.size()) << number;
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof(value)), 0) << number;
  }
}

// What is not a plain number ending at the stop is refused without storing,
// the byte after it read as it stands even where a word reaches past it.
TEST(ParsePlainNavDouble, RefusesOtherForms) {
  for (const char* text : {"1.", "-", "", ".5", "1.2.3", "1e5", "12345678.5e", "1.5x", "1.5 ", "--1", "1;5"}) {
    const std::string line = std::string(text) + '\0' + "123456789012345";
    double value = 7.0;
    EXPECT_EQ(ParsePlainNavDouble(line.c_str(), ',', value), nullptr) << text;
    EXPECT_EQ(value, 7.0) << text;
  }
}

// Every byte that is no digit ends a run of digits, whatever its value: the
// bytes right below '0' and above '9' and those of 0x80 and more, behind the
// whole part and behind the decimals. Only the stop or the terminator may
// end the number; a point must be followed by a digit.
TEST(ParsePlainNavDouble, EveryOtherByteEndsADigitRun) {
  for (int b = 1; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if ((c >= '0' && c <= '9') || c == '.') continue;
    for (const std::string number : {"12", "-3.25", "1234567", "0.1234567"}) {
      const std::string line = number + c + std::string(16, '7');
      double value = 7.0;
      const char* end = ParsePlainNavDouble(line.c_str(), ',', value);
      if (c == ',') {
        double expected = 0.0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        EXPECT_EQ(end, line.c_str() + number.size()) << number << " byte " << b;
        EXPECT_EQ(value, expected) << number << " byte " << b;
      } else {
        EXPECT_EQ(end, nullptr) << number << " byte " << b;
        EXPECT_EQ(value, 7.0) << number << " byte " << b;
      }
    }
    const std::string point = std::string("12.") + c + ",5" + std::string(16, '7');
    double value = 7.0;
    EXPECT_EQ(ParsePlainNavDouble(point.c_str(), ',', value), nullptr) << "byte " << b;
    EXPECT_EQ(value, 7.0) << "byte " << b;
  }
}

struct NameCase {
  const char* name;
  const char* field;
  size_t size;
  const char* stored;
};

class CopyNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CopyNameTest, LeavesOutBlanksAndZeroesTheRest) {
  const NameCase& c = GetParam();
  char destination[12];
  std::memset(destination, 'x', sizeof(destination));
  CopyNameWithoutBlanks(destination, c.size, c.field);
  EXPECT_STREQ(destination, c.stored);
  for (size_t i = std::strlen(c.stored); i < c.size; ++i) EXPECT_EQ(destination[i], '\0') << i;
  EXPECT_EQ(destination[c.size], 'x');  // nothing beyond the record's text
}

INSTANTIATE_TEST_SUITE_P(Names, CopyNameTest,
                         testing::Values(NameCase{"Blanks", " E G LL ", 5, "EGLL"},
                                         NameCase{"CutToRoom", "ABCDEFGHIJK", 10, "ABCDEFGHI"},
                                         NameCase{"BlanksDoNotTakeRoom", "AB   CD", 4, "ABC"},
                                         NameCase{"TabsKept", "A\tB", 5, "A\tB"},
                                         NameCase{"Empty", "", 5, ""}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
