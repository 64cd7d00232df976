// Pelmora's real window over the executive, offscreen: the template's
// controls and their handlers, the mouse, the paint from the picture and the
// MCDU fonts fitted to the screen grid.
#include "app/PelmoraWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CNavPanel.h"
#include "app/McduFontFit.h"
#include "app/PelmoraResources.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduPanelKeys.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/ShellOpen.h"
#include "platform/Timer.h"
#include "tests/app/PelmoraDlgFixture.h"
#include "tests/support/ScreenPixels.h"
#include "ui/BaseDisplay.h"
#include "tests/app/EgllOrigin.h"

namespace {

using namespace pelmora_ids;

class PelmoraWindowTest : public PelmoraDlgTest {
 protected:
  PelmoraWindowTest() {
    platform::EnsureApplication();
    platform::Timer::SetManualDriving(true);
    pelmora_resources::RegisterBitmapResources(PELMORA_SOURCE_DIR "/data/Bitmaps");
    platform::SetShellOpenHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    dialog = std::make_unique<CPelmoraDlg>(&real);
    dialog->SetBannerFactory([this](OV_P_0001_02_genericSim*) { return std::make_unique<RecordingBanner>(&banner); });
    real.Attach(dialog.get());
  }
  ~PelmoraWindowTest() override {
    dialog.reset();  // the executive goes before its window
    platform::SetShellOpenHandler({});
    platform::Timer::SetManualDriving(false);
  }
  platform::Dialog& Window() { return real.GetDialog(); }
  template <class T>
  T& Control(int id) {
    T* control = Window().ItemAs<T>(id);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  void PlaceAtEgll() {
    Tick(10);
    const OriginAirportResult egll = EgllOrigin();
    dialog->ApplyInitialPosition(egll);
    Tick(40);  // the MCDU powers up
  }
  // Holds the left button on an MCDU page key for two steps.
  void PressPageKey(int key) {
    platform::Rect rect;
    ASSERT_TRUE(dialog->McduPanel().GetKeyRect(1, key, &rect));
    Window().SendMouse({platform::MouseAction::LeftDown, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0});
    Tick(2);
    Window().SendMouse({platform::MouseAction::LeftUp, rect.left + 1, rect.top + 1, 0});
    Tick(10);
  }

  PelmoraWindow real;
  std::vector<std::string> opened;
};

struct Place {
  int id;
  int x, y, width, height;  // dialog units
};

TEST_F(PelmoraWindowTest, TheTemplatePlacesEveryControlAndStartUpFillsIt) {
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(Window().Caption(), dialog->Title());
  EXPECT_EQ(Window().Render().Width(), 1008);  // 672 x 431 units
  EXPECT_EQ(Window().Render().Height(), 700);
  const Place places[] = {{kInitialPosition, 591, 15, 65, 20}, {kFastAlign, 591, 42, 65, 20},
                          {kStartEngines, 591, 69, 65, 20},    {kRepositionToc, 591, 95, 65, 20},
                          {kRepositionTod, 591, 122, 65, 20},  {kDeleteFlightPlan, 591, 185, 65, 20},
                          {kHelpFile, 591, 236, 65, 20},       {kVerticalProfile, 591, 260, 65, 20},
                          {kCompanyRoutes, 591, 285, 65, 20},  {kSpeedSpin, 630, 155, 10, 20},
                          {kSpeedText, 590, 160, 30, 10},      {kClrSpeed, 470, 160, 90, 15},
                          {kFcuAltitudeSpin, 527, 196, 9, 20}, {kFcuAltitudeText, 473, 203, 42, 10},
                          {kMouseText, 471, 0, 85, 40},        {kOwnerNotice, 500, 380, 165, 25},
                          {kStatusMessage, 15, 415, 650, 10},  {kMessageIndicator, 0, 415, 8, 7},
                          {kOriginSet, 471, 55, 90, 10},       {kCrzFltLevelSet, 471, 65, 85, 10},
                          {kFlightPlanReady, 471, 125, 90, 10}};
  for (const Place& place : places) {
    const platform::PixelRect rect = Window().Item(place.id)->Geometry();
    EXPECT_EQ(rect.x, platform::DialogUnitsToPixelsX(place.x)) << place.id;
    EXPECT_EQ(rect.y, platform::DialogUnitsToPixelsY(place.y)) << place.id;
    EXPECT_EQ(rect.width, platform::DialogUnitsToPixelsX(place.width)) << place.id;
    EXPECT_EQ(rect.height, platform::DialogUnitsToPixelsY(place.height)) << place.id;
  }
  for (int id : {kFcuAltitudeSpin, kFcuAltitudeText, PelmoraWindow::kFcuGroup, PelmoraWindow::kFcuHint}) {
    EXPECT_FALSE(Window().Item(id)->IsVisible()) << id;
  }
  // Start-up leaves the run controls disabled until the aircraft has a place.
  EXPECT_TRUE(Window().Item(kInitialPosition)->IsEnabled());
  EXPECT_FALSE(Window().Item(kFastAlign)->IsEnabled());
  EXPECT_FALSE(Window().Item(kVerticalProfile)->IsEnabled());
  EXPECT_EQ(Control<platform::Trackbar>(kClrSpeed).Position(), 25);
  EXPECT_EQ(Window().Item(kOriginSet)->Text(), "Origin Set");
  EXPECT_EQ(Window().WindowMenuItems().back(), "&About Pelmora...");
  EXPECT_EQ(real.OnQueryDragIcon().Width(), 32);  // the drawn program icon
  // Texts of statics, check boxes and frames are seen whole. (The buttons
  // keep their template widths; "Delete Flight Plan" fills its 98 px with
  // less than the character of padding the measure asks for.)
  for (const auto& control : Window().Controls()) {
    const platform::ControlKind kind = control->Kind();
    const bool measured = kind == platform::ControlKind::StaticText || kind == platform::ControlKind::CheckBox ||
                          kind == platform::ControlKind::GroupBox;
    if (measured && control->IsVisible()) {
      EXPECT_TRUE(control->ShowsWholeText()) << control->Id() << " " << control->Text() << " "
                                             << control->Geometry().width;
    }
  }
}

TEST_F(PelmoraWindowTest, TheSpinnerTrackbarAndButtonsReachTheirHandlers) {
  ASSERT_TRUE(StartUp());
  platform::Spinner& speed = Control<platform::Spinner>(kSpeedSpin);
  for (int i = 0; i < 3; ++i) speed.PressUp();
  EXPECT_EQ(dialog->SpeedFactor(), 6.0);
  EXPECT_EQ(Window().Item(kSpeedText)->Text(), "X 6");
  speed.PressDown();
  EXPECT_EQ(Window().Item(kSpeedText)->Text(), "X 4");
  Control<platform::Trackbar>(kClrSpeed).DragTo(60);
  EXPECT_EQ(dialog->McduPanel().GetHoldDownCount(), 30);
  Control<platform::Button>(kHelpFile).Click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
  EXPECT_NE(opened[0].find("/data/Help/PelmoraHelp.html"), std::string::npos);
  // Disabled buttons do nothing; once the aircraft is placed they work.
  Control<platform::Button>(kFastAlign).Click();
  EXPECT_EQ(R().FastAlignRequest, 0);
  PlaceAtEgll();
  EXPECT_TRUE(Window().Item(kFastAlign)->IsEnabled());
  Control<platform::Button>(kFastAlign).Click();
  EXPECT_EQ(R().FastAlignRequest, 1);
  EXPECT_TRUE(Window().Item(kDeleteFlightPlan)->IsEnabled());
}

TEST_F(PelmoraWindowTest, MousePressesFillTheRecordAndTheMouseText) {
  ASSERT_TRUE(StartUp());
  Window().SendMouse({platform::MouseAction::RightDown, 500, 300, 0});
  EXPECT_EQ(dialog->Mouse().state, 2);
  EXPECT_EQ(Window().Item(kMouseText)->Text(), "Mouse at (MCDU panel) 113 x and 134 y and abs x500 y300");
  Window().SendMouse({platform::MouseAction::RightUp, 2000, 300, 0});  // let go outside the window
  EXPECT_EQ(dialog->Mouse().state, 2);
  Window().SendMouse({platform::MouseAction::LeftDown, 400, 200, 0});
  EXPECT_EQ(dialog->Mouse().state, 1);
  EXPECT_EQ(Window().Item(kMouseText)->Text(), "Mouse at (MCDU panel) 13 x and 34 y and abs x400 y200");
  Window().SendMouse({platform::MouseAction::Wheel, 10, 10, 120});
  EXPECT_EQ(dialog->Mouse().state, 4);
  EXPECT_EQ(dialog->Mouse().x, 400);  // the wheel keeps the press position
  Tick(3);
  EXPECT_EQ(dialog->Mouse().state, 4);  // a level until the next button
  Window().SendMouse({platform::MouseAction::LeftUp, 10, 10, 0});
  EXPECT_EQ(dialog->Mouse().state, 0);
}

TEST_F(PelmoraWindowTest, EachWheelNotchOverTheRangeKnobTurnsItOneDetent) {
  ASSERT_TRUE(StartUp());
  const KnobClass& knob = dialog->NavPanel()->RangeKnob();
  platform::Rect size;
  knob.GetSize(&size);
  const platform::Point centre{knob.GetControlPosition().x + size.right / 2,
                               knob.GetControlPosition().y + size.bottom / 2};
  const int start = knob.GetPosition();  // 7: 10 NM
  Window().SendMouse({platform::MouseAction::Wheel, centre.x, centre.y, 120});
  Tick();
  Window().SendMouse({platform::MouseAction::Wheel, centre.x, centre.y, 120});
  Tick(3);
  EXPECT_EQ(knob.GetPosition(), (start + 2) % kKnobPositions) << "two notches away, two detents clockwise";
  Window().SendMouse({platform::MouseAction::Wheel, centre.x, centre.y, -120});
  Tick();
  EXPECT_EQ(knob.GetPosition(), (start + 1) % kKnobPositions);
}

TEST_F(PelmoraWindowTest, ThePaintCopiesThePictureAndNothingWhileTheRunFlagIsClear) {
  ASSERT_TRUE(StartUp());
  platform::Image& picture = *dialog->Picture();
  const platform::Bitmap shown = Window().Render();
  for (auto [x, y] : {std::pair{5, 5}, std::pair{450, 400}, std::pair{600, 600}, std::pair{699, 659}}) {
    EXPECT_EQ(shown.PixelAt(x, y), picture.PixelAt(x, y)) << x << "," << y;
  }
  EXPECT_EQ(picture.PixelAt(540, 290), 0u);  // the MCDU screen black before the aircraft has a place
  PlaceAtEgll();
  dialog->SetRunFlag(false);
  const int paints = Window().PaintCount();
  Window().Render();
  EXPECT_EQ(Window().PaintCount(), paints + 1);
  int lit = 0;
  for (int y = 199; y < 381; ++y) {
    for (int x = 434; x < 650; ++x) lit += picture.PixelAt(x, y) != 0 ? 1 : 0;
  }
  EXPECT_EQ(lit, 0);  // not drawn while the simulation stands still
  dialog->SetRunFlag(true);
  Window().Render();
  for (int y = 199; y < 381; ++y) {
    for (int x = 434; x < 650; ++x) lit += picture.PixelAt(x, y) != 0 ? 1 : 0;
  }
  EXPECT_GT(lit, 200);
}

// The ink of the MCDU screen's rows drawn one at a time from the screen image
// of the record. A label row reads with the data row under it: between the
// data row above and the label there are at least as many blank pixel rows
// as between the label and its own data, and at least one. A data row
// written in the small font alone stands lower by the difference of the two
// cells (small characters stand on the large ones' base line): its gap is
// counted to where its large characters would begin. Triples where a row is
// empty are not compared.
class RowInk {
 public:
  RowInk(platform::Dialog& window, CPelmoraDlg& executive)
      : window_(window), executive_(executive), screen_(executive.Record()->McduScreen[0]) {}

