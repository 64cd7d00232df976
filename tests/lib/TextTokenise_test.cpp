/*
 * Checks two ways to split a text into an array of pointers. TokeniseMax and Tokenise treat a run
 * of characters from a delimiter set as one gap, while SplitAtChar and SplitAtCharAll cut at every
 * occurrence of one character and so keep empty fields. The tokenisers write zeros into the
 * caller's text, so it has to be writable and its contents are used up. The limited versions can
 * fill entry max as well, so their array needs max + 1 places; the parameter tests put a marker
 * behind that entry to prove that nothing goes further.
 */
#include "lib/TextTokenise.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
// Fields up to and including `count` entries, null shown as "(null)".
std::vector<std::string> Entries(char** fields, int count) {
  std::vector<std::string> out;
  // Building a std::string from a null pointer is undefined, so null entries are replaced by a
  // readable text.
  for (int i = 0; i < count; ++i) out.push_back(fields[i] ? fields[i] : "(null)");
  return out;
}
}  // namespace

// One split by a delimiter set. The result is the index of the last entry stored, which holds
// either the closing null or, when max is reached first, a token.
struct TokeniseCase {
  const char* name;
  const char* text;
  const char* delimiters;
  int max;
  int result;
  std::vector<std::string> entries;  // entries 0..result
};

class TokeniseMaxTest : public testing::TestWithParam<TokeniseCase> {};

TEST_P(TokeniseMaxTest, Splits) {
  const TokeniseCase& c = GetParam();
  std::string text = c.text;
  std::array<char*, 12> fields;
  fields.fill(reinterpret_cast<char*>(1));  // a marker that must not be overwritten
  const int result = TokeniseMax(text.data(), c.delimiters, fields.data(), c.max);
  EXPECT_EQ(result, c.result);
  // One more than the result, because the entry at index result was written too.
  EXPECT_EQ(Entries(fields.data(), result + 1), c.entries);
  // Nothing is stored beyond entry max.
  EXPECT_EQ(fields[static_cast<size_t>(c.max) + 1], reinterpret_cast<char*>(1));
}

