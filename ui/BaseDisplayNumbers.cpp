// Numeric read-outs of the drawing base: integer part, tenths digit in the
// small font, colours by display state, and digit masks for fixed fields.
#include "ui/BaseDisplay.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "ui/DisplayMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

using display_math::TruncToInt;
using platform::Point;

namespace {

// Size code of a number record's flags: the last font flag set wins (no 200 font).
int NumberSizeCode(std::uint16_t flags) {
  // With both the 266 and the 160 flag set the result is 160; with no font flag it stays 213.
  int code = 213;
  if (flags & kTextFont266) code = 266;
  if (flags & kTextFont213) code = 213;
  if (flags & kTextFont160) code = 160;
  return code;
}

// Digit count of the flags: 1 to 4, or 0 for none.
int DigitCount(std::uint16_t flags) {
  // The cases compare the whole masked value, so two digit flags set together match none of them
  // and count as no fixed digit count.
  switch (flags & kNumberDigitMask) {
    case 0x0100: return 1;
    case 0x0200: return 2;
    case 0x0400: return 3;
    case 0x0800: return 4;
    default: return 0;
  }
}

// The tenths digit of a record's float value. A float holds most decimals
// only approximately (36.1 is 36.0999985), so the digit is taken after
// allowing a few units of the float's last place: 36.1 shows ".1", not ".0".
// The digit never reaches 10, so it stays consistent with the integer part.
int FloatTenths(float value, int integerPart) {
  // Widened to double first, so that the subtraction and scaling below add no float rounding of
  // their own.
  const double v = value;
  // The factor 10 matches the scaling of the next line. For 36.1 the tolerance is about 0.00017
  // and the scaled remainder 0.999985; their sum passes 1, so the digit is 1.
  const double tolerance = std::fabs(v) * 10.0 * 4.0 * FLT_EPSILON;
  const double scaled = std::fabs((v - integerPart) * 10.0) + tolerance;
  // For 36.99999 the tolerance lifts the scaled remainder just over 10. The limit keeps the digit
  // at 9, and the read-out shows 36.9 beside the unchanged integer part 36.
  return std::min(9, TruncToInt(scaled));
}

}  // namespace

// The result tells the caller whether the value may be shown. State 1 sets amber and still returns
// false, which lets a caller write a mask in that colour. State 4 accepts the value in the colour
// already set, and an unknown state refuses it without touching the colour.
bool CBaseDisplay::SetStateTextColour(int state) {
  switch (state) {
    case 0: Dc().SetTextColour(kColourGreen); return true;
    case 1: Dc().SetTextColour(kColourAmber); return false;
    case 2: Dc().SetTextColour(kColourAmber); return true;
    case 3: Dc().SetTextColour(kColourRed); return true;
    case 4: return true;
    default: return false;
  }
}

void CBaseDisplay::SetTextColour(ColourRef colour) { Dc().SetTextColour(colour); }

// The absolute value drops the sign, which the integer part carries: -3.5 with integer part -3
// gives -5 and so the digit 5.
int CBaseDisplay::GetTenthsDigit(int integerPart, int, double value) {
  return std::abs(TruncToInt((value - integerPart) * 10.0));
}

int CBaseDisplay::GetIntegerWidth(int value) const {
  const long magnitude = std::labs(static_cast<long>(value));
  // Counts characters by magnitude, with four as the largest digit count, so the width fits
  // numbers up to 9999. A minus sign is given a full digit advance: -25 measures three advances.
  int characters = magnitude <= 9 ? 1 : magnitude <= 99 ? 2 : magnitude <= 999 ? 3 : 4;
  if (value < 0) ++characters;
  return characters * GetFontMetric(213).digitAdvance;
}

// The division is done in double and the result is cut to an integer last, so 50 percent of 300
// gives 150 instead of losing the fraction early.
int CBaseDisplay::PercentOf(double value, int n) { return TruncToInt(value / 100.0 * n); }

// Fills two texts: the mask, which DrawNumberRecord uses for measuring, and the digits it draws.
// The result says whether a frame belongs around the number; a fixed digit count asks for one even
// without the frame flag.
bool CBaseDisplay::FormatNumberFields(const DisplayNumberRecord* record, char* mask, int maskSize, char* digits,
                                      int digitsSize) const {
  if (!record) return false;
  const int integer = TruncToInt(record->value);
  const bool tenths = (record->flags & kNumberTenths) != 0;
  static constexpr const char* kMasks[] = {"X", "XX", "XXX", "XXXX"};
  static constexpr const char* kMasksWithTenths[] = {"Xx", "XXx", "XXXx", "XXXXx"};
  // Width-padded, so that a number of the full digit count fills its mask
  // exactly (a space flag would put a blank before it and overrun the mask).
  static constexpr const char* kFormats[] = {"%1d", "%2d", "%3d", "%4d"};
  // A count of 3 and a value of 7 give the mask XXX and the digits "7" behind two blanks. The
  // count is checked before it is used, because count - 1 indexes the tables.
  const int count = DigitCount(record->flags);
  if (count > 0) {
    SafeSnprintf(mask, maskSize, "%s", (tenths ? kMasksWithTenths : kMasks)[count - 1]);
    SafeSnprintf(digits, digitsSize, kFormats[count - 1], integer);
  } else {
    // Without a fixed count the number is its own mask, and the x reserves room for the tenths:
    // 42.5 gives the mask 42x and the digits 42.
    SafeSnprintf(mask, maskSize, tenths ? "%dx" : "%d", integer);
    SafeSnprintf(digits, digitsSize, "%d", integer);
  }
  return count > 0 || (record->flags & kTextFrame) != 0;
}