  testing::AssertionResult LabelsReadWithTheirRows() {
    int compared = 0;
    for (int r = 0; r + 1 < 6; ++r) {
      const auto [aboveTop, aboveBottom] = InkOf(true, r);
      const auto [labelTop, labelBottom] = InkOf(false, r + 1);
      const auto [ownTop, ownBottom] = InkOf(true, r + 1);
      if (aboveTop < 0 || labelTop < 0 || ownTop < 0) continue;
      ++compared;
      const int gapAbove = labelTop - aboveBottom - 1;
      const int lowered = SmallOnly(r + 1) ? executive_.McduPanel().GetLargeHeight() -
                                                 executive_.McduPanel().GetSmallHeight()
                                           : 0;
      const int gapBelow = ownTop - lowered - labelBottom - 1;
      if (gapAbove < 1 || gapAbove < gapBelow) {
        return testing::AssertionFailure() << "the label of row " << r + 1 << " (y " << labelTop << ".."
                                           << labelBottom << ") is " << gapAbove << " px under data row " << r
                                           << " and " << gapBelow << " px over its own";
      }
    }
    if (compared < 2) return testing::AssertionFailure() << "only " << compared << " row triples hold ink";
    return testing::AssertionSuccess() << compared << " labels read with their rows";
  }

 private:
  bool SmallOnly(int row) const {
    for (const McduCell& cell : screen_.DataRows[row]) {
      if (cell.Character != 0 && cell.Character != ' ' && (cell.Attribute & generic_sim::kMcduLargeBit) != 0) {
        return false;
      }
    }
    return true;
  }