// The result alone does not give the number of tokens. "A B" with room left returns 2 and ends in
// null, but "A,B" with max 1 returns 1 and stores two tokens. A text without tokens also returns
// 1, with entries 0 and 1 both null. Callers have to look at the entries. Some literals are
// written in two parts because a letter such as B right after \xff would be read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokeniseMaxTest,
    testing::Values(TokeniseCase{"RunsOfMixedDelimiters", "A  B,C", " ,", 5, 3, {"A", "B", "C", "(null)"}},
                    TokeniseCase{"StopsAtMax", "A B C D", " ", 2, 2, {"A", "B", "C"}},
                    TokeniseCase{"NoTokens", "   ", " ", 4, 1, {"(null)", "(null)"}},
                    TokeniseCase{"EmptyText", "", " ", 4, 1, {"(null)", "(null)"}},
                    TokeniseCase{"ExactlyMax", "A B", " ", 2, 2, {"A", "B", "(null)"}},
                    TokeniseCase{"LeadingAndTrailing", ",,A,,B,,", ",", 9, 2, {"A", "B", "(null)"}},
                    TokeniseCase{"MaxZero", "A B", " ", 0, 0, {"A"}},
                    TokeniseCase{"EmptyDelimiterSet", "A B", "", 3, 1, {"A B", "(null)"}},
                    TokeniseCase{"RepeatedDelimiterInSet", "A||B", "||", 3, 2, {"A", "B", "(null)"}},
                    TokeniseCase{"HighBitDelimiter", "A\xff\xff" "B\xc3", "\xff", 3, 2, {"A", "B\xc3", "(null)"}},
                    TokeniseCase{"HighBitInSet", "A\x80" "B C\x81", "\x80 ", 4, 3, {"A", "B", "C\x81", "(null)"}},
                    TokeniseCase{"TokenAtTheEnd", "A,B", ",", 1, 1, {"A", "B"}},
                    TokeniseCase{"ManyDelimiters", "A;B,C|D E\tF..G", ";,| \t.", 9, 7,
                                 {"A", "B", "C", "D", "E", "F", "G", "(null)"}},
                    TokeniseCase{"TokensAcrossWords", ",,ABCDEFGHIJKLMNOPQ,,,,,,,,,,RSTUVWXYZ01234567,", ",", 3, 2,
                                 {"ABCDEFGHIJKLMNOPQ", "RSTUVWXYZ01234567", "(null)"}},
                    TokeniseCase{"Ident", "%Z% Classes OV2146 OV_P_0001_02_Shm $Revision: 1.4 $ ", " ", 9, 7,
                                 {"%Z%", "Classes", "OV2146", "OV_P_0001_02_Shm", "$Revision:", "1.4", "$",
                                  "(null)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TokeniseMax, CutsTheTextAfterTheLastStoredToken) {
  std::string text = "A B C D";
  std::array<char*, 3> fields{};
  // Max 2 stores A, B and C in three entries. The blank after C becomes a zero as well, so D stays
  // in memory but no entry leads to it.
  ASSERT_EQ(TokeniseMax(text.data(), " ", fields.data(), 2), 2);
  EXPECT_EQ(std::string(text.data(), 7), std::string("A\0B\0C\0D", 7));
}

TEST(TokeniseMax, NullArgumentsStoreNothing) {
  std::array<char*, 2> fields{reinterpret_cast<char*>(1), nullptr};
  // With a null argument 0 means that nothing was stored, whereas max 0 also returns 0 but fills
  // entry 0.
  EXPECT_EQ(TokeniseMax(nullptr, " ", fields.data(), 1), 0);
  EXPECT_EQ(fields[0], reinterpret_cast<char*>(1));
  char text[] = "A";
  EXPECT_EQ(TokeniseMax(text, nullptr, fields.data(), 1), 0);
  EXPECT_EQ(TokeniseMax(text, " ", nullptr, 1), 0);
}

TEST(Tokenise, HasNoLimit) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "T" + std::to_string(i) + " ";
  // 40 tokens and the closing null need 41 entries. Tokenise is not told the array size, so the
  // caller must allow for the worst case.
  std::vector<char*> fields(41);
  EXPECT_EQ(Tokenise(text.data(), " ", fields.data()), 40);
  EXPECT_STREQ(fields[39], "T39");
  EXPECT_EQ(fields[40], nullptr);
}

TEST(Tokenise, InterleavedCallsKeepTheirOwnPosition) {
  // The tokeniser keeps no hidden state, so splitting one line inside the
  // loop over another does not disturb it.
  std::string outer = "A B";
  std::string inner = "X Y Z";
  std::array<char*, 4> outerFields{};
  std::array<char*, 4> innerFields{};
  EXPECT_EQ(TokeniseMax(outer.data(), " ", outerFields.data(), 3), 2);
  EXPECT_EQ(TokeniseMax(inner.data(), " ", innerFields.data(), 3), 3);
  // The pointer stored by the first call still leads to its own token after the second call.
  EXPECT_STREQ(outerFields[1], "B");
}

// One split at a single character, with fields listing exactly the entries that the returned count
// covers.
struct SplitCase {
  const char* name;
  const char* text;
  const char* delimiters;
  int max;
  std::vector<std::string> fields;
};

class SplitAtCharTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAtCharTest, KeepsEmptyFields) {
  const SplitCase& c = GetParam();
  std::string text = c.text;
  std::array<char*, 12> fields;
  fields.fill(reinterpret_cast<char*>(1));
  // Unlike the tokenisers, this returns the number of fields, so the entries are read up to the
  // count without adding one.
  const int count = SplitAtChar(text.data(), c.delimiters, fields.data(), c.max);
  EXPECT_EQ(count, static_cast<int>(c.fields.size()));
  EXPECT_EQ(Entries(fields.data(), count), c.fields);
  EXPECT_EQ(fields[static_cast<size_t>(c.max) + 1], reinterpret_cast<char*>(1));
}

// Each cut adds a field: the three bars in "A||B|" give four, two of them empty. Max is the number
// of cuts, so 1 leaves "|B|" whole in the second field. Only the first character of the delimiter
// text is used, and an empty delimiter text cuts nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAtCharTest,
    testing::Values(SplitCase{"EmptyFieldsKept", "A||B|", "|", 10, {"A", "", "B", ""}},
                    SplitCase{"MaxOne", "A||B|", "|", 1, {"A", "|B|"}},
                    SplitCase{"OnlyFirstDelimiterCounts", "A|B,C", "|,", 10, {"A", "B,C"}},
                    SplitCase{"NoDelimiter", "ABC", "|", 10, {"ABC"}},
                    SplitCase{"EmptyText", "", "|", 10, {""}},
                    SplitCase{"EmptyDelimiterText", "A|B", "", 10, {"A|B"}},
                    SplitCase{"FlightPlanLine", "Name=KLM|Index=3|Lat=1.5|Long=2.5|Airway=", "|", 10,
                              {"Name=KLM", "Index=3", "Lat=1.5", "Long=2.5", "Airway="}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitAtCharAll, HasNoLimit) {
  std::string text(30, '|');
  // 30 delimiters make 31 fields, the last one empty, and the array has to hold them all.
  std::vector<char*> fields(31);
  EXPECT_EQ(SplitAtCharAll(text.data(), "|", fields.data()), 31);
  EXPECT_STREQ(fields[30], "");
  // A null text has no fields, while an empty text counts as one empty field.
  EXPECT_EQ(SplitAtChar(nullptr, "|", fields.data(), 3), 0);
}
