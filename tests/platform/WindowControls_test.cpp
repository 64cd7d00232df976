// The window pieces a cockpit window needs: spinners, trackbars, check boxes,
// edit boxes, picture buttons, edged statics, scroll bars, the client area's
// own paint and the mouse on it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"
#include "platform/Image.h"

namespace {

using platform::Dialog;
using platform::MouseAction;
using platform::MouseEvent;
using platform::ScrollAction;

class WindowControlsTest : public testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
  Dialog dialog_{"Controls", 300, 200};
};

TEST_F(WindowControlsTest, SpinnerReportsUpAsMinusOneAndDownAsPlusOneWhileEnabled) {
  platform::Spinner& spinner = dialog_.AddSpinner(1022, {250, 10, 10, 20});
  std::vector<int> deltas;
  spinner.SetOnDelta([&](int delta) { deltas.push_back(delta); });
  spinner.PressUp();
  spinner.PressUp();
  spinner.PressDown();
  EXPECT_EQ(deltas, (std::vector<int>{-1, -1, 1}));
  spinner.SetEnabled(false);
  spinner.PressUp();
  EXPECT_EQ(deltas.size(), 3u);
}

TEST_F(WindowControlsTest, TrackbarKeepsItsRangeAndTellsOnlyWhenLetGo) {
  platform::Trackbar& bar = dialog_.AddTrackbar(1023, {10, 10, 90, 15});
  int released = 0;
  int positionSeen = -1;
  bar.SetOnReleased([&] {
    ++released;
    positionSeen = bar.Position();
  });
  EXPECT_EQ(bar.Minimum(), 0);
  EXPECT_EQ(bar.Maximum(), 100);
  bar.SetPosition(25);
  bar.SetPosition(150);  // kept inside the range, nobody told
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_EQ(released, 0);
  bar.DragTo(61);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(positionSeen, 61);
  bar.SetEnabled(false);
  bar.DragTo(10);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(bar.Position(), 61);
}

TEST_F(WindowControlsTest, CheckBoxTicksItselfOnAClickAndNotWhenSetOrDisabled) {
  platform::CheckBox& box = dialog_.AddCheckBox(1010, {10, 40, 100, 10}, "Route Updates Started");
  int clicks = 0;
  bool tickSeen = false;
  box.SetOnClick([&] {
    ++clicks;
    tickSeen = box.IsChecked();
  });
  box.Click();
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(tickSeen);  // the handler sees the new tick
  box.SetChecked(false);
  EXPECT_EQ(clicks, 1);
  box.SetEnabled(false);
  box.Click();
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(box.Text(), "Route Updates Started");
  EXPECT_NE(dialog_.StateText().find("control id=1010 kind=checkbox visible=1 enabled=0"), std::string::npos);
}

TEST_F(WindowControlsTest, EditBoxTakesTypedTextUpToItsLimit) {
  platform::EditBox& edit = dialog_.AddEditBox(1024, {10, 60, 40, 12});
  edit.SetMaxLength(4);
  edit.Type("egllx");
  EXPECT_EQ(edit.Text(), "egll");
  edit.SetText("LFPG");
  EXPECT_EQ(edit.Text(), "LFPG");
  edit.SetEnabled(false);
  edit.Type("EDDF");
  EXPECT_EQ(edit.Text(), "LFPG");
}

// A handler that moves the bar as the profile window does: one a line,
// the thumb where it was taken, nothing for a page.
class ScrollBarTest : public WindowControlsTest {
 protected:
  void SetUp() override {
    WindowControlsTest::SetUp();
    bar_ = &dialog_.AddScrollBar(1200, {0, 180, 300, 10});
    bar_->SetOnScroll([this](ScrollAction action, int thumb) {
      seen_.emplace_back(action, thumb);
      int position = bar_->Position();
      if (action == ScrollAction::LineLeft) position -= 1;
      if (action == ScrollAction::LineRight) position += 1;
      if (action == ScrollAction::ThumbTrack || action == ScrollAction::ThumbPosition) position = thumb;
      bar_->SetPosition(position);
    });
  }
  platform::ScrollBar* bar_ = nullptr;
  std::vector<std::pair<ScrollAction, int>> seen_;
};

TEST_F(ScrollBarTest, TheHandlerDecidesWhereTheThumbGoes) {
  bar_->Scroll(ScrollAction::LineRight);
  bar_->Scroll(ScrollAction::LineRight);
  EXPECT_EQ(bar_->Position(), 2);
  bar_->Scroll(ScrollAction::PageRight);  // the handler ignores pages
  EXPECT_EQ(bar_->Position(), 2);
  EXPECT_EQ(seen_.back().first, ScrollAction::PageRight);
  bar_->Scroll(ScrollAction::LineLeft);
  bar_->Scroll(ScrollAction::LineLeft);
  bar_->Scroll(ScrollAction::LineLeft);  // held at the minimum
  EXPECT_EQ(bar_->Position(), 0);
  seen_.clear();
  bar_->DragThumbTo(100);
  EXPECT_EQ(bar_->Position(), 100);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0], std::make_pair(ScrollAction::ThumbTrack, 100));
  EXPECT_EQ(seen_[1], std::make_pair(ScrollAction::ThumbPosition, 100));
}