  // The inked pixel rows (top, bottom) of one row alone; -1 when none.
  std::pair<int, int> InkOf(bool data, int row) {
    const McduScreenData saved = screen_;
    std::memset(screen_.Title, 0, sizeof screen_.Title);
    for (int r = 0; r < 6; ++r) {
      if (!(data && r == row)) std::memset(screen_.DataRows[r], 0, sizeof screen_.DataRows[r]);
      if (!(!data && r == row)) std::memset(screen_.LabelRows[r], 0, sizeof screen_.LabelRows[r]);
    }
    std::memset(screen_.Message, 0, sizeof screen_.Message);
    window_.Render();
    screen_ = saved;
    const platform::Image& picture = *executive_.Picture();
    int top = -1;
    int bottom = -1;
    for (int y = 199; y < 362; ++y) {  // above the scratchpad line
      for (int x = 434; x < 650; ++x) {
        if (picture.PixelAt(x, y) != 0) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
      }
    }
    return {top, bottom};
  }

  platform::Dialog& window_;
  CPelmoraDlg& executive_;
  McduScreenData& screen_;
};

TEST_F(PelmoraWindowTest, TheStatusPageLabelsReadWithTheirRowsAtTheFittedFontSizesOnly) {
  ASSERT_TRUE(StartUp());
  PlaceAtEgll();  // the MCDU shows its status page
  RowInk ink(Window(), *dialog);
  EXPECT_FALSE(ink.LabelsReadWithTheirRows());  // the ini's 193 and 140 (26 and 19 px)
  const CPelmoraDlg::McduFontChoice chosen = dialog->FitMcduFontsToGrid();
  EXPECT_LT(chosen.largeTenths, R().FmcLargeFont);
  EXPECT_LT(chosen.smallTenths, R().FmcSmallFont);
  EXPECT_TRUE(ink.LabelsReadWithTheirRows());
  std::string title;
  for (const McduCell& cell : R().McduScreen[0].Title) title += cell.Character != 0 ? cell.Character : ' ';
  EXPECT_NE(title.find("A330"), std::string::npos) << title;
  std::printf("MCDU fonts fitted: large %d, small %d tenths of a point\n", chosen.largeTenths, chosen.smallTenths);
}

// The scratchpad line drawn from a message taken over by the screen; the
// pixels of the picture around and under the screen.
class ScratchpadInk {
 public:
  ScratchpadInk(platform::Dialog& window, CPelmoraDlg& executive)
      : window_(window), executive_(executive), screen_(executive.Record()->McduScreen[0]) {}