// Leaves early for a state that refuses the value, so neither digits nor bar nor frame appear
// then, although the background and perhaps the text colour have been changed. The frame flag from
// FormatNumberFields is kept until the end, so the frame is drawn over the finished text.
void CBaseDisplay::DrawNumberRecord(const DisplayNumberRecord* record) {
  if (!record) return;
  const DisplayNumberRecord& r = *record;
  Dc().SetBackgroundColour(r.background);
  if (!SetStateTextColour(r.state)) return;
  const int i = TruncToInt(r.value);
  const int t = FloatTenths(r.value, i);
  const int code = NumberSizeCode(r.flags);
  // This pen width also sets how far the bar and the frame stand from the text: 1 for font 160, 2
  // for the others.
  const int lw = code == 160 ? 1 : 2;
  SelectFontBySize(code);
  const bool tenths = (r.flags & kNumberTenths) != 0;
  char mask[50];
  char digits[20];
  const bool frame = FormatNumberFields(&r, mask, sizeof mask, digits, sizeof digits);
  // Measured on the mask, not on the digits: with a fixed digit count a centred number then keeps
  // its place while its value changes, for example from 7 to 107.
  const int wm = GetTextWidth(code, mask);
  const int hm = GetTextHeight(code, mask);
  const int x0 = (r.flags & kTextCentred) ? r.x - wm / 2 : r.x;
  Dc().TextOut(x0, r.y, digits);
  if (tenths) {
    char text[20];
    SafeSnprintf(text, sizeof text, ".%d", t);
    // The digits include their leading blanks, so the tenths start one pixel behind the last
    // digit.
    const int wd = GetTextWidth(code, digits);
    const int hs = GetTextHeight(160, text);
    // Lined up with the bottom of the large digits; one pixel higher for the big fonts.
    const int y = r.y + (hm - hs) - (hm > 30 ? 1 : 0);
    Dc().TextOut(x0 + wd + 1, y, text);
  }
  if (r.flags & kTextBar) {
    SelectPen(0, lw, r.lineColour);
    Line(x0, r.y + 2 * lw, x0 + wm, r.y + 2 * lw);
  }
  if (frame) {
    SelectPen(0, lw, r.lineColour);
    // The frame stands one pen width outside the mask. A mask of 30 by 20 pixels at (100, 50) with
    // d = 2 gets corners (98, 48) and (132, 72); the fifth point repeats the first to close it.
    const int d = lw;
    Strokes({{x0 - d, r.y - d}, {x0 + d + wm, r.y - d}, {x0 + d + wm, r.y + hm + d}, {x0 - d, r.y + hm + d},
             {x0 - d, r.y - d}});
  }
}

// Selects font 160 for the digit, so code that writes large digits after this call has to choose
// its own font.
void CBaseDisplay::WriteTenths(int x, int y, int tenths) {
  char text[20];
  SafeSnprintf(text, sizeof text, ".%d", tenths);
  SelectFontBySize(160);
  Dc().TextOut(x, y, text);
}

void CBaseDisplay::DrawNumberWithTenths(int x, int y, double value, bool tenths, ColourRef background,
                                        ColourRef colour) {
  Dc().SetTextColour(colour);
  Dc().SetBackgroundColour(background);
  WriteNumberWithTenths(x, y, value, tenths);
}

// Sets no colours; they must be set before the call, as DrawNumberWithTenths and the state
// variants do.
void CBaseDisplay::WriteNumberWithTenths(int x, int y, double value, bool tenths) {
  const int i = TruncToInt(value);
  char text[20];
  SafeSnprintf(text, sizeof text, "%d", i);
  SelectFontBySize(213);
  Dc().TextOut(x, y, text);
  // The tenths are placed by counted digit advances, not by measuring the text: for 42.5 the ".5"
  // starts two advances right of x. The drop of font 213 lowers it against the large digits.
  if (tenths) WriteTenths(x + GetIntegerWidth(i), y + GetFontMetric(213).drop, GetTenthsDigit(i, 1, value));
}

