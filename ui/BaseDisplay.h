#pragma once
// The drawing base of every cockpit display: it holds the device context the
// current paint draws into and the fixed set of pens, brushes and fonts all
// drawing uses (the cockpit colours as pens of 1, 3 and 5 pixels, dashed and
// wide pens, solid brushes, six fonts chosen by a size code and two
// process-wide sets of 360 turned fonts), and offers the primitives, text and
// number writers, symbols and MCDU glyphs built on them.
//
// Coordinates are device pixels of the attached context, x to the right and
// y downward. Every selection an operation makes stays selected afterwards
// (the exceptions are named). Nothing is reported: without a device context
// the measuring operations answer 0 and every drawing operation returns
// without drawing.
#include "platform/DeviceContext.h"
#include "ui/CockpitColours.h"
#include "ui/DisplayRecords.h"

#include <array>

using platform::ColourRef;

class Dial;
struct DialValue;

class CBaseDisplay {
 public:
  // Pixel rows a font needs before its zero takes the slash.
  static constexpr int kSlashedZeroMinimumHeight = 10;

  CBaseDisplay();
  ~CBaseDisplay();
  CBaseDisplay(const CBaseDisplay&) = delete;
  CBaseDisplay& operator=(const CBaseDisplay&) = delete;

  // ---- Device context ----
  void SetDC(platform::DeviceContext* dc);
  void SetDeviceContext(platform::DeviceContext* dc, void* context);
  void* AttachDeviceContext(platform::DeviceContext* dc, void* context);
  void AttachDC(platform::DeviceContext* dc);  // and makes sure the fonts exist
  platform::DeviceContext* GetDC() const { return m_dc; }
  void* GetContext() const { return m_context; }
  void EndDrawing() {}

  // ---- Fonts and scale ----
  void SetScale(double scale);  // only before the fonts exist
  void CreateFonts(int size213, int size160, int size200, int size266, int size193, int size140);
  void SetScaleAndFonts(double scale, int size213, int size160, int size200, int size266, int size193,
                        int size140);
  void EnsureFonts();
  double GetScale() const { return m_scale; }
  void UseProportionalFont() { m_proportional = true; }
  void SelectFontBySize(int sizeCode);
  bool FontsCreated() const { return m_fontsCreated; }
  // The measurements and the font of a size code (any other code: 213).
  const FontMetricRecord& GetFontMetric(int sizeCode) const;
  const platform::Font& GetFont(int sizeCode) const;
  const char* GetMarker(int index) const;  // "|", "&", "^"

  // ---- Pens and brushes ----
  void SelectPen(int style, int width, ColourRef colour);
  const platform::Brush& SelectBrush(ColourRef colour);
  const platform::Brush* GetCurrentBrush() const { return m_currentBrush; }

  // ---- Housekeeping ----
  void CreatePensAndBrushes();
  void CreatePens();
  void CreateBrushes();
  void DeleteGdiObjects();
  void DeleteFonts();
  void DeleteBrushes();
  void DeletePens();
  static void ReportRevision();
  void MeasureCharWidths(FontMetricRecord& record, const platform::Font& font);
  void CreateRotatedFonts(int size213, int size160, int size200, int size266, int size193, int size140);
  void EnsureRotatedFonts();
  // The turned fonts at this display's sizes, shared by the process per
  // size: entry i turned i degrees clockwise.
  const platform::Font& GetRotatedFont(bool large, int degrees);
  static bool RotatedFontsCreated();
  static void ResetRotatedFontsForTests();

