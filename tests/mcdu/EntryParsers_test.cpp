// The entry parsers of the base page as tables worked by hand from the entry
// forms: accepted or not, the value, the scratchpad message, the help text and
// what stays untouched on refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "mcdu/CMcduBasePage.h"
#include "tests/support/McduTestFixture.h"

namespace {

// The expected results are worked with these factors, so a wrong conversion in a parser shows as a
// difference. Altitudes and distances come back in metres and most speeds in metres per second.
constexpr double kFt = 0.3048;              // m per foot, independent of the code's constant
constexpr double kKt = 1.0 / 1.94384;       // m/s per knot, the inverse of the display factor
constexpr double kNm = 1851.60413505;       // the system's nautical mile
// No accepted row expects this number, so finding it after a call means that the parser wrote
// nothing.
constexpr double kUntouched = -12345.0;

// Names the request flag a row expects. None demands that both flags stay 0, which also covers
// refusals that raise no scratchpad message.
enum class Msg { None, Format, Range };

// One row of a table. The two values count on acceptance; a refused row must leave both results
// untouched, whatever stands in these fields.
struct ParseCase {
  const char* name;
  const char* text;
  bool accepted;
  double value;   // first result on acceptance
  double value2;  // second result (0 when none)
  Msg message;
  const char* help;  // exact help text; "" none written; nullptr not checked
};

// The name becomes part of the test name, so it has to be unique within its table and made of
// letters and digits. In the weight tables it also selects the parser.
std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; }

// Runs one parser on a text; the two results start untouched.
using Parser = std::function<bool(CMcduBasePage&, const char*, double*, double*)>;

// Carries the table tests. A suite wraps one parser of the page in a lambda with a common
// signature, and Check runs it on one row and compares the result, the flags and the help text.
// Single tests below use the same page where a parser has more outputs or its order of writing
// matters.
class EntryParsers : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(page_, 0);
  }
  // Clears the help text, runs the parser once and compares everything it may have written. The
  // request flags are not cleared here, so a second call in one test would still see the flags of
  // the first.
  void Check(const ParseCase& c, const Parser& parser, double tolerance = 1e-6) {
    UserMessage().Text[0] = '\0';
    UserMessage().Pending = 0;
    double first = kUntouched;
    double second = kUntouched;
    EXPECT_EQ(parser(page_, c.text, &first, &second), c.accepted);
    if (c.accepted) {
      EXPECT_NEAR(first, c.value, tolerance);
      // A parser with one result leaves the second at the marker, which counts as 0 here and so
      // matches the 0 in the row.
      EXPECT_NEAR(second == kUntouched ? 0.0 : second, c.value2, tolerance);
    } else {
      // Compared exactly: a refused entry must not have written at all, not even a value close to
      // the old one.
      EXPECT_EQ(first, kUntouched);
      EXPECT_EQ(second, kUntouched);
    }
    const MessageRequestFlags& flags = Data(kAct).MessageRequests[0];
    EXPECT_EQ(flags.FormatError, c.message == Msg::Format ? 1 : 0);
    EXPECT_EQ(flags.OutOfRange, c.message == Msg::Range ? 1 : 0);
    if (c.help != nullptr) {
      // An empty help text in the row is compared too and proves that no help was written.
      EXPECT_STREQ(UserMessage().Text, c.help);
    }
  }
  CMcduBasePage page_;
};

// Fits a whole-number parser to the common signature. The number is passed on after acceptance
// alone, so a refusal leaves the caller's marker in place.
bool Int(bool ok, int32_t v, double* out) {
  if (ok) *out = v;
  return ok;
}

// ---- Altitudes ----

class Altitude : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Altitude, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetAltitude(t, a); });
}
constexpr const char* kAltHelp = "Altitude entry expected to be NNNN, or NNNNN,  eg 1000 or 13000";
// The limit is checked on the typed number and the rounding comes after: 41001 passes and becomes
// 41000, while 41002 is refused. A half goes up, so 12345 becomes 12350 ft, which is 3764.28 m. An
// empty text is a format error, not zero.
INSTANTIATE_TEST_SUITE_P(
    Table, Altitude,
    ::testing::Values(ParseCase{"RoundsToTenFeet", "12345", true, 12350 * kFt, 0, Msg::None, ""},
                      ParseCase{"Zero", "0", true, 0.0, 0, Msg::None, ""},
                      ParseCase{"Ceiling", "41001", true, 41000 * kFt, 0, Msg::None, ""},
                      ParseCase{"AboveCeiling", "41002", false, 0, 0, Msg::Range, "Beyond Max value of 41001.000000"},
                      ParseCase{"SixDigits", "123456", false, 0, 0, Msg::Format, kAltHelp},
                      ParseCase{"Letter", "12A", false, 0, 0, Msg::Format, kAltHelp},
                      ParseCase{"Empty", "", false, 0, 0, Msg::Format, kAltHelp}),
    CaseName);

class DecisionHeight : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(DecisionHeight, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetDhEntry(t, a); });
}
// The word NO is accepted and gives 0.0, the same value as a height of zero. The top of 700 ft,
// 213.36 m, is itself allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, DecisionHeight,
    ::testing::Values(ParseCase{"No", "NO", true, 0.0, 0, Msg::None, ""},
                      ParseCase{"Top", "700", true, 700 * kFt, 0, Msg::None, ""},
                      ParseCase{"AboveTop", "710", false, 0, 0, Msg::Range, "Beyond Max value of 700.000000"}),
    CaseName);

