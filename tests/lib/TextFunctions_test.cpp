/*
 * Pins down, byte by byte, what the C-string helpers leave in a caller's buffer and what they
 * return: bounded copies and prints, in-place editors, comparisons, conversions and substring
 * replacement. The buffer tests fill with '#' first, call a helper and compare raw bytes, so the
 * terminator and the first untouched byte are checked together. Helpers with many inputs run from
 * parameter tables whose name column becomes the test name. The last test instead writes through
 * the configuration report, which must be opened before the registration and closed before its
 * file is read.
 */
#include "lib/TextFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "lib/ConfigControl.h"

namespace {
// Takes the length explicitly, so zero bytes inside the range take part in the comparison, where
// EXPECT_STREQ would stop at the first one. n must stay within the buffer.
std::string Bytes(const char* data, size_t n) { return std::string(data, n); }
}  // namespace

TEST(SafeStrCopy, CutsPadsAndTerminates) {
  std::array<char, 8> buffer;
  buffer.fill('#');
  // The size counts the terminator: 4 gives three characters and a zero, and the byte at index 4
  // keeps its '#'.
  EXPECT_EQ(SafeStrCopy(buffer.data(), "ABCDEF", 4), buffer.data());
  EXPECT_EQ(Bytes(buffer.data(), 5), std::string("ABC\0#", 5));
  buffer.fill('#');
  // A short text is padded with zeros up to the size, here indexes 2 to 5, and not merely
  // terminated.
  SafeStrCopy(buffer.data(), "AB", 6);
  EXPECT_EQ(Bytes(buffer.data(), 7), std::string("AB\0\0\0\0#", 7));
  buffer.fill('#');
  // Size 0 is accepted and writes nothing, not even a terminator; a negative size or a null
  // pointer gives null.
  EXPECT_EQ(SafeStrCopy(buffer.data(), "AB", 0), buffer.data());
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(SafeStrCopy(buffer.data(), "AB", -1), nullptr);
  EXPECT_EQ(SafeStrCopy(nullptr, "AB", 4), nullptr);
  EXPECT_EQ(SafeStrCopy(buffer.data(), nullptr, 4), nullptr);
  EXPECT_EQ(buffer[0], '#');
}

// One print of text through "%s": kept is what remains in the buffer, result the return value. The
// size must stay from 1 to 15, because the test reads a terminated text and then buffer[size].
struct SnprintfCase {
  const char* name;
  const char* text;
  int size;
  const char* kept;
  int result;
};

class SafeSnprintfTest : public testing::TestWithParam<SnprintfCase> {};

TEST_P(SafeSnprintfTest, KeepsAndCounts) {
  const SnprintfCase& c = GetParam();
  std::array<char, 16> buffer;
  buffer.fill('#');
  EXPECT_EQ(SafeSnprintf(buffer.data(), c.size, "%s", c.text), c.result);
  EXPECT_STREQ(buffer.data(), c.kept);
  // The whole size is zeroed after the text, and nothing past it is touched.
  for (int i = static_cast<int>(std::strlen(c.kept)); i < c.size; ++i) EXPECT_EQ(buffer[i], '\0') << i;
  EXPECT_EQ(buffer[c.size], '#');
}