  // ---- Lines and shapes ----
  void DrawLine(const LineCoords* line, int width, ColourRef colour);
  void DrawDashedLine(const LineCoords* line, int width, ColourRef colour);
  void DrawWideLine(const LineCoords* line, int width, ColourRef colour);
  void DrawRectangle(const platform::Rect* box, int width, ColourRef colour);
  void DrawThickRectangle(const platform::Rect* box, ColourRef colour);
  void DrawRectOutline(const platform::Rect* box);
  void FillRect(const platform::Rect* box, ColourRef colour);
  void SelectPenAndFillBrush(const platform::Rect* box, ColourRef colour);
  void DrawCircle(int x, int y, int radius, int width, ColourRef colour);
  void DrawFilledCircle(int x, int y, int radius, int width, ColourRef colour, ColourRef fill);
  void DrawDashedCircle(int x, int y, int radius);
  void DrawEllipse(const platform::Rect* box, int width, ColourRef colour);
  void DrawFilledEllipse(const platform::Rect* box, ColourRef colour);
  void DrawEllipseOutline(const platform::Rect* box, ColourRef colour);
  void DrawWideEllipseOutline(const platform::Rect* box, int width, ColourRef colour);
  void DrawArc(const platform::Rect* box, const platform::Point* start, const platform::Point* end, int width,
               ColourRef colour);
  void DrawDashedArc(const platform::Rect* box, const platform::Point* start, const platform::Point* end,
                     int width, ColourRef colour);
  void DrawChord(const platform::Rect* box, platform::Point start, platform::Point end, int width,
                 ColourRef colour);

  // Polar offsets take radians clockwise from straight up: add out.x to a
  // centre's x and subtract out.y from its y.
  static void PolarOffset(platform::Point* out, int radius, double angle);
  static int ScaleToInt(int value, double factor);
  void DrawNeedle(const platform::Point* centre, int radius, double angleDegrees, int width, ColourRef colour);
  void DrawNeedleWithHead(const platform::Point* centre, int radius, double angleDegrees, int width,
                          ColourRef colour);
  void DrawPercentNeedle(const platform::Point* centre, int radius, double percent, int width, ColourRef colour);
  void DrawNeedleHead(const platform::Point* centre, int radius, int headLength, double angleDegrees, int width,
                      ColourRef colour);
  // Round gauges: a 3-pixel needle from the value's point of origin to its
  // dial point at the dial radius, green while the value is within the
  // dial's span and red beyond it; a radial tick of the value between two
  // radii in the given pen (the origin is not used).
  void DrawDialNeedle(const DialValue& needle, const Dial& dial);
  void DrawDialTick(const DialValue& tick, const Dial& dial, int r1, int r2, int width, ColourRef colour);
  void DrawPositionSymbol(int x, int y, int kind, int size, ColourRef colour, ColourRef fill);
  void DrawSwitchSymbol(const platform::Point* centre, int radius, int width, int kind);

  // Bitmap strips: plain copies from the record's strip into the attached context.
  void DrawTape(double value, const BitmapStripRecord* strip);
  void DrawTapeAt(double value, const BitmapStripRecord* strip, int offset);
  void CopyStrip(const BitmapStripRecord* strip);
  void StretchStrip(const BitmapStripRecord* strip);
  void DrawDrumDigit(double value, const BitmapStripRecord* strip);
  static double RollPosition(double digit, double fraction, double gain, double start);
  void RestoreRect(const platform::Rect* box, const platform::Bitmap* source);

  // ---- Text ----
  int GetTextWidth(int sizeCode, const char* text);
  int GetTextHeight(int sizeCode, const char* text);
  int GetLetterHeight(int sizeCode);
  int GetCharacterWidth(int sizeCode, char c);
  int GetTextLineHeight() const;
  int GetLargeTextHeight() const;
  int GetNominalTextHeight() const { return 12; }
  void TextOut(int x, int y, const char* text);
  void WriteText(int x, int y, const char* text, ColourRef background, ColourRef colour, int sizeCode,
                 bool centred);
  void DrawString(int x, int y, const char* text, ColourRef background, ColourRef colour, int sizeCode);
  void DrawStringAt(const platform::Point* at, const char* text, ColourRef background, ColourRef colour,
                    int sizeCode);
  void DrawCentredString(const platform::Point* at, const char* text, ColourRef background, ColourRef colour,
                         int sizeCode);
  void DrawChar(int x, int y, char c, ColourRef background, ColourRef colour, int sizeCode);
  void DrawCentredChar(const platform::Point* at, char c, ColourRef background, ColourRef colour, int sizeCode);
  void DrawString213(int x, int y, const char* text, ColourRef background, ColourRef colour);
  void DrawUnderlinedText(int x, int y, const char* text, ColourRef background, ColourRef colour, int sizeCode);
  void DrawUnderlinedString(int x, int y, const char* text, ColourRef background, ColourRef colour,
                            int sizeCode);
  void DrawUnderlinedString213(int x, int y, const char* text, ColourRef background, ColourRef colour);
  void DrawTransparentString(int x, int y, const char* text, ColourRef colour, int sizeCode);
  void DrawBoxedString(const char* text, int x, int y, int unused1, int unused2, ColourRef background,
                       ColourRef colour);
  void DrawStringOnPanel(const platform::Rect* box, const char* text, ColourRef background, ColourRef colour);
  void DrawStringInPointSize(const platform::Point* at, const char* text, ColourRef background,
                             ColourRef colour, int pointSize);
  void DrawStringSpareFont(int x, int y, const char* text);
  void DrawRotatedText(int x, int y, const char* text, int sizeCode, ColourRef colour, double angle);
  void DrawTextRecord(const DisplayTextRecord* record);

