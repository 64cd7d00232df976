// The MCDU screen: grid, fonts, colours and symbols of the title, data and
// label rows, the scratchpad line, the message take-over and its pulse, the
// start-up text; checked on the recording device context and, for one
// fixture screen, in the pixels of an offscreen image.
#include "tests/mcdu/CMcduPanelFixture.h"

#include "lib/ViewInitialise.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"
#include "tests/support/McduScreenDump.h"
#include "ui/BaseDisplay.h"
#include "ui/CockpitColours.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace mcdu_panel_test {
namespace {

using platform::ColourRef;

// The main dialog's layout: row centres, screen rectangle and scale.
constexpr McduFixedRowRecord kDialogRows = {40, 77, 98, 120, 142, 164, 187, 0, 203, 0};
constexpr int kLeft = 434;
constexpr int kTop = 199;
// The panel paints two pixels further, up to 652; the fill and pixel checks below count on that.
constexpr int kRight = 650;
constexpr int kBottom = 381;
// Whole part of (650 - 434 - 2) / 24 + 0.5.
constexpr int kColumnWidth = 9;

// Puts the panel on a drawing context that records its calls as text. The helpers read those calls
// back as characters with font and colour, or as pen strokes, so a test can fill the screen image,
// clear the recording, draw, and check the result.
class ScreenTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetClock(&clock_);
    Attach(&dc_);
  }
  void TearDown() override {
    // The static pointers are reset before the base class tears down, so neither the record nor
    // this fixture's clock is reachable after the test object has gone.
    ViewInitialise::SetRecord(nullptr);
    platform::SetClock(nullptr);
    PanelTest::TearDown();
  }
  // The main dialog's set-up order, with the drawing object on the context.
  void Attach(platform::DeviceContext* dc) {
    display_.SetDC(dc);
    display_.SetScale(0.45);
    panel_.SetFixedRowPositions(kDialogRows);
    // A failed assertion leaves only this helper, not the SetUp that called it. Attach is
    // therefore the last step there, with nothing after it relying on a usable panel.
    ASSERT_TRUE(InitialisePanel()) << panel_.GetMessage();
    panel_.SetDisplayScale({0.45, kLeft, kTop, kRight, kBottom, &display_, record_.get()});
    // Without power the screen is only filled black, so the drawing tests need this set.
    Screen().ScreenPowered = 1;
  }

  struct Drawn {
    int x;
    int y;
    std::string text;
    ColourRef colour;
    bool large;
  };
  // The texts drawn since the given call count, with the colour and font in force.
  std::vector<Drawn> Texts(size_t since = 0) const {
    // Font 193 is the large one. It is formatted as the recorder would log it, so a plain string
    // comparison tells whether the large font was selected.
    const std::string largeFont = "SelectFont(" + platform::RecordingDeviceContext::FormatFont(display_.GetFont(193)) + ")";
    std::vector<Drawn> out;
    // Font and colour are known only from calls at or after the starting index. A text drawn with
    // a selection made earlier would be reported as small and black.
    bool large = false;
    unsigned colour = 0;
    const auto& calls = dc_.Calls();
    for (size_t i = since; i < calls.size(); ++i) {
      const std::string& line = calls[i];
      if (line.rfind("SelectFont(", 0) == 0) large = line == largeFont;
      // When the line is some other call, nothing is converted and the previous colour stays in
      // force.
      std::sscanf(line.c_str(), "SetTextColour(0x%X)", &colour);
      int x = 0, y = 0;
      char text[8] = {};
      // Needs all three conversions, so an empty text is skipped. At most seven characters are
      // read, which leaves room for the terminator in the eight-byte buffer.
      if (std::sscanf(line.c_str(), "TextOut(%d,%d,\"%7[^\"]\")", &x, &y, text) == 3) {
        out.push_back({x, y, text, colour, large});
      }
    }
    // The panel draws each line from its right end: the texts are put back
    // in reading order, a line being a run of texts each left of the one
    // before and within a cell's height of it.
    for (size_t begin = 0; begin < out.size();) {
      size_t end = begin + 1;
      // Texts at x 452, 443 and 434 form one run and are turned round to 434, 443, 452. A step to
      // the right, or a vertical gap of at least the large height, starts a new run. The small
      // offset between large and small characters on one row does not.
      while (end < out.size() && out[end].x < out[end - 1].x && std::abs(out[end].y - out[end - 1].y) < panel_.GetLargeHeight()) {
        ++end;
      }
      std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.begin() + static_cast<std::ptrdiff_t>(end));
      begin = end;
    }
    return out;
  }
  // Matches the top edge exactly. Small characters on a data row are drawn lower than large ones,
  // so they are not found under the row's large y.
  std::vector<Drawn> TextsAt(int y, size_t since = 0) const {
    std::vector<Drawn> out;
    for (const Drawn& d : Texts(since)) {
      if (d.y == y) out.push_back(d);
    }
    return out;
  }
  // Colours of the pens that lines and outlines were drawn with.
  std::set<unsigned> StrokeColours(size_t since = 0, const char* kind = "LineTo(") const {
    // A set drops repeats, so comparing it with a single colour proves that no stroke was drawn in
    // another one.
    std::set<unsigned> out;
    unsigned pen = 0;
    const auto& calls = dc_.Calls();
    for (size_t i = since; i < calls.size(); ++i) {
      unsigned width = 0, colour = 0;
      // Remembers the last solid pen; the width is parsed only to reach the colour. Until a pen is
      // selected after the starting index, strokes count as colour 0.
      if (std::sscanf(calls[i].c_str(), "SelectPen(solid,%u,0x%X)", &width, &colour) == 2) pen = colour;
      if (calls[i].rfind(kind, 0) == 0) out.insert(pen);
    }
    return out;
  }
  // Gives one attribute to consecutive cells and leaves the others as they were. The column plus
  // the text length must stay within the row, since nothing here limits it.
  void Put(McduCell* row, int column, const char* text, uint8_t attribute) {
    for (size_t i = 0; text[i]; ++i) row[column + static_cast<int>(i)] = {text[i], attribute};
  }
  // Measured from the display's own font, so the expected positions follow the font in use instead
  // of a fixed pixel height.
  int Large() { return display_.GetTextHeight(193, "A"); }
  int Small() { return display_.GetTextHeight(140, "A"); }
  // Data-row cell y: the row centre (from the dialog's record, relative to
  // the panel origin) less half the large height.
  int CellY(int row) { return kDialogRows[static_cast<size_t>(row) + 1] + kOriginY - Large() / 2; }

  platform::ManualClock clock_;
  platform::RecordingDeviceContext dc_;
  CBaseDisplay display_;
};