// The client area drawn from an offscreen picture, controls on top.
class ClientPaintTest : public WindowControlsTest {
 protected:
  void SetUp() override {
    WindowControlsTest::SetUp();
    picture_.Fill(0x0000FF);  // red
    picture_.Context().FillRect({10, 10, 20, 20}, platform::Brush{0x00FF00});
    dialog_.SetOnPaint([this](platform::DeviceContext& dc) {
      dc.StretchImage(picture_, {0, 0, picture_.Width(), picture_.Height()},
                      {0, 0, picture_.Width(), picture_.Height()});
    });
  }
  platform::Image picture_{200, 150};
};

TEST_F(ClientPaintTest, TheClientAreaShowsThePictureAtItsOriginAndControlsOverIt) {
  dialog_.AddStaticText(1001, {100, 0, 40, 20}, "mouse", platform::StaticEdge::Sunken);
  EXPECT_EQ(dialog_.RenderedPixel(5, 5), 0x0000FFu);
  EXPECT_EQ(dialog_.RenderedPixel(15, 15), 0x00FF00u);
  EXPECT_EQ(dialog_.RenderedPixel(199, 149), 0x0000FFu);
  EXPECT_NE(dialog_.RenderedPixel(250, 160), 0x0000FFu);  // beyond the picture: the dialog's own
  // The static at 150 px covers the picture; its sunken edge is dark at the
  // top-left and light at the bottom-right.
  const platform::PixelRect place = dialog_.Item(1001)->Geometry();
  EXPECT_NE(dialog_.RenderedPixel(place.x + 5, place.y + 5), 0x0000FFu);
  EXPECT_LT(platform::GreenOf(dialog_.RenderedPixel(place.x, place.y + 5)),
            platform::GreenOf(dialog_.RenderedPixel(place.x + place.width - 1, place.y + 5)));
  EXPECT_GT(dialog_.PaintCount(), 0);
  // A change of the picture shows at the next paint.
  picture_.Context().FillRect({0, 0, 5, 5}, platform::Brush{0xFFFFFF});
  dialog_.Invalidate({0, 0, 5, 5});
  EXPECT_EQ(dialog_.RenderedPixel(2, 2), 0xFFFFFFu);
}

TEST_F(WindowControlsTest, EdgeLessStaticShowsNoFrame) {
  dialog_.AddStaticText(1001, {100, 0, 40, 20}, "");
  const platform::PixelRect place = dialog_.Item(1001)->Geometry();
  EXPECT_EQ(dialog_.RenderedPixel(place.x, place.y + 5),
            dialog_.RenderedPixel(place.x + place.width - 1, place.y + 5));
}

TEST_F(WindowControlsTest, PictureButtonShowsItsBitmapAndClicks) {
  platform::Button& button = dialog_.AddPictureButton(1007, {10, 10, 60, 40});
  EXPECT_FALSE(button.HasBitmap());
  button.SetBitmap(platform::Bitmap(60, 40, 0xFF0000));  // blue map
  EXPECT_TRUE(button.HasBitmap());
  int clicks = 0;
  button.SetOnClick([&] { ++clicks; });
  button.Click();
  EXPECT_EQ(clicks, 1);
  const platform::PixelRect place = button.Geometry();
  EXPECT_EQ(dialog_.RenderedPixel(place.x + place.width / 2, place.y + place.height / 2), 0xFF0000u);
  EXPECT_NE(dialog_.StateText().find("control id=1007 kind=button visible=1 enabled=1 rect="), std::string::npos);
}

TEST_F(WindowControlsTest, MouseReportsPressesReleasesAndWheelInClientPixels) {
  std::vector<MouseEvent> events;
  dialog_.SetOnMouse([&](const MouseEvent& event) { events.push_back(event); });
  dialog_.SendMouse({MouseAction::LeftDown, 120, 80, 0});
  dialog_.SendMouse({MouseAction::LeftUp, 121, 81, 0});
  dialog_.SendMouse({MouseAction::RightDown, 30, 40, 0});
  dialog_.SendMouse({MouseAction::RightUp, 2000, 40, 0});  // let go outside: not ours
  dialog_.SendMouse({MouseAction::Wheel, 30, 40, -120});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].action, MouseAction::LeftDown);
  EXPECT_EQ(events[0].x, 120);
  EXPECT_EQ(events[0].y, 80);
  EXPECT_EQ(events[1].action, MouseAction::LeftUp);
  EXPECT_EQ(events[2].action, MouseAction::RightDown);
  EXPECT_EQ(events[3].action, MouseAction::Wheel);
  EXPECT_EQ(events[3].wheelDelta, -120);
}

}  // namespace
