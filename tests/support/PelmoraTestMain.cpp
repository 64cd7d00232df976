// Test entry point. CTest runs every test case as its own process, many at
// once, so each process gets a private scratch directory: testing::TempDir()
// (TEST_TMPDIR) and the log-directory fallback (TMPDIR) both point there, and
// tests that use fixed file names cannot trample each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
std::string MakePrivateScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::string scratch = MakePrivateScratchDirectory();
  if (!scratch.empty()) {
    setenv("TEST_TMPDIR", (scratch + "/").c_str(), 1);
    setenv("TMPDIR", scratch.c_str(), 1);
  }
  const int result = RUN_ALL_TESTS();
  if (!scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
  return result;
}