// With size 5, four characters return 4 and are kept whole. Five characters return 5 although the
// last one is cut, and seven return -1. A caller therefore has to treat a result equal to the size
// as a cut text too, not just -1.
INSTANTIATE_TEST_SUITE_P(Cases, SafeSnprintfTest,
                         testing::Values(SnprintfCase{"Cut", "ABCDEFG", 5, "ABCD", -1},
                                         SnprintfCase{"ExactlySize", "ABCDE", 5, "ABCD", 5},
                                         SnprintfCase{"OneShort", "ABCD", 5, "ABCD", 4},
                                         SnprintfCase{"Short", "AB", 5, "AB", 2},
                                         SnprintfCase{"Empty", "", 5, "", 0},
                                         SnprintfCase{"SizeOne", "AB", 1, "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeSnprintf, NullBufferAndSizeZero) {
  // A null buffer gives 0, which is also the result for an empty text.
  EXPECT_EQ(SafeSnprintf(nullptr, 5, "%s", "AB"), 0);
  char c = '#';
  // The rule of the table holds at size 0: two characters exceed it and give -1, an empty text
  // just equals it and gives 0. The byte is left alone both times.
  EXPECT_EQ(SafeSnprintf(&c, 0, "%s", "AB"), -1);
  EXPECT_EQ(SafeSnprintf(&c, 0, "%s", ""), 0);
  EXPECT_EQ(c, '#');
}

TEST(SafeSprintf, TerminatesAtMaxCharsWithoutFilling) {
  std::array<char, 8> buffer;
  buffer.fill('#');
  // The limit here counts characters without the terminator, so the buffer needs one byte more
  // than the limit. "AB" gets its zero at index 2 and a second zero lands at index 4, while index
  // 3 between them keeps its '#'.
  EXPECT_EQ(SafeSprintf(buffer.data(), 4, "%s", "AB"), 2);
  EXPECT_EQ(Bytes(buffer.data(), 6), std::string("AB\0#\0#", 6));
  buffer.fill('#');
  EXPECT_EQ(SafeSprintf(buffer.data(), 4, "%s", "ABCDEF"), -1);
  EXPECT_EQ(Bytes(buffer.data(), 6), std::string("ABCD\0#", 6));
  // Four characters at limit 4 are kept whole and return 4, whereas SafeSnprintf would have cut
  // the last one.
  EXPECT_EQ(SafeSprintf(buffer.data(), 4, "%s", "WXYZ"), 4);
  EXPECT_STREQ(buffer.data(), "WXYZ");
  EXPECT_EQ(SafeSprintf(nullptr, 4, "%d", 1), 0);
}

TEST(CopyAndTerminate, TerminatesOnlyWhenSourceIsLongEnough) {
  std::array<char, 8> buffer;
  buffer.fill('#');
  // A source longer than the count gets a zero at index 3, after the three characters, so the
  // destination needs count + 1 bytes.
  CopyAndTerminate(buffer.data(), "ABCDEF", 3);
  EXPECT_EQ(Bytes(buffer.data(), 5), std::string("ABC\0#", 5));
  buffer.fill('#');
  // A source shorter than the count is padded with zeros inside the count only: indexes 2 and 3
  // are cleared and index 4 is not written.
  CopyAndTerminate(buffer.data(), "AB", 4);
  EXPECT_EQ(Bytes(buffer.data(), 5), std::string("AB\0\0#", 5));
  EXPECT_EQ(CopyAndTerminate(nullptr, "AB", 4), nullptr);
}

TEST(CopyAtMost20, StopsAtTwentyAndWritesNoTerminator) {
  std::array<char, 24> buffer;
  buffer.fill('#');
  // The 24 characters are cut to 20 and index 20 keeps its '#'. The result is no C string until
  // the caller adds a zero.
  CopyAtMost20(buffer.data(), "0123456789ABCDEFGHIJKLMN");
  EXPECT_EQ(Bytes(buffer.data(), 21), "0123456789ABCDEFGHIJ#");
  buffer.fill('#');
  // The copy ends with the source but leaves out its zero, so index 2 is untouched.
  CopyAtMost20(buffer.data(), "AB");
  EXPECT_EQ(Bytes(buffer.data(), 3), "AB#");
}

// In-place editors: one row per function and input.
struct EditCase {
  const char* name;
  // Holds plain functions and lambdas alike; the lambdas fix the extra arguments, so that each
  // editor can be called with the text alone.
  std::function<char*(char*)> edit;
  const char* input;
  const char* expected;
};

class InPlaceEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(InPlaceEditTest, Edits) {
  std::string text = GetParam().input;
  // Comes before data() is taken, because a reallocation afterwards would leave the editor with a
  // dangling pointer.
  text.reserve(64);
  // The returned pointer is compared, not text: an editor may answer with a later start, and a
  // zero written into the characters does not change the length the std::string holds.
  char* result = GetParam().edit(text.data());
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result, GetParam().expected);
}

// The rows fix where similar editors differ. RemoveTrailingTab drops a single tab, the blank
// removers leave tabs alone, and CollapseRepeatedChar keeps one character of each run, even at the
// start. RemoveBlanksOutsideQuotes keeps blanks after an unclosed quote to the end. Its number
// limits how many input characters are edited: with 4, "A B " shrinks to "AB" and the rest "C D"
// follows unchanged, which gives "ABC D".
INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceEditTest,
    testing::Values(
        EditCase{"CutAtNewLine", CutAtNewLine, "AB\nC\n", "AB"},
        EditCase{"CutAtChar", [](char* t) { return CutAtChar(t, ','); }, "A,B,C", "A"},
        EditCase{"RemoveTrailingTabOne", RemoveTrailingTab, "AB\t\t", "AB\t"},
        EditCase{"RemoveTrailingTabNone", RemoveTrailingTab, "AB ", "AB "},
        EditCase{"RemoveTrailingTabEmpty", RemoveTrailingTab, "", ""},
        EditCase{"RemoveTrailingBlanks", RemoveTrailingBlanks, " A B   ", " A B"},
        EditCase{"RemoveTrailingBlanksAll", RemoveTrailingBlanks, "   ", ""},
        EditCase{"SkipLeadingBlanks", SkipLeadingBlanks, "  \tA ", "\tA "},
        EditCase{"RemoveBlanks", RemoveBlanks, " K L  M ", "KLM"},
        EditCase{"RemoveBlanksKeepsTabs", RemoveBlanks, "A\t B", "A\tB"},
        EditCase{"RemoveChar", [](char* t) { return RemoveChar(t, '-'); }, "-A--B-", "AB"},
        EditCase{"CollapseRepeatedChar", [](char* t) { return CollapseRepeatedChar(t, ','); }, ",,A,,,B,", ",A,B,"},
        EditCase{"CollapseRepeatedTabs", CollapseRepeatedTabs, "A\t\t\tB\tC", "A\tB\tC"},
        EditCase{"ReplaceChar", [](char* t) { return ReplaceChar(t, '|', ';'); }, "A|B||", "A;B;;"},
        EditCase{"ReplaceCharByUnderscore", [](char* t) { return ReplaceCharByUnderscore(t, ' '); }, "A B C", "A_B_C"},
        EditCase{"TabsToBlanks", TabsToBlanks, "\tA\tB", " A B"},
        EditCase{"OutsideQuotes", [](char* t) { return RemoveBlanksOutsideQuotes(t, 100); },
                 "KEY = \"A B\" X Y", "KEY=\"A B\"XY"},
        EditCase{"OutsideQuotesUnclosed", [](char* t) { return RemoveBlanksOutsideQuotes(t, 100); },
                 " a \" b c", "a\" b c"},
        EditCase{"OutsideQuotesFirstChars", [](char* t) { return RemoveBlanksOutsideQuotes(t, 4); },
                 "A B C D", "ABC D"}),
    [](const auto& info) { return std::string(info.param.name); });

