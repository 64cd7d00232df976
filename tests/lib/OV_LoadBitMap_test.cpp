/*
 * Tests loading bitmaps onto a dialog's picture control, either through a registered resource id
 * or directly from a file. The fixture writes small bitmaps of different sizes, so the width on
 * the control tells which one is shown. It also replaces the message box with a handler that
 * records the request, so the tests can tell the quiet form from the one that shows errors.
 */
#include "lib/OV_LoadBitMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kPicture = 1010;

class LoadBitMapTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    // The handler captures the fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      boxes_.push_back(request.text);
      captions_.push_back(request.caption);
      icons_.push_back(request.icon);
      return platform::kMessageBoxOk;
    });
    // The dialog hands out the address of its control; the tests read the result of each load
    // through it.
    picture_ = &dialog_.AddPicture(kPicture, {0, 0, 100, 60});
    directory_ = testing::TempDir();
    red_ = Write("lamp_red.bmp", platform::MakeColourRef(255, 0, 0), 8, 8);
    green_ = Write("lamp_green.bmp", platform::MakeColourRef(0, 255, 0), 12, 6);
    // The id table is static and outlives a single test, so it is emptied before the ids are
    // registered and again in TearDown.
    OV_LoadBitMap::ResetResources();
    OV_LoadBitMap::SetResourceFile(201, red_);
    OV_LoadBitMap::SetResourceFile(202, green_);
    // This id is registered to a file that is never written, so that loading it must fail.
    OV_LoadBitMap::SetResourceFile(203, directory_ + "missing.bmp");
  }
  void TearDown() override {
    OV_LoadBitMap::ResetResources();
    platform::SetMessageBoxHandler(nullptr);
  }
  std::string Write(const std::string& name, platform::ColourRef colour, int width, int height) {
    // Plain joining works because the temporary directory name ends with a separator.
    const std::string path = directory_ + name;
    EXPECT_TRUE(platform::Bitmap(width, height, colour).Save(path));
    return path;
  }

  platform::Dialog dialog_{"Pictures", 120, 80};
  platform::PictureControl* picture_ = nullptr;
  std::string directory_;
  std::string red_;
  std::string green_;
  std::vector<std::string> boxes_;
  std::vector<std::string> captions_;
  std::vector<platform::MessageBoxIcon> icons_;
};

TEST_F(LoadBitMapTest, ResourceBitmapChangesOnlyWhenTheIdChanges) {
  OV_LoadBitMap lamp(&dialog_, kPicture, 201);
  ASSERT_TRUE(picture_->HasBitmap());
  EXPECT_EQ(picture_->BitmapWidth(), 8);
  EXPECT_EQ(picture_->BitmapSetCount(), 1);
  // Stands for a display loop that sets the same picture again and again; the set count shows that
  // the control is left alone.
  for (int tick = 0; tick < 10; ++tick) lamp.SetPicture(201);
  EXPECT_EQ(picture_->BitmapSetCount(), 1);  // no reload for the same id
  lamp.SetPicture(202);
  EXPECT_EQ(picture_->BitmapSetCount(), 2);
  EXPECT_EQ(picture_->BitmapWidth(), 12);
  EXPECT_EQ(lamp.GetBitmap().PixelAt(0, 0), platform::MakeColourRef(0, 255, 0));
}

TEST_F(LoadBitMapTest, ANewIdTakesTheShownBitmapAwayFirst) {
  OV_LoadBitMap lamp(&dialog_, kPicture, 201);
  ASSERT_TRUE(picture_->HasBitmap());
  lamp.SetPicture(203);  // its file is missing
  // The old bitmap goes before the new file is read, so a failed load leaves the control empty and
  // not showing an outdated picture.
  EXPECT_FALSE(picture_->HasBitmap());
  EXPECT_NE(lamp.GetMessage().find("OV_LoadBitMap::SetPicture"), std::string::npos);
  EXPECT_EQ(lamp.GetBitmapHandle(), nullptr);
}

TEST_F(LoadBitMapTest, WithoutDialogOrControlIdItReportsAndChangesNothing) {
  OV_LoadBitMap noDialog(nullptr, kPicture, 201);
  EXPECT_STREQ(noDialog.GetErrorText(), "OV_LoadBitMap::SetPicture\nNo Dialog Pointer");
  OV_LoadBitMap noControl(&dialog_, 0, 201);
  // rfind with position 0 matches only at the start, which leaves the rest of the message open.
  EXPECT_EQ(std::string(noControl.GetErrorText()).rfind("OV_LoadBitMap::SetPicture\nId Ref is invalid", 0),
            0u)
      << noControl.GetErrorText();
  EXPECT_FALSE(picture_->HasBitmap());
  EXPECT_EQ(picture_->BitmapSetCount(), 0);
}

TEST_F(LoadBitMapTest, LoadsAFileOntoTheControlWithThatId) {
  // No resource id is given here, so the picture comes only from the LoadPicture call that
  // follows.
  OV_LoadBitMap loader(&dialog_, kPicture);
  ASSERT_TRUE(loader.LoadPicture(&dialog_, green_, kPicture)) << loader.GetErrorText();
  EXPECT_EQ(picture_->BitmapWidth(), 12);
  ASSERT_NE(loader.GetBitmapHandle(), nullptr);
  EXPECT_EQ(loader.GetBitmapHandle()->Height(), 6);
}

TEST_F(LoadBitMapTest, AFileThatCannotBeLoadedGivesPathAndSystemMessage) {
  const std::string missing = directory_ + "no_panel.bmp";
  OV_LoadBitMap loader(&dialog_, missing, kPicture, OV_LoadBitMap::kQuiet);
  EXPECT_FALSE(loader.IsLoaded());
  EXPECT_EQ(loader.GetMessage(), "LoadBitMap::LoadPicture\n>" + missing + "<\nNo such file or directory");
  EXPECT_TRUE(boxes_.empty());  // the quiet form shows nothing

  const std::string notBitmap = directory_ + "not_a_bitmap.bmp";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // load. The file opens but fails as a bitmap, which takes another error path than a missing
  // file.
  std::ofstream(notBitmap) << "BM but nothing more";
  OV_LoadBitMap loud(&dialog_, picture_, notBitmap);
  EXPECT_FALSE(loud.IsLoaded());
  // Without kQuiet the constructor reports the failure in one message box, under its own name as
  // caption.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].rfind("LoadBitMap::LoadPicture\nOV_LoadBitMap::LoadImage\n" + notBitmap + "\n", 0), 0u)
      << boxes_[0];
  EXPECT_EQ(captions_[0], "OV_LoadBitMap::OV_LoadBitMap");
  EXPECT_EQ(icons_[0], platform::MessageBoxIcon::Exclamation);
  EXPECT_FALSE(picture_->HasBitmap());
}

TEST_F(LoadBitMapTest, QuietFormSetsTheLoadedFlag) {
  OV_LoadBitMap loader(&dialog_, picture_, red_, OV_LoadBitMap::kQuiet);
  EXPECT_TRUE(loader.IsLoaded());
  EXPECT_EQ(picture_->BitmapWidth(), 8);
  // The file itself is good, so the false flag can only come from the unknown control id.
  OV_LoadBitMap wrongId(&dialog_, red_, 4711, OV_LoadBitMap::kQuiet);  // no such control
  EXPECT_FALSE(wrongId.IsLoaded());
}

}  // namespace
