/*
 * Builds dialogs, adds controls and checks what callers see of them: texts, geometry, painted
 * pixels, clicks and results. Controls are placed in dialog units while Geometry and RenderedPixel
 * work in pixels, so the painting tests take their sample points from Geometry. Clicks and closing
 * go through methods such as Click and RequestClose. The modal tests run the event loop and let a
 * Timer end the dialog from inside RunModal, and the message box test installs a handler that
 * answers in place of a window.
 */
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"

namespace {

using platform::Dialog;

TEST(DialogUnits, ConvertByTheDialogFontBaseUnits) {
  // 6 x 13 pixel characters: four horizontal and eight vertical units each.
  EXPECT_EQ(platform::DialogUnitsToPixelsX(4), 6);
  // Horizontal is units x 6 / 4, vertical units x 13 / 8. The last case does not divide evenly:
  // 146 x 13 / 8 = 237.25 gives 237.
  EXPECT_EQ(platform::DialogUnitsToPixelsY(8), 13);
  EXPECT_EQ(platform::DialogUnitsToPixelsX(362), 543);
  EXPECT_EQ(platform::DialogUnitsToPixelsY(146), 237);
}

class DialogTest : public testing::Test {
 protected:
  // dialog_ is a member, so it is constructed before SetUp runs; the Dialog constructor cannot
  // count on this call having been made.
  void SetUp() override { platform::EnsureApplication(); }
  Dialog dialog_{"Test Dialog", 200, 100};
};

TEST_F(DialogTest, ControlsAreFoundByIdAndPlacedInDialogUnits) {
  dialog_.AddStaticText(1003, {10, 20, 40, 8}, "Latitude");
  dialog_.AddButton(1000, {100, 8, 80, 16}, "Start");
  dialog_.AddProgressBar(1006, {10, 60, 180, 10});
  ASSERT_NE(dialog_.ItemAs<platform::StaticText>(1003), nullptr);
  ASSERT_NE(dialog_.ItemAs<platform::Button>(1000), nullptr);
  // ItemAs checks the type of the control as well as its id, so an id of another kind gives null
  // just as an unknown id does.
  EXPECT_EQ(dialog_.ItemAs<platform::Button>(1003), nullptr);  // a static is no button
  EXPECT_EQ(dialog_.Item(4711), nullptr);
  EXPECT_EQ(dialog_.Item(1003)->Text(), "Latitude");
  // 100 and 80 units across become 150 and 120 pixels; 8 and 16 units down become 13 and 26.
  const platform::PixelRect place = dialog_.Item(1000)->Geometry();
  EXPECT_EQ(place.x, 150);
  EXPECT_EQ(place.y, 13);
  EXPECT_EQ(place.width, 120);
  EXPECT_EQ(place.height, 26);
}

TEST_F(DialogTest, StaticTextShowsMarkupAsPlainCharacters) {
  platform::StaticText& text = dialog_.AddStaticText(1001, {0, 0, 150, 10}, "");
  text.SetText("<b>PELMORA</b>");
  EXPECT_EQ(text.Text(), "<b>PELMORA</b>");
  const platform::PixelRect place = text.Geometry();
  // Plain text is much wider than the bold word alone would be; look for dark
  // pixels (glyphs) right of where "PELMORA" alone ends.
  bool inkFarRight = false;
  // The control is 150 units wide, which is 225 pixels, so the scan covers offsets 70 to 224. A
  // green part below 100 counts as glyph ink against the lighter dialog background.
  for (int x = place.x + 70; x < place.x + place.width && !inkFarRight; ++x) {
    for (int y = place.y; y < place.y + place.height; ++y) {
      if (platform::GreenOf(dialog_.RenderedPixel(x, y)) < 100) inkFarRight = true;
    }
  }
  EXPECT_TRUE(inkFarRight);
}

TEST_F(DialogTest, WholeTextIsSeenOnlyWhenItsWrappedLinesFitTheControl) {
  // 8 pt Liberation Sans: lines 12 pixels apart, "Latitude" about 40 wide.
  platform::StaticText& text = dialog_.AddStaticText(1001, {0, 0, 60, 8}, "Latitude");
  // 60 x 8 units are 90 x 13 pixels: room for one 12-pixel line, but not for the 24 pixels of two.
  EXPECT_TRUE(text.ShowsWholeText());
  text.SetText("Latitude Longitude Altitude Track");  // wraps to a second line
  EXPECT_FALSE(text.ShowsWholeText());
  // 70 x 16 units are 105 x 26 pixels, so two lines of 12 fit.
  platform::StaticText& twoLines = dialog_.AddStaticText(1002, {0, 20, 70, 16}, "Latitude Longitude Altitude");
  EXPECT_TRUE(twoLines.ShowsWholeText());
  // Wrapping cannot break inside a word, so the width fails here although the height would do.
  twoLines.SetText("LatitudeLongitudeAltitude");  // one word wider than the control
  EXPECT_FALSE(twoLines.ShowsWholeText());
  platform::Button& button = dialog_.AddButton(1000, {0, 50, 40, 14}, "Go");
  EXPECT_TRUE(button.ShowsWholeText());
  button.SetText("Start Transmitting");
  EXPECT_FALSE(button.ShowsWholeText());
}

TEST_F(DialogTest, ButtonClickRunsItsHandlerUnlessDisabled) {
  int clicks = 0;
  platform::Button& button = dialog_.AddButton(1000, {0, 0, 50, 14}, "Go");
  button.SetOnClick([&] { ++clicks; });
  button.Click();
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(false);
  // Click must check the enabled state itself, since it reaches the handler without a real mouse
  // event.
  button.Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, ProgressBarStaysInsideItsRange) {
  platform::ProgressBar& bar = dialog_.AddProgressBar(1000, {0, 0, 100, 10});
  // The range starts as 0 to 100, and positions outside it are moved to the nearer end, not
  // refused.
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetPosition(-3);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetRange(0, 10);
  bar.SetPosition(7);
  EXPECT_EQ(bar.Position(), 7);
}

TEST_F(DialogTest, ProgressBarPaintsItsFilledPartInTheBarColour) {
  platform::ProgressBar& bar = dialog_.AddProgressBar(1000, {0, 40, 200, 20});
  bar.SetBarColour(0x00FF00);  // green
  bar.SetPosition(50);
  const platform::PixelRect place = bar.Geometry();
  const int y = place.y + place.height / 2;
  // At position 50 of 100 the filled part ends at half the width. Sampling at one and three
  // quarters keeps clear of that edge and of the frame.
  EXPECT_EQ(dialog_.RenderedPixel(place.x + place.width / 4, y), 0x00FF00u);
  EXPECT_NE(dialog_.RenderedPixel(place.x + place.width * 3 / 4, y), 0x00FF00u);  // beyond 50 %
  bar.SetBarColour(0x0000FF);  // red, COLORREF order
  EXPECT_EQ(dialog_.RenderedPixel(place.x + place.width / 4, y), 0x0000FFu);
  // Counts calls to SetBarColour, so a caller that sets the colour again and again can be noticed.
  EXPECT_EQ(bar.BarColourSetCount(), 2);
}

TEST_F(DialogTest, PictureControlShowsTheBitmapAtItsNaturalSize) {
  platform::PictureControl& picture = dialog_.AddPicture(1010, {20, 20, 100, 50});
  EXPECT_FALSE(picture.HasBitmap());
  platform::Bitmap bitmap(20, 10, platform::MakeColourRef(0, 0, 255));
  // The last pixel of the 20 x 10 bitmap gets its own colour; finding it at offset (19, 9) proves
  // that the picture is neither scaled nor centred in the larger control.
  bitmap.SetPixel(19, 9, platform::MakeColourRef(255, 255, 0));
  picture.SetBitmap(bitmap);
  ASSERT_TRUE(picture.HasBitmap());
  EXPECT_EQ(picture.BitmapWidth(), 20);
  EXPECT_EQ(picture.BitmapHeight(), 10);
  const platform::PixelRect place = picture.Geometry();
  EXPECT_EQ(dialog_.RenderedPixel(place.x, place.y), platform::MakeColourRef(0, 0, 255));
  EXPECT_EQ(dialog_.RenderedPixel(place.x + 19, place.y + 9), platform::MakeColourRef(255, 255, 0));
  EXPECT_NE(dialog_.RenderedPixel(place.x + 20, place.y), platform::MakeColourRef(0, 0, 255));
  const platform::Bitmap whole = dialog_.Render();
  EXPECT_EQ(whole.Width(), platform::DialogUnitsToPixelsX(200));
  EXPECT_EQ(whole.PixelAt(place.x + 19, place.y + 9), platform::MakeColourRef(255, 255, 0));
  // A null bitmap clears the picture and is not counted, so BitmapSetCount stays at 1.
  picture.SetBitmap(platform::Bitmap());
  EXPECT_FALSE(picture.HasBitmap());
  EXPECT_EQ(picture.BitmapSetCount(), 1);
}

TEST_F(DialogTest, CloseBoxGoesToTheCancelHandler) {
  int cancels = 0;
  dialog_.SetOnCancel([&] { ++cancels; });
  dialog_.Show();
  dialog_.RequestClose();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(dialog_.HasEnded());  // the handler decides; this one keeps the dialog open
  EXPECT_TRUE(dialog_.IsShown());
}

TEST_F(DialogTest, EndingHidesTheDialogOnceAndKeepsTheResult) {
  std::vector<int> ends;
  dialog_.SetOnEnd([&](int result) { ends.push_back(result); });
  dialog_.Show();
  dialog_.RequestClose();  // no cancel handler: ends with Cancel
  // The first result stands: this second ending neither runs the end handler again nor replaces
  // Cancel with Ok.
  dialog_.EndDialog(platform::kDialogResultOk);
  EXPECT_EQ(ends, std::vector<int>{platform::kDialogResultCancel});
  EXPECT_FALSE(dialog_.IsShown());
  EXPECT_EQ(dialog_.RunModal(), platform::kDialogResultCancel);  // already ended: at once
}

TEST_F(DialogTest, WindowMenuEntriesRunTheirHandlers) {
  int chosen = 0;
  dialog_.AddWindowMenuItem("", nullptr);
  dialog_.AddWindowMenuItem("&About Vostrel...", [&] { ++chosen; });
  EXPECT_EQ(dialog_.WindowMenuItems(), (std::vector<std::string>{"", "&About Vostrel..."}));
  // Entries are chosen by their full text, ampersand included. An unknown text returns false and
  // runs nothing.
  EXPECT_TRUE(dialog_.ChooseWindowMenuItem("&About Vostrel..."));
  EXPECT_FALSE(dialog_.ChooseWindowMenuItem("&About Pelmora..."));
  EXPECT_EQ(chosen, 1);
}

TEST_F(DialogTest, StateTextNamesEveryControlOnOneLine) {
  dialog_.AddStaticText(1007, {0, 0, 100, 20}, "user@host:\n$GPGGA\\x");
  platform::ProgressBar& bar = dialog_.AddProgressBar(1000, {0, 30, 100, 10});
  bar.SetPosition(42);
  bar.SetBarColour(0xCC00CC);
  const std::string state = dialog_.StateText();
  EXPECT_NE(state.find("caption=Test Dialog\n"), std::string::npos) << state;
  EXPECT_NE(state.find("id=1007 kind=static visible=1 enabled=1"), std::string::npos) << state;
  // A newline in a text is written as backslash and n, and a backslash is doubled, so a control's
  // text cannot break its state line in two.
  EXPECT_NE(state.find("text=user@host:\\n$GPGGA\\\\x\n"), std::string::npos) << state;
  EXPECT_NE(state.find("position=42 colour=0xCC00CC coloursets=1"), std::string::npos) << state;
}

TEST(DialogModal, RunsUntilEndedFromTheEventLoop) {
  platform::EnsureApplication();
  Dialog dialog("Modal", 60, 40);
  int endedWith = 0;
  dialog.SetOnEnd([&](int result) { endedWith = result; });
  platform::Timer timer;
  // RunModal blocks until the dialog ends, so the ending has to come from a callback that its
  // event loop delivers.
  ASSERT_TRUE(timer.Start(7, 1, [&](int) { dialog.EndDialog(5); }));
  EXPECT_EQ(dialog.RunModal(), 5);
  EXPECT_EQ(endedWith, 5);
  EXPECT_TRUE(dialog.HasEnded());
}

TEST(DialogModal, CloseBoxEndsWithCancelUnlessHandled) {
  platform::EnsureApplication();
  Dialog dialog("Modal", 60, 40);
  platform::Timer timer;
  ASSERT_TRUE(timer.Start(8, 1, [&](int) {
    // Stopped first so that the timer does not fire again while the close request is handled.
    timer.Stop();
    dialog.RequestClose();
  }));
  EXPECT_EQ(dialog.RunModal(), platform::kDialogResultCancel);
}

TEST(MessageBoxHandler, ReceivesTheRequestInsteadOfAWindow) {
  std::vector<platform::MessageBoxRequest> shown;
  platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request);
    // The handler's return value becomes the result of ShowMessageBox, so the test answers No
    // without any user.
    return platform::kMessageBoxNo;
  });
  EXPECT_EQ(platform::ShowMessageBox("could not install a timer", "CStartBannerDlg::InitialiseDialog",
                                     platform::MessageBoxIcon::Exclamation,
                                     platform::MessageBoxButtons::YesNo),
            platform::kMessageBoxNo);
  platform::ShowAboutBox("About Vostrel", {"Vostrel Version 2.2", "Kelvane Simulation"});
  // The handler refers to the local vector shown, so it is removed before the ASSERT below can
  // leave the test early.
  platform::SetMessageBoxHandler(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "CStartBannerDlg::InitialiseDialog");
  EXPECT_EQ(shown[0].kind, platform::MessageBoxRequest::Kind::Message);
  EXPECT_EQ(shown[1].kind, platform::MessageBoxRequest::Kind::About);
  // The separate lines passed to ShowAboutBox reach the handler joined by newlines.
  EXPECT_EQ(shown[1].text, "Vostrel Version 2.2\nKelvane Simulation");
}

}  // namespace