class FlightLevel : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(FlightLevel, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetFlightLevel(t, a); });
}
// The number of digits decides the unit: three are hundreds of feet, so 350 is 35000 ft or 10668
// m, while four or five are feet. The lower end is refused, as FL040 and 4000 show with one help
// text, and the upper end FL410 is taken.
INSTANTIATE_TEST_SUITE_P(
    Table, FlightLevel,
    ::testing::Values(
        ParseCase{"Fl040Refused", "FL040", false, 0, 0, Msg::Range, "Flight Level entry Min is FL040"},
        ParseCase{"Feet4000Refused", "4000", false, 0, 0, Msg::Range, "Flight Level entry Min is FL040"},
        ParseCase{"Fl411Refused", "FL411", false, 0, 0, Msg::Range, "Flight Level entry Max is FL410"},
        ParseCase{"Fl35IsThousandsRefused", "FL35", false, 0, 0, Msg::Range, "Flight Level entry Min is FL040"},
        ParseCase{"Feet4999", "4999", true, 4999 * kFt, 0, Msg::None, ""},
        ParseCase{"Fl050", "FL050", true, 5000 * kFt, 0, Msg::None, ""},
        ParseCase{"Fl410", "FL410", true, 41000 * kFt, 0, Msg::None, ""},
        ParseCase{"ThreeDigitsAreALevel", "350", true, 35000 * kFt, 0, Msg::None, ""},
        ParseCase{"FiveDigitsAreFeet", "35000", true, 35000 * kFt, 0, Msg::None, ""}),
    CaseName);

// ---- Speeds ----

class SpeedMach : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(SpeedMach, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) {
    int32_t v = 0;
    const bool ok = p.GetSpeedMach(t, &v);
    return Int(ok, v, a);
  });
}
constexpr const char* kMachPerfHelp = "Speed entry invalid, expect .NN between 0.4 and 0.82";
constexpr const char* kSpeedHelp = "Speed entry invalid, expect NNN between 100 and 350";
// One whole number carries both units: an entry with a decimal point comes back in thousandths of
// Mach, .78 as 780, and one without it in knots. For .57 the result must be 570; a product cut to
// 569 would fail. A letter is a format error, but it shares the help text of the speed range.
INSTANTIATE_TEST_SUITE_P(
    Table, SpeedMach,
    ::testing::Values(ParseCase{"Mach86Taken", ".86", true, 860, 0, Msg::None, ""},
                      ParseCase{"Mach87Refused", ".87", false, 0, 0, Msg::Range, kMachPerfHelp},
                      ParseCase{"MachWithZero", "0.78", true, 780, 0, Msg::None, ""},
                      ParseCase{"Mach57NotOneLess", ".57", true, 570, 0, Msg::None, ""},
                      ParseCase{"Knots", "250", true, 250, 0, Msg::None, ""},
                      ParseCase{"Knots99Refused", "99", false, 0, 0, Msg::Range, kSpeedHelp},
                      ParseCase{"Knots351Refused", "351", false, 0, 0, Msg::Range, kSpeedHelp},
                      ParseCase{"LetterIsFormat", "25A", false, 0, 0, Msg::Format, kSpeedHelp}),
    CaseName);

class MachEntry : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(MachEntry, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) {
    // The parser takes the scratchpad record instead of a plain text. The record starts zeroed and
    // the copy stops one short of its size, so the text stays terminated.
    McduScratchpadCopy copy{};
    std::strncpy(copy.Text, t, sizeof(copy.Text) - 1);
    double v = 0.0;
    const bool ok = p.GetMachEntry(copy, &v);
    // The speed goes to the caller's result only after acceptance. The parser writes it before its
    // range check, so handing over the result directly would break the rule that a refusal leaves
    // the marker.
    if (ok) *a = v;
    return ok;
  });
}
constexpr const char* kMachHelp = "Mach entry invalid, expect .N or .NN between 0.15 and 0.82";
// Both ends of the knots range are refused: 101 and 349 pass, 100 and 350 do not. Knots come back
// in metres per second, 349 as about 179.5, and Mach as typed. Text that is neither raises no flag
// and leaves just the help text.
INSTANTIATE_TEST_SUITE_P(
    Table, MachEntry,
    ::testing::Values(ParseCase{"Knots100Refused", "100", false, 0, 0, Msg::Range, kSpeedHelp},
                      ParseCase{"Knots101", "101", true, 101 * kKt, 0, Msg::None, ""},
                      ParseCase{"Knots349", "349", true, 349 * kKt, 0, Msg::None, ""},
                      ParseCase{"Knots350Refused", "350", false, 0, 0, Msg::Range, kSpeedHelp},
                      ParseCase{"Mach82", ".82", true, 0.82, 0, Msg::None, ""},
                      ParseCase{"Mach83Refused", ".83", false, 0, 0, Msg::Range, kMachHelp},
                      ParseCase{"TwoCharacters", "25", false, 0, 0, Msg::Range, kSpeedHelp},
                      ParseCase{"Unreadable", "2A5", false, 0, 0, Msg::None, "Unable to decipher 2A5 as a speed or Mach"}),
    CaseName);

TEST_F(EntryParsers, MachEntryWritesTheSpeedBeforeItsRangeCheck) {
  McduScratchpadCopy copy{};
  std::strcpy(copy.Text, "350");
  double speed = 0.0;
  EXPECT_FALSE(page_.GetMachEntry(copy, &speed));
  // 350 knots is about 180.06 m/s and stands in the result despite the refusal, so a caller has to
  // look at the return value before using it.
  EXPECT_NEAR(speed, 350 * kKt, 1e-6);
}

// ---- Constraints ----

struct ConstraintCase {
  const char* name;
  const char* text;
  bool accepted;
  double feet;
  // The expected at-or-above and at-or-below marks are compared on refusal too, since some refused
  // entries have already set them.
  uint8_t above;
  uint8_t below;
  Msg message;
  const char* help;
};