// Null is passed through, so these editors can be chained with one check at the end. From
// RemoveBlanksOutsideQuotes, null can also mean that the text was too long, as the next test
// shows.
TEST(InPlaceEdit, NullTextsGiveNull) {
  EXPECT_EQ(CutAtNewLine(nullptr), nullptr);
  EXPECT_EQ(RemoveBlanks(nullptr), nullptr);
  EXPECT_EQ(CollapseRepeatedChar(nullptr, 'a'), nullptr);
  EXPECT_EQ(ReplaceChar(nullptr, 'a', 'b'), nullptr);
  EXPECT_EQ(SkipLeadingBlanks(nullptr), nullptr);
  EXPECT_EQ(RemoveBlanksOutsideQuotes(nullptr, 5), nullptr);
}

// The whole-text editors work within 1024 bytes: a longer text would have
// overrun that work buffer, so it is left as it is.
TEST(InPlaceEdit, TextsBeyondTheWorkLimitAreLeftUnchanged) {
  // The run of 'a' and the doubled blanks give RemoveBlanks, RemoveChar and CollapseRepeatedChar
  // something to change, so an unchanged text shows that the limit stopped them.
  const std::string longText = std::string(1500, 'a') + "  b  b";
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list has no common element type.
  for (auto edit : {+[](char* t) { return RemoveBlanks(t); }, +[](char* t) { return RemoveChar(t, 'a'); },
                    +[](char* t) { return CollapseRepeatedChar(t, ' '); },
                    +[](char* t) { return CollapseRepeatedTabs(t); }}) {
    std::string text = longText;
    EXPECT_EQ(edit(text.data()), text.data());
    EXPECT_EQ(text, longText);
  }
  std::string text = std::string(1025, ' ');
  // This editor reports a text over the limit with null, while the four above return the text
  // itself. The argument 2000 does not raise the limit of 1024.
  EXPECT_EQ(RemoveBlanksOutsideQuotes(text.data(), 2000), nullptr);
  EXPECT_EQ(text, std::string(1025, ' '));
  // The longest texts the limits allow are still edited.
  std::string fits = std::string(1022, 'a') + " ";
  // 1022 letters, one blank and the terminator make exactly 1024 bytes.
  EXPECT_STREQ(RemoveBlanks(fits.data()), std::string(1022, 'a').c_str());
  std::string fitsQuotes = std::string(1023, 'a') + " ";
  // Here 1024 characters without the terminator are still edited, one more than in the case above;
  // 1025 were refused.
  EXPECT_STREQ(RemoveBlanksOutsideQuotes(fitsQuotes.data(), 2000), std::string(1023, 'a').c_str());
}