TEST_F(ScreenTest, GridFollowsTheScreenRectangleAndTheFixedRows) {
  EXPECT_EQ(panel_.GetColumnWidth(), kColumnWidth);
  EXPECT_EQ(panel_.GetLargeHeight(), Large());
  EXPECT_EQ(panel_.GetSmallHeight(), Small());
  EXPECT_EQ(panel_.GetBoxSize(), Large() * 60 / 100);
  // Title 0.185 x 182 = 33; line pairs (182 - 33.67 - 20.93) / 6 + 2 = 23.
  EXPECT_EQ(panel_.GetScratchpadY(), 6 * 23 + kTop + 33);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(panel_.GetCellPosition(r, 0).y, CellY(r)) << r;
    EXPECT_EQ(panel_.GetCellPosition(r, 7).x, kLeft + 7 * kColumnWidth) << r;
  }
}

TEST_F(ScreenTest, SmallAndLargeDataCharactersShareTheBaseLine) {
  // The attribute holds the colour in steps of 4 and the large font in the bit worth 2: 6 is green
  // and large, and 4 on the next line is green and small.
  Put(Screen().DataRows[2], 3, "A", 6);
  Put(Screen().DataRows[2], 4, "B", 4);
  Put(Screen().DataRows[2], 5, "C", 0);  // an empty cell is not drawn
  dc_.Clear();
  panel_.DrawScreen();
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  const Drawn& a = texts[0];
  const Drawn& b = texts[1];
  EXPECT_EQ(a.text, "A");
  EXPECT_TRUE(a.large);
  EXPECT_EQ(a.x, kLeft + 3 * kColumnWidth);
  EXPECT_EQ(a.y, CellY(2));
  EXPECT_EQ(b.text, "B");
  EXPECT_FALSE(b.large);
  EXPECT_GT(b.y, a.y);
  // The bottoms of the two cells must coincide. With heights of 20 and 14, for example, the small
  // character would start 6 pixels lower.
  EXPECT_EQ(b.y + Small(), a.y + Large());
  EXPECT_EQ(a.colour, kColourGreen);
  EXPECT_EQ(b.colour, kColourGreen);
}

