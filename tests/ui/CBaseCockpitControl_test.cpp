/*
 * Exercises CBaseCockpitControl directly and through its button, knob and light classes: image
 * loading, the validity rules of each kind, geometry, drawing and revision reports. A test writes
 * small bitmaps into its own folder, fills a record with a kind and image paths, and calls
 * Initialise before it draws or measures. WriteSlots decides which files exist and Record which
 * paths are named, so naming a slot that was not written produces a failed load. Each slot has its
 * own colour, so a drawn pixel tells which image was used.
 */
#include "ui/CBaseCockpitControl.h"

#include "ControlFixtures.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"
#include "tests/support/RevisionReportFile.h"
#include "ui/CButtonClass.h"
#include "ui/KnobClass.h"
#include "ui/LightClass.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>
#include <sstream>

using controls_test::ImageFolder;
using controls_test::SlotColour;

namespace {

// A control of any kind over the images written into a fixture folder.
CockpitControlData Record(const ImageFolder& folder, int kind, const std::vector<int>& slots, int x = 0,
                          int y = 0) {
  // Slots that are not listed keep the record's default path, which lets a test tell an image that
  // was never named from one that failed to load.
  CockpitControlData record;
  record.kind = kind;
  record.x = x;
  record.y = y;
  for (int slot : slots) {
    record.imagePaths[static_cast<size_t>(slot)] = folder.Root() + "\\img" + std::to_string(slot) + ".bmp";
  }
  return record;
}

void WriteSlots(const ImageFolder& folder, const std::vector<int>& slots, int width = 20, int height = 10) {
  // The file names must match those composed in Record, or each named slot would count as failed.
  for (int slot : slots) folder.Write("img" + std::to_string(slot) + ".bmp", width, height, SlotColour(slot));
}

TEST(CockpitControlBase, NoPathAtAllFailsWithoutAnError) {
  ImageFolder folder("nopath");
  CBaseCockpitControl control;
  CockpitControlData record;
  record.kind = CONTROL_BUTTON;
  // With no path named there is nothing to report, so the call fails with an empty text. The
  // requested button kind is not taken over either.
  EXPECT_FALSE(control.Initialise(&record));
  EXPECT_STREQ(control.GetErrorText(), "");
  EXPECT_EQ(control.GetKind(), CONTROL_UNSET);  // kind stays as it was
}

// One combination of kind, files and paths. A slot in named but missing from written stands for an
// image that fails to load.
struct ValidityRow {
  const char* name;
  int kind;
  int subtype;
  bool singleSet;
  std::vector<int> written;  // files present
  std::vector<int> named;    // paths given
  bool valid;
  const char* errorStart;              // "" for a valid control
};

class ControlValidity : public ::testing::TestWithParam<ValidityRow> {};

TEST_P(ControlValidity, ChecksTheImagesItsKindNeeds) {
  const ValidityRow& row = GetParam();
  // The row name doubles as the folder name, so images written for one row cannot satisfy another.
  ImageFolder folder(row.name);
  WriteSlots(folder, row.written);
  CockpitControlData record = Record(folder, row.kind, row.named);
  record.subtype = row.subtype;
  record.singleSet = row.singleSet;
  CBaseCockpitControl control;
  EXPECT_EQ(control.Initialise(&record), row.valid);
  if (!row.valid) {
    // rfind with position 0 matches only at the start of the text, which leaves out the paths that
    // may follow. An empty errorStart matches any text, so the last two rows check only the
    // result.
    EXPECT_EQ(std::string(control.GetErrorText()).rfind(row.errorStart, 0), 0u) << control.GetErrorText();
  }
}

const char* const kButtonError = "CBaseCockpitControl::Initialise ... No image was loaded from file :";

// A button needs four images with one light and eight with two. Switch type 2 works with two
// images, while type 1 needs the third. A knob accepts slots that were never named, as with 0 and
// 6, but not a named image that failed. A rotary knob or a light is valid with a single loaded
// image even when its other paths failed. A cover needs its second image.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlValidity,
    ::testing::Values(
        ValidityRow{"OneLightButtonWithFourImages", CONTROL_BUTTON, 0, true, {0, 1, 2, 3}, {0, 1, 2, 3}, true, ""},
        ValidityRow{"TwoLightButtonWithFourImages", CONTROL_BUTTON, 0, false, {0, 1, 2, 3}, {0, 1, 2, 3}, false,
                    kButtonError},
        ValidityRow{"TwoLightButtonWithEight", CONTROL_BUTTON, 0, false, {0, 1, 2, 3, 4, 5, 6, 7},
                    {0, 1, 2, 3, 4, 5, 6, 7}, true, ""},
        ValidityRow{"SwitchTypeTwoWithoutImageTwo", CONTROL_SWITCH, 2, false, {0, 1}, {0, 1}, true, ""},
        ValidityRow{"SwitchTypeOneWithoutImageTwo", CONTROL_SWITCH, 1, false, {0, 1}, {0, 1}, false,
                    "CBaseCockpitControl::IsSwitchValid ... Invalid switch"},
        ValidityRow{"SwitchOfUnknownType", CONTROL_SWITCH, 7, false, {0, 1, 2}, {0, 1, 2}, false,
                    "CBaseCockpitControl::IsSwitchValid ... Invalid switch"},
        ValidityRow{"SwitchTypeThreeWithAFailedImage", CONTROL_SWITCH, 3, false, {0, 1}, {0, 1, 2}, false,
                    "CBaseCockpitControl::IsSwitchValid \n\n"},
        ValidityRow{"KnobWithAFailedImage", CONTROL_KNOB, 0, false, {0, 2}, {0, 1, 2}, false,
                    "CBaseCockpitControl::Initialise ... No image was loaded "},
        ValidityRow{"KnobWithGaps", CONTROL_KNOB, 0, false, {0, 6}, {0, 6}, true, ""},
        ValidityRow{"RotaryKnobWithOneImage", CONTROL_ROTARY_KNOB, 0, false, {2}, {0, 1, 2}, true, ""},
        ValidityRow{"LightWithOneImage", CONTROL_LIGHT, 0, false, {1}, {0, 1}, true, ""},
        ValidityRow{"CoverWithoutImageOne", CONTROL_COVER, 0, false, {0}, {0}, false,
                    "CBaseCockpitControl::IsCoverValid ... No image was loaded "},
        ValidityRow{"UnsetKind", CONTROL_UNSET, 0, false, {0}, {0}, false, ""},
        ValidityRow{"KindFive", 5, 0, false, {0}, {0}, false, ""}),
    [](const ::testing::TestParamInfo<ValidityRow>& info) { return std::string(info.param.name); });

