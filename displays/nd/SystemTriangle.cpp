#include "displays/nd/SystemTriangle.h"

#include "ui/CockpitColours.h"

SystemTriangle::SystemTriangle()
    : CBaseDisplayItem("%Z% SystemTriangle.cpp $Revision: 1.0 $", "%Z% SystemTriangle.h $Revision: 1.0 $") {}

void SystemTriangle::Draw(platform::ColourRef colour) {
  labelColour_ = kColourWhite;
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  const platform::Rect& r = GetItemRect();
  const int cx = r.left + (r.right - r.left) / 2;
  const int cy = r.top + (r.bottom - r.top) / 2;
  const int w = GetLineWidth();
  auto line = [&](int x1, int y1, int x2, int y2) {
    const LineCoords l{x1, y1, x2, y2};
    display->DrawLine(&l, w, colour);
  };
  switch (orientation_) {
    case 0:
      line(r.left, r.bottom, cx, r.top);
      line(r.right, r.bottom, cx, r.top);
      line(r.left, r.bottom, r.right, r.bottom);
      break;
    case 2:
      line(r.left, r.top, cx, r.bottom);
      line(r.right, r.top, cx, r.bottom);
      line(r.left, r.top, r.right, r.top);
      break;
    case 4:
      line(r.right, r.top, r.left, cy);
      line(r.right, r.bottom, r.left, cy);
      line(r.right, r.top, r.right, r.bottom);
      break;
    case 6:
      line(r.left, r.top, r.right, cy);
      line(r.left, r.bottom, r.right, cy);
      line(r.left, r.top, r.left, r.bottom);
      break;
    case 1: display->DrawTriangleInRect(&r, 1, 4, colour); break;
    case 3: display->DrawTriangleInRect(&r, 1, 5, colour); break;
    case 5: display->DrawTriangleInRect(&r, 1, 9, colour); break;
    case 7: display->DrawTriangleInRect(&r, 1, 8, colour); break;
    default: break;
  }
}