TEST_F(ScreenTest, LabelsAreSmallAboveTheirRowAndTitlesLarge) {
  Put(Screen().LabelRows[1], 0, "X", 22);  // cyan with the large bit
  Put(Screen().Title, 5, "T", 16);         // white without the large bit
  dc_.Clear();
  panel_.DrawScreen();
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // The title comes first because it is drawn first. The font depends on the kind of row, not on
  // the attribute: the title is large without the bit and the label small in spite of it.
  EXPECT_EQ(texts[0].text, "T");
  EXPECT_TRUE(texts[0].large);
  EXPECT_EQ(texts[0].x, kLeft + 5 * kColumnWidth);
  EXPECT_EQ(texts[0].y, kTop);
  EXPECT_EQ(texts[0].colour, kColourWhite);
  EXPECT_EQ(texts[1].text, "X");
  EXPECT_FALSE(texts[1].large);
  // A label has no centre of its own in the record; it sits directly on top of the large cell of
  // its data row.
  EXPECT_EQ(texts[1].y, CellY(1) - Small());
  EXPECT_EQ(texts[1].colour, kColourLightBlue);
}

TEST_F(ScreenTest, CellColoursByAttribute) {
  struct Row {
    uint8_t attribute;
    ColourRef colour;
  };
  const Row rows[] = {{4, kColourGreen},  {8, kColourYellow},   {12, kColourRed},     {16, kColourWhite},
                      {20, kColourLightBlue}, {24, kColourAmber}, {28, kColourMagenta}, {1, kColourMagenta}};
  // One character per cell, side by side, so the reading order restored by Texts matches the order
  // of the table. The last attribute, 1, has none of the colour steps set and is expected in
  // magenta.
  for (int i = 0; i < 8; ++i) Put(Screen().DataRows[0], i, "K", rows[i].attribute);
  dc_.Clear();
  panel_.DrawScreen();
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)].colour, rows[i].colour) << i;
}

TEST_F(ScreenTest, BracketsStayCyanUnderAmberAndBoxesTakeTheCellColour) {
  Put(Screen().DataRows[0], 0, "[", 26);
  dc_.Clear();
  panel_.DrawScreen();
  // Attribute 26 is amber (24) with the large bit, yet the bracket's strokes must all be light
  // blue.
  EXPECT_EQ(StrokeColours(), std::set<unsigned>{kColourLightBlue});

  // Replaces the bracket in the same cell, so the outline alone remains. It is drawn with a
  // rectangle call and takes the cell's amber, and no text call may appear for it.
  Put(Screen().DataRows[0], 0, "@", 26);
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_EQ(StrokeColours(0, "Rectangle("), std::set<unsigned>{kColourAmber});
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ScreenTest, UnpoweredScreenIsOnlyFilledBlack) {
  Put(Screen().Title, 0, "INIT", 17);
  Put(Screen().DataRows[0], 0, "@@@@", 26);
  Screen().SlewArrows = 1;
  generic_sim::CopyToField(Screen().Message, "NOT ALLOWED");
  // Title, boxes, arrows and a message are all in place before the power goes, so whichever of
  // them ignored the switch would add a call to the list below.
  Screen().ScreenPowered = 0;
  dc_.Clear();
  panel_.DrawScreen();
  std::vector<std::string> drawn;
  for (const std::string& call : dc_.Calls()) {
    // Selecting pens or fonts paints nothing, so those calls are left out and only real output is
    // compared.
    if (call.rfind("Select", 0) != 0) drawn.push_back(call);
  }
  EXPECT_EQ(drawn, std::vector<std::string>{"FillRect(434,199,652,381,0x000000)"});
  EXPECT_EQ(std::string(generic_sim::RecordText(Screen().Message)), "NOT ALLOWED");  // not taken
}

