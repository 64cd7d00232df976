/*
 * Checks how an error text is put together from its parts, how long it may get, and how repeated
 * reports of one id are held back. The setters replace the stored message, GetMessage returns it
 * whole and GetErrorText returns a shortened form.
 */
#include "lib/OV_ErrorReport.h"

#include <gtest/gtest.h>

#include <string>

TEST(OV_ErrorReport, NewObjectHasEmptyText) {
  OV_ErrorReport report;
  EXPECT_STREQ(report.GetErrorText(), "");
}

TEST(OV_ErrorReport, ComposesPartsWithLineFeeds) {
  OV_ErrorReport report;
  report.SetError("Cls::Method", "went wrong");
  EXPECT_STREQ(report.GetErrorText(), "Cls::Method\nwent wrong");
  report.SetErrorWithNumber("Cls::Method", "bad", -3);
  EXPECT_STREQ(report.GetErrorText(), "Cls::Method\nbad\n>-3<");
  report.SetErrorWithDetail("a", "b", "c");
  EXPECT_STREQ(report.GetErrorText(), "a\nb\nc");
}

TEST(OV_ErrorReport, TextIsCutTo255Characters) {
  OV_ErrorReport report;
  const std::string longText(300, 'x');
  report.SetErrorText(longText.c_str());
  EXPECT_EQ(std::string(report.GetErrorText()), std::string(255, 'x'));
}

// A part of exactly 1024 characters is kept whole, but one of 1025 drops to 1023, not 1024.
// GetMessage is compared because GetErrorText would stop at 255.
TEST(OV_ErrorReport, PartsOver1024AreCutTo1023AndSettersReplace) {
  OV_ErrorReport report;
  const std::string exact(1024, 'a');
  const std::string over(1025, 'b');
  report.SetError(exact.c_str(), over.c_str());
  EXPECT_EQ(report.GetMessage(), exact + "\n" + std::string(1023, 'b'));
  report.SetError("x", "y");
  EXPECT_EQ(report.GetMessage(), "x\ny");
}

TEST(OV_ErrorReport, OnceSettersChangeTheMessageOnlyOncePerId) {
  OV_ErrorReport report;
  EXPECT_FALSE(report.SetErrorOnce("p", "first", 7));
  // True means the id was already listed, and in that case the earlier message stays.
  EXPECT_TRUE(report.SetErrorOnce("p", "second", 7));
  EXPECT_STREQ(report.GetErrorText(), "p\nfirst");
  EXPECT_FALSE(report.SetErrorTextOnce("other id", 8));
  EXPECT_STREQ(report.GetErrorText(), "other id");
}

TEST(OV_ErrorReport, FullIdListReportsEveryTime) {
  OV_ErrorReport report;
  // HasBeenReported stores an id it has not met, so this loop itself fills the fifty places.
  for (int id = 1; id <= 50; ++id) EXPECT_FALSE(report.HasBeenReported(id));
  // The list is full: even a listed id is reported again, and nothing is stored.
  EXPECT_FALSE(report.SetErrorWithDetailOnce("p", "again", "d", 1));
  EXPECT_STREQ(report.GetErrorText(), "p\nagain\nd");
  EXPECT_FALSE(report.SetErrorWithNumberOnce("p", "n", 5, 1));
  EXPECT_STREQ(report.GetErrorText(), "p\nn\n>5<");
}
