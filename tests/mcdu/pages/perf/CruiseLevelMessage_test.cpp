// NEW CRZ ALT as a trainee meets it on INIT: the company route's level is
// announced, and a level typed over it while that message is still queued
// is announced in its place; the line never names a level already replaced.
#include <string>

#include "tests/mcdu/pages/perf/CInitPageTestSupport.h"

namespace {

using CruiseLevelMessageTest = InitPageTest;

TEST_F(CruiseLevelMessageTest, ALevelTypedOverTheCompanyRoutesNamesTheNewLevel) {
  ShowInit();
  Enter("INITA", "1L");
  driver_.Wait(10);
  ASSERT_EQ(Line(13), "NEW CRZ ALT FL350       ");
  // Typing replaces the shown message; the level goes in with 6L.
  Enter("FL240", "6L");
  driver_.Wait(20);
  EXPECT_EQ(Line(12).substr(0, 5), "FL240");
  EXPECT_EQ(Line(13), "NEW CRZ ALT FL240       ");
  // CLR ends it, and nothing older comes back.
  ASSERT_TRUE(driver_.Press("CLR"));
  driver_.Wait(20);
  EXPECT_EQ(Line(13), std::string(24, ' '));
}

}  // namespace