TEST_F(ScreenTest, NothingIsDrawnBeforeTheDisplayIsSetUp) {
  // A separate panel with its bitmaps loaded but without SetDisplayScale. The fixture's context is
  // ready, so the empty recording shows that the panel itself holds back.
  CMcduPanel panel;
  panel.SetAircraftFit(9);
  ASSERT_TRUE(panel.Initialise(kBitmapFolder.c_str(), kOriginY, kOriginX, 0, 1.0));
  dc_.Clear();
  panel.DrawScreen();
  EXPECT_TRUE(dc_.Calls().empty());
}

TEST_F(ScreenTest, SetDisplayScalePostsTheWholePercentage) {
  EXPECT_TRUE(panel_.IsDisplaySetUp());
  EXPECT_STREQ(record_->StartUpMessages.Text, "MCDU Display intialised to 45% scale");
  EXPECT_STREQ(record_->StartUpMessages.Title, "");
  // Attach has set the scale once, so exactly one message has been posted; 0.45 appears as 45%.
  EXPECT_EQ(record_->StartUpMessages.MessageCount, 1);
}

TEST_F(ScreenTest, TakenMessageIsDrawnInItsColour) {
  generic_sim::CopyToField(Screen().Message, "NOT ALLOWED");
  Screen().MessageColour = 1;
  dc_.Clear();
  panel_.DrawScreen();
  // Drawing is what takes the message: the field is emptied for the next one, and MessageTaken
  // tells the sender so.
  EXPECT_EQ(std::string(generic_sim::RecordText(Screen().Message)), "");
  EXPECT_EQ(Keys().MessageTaken, 1);
  EXPECT_TRUE(panel_.IsMessageShown());
  const auto line = TextsAt(panel_.GetScratchpadY());
  // NOT ALLOWED has 11 characters, counting the space, which is drawn as a text of its own.
  ASSERT_EQ(line.size(), 11u);
  EXPECT_EQ(line[0].text, "N");
  EXPECT_EQ(line[0].x, kLeft);
  EXPECT_TRUE(line[0].large);
  for (const Drawn& d : line) EXPECT_EQ(d.colour, kColourAmber);

  Screen().MessageColour = 3;
  // No key is needed in between: a new message replaces one that is still shown, together with its
  // colour.
  generic_sim::CopyToField(Screen().Message, "RTE");
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_EQ(TextsAt(panel_.GetScratchpadY()).at(0).colour, kColourCyan);  // the message light blue
}

TEST_F(ScreenTest, ClrMessageIsWhiteTypedTextAndGoesWithTheNextKey) {
  Release();
  generic_sim::CopyToField(Screen().Message, "CLR");
  // Asks for amber on purpose. The CLR text must come out white all the same, because it is kept
  // as typed text and not as a message.
  Screen().MessageColour = 1;
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_FALSE(panel_.IsMessageShown());
  const auto line = TextsAt(panel_.GetScratchpadY());
  ASSERT_EQ(line.size(), 3u);
  for (const Drawn& d : line) EXPECT_EQ(d.colour, kColourWhite);
  Hold(kKey1L);
  // As typed text it is handed over by the line-select key, while a shown message would have given
  // an empty entry.
  EXPECT_EQ(KeyScratchpad(), "CLR");
  EXPECT_EQ(PanelText(), "");
  Release();
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_TRUE(TextsAt(panel_.GetScratchpadY()).empty());
}