class AltConstraint : public EntryParsers, public ::testing::WithParamInterface<ConstraintCase> {};
TEST_P(AltConstraint, Parses) {
  const ConstraintCase& c = GetParam();
  McduScratchpadCopy copy{};
  std::strncpy(copy.Text, c.text, sizeof(copy.Text) - 1);
  // The marks start at 9, which is neither 0 nor 1, so a parser that left early can be told from
  // one that cleared them.
  AltConstraintEntry entry{&copy, kUntouched, 9, 9};
  EXPECT_EQ(page_.GetAltConstraint(entry), c.accepted);
  // Unlike the marks, the altitude is written on acceptance alone.
  EXPECT_NEAR(entry.Altitude, c.accepted ? c.feet * kFt : kUntouched, 1e-6);
  EXPECT_EQ(entry.AtOrAbove, c.above);
  EXPECT_EQ(entry.AtOrBelow, c.below);
  EXPECT_EQ(Data(kAct).MessageRequests[0].OutOfRange, c.message == Msg::Range ? 1 : 0);
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, c.message == Msg::Format ? 1 : 0);
  EXPECT_STREQ(UserMessage().Text, c.help);
}
// After the slash a plus sets at-or-above and a minus at-or-below. Feet are cut to tens, 12345 to
// 12340, where the altitude parser rounds up to 12350. Without a slash nothing is touched and the
// marks stay 9; /50 is just as silent but clears them. In /+FL030 the plus is stored before the
// level is checked, so the mark is 1 although the entry is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, AltConstraint,
    ::testing::Values(
        ConstraintCase{"AboveLevel", "/+FL100", true, 10000, 1, 0, Msg::None, ""},
        ConstraintCase{"BelowHundreds", "/-120", true, 12000, 0, 1, Msg::None, ""},
        ConstraintCase{"FeetCutToTens", "/12345", true, 12340, 0, 0, Msg::None, ""},
        ConstraintCase{"TwoDigitsSilent", "/50", false, 0, 0, 0, Msg::None, ""},
        ConstraintCase{"AboveCeiling", "/41000", false, 0, 0, 0, Msg::Range, "Altitude entry above max alt (40000.0)"},
        ConstraintCase{"NoSlashSilent", "FL100", false, 0, 9, 9, Msg::None, ""},
        ConstraintCase{"LevelRangeOfFlightLevel", "/+FL030", false, 0, 1, 0, Msg::Range,
                       "Flight Level entry Min is FL040"}),
    [](const ::testing::TestParamInfo<ConstraintCase>& info) { return std::string(info.param.name); });

TEST_F(EntryParsers, SpeedAndAltitudeConstraint) {
  McduScratchpadCopy copy{};
  std::strcpy(copy.Text, "250/FL100");
  // The entry points at the same record that is passed for the speed, and the parser takes the
  // altitude part from that one text.
  AltConstraintEntry entry{&copy, 0.0, 0, 0};
  double speed = 0.0;
  ASSERT_TRUE(page_.GetSpdAltConstraint(copy, &speed, entry));
  EXPECT_NEAR(speed, 250 * kKt, 1e-3);
  EXPECT_NEAR(entry.Altitude, 10000 * kFt, 1e-6);
  // The pointer names the caller's record again after the call, so the entry can be used for the
  // second text below.
  EXPECT_EQ(entry.Entry, &copy);

  std::strcpy(copy.Text, "250/50");  // the speed is written though the altitude is refused
  speed = 0.0;
  // The return value covers the pair. False does not mean that nothing changed: 250 knots, about
  // 128.61 m/s, has been stored by then.
  EXPECT_FALSE(page_.GetSpdAltConstraint(copy, &speed, entry));
  EXPECT_NEAR(speed, 250 * kKt, 1e-3);
}

TEST_F(EntryParsers, ConstraintEntryOnAFlightPlanLine) {
  McduScratchpadCopy copy{};
  std::strcpy(copy.Text, "250/FL100");
  // The values go straight into the waypoint in slot 2: the altitude in metres and the speed in
  // metres per second.
  ASSERT_TRUE(page_.DoAltSpdConstraintEntry(copy, 2));
  waypoint record{};
  ASSERT_TRUE(Route(kAct).GetWayPointData(2, &record));
  EXPECT_NEAR(record.TgtAlt, 10000 * kFt, 1e-3);
  EXPECT_NEAR(record.TgtIASSpd, 128.61, 0.01);

  std::strcpy(copy.Text, "/50");
  // The constraint parser refuses two digits after the slash, and the refusal is passed on to the
  // caller.
  EXPECT_FALSE(page_.DoAltSpdConstraintEntry(copy, 2));
  std::strcpy(copy.Text, ".80");
  ASSERT_TRUE(page_.DoAltSpdConstraintEntry(copy, 3));
  ASSERT_TRUE(Route(kAct).GetWayPointData(3, &record));
  // Without a slash the entry is a speed alone. The field that held 128.61 m/s for the other
  // waypoint holds Mach 0.80 here, so a reader has to tell the two units apart by size.
  EXPECT_NEAR(record.TgtIASSpd, 0.80, 1e-9);
}

TEST_F(EntryParsers, Vapp) {
  int32_t knots = -1;
  EXPECT_TRUE(page_.GetVappEntry("135", &knots));
  EXPECT_EQ(knots, 135);
  // Too low and too high are explained in the help text with the typed speed; the out-of-range
  // flag stays 0, as the last check of the test shows.
  EXPECT_FALSE(page_.GetVappEntry("99", &knots));
  EXPECT_STREQ(UserMessage().Text, "VAPP entry too low at 99 knots");
  EXPECT_FALSE(page_.GetVappEntry("351", &knots));
  EXPECT_STREQ(UserMessage().Text, "VAPP entry too high at 351 knots");
  // CLR is refused as a speed like the others, and the knots from the accepted 135 are still there
  // after three refusals.
  EXPECT_FALSE(page_.GetVappEntry("CLR", &knots));
  EXPECT_EQ(knots, 135);
  EXPECT_EQ(Data(kAct).MessageRequests[0].OutOfRange, 0);
}

// ---- Weights ----

