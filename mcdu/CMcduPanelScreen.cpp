// The MCDU screen: the 24-column grid inside the screen rectangle, the title,
// data and label rows in their fonts and colours, the MCDU symbols, the
// scratchpad line and the take-over of scratchpad messages.
#include "mcdu/CMcduPanel.h"

#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "lib/ViewInitialise.h"
#include "ui/BaseDisplay.h"
#include "ui/CockpitColours.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// The screen image is copied in two parts at each repaint: the light words
// and the title and data rows, then the state bytes, the message and the
// label rows.
constexpr size_t kFirstPartBegin = offsetof(McduScreenData, LeftLights);
constexpr size_t kSecondPartBegin = offsetof(McduScreenData, SlewArrows);
static_assert(kFirstPartBegin == 8 && kSecondPartBegin == 368);

constexpr int kLargeFont = kFontFmcLarge;
constexpr int kSmallFont = kFontFmcSmall;
constexpr uint8_t kLargeBit = generic_sim::kMcduLargeBit;
constexpr uint8_t kColourBits = generic_sim::kMcduColourMask;

// A blank cell only paints black on the black screen: it is left out, which
// saves a third of the text calls of a typical page.
bool Drawn(const McduCell& cell) { return cell.Attribute != 0 && cell.Character != ' '; }
}  // namespace

void CMcduPanel::SetDisplayScale(const McduDisplayRecord& display) {
  screenRect_ = {display.left, display.top, display.right, display.bottom};
  display_ = display.display;
  SetUpCharacterPositions();

  if (display.record != nullptr) {
    ViewInitialise startUp(&display.record->StartUpMessages);
    char text[64];
    SafeSnprintf(text, sizeof text, "MCDU Display intialised to %d%% scale",
                 units::TruncateForDisplay(display.scale * 100.0));
    startUp.ShowText(text);
  }
  SetScratchpadText({});
  WriteKeyRecordScratchpad();
  displaySetUp_ = true;
}

void CMcduPanel::SetFixedRowPositions(const McduFixedRowRecord& record) {
  for (size_t r = 0; r < fixedRowCentres_.size(); ++r) fixedRowCentres_[r] = record[r + 1];
  fixedRows_ = true;
  if (display_ != nullptr) SetUpCharacterPositions();
}

void CMcduPanel::SetUpCharacterPositions() {
  if (display_ == nullptr) return;
  const int left = screenRect_.left;
  const int top = screenRect_.top;
  width_ = screenRect_.right - left - 2;
  height_ = screenRect_.bottom - top;
  const double h = height_;
  titleHeight_ = static_cast<int>(0.185 * h);
  linePairHeight_ = static_cast<int>((h - 0.185 * h - 0.115 * h) / 6.0) + 2;
  columnWidth_ = static_cast<int>(width_ / 24.0 + 0.5);
  largeHeight_ = display_->GetTextHeight(kLargeFont, "A");
  smallHeight_ = display_->GetTextHeight(kSmallFont, "A");
  largeSmallDifference_ = largeHeight_ - smallHeight_;
  boxSize_ = largeHeight_ * 60 / 100;
  scratchpadY_ = 6 * linePairHeight_ + top + titleHeight_;

  platform::Point origin;
  GetOrigin(&origin);
  for (size_t r = 0; r < cells_.size(); ++r) {
    const int centre = fixedRows_ ? fixedRowCentres_[r] + origin.y
                                  : static_cast<int>(r) * linePairHeight_ + top + titleHeight_ + linePairHeight_ / 2;
    for (size_t c = 0; c < cells_[r].size(); ++c) {
      cells_[r][c] = {columnWidth_ * static_cast<int>(c) + left, centre - largeHeight_ / 2};
    }
  }
  log_.Printf("CMcduPanel::SetUpCharacterPositions->FMC Charcter Large =%d, small = %d, width = %d", largeHeight_,
              smallHeight_, (fixedRowCentres_[5] - fixedRowCentres_[0]) / 6);
}