  // At least half as bright as the amber text: the faint edge a glyph's
  // anti-aliasing puts beyond its advance does not count.
  static bool Inked(platform::ColourRef pixel) { return platform::RedOf(pixel) >= 0x7D; }

  // The inked pixels of the scratchpad band after the message is shown (amber).
  std::vector<bool> Show(std::string_view message) {
    generic_sim::CopyToField(screen_.Message, message);
    screen_.MessageColour = 1;
    window_.Render();
    std::vector<bool> lit;
    for (int y = kBand.top; y < kBand.bottom; ++y) {
      for (int x = kBand.left; x < kBand.right; ++x) lit.push_back(Inked(Picture().PixelAt(x, y)));
    }
    return lit;
  }
  // The picture's pixels of the bezel under the screen, across its width.
  std::vector<platform::ColourRef> UnderTheScreen() const {
    std::vector<platform::ColourRef> pixels;
    for (int y = kScreenBottom; y < kScreenBottom + 8; ++y) {
      for (int x = kBand.left; x < kBand.right; ++x) pixels.push_back(Picture().PixelAt(x, y));
    }
    return pixels;
  }

  static constexpr int kScreenBottom = 381;
  static constexpr platform::Rect kBand{434, 362, 652, kScreenBottom};

 private:
  const platform::Image& Picture() const { return *executive_.Picture(); }

