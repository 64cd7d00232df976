// The flap and slat indicator on a recording context: the configuration
// texts, the letters with their lock bits and flash, the colours taken from
// the previous update, and the symbols' positions along their tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "displays/FlapSlatDisplay.h"
#include "tests/displays/EwdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {

// The drawing base draws blue with its cyan pen.
constexpr platform::ColourRef kTargetPen = kColourCyan;

class FlapSlat : public EwdRecordedDisplay {
 protected:
  void SetUp() override {
    EwdRecordedDisplay::SetUp();
    Place(item, 42, 12, 55, 58);
    input.noTarget = 0;
    input.configuration = 12;
    input.flapTarget = 16.0f;
    input.slatTarget = 20.0f;
    input.flapAngle = 10.0f;
    input.slatAngle = 12.0f;
    item.Update(input);  // the first frame: the reference symbols
    dc.Clear();
  }
  // Lines of a colour on the slat's side (left of the flap track's base) or the flap's.
  int CountLines(platform::ColourRef colour, bool slat) const {
    int n = 0;
    for (const RecordedLine& l : Lines()) {
      const bool left = l.x1 < item.GetFlapTrack().base.x;
      if (l.colour == colour && left == slat) ++n;
    }
    return n;
  }
  std::optional<DrawnText> TextAt(platform::Point p) const {
    for (const DrawnText& t : Drawn()) {
      if (t.x == p.x && t.y == p.y) return t;
    }
    return std::nullopt;
  }

  FlapSlatDisplay item;
  FlapSlatInput input;
};

struct ConfigurationCase {
  const char* name;
  int32_t code;
  const char* text;
  platform::ColourRef colour;
};

class ConfigurationTexts : public FlapSlat, public testing::WithParamInterface<ConfigurationCase> {};

TEST_P(ConfigurationTexts, CodeGivesTextAndColour) {
  input.configuration = GetParam().code;
  item.Update(input);
  const std::optional<DrawnText> t = TextAt(item.GetConfigurationAnchor());
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->text, GetParam().text);
  if (GetParam().colour != 0) {
    EXPECT_EQ(t->colour, GetParam().colour);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigurationTexts,
    testing::Values(ConfigurationCase{"NoDataBlankAmber", -1, " ", kColourAmber},
                    ConfigurationCase{"NoSettingBlank", -3, " ", 0}, ConfigurationCase{"Code11Blank", 11, " ", 0},
                    ConfigurationCase{"Conf1", 2, " 1", kColourGreen},
                    ConfigurationCase{"Full", 5, "FULL", kColourGreen},
                    ConfigurationCase{"FullSelected", 15, "FULL", kColourCyan},
                    ConfigurationCase{"Zero", 10, " 0", kColourCyan},
                    ConfigurationCase{"OnePlusF", 16, "1+F", kColourGreen},
                    ConfigurationCase{"TwoA", 17, "2 A", kColourGreen}),
    [](const testing::TestParamInfo<ConfigurationCase>& info) { return std::string(info.param.name); });

TEST_F(FlapSlat, SlatLockTurnsTheSlatAmberNextUpdateAndHidesItsTargetAtOnce) {
  item.Update(input);
  EXPECT_EQ(CountLines(kTargetPen, true), 5) << "slat target symbol and travel line";
  EXPECT_EQ(CountLines(kColourGreen, true), 5);
  dc.Clear();
  input.lockBits = FlapSlatDisplay::kSlatLocked;
  item.Update(input);
  EXPECT_EQ(CountLines(kTargetPen, true), 0) << "the target goes in this update";
  EXPECT_EQ(CountLines(kTargetPen, false), 5) << "the flap target stays";
  EXPECT_EQ(CountLines(kColourGreen, true), 5) << "still green this update";
  const std::optional<DrawnText> s = TextAt(item.GetSlatLetterAnchor());
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->text, "S LOCKED");
  EXPECT_EQ(s->colour, kColourAmber);
  dc.Clear();
  item.Update(input);
  EXPECT_EQ(CountLines(kColourAmber, true), 5) << "amber from the next update";
  EXPECT_EQ(CountLines(kColourGreen, false), 5) << "the flap stays green";
}