platform::Point CMcduPanel::GetCellPosition(int row, int column) const {
  if (row < 0 || row >= 6 || column < 0 || column >= generic_sim::kMcduRowCells) return {};
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void CMcduPanel::CopyScreenFirstPart() {
  std::memcpy(reinterpret_cast<unsigned char*>(&screenCopy_) + kFirstPartBegin,
              reinterpret_cast<const unsigned char*>(screen_) + kFirstPartBegin, kSecondPartBegin - kFirstPartBegin);
}

void CMcduPanel::CopyScreenSecondPart() {
  std::memcpy(reinterpret_cast<unsigned char*>(&screenCopy_) + kSecondPartBegin,
              reinterpret_cast<const unsigned char*>(screen_) + kSecondPartBegin,
              sizeof(McduScreenData) - kSecondPartBegin);
}

void CMcduPanel::DrawScreen() {
  if (!displaySetUp_ || display_ == nullptr || display_->GetDC() == nullptr || screen_ == nullptr) return;
  const platform::Rect area{screenRect_.left, screenRect_.top, screenRect_.right + 2, screenRect_.bottom};
  display_->FillRect(&area, kColourBlack);
  if (screen_->ScreenPowered == 0) return;

  CopyScreenFirstPart();
  constexpr int kColumns = generic_sim::kMcduRowCells - 1;
  // Each line is drawn from its last column to its first: a character's box
  // covers its own cell only, and a letter wider than its column (Arial's W
  // and M) reaches into the cell on its right after that cell was drawn, so
  // no box erases it.
  for (size_t r = 0; r < 6; ++r) {
    const Band band = DataBand(r);
    for (int c = kColumns - 1; c >= 0; --c) {
      const McduCell& cell = screenCopy_.DataRows[r][c];
      if (!Drawn(cell)) continue;
      const bool large = (cell.Attribute & kLargeBit) != 0;
      const platform::Point at = cells_[r][static_cast<size_t>(c)];
      // Small characters stand on the large ones' base line.
      DrawAttributedCharacter(cell.Character, at.x, large ? at.y : at.y + largeSmallDifference_, large,
                              cell.Attribute & kColourBits, band);
    }
  }
  const Band titleBand = TitleBand();
  for (int c = kColumns - 1; c >= 0; --c) {
    const McduCell& cell = screenCopy_.Title[c];
    if (!Drawn(cell)) continue;
    DrawAttributedCharacter(cell.Character, cells_[0][static_cast<size_t>(c)].x, screenRect_.top, true,
                            cell.Attribute & kColourBits, titleBand);
  }

  CopyScreenSecondPart();
  for (size_t r = 0; r < 6; ++r) {
    const Band band = LabelBand(r);
    for (int c = kColumns - 1; c >= 0; --c) {
      const McduCell& cell = screenCopy_.LabelRows[r][c];
      if (!Drawn(cell)) continue;
      const platform::Point at = cells_[r][static_cast<size_t>(c)];
      DrawAttributedCharacter(cell.Character, at.x, at.y - smallHeight_, false, cell.Attribute & kColourBits,
                              band);
    }
  }

  TakeMessage();
  if (scratchpadShown_) DrawScratchpadLine();
  if (screenCopy_.SlewArrows != 0) {
    DrawCharacter(cells_[0][static_cast<size_t>(kColumns - 1)].x, scratchpadY_, '?', kColourWhite, false,
                  ScratchpadBand());
  }
}

// The rows of the screen share its height without overlapping: the title
// from the screen's top, each label row the small cell above its data row,
// each data row from its cell's top to the next label row (the last one to
// the scratchpad line), the scratchpad line to the screen's bottom edge;
// none taller than its font's cell.
CMcduPanel::Band CMcduPanel::TitleBand() const {
  return {screenRect_.top, std::min(screenRect_.top + largeHeight_, cells_[0][0].y - smallHeight_)};
}

CMcduPanel::Band CMcduPanel::LabelBand(size_t row) const {
  const int top = cells_[row][0].y - smallHeight_;
  const int above = row == 0 ? TitleBand().bottom : DataBand(row - 1).bottom;
  return {std::max(top, above), cells_[row][0].y};
}

CMcduPanel::Band CMcduPanel::DataBand(size_t row) const {
  const int top = cells_[row][0].y;
  const int next = row + 1 < cells_.size() ? cells_[row + 1][0].y - smallHeight_ : scratchpadY_;
  return {top, std::min(top + largeHeight_, next)};
}

CMcduPanel::Band CMcduPanel::ScratchpadBand() const {
  return {scratchpadY_, std::min(scratchpadY_ + largeHeight_, static_cast<int>(screenRect_.bottom))};
}

void CMcduPanel::DrawScratchpadLine() {
  const platform::ColourRef colour = messageShown_ ? MessageColourOf(messageColour_) : kColourWhite;
  const bool badColour = messageShown_ && (messageColour_ < 0 || messageColour_ > 3);
  const int count = std::min(scratchpadLength_, kScratchpadShownColumns);
  // The characters up to the first the screen cannot show are drawn.
  int shown = 0;
  while (shown < count && !badColour) {
    const auto c = static_cast<unsigned char>(scratchpad_[static_cast<size_t>(shown)]);
    if (c < 32 || c > 122) break;
    ++shown;
  }
  const Band band = ScratchpadBand();
  for (int i = shown - 1; i >= 0; --i) {
    DrawCharacter(cells_[0][static_cast<size_t>(i)].x, scratchpadY_, scratchpad_[static_cast<size_t>(i)], colour,
                  true, band);
  }
  if (shown < count) {
    // Not a text the screen can show: it no longer counts as a message.
    messageShown_ = false;
    SwitchAllLightsOff();
    log_.Printf("----------------------- %d Clear Miss Write %s Cntr = %d", frameCounter_, scratchpad_.data(),
                clrHoldCount_);
  }
}

void CMcduPanel::TakeMessage() {
  if (screen_ == nullptr || keys_ == nullptr) return;
  const std::string_view message = generic_sim::RecordText(screen_->Message);
  if (message.empty()) return;
  if (HoldsTypedText()) {
    // A message never replaces what the trainee is typing: it stays in the
    // screen image until the line is empty. The clear order is for a shown
    // message; with typed text on the line there is none, so it is dropped.
    if (message[0] == '@') generic_sim::CopyToField(screen_->Message, "");
    return;
  }

  char text[kScratchpadSize] = {};
  std::memcpy(text, message.data(), message.size());
  scratchpadShown_ = true;
  messageShown_ = !EqualIgnoringBlanks(text, "CLR");
  messageColour_ = screen_->MessageColour;
  SetScratchpadText(message);
  // "CLR" is the trainee's own order on the line, kept like typed text.
  typedText_ = !messageShown_;
  generic_sim::CopyToField(screen_->Message, "");
  keys_->MessageTaken = 1;
  messagePulse_ = kMessagePulseFrames;
  --messagePulse_;
  if (text[0] == '@') {
    // The order to clear the scratchpad.
    scratchpadShown_ = true;
    messageShown_ = false;
    SetScratchpadText({});
  }
  WriteKeyRecordScratchpad();
}

void CMcduPanel::StepMessagePulse() {
  if (messagePulse_ < 0) return;
  --messagePulse_;
  if (messagePulse_ < 0) keys_->MessageTaken = 0;
}

void CMcduPanel::DrawCharacter(int x, int y, char c, platform::ColourRef colour, bool large, Band band) {
  // The character's own cell: its column, its row's band, within the screen.
  const int right = std::min(x + columnWidth_, static_cast<int>(screenRect_.right));
  const int top = std::max(band.top, static_cast<int>(screenRect_.top));
  const int bottom = std::min(band.bottom, static_cast<int>(screenRect_.bottom));
  const platform::Rect box{std::max(x, static_cast<int>(screenRect_.left)), top, std::max(x, right),
                           std::max(top, bottom)};
  display_->DrawScreenCharacter(x, y, c, colour, large, boxSize_, &box);
}

void CMcduPanel::DrawAttributedCharacter(char c, int x, int y, bool large, int colourValue, Band band) {
  DrawCharacter(x, y, c, AttributeColour(colourValue), large, band);
}

platform::ColourRef CMcduPanel::AttributeColour(int colourValue) {
  switch (colourValue) {
    case MCDU_GREEN: return kColourGreen;
    case MCDU_YELLOW: return kColourYellow;
    case MCDU_RED: return kColourRed;
    case MCDU_WHITE: return kColourWhite;
    case MCDU_CYAN: return kColourLightBlue;  // the screen's cyan (120, 180, 250)
    case MCDU_AMBER: return kColourAmber;
    default: return kColourMagenta;
  }
}

platform::ColourRef CMcduPanel::MessageColourOf(int messageColour) {
  switch (messageColour) {
    case 1: return kColourAmber;
    case 2: return kColourRed;
    case 3: return kColourCyan;  // the message's light blue (130, 230, 255)
    default: return kColourWhite;
  }
}
