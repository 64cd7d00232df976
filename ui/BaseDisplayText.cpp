// Text measuring and writing of the drawing base.
#include "ui/BaseDisplay.h"
#include "ui/DisplayMath.h"

#include <cmath>
#include <cstring>
#include <string_view>

using display_math::TruncToInt;
using platform::Font;
using platform::Point;
using platform::Rect;

namespace {

// Size code of a text record's flags: the last font flag set wins.
int TextSizeCode(std::uint16_t flags) {
  // The four tests run in the order 266, 213, 160, 200 and each overwrites the one before. A
  // record with both the 266 and 160 flags gets 160, one with the 200 flag gets 200 whatever else
  // is set, and one with no font flag keeps 213.
  int code = 213;
  if (flags & kTextFont266) code = 266;
  if (flags & kTextFont213) code = 213;
  if (flags & kTextFont160) code = 160;
  if (flags & kTextFont200) code = 200;
  return code;
}

}  // namespace

// ---- Measuring ----

int CBaseDisplay::GetTextWidth(int sizeCode, const char* text) {
  // Measuring has a side effect: the font for sizeCode is selected first, because the extent
  // depends on the selected font, and it stays selected on return. A null text measures 0 but
  // still changes the font. Without a device context the result is 0 and nothing is selected.
  if (!m_dc) return 0;
  SelectFontBySize(sizeCode);
  return text ? Dc().TextExtent(text).cx : 0;
}

int CBaseDisplay::GetTextHeight(int sizeCode, const char* text) {
  if (!m_dc) return 0;
  SelectFontBySize(sizeCode);
  return text ? Dc().TextExtent(text).cy : 0;
}

// Measures a fixed "X", so the result depends on the size code alone and not on the text about to
// be written. DrawUnderlinedText relies on this for an even underline.
int CBaseDisplay::GetLetterHeight(int sizeCode) { return GetTextHeight(sizeCode, "X"); }

int CBaseDisplay::GetCharacterWidth(int sizeCode, char c) {
  // The terminator makes the single character a C string that GetTextWidth can measure. A c of
  // '\0' gives an empty string.
  const char text[2] = {c, '\0'};
  return GetTextWidth(sizeCode, text);
}

int CBaseDisplay::GetTextLineHeight() const { return GetFontMetric(213).drop; }

int CBaseDisplay::GetLargeTextHeight() const { return GetFontMetric(213).height; }

// ---- Writing ----

void CBaseDisplay::TextOut(int x, int y, const char* text) {
  // Uses whatever font, colours and background mode are selected at the moment, so the caller has
  // to set them first.
  if (text) Dc().TextOut(x, y, text);
}

// Most of the Draw functions below end here. Font and both colours stay selected afterwards.
// Centring is horizontal only: a text 51 pixels wide centred on x 200 starts at 175, since 51 / 2
// is cut to 25, while y goes through unchanged.
void CBaseDisplay::WriteText(int x, int y, const char* text, ColourRef background, ColourRef colour,
                             int sizeCode, bool centred) {
  if (!text) return;
  Dc().SetBackgroundColour(background);
  const int w = GetTextWidth(sizeCode, text);
  SelectFontBySize(sizeCode);
  Dc().SetTextColour(colour);
  Dc().TextOut(centred ? x - w / 2 : x, y, text);
}

void CBaseDisplay::DrawString(int x, int y, const char* text, ColourRef background, ColourRef colour,
                              int sizeCode) {
  WriteText(x, y, text, background, colour, sizeCode, false);
}

void CBaseDisplay::DrawStringAt(const Point* at, const char* text, ColourRef background, ColourRef colour,
                                int sizeCode) {
  // Only the point is tested here; a null text is dropped by WriteText.
  if (at) WriteText(at->x, at->y, text, background, colour, sizeCode, false);
}

void CBaseDisplay::DrawCentredString(const Point* at, const char* text, ColourRef background, ColourRef colour,
                                     int sizeCode) {
  if (at) WriteText(at->x, at->y, text, background, colour, sizeCode, true);
}