TEST(CockpitControlBase, MissingImageIsReportedWithItsPath) {
  ImageFolder folder("missing");
  CBaseCockpitControl control;
  const std::string path = folder.Root() + "\\Buttons\\Wpt\\TopIn.bmp";
  EXPECT_FALSE(control.LoadImageSlot(0, path.c_str()));
  // The message carries the path exactly as it was passed in, with its backslashes.
  EXPECT_EQ(control.GetMessage(), "CBaseCockpitControl::Initialise\n This image was not loaded\n\n" + path);
}

TEST(CockpitControlBase, TruncatedBitmapIsReportedLikeAMissingOne) {
  ImageFolder folder("truncated");
  folder.Write("whole.bmp", 40, 30, SlotColour(1));
  const std::string whole = folder.Root() + "/whole.bmp";
  std::string bytes;
  {
    std::ifstream in(whole, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
  }
  const std::string cut = folder.Root() + "/cut.bmp";
  // The temporary stream is destroyed at the end of this statement, so the short file is written
  // and closed before it is loaded below.
  std::ofstream(cut, std::ios::binary).write(bytes.data(), 30);  // the header only, no pixels
  CBaseCockpitControl control;
  EXPECT_FALSE(control.LoadImageSlot(0, cut.c_str()));
  EXPECT_EQ(control.GetMessage(), "CBaseCockpitControl::Initialise\n This image was not loaded\n\n" + cut);
}

TEST(CockpitControlBase, ButtonMissingAnImageNamesTheFirstFailedPath) {
  ImageFolder folder("firstfailed");
  // Two files are missing so that the test can tell the first failure from the last: the control
  // must name slot 5, not 6.
  WriteSlots(folder, {0, 1, 2, 3, 4, 7});  // 5 and 6 missing
  CockpitControlData record = Record(folder, CONTROL_BUTTON, {0, 1, 2, 3, 4, 5, 6, 7});
  CBaseCockpitControl control;
  EXPECT_FALSE(control.Initialise(&record));
  EXPECT_EQ(control.GetFailedImagePath(), record.imagePaths[5]);
  EXPECT_EQ(control.GetMessage(), std::string(kButtonError) + "\n" + record.imagePaths[5]);
}

TEST(CockpitControlBase, ScaleIsHeldAndValuesTruncate) {
  CBaseCockpitControl control;
  // The scale is held between 0.1 and 5.0, so zero cannot collapse the control.
  control.SetScale(0.0);
  EXPECT_DOUBLE_EQ(control.GetScale(), 0.1);
  control.SetScale(7.0);
  EXPECT_DOUBLE_EQ(control.GetScale(), 5.0);
  control.SetScale(0.45);
  EXPECT_EQ(control.ScaleValue(7), 3);
  // 7 * 0.45 = 3.15, and the fraction is dropped towards zero on both sides. Rounding down would
  // turn -3.15 into -4.
  EXPECT_EQ(control.ScaleValue(-7), -3);
}

TEST(CockpitControlBase, RectangleFromTheLastImageAndStrictInsideTests) {
  ImageFolder folder("rect");
  WriteSlots(folder, {0, 1}, 30, 20);
  CockpitControlData record = Record(folder, CONTROL_LIGHT, {0, 1}, 100, 50);
  CBaseCockpitControl control;
  ASSERT_TRUE(control.Initialise(&record));
  platform::Rect rect;
  control.GetRect(&rect);
  // The right and bottom edges are position plus image size: 100 + 30 and 50 + 20. GetSize gives
  // the same extent moved to the origin.
  EXPECT_EQ(rect, (platform::Rect{100, 50, 130, 70}));
  control.GetSize(&rect);
  EXPECT_EQ(rect, (platform::Rect{0, 0, 30, 20}));
  // The edges themselves do not count as inside. With x from 100 to 130, the first x that hits is
  // 101, and in relative terms 0 is outside while 29 is inside.
  EXPECT_FALSE(control.IsInside(100, 60));
  EXPECT_FALSE(control.IsInside(130, 60));
  EXPECT_FALSE(control.IsInside(110, 70));
  EXPECT_TRUE(control.IsInside(101, 51));
  EXPECT_TRUE(control.IsInsideRelative(29, 19));
  EXPECT_FALSE(control.IsInsideRelative(0, 5));

  platform::Point p;
  // The relative point is the mouse position minus the control's corner: 130 - 100 and 70 - 50. It
  // is not limited to the control, since (30,20) lies on the excluded edge.
  controls_test::Mouse(MOUSE_LEFT, 130, 70);
  control.GetMouseRelative(&p);
  EXPECT_EQ(p, (platform::Point{30, 20}));
  EXPECT_EQ(control.GetLastMousePoint(), (platform::Point{130, 70}));
}

TEST(CockpitControlBase, CountHoldTurnsOnAfterFiveHundredCalls) {
  CBaseCockpitControl control;
  // The limit must be exceeded, not just reached: after 500 calls the state is still 0, and call
  // 501 changes it.
  for (int i = 1; i <= 500; ++i) control.CountHold();
  EXPECT_EQ(control.GetState(), 0);
  control.CountHold();
  EXPECT_EQ(control.GetState(), 1);
}

TEST(CockpitControlBase, SwitchDrawsTheImageOfItsStateAtItsPosition) {
  ImageFolder folder("switchdraw");
  WriteSlots(folder, {0, 1});
  CockpitControlData record = Record(folder, CONTROL_SWITCH, {0, 1, 2}, 5, 6);
  // Slot 2 is named but was never written. Type 2 does without that image, so the control is still
  // valid and the slot merely stays unloaded.
  record.subtype = 2;
  CBaseCockpitControl control;
  ASSERT_TRUE(control.Initialise(&record));
  platform::RecordingDeviceContext dc;
  control.Draw(&dc);
  // The target rectangle runs from (5,6) to (25,16), the position plus the 20 x 10 image. The
  // initial state 0 selects the first image.
  EXPECT_EQ(dc.CallsStartingWith("DrawBitmap"), std::vector<std::string>{"DrawBitmap(5,6,25,16,0,0,20x10)"});
  EXPECT_FALSE(control.IsImageLoaded(2));
}

TEST(CockpitControlBase, RenderedLightShowsItsOnAndOffImages) {
  ImageFolder folder("render");
  folder.Write("Lights\\Baro\\On.bmp", 12, 8, SlotColour(0));
  folder.Write("Lights\\Baro\\Off.bmp", 12, 8, SlotColour(1));
  LightClass light;
  ButtonData data;
  data.imageFolder = folder.Root().c_str();
  data.buttonName = "Lights\\Baro";
  data.originX = 10;
  data.originY = 4;
  data.x = 20;
  data.y = 10;
  // The scale acts on the offset x, y but not on the origin or the picture, which is why the light
  // keeps its full 12 x 8 pixels.
  data.scale = 0.5;
  ASSERT_TRUE(light.Initialise(&data));

  platform::Image image(40, 30);
  light.UpdateLight(true, false);
  light.Draw(&image.Context());
  // at (0.5 * 20 + 10, 0.5 * 10 + 4) = (20, 9), 12 x 8
  EXPECT_EQ(image.PixelAt(20, 9), SlotColour(0));
  // The last covered pixel is (20 + 11, 9 + 7) = (31, 16). One step further right, or one left of
  // the start, the image keeps its background of 0.
  EXPECT_EQ(image.PixelAt(31, 16), SlotColour(0));
  EXPECT_EQ(image.PixelAt(32, 16), 0u);
  EXPECT_EQ(image.PixelAt(19, 9), 0u);
  light.UpdateLight(false, false);
  light.Draw(&image.Context());
  EXPECT_EQ(image.PixelAt(25, 12), SlotColour(1));
}

TEST(CockpitControlBase, ButtonDrawsThroughItsOverrideWithoutLooping) {
  ImageFolder folder("buttondraw");
  for (int i = 0; i < 4; ++i) {
    folder.Write(std::string("Buttons\\Key") + CButtonClass::kOneLightFiles[i], 10, 10, SlotColour(i));
  }
  CButtonClass button;
  ButtonData data;
  data.imageFolder = folder.Root().c_str();
  data.buttonName = "Buttons\\Key";
  data.oneLight = true;
  ASSERT_TRUE(button.Initialise(&data));
  platform::Image image(12, 12);
  // Calling through the base reference checks that both entry points reach the button's own
  // drawing. If the base and the override called each other, the test would never return.
  CBaseCockpitControl& base = button;
  base.Draw(&image.Context());
  base.DrawButton(&image.Context());
  EXPECT_EQ(button.GetLastDrawnButtonImage(), 0);
  EXPECT_EQ(image.PixelAt(5, 5), SlotColour(0));
}

TEST(CockpitControlBase, BaseIdentsAreReportedOnceControlIdentsEveryCall) {
  // The flag for the base idents is shared by all controls, so an earlier test may already have
  // set it. It is cleared before the first report.
  CBaseCockpitControl::ResetRevisionReported();
  const RevisionReportFile report("controls_revision");
  ASSERT_TRUE(report.Open());
  CButtonClass button;
  KnobClass knob;
  button.ReportRevision();
  knob.ReportRevision();
  knob.ReportRevision();
  report.Close();
  // Three reports from two controls leave just two base rows, while the second call on the knob
  // still adds to the knob's own rows.
  EXPECT_EQ(report.RowsWith("BaseCockpitControl"), 2);
  EXPECT_EQ(report.RowsWith("KnobClass"), 2);
  EXPECT_EQ(report.RowsWith("CButtonClass"), 2);
}

}  // namespace
