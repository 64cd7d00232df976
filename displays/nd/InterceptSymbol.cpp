#include "displays/nd/InterceptSymbol.h"

InterceptSymbol::InterceptSymbol()
    : CBaseDisplayItem("%Z% InterceptSymbol.cpp $Revision: 1.0 $", "%Z% InterceptSymbol.h $Revision: 1.0 $") {}

void InterceptSymbol::Layout() {
  const platform::Rect& r = GetItemRect();
  w_ = r.right - r.left;
  h_ = r.bottom - r.top;
  a_ = w_ / 3;
  b_ = a_ / 3;
  c_ = h_ / 4;
}

void InterceptSymbol::Draw(int x, int y, platform::ColourRef colour) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  MoveTo(x - w_, y + h_ / 2);
  platform::Point l, r, t, b;
  GetLeftCentre(&l);
  GetRightCentre(&r);
  GetTopCentre(&t);
  GetBottomCentre(&b);
  lines_ = {{{l.x, l.y, l.x + a_, l.y},
             {l.x + a_, l.y, l.x + a_, t.y},
             {l.x + a_, t.y, l.x + 2 * a_, b.y},
             {l.x + 2 * a_, b.y, l.x + 2 * a_, l.y},
             {l.x + 2 * a_, l.y, r.x, l.y},
             {r.x, l.y, r.x - b_, l.y - c_},
             {r.x, l.y, r.x - b_, l.y + c_}}};
  for (const LineCoords& line : lines_) display->DrawLine(&line, GetLineWidth(), colour);
}
