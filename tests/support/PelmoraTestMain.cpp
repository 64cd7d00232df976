// Test entry point. CTest runs every test case as its own process, many at
// once, so each process gets a private scratch directory: testing::TempDir()
// (TEST_TMPDIR) and the log-directory fallback (TMPDIR) both point there, and
// tests that use fixed file names cannot trample each other. Every test also
// runs in UTC with the C locale and, unless told otherwise, without a display.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Application.h"

namespace {
std::string MakePrivateScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void SetTestEnvironment() {
  setenv("TZ", "UTC", 1);
  tzset();
  setenv("LC_ALL", "C", 1);
  std::setlocale(LC_ALL, "C");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}
}  // namespace

int main(int argc, char** argv) {
  SetTestEnvironment();
  testing::InitGoogleTest(&argc, argv);
  const std::string scratch = MakePrivateScratchDirectory();
  if (!scratch.empty()) {
    setenv("TEST_TMPDIR", (scratch + "/").c_str(), 1);
    setenv("TMPDIR", scratch.c_str(), 1);
  }
  const int result = RUN_ALL_TESTS();
  platform::DestroyApplication();
  if (!scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
  return result;
}
