// Entry limits by aircraft fit, the weight unit, the readers and range check,
// and the scratchpad-message services, worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/support/McduTestFixture.h"

namespace {

// Feeds typed text to the page's readers and checks three results: the return value, the value
// written back, and the message left for the crew. Most tests load a table of entries, clear the
// messages before each row, call one reader and compare. Messages land in shared state, either the
// user message area or the request flags and scratchpad slot of screen 0 in the active data, so a
// row that skipped the clearing would see its predecessor's flags. Entry limits and the weight
// unit are set through static calls, not on the page object, so those tests also depend on call
// order.
class EntryReaders : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(page_, 0);
  }
  // Resets all three places a reader may report to. Request flags stay set once raised, so table
  // loops call this before each row to make a zero flag mean "not raised by this row".
  void ClearMessages() {
    UserMessage() = UserMessageArea{};
    Requests() = MessageRequestFlags{};
    Data(kAct).ScratchpadMessage[0] = ScratchpadMessageSlot{};
  }
  MessageRequestFlags& Requests() { return Data(kAct).MessageRequests[0]; }
  std::string Help() { return UserMessage().Text; }
  // Goes through the page's own scratchpad so the copy is filled as in normal use. It is returned
  // by value, so a test can overwrite its Decimal before passing it to a field reader.
  McduScratchpadCopy Copy(const char* text) {
    page_.SetScratchpad(text);
    return page_.GetScratchpad();
  }
  CMcduBasePage page_;
};

TEST_F(EntryReaders, LimitsByFit) {
  struct Row {
    int32_t fit;
    void (*set)();
    McduEntryLimits limits;
  };
  // Row order matters: the 10.0 near the end of the fit 5 row is left behind by the fit 12 row,
  // not written by the default setter. Moving fit 5 to follow fit 11 would leave 11.0 there
  // instead.
  const Row rows[] = {
      {8, CMcduBasePage::SetA330EntryLimits, {182.0, 112.0, 111.0, 5.0, 35.0, 8.0, 251.0, 112.0, 4.0, 0.0, 20.0, 0.0}},
      {11, CMcduBasePage::SetA320EntryLimits, {80.0, 35.0, 21.0, 0.0, 45.0, 8.0, 99.9, 35.0, 9.0, 0.0, 11.0, 0.0}},
      {12, CMcduBasePage::SetA320EntryLimits, {80.0, 35.0, 14.0, 0.0, 45.0, 8.0, 99.9, 35.0, 9.0, 0.0, 10.0, 0.0}},
      // Fits 5 and 6 keep the reserve limits of the set before.
      {5, CMcduBasePage::SetDefaultEntryLimits,
       {1234124.0, 1234124.0, 1234124.0, 1234124.0, 35.0, 8.0, 35.0, 8.0, 35.0, 8.0, 10.0, 0.0}},
  };
  for (const Row& row : rows) {
    CMcduBasePage::SetAircraftFit(row.fit);
    row.set();
    const McduEntryLimits& l = CMcduBasePage::EntryLimits();
    // Compares the whole struct byte for byte, so each limit must match exactly with no tolerance,
    // and a field added to the struct has to be added to the rows too.
    EXPECT_EQ(std::memcmp(&l, &row.limits, sizeof(l)), 0) << "fit " << row.fit << " max fuel " << l.MaxFuelLimit;
  }
  // Clears what the loop left, then shows from the other side that the default setter leaves the
  // reserve limit alone: it is 0.0 before the call and still 0.0 after it.
  CMcduBasePage::ResetProcessWideValues();
  EXPECT_EQ(CMcduBasePage::EntryLimits().MaxReserveLimit, 0.0);
  CMcduBasePage::SetDefaultEntryLimits();
  EXPECT_EQ(CMcduBasePage::EntryLimits().MaxReserveLimit, 0.0);
}

