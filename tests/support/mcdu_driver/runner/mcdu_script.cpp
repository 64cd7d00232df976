// mcdu_script SCRIPT [DATABASE_DIR]: runs an MCDU key script on the headless
// driver and prints the screen after each key. The navigation database is
// read from DATABASE_DIR, else from the bundled data/navdb files, and the
// SID, STAR, airway, airway-intercept and company-route files are taken from
// the same place (McduScript::UseDataDirectory). Exits 0
// when every EXPECT holds, 1 on a mismatch, 2 on a script or set-up error.
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/RouteTestHost.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduScript.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: mcdu_script SCRIPT [DATABASE_DIR]\n";
    return McduScript::SCRIPT_ERROR;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "mcdu_script: cannot read " << argv[1] << "\n";
    return McduScript::SCRIPT_ERROR;
  }
  const std::string database = argc == 3 ? std::string(argv[2]) : RouteTestHost::NavDataDirectory();
  McduDriver driver(database);
  if (!driver.ok()) {
    std::cerr << "mcdu_script: " << driver.error() << "\n";
    return McduScript::SCRIPT_ERROR;
  }
  McduScript::UseDataDirectory(driver, database);
  const int result = McduScript(driver).Run(script, std::cout);
  std::cout.flush();
  return result;
}
