#pragma once
// Base of every instrument element drawn on the glass displays. It turns a
// placement given in percent of an 800-unit design square, at a display
// scale, into a pixel rectangle, offers the conversions the items lay out
// their parts with, and a few drawing operations over the drawing base the
// placement names (which it never owns): frame, background, coloured text and
// the annular arc band of the round engine gauges.
#include "lib/OV_ErrorReport.h"
#include "ui/BaseDisplay.h"

#include <array>
#include <cstdint>

struct DisplayItemPlacementData {
  double width = 0.0;    // percent of 800 units
  double height = 0.0;
  double xOffset = 0.0;  // from the design square's left edge
  double yOffset = 0.0;  // from its top edge
  double scale = 0.0;    // held to 0.0 .. 1.0
  int originX = 0;       // pixels: the design square's top-left on the window
  int originY = 0;
  CBaseDisplay* display = nullptr;
  std::uint8_t option1 = 0;
  std::uint8_t option2 = 0;
};

struct DisplayItemLinePlacementData {
  double x1 = 0.0;  // percent of 800 units
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  double scale = 0.0;
  int originX = 0;
  int originY = 0;
  CBaseDisplay* display = nullptr;
};

struct DisplayItemRectPlacementData {
  bool centreHorizontally = false;
  bool centreVertically = false;
  int left = 0;  // the parent rectangle, pixels
  int top = 0;
  int right = 0;
  int bottom = 0;
  double width = 0.0;    // percent of the parent rectangle
  double height = 0.0;
  double xOffset = 0.0;
  double yOffset = 0.0;
  double scale = 0.0;
  int originX = 0;
  int originY = 0;
  CBaseDisplay* display = nullptr;
  std::uint8_t option1 = 0;
  std::uint8_t option2 = 0;
};

class CBaseDisplayItem : public OV_ErrorReport {
 public:
  CBaseDisplayItem(const char* cppIdent, const char* hIdent);
  CBaseDisplayItem();
  virtual ~CBaseDisplayItem();

  // Anchor points of the rectangle as last stored (not recomputed).
  virtual void GetTopCentre(platform::Point* out);
  virtual void GetBottomCentre(platform::Point* out);
  virtual void GetLeftCentre(platform::Point* out);
  virtual void GetRightCentre(platform::Point* out);
  virtual void ReportRevision();
  // 0 green, 1 and 2 amber, 3 red, anything else black.
  virtual platform::ColourRef GetStateColourPrimary(int state);
  virtual platform::ColourRef GetStateColourSecondary(int state);
  virtual void Draw();
  virtual void Layout();
  virtual void LayoutLine();

  void SetPlacement(const DisplayItemPlacementData* p);
  void SetLinePlacement(const DisplayItemLinePlacementData* p);
  void SetPlacementInRect(const DisplayItemRectPlacementData* p);
  void MoveTo(int x, int y);
  void SetOffset(int x, int y);

  void ComputeRect(platform::Rect* out);
  void PercentToPoint(double xPercent, double yPercent, platform::Point* out) const;
  int PercentToPixels(int percent) const;
  int ScaleLength(int value) const;  // to the nearest pixel
  static int PercentOf(double value, double percent, int add);
  double GetScale() const { return scale_; }
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  int GetCentreX();
  int GetCentreY();
  int GetYAt90Percent();
  int Get75PercentOfHeight();
  int GetLineWidth() const { return lineWidth_; }
  int GetWideLineWidth() const { return wideLineWidth_; }
  int GetFontSizeCode() const { return fontSizeCode_; }

  void DrawFrame(platform::ColourRef colour);
  void DrawRedFrame();
  void ClearBackground();
  void DrawGreenText(const platform::Point* at, const char* text);
  void DrawWhiteText(const platform::Point* at, const char* text);
  void DrawAmberText(const platform::Point* at, const char* text);
  void DrawCyanText(const platform::Point* at, const char* text);
  void DrawAnchorMarks();
  // 0 and 1 white, 2 amber, 3 red, anything else black.
  static platform::ColourRef GetStateColour(int state);
  void SetArcBand(int bandWidth, int radius, int centreX, int centreY);
  void DrawArcBand(double startDeg, double endDeg, platform::ColourRef colour);

  // Stored results, for the derived items.
  const platform::Rect& GetItemRect() const { return itemRect_; }
  const platform::Rect& GetPlacedRect() const { return placedRect_; }
  int GetPixelWidth() const { return pixelWidth_; }
  int GetPixelHeight() const { return pixelHeight_; }
  platform::Point GetCentre() const { return {centreX_, centreY_}; }
  LineCoords GetLine() const { return {x1_, y1_, x2_, y2_}; }
  platform::Point GetOffset() const { return {offsetX_, offsetY_}; }
  platform::Point GetOrigin() const { return {originX_, originY_}; }
  double GetWidthPercent() const { return width_; }
  double GetHeightPercent() const { return height_; }
  std::uint8_t GetOption1() const { return option1_; }
  std::uint8_t GetOption2() const { return option2_; }
  CBaseDisplay* GetDisplay() const { return display_; }
  const DisplayItemPlacementData& GetPlacementData() const { return placement_; }
  const DisplayItemRectPlacementData& GetRectPlacementData() const { return rectPlacement_; }
  // The end points of the last band drawn: outer start, inner start, outer end, inner end.
  std::array<platform::Point, 4> GetBandPoints() const { return {outerStart_, innerStart_, outerEnd_, innerEnd_}; }

  // The base idents go to the report only once per process; tests reset it.
  static void ResetRevisionReported();

 protected:
  void SetItemRect(const platform::Rect& rect) { itemRect_ = rect; }

 private:
  void SetLineWidths();
  // The end of a placement: the origin, the line widths, the options, then
  // the placed rectangle and the item's own layout.
  void FinishPlacement(int originX, int originY, std::uint8_t option1, std::uint8_t option2);
  void DrawText(const platform::Point* at, const char* text, platform::ColourRef colour);

  int index_ = -1;
  DisplayItemPlacementData placement_{};
  DisplayItemRectPlacementData rectPlacement_{};
  double scale_ = 0.0;
  int originX_ = 0;
  int originY_ = 0;
  int offsetX_ = 0;
  int offsetY_ = 0;
  CBaseDisplay* display_ = nullptr;
  int lineWidth_ = 1;
  int wideLineWidth_ = 3;
  int fontSizeCode_ = 213;
  double width_ = 0.0;
  double height_ = 0.0;
  platform::Rect itemRect_{};
  std::uint8_t option1_ = 0;
  std::uint8_t option2_ = 0;
  platform::Rect placedRect_{};
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  int centreX_ = 0;
  int centreY_ = 0;
  int x1_ = 0;
  int y1_ = 0;
  int x2_ = 0;
  int y2_ = 0;
  platform::Rect outerBox_{};
  platform::Rect innerBox_{};
  int scaledBand_ = 0;
  int radius_ = 0;
  int bandCentreX_ = 0;
  int bandCentreY_ = 0;
  platform::Point outerStart_{};
  platform::Point innerStart_{};
  platform::Point outerEnd_{};
  platform::Point innerEnd_{};
  std::array<char, 250> cppIdent_{};
  std::array<char, 250> hIdent_{};

  static inline bool baseRevisionReported_ = false;
};