class Weights : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
// The name's first word picks the parser.
TEST_P(Weights, Parses) {
  // Copied into the lambda by value, so the parser function holds its own name.
  const std::string name = GetParam().name;
  Check(GetParam(), [name](CMcduBasePage& p, const char* t, double* a, double* b) {
    if (name.rfind("Fuel", 0) == 0) return p.GetFuelLoadEntry(t, a);
    if (name.rfind("Taxi", 0) == 0) return p.GetTaxiFuelEntry(t, a);
    // Must stand before the test for Cg: CgZfwTaken starts with Cg as well and would otherwise go
    // to the parser with one result. This is the one parser here that fills the second result.
    if (name.rfind("CgZfw", 0) == 0) return p.GetCgZfwEntry(t, a, b);
    if (name.rfind("Cg", 0) == 0) return p.GetCgEntry(t, a);
    if (name.rfind("SlashZfw", 0) == 0) return p.GetSlashZfwEntry(t, a);
    if (name.rfind("Gw", 0) == 0) return p.GetGwEntry(t, a);
    if (name.rfind("SlashCg", 0) == 0) return p.GetSlashCgEntry(t, a);
    if (name.rfind("Reserve", 0) == 0) return p.GetRteRsvEntry(t, a);
    if (name.rfind("Final", 0) == 0) return p.GetFinalEntry(t, a);
    // A row whose name fits no parser fails here by name; the plain false alone could pass for a
    // refusal.
    ADD_FAILURE() << "no parser for " << name;
    return false;
  });
}
// In kilograms the numbers come back as typed. A slash changes the meaning of a reserve entry:
// /5.0 is a percentage up to 15, and 3.2 without it is fuel. NAN, INF and 1E1 are texts that the C
// library would read as numbers; here they are format errors, as are a point alone and a second
// point. An empty fuel entry is refused without any message.
INSTANTIATE_TEST_SUITE_P(
    Kilograms, Weights,
    ::testing::Values(
        ParseCase{"FuelTaken", "20.5", true, 20.5, 0, Msg::None, ""},
        ParseCase{"FuelAboveMax", "120", false, 0, 0, Msg::Range, "Beyond Max Fuel Load of 111.000000"},
        ParseCase{"FuelBelowMin", "4", false, 0, 0, Msg::Range, "Below Min Fuel Load of 5.000000 "},
        ParseCase{"FuelNotDecimal", "2O", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"FuelEmptySilent", "", false, 0, 0, Msg::None, ""},
        ParseCase{"TaxiAboveMax", "4.4", false, 0, 0, Msg::Range, "Beyond Max Taxi value of 4.000000"},
        ParseCase{"CgTaken", "30.0", true, 30.0, 0, Msg::None, ""},
        ParseCase{"CgBelowMin", "7.9", false, 0, 0, Msg::Range, "Below Min Cg range of 8.000000"},
        ParseCase{"SlashZfwTaken", "/150.0", true, 150.0, 0, Msg::None, ""},
        ParseCase{"SlashZfwNoSlash", "150", false, 0, 0, Msg::Format, "Expected /NN.N as entry"},
        ParseCase{"SlashZfwBelowMin", "/100", false, 0, 0, Msg::Range, "below min Weight range of 112.000000"},
        ParseCase{"GwTaken", "200", true, 200.0, 0, Msg::None, ""},
        ParseCase{"GwLeadingSlash", "/200", false, 0, 0, Msg::Format, "Expected NNN.N as entry"},
        ParseCase{"SlashCgAbove", "/35.1", false, 0, 0, Msg::Range, "Beyond Max Cg range"},
        ParseCase{"CgZfwTaken", "30.0/150", true, 30.0, 150.0, Msg::None, ""},
        ParseCase{"CgZfwCgAbove", "40/150", false, 0, 0, Msg::Range, "Beyond Max Cg range"},
        ParseCase{"CgZfwWeightBelow", "30/100", false, 0, 0, Msg::Range, "Beyond Min Weight range of 112.000000"},
        ParseCase{"ReservePercent", "/5.0", true, 5.0, 0, Msg::None, ""},
        ParseCase{"ReservePercentAbove", "/16", false, 0, 0, Msg::Range, "Beyond Max value of 15.000000"},
        ParseCase{"ReservePercentNotANumber", "/NAN", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"ReservePercentInfinite", "/INF", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"ReservePercentExponent", "/1E1", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"ReservePercentTwoPoints", "/1.2.3", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"ReservePercentSlashAlone", "/", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"ReserveFuel", "3.2", true, 3.2, 0, Msg::None, ""},
        ParseCase{"ReserveFuelPointAlone", ".", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"FinalHoursNotANumber", "/nan", false, 0, 0, Msg::Format, "Expected NN.N as entry"},
        ParseCase{"FinalHours", "/1.5", true, 1.5, 0, Msg::None, ""},
        ParseCase{"FinalHoursAbove", "/2.5", false, 0, 0, Msg::Range, "Beyond Max value of 2.000000"}),
    CaseName);

// Takes over the page and the parameter type from the kilogram suite but not its rows: a derived
// suite needs its own test and table. The base set-up runs first, then the unit is switched.
class WeightsInPounds : public Weights {
 protected:
  void SetUp() override {
    Weights::SetUp();
    SetKilograms(false);
  }
};
TEST_P(WeightsInPounds, Parses) {
  const std::string name = GetParam().name;
  Check(GetParam(), [name](CMcduBasePage& p, const char* t, double* a, double*) {
    if (name.rfind("Taxi", 0) == 0) return p.GetTaxiFuelEntry(t, a);
    if (name.rfind("Cg", 0) == 0) return p.GetCgEntry(t, a);
    // The remaining names go to the fuel parser, so a row with a new prefix would end up here
    // unnoticed.
    return p.GetFuelLoadEntry(t, a);
  });
}
// The typed number is compared with the limit in pounds and then converted. The 4.4 refused in
// kilograms passes here and gives about 1.996; the limit is 4 x 2.204622622 = 8.818490, so 9 is
// refused. For fuel 111 becomes 244.713111. The centre of gravity is no weight and stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Pounds, WeightsInPounds,
    ::testing::Values(ParseCase{"TaxiConverted", "4.4", true, 4.4 / 2.204622622, 0, Msg::None, ""},
                      ParseCase{"TaxiLimitInPounds", "9", false, 0, 0, Msg::Range, "Beyond Max Taxi value of 8.818490"},
                      ParseCase{"CgNotConverted", "30.0", true, 30.0, 0, Msg::None, ""},
                      ParseCase{"FuelLimitInPounds", "250", false, 0, 0, Msg::Range,
                                "Beyond Max Fuel Load of 244.713111"}),
    CaseName);