TEST(UnderscoreToCapitals, JoinsWordsInCamelCase) {
  char out[32];
  EXPECT_STREQ(UnderscoreToCapitals(out, "max_bus_symbols", sizeof out), "maxBusSymbols");
  EXPECT_STREQ(UnderscoreToCapitals(out, "a_b_c", sizeof out), "aBC");
  // A leading underscore stays and raises no letter, while a trailing one is dropped.
  EXPECT_STREQ(UnderscoreToCapitals(out, "_ab", sizeof out), "_ab");
  EXPECT_STREQ(UnderscoreToCapitals(out, "ab_", sizeof out), "ab");
  EXPECT_STREQ(UnderscoreToCapitals(out, "a_1", sizeof out), "a1");
  // Five bytes hold "max_" and the terminator, and the underscore then goes as a trailing one. The
  // result is "max", although "maxB" would have fitted.
  char small[5];
  // The copy is cut to the destination first, then the underscores go.
  EXPECT_STREQ(UnderscoreToCapitals(small, "max_bus", sizeof small), "max");
}

TEST(TextTests, EmptyAndBlank) {
  EXPECT_TRUE(IsEmptyString(""));
  EXPECT_FALSE(IsEmptyString(" "));
  // Null does not count as empty, so a false result does not prove that there is a text to read.
  EXPECT_FALSE(IsEmptyString(nullptr));
  // IsBlankText edits its argument, hence arrays instead of literals: blanks are removed and the
  // text is cut at the new line, so " A B\nC" is left as "AB".
  char blanks[] = "   ";
  EXPECT_TRUE(IsBlankText(blanks));
  EXPECT_STREQ(blanks, "");
  char line[] = " A B\nC";
  EXPECT_FALSE(IsBlankText(line));
  EXPECT_STREQ(line, "AB");
  char empty[] = "";
  // An empty text is not blank; callers that mean both have to ask IsEmptyString as well.
  EXPECT_FALSE(IsBlankText(empty));
  EXPECT_FALSE(IsBlankText(nullptr));
}

TEST(TextTests, EqualIgnoringBlanks) {
  EXPECT_TRUE(EqualIgnoringBlanks("KL M", "K LM"));
  EXPECT_FALSE(EqualIgnoringBlanks("klm", "KLM"));
  EXPECT_FALSE(EqualIgnoringBlanks("KLM", "KLMN"));
  EXPECT_FALSE(EqualIgnoringBlanks(nullptr, "A"));
  // Only the first 999 characters of each take part.
  const std::string a = std::string(999, 'x') + "A";
  const std::string b = std::string(999, 'x') + "B";
  // The A and the B are character 1000 of their texts, one past the limit, so the difference goes
  // unseen.
  EXPECT_TRUE(EqualIgnoringBlanks(a.c_str(), b.c_str()));
  // Blanks among them use up the 999 as well.
  const std::string padded = std::string(500, ' ') + std::string(600, 'a');
  // Of the first 999 characters 500 are blanks, which leaves 999 - 500 = 499 letters to compare.
  EXPECT_TRUE(EqualIgnoringBlanks(padded.c_str(), std::string(499, 'a').c_str()));
  EXPECT_FALSE(EqualIgnoringBlanks(padded.c_str(), std::string(600, 'a').c_str()));
  EXPECT_TRUE(EqualIgnoringBlanks("   ", ""));
  EXPECT_TRUE(EqualIgnoringBlanks("AB ", " A B"));
}