TEST_F(EntryReaders, WeightUnitFactor) {
  EXPECT_EQ(CMcduBasePage::WeightUnitFactor(), 1.0);
  SetKilograms(false);
  EXPECT_EQ(CMcduBasePage::WeightUnitFactor(), 2.204622622);
  // Going back to kilograms must restore 1.0, which shows the factor follows the current setting
  // and does not stick at the first change.
  SetKilograms(true);
  EXPECT_EQ(CMcduBasePage::WeightUnitFactor(), 1.0);
}

TEST_F(EntryReaders, IntegerReaders) {
  // A value no entry below produces, so the later check for -5 proves that a refused entry leaves
  // the caller's variable untouched.
  int32_t value = -5;
  // Empty text is refused silently, while text with a stray letter is refused with a help message.
  EXPECT_FALSE(page_.GetInteger("", &value));
  EXPECT_EQ(Help(), "");
  EXPECT_FALSE(page_.GetInteger("12A", &value));
  EXPECT_EQ(Help(), "Expected an Integer Entry eg 123 or 5 or 2323");
  EXPECT_EQ(value, -5);
  // Leading zeros are read as decimal; read as octal, 0042 would give 34.
  EXPECT_TRUE(page_.GetInteger("0042", &value));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(page_.GetInteger("99999999999999999999", &value));  // held to the 32-bit range
  EXPECT_EQ(value, INT32_MAX);
  // Unlike GetInteger, this reader takes empty text as a valid 0. The variable still holds
  // INT32_MAX from the line before, so the 0 must have been written. Null is still refused.
  EXPECT_TRUE(page_.GetIntegerEntry("", &value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(page_.GetIntegerEntry(nullptr, &value));

  struct Case {
    const char* text;
    bool accepted;
    int32_t value;
    bool formatError;
    bool outOfRange;
  };
  // The flags tell two kinds of refusal apart: -1 and 1000 are readable integers outside 0 to 999,
  // while 5X, +-5 and empty text are not integers at all. One leading plus sign is allowed.
  const Case cases[] = {
      {"+5", true, 5, false, false},    {"999", true, 999, false, false}, {"0", true, 0, false, false},
      {"-1", false, 0, false, true},    {"1000", false, 0, false, true},  {"5X", false, 0, true, false},
      {"+-5", false, 0, true, false},   {"", false, 0, true, false},
  };
  for (const Case& c : cases) {
    ClearMessages();
    // Starts at 77 so that the 0 expected on refusal has to be written by the reader. GetInteger
    // behaves differently and keeps the old value.
    value = 77;
    EXPECT_EQ(page_.GetInteger0To999(c.text, &value), c.accepted) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(Requests().FormatError != 0, c.formatError) << c.text;
    EXPECT_EQ(Requests().OutOfRange != 0, c.outOfRange) << c.text;
    if (!c.accepted) {
      EXPECT_EQ(Help(), "Expected an Integer Entry between 0 and 999") << c.text;
    }
  }
  EXPECT_FALSE(page_.GetInteger0To999(nullptr, &value));
}

TEST_F(EntryReaders, DecimalSlashAndFromTo) {
  double value = 0.0;
  EXPECT_TRUE(page_.GetDecimal("12.5", &value));
  EXPECT_EQ(value, 12.5);
  EXPECT_FALSE(page_.GetDecimal("12,5", &value));
  EXPECT_EQ(Help(), "Expected an decimal Entry, eg 123.4 or 1.23 or 5.0 or 2.323");
  EXPECT_FALSE(page_.GetDecimal("", &value));
  EXPECT_FALSE(page_.GetDecimal(nullptr, &value));
  // None of the three refusals above, comma, empty or null, disturbed the 12.5 read first.
  EXPECT_EQ(value, 12.5);

  char piece[8] = {};
  // A run of slashes counts as one separator, so this text has just two pieces: index 0 is EGLL,
  // index 1 is LFPG and index 2 fails.
  EXPECT_TRUE(CMcduBasePage::GetSlashField("EGLL//LFPG", piece, sizeof(piece), 1));
  EXPECT_STREQ(piece, "LFPG");
  // A leading slash does not create an empty first piece, so index 0 is still EGLL.
  EXPECT_TRUE(CMcduBasePage::GetSlashField("/EGLL/", piece, sizeof(piece), 0));
  EXPECT_STREQ(piece, "EGLL");
  EXPECT_FALSE(CMcduBasePage::GetSlashField("EGLL//LFPG", piece, sizeof(piece), 2));
  EXPECT_FALSE(CMcduBasePage::GetSlashField("", piece, sizeof(piece), 0));
  // Passes 5 although the buffer holds 8, so the limit comes from the argument: four characters
  // and the terminator. Cutting a long piece still counts as success.
  EXPECT_TRUE(CMcduBasePage::GetSlashField("ABCDEFGHIJ/K", piece, 5, 0));  // at most size - 1
  EXPECT_STREQ(piece, "ABCD");
  EXPECT_TRUE(CMcduBasePage::GetSlashFieldValue("1.5/2.25", &value, 1));
  EXPECT_EQ(value, 2.25);

  EXPECT_TRUE(CMcduBasePage::IsFromToText("EGLL/LFPG"));
  EXPECT_FALSE(CMcduBasePage::IsFromToText("EGLL/LFPG/X"));
  EXPECT_FALSE(CMcduBasePage::IsFromToText("egll/lfpg"));
  EXPECT_FALSE(CMcduBasePage::IsFromToText("EGLLLFPG"));
  EXPECT_FALSE(CMcduBasePage::IsFromToText(""));
  EXPECT_FALSE(CMcduBasePage::IsFromToText(nullptr));
  EXPECT_TRUE(CMcduBasePage::HasOneSlash("A/B"));
  // Counts slash characters, so a doubled slash fails here even though GetSlashField treats it as
  // a single separator.
  EXPECT_FALSE(CMcduBasePage::HasOneSlash("A//B"));
}

TEST_F(EntryReaders, RangeCheckEndsIncluded) {
  // The arguments are minimum, value, maximum, with the tested value in the middle.
  EXPECT_TRUE(page_.CheckRange(0.0, 0.0, 15.0));
  EXPECT_TRUE(page_.CheckRange(0.0, 15.0, 15.0));
  EXPECT_FALSE(page_.CheckRange(0.0, 15.001, 15.0));
  // The message quotes the limit that was crossed, not the value entered, printed with six
  // decimals.
  EXPECT_EQ(Help(), "Beyond Max value of 15.000000");
  EXPECT_EQ(Requests().OutOfRange, 1);
  EXPECT_FALSE(page_.CheckRange(-99.0, -99.5, 99.0));
  EXPECT_EQ(Help(), "below Min value of -99.000000");
}

TEST_F(EntryReaders, WeightAndFuelFields) {
  struct Case {
    bool fuel;
    const char* text;
    bool accepted;
    double value;
  };
  // Both ends of each range are accepted, 5.0 to 111.0 for fuel and 112.0 to 180.0 for weight, and
  // a step of 0.1 beyond is refused. The entry 1O.0 contains the letter O, so it is not a number.
  const Case cases[] = {
      {true, "111.0", true, 111.0},  {true, "111.1", false, 0.0}, {true, "5.0", true, 5.0},
      {true, "4.9", false, 0.0},     {true, "", false, 0.0},      {true, "1O.0", false, 0.0},
      {false, "112.0", true, 112.0}, {false, "180.0", true, 180.0}, {false, "111.9", false, 0.0},
      {false, "180.1", false, 0.0},
  };
  for (const Case& c : cases) {
    ClearMessages();
    McduScratchpadCopy copy = Copy(c.text);
    // Preset to 42.0 to show that a refused entry sets Decimal to 0.0 and does not leave the
    // earlier number in place.
    copy.Decimal = 42.0;
    const bool accepted = c.fuel ? page_.GetFuelField(copy) : page_.GetWeightField(copy);
    EXPECT_EQ(accepted, c.accepted) << c.text;
    EXPECT_EQ(copy.Decimal, c.value) << c.text;
    if (!c.accepted) {
      EXPECT_EQ(Help(), c.fuel ? "Expected an decimal entry NN.N between 5.0 and 83.0"
                               : "Expected an decimal entry NN.N between 40.0 and 120.0")
          << c.text;
      // Empty and unreadable text raise the out-of-range flag here as well, whereas
      // GetInteger0To999 raises the format flag for them.
      EXPECT_EQ(Requests().OutOfRange, 1) << c.text;
    }
  }
  // The block fuel limit of fit 8 is the same 111.0 t.
  EXPECT_EQ(CMcduBasePage::EntryLimits().MaxFuelLimit, 111.0);
}

TEST_F(EntryReaders, FlightLevels) {
  struct Case {
    const char* text;
    bool accepted;
    double feet;
    const char* help;
    bool formatError;
  };
  const char* kMin = "Flight Level entry Min is FL040";
  const char* kMax = "Flight Level entry Max is FL410";
  const char* kFormat = "Flight Level entry expected to be FLNNN, or NNN,  eg FL240, 240 or FL320";
  // Three bare digits are a level and four or five are feet, so 350 and 35000 both give 35000 ft.
  // FL35 is read as 3500 ft and fails the minimum. FL040 itself is refused while 4999 ft passes;
  // at the top 41001 ft passes and FL411 does not. Six digits, or F without L, are format errors.
  const Case cases[] = {
      {"FL040", false, 0, kMin, false},   {"4000", false, 0, kMin, false},   {"4999", true, 4999, "", false},
      {"FL050", true, 5000, "", false},   {"FL410", true, 41000, "", false}, {"41001", true, 41001, "", false},
      {"FL411", false, 0, kMax, false},   {"35000", true, 35000, "", false}, {"350", true, 35000, "", false},
      {"FL35", false, 0, kMin, false},    {"FL", false, 0, kFormat, true},   {"FLX", false, 0, kFormat, true},
      {"123456", false, 0, kFormat, true}, {"F350", false, 0, kFormat, true}, {"", false, 0, "", false},
  };
  for (const Case& c : cases) {
    ClearMessages();
    // No accepted level can give -1.0, so finding it afterwards proves a refusal wrote nothing.
    double metres = -1.0;
    EXPECT_EQ(page_.GetFlightLevel(c.text, &metres), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(metres, c.feet * 0.3048000000012192) << c.text;
    } else {
      EXPECT_EQ(metres, -1.0) << c.text;
    }
    EXPECT_EQ(Help(), c.help) << c.text;
    EXPECT_EQ(Requests().FormatError != 0, c.formatError) << c.text;
    // Each refusal raises one flag, format or range, except empty text, which is refused with no
    // flag and no help.
    EXPECT_EQ(Requests().OutOfRange != 0, !c.accepted && !c.formatError && c.text[0] != '\0') << c.text;
  }
  McduScratchpadCopy copy = Copy("FL350");
  EXPECT_TRUE(page_.GetFlightLevelField(copy));
  EXPECT_DOUBLE_EQ(copy.Decimal, 35000 * 0.3048000000012192);
}

TEST_F(EntryReaders, Temperatures) {
  struct Case {
    const char* text;
    bool accepted;
    int32_t value;
    bool formatError;
  };
  // -100 has an acceptable shape and fails only on range, so it raises no format error; 12345 is
  // too long, 1-2 has its sign in the middle and a lone minus has no digits.
  const Case cases[] = {
      {"-23", true, -23, false}, {"+10", true, 10, false},   {"15", true, 15, false},   {"-99", true, -99, false},
      {"-100", false, 0, false}, {"12345", false, 0, true},  {"", false, 0, true},     {"1-2", false, 0, true},
      {"-", false, 0, true},
  };
  for (const Case& c : cases) {
    ClearMessages();
    int32_t value = 0;
    EXPECT_EQ(page_.GetTemp(c.text, &value), c.accepted) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(Requests().FormatError != 0, c.formatError) << c.text;
    if (c.formatError) {
      EXPECT_EQ(Help(), "QNH entry expected to be +/- NN, eg -23, +10, 15, 2 0 -1") << c.text;
    }
  }
  ClearMessages();
  int32_t value = 0;
  EXPECT_FALSE(page_.GetTemp("-100", &value));
  // The wording and six decimals match CheckRange, with -99 as the lower limit.
  EXPECT_EQ(Help(), "below Min value of -99.000000");
}

TEST_F(EntryReaders, ScratchpadMessagesAndUserMessages) {
  ClearMessages();
  page_.SetColorMessage("OUT OF RANGE", 0);
  page_.SetColorMessage("NOT ALLOWED", 0);
  page_.ShowFormatError();
  EXPECT_EQ(Requests().OutOfRange, 1);
  EXPECT_EQ(Requests().NotAllowed, 1);
  EXPECT_EQ(Requests().FormatError, 1);
  // The three standard messages above only raise request flags; the scratchpad slot itself stays
  // empty.
  EXPECT_EQ(Data(kAct).ScratchpadMessage[0].Pending, 0);
  page_.SetColorMessage("CHECK DEST", 1);  // any other text shows at once
  EXPECT_STREQ(Data(kAct).ScratchpadMessage[0].Text, "CHECK DEST");
  EXPECT_EQ(Data(kAct).ScratchpadMessage[0].Colour, 1);
  page_.SetMessage(" C L R ");
  EXPECT_STREQ(Data(kAct).ScratchpadMessage[0].Text, "CLR");
  EXPECT_TRUE(CMcduBasePage::IsClrText(" C L R"));

  page_.ShowNotInDataBase("ABCDEFGHIJKLMNOPQRST");
  // The stored text stops at 24 characters: the 20 of the name, then a space and NOT.
  EXPECT_STREQ(Requests().Text, "ABCDEFGHIJKLMNOPQRST NOT");
  EXPECT_EQ(Screen(0).RightLights, 1);

  page_.SetUserMessage(std::string(600, 'x').c_str());
  // The area keeps 499 of the 600 characters plus a terminator.
  EXPECT_EQ(std::strlen(UserMessage().Text), 499u);
  EXPECT_EQ(UserMessage().Pending, 1);
  page_.UserMessagePrintf("%d Waypoints added to flight plan", 3);
  EXPECT_STREQ(UserMessage().Text, "3 Waypoints added to flight plan");
  Data(kAct).UserMessage = nullptr;
  page_.SetUserMessage("lost");  // no area: nothing happens
  // The pointer must be put back before the fixture is used further; the unchanged text then shows
  // that the "lost" message was dropped.
  Data(kAct).UserMessage = &UserMessage();
  EXPECT_STREQ(UserMessage().Text, "3 Waypoints added to flight plan");
}

TEST_F(EntryReaders, ScratchpadCopyAndSplitFromTo) {
  page_.SetScratchpad("1234567890123456789012345678");
  EXPECT_TRUE(page_.GetScratchpad().HasEntry);
  // 28 characters go in and the first 25 come back, so longer entries are cut without an error.
  EXPECT_EQ(std::string(page_.GetScratchpad().Text), "1234567890123456789012345");
  page_.SetScratchpad(nullptr);
  EXPECT_FALSE(page_.GetScratchpad().HasEntry);

  FmcSharedData& data = Data(kAct);
  std::strcpy(data.FROM.Text, "EGLL");
  // Without a slash the whole text becomes the origin and the destination is filled with four
  // dashes. The second split, on KIAD/EDDM, must overwrite those dashes.
  page_.SplitFromTo();
  EXPECT_STREQ(data.ORIG, "EGLL");
  EXPECT_STREQ(data.DEST, "----");
  std::strcpy(data.FROM.Text, "KIAD/EDDM");
  page_.SplitFromTo();
  EXPECT_STREQ(data.ORIG, "KIAD");
  EXPECT_STREQ(data.DEST, "EDDM");
}

}  // namespace