TEST_F(EntryParsers, FuelFlowOrQuantity) {
  int32_t mode = -1;
  double fuel = kUntouched;
  // Choosing a mode returns false although the entry is valid: true is kept for a fuel number. A
  // caller has to look at the mode as well, where /FF gives 1, /FQ gives 2 and both together 0.
  EXPECT_FALSE(page_.GetFfFqEntry("/FF", &mode, &fuel));
  EXPECT_EQ(mode, 1);
  EXPECT_FALSE(page_.GetFfFqEntry("/FQ", &mode, &fuel));
  EXPECT_EQ(mode, 2);
  EXPECT_FALSE(page_.GetFfFqEntry("/FQ+FF", &mode, &fuel));
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 0);
  // Set back to -1, because the last choice left 0 and the next check has to show that /FX writes
  // no mode.
  mode = -1;
  EXPECT_FALSE(page_.GetFfFqEntry("/FX", &mode, &fuel));
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 1);
  EXPECT_STREQ(UserMessage().Text, "Expected /FQ or /FF or /FF+FQ or /FQ+FF as entry");
  EXPECT_TRUE(page_.GetFfFqEntry("20.5", &mode, &fuel));
  EXPECT_DOUBLE_EQ(fuel, 20.5);
  // 200 lies above the fuel limit; the 20.5 accepted before remains.
  EXPECT_FALSE(page_.GetFfFqEntry("200", &mode, &fuel));
  EXPECT_DOUBLE_EQ(fuel, 20.5);
}

TEST_F(EntryParsers, GrossWeightAndCgWritesTheWeightFirst) {
  double cg = kUntouched;
  double gw = kUntouched;
  // The text holds the weight first and the centre of gravity second, while the results are passed
  // in the opposite order.
  EXPECT_TRUE(page_.GetGwCgEntry("200/30", &cg, &gw));
  EXPECT_DOUBLE_EQ(gw, 200.0);
  EXPECT_DOUBLE_EQ(cg, 30.0);
  // The weight 210 is stored before 40 is refused as centre of gravity, so the pair is now mixed
  // from two entries. A caller that needs both or neither has to parse into its own variables.
  EXPECT_FALSE(page_.GetGwCgEntry("210/40", &cg, &gw));
  EXPECT_DOUBLE_EQ(gw, 210.0);
  EXPECT_DOUBLE_EQ(cg, 30.0);
  EXPECT_FALSE(page_.GetGwCgEntry("210", &cg, &gw));
}

TEST_F(EntryParsers, CruiseLevelAndTemperature) {
  // The level is stored twice, as the text FL350 whatever form was typed and as 10668 m. The
  // temperature below is worked from what this call stored, so it has to come first.
  ASSERT_TRUE(page_.SetCruiseFlightLevel("350"));
  EXPECT_STREQ(Data(kAct).FLVL.Text, "FL350");
  EXPECT_TRUE(Data(kAct).FLVL.Entered);
  EXPECT_NEAR(Data(kAct).CRZ_ALT, 35000 * kFt, 1e-6);
  page_.ComputeCruiseTemperature();
  // ISA: 15 C less 6.5 C per km up to the tropopause.
  EXPECT_NEAR(Data(kAct).CrzTemp, 15.0 - 6.5 * 35000 * kFt / 1000.0, 0.1);
  // A refused level leaves the earlier text in place.
  EXPECT_FALSE(page_.SetCruiseFlightLevel("FL500"));
  EXPECT_STREQ(Data(kAct).FLVL.Text, "FL350");
}


// ---- Positions ----

TEST_F(EntryParsers, WaypointEntryKind) {
  // The kind follows from the slashes and from what stands between them. N45/E010 and ABC/12 have
  // one slash each but give 0 and 4, and ABC//12 with its empty middle counts like ABC/12. An
  // empty text gives 5 without a message.
  const struct {
    const char* text;
    int32_t kind;
  } cases[] = {{"ABC", 2}, {"N45/E010", 0}, {"ABC/12", 4}, {"ABC/090/12", 1}, {"ABC/090-DEF/180", 3},
               {"ABC//12", 4}, {"", 5}};
  for (const auto& c : cases) EXPECT_EQ(page_.GetEntryType(c.text), c.kind) << c.text;
  // Checked before the next call, which raises the flag. Kind 5 alone does not tell an empty entry
  // from a malformed one; the flag does.
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 0);
  EXPECT_EQ(page_.GetEntryType("A/B/C/D"), 5);
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 1);
  EXPECT_STREQ(UserMessage().Text, "Expected P/D/B or P/D or L/L or P/B-P/B or Name");
}

TEST_F(EntryParsers, SplitAtSlash) {
  // The dash shows which side a call has written.
  char left[8] = "-";
  char right[8] = "-";
  // The result is the number of slashes. Without one the text goes to the left side and the right
  // keeps its dash.
  EXPECT_EQ(CMcduBasePage::SplitAtSlash("", left, 8, right, 8), 0);
  EXPECT_EQ(CMcduBasePage::SplitAtSlash("270", left, 8, right, 8), 0);
  EXPECT_STREQ(left, "270");
  EXPECT_STREQ(right, "-");
  EXPECT_EQ(CMcduBasePage::SplitAtSlash("/25", left, 8, right, 8), 1);
  EXPECT_STREQ(right, "25");
  EXPECT_EQ(CMcduBasePage::SplitAtSlash("180/", left, 8, right, 8), 1);
  EXPECT_STREQ(left, "180");
  // The split is at the first slash: the second is counted in the result and stays in the right
  // part. The left buffer is given as 3 bytes, so 090 is cut to two digits and the terminator.
  EXPECT_EQ(CMcduBasePage::SplitAtSlash("090/30/X", left, 3, right, 8), 2);
  EXPECT_STREQ(left, "09");  // the destination's size less one
  EXPECT_STREQ(right, "30/X");
}