void CBaseDisplay::DrawChar(int x, int y, char c, ColourRef background, ColourRef colour, int sizeCode) {
  const char text[2] = {c, '\0'};
  WriteText(x, y, text, background, colour, sizeCode, false);
}

void CBaseDisplay::DrawCentredChar(const Point* at, char c, ColourRef background, ColourRef colour,
                                   int sizeCode) {
  const char text[2] = {c, '\0'};
  if (at) WriteText(at->x, at->y, text, background, colour, sizeCode, true);
}

void CBaseDisplay::DrawString213(int x, int y, const char* text, ColourRef background, ColourRef colour) {
  if (text) WriteText(x, y, text, background, colour, 213, false);
}

void CBaseDisplay::DrawUnderlinedText(int x, int y, const char* text, ColourRef background, ColourRef colour,
                                      int sizeCode) {
  // An empty text must leave here too, because the line below is 2 pixels longer than the text and
  // would otherwise show as a short stub.
  if (!text || !*text) return;
  const int w = GetTextWidth(sizeCode, text);
  const int h = GetLetterHeight(sizeCode);
  SelectFontBySize(sizeCode);
  Dc().SetBackgroundColour(background);
  Dc().SetTextColour(colour);
  SelectPen(0, 1, colour);
  Dc().TextOut(x, y, text);
  // With x 100, y 50, a text 40 wide and a letter height of 12, the line runs from 100 to 142 at y
  // 64.
  Line(x, y + h + 2, x + w + 2, y + h + 2);
}

void CBaseDisplay::DrawUnderlinedString(int x, int y, const char* text, ColourRef background, ColourRef colour,
                                        int sizeCode) {
  DrawUnderlinedText(x, y, text, background, colour, sizeCode);
}

void CBaseDisplay::DrawUnderlinedString213(int x, int y, const char* text, ColourRef background,
                                           ColourRef colour) {
  DrawUnderlinedText(x, y, text, background, colour, 213);
}

void CBaseDisplay::DrawTransparentString(int x, int y, const char* text, ColourRef colour, int sizeCode) {
  if (!text) return;
  SelectFontBySize(sizeCode);
  Dc().SetTextColour(colour);
  // The mode lasts beyond this call, so it is set to Opaque again after writing. The other writers
  // set only a background colour, which shows behind the letters only in opaque mode.
  Dc().SetBackgroundMode(platform::BackgroundMode::Transparent);
  Dc().TextOut(x, y, text);
  Dc().SetBackgroundMode(platform::BackgroundMode::Opaque);
}

// The two unnamed integers are ignored; the box size comes from the text as measured in font 213.
// For a text 40 wide at x 100, y 50 and a large text height of 16, the box is 95, 45, 142, 74.
void CBaseDisplay::DrawBoxedString(const char* text, int x, int y, int, int, ColourRef background,
                                   ColourRef colour) {
  if (!text) return;
  Dc().SetBackgroundColour(background);
  SelectFontBySize(213);
  Dc().SetTextColour(colour);
  SelectPen(0, 3, colour);
  Dc().TextOut(x, y, text);
  const Rect box{x - 5, y - 5, x + 2 + GetTextWidth(213, text), y + 8 + GetLargeTextHeight()};
  DrawRectOutline(&box);
}

void CBaseDisplay::DrawStringOnPanel(const Rect* box, const char* text, ColourRef background, ColourRef colour) {
  if (!box) return;
  // The fill comes first so that it cannot cover the text. It also happens for a null text, which
  // DrawString213 then drops, leaving an empty panel.
  Dc().FillRect(*box, platform::Brush{background});
  DrawString213(box->left + (box->right - box->left) / 2, box->bottom - GetLargeTextHeight() - 4, text,
                background, colour);
}