  platform::Dialog& window_;
  CPelmoraDlg& executive_;
  McduScreenData& screen_;
};

TEST_F(PelmoraWindowTest, TheScratchpadLineStaysOnTheScreenAndNoLetterErasesItsNeighbour) {
  ASSERT_TRUE(StartUp());
  PlaceAtEgll();
  dialog->FitMcduFontsToGrid();
  ScratchpadInk scratchpad(Window(), *dialog);
  scratchpad.Show("@");  // the order to clear the line
  const std::vector<platform::ColourRef> bezel = scratchpad.UnderTheScreen();
  // Wide letters next to narrow ones, as the pages write them.
  constexpr std::string_view kText = "PW4164 ALIGN IRS MW";
  const std::vector<bool> line = scratchpad.Show(kText);
  EXPECT_GT(std::count(line.begin(), line.end(), true), 100);
  const std::vector<platform::ColourRef> under = scratchpad.UnderTheScreen();
  int changed = 0;
  for (std::size_t p = 0; p < under.size(); ++p) changed += under[p] != bezel[p] ? 1 : 0;
  EXPECT_EQ(changed, 0) << "bezel pixels under the screen changed by the line's text";
  // Each letter alone in its column: all of its ink is still lit in the line.
  for (std::size_t i = 0; i < kText.size(); ++i) {
    if (kText[i] == ' ') continue;
    const std::string alone = std::string(i, ' ') + kText[i];
    const std::vector<bool> letter = scratchpad.Show(alone);
    int lost = 0;
    for (std::size_t p = 0; p < letter.size(); ++p) lost += letter[p] && !line[p] ? 1 : 0;
    EXPECT_EQ(lost, 0) << "'" << kText[i] << "' in column " << i << " loses " << lost << " pixels";
  }
}

TEST(McduFontFit, KeepsSizesThatFitAndTakesTheLargestThatDo) {
  platform::EnsureApplication();
  // The main dialog's grid: rows 21 px apart, columns of 9, 11 px from the
  // scratchpad line to the screen's bottom edge.
  const mcdu_fonts::Grid grid{21, 9, 11};
  const mcdu_fonts::Sizes small{60, 50};
  EXPECT_TRUE(mcdu_fonts::Fits(small, grid));
  EXPECT_EQ(mcdu_fonts::FitToGrid(small, grid).largeTenths, 60);
  const mcdu_fonts::Sizes fitted = mcdu_fonts::FitToGrid({193, 140}, grid);
  EXPECT_TRUE(mcdu_fonts::Fits(fitted, grid));
  // The largest that fit: no small font fits with the next larger pixel
  // size of the large one, and the next small size does not fit with it.
  int larger = fitted.largeTenths + 1;
  while (platform::Font::FromPointSize(larger, "Arial").PixelHeight() ==
         platform::Font::FromPointSize(fitted.largeTenths, "Arial").PixelHeight()) {
    ++larger;
  }
  for (int smallTenths = 10; smallTenths <= 140; ++smallTenths) {
    EXPECT_FALSE(mcdu_fonts::Fits({larger, smallTenths}, grid)) << larger << " with " << smallTenths;
  }
  EXPECT_FALSE(mcdu_fonts::Fits({fitted.largeTenths, fitted.smallTenths + 8}, grid));
  EXPECT_FALSE(mcdu_fonts::Fits({193, 140}, grid));
  EXPECT_FALSE(mcdu_fonts::Fits({0, 50}, grid));
  // Each bound on its own refuses sizes the others allow.
  EXPECT_FALSE(mcdu_fonts::Fits(small, {14, 9, 11}));  // the data ink reaches the next label's cell
  EXPECT_FALSE(mcdu_fonts::Fits(small, {21, 9, 6}));   // the scratchpad passes the screen's edge
  EXPECT_FALSE(mcdu_fonts::Fits(small, {21, 5, 11}));  // a capital passes its column
  // Arial's W, wider than the column at the fitted size, does not bound it.
  EXPECT_GT(platform::Font::FromPointSize(fitted.largeTenths, "Arial").Advance('W'), grid.columnWidth);
}

// Sizes past the bounds are held within them, and a grid nothing fits gets
// the smallest sizes instead of a search without end.
TEST(McduFontFit, SizesOutOfBoundsAreHeldWithinThem) {
  platform::EnsureApplication();
  const mcdu_fonts::Grid grid{21, 9, 11};
  const mcdu_fonts::Sizes huge = mcdu_fonts::FitToGrid({999999999, 999999999}, grid);
  EXPECT_TRUE(mcdu_fonts::Fits(huge, grid));
  const mcdu_fonts::Sizes largest = mcdu_fonts::FitToGrid({mcdu_fonts::kLargestTenths, mcdu_fonts::kLargestTenths}, grid);
  EXPECT_EQ(huge.largeTenths, largest.largeTenths);
  EXPECT_EQ(huge.smallTenths, largest.smallTenths);
  const mcdu_fonts::Sizes none = mcdu_fonts::FitToGrid({193, 140}, {2, 1, 1});
  EXPECT_EQ(none.largeTenths, mcdu_fonts::kSmallestTenths);
  EXPECT_EQ(none.smallTenths, mcdu_fonts::kSmallestTenths);
}

// The slashed zero against the eight in the large font the main dialog fits:
// the pixels lit to two thirds or more differ in at least two fifths of the
// places either lights. (At 10 px the slash crosses the zero as a bar at half
// height and only a quarter differ: the zero reads as an eight.) The large
// font's cell is at least 12 px tall.
TEST_F(PelmoraWindowTest, TheFittedLargeFontIsTwelvePixelsTallAndItsZeroIsNoEight) {
  ASSERT_TRUE(StartUp());
  const CPelmoraDlg::McduFontChoice chosen = dialog->FitMcduFontsToGrid();
  EXPECT_GE(dialog->McduPanel().GetLargeHeight(), 12);
  platform::Image image(40, 24);
  image.Fill(kColourBlack);
  CBaseDisplay display;
  display.SetScale(1.0);
  display.SetDC(&image.Context());
  display.CreateFonts(210, 160, 200, 266, chosen.largeTenths, chosen.smallTenths);
  constexpr int kEight = 20;  // the eight's column, 18 px right of the zero's
  const platform::Rect zeroBox{2, 2, 11, 20};
  const platform::Rect eightBox{kEight, 2, kEight + 9, 20};
  display.DrawScreenCharacter(2, 2, '0', kColourWhite, true, 6, &zeroBox);
  display.DrawScreenCharacter(kEight, 2, '8', kColourWhite, true, 6, &eightBox);
  const auto lit = [&image](int x, int y) { return platform::GreenOf(image.PixelAt(x, y)) > 170; };
  int differ = 0;
  int either = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < kEight - 2; ++x) {
      differ += lit(x, y) != lit(x + kEight - 2, y) ? 1 : 0;
      either += lit(x, y) || lit(x + kEight - 2, y) ? 1 : 0;
    }
  }
  ASSERT_GT(either, 10);
  EXPECT_GE(differ * 5, either * 2) << differ << " of " << either << " lit pixels differ\n"
                                    << ScreenPixels(image).Picture({0, 0, 40, 24}, kColourWhite);
}