  // ---- Numbers ----
  bool SetStateTextColour(int state);
  void SetTextColour(ColourRef colour);
  void DrawNumberRecord(const DisplayNumberRecord* record);
  bool FormatNumberFields(const DisplayNumberRecord* record, char* mask, int maskSize, char* digits,
                          int digitsSize) const;
  static int GetTenthsDigit(int integerPart, int places, double value);
  int GetIntegerWidth(int value) const;
  static int PercentOf(double value, int n);
  void DrawNumberWithTenths(int x, int y, double value, bool tenths, ColourRef background, ColourRef colour);
  void WriteNumberWithTenths(int x, int y, double value, bool tenths);
  void DrawCentredNumberWithTenths(int x, int y, double value, bool tenths);
  void DrawCentredNumberWithTenthsInColour(int x, int y, double value, bool tenths, ColourRef background,
                                           ColourRef colour);
  void DrawCentredNumber(const platform::Point* at, double value, ColourRef background, ColourRef colour,
                         int sizeCode);
  void DrawCentredInteger(int x, int y, int value, ColourRef background, ColourRef colour, int sizeCode);
  void DrawCentredFloat(const platform::Point* at, double value, ColourRef background, ColourRef colour,
                        int sizeCode);
  void DrawStateNumberInColour(int state, int x, int y, float value, bool tenths);
  void DrawStateNumber(int x, int y, float value, int state, bool tenths);
  void DrawStateNumberOrMask(int x, int y, float value, int state, bool tenths, ColourRef background,
                             ColourRef colour);
  void DrawCentredStateNumber(int x, int y, float value, int state, bool tenths, ColourRef background,
                              ColourRef colour);
  void DrawVerticalTestScale(int n);
  void DrawHorizontalTestScale(int n);

  // ---- Symbols ----
  void DrawTextInFont(int x, int y, const char* text, ColourRef colour, bool large);
  // Font 193 for size code 193, the 140 font for any other code.
  void DrawFontText(int x, int y, const char* text, ColourRef colour, int sizeCode);
  // A large/small flag is not a size code (true would pick the small font):
  // callers with a flag use DrawTextInFont.
  void DrawFontText(int x, int y, const char* text, ColourRef colour, bool large) = delete;
  void DrawArrowHeadUp(int x, int y, int width, int length, int spread, ColourRef colour);
  void DrawArrowHeadDown(int x, int y, int width, int length, int spread, ColourRef colour);
  void DrawTriangle(int x, int y, int width, int height, int halfWidth, ColourRef colour);
  void DrawDiamond(int x, int y, int width, int halfHeight, int halfWidth, ColourRef colour);
  void DrawTriangleInRect(const platform::Rect* box, int width, int orientation, ColourRef colour);
  void FillTriangleInRect(const platform::Rect* box, int orientation, ColourRef colour);