constexpr const char* kLatHelp = "Expected BDDMM.M or DDMM.MB";
constexpr const char* kLonHelp = "Expected BDDDMM.M or DDDMM.MB";

class Latitude : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Latitude, Parses) {
  // The position parsers take the result first and the text second, the other way round from the
  // altitude and speed parsers.
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetLatitude(a, t); });
}
// The hemisphere letter may stand first or last. The two digits before the point are minutes and
// those ahead of them degrees: 4530.5 is 45 + 30.5 / 60 = 45.508333, and N30.5 has no degrees and
// gives 0.508333. South is negative. 90 degrees exactly is refused, and so are 60 minutes, as
// format errors rather than range errors.
INSTANTIATE_TEST_SUITE_P(
    Table, Latitude,
    ::testing::Values(ParseCase{"LetterFirst", "N4530.5", true, 45 + 30.5 / 60, 0, Msg::None, ""},
                      ParseCase{"LetterLast", "4530.5N", true, 45 + 30.5 / 60, 0, Msg::None, ""},
                      ParseCase{"South", "S1000.0", true, -10.0, 0, Msg::None, ""},
                      ParseCase{"Just89", "N8959.9", true, 89 + 59.9 / 60, 0, Msg::None, ""},
                      ParseCase{"Ninety", "N9000.0", false, 0, 0, Msg::Format, kLatHelp},
                      ParseCase{"SixtyMinutes", "N4560.0", false, 0, 0, Msg::Format, kLatHelp},
                      ParseCase{"NoHemisphere", "4530.5X", false, 0, 0, Msg::Format, kLatHelp},
                      ParseCase{"MinutesOnly", "N30.5", true, 30.5 / 60, 0, Msg::None, ""},
                      ParseCase{"ThreeCharacters", "N53", false, 0, 0, Msg::Format, kLatHelp},
                      ParseCase{"LettersForDegrees", "NAB30.5", false, 0, 0, Msg::Format, kLatHelp}),
    CaseName);

class Longitude : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Longitude, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetLongitude(a, t); });
}
// West is negative: 7 degrees 30 minutes gives -7.5. Unlike latitude, the end itself is allowed:
// E18000.0 passes and a tenth of a minute more does not. A latitude letter is refused even if the
// digits would fit.
INSTANTIATE_TEST_SUITE_P(
    Table, Longitude,
    ::testing::Values(ParseCase{"West", "W00730.0", true, -7.5, 0, Msg::None, ""},
                      ParseCase{"East", "E12030.5", true, 120 + 30.5 / 60, 0, Msg::None, ""},
                      ParseCase{"Zero", "W00000.0", true, 0.0, 0, Msg::None, ""},
                      ParseCase{"Antimeridian", "E18000.0", true, 180.0, 0, Msg::None, ""},
                      ParseCase{"PastAntimeridian", "E18000.1", false, 0, 0, Msg::Format, kLonHelp},
                      ParseCase{"OldLimit", "E18959.9", false, 0, 0, Msg::Format, kLonHelp},
                      ParseCase{"NorthIsNoLongitude", "N01000.0", false, 0, 0, Msg::Format, kLonHelp}),
    CaseName);

TEST_F(EntryParsers, LatitudeAndLongitudeTogether) {
  double lat = kUntouched;
  double lon = kUntouched;
  ASSERT_TRUE(page_.GetLatLon(&lat, &lon, "N4530.5/W00730.0"));
  EXPECT_NEAR(lat, 45.508333, 1e-6);
  EXPECT_NEAR(lon, -7.5, 1e-12);
  // The latitude 46 is valid on its own but must not be stored when the longitude fails, so the
  // value from the first entry is still there.
  EXPECT_FALSE(page_.GetLatLon(&lat, &lon, "N4600.0/E19000.0"));  // both or neither
  EXPECT_NEAR(lat, 45.508333, 1e-6);
  EXPECT_FALSE(page_.GetLatLon(&lat, &lon, "N4600.0"));
}

TEST_F(EntryParsers, PlaceBearingDistance) {
  // The kind starts at 7 to show that the parser leaves it alone and fills in place, bearing and
  // distance.
  PbdEntry entry{7, kUntouched, kUntouched, "-"};
  ASSERT_TRUE(page_.GetPbd(entry, "LAMSO/090/12"));
  EXPECT_STREQ(entry.Place, "LAMSO");
  EXPECT_EQ(entry.Bearing, 90.0);
  // 12 nautical miles of the system are about 22219.25 m.
  EXPECT_NEAR(entry.Distance, 12 * kNm, 1e-9);
  EXPECT_EQ(entry.Kind, 7);
  // The limits stop short of the round figure: bearing 360 is refused although the radial parser
  // below takes it, and distance ends at 999. A missing part and a part out of range raise the
  // same format flag and differ in the help text.
  const struct {
    const char* text;
    const char* help;
  } refused[] = {{"ABC/090", "Expected Place / Bearing / Distance"},
                 {"ABC/360/12", "Expected Place / Bearing / Distance, where Bearing is 0 to 359"},
                 {"ABC/90/1000", "Expected Place / Bearing / Distance, where Distance is 0 to 999"}};
  for (const auto& c : refused) {
    EXPECT_FALSE(page_.GetPbd(entry, c.text)) << c.text;
    EXPECT_STREQ(UserMessage().Text, c.help);
    // LAMSO from the accepted entry remains, so the place is not stored ahead of the other checks.
    EXPECT_STREQ(entry.Place, "LAMSO");
  }
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 1);

  ASSERT_TRUE(page_.GetPd(entry, "ABC/-25"));
  EXPECT_STREQ(entry.Place, "ABC");
  // The form without a bearing sets it to 0; the 90 from the entry before would otherwise still be
  // in the record.
  EXPECT_EQ(entry.Bearing, 0.0);
  // The distance may be negative here, down to -999 miles, where the form with a bearing starts at
  // 0.
  EXPECT_NEAR(entry.Distance, -25 * kNm, 1e-9);
  EXPECT_FALSE(page_.GetPd(entry, "ABC"));
  EXPECT_STREQ(UserMessage().Text, "Expected Place  / Distance");
  EXPECT_FALSE(page_.GetPd(entry, "ABC/1000"));
  EXPECT_STREQ(UserMessage().Text, "Expected Place /  Distance, where Distance is -999 to 999");
}