// The integer part alone is centred on x, and the tenths hang to its right. An integer 30 pixels
// wide at x = 100 starts at 85, whether or not tenths follow.
void CBaseDisplay::DrawCentredNumberWithTenths(int x, int y, double value, bool tenths) {
  const int i = TruncToInt(value);
  char text[20];
  SafeSnprintf(text, sizeof text, "%d", i);
  const int x0 = x - GetTextWidth(213, text) / 2;
  Dc().TextOut(x0, y, text);
  if (tenths) WriteTenths(x0 + 1 + GetIntegerWidth(i), y + GetFontMetric(213).drop, GetTenthsDigit(i, 1, value));
}

void CBaseDisplay::DrawCentredNumberWithTenthsInColour(int x, int y, double value, bool tenths,
                                                       ColourRef background, ColourRef colour) {
  Dc().SetTextColour(colour);
  Dc().SetBackgroundColour(background);
  DrawCentredNumberWithTenths(x, y, value, tenths);
}

void CBaseDisplay::DrawCentredNumber(const Point* at, double value, ColourRef background, ColourRef colour,
                                     int sizeCode) {
  char text[20];
  SafeSnprintf(text, sizeof text, "%d", TruncToInt(value));
  DrawCentredString(at, text, background, colour, sizeCode);
}

void CBaseDisplay::DrawCentredInteger(int x, int y, int value, ColourRef background, ColourRef colour,
                                      int sizeCode) {
  char text[20];
  SafeSnprintf(text, sizeof text, "%d", value);
  const Point at{x, y};
  DrawCentredString(&at, text, background, colour, sizeCode);
}

// The format writes six decimals, so 2.5 appears as 2.500000.
void CBaseDisplay::DrawCentredFloat(const Point* at, double value, ColourRef background, ColourRef colour,
                                    int sizeCode) {
  char text[50];
  SafeSnprintf(text, sizeof text, "%f", value);
  DrawCentredString(at, text, background, colour, sizeCode);
}

// Has its own colour table: state 2 is yellow here, while SetStateTextColour makes it amber. State
// 1 shows the mask in place of the value, and states outside 0 to 3 draw nothing.
void CBaseDisplay::DrawStateNumberInColour(int state, int x, int y, float value, bool tenths) {
  switch (state) {
    case 0: DrawNumberWithTenths(x, y, value, tenths, kColourBlack, kColourGreen); break;
    case 1: DrawString213(x, y, "XXX", kColourBlack, kColourAmber); break;
    case 2: DrawNumberWithTenths(x, y, value, tenths, kColourBlack, kColourYellow); break;
    case 3: DrawNumberWithTenths(x, y, value, tenths, kColourBlack, kColourRed); break;
    default: break;
  }
}

// The extra test excludes state 4, which SetStateTextColour accepts. State 1 draws nothing here,
// not even a mask, but leaves the text colour amber.
void CBaseDisplay::DrawStateNumber(int x, int y, float value, int state, bool tenths) {
  if (SetStateTextColour(state) && (state == 0 || state == 2 || state == 3))
    WriteNumberWithTenths(x, y, value, tenths);
}

void CBaseDisplay::DrawStateNumberOrMask(int x, int y, float value, int state, bool tenths, ColourRef background,
                                         ColourRef colour) {
  // The caller's colour goes in first so that the state can replace it. It survives in state 4,
  // where the number is written in it, and in an unknown state, where the mask is.
  Dc().SetTextColour(colour);
  Dc().SetBackgroundColour(background);
  if (!SetStateTextColour(state)) {
    Dc().TextOut(x, y, "XXX");
  } else {
    WriteNumberWithTenths(x, y, value, tenths);
  }
}

void CBaseDisplay::DrawCentredStateNumber(int x, int y, float value, int state, bool tenths,
                                          ColourRef background, ColourRef colour) {
  Dc().SetTextColour(colour);
  Dc().SetBackgroundColour(background);
  if (!SetStateTextColour(state)) {
    // Three mask characters of 16 pixels, centred.
    const platform::Font previous = Dc().SelectFont(GetFont(213));
    // State 1 is amber already; an unknown state still has the caller's colour, and this makes its
    // mask amber too.
    Dc().SetTextColour(kColourAmber);
    Dc().TextOut(x - 24, y, "XXX");
    if (!previous.IsNull()) Dc().SelectFont(previous);
  } else {
    DrawCentredNumberWithTenths(x, y, value, tenths);
  }
}

// Writes twenty labels, 0 to 95 in steps of 5, down the column at x = 10. Each stands at its own
// percentage of n: with n = 400 the label 50 is at y = 200.
void CBaseDisplay::DrawVerticalTestScale(int n) {
  for (int v = 0; v <= 95; v += 5)
    DrawCentredNumberWithTenthsInColour(10, PercentOf(v, n), v, false, kColourBlack, kColourCyan);
}

void CBaseDisplay::DrawHorizontalTestScale(int n) {
  for (int v = 0; v <= 95; v += 5)
    DrawCentredNumberWithTenthsInColour(PercentOf(v, n), 90, v, false, kColourBlack, kColourCyan);
}
