#pragma once
// A drawing base on a recording device context, fonts created at scale 1.
// The recording context measures every character as half the font's pixel
// height and a text's cell as the pixel height: the 213 font is 28 pixels,
// so 14 pixels a character; the 160 font 21 pixels, 10 a character.
#include "platform/Application.h"
#include "platform/RecordingDeviceContext.h"
#include "ui/BaseDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class RecordedDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    display.SetDC(&dc);
    display.SetScale(1.0);
    dc.Clear();
  }
  std::vector<std::string> Texts() const { return dc.CallsStartingWith("TextOut"); }

  platform::RecordingDeviceContext dc;
  CBaseDisplay display;
};