TEST_F(EntryParsers, PbdWaypointAtAPlace) {
  const int before = Route(kAct).GetNumberOfWayPoints();
  PbdEntry entry{0, 90.0, 10 * kNm, "EGLL"};
  // The first argument selects what is made and the second is the slot. The kind in the entry is 0
  // throughout, so it is not what decides.
  EXPECT_TRUE(page_.CreatePbdWaypointAtPlace(1, 2, "EGLL", entry));
  EXPECT_EQ(Route(kAct).GetNumberOfWayPoints(), before + 1);
  waypoint record{};
  ASSERT_TRUE(Route(kAct).GetWayPointData(2, &record));
  EXPECT_STREQ(record.Name, "PBD01");
  EXPECT_TRUE(page_.CreatePbdWaypointAtPlace(1, 3, "BIBAX", entry));  // a flight-plan waypoint
  ASSERT_TRUE(Route(kAct).GetWayPointData(3, &record));
  EXPECT_STREQ(record.Name, "PBD02");
  // The result says that the place was found, not that a waypoint was made; the count at the end
  // stays at two more than before.
  EXPECT_TRUE(page_.CreatePbdWaypointAtPlace(0, 3, "BIBAX", entry));  // found, other kinds create nothing
  EXPECT_FALSE(page_.CreatePbdWaypointAtPlace(1, 3, "NOWHERE", entry));
  EXPECT_EQ(Route(kAct).GetNumberOfWayPoints(), before + 2);
}

class Radial : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Radial, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) {
    int32_t v = 0;
    const bool ok = p.GetRadial(t, &v);
    return Int(ok, v, a);
  });
}
// An empty text is accepted and gives 0, so a caller that needs a typed radial has to test for it
// first. 360 is returned as 360 and not turned into 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Radial,
    ::testing::Values(ParseCase{"Taken", "230", true, 230, 0, Msg::None, ""},
                      ParseCase{"Top", "360", true, 360, 0, Msg::None, ""},
                      ParseCase{"EmptyIsZero", "", true, 0, 0, Msg::None, ""},
                      ParseCase{"Above", "361", false, 0, 0, Msg::Range, "Beyond Max value of 360.000000"},
                      ParseCase{"Letter", "23A", false, 0, 0, Msg::Format,
                                "Radial entry expected to be 000 - 360, eg 230, 012, 359 "}),
    CaseName);

constexpr const char* kOffsetRangeHelp = "Expected LNN, or NNL, or RNN, or NNR range 1-50";
class Offset : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Offset, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetOffset(t, a); });
}
// Left is positive and right negative: 5L gives about 9258 m and R10 about -18516 m. The letter
// may stand on either side of the number. 0 and 51 are range errors, while L100 is refused for its
// length before its number counts, and so is a format error.
INSTANTIATE_TEST_SUITE_P(
    Table, Offset,
    ::testing::Values(ParseCase{"L5", "L5", true, 5 * kNm, 0, Msg::None, ""},
                      ParseCase{"FiveL", "5L", true, 5 * kNm, 0, Msg::None, ""},
                      ParseCase{"L50", "L50", true, 50 * kNm, 0, Msg::None, ""},
                      ParseCase{"FiftyL", "50L", true, 50 * kNm, 0, Msg::None, ""},
                      ParseCase{"RightIsNegative", "R10", true, -10 * kNm, 0, Msg::None, ""},
                      ParseCase{"L0", "L0", false, 0, 0, Msg::Range, kOffsetRangeHelp},
                      ParseCase{"L51", "L51", false, 0, 0, Msg::Range, kOffsetRangeHelp},
                      ParseCase{"L100TooLong", "L100", false, 0, 0, Msg::Format, "Expected LNN, or NNL, or RNN, or NNR"},
                      ParseCase{"NoSide", "X5", false, 0, 0, Msg::Format, "Expected LNN, or NNL, or RNN, or NNR"}),
    CaseName);

// ---- Times, winds, QNH, derate ----

TEST_F(EntryParsers, Time) {
  // Sign, hours, minutes, seconds and total start at 9, so a field left out by the parser would
  // show.
  TimeEntry time{9, 9, 9, 9, 9};
  ASSERT_TRUE(page_.GetTime("123456", &time));
  EXPECT_EQ(time.Sign, 0);
  EXPECT_EQ(time.Hours, 12);
  EXPECT_EQ(time.Minutes, 34);
  EXPECT_EQ(time.Seconds, 56);
  EXPECT_EQ(time.Total, 45296);
  // With a sign four digits are enough and mean hours and minutes; without one 1234 is refused
  // below.
  ASSERT_TRUE(page_.GetTime("-0030", &time));
  EXPECT_EQ(time.Sign, -1);
  // The total stays positive for a negative entry, 30 x 60 = 1800. The direction is in the sign
  // field alone, and a caller that adds the total has to apply it.
  EXPECT_EQ(time.Total, 1800);
  ASSERT_TRUE(page_.GetTime("+013000", &time));
  EXPECT_EQ(time.Sign, 1);
  EXPECT_EQ(time.Total, 5400);
  // Each text breaks one limit: 24 hours, 60 minutes, 60 seconds.
  for (const char* text : {"240000", "126000", "123460"}) {
    EXPECT_FALSE(page_.GetTime(text, &time)) << text;
    EXPECT_STREQ(UserMessage().Text, "Expected +/- HHMMS  range 0-235959");
  }
  EXPECT_EQ(Data(kAct).MessageRequests[0].OutOfRange, 1);
  for (const char* text : {"1234", "12AB56"}) {
    EXPECT_FALSE(page_.GetTime(text, &time)) << text;
    EXPECT_STREQ(UserMessage().Text, "Expected HHMMSS, or +HHMMSS or -HHMMSS");
  }
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 1);
  // The total of the last accepted entry, 1 h 30 min, has survived five refusals.
  EXPECT_EQ(time.Total, 5400);
}