// The clear order empties a shown message; typed text stays, and the order
// is used up rather than left waiting behind it.
TEST_F(ScreenTest, ClearOrderEmptiesAShownMessageAndLeavesTypedText) {
  Release();
  generic_sim::CopyToField(Screen().Message, "CHECK GW");
  panel_.DrawScreen();
  ASSERT_TRUE(panel_.IsMessageShown());
  generic_sim::CopyToField(Screen().Message, "@");
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_EQ(PanelText(), "");
  EXPECT_EQ(KeyScratchpad(), "");
  // The clear order leaves the scratchpad shown but empty, unlike a held CLR, after which it is no
  // longer shown.
  EXPECT_TRUE(panel_.IsScratchpadShown());
  EXPECT_FALSE(panel_.IsMessageShown());
  EXPECT_EQ(Keys().MessageTaken, 1);
  EXPECT_TRUE(TextsAt(panel_.GetScratchpadY()).empty());

  Type("AB");
  generic_sim::CopyToField(Screen().Message, "@");
  panel_.DrawScreen();
  EXPECT_EQ(PanelText(), "AB");
  EXPECT_EQ(KeyScratchpad(), "AB");
  // The order is removed although it changed nothing. Left in the field, it would wipe the line at
  // a later draw, or stand in the way of the next message.
  EXPECT_EQ(std::string(generic_sim::RecordText(Screen().Message)), "");
  // A message behind typed text waits in the screen image.
  generic_sim::CopyToField(Screen().Message, "NOT ALLOWED");
  panel_.DrawScreen();
  EXPECT_EQ(PanelText(), "AB");
  EXPECT_EQ(std::string(generic_sim::RecordText(Screen().Message)), "NOT ALLOWED");
}

TEST_F(ScreenTest, MessageTakenPulseEndsOnTheFifthInputFrame) {
  generic_sim::CopyToField(Screen().Message, "CHECK");
  panel_.DrawScreen();
  ASSERT_EQ(Keys().MessageTaken, 1);
  // The count runs on input frames, not on draws: four releases leave the flag up and the fifth
  // drops it.
  for (int frame = 1; frame <= 4; ++frame) {
    Release();
    EXPECT_EQ(Keys().MessageTaken, 1) << frame;
  }
  Release();
  EXPECT_EQ(Keys().MessageTaken, 0);

  // A second take-over during the pulse starts the count again.
  generic_sim::CopyToField(Screen().Message, "ONE");
  panel_.DrawScreen();
  // Three frames of the first pulse are used up here. Without a restart the flag would fall on the
  // second frame after TWO; it has to last four more and fall on the fifth.
  Release(3);
  generic_sim::CopyToField(Screen().Message, "TWO");
  panel_.DrawScreen();
  Release(4);
  EXPECT_EQ(Keys().MessageTaken, 1);
  Release();
  EXPECT_EQ(Keys().MessageTaken, 0);
  EXPECT_EQ(PanelText(), "TWO");
}

TEST_F(ScreenTest, FullMessageFieldIsReadBoundedAndShowsTwentyThree) {
  std::memcpy(Screen().Message, "ABCDEFGHIJKLMNOPQRSTUVWXY", 25);  // no terminator in the field
  Screen().MessageColour = 0;
  dc_.Clear();
  panel_.DrawScreen();
  // The same text is cut at three lengths: the panel's line keeps all 25, the key record 24 (up to
  // X), and the screen draws 23 (up to W). The slew arrows take the last column.
  EXPECT_EQ(PanelText(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(KeyScratchpad(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  const auto line = TextsAt(panel_.GetScratchpadY());
  ASSERT_EQ(line.size(), 23u);
  EXPECT_EQ(line.back().text, "W");
}

TEST_F(ScreenTest, UnprintableCharacterStopsTheLineAndSwitchesTheLightsOff) {
  Screen().LeftLights = 3;
  Release();
  ASSERT_TRUE(panel_.IsLightOn(mcdu_panel::LIGHT_TOP_LEFT));
  // The literal is split because a hexadecimal escape takes every hex digit that follows; in one
  // piece, the C and D would become part of the escape.
  generic_sim::CopyToField(Screen().Message, "AB\x7f" "CD");
  Screen().MessageColour = 2;
  dc_.Clear();
  panel_.DrawScreen();
  const auto line = TextsAt(panel_.GetScratchpadY());
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[1].text, "B");
  EXPECT_EQ(line[1].colour, kColourRed);
  EXPECT_FALSE(panel_.IsMessageShown());
  // The left request is still 3, so the lights go out because of the bad character and not because
  // the request fell.
  for (int i = 0; i < mcdu_panel::kLights; ++i) EXPECT_FALSE(panel_.IsLightOn(i)) << i;

  // A message colour the screen does not know stops the line too.
  generic_sim::CopyToField(Screen().Message, "OK");
  Screen().MessageColour = 7;
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_TRUE(TextsAt(panel_.GetScratchpadY()).empty());
  EXPECT_FALSE(panel_.IsMessageShown());
}

TEST_F(ScreenTest, SlewArrowsAtTheEndOfTheScratchpadLine) {
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_TRUE(StrokeColours().empty());
  Screen().SlewArrows = 1;
  dc_.Clear();
  panel_.DrawScreen();
  EXPECT_EQ(StrokeColours(), std::set<unsigned>{kColourWhite});
  for (const std::string& call : dc_.CallsStartingWith("LineTo(")) {
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(call.c_str(), "LineTo(%d,%d)", &x, &y), 2);
    // The arrows must stay in the last column, which starts at 434 + 23 x 9 = 641, clear of the 23
    // characters of text.
    EXPECT_GE(x, kLeft + 23 * kColumnWidth) << call;
    EXPECT_GE(y, panel_.GetScratchpadY() - 2) << call;
  }
}

TEST_F(ScreenTest, DrawPaintsKeysAndLightsThenTheScreen) {
  dc_.Clear();
  panel_.Draw(&dc_);
  const auto& calls = dc_.Calls();
  std::vector<size_t> bitmaps;
  size_t fill = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind("DrawBitmap(", 0) == 0) bitmaps.push_back(i);
    // The index stays 0 when no such fill is recorded, and the comparison with the last bitmap
    // below then fails.
    if (calls[i].rfind("FillRect(434,199,652,381", 0) == 0) fill = i;
  }
  // One bitmap for each of the 12 line-select keys, 4 slew keys, 13 page keys with the two blank
  // ones, 41 typing keys (26 letters, 10 digits, 5 signs), the CLR key and the 4 lights.
  ASSERT_EQ(bitmaps.size(), 12u + 4u + 13u + 41u + 1u + 4u);
  // The screen must be painted after the last bitmap, or the panel's artwork could cover it.
  EXPECT_GT(fill, bitmaps.back());
  EXPECT_EQ(calls[bitmaps.front()].rfind("DrawBitmap(401,234,", 0), 0u) << calls[bitmaps.front()];  // 1L
  EXPECT_EQ(calls[bitmaps.back()].rfind("DrawBitmap(673,547,", 0), 0u) << calls[bitmaps.back()];    // bottom right light
}