TEST(TextTests, ContainsAnyOf) {
  EXPECT_TRUE(ContainsAnyOf("ABC/D", "/*"));
  EXPECT_FALSE(ContainsAnyOf("ABCD", "/*"));
  EXPECT_FALSE(ContainsAnyOf("ABCD", ""));
  EXPECT_FALSE(ContainsAnyOf(nullptr, "A"));
  // The slash is character 1024 and is missed. Dropping one 'x' makes it character 1023, the last
  // one searched.
  const std::string late = std::string(1023, 'x') + "/";
  EXPECT_FALSE(ContainsAnyOf(late.c_str(), "/"));
  EXPECT_TRUE(ContainsAnyOf(late.substr(1).c_str(), "/"));
}

struct CharSumCase {
  const char* name;
  const char* text;
  int32_t expected;
};

class TextCharSumTest : public testing::TestWithParam<CharSumCase> {};

TEST_P(TextCharSumTest, Sums) { EXPECT_EQ(TextCharSum(GetParam().text), GetParam().expected); }

// The first four characters weigh 2^24, 2^16, 2^8 and 1, and later ones are added with weight 1.
// "ABCD" gives 0x41424344, and E and F add 69 + 70 = 139, which makes 0x414243CF. A short text is
// not shifted down: "A" alone still weighs 65 * 2^24.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCharSumTest,
    testing::Values(CharSumCase{"Null", nullptr, -1}, CharSumCase{"Empty", "", 0},
                    CharSumCase{"One", "A", 65 * 16777216},
                    CharSumCase{"Four", "ABCD", 65 * 16777216 + 66 * 65536 + 67 * 256 + 68},
                    CharSumCase{"Tail", "ABCDEF", 65 * 16777216 + 66 * 65536 + 67 * 256 + 68 + 69 + 70},
                    // A signed byte weighs in negative.
                    CharSumCase{"HighByte", "\x80", -128 * 16777216},
                    CharSumCase{"HighSecond", "A\xff", 65 * 16777216 - 65536},
                    CharSumCase{"LargestFourBytes", "\x7f\x7f\x7f\x7f", 0x7f7f7f7f},
                    CharSumCase{"FifthAddsPlainly", "\x7f\x7f\x7f\x7f\x7f", 0x7f7f7f7f + 127},
                    // -2^31 and then -65536 more: signed arithmetic would overflow here;
                    // the sum wraps modulo 2^32.
                    CharSumCase{"WrapsBelowIntMin", "\x80\xff", static_cast<int32_t>(0x7fff0000u)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCharSum, LongTailAddsEveryCharacterOnce) {
  const std::string text = "ZZZZ" + std::string(5000, 'z');
  // Computed in unsigned arithmetic, which wraps by definition where signed overflow would be
  // undefined.
  const uint32_t expected = 90u * 16777216u + 90u * 65536u + 90u * 256u + 90u + 5000u * 122u;
  EXPECT_EQ(TextCharSum(text.c_str()), static_cast<int32_t>(expected));
  // 66312 more characters of 127 carry 0x7f7f7f7f past 2^31 - 1: the sum wraps.
  const std::string wrapping = std::string(4 + 66312, '\x7f');
  // 66312 is the smallest count that wraps: one character fewer ends 8 below 2^31, this one 119
  // above -2^31.
  EXPECT_EQ(TextCharSum(wrapping.c_str()), static_cast<int32_t>(0x7f7f7f7fu + 66312u * 127u));
  EXPECT_LT(TextCharSum(wrapping.c_str()), 0);
}

struct HexCase {
  const char* name;
  const char* text;
  int32_t expected;
};

class HexTextToIntTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexTextToIntTest, Reads) { EXPECT_EQ(HexTextToInt(GetParam().text), GetParam().expected); }

