// CLR on the captain's MCDU in Pelmora's window (offscreen, the real
// window's mouse and paints): the EGLL -> LFPG company route entered through
// the MCDU, then a F-PLN DISCONTINUITY cleared with CLR and its line key,
// the CLR key clicked as a user clicks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/OV_P_0001_02_genericSim.h"
#include "tests/app/RealWindowDlgFixture.h"

namespace {

class PelmoraMcduClrTest : public RealWindowDlgTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    iniText = WithLine(iniText, "CompanyRoutes", "CompanyRoutes = " PELMORA_SOURCE_DIR "/data/CompanyRoutes");
    ASSERT_TRUE(StartUp());
    Tick(10);
    PlaceAtEgll();
    R().FastAlignRequest = 1;
    Step(60);
  }
  // One timer tick and the paint the window makes after it.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      Tick();
      Window().Render();
    }
  }
  platform::Point KeyCentre(int group, int32_t code) {
    platform::Rect r{};
    EXPECT_TRUE(dialog->McduPanel().GetKeyRect(group, code, &r)) << group << " " << code;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The left button down on a key, held for some ticks (0: released before
  // the next tick), then up.
  void Click(int group, int32_t code, int heldTicks = 2) {
    const platform::Point p = KeyCentre(group, code);
    Window().SendMouse({platform::MouseAction::LeftDown, p.x, p.y, 0});
    Step(heldTicks);
    Window().SendMouse({platform::MouseAction::LeftUp, p.x, p.y, 0});
    Step(3);
  }
  void Type(const std::string& text) {
    for (const char c : text) Click(2, c);
  }
  std::string Row(const McduCell* cells) {
    std::string text;
    for (int c = 0; c < 24; ++c) text += cells[c].Character != 0 && cells[c].Attribute != 0 ? cells[c].Character : ' ';
    return text;
  }
  std::string Title() { return Row(R().McduScreen[0].Title); }
  std::string DataRow(int row) { return Row(R().McduScreen[0].DataRows[row - 1]); }
  std::string KeyRecordScratchpad() { return std::string(generic_sim::RecordText(R().McduKeys[0].Scratchpad)); }
  std::string ScreenText() {
    std::string text = Title() + "\n";
    for (int r = 1; r <= 6; ++r) text += DataRow(r) + "\n";
    return text + "[" + std::string(dialog->McduPanel().GetScratchpadText()) + "]";
  }
  void EnterRoute() {
    Click(1, MCDU_FKEY_INIT);
    Type("EGLL/LFPG");
    Click(0, LSK_R01);
    Step(4);
    ASSERT_NE(Title().find("EGLL/LFPG"), std::string::npos) << "ROUTE SELECTION: " << Title();
    Click(0, ARROW_R);
    Click(0, LSK_R06);
    Step(60);
  }
  int DiscontinuityRow() {
    for (int r = 1; r <= 5; ++r) {
      if (DataRow(r).find("DISCONTINUITY") != std::string::npos) return r;
    }
    return 0;
  }
};

TEST_P(PelmoraMcduClrTest, ClrThenTheLineKeyClearsTheDiscontinuity) {
  EnterRoute();
  Click(1, MCDU_FKEY_FPLN);
  const int row = DiscontinuityRow();
  ASSERT_GT(row, 0) << ScreenText();
  for (int i = 0; i < 5 && !dialog->McduPanel().GetScratchpadText().empty(); ++i) Click(3, 0, 3);
  ASSERT_EQ(std::string(dialog->McduPanel().GetScratchpadText()), "");
  Click(3, 0, GetParam());
  EXPECT_EQ(std::string(dialog->McduPanel().GetScratchpadText()), "CLR") << ScreenText();
  EXPECT_EQ(KeyRecordScratchpad(), "CLR");
  Click(0, LSK_L01 + row - 1);
  Step(10);
  EXPECT_EQ(DiscontinuityRow(), 0) << ScreenText();
  EXPECT_EQ(Title().find("LAT REV"), std::string::npos) << ScreenText();
}

INSTANTIATE_TEST_SUITE_P(HeldTicks, PelmoraMcduClrTest, ::testing::Values(0, 1, 2, 5));

}  // namespace
