// The mcdu_script program against the library on the same script and
// database, and its exit codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/RouteTestHost.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduScript.h"

namespace {

const std::string kRunner = std::string(PELMORA_BINARY_DIR) + "/bin/mcdu_script";

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program; its exit code, and its standard output in *output.
int RunProgram(const std::vector<std::string>& arguments, std::string* output) {
  const std::string outPath = testing::TempDir() + "/mcdu_script_out.txt";
  const int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  test_support::ChildProcess child;
  const bool started = child.Start(kRunner, arguments, fd);
  close(fd);
  if (!started || !child.WaitForExit(60000)) return -1;
  *output = ReadFile(outPath);
  return child.ExitCode();
}

const std::string kBlank = "|                        |\n";
const std::string kEngineLine = "|TRENT-721               |\n";

// The A/C STATUS page the MCDU starts on, as its table gives it: the A330-200,
// engine type 0, the database periods of 1 January, outside preflight.
std::string TopPageExpect() {
  std::string text = "EXPECT\n|        A330-200        |\n| ENG                    |\n" + kEngineLine;
  text += "| ACTIVE NAV DATA BASE   |\n|01 JAN - 03 MAR  0140615|\n";
  text += "| SECOND NAV DATA BASE   |\n|{ 04 MAR - 08 JUN       |\n|                 STORED |\n";
  text += kBlank + kBlank + kBlank + "|PERF FACTOR     SOFTWARE|\n| -0.5                   |\n" + kBlank;
  return text;
}

TEST(McduScriptRunner, OutputEqualsTheLibrarysForTheSameScript) {
  const std::string script = "WAIT 1\nTYPE AB1\nCLR\nHOLD CLR 30\nSCREEN\nATTR\n" + TopPageExpect();
  const std::string path = WriteFile("same.mcdu", script);
  const std::string database = RouteTestHost::NavDataDirectory();
  std::string programOutput;
  ASSERT_EQ(RunProgram({path, database}, &programOutput), 0) << programOutput;
  std::string defaultOutput;
  ASSERT_EQ(RunProgram({path}, &defaultOutput), 0) << defaultOutput;

  McduDriver driver(database);
  ASSERT_TRUE(driver.ok()) << driver.error();
  std::istringstream in(script);
  std::ostringstream out;
  ASSERT_EQ(McduScript(driver).Run(in, out), McduScript::SCRIPT_PASSED);
  EXPECT_EQ(programOutput, out.str());
  EXPECT_EQ(defaultOutput, out.str());
  EXPECT_NE(out.str().find("|AB1                     |\n> CLR\n"), std::string::npos) << out.str();
}

TEST(McduScriptRunner, ExitCodes) {
  std::string output;
  std::string mismatch = TopPageExpect();
  mismatch.replace(mismatch.find(kEngineLine), kEngineLine.size(), "|         NOT BLANK      |\n");
  EXPECT_EQ(RunProgram({WriteFile("mismatch.mcdu", "WAIT 1\n" + mismatch)}, &output), 1) << output;
  EXPECT_NE(output.find("* |         NOT BLANK      | |TRENT-721               |"), std::string::npos) << output;
  EXPECT_EQ(RunProgram({WriteFile("error.mcdu", "WAIT 1\nJUMP\n")}, &output), 2);
  EXPECT_NE(output.find("line 2: unknown command \"JUMP\""), std::string::npos) << output;
  EXPECT_EQ(RunProgram({testing::TempDir() + "/missing.mcdu"}, &output), 2);
  EXPECT_EQ(RunProgram({WriteFile("db.mcdu", "WAIT 1\n"), testing::TempDir() + "/no_database"}, &output), 2);
}

// The runner takes the SID, STAR, airway and company-route files beside its
// database, and SET POSITION leaves navigating IRUs: on the bundled data a
// trainee's first steps find their routes, SIDs and airway, and DIR TO opens.
TEST(McduScriptRunner, BundledPathsAndANavigatingPositionServeAFlightSetUp) {
  const std::string script =
      "WAIT 1\nSET PHASE PREFLIGHT\nSET POSITION 51.4706 -0.461941\nINIT\nTYPE EGLL/LFPG\n1R\nWAIT 2\nSCREEN\n"
      "FPLN\nWAIT 2\n1L\n1L\nWAIT 2\nSCREEN\nDIR\nWAIT 2\nSCREEN\n";
  std::string output;
  ASSERT_EQ(RunProgram({WriteFile("bundled.mcdu", script)}, &output), 0) << output;
  // ROUTE SELECTION lists the bundled EGLL-LFPG routes: a count, no NONE.
  const size_t selection = output.find("|      EGLL/LFPG    1/");
  ASSERT_NE(selection, std::string::npos) << output;
  EXPECT_EQ(output.substr(selection, 400).find("|NONE"), std::string::npos) << output.substr(selection, 400);
  // DEPARTURES lists the runways of the SID file's airport.
  EXPECT_NE(output.find("|    AVAILABLE RNWYS     |"), std::string::npos) << output;
  EXPECT_EQ(output.find("NO SID AVAILABLE"), std::string::npos) << output;
  // DIR TO opens instead of sending back with an invalid position.
  EXPECT_EQ(output.find("A/C POSITION INVALID"), std::string::npos) << output;
  EXPECT_NE(output.find("|        DIRECT TO       |"), std::string::npos) << output;
}

}  // namespace