// Another program writes the screen image: whatever bytes it leaves, the
// panel draws only the 24 columns, reads the message bounded and keeps its
// own line within 25 characters.
TEST_F(ScreenTest, ArbitraryScreenBytesAreDrawnSafely) {
  // A fixed seed gives the same bytes on each run, so a failing round can be repeated.
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the lowest bits of this kind of generator repeat after a few
    // steps.
    return static_cast<unsigned char>(seed >> 16);
  };
  for (int round = 0; round < 20; ++round) {
    auto* bytes = reinterpret_cast<unsigned char*>(&Screen());
    for (size_t i = 0; i < sizeof(McduScreenData); ++i) bytes[i] = next();
    // Set after the random fill, since a zero byte here would leave the round with nothing but a
    // black rectangle.
    Screen().ScreenPowered = 1;
    dc_.Clear();
    panel_.DrawScreen();
    Release();
    EXPECT_LE(panel_.GetScratchpadText().size(), 25u);
    // Whatever the bytes were, the message field has to be used up by the draw, so no round leaves
    // a message behind for the next.
    EXPECT_EQ(Screen().Message[0], '\0');
    for (const Drawn& d : Texts()) EXPECT_LT(d.x, kLeft + 24 * kColumnWidth) << d.text;
  }
}

// One fixture screen rendered offscreen at scale 0.45.
class ScreenPixelTest : public ScreenTest {
 protected:
  // Calls the base set-up directly and skips the one in ScreenTest, so that the panel is attached
  // once, to the image instead of the recorder. The inherited TearDown still resets the clock.
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetClock(&clock_);
    // White around the screen makes the edge of the black fill visible to the pixel checks.
    image_.Fill(kColourWhite);
    Attach(&image_.Context());
  }
  // Large enough for the whole fill, which ends at 652 across and 381 down, with a margin to test
  // just outside it.
  platform::Image image_{700, 420};
};

