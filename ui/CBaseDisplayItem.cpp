/*
 * Places one display item on the screen from percentages and offers it drawing helpers. A
 * placement call stores scale, size, offset and origin, and ComputeRect turns them into the pixel
 * rectangle itemRect_, from which frames, anchor points and arc bands are taken. Percentages refer
 * to a square of 800 units that is multiplied by the scale. Layout and LayoutLine are called at
 * the end of a placement, when the results are ready to use. The drawing functions do nothing
 * until a placement has supplied a display.
 */
#include "ui/CBaseDisplayItem.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"
#include "lib/TextFunctions.h"
#include "ui/DisplayMath.h"

using display_math::TruncToInt;
using platform::ColourRef;
using platform::Point;
using platform::Rect;

namespace {
constexpr const char* kBaseCppIdent = "%Z% BasdeDisplayItem OV-P-0001-03-1100 BasdeDisplayItem $Revision: 1.2 $ ";
constexpr const char* kBaseHIdent = "%Z% BaseDisplayItem OV-P-0001-03-1100 BaseDisplayItem $Revision: 1.2 $ ";
// The side of the design square: 100 percent at scale 1 is 800 pixels, and at scale 0.5 it is 400.
constexpr double kDesignUnits = 800.0;
constexpr int kAnchorMarkLength = 20;
}  // namespace

CBaseDisplayItem::CBaseDisplayItem(const char* cppIdent, const char* hIdent) {
  SafeStrCopy(cppIdent_.data(), cppIdent ? cppIdent : "", static_cast<int>(cppIdent_.size()));
  SafeStrCopy(hIdent_.data(), hIdent ? hIdent : "", static_cast<int>(hIdent_.size()));
}

CBaseDisplayItem::CBaseDisplayItem() : CBaseDisplayItem("--", "--") {}
CBaseDisplayItem::~CBaseDisplayItem() = default;

// This and the next three read itemRect_ as it stands, so they follow MoveTo but not a SetOffset
// that has not been computed yet.
void CBaseDisplayItem::GetTopCentre(Point* out) {
  if (out) *out = {itemRect_.left + (itemRect_.right - itemRect_.left) / 2, itemRect_.top};
}

void CBaseDisplayItem::GetBottomCentre(Point* out) {
  if (out) *out = {itemRect_.left + (itemRect_.right - itemRect_.left) / 2, itemRect_.bottom};
}

void CBaseDisplayItem::GetLeftCentre(Point* out) {
  if (out) *out = {itemRect_.left, itemRect_.top + (itemRect_.bottom - itemRect_.top) / 2};
}

void CBaseDisplayItem::GetRightCentre(Point* out) {
  if (out) *out = {itemRect_.right, itemRect_.top + (itemRect_.bottom - itemRect_.top) / 2};
}

void CBaseDisplayItem::ReportRevision() {
  ConfigControlRegisterModule(baseRevisionReported_, nullptr, {kBaseCppIdent, kBaseHIdent});
  ConfigControlRevisionString(cppIdent_.data());
  ConfigControlRevisionString(hIdent_.data());
}

void CBaseDisplayItem::ResetRevisionReported() { baseRevisionReported_ = false; }

ColourRef CBaseDisplayItem::GetStateColourPrimary(int state) {
  switch (state) {
    case 0: return kColourGreen;
    // States 1 and 2 share amber here, while GetStateColour shows 0 and 1 both in white. An
    // unknown state gives black in either, which cannot be seen on the black background that
    // DrawText uses.
    case 1: case 2: return kColourAmber;
    case 3: return kColourRed;
    default: return kColourBlack;
  }
}

ColourRef CBaseDisplayItem::GetStateColourSecondary(int state) { return GetStateColourPrimary(state); }

ColourRef CBaseDisplayItem::GetStateColour(int state) {
  switch (state) {
    case 0: case 1: return kColourWhite;
    case 2: return kColourAmber;
    case 3: return kColourRed;
    default: return kColourBlack;
  }
}

void CBaseDisplayItem::Draw() { DrawRedFrame(); }
void CBaseDisplayItem::Layout() {}
void CBaseDisplayItem::LayoutLine() {}