void CBaseDisplay::DrawStringInPointSize(const Point* at, const char* text, ColourRef background,
                                         ColourRef colour, int pointSize) {
  if (!at || !text) return;
  Dc().SetBackgroundColour(background);
  // This font lives only until the function returns, so it must not be left selected in the device
  // context; hence the previous one is kept for reselection.
  const Font temporary = Font::FromPointSize(pointSize, "Arial");
  const Font previous = Dc().SelectFont(temporary);
  Dc().SetTextColour(colour);
  SelectPen(0, 3, colour);
  // The text is raised by a twentieth of pointSize in whole pixels: 240 lifts it by 12, and values
  // below 20 do not move it.
  Dc().TextOut(at->x, at->y - pointSize / 20, text);
  // The temporary font goes; the one selected before comes back.
  if (!previous.IsNull()) Dc().SelectFont(previous);
}

void CBaseDisplay::DrawStringSpareFont(int x, int y, const char* text) {
  platform::FontSpec fontSpec;
  fontSpec.face = "Arial";
  fontSpec.pointTenths = 240;
  fontSpec.escapement = 3500;
  fontSpec.weight = 700;
  m_spareFont = Font(fontSpec);
  TextOut(x, y, text);  // with the font already selected; the spare font is not selected
}

void CBaseDisplay::DrawRotatedText(int x, int y, const char* text, int sizeCode, ColourRef colour, double angle) {
  if (!text) return;
  // The fraction and the sign are dropped, so -45.9 and 45.2 both use index 45, and 360 wraps to
  // index 0. The range test has to precede the cast, because converting a NaN or a huge double to
  // int is undefined.
  const double magnitude = std::fabs(std::trunc(angle));
  if (!(magnitude <= 360.0)) return;  // outside 0..360 (or not a number): nothing
  const int index = static_cast<int>(magnitude) % 360;
  // Only two sets of rotated fonts are told apart: one for code 213 and one shared by the other
  // codes.
  Dc().SelectFont(GetRotatedFont(sizeCode == 213, index));
  Dc().SetBackgroundColour(kColourBlack);
  Dc().SetTextColour(colour);
  Dc().TextOut(x, y, text);
}

void CBaseDisplay::DrawTextRecord(const DisplayTextRecord* record) {
  if (!record || !record->text) return;
  const DisplayTextRecord& r = *record;
  Dc().SetBackgroundColour(r.background);
  const int code = TextSizeCode(r.flags);
  // The line width also sets the spacing below: bar offset and frame margin are twice lw, so 2
  // pixels for code 160 and 4 for the others.
  const int lw = code == 160 ? 1 : 2;
  Dc().SetTextColour(r.colour);
  SelectFontBySize(code);
  const int w = GetTextWidth(code, r.text);
  const int h = GetTextHeight(code, r.text);
  int x0 = (r.flags & kTextCentred) ? r.x - w / 2 : r.x;
  // An empty text gives '\0' here and takes the ordinary branch.
  const char first = r.text[0];
  if (first == '&' || first == '|') {
    // A degree ring followed by the unit letter; the rest of the text is not written.
    const Rect ring{x0 - 2, r.y + 1, x0 + 2, r.y + 4};
    DrawEllipse(&ring, 1, r.colour);
    x0 += 3;
    Dc().TextOut(x0, r.y, first == '&' ? "C" : "F");
  } else {
    Dc().TextOut(x0, r.y, r.text);
  }
  if (r.flags & kTextBar) {
    SelectPen(0, lw, r.lineColour);
    Line(x0, r.y + 2 * lw, x0 + w, r.y + 2 * lw);
  }
  if (r.flags & kTextFrame) {
    SelectPen(0, lw, r.lineColour);
    const int d = 2 * lw;
    // The first corner is repeated to close the frame. With x0 100, y 50, w 40, h 12 and lw 2, the
    // corners are (96,46), (144,46), (144,66) and (96,66).
    Strokes({{x0 - d, r.y - d}, {x0 + d + w, r.y - d}, {x0 + d + w, r.y + h + d}, {x0 - d, r.y + h + d},
             {x0 - d, r.y - d}});
  }
}
