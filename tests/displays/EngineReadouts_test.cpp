// The digital engine read-outs of the engine/warning display on a recording
// context: which texts each draws, in which colour and on which background.
#include <gtest/gtest.h>

#include "displays/DisplayEprFf.h"
#include "displays/DisplayFf.h"
#include "displays/DisplayN2.h"
#include "displays/DisplayN3.h"
#include "tests/displays/EwdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {

struct N2Case {
  const char* name;
  float value;
  int32_t state;
  const char* texts;  // "text@colour|" in drawing order
  bool grey;          // the grey box filled and the number on grey
};

class N2Readout : public EwdRecordedDisplay, public testing::WithParamInterface<N2Case> {};

TEST_P(N2Readout, DrawsByValueAndState) {
  DisplayN2 n2;
  Place(n2, 10, 10, 20, 43);
  dc.Clear();
  const N2Case& c = GetParam();
  n2.Update(c.value, c.state);
  EXPECT_EQ(Coloured(), c.texts);
  const platform::Rect& box = n2.GetGreyBox();
  const std::string fill = "FillRect(" + std::to_string(box.left) + "," + std::to_string(box.top) + "," +
                           std::to_string(box.right) + "," + std::to_string(box.bottom) + ",0x6E6E6E)";
  EXPECT_EQ(FillRects().size() == 1 && FillRects()[0] == fill, c.grey);
  for (const DrawnText& t : Drawn()) EXPECT_EQ(t.background, c.grey ? kColourGrey : kColourBlack) << t.text;
  // The grey box is 35 design units high from the item's top.
  EXPECT_EQ(box.bottom - box.top, 16);
}

INSTANTIATE_TEST_SUITE_P(
    Table, N2Readout,
    testing::Values(N2Case{"Below2DrawsNothing", 1.9f, 0, "", false},
                    N2Case{"At2OnGrey", 2.0f, 0, "2@00FF00|.0@00FF00|", true},
                    N2Case{"At36StillOnGrey", 36.0f, 0, "36@00FF00|.0@00FF00|", true},
                    N2Case{"Above36OnBlack", 36.1f, 0, "36@00FF00|.1@00FF00|", false},
                    N2Case{"AmberState", 80.5f, 2, "80@2DA8FB|.5@2DA8FB|", false},
                    N2Case{"NoDataDrawsNothing", 80.0f, 1, "", false}),
    [](const testing::TestParamInfo<N2Case>& info) { return std::string(info.param.name); });

TEST_F(EwdRecordedDisplay, N3WithoutDataDrawsItsLabelPercentAndAmberXx) {
  DisplayN3 n3;
  Place(n3, 10, 10, 3, 48);
  dc.Clear();
  n3.Update(50.0f, 1);
  EXPECT_EQ(Coloured(), "N3@FFFFFF|%@FFE682|XX@2DA8FB|");
  dc.Clear();
  n3.UpdateLabelled(1.5f, 0, "N2");
  EXPECT_EQ(Coloured(), "N2@FFFFFF|%@FFE682|") << "legends only below 2";
  dc.Clear();
  n3.UpdateLabelled(20.3f, 0, "N2");
  EXPECT_EQ(Coloured(), "N2@FFFFFF|%@FFE682|20@00FF00|.3@00FF00|");
  EXPECT_EQ(FillRects().size(), 1u) << "the grey box while starting";
}

TEST_F(EwdRecordedDisplay, EprLayoutFuelFlowShowsItsNumberOnlyAboveOne) {
  DisplayEprFf ff;
  Place(ff, 10, 10, 5, 30);
  dc.Clear();
  ff.Update(1.0f, 0);
  EXPECT_EQ(Coloured(), "FF@FFFFFF|KG/H@FFE682|");
  dc.Clear();
  ff.Update(1.5f, 0);
  EXPECT_EQ(Coloured(), "FF@FFFFFF|KG/H@FFE682|1@00FF00|");
  dc.Clear();
  ff.Update(900.0f, 1);
  EXPECT_EQ(Coloured(), "FF@FFFFFF|KG/H@FFE682|XX@2DA8FB|");
}

TEST_F(EwdRecordedDisplay, StateFourKeepsTheColourOfThePreviousText) {
  DisplayFf ff;
  Place(ff, 10, 10, 20, 50);
  DisplayEprFf eprFf;
  Place(eprFf, 10, 10, 5, 30);
  dc.Clear();
  eprFf.Update(1200.0f, 4);  // the unit legend leaves cyan selected
  ff.Update(1234.9f, 4);
  ff.Update(1234.9f, 1);
  EXPECT_EQ(Coloured(), "FF@FFFFFF|KG/H@FFE682|1200@FFE682|1234@FFE682|");
}

}  // namespace