constexpr const char* kWindHelp = "Wind Entry expected to be NNN/NNN that is DIR/SPD, EG 24/7 or 012/14";
class Wind : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Wind, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double* b) { return p.GetWindEntry(t, a, b); });
}
INSTANTIATE_TEST_SUITE_P(
    Table, Wind,
    ::testing::Values(ParseCase{"Taken", "270/25", true, 270, 25 * kKt, Msg::None, ""},
                      ParseCase{"Clear", "CLR", true, 0, 0, Msg::None, ""},
                      ParseCase{"SpeedAbove", "270/201", false, 0, 0, Msg::Range,
                                "scratch pad entry was >270/201< Wind Entry expected to be NNN/NNN that is DIR/SPD, "
                                "Spd < 200 knts "},
                      ParseCase{"DirectionAbove", "361/20", false, 0, 0, Msg::Range,
                                "scratch pad entry was >361/20< Wind Entry expected to be NNN/NNN that is DIR/SPD, EG "
                                "24/7 or 012/14"},
                      ParseCase{"OnePiece", "270", false, 0, 0, Msg::Range, kWindHelp},
                      ParseCase{"Letter", "27A/20", false, 0, 0, Msg::Range, kWindHelp}),
    CaseName);

class WindComponent : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(WindComponent, Parses) {
  Check(GetParam(),
        [](CMcduBasePage& p, const char* t, double* a, double*) { return p.GetWindComponentEntry(t, a); });
}
// A head wind or a minus is negative, a tail wind positive: HD20 gives about -10.29 m/s and TL20
// the same with the other sign. The second letter is optional. A letter after the number or too
// many characters is a format error, and 201 knots a range error.
INSTANTIATE_TEST_SUITE_P(
    Table, WindComponent,
    ::testing::Values(ParseCase{"HeadD", "HD20", true, -20 * kKt, 0, Msg::None, ""},
                      ParseCase{"TailL", "TL20", true, 20 * kKt, 0, Msg::None, ""},
                      ParseCase{"Minus", "-150", true, -150 * kKt, 0, Msg::None, ""},
                      ParseCase{"TailZero", "T0", true, 0, 0, Msg::None, ""},
                      ParseCase{"NoLetter", "X20", false, 0, 0, Msg::Format,
                                "scratch pad entry was >X20< Wind Entry expected to be -XXX, HXXX, HDXXX, +XXX, TXXX "
                                "or TLXXX"},
                      ParseCase{"TrailingLetter", "H20X", false, 0, 0, Msg::Format, nullptr},
                      ParseCase{"TooLong", "H12345", false, 0, 0, Msg::Format, nullptr},
                      ParseCase{"Above", "H201", false, 0, 0, Msg::Range,
                                "scratch pad entry was >H201< Wind Entry expected to be between 1 and 200 knts"}),
    CaseName);

class Qnh : public EntryParsers, public ::testing::WithParamInterface<ParseCase> {};
TEST_P(Qnh, Parses) {
  Check(GetParam(), [](CMcduBasePage& p, const char* t, double* a, double*) {
    int32_t v = 0;
    const bool ok = p.GetQnh(t, &v);
    return Int(ok, v, a);
  });
}
// A decimal point marks inches, which are converted and rounded to whole hectopascals: at about
// 33.86 per inch 29.92 gives 1013, 31.01 gives 1050 and 31.04 gives 1051, which is above the
// limit. Without a point three or four digits are hectopascals, and five are a format error.
INSTANTIATE_TEST_SUITE_P(
    Table, Qnh,
    ::testing::Values(ParseCase{"Inches2992", "29.92", true, 1013, 0, Msg::None, ""},
                      ParseCase{"InchesLow", "28.06", true, 950, 0, Msg::None, ""},
                      ParseCase{"InchesHigh", "31.01", true, 1050, 0, Msg::None, ""},
                      ParseCase{"InchesAbove", "31.04", false, 0, 0, Msg::Range, "Beyond Max QNH of 1050, 31.01"},
                      ParseCase{"Hectopascals", "1013", true, 1013, 0, Msg::None, ""},
                      ParseCase{"ThreeDigits", "980", true, 980, 0, Msg::None, ""},
                      ParseCase{"Below", "940", false, 0, 0, Msg::Range, "Below Min QNH of 950, 28.06"},
                      ParseCase{"FiveDigits", "10130", false, 0, 0, Msg::Format,
                                "QNH entry expected to be NNNN, NNN,  or NN.NN,  eg 1013, 980, 29.72"}),
    CaseName);

TEST_F(EntryParsers, Derate) {
  uint8_t d1 = 9;
  uint8_t d2 = 9;
  // One choice sets its own mark to 1 and clears the other, so after an accepted entry the two are
  // not both set.
  ASSERT_TRUE(page_.GetDerate("D1", &d1, &d2));
  EXPECT_EQ(d1, 1);
  EXPECT_EQ(d2, 0);
  ASSERT_TRUE(page_.GetDerate("D2", &d1, &d2));
  EXPECT_EQ(d1, 0);
  EXPECT_EQ(d2, 1);
  // D3 changes neither mark: D2 from the call before stays chosen.
  EXPECT_FALSE(page_.GetDerate("D3", &d1, &d2));
  EXPECT_EQ(d2, 1);
  EXPECT_STREQ(UserMessage().Text, "Expected D1 or D2 or CLR");
  EXPECT_EQ(Data(kAct).MessageRequests[0].FormatError, 1);
  // Blanks between the letters do not matter for CLR. It is accepted and clears both marks, which
  // the sum of 0 proves, as neither can be negative.
  ASSERT_TRUE(page_.GetDerate("C L R", &d1, &d2));
  EXPECT_EQ(d1 + d2, 0);
}

}  // namespace
