// The AIRPORT key (66): the rotation alternate, destination, top of the plan
// for the life of the page object, and the slot handed to the F-PLN page.
#include "mcdu/pages/fplan/CAirportKeyPage.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"

namespace {

class AirportKeyPageTest : public RouteFilesPageTest {
 protected:
  void SetUp() override {
    RouteFilesPageTest::SetUp();
    BuildFixturePlan(kAct);
    key_ = DriverPage<CAirportKeyPage>(driver_, FMC_AIRPORT_KEY_PAGE);
    fpln_ = DriverPage<CFlightPlanPage>(driver_, FMC_FPLAN_PAGE);
    ASSERT_NE(key_, nullptr);
    ASSERT_NE(fpln_, nullptr);
  }
  void AddAlternate() {
    std::snprintf(Data().Alternate.Ident, sizeof Data().Alternate.Ident, "%s", "EDDM");
    Data().Alternate.Latitude = 48.353802;
    Data().Alternate.Longitude = 11.7861;
    Route().AddAlternateOrigin();
    ASSERT_GT(Route().AddAlnernateWayPoint(), 0);
  }
  int SlotOfType(int type) {
    int found = -1;
    for (int slot = 0; slot < Route().GetNumberOfWayPoints(); ++slot) {
      if (Route().GetWayPoint(slot)->GetType() == type) found = slot;
    }
    return found;
  }
  CAirportKeyPage* key_ = nullptr;
  CFlightPlanPage* fpln_ = nullptr;
};

TEST_F(AirportKeyPageTest, FourPressesWithoutAndWithAnAlternate) {
  const int destination = SlotOfType(END_WAYPOINT) >= 0 ? SlotOfType(END_WAYPOINT) : SlotOfType(END_RWY_WAYPOINT);
  ASSERT_EQ(destination, 5);
  const int expected[] = {-1, destination, 0, -1};
  for (int press = 0; press < 4; ++press) {
    SCOPED_TRACE(press);
    driver_.Press("AIRPORT");
    EXPECT_EQ(key_->GetResult(), expected[press]);
    EXPECT_EQ(driver_.GetCurrentPage(), FMC_FPLAN_PAGE);
    // The F-PLN page holds -1 at the top of the plan.
    EXPECT_EQ(fpln_->GetTopSlot(), expected[press] < 0 ? 0 : expected[press]);
  }
  // The rotation goes on where it stood: the next press shows the destination.
  AddAlternate();
  const int alternate = SlotOfType(ALTERNATE_WAYPOINT);
  ASSERT_GT(alternate, destination);
  const int withAlternate[] = {destination, 0, alternate, destination};
  for (int press = 0; press < 4; ++press) {
    SCOPED_TRACE(press + 4);
    driver_.GoToPage(press % 2 == 0 ? FMC_SEC_FPLAN_PAGE : FMC_INIT_PAGE);
    driver_.Tick();
    driver_.Press("AIRPORT");
    EXPECT_EQ(key_->GetResult(), withAlternate[press]);
    EXPECT_EQ(driver_.GetCurrentPage(), FMC_FPLAN_PAGE);
  }
}

}  // namespace