// What stands before "0x" is ignored, and only the last eight digits count, so "123456789" reads
// as 0x23456789. Eighteen characters are accepted and nineteen are not. The result -1 is
// ambiguous: it reports null, a bad digit or a too long text, but is also the value of "FFFFFFFF".
INSTANTIATE_TEST_SUITE_P(Cases, HexTextToIntTest,
                         testing::Values(HexCase{"Prefixed", "0x1F", 31}, HexCase{"LowerCase", "1f", 31},
                                         HexCase{"BadDigit", "1G", -1}, HexCase{"TooLong", "0123456789ABCDEF012", -1},
                                         HexCase{"EighteenOk", "000000000000000010", 16},
                                         HexCase{"OnlyLastEightDigits", "123456789", 0x23456789},
                                         HexCase{"AllOnes", "FFFFFFFF", -1}, HexCase{"Empty", "", 0},
                                         HexCase{"PrefixOnly", "0x", 0}, HexCase{"TextBeforePrefix", "zz0x10", 16},
                                         HexCase{"Null", nullptr, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextTests, SmallConversions) {
  EXPECT_EQ(BoundedLength("ABC"), 3);
  EXPECT_EQ(BoundedLength(nullptr), 0);
  // Counting stops at 10000, so that result means "at least 10000".
  EXPECT_EQ(BoundedLength(std::string(12000, 'x').c_str()), 10000);
  EXPECT_EQ(BoolToLetter(true), 'T');
  EXPECT_EQ(BoolToLetter(false), 'F');
  EXPECT_EQ(GetMaxTextLength(), 1024);
}

TEST(SubstringEditing, ReplaceAllReplacesEveryOccurrenceAndCutsTheSource) {
  char text[] = "A..B..C";
  char out[32];
  // The source comes first and must be writable, since the search cuts it; a caller that still
  // needs it has to keep a copy.
  ReplaceAll(text, out, "..", "-", sizeof out);
  EXPECT_STREQ(out, "A-B-C");
  EXPECT_STREQ(text, "A");  // cut at the first occurrence it passed
  char none[] = "ABC";
  ReplaceAll(none, out, "X", "Y", sizeof out);
  EXPECT_STREQ(out, "ABC");
  char growing[] = "aaaa";
  char small[6];
  // Four times "bb" would be eight characters; six bytes take five of them and the terminator.
  ReplaceAll(growing, small, "a", "bb", sizeof small);
  EXPECT_STREQ(small, "bbbbb");
}

TEST(SubstringEditing, RemoveFirstOccurrence) {
  char out[16];
  RemoveFirstOccurrence("KLM(LOC)KLM", out, "KLM", sizeof out);
  EXPECT_STREQ(out, "(LOC)KLM");
  RemoveFirstOccurrence("ABC", out, "X", sizeof out);
  EXPECT_STREQ(out, "ABC");
  char small[4];
  // The removal comes before the cut: "ACDEFG" is shortened to "ACD". Cutting to "ABC" first would
  // have left only "AC".
  RemoveFirstOccurrence("ABCDEFG", small, "B", sizeof small);
  EXPECT_STREQ(small, "ACD");
}

TEST(TextFunctionsRegistration, EveryCallRegistersTheUnits) {
  const std::string path = testing::TempDir() + "/text_config_report.txt";
  ASSERT_TRUE(ConfigControlOpenReport(path.c_str()));
  RegisterTextFunctionsRevisions();
  RegisterTextFunctionsRevisions();
  // Closed before the file is opened for reading, so that the report is complete when its rows are
  // counted.
  ConfigControlCloseReport();
  std::FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  int rows = 0;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    if (std::strstr(line, "TextFunctions |")) ++rows;
  }
  std::fclose(file);
  // Two calls give ten rows, five for each: a repeated registration is written again, not merged.
  EXPECT_EQ(rows, 10);
}