// A white title, an amber box and a cyan bracket on data row 0, a green
// large level on data row 1.
const char kFixtureScreen[] =
    "LeftLights=0 RightLights=0 SlewArrows=0 ScreenPowered=1 Processing=0 Message=\"\" MessageColour=0\n"
    "TT|        F-PLN           |........wwwww...........\n"
    "L0|                        |........................\n"
    "D0|@ [                     |A.A.....................\n"
    "L1|                        |........................\n"
    "D1|FL350                   |GGGGG...................\n"
    "L2|                        |........................\n"
    "D2|                        |........................\n"
    "L3|                        |........................\n"
    "D3|                        |........................\n"
    "L4|                        |........................\n"
    "D4|                        |........................\n"
    "L5|                        |........................\n"
    "D5|                        |........................\n";

TEST_F(ScreenPixelTest, FixtureScreenShowsItsColours) {
  std::string error;
  // Each fixture row pairs 24 characters with 24 attribute letters, a dot standing for an empty
  // cell. A parse error ends the test, since the pixels would then say nothing.
  ASSERT_TRUE(mcdu_dump::ParseScreen(kFixtureScreen, &Screen(), &error)) << error;
  panel_.DrawScreen();

  // The black area: (left, top) to (right + 2, bottom), exclusive.
  EXPECT_EQ(image_.PixelAt(kLeft, kTop), kColourBlack);
  EXPECT_EQ(image_.PixelAt(kRight + 1, kBottom - 1), kColourBlack);
  EXPECT_EQ(image_.PixelAt(kRight + 2, kTop + 5), kColourWhite);
  EXPECT_EQ(image_.PixelAt(kLeft - 1, kTop + 5), kColourWhite);
  EXPECT_EQ(image_.PixelAt(kLeft + 5, kBottom), kColourWhite);
  EXPECT_EQ(image_.PixelAt(kLeft + 20 * kColumnWidth + 2, CellY(4) + 2), kColourBlack);

  const int box = panel_.GetBoxSize();
  // A smaller box would have no inside, and the black pixel expected in its middle would lie on
  // the outline.
  ASSERT_GT(box, 2);
  const platform::Point boxCell = panel_.GetCellPosition(0, 0);
  // Halfway down the left edge, away from the corners.
  EXPECT_EQ(image_.PixelAt(boxCell.x, boxCell.y + 1 + box / 2), kColourAmber);  // left edge of the box
  EXPECT_EQ(image_.PixelAt(boxCell.x + box / 2, boxCell.y + 1 + box / 2), kColourBlack);  // inside
  const platform::Point bracketCell = panel_.GetCellPosition(0, 2);
  // The fixture gives this cell the same amber letter as the box, so the cyan pixel confirms the
  // bracket rule in real output too.
  EXPECT_EQ(image_.PixelAt(bracketCell.x + 1, bracketCell.y + 1 + box / 2), kColourLightBlue);

  // Text is anti-aliased: count the pixels close to the colour.
  const auto count = [&](int x0, int y0, int x1, int y1, ColourRef colour) {
    const auto near = [](ColourRef a, ColourRef b) {
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        // Each of the three colour bytes may differ by up to 70, so blended edge pixels near the
        // colour still count while a clearly different hue fails on at least one byte.
        if (d < -70 || d > 70) return false;
      }
      return true;
    };
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      // The comparison gives true or false, which adds 1 or 0.
      for (int x = x0; x < x1; ++x) n += near(image_.PixelAt(x, y), colour);
    }
    return n;
  };
  const platform::Point fl = panel_.GetCellPosition(1, 0);
  EXPECT_GT(count(fl.x, fl.y, fl.x + 5 * kColumnWidth, fl.y + Large(), kColourGreen), 10);
  EXPECT_EQ(count(fl.x, fl.y, fl.x + 5 * kColumnWidth, fl.y + Large(), kColourAmber), 0);
  // F-PLN follows eight spaces in the title, so its five characters fill columns 8 to 12. Counting
  // green there as well shows that the title did not take the colour of the data row.
  EXPECT_GT(count(kLeft + 8 * kColumnWidth, kTop, kLeft + 13 * kColumnWidth, kTop + Large(), kColourWhite), 10);
  EXPECT_EQ(count(kLeft + 8 * kColumnWidth, kTop, kLeft + 13 * kColumnWidth, kTop + Large(), kColourGreen), 0);
}

}  // namespace
}  // namespace mcdu_panel_test