TEST_F(FlapSlat, LettersByLockBitsAndFlash) {
  struct Row {
    uint8_t bits;
    uint8_t flash;
    const char* slat;
    platform::ColourRef slatColour;
    const char* flap;
    platform::ColourRef flapColour;
  };
  const Row rows[] = {
      {0x00, 0, "   S", kColourWhite, "F", kColourWhite},
      {0x03, 0, "   S", kColourAmber, "F", kColourAmber},
      {0x20 | 0x04, 1, "A LOCKED", kColourGreen, "F RELIEF", kColourGreen},
      {0x20 | 0x04, 0, " ", kColourGreen, " ", kColourGreen},
      {0x20 | 0x08, 1, "A LOCKED", kColourGreen, "F", kColourWhite},  // alpha lock before slat lock
      {0x10, 0, "   S", kColourWhite, "F LOCKED", kColourAmber},
  };
  for (const Row& r : rows) {
    dc.Clear();
    input.lockBits = r.bits;
    input.flash = r.flash;
    item.Update(input);
    const std::optional<DrawnText> s = TextAt(item.GetSlatLetterAnchor());
    const std::optional<DrawnText> f = TextAt(item.GetFlapLetterAnchor());
    ASSERT_TRUE(s && f) << int{r.bits};
    EXPECT_EQ(s->text, r.slat) << int{r.bits};
    EXPECT_EQ(s->colour, r.slatColour) << int{r.bits};
    EXPECT_EQ(f->text, r.flap) << int{r.bits};
    EXPECT_EQ(f->colour, r.flapColour) << int{r.bits};
    EXPECT_EQ(item.IsSlatFree(), (r.bits & 0x28) != 0x08) << int{r.bits};
    EXPECT_EQ(item.IsFlapFree(), (r.bits & 0x14) != 0x10) << int{r.bits};
  }
}

TEST_F(FlapSlat, ConfigurationOneDrawsNoLettersButStillWorksOutTheLocks) {
  input.configuration = 1;
  input.lockBits = FlapSlatDisplay::kFlapLocked;
  item.Update(input);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_FALSE(item.IsFlapFree());
  dc.Clear();
  item.Update(input);
  EXPECT_EQ(CountLines(kColourAmber, false) + CountLines(kColourAmber, true), 9)
      << "wing outline (4) in the flap colour, flap symbol (4) and travel line";
  EXPECT_EQ(CountLines(kColourGrey, true) + CountLines(kColourGrey, false), 0) << "no grey outline";
}

TEST_F(FlapSlat, TracksRunFromTheirBasesAndAngleGivesTheFourthPowerPosition) {
  EXPECT_DOUBLE_EQ(FlapSlatDisplay::AngleToPosition(32.0), 100.0);
  EXPECT_DOUBLE_EQ(FlapSlatDisplay::AngleToPosition(16.0), 6.25);
  // The item: 151 x 43 pixels from (198, 208).
  const FlapSlatDisplay::Track& flap = item.GetFlapTrack();
  EXPECT_EQ(flap.base.x, 198 + 75);
  EXPECT_EQ(flap.base.y, 208 + 8);
  EXPECT_EQ(flap.start.x, 198 + 135);
  EXPECT_EQ(flap.start.y, 208 + 21);
  const platform::Point end = flap.At(100.0);
  EXPECT_NEAR(end.x, flap.start.x, 1);
  EXPECT_NEAR(end.y, flap.start.y, 1);
  const FlapSlatDisplay::Track& slat = item.GetSlatTrack();
  EXPECT_EQ(slat.base.x, 198 + 63);  // 41.88 % of 151, truncated
  EXPECT_EQ(slat.start.x, 198 + 30);
  const platform::Point lowerLeft = slat.At(100.0);
  EXPECT_NEAR(lowerLeft.x, slat.start.x, 1);
  EXPECT_NEAR(lowerLeft.y, slat.start.y, 1);
}

TEST_F(FlapSlat, AtExactlyFivePercentTheTravelLineIsOffsetAndTheSymbolIsNot) {
  input.flapAngle = static_cast<float>(32.0 * std::pow(0.05, 0.25));
  input.noTarget = 1;
  item.Update(input);
  const double p = FlapSlatDisplay::AngleToPosition(input.flapAngle);
  ASSERT_NEAR(p, 5.0, 1e-4);
  const platform::Point on = item.GetFlapTrack().At(p);
  const platform::Point offset = item.GetFlapExtension();
  bool symbolOnTrack = false, travelOffset = false;
  for (const RecordedLine& l : Lines()) {
    if (l.colour != kColourGreen) continue;
    // R1 to R0: the symbol's first line ends on the track.
    if (l.x2 == on.x && l.y2 == on.y) symbolOnTrack = true;
    if (l.x1 == on.x + offset.x && l.y1 == on.y + offset.y) travelOffset = true;
  }
  EXPECT_EQ(p > 5.0, !symbolOnTrack);
  EXPECT_EQ(p >= 5.0, travelOffset);
}

TEST_F(FlapSlat, GarbageAnglesStayOnTheTracksEnds) {
  for (float angle : {1e30f, -1e30f, std::nanf(""), 400.0f}) {
    dc.Clear();
    input.flapAngle = input.slatAngle = input.flapTarget = input.slatTarget = angle;
    item.Update(input);
    ASSERT_FALSE(Lines().empty());
    for (const RecordedLine& l : Lines()) {
      EXPECT_LT(std::abs(l.x1) + std::abs(l.y1) + std::abs(l.x2) + std::abs(l.y2), 20000) << angle << " " << l;
    }
  }
}

}  // namespace
