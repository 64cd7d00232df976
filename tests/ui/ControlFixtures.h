#pragma once
// Helpers for the cockpit-control tests: bitmap files written below a fresh
// folder of the test's temporary directory, each slot in its own colour so a
// rendered control shows which image it drew, and the class-wide mouse point.
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "ui/CScreenPosition.h"
#include "ui/MouseRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace controls_test {

// The colour of image slot i in the fixtures.
inline platform::ColourRef SlotColour(int i) { return platform::MakeColourRef(10 + 30 * i, 200 - 20 * i, 40 + i); }

class ImageFolder {
 public:
  explicit ImageFolder(const std::string& name) {
    platform::EnsureApplication();
    // One folder per process: the test runner starts many at once.
    root_ = testing::TempDir() + "controls_" + std::to_string(getpid()) + "_" + name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ImageFolder() { std::filesystem::remove_all(root_); }
  ImageFolder(const ImageFolder&) = delete;
  ImageFolder& operator=(const ImageFolder&) = delete;
  const std::string& Root() const { return root_; }

  // Writes root/relative (relative written with backslashes, as the panels
  // compose it) as a w x h bitmap of one colour.
  void Write(const std::string& relative, int width, int height, platform::ColourRef colour) const {
    std::string path = root_ + "/" + relative;
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(platform::Bitmap(width, height, colour).Save(path, &error)) << error;
  }

 private:
  std::string root_;
};

// Presses (or holds) at the dialog point: what the main dialog publishes
// each tick, and the record it hands the panels.
inline MouseRecord Mouse(int state, int x, int y) {
  CScreenPosition::SetMouse(0, 0, x, y);
  return MouseRecord{state, x, y};
}

}  // namespace controls_test
