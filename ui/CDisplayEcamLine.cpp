/*
 * Draws one line of coloured text on a display, optionally indented, underlined, boxed or split
 * into a left and a right part joined by a dot leader. Layout must succeed first: it measures the
 * font on the display and stores the column positions and the item rectangle that drawing relies
 * on. The drawing methods then reuse a single text record, changing its position, text and colour
 * for each part.
 */
#include "ui/CDisplayEcamLine.h"

#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"

#include <cstring>

using platform::ColourRef;
using platform::Point;

namespace {
constexpr const char* kCppIdent = "%Z% DisplayEcamLine OV-P-0001-03-1129 DisplayEcamLine $Revision: 1.3 $ ";
constexpr const char* kHIdent = "%Z% DisplayEcamLine OV-P-0001-03-1129 DisplayEcamLine $Revision: 1.1 $ ";
constexpr int kEcamFont = 200;
constexpr size_t kBufferSize = 24;
}  // namespace

CDisplayEcamLine::CDisplayEcamLine() : CBaseDisplayItem(kCppIdent, kHIdent) {}
CDisplayEcamLine::~CDisplayEcamLine() = default;

// At least 1, because Layout divides by it, and at most the size of the column table. A new length
// takes effect at the next Layout.
void CDisplayEcamLine::SetLength(int columns) { length_ = LimitInt(1, columns, kEcamMaxColumns); }

void CDisplayEcamLine::SetBackground(ColourRef colour) {
  backgroundColour_ = colour;
  fillBackground_ = true;
}

ColourRef CDisplayEcamLine::TextColourOf(int colourCode) {
  switch (colourCode) {
    case 1: return kColourRed;
    case 2: return kColourAmber;
    case 3: return kColourCyan;
    case 4: return kColourGreen;
    case 5: return kColourWhite;
    case 6: return kColourMagenta;
    default: return kColourBlack;
  }
}

ColourRef CDisplayEcamLine::LineColourOf(int colourCode) {
  // Lines differ from text only for code 3: cyan text gets blue lines.
  return colourCode == 3 ? kColourBlue : TextColourOf(colourCode);
}

Point CDisplayEcamLine::GetColumn(int i) const {
  if (i < 0 || i >= kEcamMaxColumns) return {};
  return columns_[static_cast<size_t>(i)];
}

void CDisplayEcamLine::Layout() {
  CBaseDisplay* display = GetDisplay();
  if (!display) return;  // nothing to measure with: stays unlaid
  platform::Rect rect;
  ComputeRect(&rect);
  itemWidth_ = rect.right - rect.left;
  charWidth_ = display->GetTextWidth(kEcamFont, "W");
  textHeight_ = display->GetTextHeight(kEcamFont, "ABC");
  // The pitch comes from the item width, not the character width, and rounds down: 505 pixels over
  // 10 columns gives 50, leaving 5 unused on the right.
  columnWidth_ = itemWidth_ / length_;
  indent_ = columnWidth_;
  // Multiplying before dividing keeps the integer result close: a height of 15 gives 13.
  underlineOffset_ = textHeight_ * 9 / 10;
  for (int i = 0; i < length_; ++i) columns_[static_cast<size_t>(i)] = {rect.left + 2 + i * columnWidth_, rect.top};
  maximumX_ = columns_[static_cast<size_t>(length_ - 1)].x + charWidth_;
  // The placed height is replaced by the text height, so a background fill covers just this line.
  rect.bottom = rect.top + textHeight_;
  SetItemRect(rect);
  laidOut_ = true;
}

void CDisplayEcamLine::DrawEcamLine(const EcamLineData* line) { DrawEcamLineInColour(line, kColourCyan); }

// Sets only what differs between parts; background, flags and line colour must already be in the
// record.
void CDisplayEcamLine::DrawPart(int x, int y, const char* text, ColourRef colour) {
  textRecord_.x = x;
  textRecord_.y = y;
  textRecord_.text = text;
  textRecord_.colour = colour;
  GetDisplay()->DrawTextRecord(&textRecord_);
}

void CDisplayEcamLine::DrawEcamLineInColour(const EcamLineData* r, ColourRef second) {
  if (!laidOut_ || !r) return;
  CBaseDisplay* display = GetDisplay();
  const platform::Rect& rect = GetItemRect();
  if (fillBackground_) display->FillRect(&rect, backgroundColour_);
  const ColourRef textColour = TextColourOf(r->colourCode);
  const ColourRef lineColour = LineColourOf(r->colourCode);
  const int indent = (r->attributes & kEcamIndent) ? columnWidth_ : 0;
  textRecord_.background = kColourBlack;
  textRecord_.flags = kTextFont200;
  textRecord_.lineColour = lineColour;

  char buffer[kBufferSize];
  SafeStrCopy(buffer, r->text, sizeof buffer);  // at most 23 characters
  const Point first = columns_[0];
  // Holds the start at or before the last column's right edge, even with an indent.
  const int startX = LimitInt(0, first.x + indent, maximumX_);
  // The first "..." splits the text: "FUEL...ON" puts "FUEL" at the left in the code's colour and
  // "ON" at the right in the second colour.
  char* dots = std::strstr(buffer, "...");
  if (!dots) {
    DrawPart(startX, first.y, buffer, textColour);
  } else {
    *dots = '\0';
    // Still points into the buffer, past the terminator that now ends the left part.
    const char* right = dots + 3;
    const int leftWidth = display->GetTextWidth(kEcamFont, buffer);
    const int rightWidth = display->GetTextWidth(kEcamFont, right);
    DrawPart(startX, first.y, buffer, textColour);
    DrawPart(rect.right - rightWidth - ScaleLength(10), first.y, right, second);
    // Ends the leader 4 scaled units before the right part. At scale 1, with right edge 400 and
    // right width 40, that part starts at 350 and dots must start before 346.
    const int leaderEnd = rect.right - rightWidth - ScaleLength(14);
    const int step = ScaleLength(25);
    int x = first.x + indent + leftWidth + step;
    // The dot limit also ends the loop when a very small scale rounds the step to 0.
    for (int dot = 0; dot < kMaxDots && x < leaderEnd; ++dot, x += step) DrawPart(x, first.y, ".", second);
  }
  if (r->attributes & kEcamUnderline) {
    // Only the first word is underlined. Cutting the buffer is harmless here because its text has
    // already been drawn.
    if (char* blank = std::strchr(buffer, ' ')) *blank = '\0';
    const int x = first.x + indent;
    const int y = first.y + underlineOffset_;
    LineCoords line{x, y, x + display->GetTextWidth(kEcamFont, buffer), y};
    display->DrawLine(&line, GetLineWidth(), lineColour);
  }
  if (r->attributes & kEcamBox) {
    char word[kBufferSize];
    // Copies the text afresh, since the split and the underline may have shortened the buffer.
    SafeStrCopy(word, r->text, sizeof word);
    char* blank = std::strchr(word, ' ');
    // A text without a blank has no part after its first word: no box.
    if (blank) {
      *blank = '\0';
      const char* rest = blank + 1;
      const int left = first.x + display->GetTextWidth(kEcamFont, word);
      const platform::Rect box{left, first.y, left + display->GetTextWidth(kEcamFont, rest) + 2,
                               first.y + display->GetTextHeight(kEcamFont, word)};
      display->DrawRectangle(&box, GetLineWidth(), lineColour);
    }
  }
}

// Needs no layout, so lines can be spaced before any is placed; -1 means there was no display to
// measure with.
int CDisplayEcamLine::GetLineHeight(CBaseDisplay* display) {
  return display ? display->GetTextHeight(kEcamFont, "WAB12") : -1;
}