void CBaseDisplayItem::SetLineWidths() {
  // The limits themselves belong to the lower step: a scale of exactly 0.8 gives widths 2 and 5,
  // and exactly 0.5 gives 1 and 3.
  if (scale_ > 0.8) {
    lineWidth_ = 3;
    wideLineWidth_ = 10;
  } else if (scale_ > 0.5) {
    lineWidth_ = 2;
    wideLineWidth_ = 5;
  } else {
    lineWidth_ = 1;
    wideLineWidth_ = 3;
  }
  fontSizeCode_ = 213;
}

void CBaseDisplayItem::SetPlacement(const DisplayItemPlacementData* p) {
  if (!p) return;
  placement_ = *p;
  display_ = p->display;
  // The scale has to be set before the offsets, which are multiplied by it.
  scale_ = Limit(0.0, p->scale, 1.0);
  width_ = p->width;
  height_ = p->height;
  // An offset of 25 percent at scale 0.5 becomes 100 pixels. The origin is not included;
  // ComputeRect adds it.
  offsetX_ = TruncToInt(p->xOffset / 100.0 * kDesignUnits * scale_);
  offsetY_ = TruncToInt(p->yOffset / 100.0 * kDesignUnits * scale_);
  FinishPlacement(p->originX, p->originY, p->option1, p->option2);
}

// The order matters: SetLineWidths reads scale_, ComputeRect needs the origin, and Layout comes
// last so that it can use the finished rectangle and line widths.
void CBaseDisplayItem::FinishPlacement(int originX, int originY, std::uint8_t option1, std::uint8_t option2) {
  originX_ = originX;
  originY_ = originY;
  SetLineWidths();
  option1_ = option1;
  option2_ = option2;
  ComputeRect(&placedRect_);
  Layout();
}

void CBaseDisplayItem::SetLinePlacement(const DisplayItemLinePlacementData* p) {
  if (!p) return;
  display_ = p->display;
  scale_ = Limit(0.0, p->scale, 1.0);
  // Here the origin is added at once, as a line has no rectangle and ComputeRect is not called. An
  // x1 of 50 percent at scale 0.5 with origin 20 gives 220.
  x1_ = TruncToInt(p->x1 / 100.0 * kDesignUnits * scale_) + p->originX;
  y1_ = TruncToInt(p->y1 / 100.0 * kDesignUnits * scale_) + p->originY;
  x2_ = TruncToInt(p->x2 / 100.0 * kDesignUnits * scale_) + p->originX;
  y2_ = TruncToInt(p->y2 / 100.0 * kDesignUnits * scale_) + p->originY;
  originX_ = p->originX;
  originY_ = p->originY;
  SetLineWidths();
  LayoutLine();
}

void CBaseDisplayItem::SetPlacementInRect(const DisplayItemRectPlacementData* p) {
  if (!p) return;
  rectPlacement_ = *p;
  display_ = p->display;
  scale_ = Limit(0.0, p->scale, 1.0);
  // At scale 0 the item has no size (and no division by zero).
  const double units = scale_ * kDesignUnits;
  // The ratio of the given rectangle to the scaled design square. A rectangle 200 wide at scale
  // 0.5 gives 200 / 400 = 0.5, so a width of 40 percent is stored as 20, and ComputeRect makes 80
  // pixels of it: 40 percent of the 200.
  const double rx = units > 0.0 ? (p->right - p->left) / units : 0.0;
  const double ry = units > 0.0 ? (p->bottom - p->top) / units : 0.0;
  width_ = rx * p->width;
  height_ = ry * p->height;
  // Centring replaces the given offset by half of the space left over. A width of 40 gives 30
  // percent, which in the same 200 pixel rectangle is an offset of 60, with 80 for the item and 60
  // on the other side.
  const double x = p->centreHorizontally ? 50.0 - p->width / 2.0 : p->xOffset;
  const double y = p->centreVertically ? 50.0 - p->height / 2.0 : p->yOffset;
  offsetX_ = TruncToInt(x * scale_ / 100.0 * rx * kDesignUnits);
  offsetY_ = TruncToInt(y * scale_ / 100.0 * ry * kDesignUnits);
  // The rectangle's edges gave only its size; the position comes from originX and originY.
  FinishPlacement(p->originX, p->originY, p->option1, p->option2);
}

