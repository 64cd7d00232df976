// The bundled bitmaps are what the generator draws: remade into a fresh
// folder, every file matches data/Bitmaps byte for byte and none is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> BitmapsBelow(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".bmp") {
      names.insert(fs::relative(entry.path(), root).string());
    }
  }
  return names;
}

TEST(BitmapGenerator, RemakesTheBundledBitmapsByteForByte) {
  const fs::path bundled = fs::path(PELMORA_SOURCE_DIR) / "data/Bitmaps";
  const fs::path fresh = fs::path(testing::TempDir()) / ("bitmapgen_" + std::to_string(getpid()));
  fs::remove_all(fresh);
  test_support::ChildProcess generator;
  ASSERT_TRUE(generator.Start(std::string(PELMORA_BINARY_DIR) + "/bin/bitmapgen", {fresh.string()}));
  ASSERT_TRUE(generator.WaitForExit(120000));
  ASSERT_EQ(generator.ExitCode(), 0);
  const std::set<std::string> written = BitmapsBelow(fresh);
  EXPECT_EQ(written, BitmapsBelow(bundled));
  // The pictures the windows load by resource id are among them.
  for (const char* name : {"Resources/NdSurface.bmp", "Resources/IndicatorRed.bmp", "Resources/IndicatorGrey.bmp",
                           "Resources/RegionEurope.bmp", "FoMainPicture.bmp"}) {
    EXPECT_TRUE(written.count(name)) << name;
  }
  for (const std::string& name : written) {
    EXPECT_TRUE(Contents(fresh / name) == Contents(bundled / name)) << name << " differs from the bundled file";
  }
  fs::remove_all(fresh);
}

}  // namespace