TEST(McduFontFit, TheWidestTextCharacterIsTheCapitalW) {
  platform::EnsureApplication();
  const platform::Font font = platform::Font::FromPointSize(100, "Arial");
  EXPECT_EQ(mcdu_fonts::WidestTextAdvance(100), font.Advance('W'));
  EXPECT_GT(font.Advance('@'), font.Advance('W'));  // drawn as a box, not as text
}

}  // namespace

namespace {

// Escape never ends the simulator; the close box ends it at once while
// nothing is set up, and after a question once the aircraft is placed.
class PelmoraWindowCloseTest : public PelmoraWindowTest {
 protected:
  PelmoraWindowCloseTest() {
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      questions.push_back(request.text);
      return answer;
    });
  }
  std::vector<std::string> questions;
  int answer = platform::kMessageBoxNo;
};

TEST_F(PelmoraWindowCloseTest, EscapeIsIgnoredAndTheCloseBoxAsksOnceAFlightIsSetUp) {
  ASSERT_TRUE(StartUp());
  Window().Show();
  Window().PressEscape();
  EXPECT_FALSE(Window().HasEnded());
  PlaceAtEgll();
  Window().PressEscape();
  EXPECT_FALSE(Window().HasEnded());
  EXPECT_TRUE(questions.empty());

  Window().RequestClose();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "A flight is set up. End Pelmora and lose it?");
  EXPECT_FALSE(Window().HasEnded()) << "answered No";
  EXPECT_TRUE(dialog->IsRunning());
  answer = platform::kMessageBoxYes;
  Window().RequestClose();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_TRUE(Window().HasEnded());
  EXPECT_FALSE(dialog->IsRunning());
}

TEST_F(PelmoraWindowCloseTest, WithNothingSetUpTheCloseBoxEndsWithoutAQuestion) {
  ASSERT_TRUE(StartUp());
  Window().Show();
  Window().RequestClose();
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(Window().HasEnded());
}

}  // namespace