void CBaseDisplayItem::MoveTo(int x, int y) {
  // Moves only the computed rectangle and its centre, with the pixel size from the last
  // ComputeRect. The offsets stay, so the next ComputeRect, for example through DrawFrame or
  // GetCentreX, puts the item back.
  itemRect_ = {x, y, x + pixelWidth_, y + pixelHeight_};
  centreX_ = x + pixelWidth_ / 2;
  centreY_ = y + pixelHeight_ / 2;
}

// Takes pixels, not percent, and shows only after the next ComputeRect.
void CBaseDisplayItem::SetOffset(int x, int y) {
  offsetX_ = x;
  offsetY_ = y;
}

void CBaseDisplayItem::ComputeRect(Rect* out) {
  pixelWidth_ = TruncToInt(width_ / 100.0 * kDesignUnits * scale_);
  pixelHeight_ = TruncToInt(height_ / 100.0 * kDesignUnits * scale_);
  itemRect_.left = offsetX_ + originX_;
  itemRect_.top = offsetY_ + originY_;
  itemRect_.right = itemRect_.left + pixelWidth_;
  itemRect_.bottom = itemRect_.top + pixelHeight_;
  if (out) *out = itemRect_;
  centreX_ = itemRect_.left + pixelWidth_ / 2;
  centreY_ = itemRect_.top + pixelHeight_ / 2;
}

void CBaseDisplayItem::PercentToPoint(double xPercent, double yPercent, Point* out) const {
  if (!out) return;
  // The percentage is of the item's own width, so two divisions by 100 are needed: 50 percent of a
  // width of 25 at scale 0.5 is 50 pixels from the left edge. The position comes from offset and
  // origin, so a MoveTo is not followed.
  out->x = TruncToInt(xPercent / 100.0 * width_ / 100.0 * scale_ * kDesignUnits) + offsetX_ + originX_;
  out->y = TruncToInt(yPercent / 100.0 * height_ / 100.0 * scale_ * kDesignUnits) + offsetY_ + originY_;
}

int CBaseDisplayItem::PercentToPixels(int percent) const {
  return TruncToInt(percent / 100.0 * scale_ * kDesignUnits);
}

// Adding 0.5 before the cut rounds a positive length to the nearest pixel: 5 at scale 0.5 gives 3.
int CBaseDisplayItem::ScaleLength(int value) const { return TruncToInt(value * scale_ + 0.5); }

int CBaseDisplayItem::PercentOf(double value, double percent, int add) {
  return TruncToInt(percent / 100.0 * value) + add;
}

int CBaseDisplayItem::GetCentreX() {
  // Recomputing first brings in a changed offset, but it also undoes a MoveTo.
  ComputeRect(nullptr);
  return itemRect_.left + (itemRect_.right - itemRect_.left) / 2;
}

int CBaseDisplayItem::GetCentreY() {
  ComputeRect(nullptr);
  return itemRect_.top + (itemRect_.bottom - itemRect_.top) / 2;
}

int CBaseDisplayItem::GetYAt90Percent() {
  ComputeRect(nullptr);
  // Multiplying before dividing keeps the precision in integers: a height of 55 gives 49, whereas
  // 55 / 100 would already be 0.
  return itemRect_.top + (itemRect_.bottom - itemRect_.top) * 90 / 100;
}

int CBaseDisplayItem::Get75PercentOfHeight() {
  ComputeRect(nullptr);
  return (itemRect_.bottom - itemRect_.top) * 75 / 100;
}

void CBaseDisplayItem::DrawFrame(ColourRef colour) {
  if (!display_) return;
  ComputeRect(nullptr);
  display_->DrawRectangle(&itemRect_, 1, colour);
}

void CBaseDisplayItem::DrawRedFrame() { DrawFrame(kColourRed); }

void CBaseDisplayItem::ClearBackground() {
  // Fills the rectangle as it stands, without recomputing, so after MoveTo the new place is
  // cleared.
  if (display_) display_->FillRect(&itemRect_, kColourBlack);
}