  // ---- MCDU screen glyphs, at the character's top-left point ----
  void DrawUpArrow(int x, int y, ColourRef colour);
  void DrawDownArrow(int x, int y, ColourRef colour);
  void DrawUpDownArrows(int x, int y, ColourRef colour);
  void DrawLeftArrow(int x, int y, ColourRef colour);
  void DrawRightArrow(int x, int y, ColourRef colour);
  void DrawDegreeSign(int x, int y, ColourRef colour);
  void DrawDegreeCelsius(int x, int y, ColourRef colour);
  void DrawSlashedZero(int x, int y, ColourRef colour, bool large);
  void DrawCentredI(int x, int y, ColourRef colour, bool large);
  void DrawDeltaTriangle(int x, int y, ColourRef colour);
  void DrawEntryBox(const platform::Rect* cell, ColourRef colour);
  void DrawCellBracket(const platform::Rect* cell, ColourRef colour, bool right);
  // One MCDU screen character: a glyph for the symbol codes, else the
  // character in the 193 (large) or 140 font. cellSize is the panel's square
  // character cell. With a background box (the character's own place on the
  // screen grid) that box alone is painted black and the character is drawn
  // over it without the font cell's opaque background, so no character
  // blackens a neighbour's place or anything outside the box; without one
  // the text is written opaque in its font cell. Answers whether a glyph was
  // drawn.
  bool DrawScreenCharacter(int x, int y, char c, ColourRef colour, bool large, int cellSize,
                           const platform::Rect* background = nullptr);

 private:
  bool DrawScreenSymbolOrText(int x, int y, char c, ColourRef colour, bool large, int cellSize);
  enum PenColumn { kPen1 = 0, kPen3 = 1, kPen5 = 2 };
  enum PenRow { kWhite, kCyan, kLightBlue, kAmber, kYellow, kRed, kMagenta, kGreen, kBlack, kGrey, kPenRows };
  enum DashedPen { kDashWhite, kDashAmber, kDashGreen, kDashCyan, kDashRed, kDashedPens };
  enum WidePen {
    kWideBlue4, kWideGreen6, kWideWhite1, kWideCyan3, kWideGreen1, kWideGrey6, kWideGrey2, kWideYellow3,
    kWideMagenta4, kWidePens
  };
  enum BrushIndex {
    kBrushBlack, kBrushLightGrey, kBrushRed, kBrushGreen, kBrushWhite, kBrushMagenta, kBrushYellow, kBrushAmber,
    kBrushGrey, kBrushes
  };

  // The attached device context, or one that draws nothing while none is.
  platform::DeviceContext& Dc() const;
  static int MetricIndex(int sizeCode);
  platform::Font& FontMember(int sizeCode);
  const platform::Font& FontMember(int sizeCode) const;
  void SelectPenObject(const platform::Pen& pen);
  void SelectDashedPen(DashedPen which);
  const platform::Brush& BrushOf(ColourRef colour) const;
  void Line(int x1, int y1, int x2, int y2);
  void Strokes(std::initializer_list<platform::Point> points);
  void WriteTenths(int x, int y, int tenths);

  std::array<char, 3> m_markerF{};
  std::array<char, 3> m_markerC{};
  std::array<char, 2> m_markerDegree{};
  platform::DeviceContext* m_dc = nullptr;
  std::array<FontMetricRecord, 6> m_metrics{};  // 266, 213, 160, 200, 193, 140
  double m_scale = 0.0;
  bool m_proportional = false;
  void* m_context = nullptr;
  platform::Font m_font213, m_font160, m_font140, m_font193, m_font266, m_spareFont, m_font200;
  std::array<platform::DeviceContext*, 6> m_fontDc{};
  platform::FontSpec m_workFont;
  bool m_fontsCreated = false;
  int m_rotatedLargeTenths = 0;  // the turned fonts' sizes, 0 before they are made
  int m_rotatedSmallTenths = 0;
  bool m_pensCreated = false;
  bool m_brushesCreated = false;
  std::array<std::array<platform::Pen, 3>, kPenRows> m_pens{};
  std::array<platform::Pen, kDashedPens> m_dashedPens{};
  std::array<platform::Pen, kWidePens> m_widePens{};
  const platform::Brush* m_currentBrush = nullptr;
  std::array<platform::Brush, kBrushes> m_brushes{};
};
