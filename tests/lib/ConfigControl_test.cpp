/*
 * Drives the configuration report through open, revision rows and close, then compares the file on
 * disk with the text it should hold. The report calls pass no handle, so the open report is state
 * shared across the program, and a test that opens one closes it before reading the file back.
 */
#include "lib/ConfigControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/lib/ReadWholeFile.h"

namespace {
std::string TempPath(const char* name) {
  return std::string(testing::TempDir()) + name;
}
}  // namespace

TEST(ConfigControl, ReportMatchesGoldenText) {
  const std::string path = TempPath("ConfigReport.txt");
  ASSERT_TRUE(ConfigControlOpenReport(path.c_str()));
  // The %Z% and $Revision: markers are dropped and the four words left fill the columns: Classes,
  // OV2146, OV_P_0001_02_Shm, 1.4. Repeated spaces or a missing $Revision: do not shift them.
  ConfigControlRevisionString("%Z% Classes OV2146 OV_P_0001_02_Shm $Revision: 1.4 $ ");
  ConfigControlRevisionString("%Z%  OV_ErrorReport OV2104:01  OV_ErrorReport $Revision: 1.2 $");
  ConfigControlRevisionString("single");
  ConfigControlRevisionString("%Z% Comp P1 File 2.0");
  ConfigControlCloseReport();

  const std::string ruler(94, '=');
  const std::string expected =
      "               Orvanta Solutions Ltd. Configuration Control[OV0103] Version 2.3  Report: \n\n" +
      ruler + "\n" +
      "         Product Name |  Orvanta Solutions P/N |                Component name |    Version |\n" +
      ruler + "\n" +
      "              Classes |                 OV2146 |              OV_P_0001_02_Shm |        1.4 | \n"
      "       OV_ErrorReport |              OV2104:01 |                OV_ErrorReport |        1.2 | \n"
      "Unrecongnisable Configuration string \n"
      "                 Comp |                     P1 |                          File |        2.0 | \n";
  EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST(ConfigControl, RowsBeforeOpenAreDroppedAndModulesRegisterOnce) {
  const std::string path = TempPath("ConfigReport2.txt");
  bool early = false;
  // No report is open yet, so this row is lost, yet the flag is used up: the same call after the
  // open writes nothing either.
  ConfigControlRegisterModule(early, "Early", {"%Z% Early P0 E $Revision: 1.0 $"});
  ASSERT_TRUE(ConfigControlOpenReport(path.c_str()));
  ConfigControlRegisterModule(early, "Early", {"%Z% Early P0 E $Revision: 1.0 $"});
  bool late = false;
  ConfigControlRegisterModule(late, "Late", {"%Z% Late P1 L $Revision: 1.1 $"});
  ConfigControlRegisterModule(late, "Late", {"%Z% Late P1 L $Revision: 1.1 $"});
  ConfigControlCloseReport();
  const std::string text = ReadWholeFile(path);
  EXPECT_EQ(text.find("Early"), std::string::npos);
  const auto first = text.find("Late");
  ASSERT_NE(first, std::string::npos);
  // Starting at first + 4 steps over the "Late" just found, so a second row would be caught.
  EXPECT_EQ(text.find("Late", first + 4), std::string::npos);
}

TEST(ConfigControl, OpenFailsForAnUncreatableFile) {
  EXPECT_FALSE(ConfigControlOpenReport("/nonexistent-dir/ConfigReport.txt"));
  EXPECT_FALSE(ConfigControlIsReportOpen());
}

TEST(ConfigControl, GenericSimRevisionTexts) {
  const std::string fileRevision = GetGenericSimFileRevision();
  EXPECT_EQ(fileRevision, " OV_P_0001_02_genericSim $Revision: 5.0.2");
  // 1 space + 23 name characters + 1 space + 16 revision characters = 41.
  EXPECT_EQ(fileRevision.size(), 41u);
  EXPECT_STREQ(GetGenericSimRevision(), "$Revision: 5.0.2");
}