void CBaseDisplayItem::DrawText(const Point* at, const char* text, ColourRef colour) {
  if (display_ && at && text) display_->DrawStringAt(at, text, kColourBlack, colour, 213);
}

void CBaseDisplayItem::DrawGreenText(const Point* at, const char* text) { DrawText(at, text, kColourGreen); }
void CBaseDisplayItem::DrawWhiteText(const Point* at, const char* text) { DrawText(at, text, kColourWhite); }
void CBaseDisplayItem::DrawAmberText(const Point* at, const char* text) { DrawText(at, text, kColourAmber); }
void CBaseDisplayItem::DrawCyanText(const Point* at, const char* text) { DrawText(at, text, kColourCyan); }

void CBaseDisplayItem::DrawAnchorMarks() {
  if (!display_) return;
  Point p;
  GetTopCentre(&p);
  // Each mark points outwards from the middle of its side and is 20 pixels long at any scale.
  // Screen y grows downwards, so the top mark goes to a smaller y.
  LineCoords line{p.x, p.y, p.x, p.y - kAnchorMarkLength};
  display_->DrawLine(&line, 1, kColourRed);
  GetBottomCentre(&p);
  line = {p.x, p.y, p.x, p.y + kAnchorMarkLength};
  display_->DrawLine(&line, 1, kColourRed);
  GetLeftCentre(&p);
  line = {p.x, p.y, p.x - kAnchorMarkLength, p.y};
  display_->DrawLine(&line, 1, kColourRed);
  GetRightCentre(&p);
  line = {p.x, p.y, p.x + kAnchorMarkLength, p.y};
  display_->DrawLine(&line, 1, kColourRed);
}

void CBaseDisplayItem::SetArcBand(int bandWidth, int radius, int centreX, int centreY) {
  // Only the band width is scaled; radius and centre are taken as pixels. The boxes are copied
  // from itemRect_, so this belongs after the placement and before DrawArcBand, and again when the
  // item moves.
  scaledBand_ = ScaleLength(bandWidth);
  outerBox_ = itemRect_;
  innerBox_ = {itemRect_.left + scaledBand_, itemRect_.top + scaledBand_, itemRect_.right - scaledBand_,
               itemRect_.bottom - scaledBand_};
  radius_ = radius;
  bandCentreX_ = centreX;
  bandCentreY_ = centreY;
}

void CBaseDisplayItem::DrawArcBand(double startDeg, double endDeg, ColourRef colour) {
  if (!display_) return;
  const double start = startDeg * units::kRadiansPerDegree;
  const double end = endDeg * units::kRadiansPerDegree;
  auto around = [this](int radius, double angle) {
    Point offset;
    CBaseDisplay::PolarOffset(&offset, radius, angle);
    // The y offset is subtracted because screen y grows downwards; a positive offset thus lies
    // above the centre.
    return Point{bandCentreX_ + offset.x, bandCentreY_ - offset.y};
  };
  const int outer = radius_;
  const int inner = radius_ - scaledBand_;
  outerStart_ = around(outer, start);
  outerEnd_ = around(outer, end);
  // The wide black pass erases the band drawn before.
  display_->DrawArc(&outerBox_, &outerEnd_, &outerStart_, wideLineWidth_, kColourBlack);
  // Must follow the black pass, which would otherwise cover it. Both arcs pass their end point
  // before their start point, and the order has to match so that they span the same sector.
  display_->DrawArc(&outerBox_, &outerEnd_, &outerStart_, lineWidth_, colour);
  innerStart_ = around(inner, start);
  innerEnd_ = around(inner, end);
  display_->DrawArc(&innerBox_, &innerEnd_, &innerStart_, lineWidth_, colour);
  // The two straight lines join the outer and inner arcs at either end and close the outline of
  // the band.
  LineCoords line{outerStart_.x, outerStart_.y, innerStart_.x, innerStart_.y};
  display_->DrawLine(&line, lineWidth_, colour);
  line = {outerEnd_.x, outerEnd_.y, innerEnd_.x, innerEnd_.y};
  display_->DrawLine(&line, lineWidth_, colour);
}
