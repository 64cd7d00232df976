#pragma once
// Tarnwick's program icon, drawn in code: a route on a map, a red line
// through three waypoints over land and sea.
#include "platform/Bitmap.h"

// 32 x 32 pixels.
platform::Bitmap MakeTarnwickIcon();
